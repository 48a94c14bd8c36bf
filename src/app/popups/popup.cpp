#include "app/popups/popup.h"

#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_view.h"

namespace App {

void BasePopup::Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) {
    _popupView = &view;
    _popup = popup;
    view.Init(Retain(this), args);
}

void BasePopup::Hide() {
    if (const auto popup = std::exchange(_popup, nullptr); popup && popup->GetNode().ActiveInScene()) popup->Hide();
}

void PopupView::Init(std::shared_ptr<IPopupService> popup, const PopupArgs&) {
    _popup = std::move(popup);
}

void PopupView::HidePopup() {
    if (_popup) return _popup->Hide();
    if (auto* popup = GetNode().GetComponent<UIPopup>()) popup->Hide();
}

void HideOnBackPressedPopupView::Update() {
    // A popup on its way out has been closed already, and closing it again would end a pause that is not its own. One
    // on its way in takes no presses yet, but the back key has no place on the screen and is meant for the newest
    // popup.
    const auto* popup = GetNode().GetComponent<UIPopup>();
    const bool closing = popup ? popup->IsHiding() : !GetNode().Interactable();
    if (HideOnBackPressed && Input::KeyDown(Key::Escape) && !closing) OnButtonClosePressed();
}

}  // namespace App
