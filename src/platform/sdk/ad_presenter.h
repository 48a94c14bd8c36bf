#pragma once

#include "base/callback.h"

namespace Velmor {

/// What the advertising stand-in draws with. The stand-in keeps the timing and the callbacks; a presenter only shows
/// what it is told. Without one every full-screen show fails.
///
/// A presenter is a component that outlasts scenes and calls `IAdPresenter::Install(*this)` when it wakes. Game time
/// stands still under a card, so it must animate on real time.
class IAdPresenter {
public:
    /// Held weakly.
    template <std::derived_from<IAdPresenter> Presenter>
    static void Install(Presenter& presenter) {
        _installed = static_cast<Object*>(&presenter);
    }

    static IAdPresenter* Installed() { return dynamic_cast<IAdPresenter*>(_installed.Get()); }

    virtual ~IAdPresenter() = default;

    /// Lays a card marked as an advertisement over everything, blocks the game's input, and pauses the application
    /// (`Application::SetCovered`). The player may call `close` from the first moment: for a rewarded card that
    /// forfeits the reward unless the count has reached 0.
    virtual void ShowCard(bool rewarded, Callback<> close) = 0;

    /// On a rewarded card: 3 right after `ShowCard`, then 2, 1 and 0, at which the reward is earned.
    virtual void ShowSecondsLeft(int seconds) = 0;

    /// Takes the card away and resumes the application, at once. It is called from inside `close`.
    virtual void HideCard() = 0;

    /// The slim strip at the bottom of the screen. The same state may be asked for twice.
    virtual void SetBannerVisible(bool visible) = 0;

private:
    static inline Handle<Object> _installed;
};

}  // namespace Velmor
