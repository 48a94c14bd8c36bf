#pragma once

#include <string>

#include "framework/events/event_dispatcher.h"

namespace Velmor::Framework {

struct InterstitialAdReadyEvent {};
struct RewardedAdReadyEvent {};

/// A rewarded advertisement was asked for while none was ready.
struct RewardedAdNotAvailableEvent {};

/// The outcome of a rewarded show, never from inside the `Show` that started it. A success comes as soon as the reward
/// is earned, while the advertisement may still be on screen; a failure half a second after it has closed or failed.
/// A reward that is later than that follows the failure as a success. Every listener hears every result.
struct RewardedAdResultEvent {
    bool Success = false;
    std::string Reward;
};

/// These come just before the banner itself changes, and also when it does not.
struct BannerShownEvent {};
struct BannerHiddenEvent {};

}  // namespace Velmor::Framework
