#pragma once

#include <string>
#include <string_view>

#include "base/signal.h"

namespace Velmor {

/// Plays the packaged "sounds/<name>.wav" and "music/<name>.wav". With no sound device it keeps its state and is
/// silent.
class Audio {
public:
    /// The mixer's parameter for the sound effects' volume, in decibels; from -80 down they are silent.
    static constexpr std::string_view EFFECTS_VOLUME = "UI_Volume";

    /// A sound effect is started audibly, with or without a device.
    static inline Signal<std::string_view> SoundStarted;

    static void Open(bool useDevice);
    static void Close();

    static void SetParameter(std::string_view name, float value);
    static float Parameter(std::string_view name);

    /// Throws `FatalError` if there is no such sound.
    static void PlaySound(std::string_view name);

    /// A playlist is one piece of music that loops.
    static void StartPlaylist(std::string_view name);
    static void StopPlaylist();
    static void PausePlaylists();
    static void ResumePlaylists();

    /// Empty while none is started, or while paused.
    static std::string_view AudiblePlaylist();
};

}  // namespace Velmor
