/*
 * Switches the lobby's pages and shows the key mark on the supply tab. A toggle that turns on goes
 * to OnTabTurnedOn, which either refuses it or raises OnBtnMenuSwitched; the listeners added in
 * Init then slide the pages and update the mark. _prevIndex names the page in view, and the
 * methods share it to tell old from new.
 */
#include "app/lobby/menu_switcher_view.h"

#include "app/economy/supply_service.h"
#include "engine/scene/node.h"

namespace App {

void MenuSwitcherView::Init(SupplyService& supplyService) {
    _supplyService = supplyService;
    supplyService.OnKeyCountChanged.Add(this, &MenuSwitcherView::SetEnabledKeyNotifState);
    OnBtnMenuSwitched.Add(this, &MenuSwitcherView::SwitchViews);
    OnBtnMenuSwitched.Add(this, &MenuSwitcherView::SetEnabledKeyNotifState);
}

void MenuSwitcherView::Show() {
    UiView->Show();
    ShowCurrentPage();
}

void MenuSwitcherView::Hide() {
    UiView->Hide();
    for (const auto& page : MenuViews) page->Hide(true);
}

void MenuSwitcherView::SetEnabledStateBtnMenu(bool isActive, std::initializer_list<int> tabs) {
    for (const int index : tabs) BtnMenu.at(index)->SetInteractable(isActive);
}

void MenuSwitcherView::Awake() {
    // Turned on before the listeners are added, so the starting tab does not count as a switch.
    BtnMenu[_prevIndex]->SetIsOn(true);
    for (int index = 0; index < TAB_COUNT; ++index) {
        BtnMenu[index]->Changed.Add(this, [this, index](bool on) {
            if (on) OnTabTurnedOn(index);
        });
    }
    ShowCurrentPage();
    SetEnabledKeyNotifState();
}

void MenuSwitcherView::OnTabTurnedOn(int index) {
    const bool isAnimPlaying = std::ranges::any_of(MenuViews, [](const auto& page) { return page->IsHiding(); });
    // While a page is still hiding, a new tab is refused by turning the old toggle back on. If
    // that calls this method again, the index equals _prevIndex, so no switch is raised.
    if (index == _prevIndex || isAnimPlaying) return BtnMenu[_prevIndex]->SetIsOn(true);
    OnBtnMenuSwitched.Raise(index);
}

void MenuSwitcherView::SwitchViews(int index) {
    UIView& coming = *MenuViews[index];
    UIView& going = *MenuViews[_prevIndex];
    // From tab 2 to tab 0 the new page uses the left side and the old one the right; from 0 to 2
    // it is the reverse. The sides are set before Show and Hide start the transitions.
    coming.ShowTransition.Slide = index < _prevIndex ? Side::Left : Side::Right;
    going.HideTransition.Slide = index < _prevIndex ? Side::Right : Side::Left;
    coming.Show();
    going.Hide();
    // Updated last, because the lines above need the index of the outgoing page.
    _prevIndex = index;
}

void MenuSwitcherView::ShowCurrentPage() {
    for (int index = 0; index < TAB_COUNT; ++index) {
        index == _prevIndex ? MenuViews[index]->Show(true) : MenuViews[index]->Hide(true);
    }
}

void MenuSwitcherView::SetEnabledKeyNotifState() {
    // Awake also calls this, possibly before Init has supplied the service; without one the mark
    // stays off.
    const bool hasKey = _supplyService && (_supplyService->GoldKey() > 0 || _supplyService->MetalKey() > 0);
    KeyNotifier->SetActive(hasKey && !BtnMenu[SUPPLY_TAB]->IsOn());
}

}  // namespace App
