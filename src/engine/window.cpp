#include "engine/window.h"

#include <map>
#include <optional>

#include <malloc.h>

#include "base/fatal_error.h"
#include "base/format.h"
#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/ui/text_field.h"
#include "platform/storage/preferences.h"

namespace Velmor {
namespace {

using Kind = InputEvent::Kind;

constexpr Vec2 FIRST_SIZE = SCREEN_SIZE / 2;
constexpr float TITLE_BAR_ROOM = 60;
constexpr int SMALLEST_WIDTH = 135;
constexpr int SMALLEST_HEIGHT = 240;
// So much of a window that was left where it was must still be on a display for it to come back there.
constexpr int VISIBLE_PART = 100;

// The window's last size and place, in the preferences, so that the next start opens it as it was left.
constexpr std::string_view WINDOW_X = "windowX";
constexpr std::string_view WINDOW_Y = "windowY";
constexpr std::string_view WINDOW_WIDTH = "windowWidth";
constexpr std::string_view WINDOW_HEIGHT = "windowHeight";

const std::map<SDL_Keycode, Key> KEYS{
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_a, Key::A},
    {SDLK_f, Key::F},
    {SDLK_s, Key::S},
};

template <class T>
SdlPointer<T> Checked(T* made) {
    if (!made) throw FatalError(Format("Cannot open a window: {0}.", SDL_GetError()));
    return SdlPointer<T>(made);
}

/// Wayland does not let a program place its own window, nor say where it is.
bool PlatformPlacesWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::string_view(driver) != "wayland";
}

std::optional<SDL_Rect> UsableBounds(int display) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return std::nullopt;
    return usable;
}

/// Where the window was left, if anywhere that some display still shows.
std::optional<SDL_Point> KeptPlace(int width) {
    if (!PlatformPlacesWindows() || !Preferences::HasKey(WINDOW_X) || !Preferences::HasKey(WINDOW_Y)) {
        return std::nullopt;
    }
    const SDL_Point place{Preferences::GetInt(WINDOW_X), Preferences::GetInt(WINDOW_Y)};
    // The top of the window, where its title bar is to be grasped.
    const SDL_Rect top{place.x, place.y, width, VISIBLE_PART};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect seen;
        const auto usable = UsableBounds(display);
        if (usable && SDL_IntersectRect(&top, &*usable, &seen) && seen.w >= std::min(width, VISIBLE_PART)) return place;
    }
    return std::nullopt;
}

SDL_Rect FirstGeometry() {
    Vec2 size = FIRST_SIZE;
    const auto usable = UsableBounds(0);
    if (usable)
        size = size * std::clamp(std::min(usable->w / size.X, (usable->h - TITLE_BAR_ROOM) / size.Y), 0.25f, 1.0f);
    SDL_Rect geometry{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.X),
                      static_cast<int>(size.Y)};

    if (Preferences::GetInt(WINDOW_WIDTH) <= 0 || Preferences::GetInt(WINDOW_HEIGHT) <= 0) return geometry;
    geometry.w = std::max(Preferences::GetInt(WINDOW_WIDTH), SMALLEST_WIDTH);
    geometry.h = std::max(Preferences::GetInt(WINDOW_HEIGHT), SMALLEST_HEIGHT);
    if (usable) {
        geometry.w = std::min(geometry.w, std::max(usable->w, SMALLEST_WIDTH));
        geometry.h = std::min(geometry.h, std::max(usable->h - static_cast<int>(TITLE_BAR_ROOM), SMALLEST_HEIGHT));
    }
    if (const auto place = KeptPlace(geometry.w)) {
        geometry.x = place->x;
        geometry.y = place->y;
    }
    return geometry;
}

SDL_Window* CreateWindow(const std::string& title) {
    const SDL_Rect geometry = FirstGeometry();
    // Asking for OpenGL now saves the renderer from making the window a second time.
    SDL_Window* window = nullptr;
    for (const Uint32 graphics : {Uint32{SDL_WINDOW_OPENGL}, Uint32{0}}) {
        if (window) break;
        window = SDL_CreateWindow(title.c_str(), geometry.x, geometry.y, geometry.w, geometry.h,
                                  graphics | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    }
    return window;
}

/// Left to itself the allocator soon serves whole pictures from its heap, where the holes they leave stay in memory.
/// The graphics driver's software rasteriser also takes blocks of a little over 64 KB for each frame it bins, and frees
/// them once it is drawn: on the heap they would end up between what the game keeps, and hold the holes open.
void KeepLargeBlocksOffTheHeap() {
    mallopt(M_MMAP_THRESHOLD, 64 << 10);
    mallopt(M_TRIM_THRESHOLD, 2 << 20);
}

}  // namespace

Window::Video::Video() {
    KeepLargeBlocksOffTheHeap();
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Left to itself SDL falls back on a driver that shows nothing, and the game would run unseen.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11",
                            SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw FatalError(Format("There is no display to open the game's window on ({0}).", SDL_GetError()));
    }
    SDL_StopTextInput();
}

Window::Video::~Video() {
    SDL_Quit();
}

Window::Window(const std::string& title, const std::string& icon)
    : _window(Checked(CreateWindow(title))),
      _output(Checked(SDL_CreateRenderer(_window.get(), -1, 0))),
      _renderer(_output.get()) {
    SDL_SetWindowMinimumSize(_window.get(), SMALLEST_WIDTH, SMALLEST_HEIGHT);
    if (icon.empty()) return;
    Bitmap pixels = Picture::Load(icon)->Rasterize(128);
    SDL_SetWindowIcon(_window.get(), AsSurface(pixels).get());
}

void Window::PollEvents() {
    FollowSettings();
    for (SDL_Event event; SDL_PollEvent(&event);) OnEvent(event);
}

void Window::Present() {
    SDL_RenderPresent(_output.get());
}

void Window::OnEvent(const SDL_Event& event) {
    // SDL reports the first finger as the left mouse button.
    switch (event.type) {
        case SDL_QUIT: return Application::Quit();
        case SDL_WINDOWEVENT: return OnWindowEvent(event.window);
        case SDL_RENDER_DEVICE_RESET: return _renderer.Forget();
        case SDL_MOUSEMOTION: return Input::Push({Kind::PointerMove, ToScreen(event.motion.x, event.motion.y)});
        case SDL_TEXTINPUT: return Input::Push({.What = Kind::Text, .Typed = event.text.text});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            return Input::Push({event.button.state == SDL_PRESSED ? Kind::PointerDown : Kind::PointerUp,
                                ToScreen(event.button.x, event.button.y)});
        case SDL_MOUSEWHEEL:
            return Input::Push({Kind::Scroll, ToScreen(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY});
        case SDL_KEYDOWN:
            const auto key = KEYS.find(event.key.keysym.sym);
            if (key == KEYS.end() || (event.key.repeat && !TextField::Focused())) return;
            return Input::Push({.What = Kind::KeyDown, .Pressed = key->second});
    }
}

void Window::OnWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return Application::SetMinimised(true);
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return Application::SetMinimised(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Application::SetWindowFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return Application::SetWindowFocused(false);
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: return KeepGeometry();
    }
}

void Window::KeepGeometry() const {
    // A maximised or full-screen window is the display's size, not the one that the player chose.
    const Uint32 flags = SDL_GetWindowFlags(_window.get());
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window.get(), &width, &height);
    Preferences::SetInt(WINDOW_WIDTH, width);
    Preferences::SetInt(WINDOW_HEIGHT, height);
    if (!PlatformPlacesWindows()) return;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(_window.get(), &x, &y);
    Preferences::SetInt(WINDOW_X, x);
    Preferences::SetInt(WINDOW_Y, y);
}

Vec2 Window::ToScreen(int x, int y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window.get(), &width, &height);
    return FitScreenInto({static_cast<float>(width), static_cast<float>(height)}).Inverse().Apply({x + 0.5f, y + 0.5f});
}

void Window::FollowSettings() {
    const Application::DisplaySettings& display = Application::Display();
    if (std::exchange(_vsync, display.VSync) != display.VSync) SDL_RenderSetVSync(_output.get(), _vsync);
    display.ScreenMaySleep ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();

    const bool typing = TextField::Focused() != nullptr;
    if (typing != static_cast<bool>(SDL_IsTextInputActive())) typing ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace Velmor
