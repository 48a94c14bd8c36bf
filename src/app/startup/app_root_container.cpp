/*
 * Registers the services of the whole run and builds them at the start. Register makes the types
 * known, while Resolve creates them, mostly for what their constructors set going. The user
 * attributes and the analytics service are handed to the persistent values last.
 */
#include "app/startup/app_root_container.h"

#include "app/player/app_config.h"
#include "app/player/dravo_user_attributes.h"
#include "app/startup/debug_service.h"
#include "app/startup/server_service.h"
#include "services/ads/ad_service.h"
#include "services/analytics/analytics_service.h"
#include "services/consent/policy_service.h"
#include "services/notifications/notifications_service.h"

namespace App {

void AppRootContainer::Register() {
    RegisterExtensions services = DIService();
    services.Register<AppConfig>();
    services.Register<AnalyticsService>().AsImplementedInterfaces();
    services.Register<IAdService, AdService>();
    services.Register<NotificationsService>();
    services.Register<ServerService>();
    services.Register<DebugService>();
    services.Register<PolicyService>();
}

void AppRootContainer::Resolve() {
    IContainer& container = DIContainer();
    container.Resolve<AppConfig>();
    const auto analytics = container.Resolve<AnalyticsService>();
    container.Resolve<PolicyService>();
    container.Resolve<NotificationsService>();
    // Its constructor starts the task that waits for the configuration and then connects, so this
    // line is what begins the connection.
    container.Resolve<ServerService>();
    // This also builds the advertisement service, and so starts its SDK.
    container.Resolve<DebugService>();
    // Comes after ServerService, whose constructor has by then asked DravoApi for its context.
    PersistentValuesService::CreateWithStaticDravoApi(std::make_shared<DravoUserAttributes>(), analytics);
}

}  // namespace App
