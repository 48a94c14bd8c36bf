#include "engine/engine.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <SDL_image.h>

#include "base/fatal_error.h"
#include "base/log.h"
#include "base/main_thread.h"
#include "engine/application.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/render/fonts.h"
#include "engine/render/sprite.h"
#include "engine/scene/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_view.h"
#include "engine/window.h"
#include "platform/storage/data_folder.h"

namespace Velmor {
namespace {

using std::chrono::steady_clock;

// On a slow display several frames are stepped for each one drawn. Beyond this many, the lost time is let go.
constexpr int MOST_STEPS_A_DRAW = 6;

/// The time between two frames goes to the workers' jobs, so that a worker with many need not wait a frame for each.
void ServeWorkersUntil(steady_clock::time_point deadline) {
    while (steady_clock::now() < deadline && MainThread::WaitForJobs(deadline)) MainThread::Pump();
}

/// What the game does last: its parts hear that it quits, and what is kept is written.
void Finish() {
    ComponentLoop::NotifyQuit();
    Application::Quitting.RaiseCatching(Log::Exception);
    DataFolder::Flush();
}

std::atomic<bool> running = false;

/// When something ends the program by `exit` while the game runs, as Xlib does when the display goes away, the game's
/// objects would be let go of among the statics, after some of what they use is gone. So the game finishes as it does
/// when it is closed, and the program ends there with the status that it was given, which glibc's `on_exit` passes on.
void EndAtOnce(int status, void*) {
    if (!running.exchange(false)) return;
    LogExceptions(Finish);
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace

Engine::Engine(GameSetup setup, Mode mode) : _surround(setup.Surround) {
    Fonts::Open();
    PictureDecoder::Set(&Picture::Decode);
    Localization::Open(std::move(setup.Languages));
    if (mode == Mode::Windowed) _parts.Display = std::make_unique<Window>(setup.Title, setup.Icon);
    Audio::Open(mode == Mode::Windowed);
    Scenes::Open(std::move(setup.Scenes));
    FatalError::ThrowIfReported();
    [[maybe_unused]] static const int endingAtOnce = on_exit(EndAtOnce, nullptr);
    running = true;
}

Engine::~Engine() {
    running = false;
    Finish();
}

Engine::Parts::~Parts() {
    Scenes::Close();
    Tweens::Clear();
    Input::Reset();
    Application::Reset();
    UIButton::AnyPressed.Clear();
    UIPopup::Animating.Clear();
    UIGameEvents::Sent.Clear();
    Audio::Close();
    Localization::Close();
    Fonts::Close();
}

void Engine::Run() {
    auto due = steady_clock::now();
    while (!Application::IsQuitting()) {
        ServeWorkersUntil(due);
        _parts.Display->PollEvents();
        const auto now = steady_clock::now();
        if (Application::IsMinimised()) {
            Application::DeliverChanges();
            due = now + 50ms;
            continue;
        }

        const int rate = std::max(Application::Display().TargetFrameRate, 1);
        const Duration period = (Duration(1s) + Duration(rate - 1)) / rate;
        due = std::max(due, now - period * (MOST_STEPS_A_DRAW - 1));
        for (; due <= now && !Application::IsQuitting(); due += period) Step(period);
        PrepareDrawing();
        FinishDrawing();
    }
}

void Engine::Step(Duration elapsed) {
    ComponentLoop::StartNew();
    if (!std::exchange(_started, true)) Localization::Changed.RaiseCatching(Log::Exception);
    Application::DeliverChanges();
    Clock::Advance(elapsed);
    MainThread::Pump();
    Input::Dispatch();
    LogExceptions(Scenes::AdvanceLoad);
    ComponentLoop::StartNew();
    Collider::UpdateTriggers();
    ComponentLoop::Update();
    Tweens::Update();
    Settle();
    FatalError::ThrowIfReported();
}

void Engine::Settle() {
    ComponentLoop::StartNew();
    Scenes::DestroyDoomed();
    Scenes::World().UpdateLayout();
}

void Engine::PrepareDrawing() {
    _parts.Display->GetRenderer().Prepare(Scenes::World());
}

void Engine::FinishDrawing() {
    _parts.Display->GetRenderer().Submit(_surround);
    _parts.Display->Present();
}

Bitmap Engine::Capture(int width) {
    Settle();
    Bitmap bitmap(width, static_cast<int>(width * SCREEN_SIZE.Y / SCREEN_SIZE.X));
    const auto surface = AsSurface(bitmap);
    const SdlPointer<SDL_Renderer> output(SDL_CreateSoftwareRenderer(surface.get()));
    Renderer renderer(output.get());
    renderer.Prepare(Scenes::World(), true);
    renderer.Submit(_surround);
    SDL_RenderFlush(output.get());
    return bitmap;
}

bool Engine::SavePng(const std::filesystem::path& path, int width) {
    Bitmap bitmap = Capture(width);
    return IMG_SavePNG(AsSurface(bitmap).get(), path.c_str()) == 0;
}

}  // namespace Velmor
