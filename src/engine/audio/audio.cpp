#include "engine/audio/audio.h"

#include <cmath>
#include <map>
#include <optional>

#include <SDL_mixer.h>
#include <dlfcn.h>

#include "base/clock.h"
#include "base/log.h"
#include "engine/render/sdl.h"
#include "platform/device/shared_library.h"
#include "platform/storage/packaged_files.h"

namespace Velmor {
namespace {

constexpr float SILENT = -80;
constexpr int CHANNELS = 12;
// Leaves room for several effects and the music to add up without clipping.
constexpr float HEADROOM = 0.6f;

/// The few SDL2_mixer functions that we call. With no sound device the game runs silent, so the mixer and the long
/// chain of decoders behind it are opened with the device and not at start, where they would only take memory.
struct Mixer {
    int (*OpenAudio)(int, Uint16, int, int);
    void (*CloseAudio)();
    int (*AllocateChannels)(int);
    Mix_Chunk* (*LoadWavRw)(SDL_RWops*, int);
    void (*FreeChunk)(Mix_Chunk*);
    int (*VolumeChunk)(Mix_Chunk*, int);
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int);
    Mix_Music* (*LoadMus)(const char*);
    void (*FreeMusic)(Mix_Music*);
    int (*PlayMusic)(Mix_Music*, int);
    int (*VolumeMusic)(int);
    void (*PauseMusic)();
    void (*ResumeMusic)();

    /// None when the library cannot be opened; `Error` then says why.
    static const Mixer* Get() {
        static const std::optional<Mixer> loaded = Open();
        return loaded ? &*loaded : nullptr;
    }

    static inline std::string Error;

private:
    static std::optional<Mixer> Open() {
        SharedLibrary library("libSDL2_mixer-2.0.so.0", "SDL2_mixer");
        Mixer mixer{};
        library.Find(mixer.OpenAudio, "Mix_OpenAudio");
        library.Find(mixer.CloseAudio, "Mix_CloseAudio");
        library.Find(mixer.AllocateChannels, "Mix_AllocateChannels");
        library.Find(mixer.LoadWavRw, "Mix_LoadWAV_RW");
        library.Find(mixer.FreeChunk, "Mix_FreeChunk");
        library.Find(mixer.VolumeChunk, "Mix_VolumeChunk");
        library.Find(mixer.PlayChannelTimed, "Mix_PlayChannelTimed");
        library.Find(mixer.LoadMus, "Mix_LoadMUS");
        library.Find(mixer.FreeMusic, "Mix_FreeMusic");
        library.Find(mixer.PlayMusic, "Mix_PlayMusic");
        library.Find(mixer.VolumeMusic, "Mix_VolumeMusic");
        library.Find(mixer.PauseMusic, "Mix_PauseMusic");
        library.Find(mixer.ResumeMusic, "Mix_ResumeMusic");
        if (!library.Error().empty()) {
            Error = library.Error();
            return std::nullopt;
        }
        return mixer;
    }
};

/// Only called once the device is open, so that the mixer is there.
void FreeChunk(Mix_Chunk* chunk) {
    Mixer::Get()->FreeChunk(chunk);
}

void FreeMusic(Mix_Music* music) {
    Mixer::Get()->FreeMusic(music);
}

struct Sound {
    std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> Samples{nullptr, FreeChunk};
    std::int64_t LastFrame = -1;
};

struct State {
    bool HasDevice = false;
    std::map<std::string, float, std::less<>> Parameters;
    std::map<std::string, Sound, std::less<>> Sounds;
    std::string Playlist;
    bool Paused = false;
    std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> Music{nullptr, FreeMusic};
};

State state;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// With no sound card, ALSA writes a screenful of its own to standard error. One line of ours says it better.
void SilenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(IgnoreAlsaError);
}

/// The sound driver starts without a card, so a device is opened once before the mixer is opened for it.
bool DeviceOpens() {
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device != 0) SDL_CloseAudioDevice(device);
    return device != 0;
}

Sound& LoadSound(std::string_view name) {
    if (const auto found = state.Sounds.find(name); found != state.Sounds.end()) return found->second;
    const FilePath file = PackagedFiles::RequirePath(Format("sounds/{0}.wav", name));
    Sound& sound = state.Sounds[std::string(name)];
    if (state.HasDevice) sound.Samples.reset(Mixer::Get()->LoadWavRw(SDL_RWFromFile(file.c_str(), "rb"), 1));
    return sound;
}

}  // namespace

void Audio::Open(bool useDevice) {
    if (!useDevice) return;
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !DeviceOpens()) {
        return Log::Info("No sound device, so the game runs silent: {0}", SDL_GetError());
    }
    const Mixer* mixer = Mixer::Get();
    if (!mixer) return Log::Info("No sound mixer, so the game runs silent: {0}", Mixer::Error);
    state.HasDevice = mixer->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    if (!state.HasDevice) return Log::Info("No sound device, so the game runs silent: {0}", SDL_GetError());
    mixer->AllocateChannels(CHANNELS);
    mixer->VolumeMusic(static_cast<int>(MIX_MAX_VOLUME * HEADROOM));
}

void Audio::Close() {
    StopPlaylist();
    const bool hadDevice = state.HasDevice;
    state = {};
    SoundStarted.Clear();
    if (hadDevice) Mixer::Get()->CloseAudio();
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
        const Mixer* mixer = Mixer::Get();
        mixer->VolumeChunk(sound.Samples.get(),
                           static_cast<int>(MIX_MAX_VOLUME * HEADROOM * std::pow(10, decibels / 20)));
        mixer->PlayChannelTimed(-1, sound.Samples.get(), 0, -1);
    }
    SoundStarted.Raise(name);
}

void Audio::StartPlaylist(std::string_view name) {
    StopPlaylist();
    const FilePath file = PackagedFiles::RequirePath(Format("music/{0}.wav", name));
    state.Playlist = name;
    if (state.HasDevice) state.Music.reset(Mixer::Get()->LoadMus(file.c_str()));
    if (state.Music) Mixer::Get()->PlayMusic(state.Music.get(), -1);
    if (state.Paused) PausePlaylists();
}

void Audio::StopPlaylist() {
    state.Music.reset();
    state.Playlist.clear();
}

void Audio::PausePlaylists() {
    state.Paused = true;
    if (state.Music) Mixer::Get()->PauseMusic();
}

void Audio::ResumePlaylists() {
    state.Paused = false;
    if (state.Music) Mixer::Get()->ResumeMusic();
}

std::string_view Audio::AudiblePlaylist() {
    return state.Paused ? std::string_view() : state.Playlist;
}

}  // namespace Velmor
