/*
 * Keeps a text widget in step with the current language. UpdateValue translates the term, fills in
 * the replacements and writes the result; a language change, Start, UpdateAll and Replace all lead
 * to it.
 */
#include "services/locale/localizable_text.h"

#include "base/text.h"
#include "engine/locale/localization.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "services/locale/locale_manager.h"

namespace Velmor::Framework {
namespace {

Signal<> instances;

}  // namespace

void LocalizableText::UpdateAll() {
    instances.Raise();
}

void LocalizableText::Awake() {
    // A language change can thus arrive before Start, when TextMesh may still be null.
    Localization::Changed.Add(this, &LocalizableText::UpdateValue);
}

void LocalizableText::Start() {
    instances.Add(this, &LocalizableText::UpdateValue);
    if (!TextMesh) TextMesh = GetNode().GetComponent<Text>();
    UpdateValue();
}

void LocalizableText::UpdateValue() {
    Value = std::string(Trim(Value));
    if (!TextMesh) return;
    if (std::string text = GetText(); !text.empty()) TextMesh->SetText(std::move(text));
}

std::string LocalizableText::GetText() const {
    std::string text = LocaleManager::GetString(Value);
    // The replacements run one after another, so a later one also changes what an earlier one put
    // in: with A to B and then B to C, an A ends as C.
    for (const auto& [placeholder, replacement] : _replaceValues) text = ReplaceAll(text, placeholder, replacement);
    return text;
}

void LocalizableText::Replace(std::string key, std::string value, bool update) {
    _replaceValues.Set(std::move(key), std::move(value));
    if (update) UpdateValue();
}

}  // namespace Velmor::Framework
