#pragma once

#include <string_view>

#include "app/player/app.h"
#include "engine/scene/component.h"

namespace App {

/// The player's sound and music switches, and the game's sounds for the scenes to bind. There is one for the whole run.
class AudioController : public Component {
public:
    /// As stored.
    static bool IsSoundEnabled();
    static bool IsMusicEnabled();
    static void SetSoundEnabled(bool value);
    static void SetMusicEnabled(bool value);

    static void PauseMusic();
    static void UnpauseMusic();

    static void PlaySound(std::string_view sound);
    static void PlayTap() { PlaySound("Tap"); }
    static void PlayCellsMatch() { PlaySound("CellsMatch"); }
    static void PlayClearRow() { PlaySound("ClearRow"); }
    static void PlayBombExplosion() { PlaySound("BombExplosion"); }
    static void PlayBoosterHint() { PlaySound("BoosterHint"); }
    static void PlayBoosterUndo() { PlaySound("BoosterUndo"); }
    static void PlayBoosterSwap() { PlaySound("BoosterSwap"); }
    static void PlayBoosterAdded() { PlaySound("BoosterAdded"); }
    static void PlayWin() { PlaySound("Win"); }
    static void PlayLose() { PlaySound("Lose"); }
    /// Achievements have no sound.
    static void PlayAchievement() {}

private:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override { focused ? UnpauseMusic() : PauseMusic(); }

    static inline Handle<AudioController> _instance;
    bool _soundEnabled = false;
    bool _musicEnabled = false;
};

}  // namespace App
