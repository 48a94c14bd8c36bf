#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/signal.h"

namespace Velmor {

/// The advertising-mediation SDK. Its events come on the main thread, and never from inside a call.
///
/// The stand-in shows a card of the game's own through the `IAdPresenter`, and reports no revenue.
class IAdMediationSdk {
public:
    enum class Format { Interstitial, Rewarded };
    enum class BannerSize { Standard, Smart };
    enum class BannerPosition { Top, Bottom };

    struct ImpressionData {
        std::string AdUnit;
        std::string AdNetwork;
        std::string Placement;
        std::string Country;
        std::optional<double> Revenue;
    };

    struct FullscreenEvents {
        Signal<> Ready;
        Signal<> LoadFailed;
        Signal<> Opened;
        Signal<const std::string&> ShowFailed;
        Signal<> Closed;

        /// Of rewarded advertisements only.
        Signal<> Available;
        Signal<> Rewarded;
        Signal<> Clicked;
    };

    static std::shared_ptr<IAdMediationSdk> CreateStandIn();
    virtual ~IAdMediationSdk() = default;

    Signal<> InitializationCompleted;
    Signal<const ImpressionData&> ImpressionDataReady;
    FullscreenEvents InterstitialEvents;
    FullscreenEvents RewardedEvents;
    Signal<> BannerLoaded;
    Signal<> BannerLoadFailed;

    virtual void SetTrackNetworkState(bool track) = 0;
    virtual void SetManualRewardedLoading(bool manual) = 0;
    virtual void SetMetaData(std::string_view key, std::string_view value) = 0;
    virtual void Init(std::string_view appKey) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void OnApplicationPause(bool pause) = 0;
    virtual void OpenTestSuite() = 0;

    virtual bool IsReady(Format format) const = 0;
    virtual void Load(Format format) = 0;
    virtual void Show(Format format) = 0;

    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace Velmor
