#pragma once

#include "app/popups/popup.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"

namespace App {

/// Lists the languages. Choosing one switches to it and closes the popup.
class LanguagePopup : public PopupOf<class LanguagePopupView> {};

/// One language's line, on the node of its toggle.
class LanguagePopupItem : public Component {
public:
    std::string Code;
    Handle<UIToggle> Toggle;
    Handle<Node> Check;
    Handle<Text> Textfield;
    Color CommonTextColor;
    Color SelectedTextColor;

    void SetSelected(bool on) const;
};

class LanguagePopupView : public PopupViewOf<LanguagePopup, HideOnBackPressedPopupView> {
public:
    Handle<UIButton> CloseButton;
    std::vector<Handle<LanguagePopupItem>> Items;

private:
    void Start() override;
    void RefreshLanguages() const;
    void SelectLanguage(const std::string& locale);
};

}  // namespace App
