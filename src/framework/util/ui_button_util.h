#pragma once

#include "engine/ui/ui_button.h"

namespace Velmor {

/// Attaches handlers to buttons that may be absent: `AddOnPointerDownHandler(PlayButton, {this, &MainView::Play})`.
class UIButtonUtil {
public:
    /// The handler runs when the button is pressed, not when it is released.
    static void AddOnPointerDownHandler(const Handle<UIButton>& button, const Callback<>& handler) {
        if (button) button->PointerDown.Add(handler);
    }

    static void RemoveOnPointerDownHandler(const Handle<UIButton>& button, const Callback<>& handler) {
        if (button) button->PointerDown.Remove(handler);
    }

    static void AddOnCickHandler(const Handle<UIButton>& button, const Callback<>& handler) {
        if (button) button->Clicked.Add(handler);
    }
};

}  // namespace Velmor
