#pragma once

#include <array>

#include "app/player/app.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_view.h"
#include "framework/container/declarations.h"

namespace App {

class SupplyService;

/// The lobby's tab bar, which slides its three pages in and out. It keeps its tab while it is hidden.
class MenuSwitcherView : public Component, public IRegistrable {
public:
    static constexpr int SHOP_TAB = 0;
    static constexpr int SUPPLY_TAB = 1;
    static constexpr int HOME_TAB = 2;
    static constexpr int TAB_COUNT = 3;

    Handle<UIView> UiView;
    std::array<Handle<UIView>, TAB_COUNT> MenuViews;
    std::array<Handle<UIToggle>, TAB_COUNT> BtnMenu;
    /// On the depot's tab: there is a key to use.
    Handle<Node> KeyNotifier;

    /// The player has picked another tab.
    Signal<int> OnBtnMenuSwitched;

    void Init(SupplyService& supplyService);

    void Show();
    void Hide();

    /// As if the tab had been pressed.
    void SwitchMenuTab(int index) { BtnMenu.at(index)->SetIsOn(true); }
    void SetEnabledStateBtnMenu(bool isActive, std::initializer_list<int> tabs);
    Node& GetTabRect(int index) const { return BtnMenu.at(index)->GetNode(); }

private:
    void Awake() override;
    void OnTabTurnedOn(int index);
    void SwitchViews(int index);
    void ShowCurrentPage();
    void SetEnabledKeyNotifState();

    int _prevIndex = HOME_TAB;
    Handle<SupplyService> _supplyService;
};

}  // namespace App
