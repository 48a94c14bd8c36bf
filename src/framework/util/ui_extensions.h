#pragma once

#include <string_view>

namespace Velmor {
class ScrollView;
class Slider;
class TextField;
class UIToggle;
}  // namespace Velmor

namespace App {

/// Sets a control without calling its change listeners.
class UIEventSyncExtensions {
public:
    static void SetValue(Velmor::Slider& slider, float value);
    static void SetValue(Velmor::UIToggle& toggle, bool value);
    static void SetValue(Velmor::TextField& field, std::string_view value);
};

/// Moves a scroll view to a lower corner. The engine's views scroll only up and down, so both go to the bottom.
class ScrollViewExtensions {
public:
    static void ScrollToLeft(Velmor::ScrollView& view);
    static void ScrollToRight(Velmor::ScrollView& view) { ScrollToLeft(view); }
};

}  // namespace App
