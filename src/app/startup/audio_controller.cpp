/*
 * Stores the sound and music switches and applies them to the audio engine. The static setters
 * always write the preference, but touch the audio only if the instance exists and its cached flag
 * changes. Awake picks the one instance, and Start brings the audio in line with the stored
 * values.
 */
#include "app/startup/audio_controller.h"

#include "app/player/prefs.h"
#include "engine/audio/audio.h"
#include "engine/scene/scenes.h"
#include "platform/storage/preferences.h"

namespace App {

bool AudioController::IsSoundEnabled() {
    // With nothing stored yet, sound counts as on.
    return Preferences::GetInt(Prefs::SOUND_ENABLED, 1) == 1;
}

bool AudioController::IsMusicEnabled() {
    return Preferences::GetInt(Prefs::MUSIC_ENABLED, 1) == 1;
}

void AudioController::SetSoundEnabled(bool value) {
    Preferences::SetInt(Prefs::SOUND_ENABLED, value);
    if (!_instance || std::exchange(_instance->_soundEnabled, value) == value) return;
    Audio::SetParameter(Audio::EFFECTS_VOLUME, value ? 0 : -80);
}

void AudioController::SetMusicEnabled(bool value) {
    Preferences::SetInt(Prefs::MUSIC_ENABLED, value);
    // The exchange stores the new value and yields the old one, so switching on music that is
    // already on does not start the playlist again.
    if (!_instance || std::exchange(_instance->_musicEnabled, value) == value) return;
    value ? Audio::StartPlaylist("Music") : Audio::StopPlaylist();
}

void AudioController::PauseMusic() {
    Audio::PausePlaylists();
}

void AudioController::UnpauseMusic() {
    Audio::ResumePlaylists();
}

void AudioController::PlaySound(std::string_view sound) {
    if (_instance && _instance->_soundEnabled) Audio::PlaySound(sound);
}

void AudioController::Awake() {
    // A later controller removes itself and leaves the first one in charge.
    if (_instance) {
        SetEnabled(false);
        return GetNode().Destroy();
    }
    _instance = this;
    Scenes::KeepAcrossLoads(GetNode());
}

void AudioController::Start() {
    // The opposite of what is stored, so that both switches are applied.
    _soundEnabled = !IsSoundEnabled();
    // With music stored as on, the flag becomes false here, so the setter below sees a change to
    // true and starts the playlist.
    _musicEnabled = !IsMusicEnabled();
    SetSoundEnabled(IsSoundEnabled());
    SetMusicEnabled(IsMusicEnabled());
}

}  // namespace App
