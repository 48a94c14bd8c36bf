#pragma once

#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sdl.h"

namespace Velmor {

/// The game's window. It turns the system's events into `Input` and `Application` calls, and shows what is drawn. It
/// opens at the size, and where the platform allows in the place, at which the last start left it.
class Window {
public:
    /// Throws `FatalError` when there is no display.
    Window(const std::string& title, const std::string& icon);

    void PollEvents();
    Renderer& GetRenderer() { return _renderer; }
    void Present();

private:
    /// SDL's video, and its turning of SIGINT and SIGTERM into a quit event.
    struct Video {
        Video();
        ~Video();
    };

    void OnEvent(const SDL_Event& event);
    void OnWindowEvent(const SDL_WindowEvent& event);
    void KeepGeometry() const;
    Vec2 ToScreen(int x, int y) const;
    void FollowSettings();

    Video _video;
    SdlPointer<SDL_Window> _window;
    SdlPointer<SDL_Renderer> _output;
    Renderer _renderer;
    bool _vsync = false;
};

}  // namespace Velmor
