#include "engine/audio/audio.h"

#include <cmath>
#include <map>

#include <SDL_mixer.h>
#include <dlfcn.h>

#include "base/clock.h"
#include "base/log.h"
#include "engine/render/sdl.h"
#include "platform/storage/packaged_files.h"

namespace Velmor {
namespace {

constexpr float SILENT = -80;
constexpr int CHANNELS = 12;
// Leaves room for several effects and the music to add up without clipping.
constexpr float HEADROOM = 0.6f;

struct Sound {
    std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> Samples{nullptr, Mix_FreeChunk};
    std::int64_t LastFrame = -1;
};

struct State {
    bool HasDevice = false;
    std::map<std::string, float, std::less<>> Parameters;
    std::map<std::string, Sound, std::less<>> Sounds;
    std::string Playlist;
    bool Paused = false;
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> Music{nullptr, Mix_FreeMusic};
};

State state;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// With no sound card, ALSA writes a screenful of its own to standard error. One line of ours says it better.
void SilenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(IgnoreAlsaError);
}

Sound& LoadSound(std::string_view name) {
    if (const auto found = state.Sounds.find(name); found != state.Sounds.end()) return found->second;
    const FilePath file = PackagedFiles::RequirePath(Format("sounds/{0}.wav", name));
    Sound& sound = state.Sounds[std::string(name)];
    if (state.HasDevice) sound.Samples.reset(Mix_LoadWAV(file.c_str()));
    return sound;
}

}  // namespace

void Audio::Open(bool useDevice) {
    if (!useDevice) return;
    SilenceAlsa();
    state.HasDevice = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    if (!state.HasDevice) return Log::Info("No sound device, so the game runs silent: {0}", SDL_GetError());
    Mix_AllocateChannels(CHANNELS);
    Mix_VolumeMusic(static_cast<int>(MIX_MAX_VOLUME * HEADROOM));
}

void Audio::Close() {
    StopPlaylist();
    const bool hadDevice = state.HasDevice;
    state = {};
    SoundStarted.Clear();
    if (hadDevice) Mix_CloseAudio();
}

void Audio::SetParameter(std::string_view name, float value) {
    state.Parameters[std::string(name)] = value;
}

float Audio::Parameter(std::string_view name) {
    const auto found = state.Parameters.find(name);
    return found == state.Parameters.end() ? 0 : found->second;
}

void Audio::PlaySound(std::string_view name) {
    Sound& sound = LoadSound(name);
    const float decibels = Parameter(EFFECTS_VOLUME);
    // Five blocks land in one frame, and the same sound five times over would only be louder.
    if (decibels <= SILENT || std::exchange(sound.LastFrame, Clock::Frame()) == Clock::Frame()) return;
    if (sound.Samples) {
        Mix_VolumeChunk(sound.Samples.get(), static_cast<int>(MIX_MAX_VOLUME * HEADROOM * std::pow(10, decibels / 20)));
        Mix_PlayChannel(-1, sound.Samples.get(), 0);
    }
    SoundStarted.Raise(name);
}

void Audio::StartPlaylist(std::string_view name) {
    StopPlaylist();
    const FilePath file = PackagedFiles::RequirePath(Format("music/{0}.wav", name));
    state.Playlist = name;
    if (state.HasDevice) state.Music.reset(Mix_LoadMUS(file.c_str()));
    if (state.Music) Mix_PlayMusic(state.Music.get(), -1);
    if (state.Paused) PausePlaylists();
}

void Audio::StopPlaylist() {
    state.Music.reset();
    state.Playlist.clear();
}

void Audio::PausePlaylists() {
    state.Paused = true;
    if (state.Music) Mix_PauseMusic();
}

void Audio::ResumePlaylists() {
    state.Paused = false;
    if (state.Music) Mix_ResumeMusic();
}

std::string_view Audio::AudiblePlaylist() {
    return state.Paused ? std::string_view() : state.Playlist;
}

}  // namespace Velmor
