/*
 * Wraps the object from CreateStandIn: calls go through to it, and its signals are raised again as
 * this object's own, so that listeners need only know this one. A test sets Trouble at any time;
 * IsReady and Show read it afresh on each call, so a fault bites from the next call on and lifting
 * it needs no reset.
 */
#pragma once

#include "base/clock.h"
#include "base/task.h"
#include "support/scripted_mediation.h"

namespace Velmor::Testing {

/// The advertising stand-in, which a test can make fail and work again in mid-game.
class FlakyMediation : public ScriptedMediation, public Object {
public:
    enum class Fault { None, NoFill, ShowFails };

    /// Before the game starts.
    static FlakyMediation& Install() {
        const auto sdk = std::make_shared<FlakyMediation>();
        Sdk<IAdMediationSdk>::Set(sdk);
        return *sdk;
    }

    // The member initialiser has already made _standIn when this body runs, so its signals are
    // there to be wired.
    FlakyMediation() {
        PassOn(_standIn->InitializationCompleted, InitializationCompleted);
        PassOn(_standIn->BannerLoaded, BannerLoaded);
        PassOn(_standIn->BannerLoadFailed, BannerLoadFailed);
        PassOn(_standIn->InterstitialEvents, InterstitialEvents);
        PassOn(_standIn->RewardedEvents, RewardedEvents);
    }

    void Init(std::string_view appKey) override { _standIn->Init(appKey); }
    bool IsReady(Format format) const override { return Trouble != Fault::NoFill && _standIn->IsReady(format); }
    void Load(Format format) override { _standIn->Load(format); }

    void Show(Format format) override {
        // NoFill fails here too, should something call Show without asking IsReady.
        if (Trouble == Fault::None) return _standIn->Show(format);
        FailToShow(format);
    }

    void LoadBanner(BannerSize size, BannerPosition position) override { _standIn->LoadBanner(size, position); }
    void DisplayBanner() override { _standIn->DisplayBanner(); }
    void HideBanner() override { _standIn->HideBanner(); }

    Fault Trouble = Fault::None;

private:
    template <class... Args>
    void PassOn(Signal<Args...>& from, Signal<Args...>& to) {
        from.Add(this, [&to](Args... args) { to.Raise(args...); });
    }

    void PassOn(FullscreenEvents& from, FullscreenEvents& to) {
        using Events = FullscreenEvents;
        // These five share one signal type and fit in one list; ShowFailed carries a message, so
        // it is wired by itself.
        for (const auto event :
             {&Events::Ready, &Events::LoadFailed, &Events::Opened, &Events::Closed, &Events::Rewarded}) {
            PassOn(from.*event, to.*event);
        }
        PassOn(from.ShowFailed, to.ShowFailed);
    }

    Task FailToShow(Format format) {
        // The failure comes a frame later, so it is never raised from inside the caller's Show.
        co_await NextFrame();
        (format == Format::Rewarded ? RewardedEvents : InterstitialEvents).ShowFailed.Raise("no connection");
    }

    std::shared_ptr<IAdMediationSdk> _standIn = CreateStandIn();
};

}  // namespace Velmor::Testing
