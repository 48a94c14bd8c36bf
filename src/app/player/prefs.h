#pragma once

#include "app/player/app.h"
#include "platform/storage/preferences.h"

namespace App {

/// The keys of the player's settings and small state in the `Preferences`. All are integers, and 0 when absent unless
/// said. The file can be edited, so whoever reads one must be ready for any value.
struct Prefs {
    /// These three are 1 when absent.
    static constexpr std::string_view FAME_LEVEL = "FameLevel";
    static constexpr std::string_view CITIES_UNLOCKED = "citiesUnlocked";
    static constexpr std::string_view CURRENT_CITY = "currentCity";

    static constexpr std::string_view GOLD_KEY = "GoldKey";
    static constexpr std::string_view METAL_KEY = "MetalKey";
    /// Gold keys won and not yet collected on the home page.
    static constexpr std::string_view GOLD_KEY_RECEIVED = "GoldKeyReceived";

    /// Unix seconds of the last metal box taken for an advertisement, and of the last free metal key.
    static constexpr std::string_view METAL_AD_TIME_OUT_REFRESH_TS = "MetalAdTimeOutRefreshTs";
    static constexpr std::string_view METAL_KEY_REFRESH_TS = "MetalKeyRefreshTs";

    /// What has been earned and is not paid yet, kept until it is paid (`OwedReward`): the money, energy and gold keys
    /// of fame level-ups whose popup has not closed, the boosters of opened boxes, and the free metal keys in flight.
    static constexpr std::string_view OWED_FAME_MONEY = "OwedFameMoney";
    static constexpr std::string_view OWED_FAME_ENERGY = "OwedFameEnergy";
    static constexpr std::string_view OWED_FAME_GOLD_KEYS = "OwedFameGoldKeys";
    static constexpr std::string_view OWED_BOX_BLOCK = "OwedBoxBlock";
    static constexpr std::string_view OWED_BOX_ROTATE = "OwedBoxRotate";
    static constexpr std::string_view OWED_BOX_DELETE = "OwedBoxDelete";
    static constexpr std::string_view OWED_METAL_KEYS = "OwedMetalKeys";

    /// 1, also when absent, until the first-run tutorial has ended.
    static constexpr std::string_view IS_TUTORIAL = "isTutorial";
    static constexpr std::string_view POLICY_APPROVED = "PolicyApproved";

    /// These two are 1 when absent.
    static constexpr std::string_view SOUND_ENABLED = "SoundEnabled";
    static constexpr std::string_view MUSIC_ENABLED = "MusicEnabled";
    static constexpr std::string_view VIBRO_ENABLED = "VibroEnabled";

    static bool IsPolicyApproved() { return Preferences::GetInt(POLICY_APPROVED) == 1; }

    /// Of interstitials and the banner: the policy is accepted and the no-ads flag is not set.
    static bool CheckAdsAllowed();
};

}  // namespace App
