#pragma once

#include "app/player/app.h"
#include "base/task.h"
#include "framework/container/declarations.h"

namespace Velmor::Dravo::Api {
class DravoApiContext;
}

namespace App {

class AnalyticsService;
class AppConfig;
class NotificationsService;

/// Owns the connection to the back end: starts it once the configuration is there, keeps starting it when it fails,
/// and after each login brings the profile up to date. With no back end configured, the game plays on its own tables.
class ServerService : public Object, public IDisposable {
public:
    using Inject = Dependencies<AppConfig, AnalyticsService, NotificationsService>;
    ServerService(AppConfig& appConfig, AnalyticsService& analyticsService, NotificationsService& notificationsService);

    Velmor::Dravo::Api::DravoApiContext& Dravo() const { return _dravoContext; }

    void Dispose() override;

private:
    void OnApplicationQuit();
    Task StartConnection();
    Task RestartConnection();
    void LoadTablesOffline();
    void OnConnectionSucceeded() { _tablesLoadingStarted = true; }
    void OnConnectionFailed(bool willRestore);
    void OnAccountBindingCollision();
    void OnLoginSucceeded();
    void OnAttributesFetched();

    bool _tablesLoadingStarted = false;
    AppConfig& _appConfig;
    AnalyticsService& _analyticsService;
    NotificationsService& _notificationsService;
    Velmor::Dravo::Api::DravoApiContext& _dravoContext;
};

}  // namespace App
