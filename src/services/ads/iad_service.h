#pragma once

#include <optional>

#include "services/ads/ad_events.h"
#include "services/application_pause_listener.h"

namespace Velmor::Framework {

/// An advertisement that covers the game. Game time stands still under it.
class IFullscreenAd {
public:
    virtual ~IFullscreenAd() = default;

    virtual bool IsReady() const = 0;

    /// From a `Show` that answered true until the advertisement has closed, which may be well after its reward.
    virtual bool IsBeingShown() const = 0;

    /// The screen that asked for the present or the last show.
    virtual const std::optional<std::string>& Location() const = 0;

    virtual void Init() = 0;
    virtual void Load() = 0;
};

class IInterstitialAd : public virtual IFullscreenAd, public IOnApplicationPauseListener {
public:
    virtual bool Allowed() const = 0;
    virtual void SetAllowed(bool allowed) = 0;

    /// The least time from the end of one view to the next show.
    virtual int ShowIntervalSeconds() const = 0;
    virtual void SetShowIntervalSeconds(int seconds) = 0;

    /// Whether a return to the application may show one at all, and whether the next return may. Each return sets the
    /// latter again.
    virtual bool ShowOnAppUnpause() const = 0;
    virtual void SetShowOnAppUnpause(bool show) = 0;
    virtual bool TriggerOnAppUnpaused() const = 0;
    virtual void SetTriggerOnAppUnpaused(bool trigger) = 0;

    /// Shows one if it is allowed and loaded and the interval is over, and answers whether it did. `callback` is told
    /// whether it was seen.
    virtual bool Show(std::optional<std::string> location, Callback<bool> callback = {}) = 0;

    /// `force` skips the interval, and nothing else.
    virtual bool Show(bool force, std::optional<std::string> location, Callback<bool> callback) = 0;

    /// Starts the interval anew.
    virtual void ResetTimer() = 0;
};

class IRewardedAd : public virtual IFullscreenAd, public IOnApplicationPauseListener {
public:
    /// With the outcome and the reward's name.
    using ResultCallback = Callback<bool, const std::string&>;

    /// Answers whether a show has started. If so, `callback` and then `RewardedAdResultEvent` bring its outcome.
    virtual bool Show(std::string_view reward, std::optional<std::string> location, ResultCallback callback = {}) = 0;
};

/// The strip at the bottom of the screen.
class IBannerAd {
public:
    virtual ~IBannerAd() = default;

    /// Withdrawing the allowance hides nothing by itself.
    virtual bool Allowed() const = 0;
    virtual void SetAllowed(bool allowed) = 0;

    /// Whether `Refresh` may show the banner, and whether the present screen wants it. Setting either refreshes.
    virtual bool CanChangeState() const = 0;
    virtual void SetCanChangeState(bool can) = 0;
    virtual bool VisibleByContext() const = 0;
    virtual void SetVisibleByContext(bool visible) = 0;

    /// Whether it is meant to be on screen, loaded or not.
    virtual bool IsShowing() const = 0;

    virtual void Init() = 0;
    virtual void Refresh() = 0;

    /// Does nothing unless it is allowed.
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

/// The three formats of advertisement. One that is not enabled is absent; the game's `AdService` has all three.
class IAdService : public IOnApplicationPauseListener {
public:
    virtual IInterstitialAd* Interstitial() const = 0;
    virtual IRewardedAd* Rewarded() const = 0;
    virtual IBannerAd* Banner() const = 0;

    virtual void SetUserId(std::string_view userId) = 0;
    virtual void ShowDebugView() = 0;
};

}  // namespace Velmor::Framework
