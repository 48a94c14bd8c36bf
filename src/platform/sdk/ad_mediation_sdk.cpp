/*
 * Plays the part of the mediation SDK with cards drawn by the installed `IAdPresenter`. Results
 * come through `AnswerLater` or on a later frame. `Load` fails until `Init` has been answered;
 * then it marks its format as loaded. `Show` uses that mark up and leaves the rest to a coroutine,
 * which opens the card, waits for the player to close it and reports through the format's events.
 */
#include "platform/sdk/ad_mediation_sdk.h"

#include "base/log.h"
#include "platform/sdk/ad_presenter.h"
#include "platform/sdk/stand_in.h"

namespace Velmor {
namespace {

constexpr int REWARDED_SECONDS = 3;

class AdMediationStandIn : public StandIn, public IAdMediationSdk {
public:
    void SetTrackNetworkState(bool) override {}
    void SetManualRewardedLoading(bool) override {}
    void SetMetaData(std::string_view, std::string_view) override {}
    void SetConsent(bool) override {}
    void SetUserId(std::string_view) override {}
    void OnApplicationPause(bool) override {}
    void OpenTestSuite() override { Log::Info("[AdMediation] There is no test suite on this platform"); }

    void Init(std::string_view) override {
        AnswerLater(Callback<>(this, [this] {
            _initialized = true;
            InitializationCompleted.Raise();
        }));
    }

    bool IsReady(Format format) const override { return _loaded[Index(format)]; }

    void Load(Format format) override {
        AnswerLater(Callback<>(this, [this, format] {
            if (!_initialized) return EventsOf(format).LoadFailed.Raise();
            // Loading again what is loaded already raises nothing.
            if (!std::exchange(_loaded[Index(format)], true)) EventsOf(format).Ready.Raise();
        }));
    }

    // The mark is used up at once, before the coroutine's first wait, even if the show then fails.
    void Show(Format format) override { Present(format, std::exchange(_loaded[Index(format)], false)); }

    void LoadBanner(BannerSize, BannerPosition) override {
        AnswerLater(Callback<>(this, [this] { (_initialized ? BannerLoaded : BannerLoadFailed).Raise(); }));
    }

    void DisplayBanner() override { SetBannerVisible(true); }
    void HideBanner() override { SetBannerVisible(false); }

private:
    // Interstitial is 0 and Rewarded 1, the two places in `_loaded`.
    static std::size_t Index(Format format) { return static_cast<std::size_t>(format); }

    static void SetBannerVisible(bool visible) {
        if (IAdPresenter* presenter = IAdPresenter::Installed()) presenter->SetBannerVisible(visible);
    }

    FullscreenEvents& EventsOf(Format format) {
        return format == Format::Rewarded ? RewardedEvents : InterstitialEvents;
    }

    Task Present(Format format, bool loaded) {
        const FullscreenEvents& events = EventsOf(format);
        co_await NextFrame();

        IAdPresenter* presenter = IAdPresenter::Installed();
        if (!presenter || !loaded || _cardShown) {
            events.ShowFailed.Raise(!presenter ? "nothing to show it on" : !loaded ? "not loaded" : "another is shown");
            co_return;
        }

        const Completion<> closePressed;
        _cardShown = true;
        presenter->ShowCard(format == Format::Rewarded, [closePressed] { closePressed.Set(); });
        const Task countdown = format == Format::Rewarded ? CountDown() : Task();
        // A listener that throws is logged; otherwise the card would stay up with `_cardShown`
        // set, and every later show would fail.
        events.Opened.RaiseCatching(Log::Exception);

        co_await closePressed;
        // Stops a count that has not reached 0, so `Rewarded` comes before `Closed` or not at all.
        countdown.Cancel();
        _cardShown = false;
        // Asked for again, as the presenter is held weakly and may be gone after the wait.
        if (IAdPresenter* shownOn = IAdPresenter::Installed()) shownOn->HideCard();

        // As on a phone, the application is back before it hears of the close.
        co_await NextFrame();
        events.Closed.Raise();
    }

    Task CountDown() {
        // Shows 3, 2, 1 and 0 with a second between them, so the reward comes after three seconds.
        for (int left = REWARDED_SECONDS; left >= 0; --left) {
            if (IAdPresenter* presenter = IAdPresenter::Installed()) presenter->ShowSecondsLeft(left);
            if (left > 0) co_await Delay(1s);
        }
        RewardedEvents.Rewarded.Raise();
    }

    bool _initialized = false;
    bool _cardShown = false;
    std::array<bool, 2> _loaded{};
};

}  // namespace

std::shared_ptr<IAdMediationSdk> IAdMediationSdk::CreateStandIn() {
    return std::make_shared<AdMediationStandIn>();
}

}  // namespace Velmor
