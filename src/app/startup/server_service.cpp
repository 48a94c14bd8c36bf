#include "app/startup/server_service.h"

#include "app/economy/tables.h"
#include "app/player/app_config.h"
#include "app/player/app_events.h"
#include "app/player/dravo_values.h"
#include "app/player/user_data.h"
#include "backend/account/auth/auth_subsystem.h"
#include "backend/api/dravo_api.h"
#include "backend/api/dravo_api_context.h"
#include "backend/api/modules/action_module.h"
#include "backend/api/modules/user_attr_module.h"
#include "backend/client/dravo_communicator.h"
#include "backend/client/dravo_config.h"
#include "base/clock.h"
#include "engine/application.h"
#include "framework/events/event_dispatcher.h"
#include "services/analytics/analytics_service.h"
#include "services/notifications/notifications_service.h"

namespace App {

using Velmor::Dravo::Api::DravoApi;

namespace {

constexpr int RESTORE_ATTEMPTS = 10;
constexpr Duration RESTART_DELAY = 3000ms;

/// Gives the back-end client the connection settings of the configuration; false when there are none it can use.
bool ConfigureConnection(const AppConfig& appConfig, Velmor::Dravo::DravoConfig& dravoConfig) {
    try {
        const auto settings = appConfig.GetDravoConfig();
        if (!settings) return false;
        dravoConfig.Initialize(ToDravo(*settings));
        return true;
    } catch (const std::exception& error) {
        Log::Error("The connection settings cannot be used, so the game plays offline: {0}", error.what());
        // Nothing that was read before the failure may lead anywhere, the table addresses least of all.
        dravoConfig.Initialize({});
        return false;
    }
}

}  // namespace

ServerService::ServerService(AppConfig& appConfig, AnalyticsService& analyticsService,
                             NotificationsService& notificationsService)
    : _appConfig(appConfig),
      _analyticsService(analyticsService),
      _notificationsService(notificationsService),
      _dravoContext(DravoApi::Context()) {
    // The back-end library does not know the engine, so it is told of the end from here.
    Application::Quitting.Add(this, &ServerService::OnApplicationQuit);
    StartConnection();
}

void ServerService::Dispose() {
    CancelTasks();
    _dravoContext.Dispose();
}

void ServerService::OnApplicationQuit() {
    CancelTasks();
    Velmor::Dravo::ContextTerminator::OnApplicationQuit();
}

Task ServerService::StartConnection() {
    while (!_appConfig.Initialized()) co_await Delay(100ms);
    if (!ConfigureConnection(_appConfig, _dravoContext.Config())) co_return LoadTablesOffline();

    // The context's own listeners are ahead of these: by the time they hear, the login and the tables are under way.
    auto& communicator = *_dravoContext.Communicator();
    communicator.ConnectionSucceeded.Add(this, &ServerService::OnConnectionSucceeded);
    communicator.ConnectionFailed.Add(this, &ServerService::OnConnectionFailed);
    _dravoContext.Auth().AccountBindingCollision.Add(this, &ServerService::OnAccountBindingCollision);
    _dravoContext.Auth().LoginSucceeded.Add(this, &ServerService::OnLoginSucceeded);
    communicator.RestoreConnectionAttempts = RESTORE_ATTEMPTS;
    communicator.Start();
}

Task ServerService::RestartConnection() {
    co_await Delay(RESTART_DELAY);
    _dravoContext.Communicator()->Start();
}

void ServerService::LoadTablesOffline() {
    if (!std::exchange(_tablesLoadingStarted, true) && !Tables().Loaded()) Tables().Load(false);
}

void ServerService::OnConnectionFailed(bool willRestore) {
    LoadTablesOffline();
    if (willRestore) return;
    Log::Error("OnConnectionFailed");
    RestartConnection();
}

void ServerService::OnAccountBindingCollision() {
    Log::Error("===========ACCOUNT BIND COLLISION==========");
    EventDispatcher::Dispatch(ConnectionFailedEvent{});
}

void ServerService::OnLoginSucceeded() {
    DravoApi::UserAttr().GetAll({this, &ServerService::OnAttributesFetched});
    const std::string userId = std::to_string(_dravoContext.Auth().UserID());
    _analyticsService.SetUserId(userId);
    _notificationsService.SetUserId(userId);
}

void ServerService::OnAttributesFetched() {
    // Also after a failed fetch: the profile then refreshes from its local values.
    UserData& profile = UserData::Instance();
    profile.Refresh();
    if (!profile.UserName().empty()) DravoApi::Action().UserSetName(profile.UserName());
    _analyticsService.SetRegistrationTimestamp(DravoApi::UserAttr().UserAttributes().regTS.GetValue());
    _analyticsService.TrackDataUpdated();
}

}  // namespace App
