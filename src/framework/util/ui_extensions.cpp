/*
 * Writes a value into a control while its change listeners are held aside, and sends a scroll view
 * to its end.
 */
#include "framework/util/ui_extensions.h"

#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_button.h"

namespace App {
namespace {

// `Value` is deduced from both the setter and the argument, so the two types must agree exactly.
template <class Control, class Value>
void SetSilently(Control& control, void (Control::*set)(Value), Value value) {
    // The setter finds an empty `Changed`, so a notification through it reaches nobody.
    auto listeners = std::exchange(control.Changed, {});
    (control.*set)(value);
    control.Changed = std::move(listeners);
}

}  // namespace

void UIEventSyncExtensions::SetValue(Velmor::Slider& slider, float value) {
    SetSilently(slider, &Velmor::Slider::SetValue, value);
}

void UIEventSyncExtensions::SetValue(Velmor::UIToggle& toggle, bool value) {
    SetSilently(toggle, &Velmor::UIToggle::SetIsOn, value);
}

void UIEventSyncExtensions::SetValue(Velmor::TextField& field, std::string_view value) {
    SetSilently(field, &Velmor::TextField::SetText, value);
}

void ScrollViewExtensions::ScrollToLeft(Velmor::ScrollView& view) {
    view.ScrollTo(view.MaxPosition());
}

}  // namespace App
