/*
 * Records advertising calls in plain fields that a test reads, and takes ad readiness from fields
 * that the test sets. Loading or showing an ad only raises a counter, so `Ready` stays as the test
 * left it. Both go through `Count`, the one place where the scripted failure is thrown; banner
 * calls bypass it and work even while `Broken` is set.
 */
#pragma once

#include <map>
#include <stdexcept>

#include "platform/sdk/ad_mediation_sdk.h"
#include "platform/sdk/sdk.h"

namespace Velmor::Testing {

/// An advertising SDK that counts what it is asked for and raises no event by itself: the test does.
struct ScriptedMediation : IAdMediationSdk {
    struct Slot {
        bool Ready = false;
        int Loads = 0;
        int Shows = 0;
    };

    static ScriptedMediation& Install() {
        const auto sdk = std::make_shared<ScriptedMediation>();
        Sdk<IAdMediationSdk>::Set(sdk);
        return *sdk;
    }

    void SetTrackNetworkState(bool) override {}
    void SetManualRewardedLoading(bool) override {}
    void SetMetaData(std::string_view, std::string_view) override {}
    void Init(std::string_view appKey) override { AppKey = appKey; }
    void SetConsent(bool) override {}
    void SetUserId(std::string_view id) override { UserId = id; }
    void OnApplicationPause(bool) override {}
    void OpenTestSuite() override {}

    bool IsReady(Format format) const override { return (format == Format::Rewarded ? Rewarded : Interstitial).Ready; }
    void Load(Format format) override { Count(SlotOf(format).Loads); }
    void Show(Format format) override { Count(SlotOf(format).Shows); }

    void LoadBanner(BannerSize, BannerPosition) override { ++BannerLoads; }
    void DisplayBanner() override { BannerVisible = true; }
    void HideBanner() override { BannerVisible = false; }

    std::string AppKey;
    std::string UserId;
    Slot Interstitial;
    Slot Rewarded;
    int BannerLoads = 0;
    bool BannerVisible = false;

    /// While set, loading and showing throw: a standard exception, or else what is none.
    bool Broken = false;
    bool ThrowsStandard = true;

private:
    // Any format other than `Rewarded` lands in the interstitial slot, the same choice `IsReady`
    // makes.
    Slot& SlotOf(Format format) { return format == Format::Rewarded ? Rewarded : Interstitial; }

    void Count(int& calls) const {
        // Counting comes before the throw, so a failed attempt is still visible: one broken `Load`
        // leaves `Loads` at 1.
        ++calls;
        if (!Broken) return;
        if (ThrowsStandard) throw std::runtime_error("the SDK is broken");
        // An int doesn't derive from `std::exception`, so a handler for that type misses it and
        // `catch (...)` is needed.
        throw 7;
    }
};

}  // namespace Velmor::Testing
