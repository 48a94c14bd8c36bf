/*
 * Builds the lobby's node tree and wires the views on it to one another. A widget here is a
 * description: Into names the handle that is filled once the widget is added to a node, so code
 * that reads a handle must come after the matching Add. BuildLobby makes the root and its views
 * first, then the tab bar's node, whose component receives the page handles, then the pages with
 * their contents and the two top bars. The links between views follow, and registration with the
 * container closes the sequence.
 */
#include "scenes/lobby/lobby_scene.h"

#include "app/economy/currency_view.h"
#include "app/economy/supply_view.h"
#include "app/lobby/lobby_view.h"
#include "app/lobby/main_view.h"
#include "app/lobby/menu_switcher_view.h"
#include "app/shop/shop.h"
#include "scenes/kit/banner_room.h"
#include "scenes/kit/counters.h"

namespace App {
namespace {

using Tabs = MenuSwitcherView;

// The bottom inset of 180 units keeps the page clear of the tab bar.
Widget Page(const char* name, Handle<UIView>& field) {
    return Group()
        .Named(name)
        .Stretch({.Bottom = TAB_BAR_HEIGHT})
        .With<UIView>([](UIView& page) {
            // Side by side like a strip, so neither fades and both take the same time.
            page.ShowTransition = page.HideTransition = {.Alpha = 1, .Seconds = 0.3f};
        })
        .Into(field);
}

Widget Tab(Sprite icon, const char* term, Handle<UIToggle>& field) {
    return Column({Icon(std::move(icon), 92), Label(term, 34)})
        .Gap(6)
        .Pad(16, 0)
        .Height(TAB_BAR_HEIGHT)
        .Grow()
        .Named(term)
        .With<UIToggle>([](UIToggle& tab) {
            // Later siblings are drawn over earlier ones, so the plate moves to index 0 to lie
            // behind the icon and label. The negative insets let it reach past the tab.
            tab.GetNode().Add(Plate(Theme::Raised, 36).Stretch({0, -26, 0, -40}).Into(tab.OnLook)).SetSiblingIndex(0);
        })
        .Into(field);
}

// Handles are looked up by tab constant, so the order on screen may change without touching the
// constants.
Widget TabBar(Tabs& tabs) {
    const Widget notifier = Badge(Literal("!", 40), Theme::Red).At(Anchor::Top, {70, -6}).Named("KeyNotifier");
    return Backed(Row({
                      Tab("icons/shop", "MENU_SHOP", tabs.BtnMenu[Tabs::SHOP_TAB]),
                      Tab("icons/depot", "MENU_DEPOT", tabs.BtnMenu[Tabs::SUPPLY_TAB])
                          .Holding({notifier.Into(tabs.KeyNotifier)}),
                      Tab("icons/home", "MENU_HOME", tabs.BtnMenu[Tabs::HOME_TAB]),
                  }),
                  Theme::Night, 0)
        .DockBottom()
        .With<ToggleGroup>();
}

void BuildTabs(Node& node, Tabs& tabs) {
    auto& view = node.AddComponent<UIView>(true);
    tabs.UiView = view;
    // The sky comes and goes with the tab bar: at once when the lobby returns, and fading when a round begins.
    node.Add(Sky().Stretch({.Bottom = -Theme::BannerHeight}).Layer(Layers::LobbySky));
    // Body takes the bar and not the node, which leaves the sky outside it.
    node.Add(TabBar(tabs).Into(view.Body));
    // Showing replaces the whole transition, while hiding changes just the side and keeps the
    // other defaults, so the two differ.
    view.ShowTransition = {.Slide = Side::Bottom, .Alpha = 1};
    view.HideTransition.Slide = Side::Bottom;
}

void BuildShopPage(Node& page, ShopView& view) {
    page.Add(Tiled("scenery/skyline_far").DockBottom().Height(640));
    page.Add(Sheet(Column({Title("SHOP_TITLE"), ShopOffer(view.Content)})).At(Anchor::Center, {0, -40}));
}

Widget LobbyTopBar(LobbyView& lobby) {
    return TopBar({
        MoneyCounter().Grow().Into(lobby.MoneyWidget),
        EnergyCounter().Grow().Into(lobby.EnergyWidget),
        FameCounter().Grow().Into(lobby.FameWidget),
        OptionsButton().Into(lobby.OptionsButton),
    });
}

}  // namespace

void BuildLobby(Node& root, Container& container) {
    Node& node = root.Add(AboveBanner(Group(), container).Named("Lobby"));
    auto& lobby = node.AddComponent<LobbyView>();
    auto& icons = node.AddComponent<CurrencyView>();

    // The tab bar is made first because it holds the pages' views, and drawn over them.
    Node& bar = node.Add(Group().Stretch().Named("Tabs"));
    auto& tabs = bar.AddComponent<Tabs>();
    // The page goes in empty. This Add fills the switcher's handle, and the view it returns is
    // what the page's builder fills below.
    auto& shop = node.Add(Page("ShopPage", tabs.MenuViews[Tabs::SHOP_TAB])).AddComponent<ShopView>();
    auto& depot = node.Add(Page("DepotPage", tabs.MenuViews[Tabs::SUPPLY_TAB])).AddComponent<SupplyView>();
    auto& home = node.Add(Page("HomePage", tabs.MenuViews[Tabs::HOME_TAB])).AddComponent<MainView>();
    // Moves the bar past the three pages in the child list; the top bars added below still come
    // after it.
    bar.SetSiblingIndex(node.Children().size());
    BuildTabs(bar, tabs);
    BuildShopPage(shop.GetNode(), shop);
    BuildDepotPage(depot.GetNode(), depot);
    BuildHomePage(home.GetNode(), home, container);
    node.Add(DepotTopBar(depot).Named("DepotTop").Into(depot.SupplyTop));
    node.Add(LobbyTopBar(lobby).Named("LobbyTop").Into(lobby.LobbyTopView));

    lobby.LobbyTopView->Show(true);
    lobby.MenuBottomView = tabs.UiView;
    // One switcher is shared by all three views.
    lobby.LobbyBottomView = depot.MenuSwitcher = home.MenuSwitcher = tabs;
    lobby.SupplyPage = depot;
    lobby.LobbyMainView = home;
    home.UiView = tabs.MenuViews[Tabs::HOME_TAB];
    // The counters exist only once the top bar has been added, so these links must stay below that
    // step.
    icons.MoneyIconGravityPoint = lobby.MoneyWidget->Counter->TargetTransform;
    icons.EnergyIconGravityPoint = lobby.EnergyWidget->Counter->TargetTransform;
    icons.FameIconGravityPoint = lobby.FameWidget->Counter->TargetTransform;
    // Comes after the links, so that the container receives views whose handles are already set.
    container.AutoRegister(lobby, icons, tabs, shop, depot, home);
}

}  // namespace App
