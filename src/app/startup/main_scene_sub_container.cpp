/*
 * Registers the services of the main scene and builds them in a deliberate order. Register fixes
 * what can be built; Resolve fixes when. A new service therefore needs a line in Register, and a
 * place in Resolve that suits the events it shares with others.
 */
#include "app/startup/main_scene_sub_container.h"

#include "app/economy/city_service.h"
#include "app/economy/currency_service.h"
#include "app/economy/supply_service.h"
#include "app/economy/supply_view.h"
#include "app/lobby/lobby_service.h"
#include "app/lobby/lobby_view.h"
#include "app/lobby/main_view.h"
#include "app/lobby/menu_switcher_view.h"
#include "app/player/app_config.h"
#include "app/popups/popup_factory_service.h"
#include "app/shop/shop.h"
#include "app/startup/debug_service.h"
#include "gameplay/boosters/booster_service.h"
#include "gameplay/building/building_logic_service.h"
#include "gameplay/building/building_logic_view.h"
#include "gameplay/events/case_factory_service.h"
#include "gameplay/events/case_service.h"
#include "gameplay/round/game_service.h"
#include "gameplay/round/game_view.h"
#include "gameplay/skills/skill_service.h"
#include "gameplay/stock/stock_view.h"
#include "gameplay/tutorial/tutorial_service.h"
#include "gameplay/tutorial/tutorial_view.h"
#include "services/ads/iad_service.h"
#include "services/analytics/analytics_service.h"
#include "services/consent/policy_service.h"
#include "services/notifications/notifications_service.h"

namespace App {

void MainSceneSubContainer::Register() {
    RegisterExtensions services = DIService();
    services.Register<LobbyService>();
    services.Register<GameService>();
    services.Register<BuildingLogicService>();
    services.Register<BoosterService>();
    services.Register<CurrencyService>();
    services.Register<CityService>();
    services.Register<SkillService>();
    services.Register<CaseService>();
    services.Register<SupplyService>();
    // It asks for IAdService and AppConfig, which AppRootContainer registers, so this container
    // relies on the root one.
    services.Register<ShopService>();
    // It has no line in Resolve, so it is built when something asks for it.
    services.Register<CaseFactoryService>();
    services.Register<TutorialService>();
}

void MainSceneSubContainer::Resolve() {
    // Dependencies are built first, and services hear an event in the order they were built. So this order is what
    // makes a round start before the lobby hides, and be cleared before the lobby comes back.
    IContainer& container = DIContainer();
    // A line here sets the latest moment at which its service is built, not the exact one, since
    // an earlier service may already have needed it. Check the dependencies as well as the lines
    // before moving any of them.
    container.Resolve<LobbyService>();
    container.Resolve<GameService>();
    container.Resolve<BuildingLogicService>();
    container.Resolve<BoosterService>();
    container.Resolve<CityService>();
    container.Resolve<SkillService>();
    container.Resolve<CaseService>();
    container.Resolve<SupplyService>();
    container.Resolve<ShopService>();
    container.Resolve<TutorialService>();
    // ShopService takes the CurrencyService in its constructor, so the currency is built by the
    // shop's line at the latest, although its own line is last.
    container.Resolve<CurrencyService>();
}

}  // namespace App
