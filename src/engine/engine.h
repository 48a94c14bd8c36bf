#pragma once

#include <filesystem>
#include <memory>

#include "base/clock.h"
#include "engine/locale/localization.h"
#include "engine/render/bitmap.h"
#include "engine/scene/scenes.h"

namespace Velmor {

class Window;

/// All that the engine knows of a game.
struct GameSetup {
    std::string Title;
    /// A picture's name.
    std::string Icon;
    /// Shows where the window is wider or taller than the screen.
    Color Surround{0, 0, 0, 1};
    std::vector<Language> Languages;
    /// By index; the game starts in the first.
    std::vector<SceneBuilder> Scenes;
};

/// Runs a game: in a window, or with no display for tests. It needs a `Runtime` and an open `DataFolder`, and there is
/// one at a time. Destroying it quits the game in good order.
///
/// Whatever finds that the game cannot go on throws `FatalError`, which comes out of the constructor or `Step`.
class Engine {
public:
    enum class Mode { Windowed, Headless };

    Engine(GameSetup setup, Mode mode);
    ~Engine();

    /// Steps and draws frames until the application quits.
    void Run();

    /// One frame, `elapsed` after the last: waits that fell due, jobs from workers, input, triggers, `Update`, tweens,
    /// destruction and layout, in that order.
    void Step(Duration elapsed);

    /// The two halves of drawing in the window: our own work, and the graphics driver's.
    void PrepareDrawing();
    void FinishDrawing();

    /// Draws the frame in memory, `width` pixels wide.
    Bitmap Capture(int width = 540);
    bool SavePng(const std::filesystem::path& path, int width = 540);

private:
    /// Opens the engine's parts in order, and closes them again even when one fails to open.
    struct Parts {
        ~Parts();

        std::unique_ptr<Window> Display;
    };

    void Settle();

    Color _surround;
    Parts _parts;
    bool _started = false;
};

}  // namespace Velmor
