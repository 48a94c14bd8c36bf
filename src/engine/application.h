#pragma once

#include "base/signal.h"

namespace Velmor {

/// The state of the application as a whole. Changes reach the components, and then the signals, at the start of the
/// next frame.
class Application {
public:
    static inline Signal<bool> FocusChanged;
    static inline Signal<> Quitting;

    /// Paused means minimised or covered, and is never focused.
    static bool IsPaused();
    static bool IsFocused();

    /// Something that is not the game, such as an advertisement, fills the window. Frames go on meanwhile.
    static void SetCovered(bool covered);

    /// The window's doing, or a test's. No frames are stepped in a minimised window.
    static void SetMinimised(bool minimised);
    static void SetWindowFocused(bool focused);
    static bool IsMinimised();

    /// Ends the frame loop after this frame.
    static void Quit();
    static bool IsQuitting();

    struct DisplaySettings {
        /// Frames are stepped at this rate whatever the display does.
        int TargetFrameRate = 60;
        bool VSync = false;
        bool ScreenMaySleep = true;
    };

    static DisplaySettings& Display();

private:
    friend class Engine;

    static void DeliverChanges();
    static void Reset();
};

}  // namespace Velmor
