/*
 * Marks the current language in the list and switches when another line is turned on. Start marks
 * the lines first and then listens to their toggles; a choice goes through SelectLanguage, which
 * also closes the popup.
 */
#include "app/options/language_popup.h"

#include "engine/locale/localization.h"
#include "engine/scene/node.h"

namespace App {

void LanguagePopupItem::SetSelected(bool on) const {
    Check->SetActive(on);
    Textfield->SetColor(on ? SelectedTextColor : CommonTextColor);
}

void LanguagePopupView::Start() {
    CloseButton->PointerDown.Add(this, &LanguagePopupView::HidePopup);
    // Marking the lines after the listeners were added could pass for a choice and close the popup
    // at once.
    RefreshLanguages();
    for (const auto& item : Items) {
        item->Toggle->Changed.Add(this, [this, code = item->Code](bool isOn) {
            if (isOn) SelectLanguage(code);
        });
    }
}

void LanguagePopupView::RefreshLanguages() const {
    const std::string& current = Localization::Current().Code;
    // If the current language has no line, the "en" line is marked instead. This changes the mark
    // alone, not the language.
    const bool listed = std::ranges::any_of(Items, [&](const auto& item) { return item->Code == current; });
    for (const auto& item : Items) {
        const bool on = item->Code == (listed ? current : "en");
        item->Toggle->SetIsOn(on);
        item->SetSelected(on);
    }
}

void LanguagePopupView::SelectLanguage(const std::string& locale) {
    Localization::SetLanguage(locale);
    HidePopup();
}

}  // namespace App
