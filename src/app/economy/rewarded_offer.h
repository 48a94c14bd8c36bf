#pragma once

#include <string>
#include <string_view>

#include "app/player/app.h"
#include "base/callback.h"

namespace App {

class IPopupFactoryService;

/// Something that the lobby gives for watching an advertisement.
struct RewardedOffer {
    /// One of `AdService`'s names.
    std::string_view Reward;
    std::string Location;
    /// The game is paused from the show until the reward, or until it turns out that no advertisement is ready.
    bool Pauses = false;
    Callback<> Pay;

    /// Starts the advertisement, or else says that none is ready and returns false.
    ///
    /// A failure may be followed by a late success, so the offer stays open after one, whatever becomes of the screen
    /// that made it. But it takes the place of any earlier offer of the same reward: one success pays once.
    bool Show(IAdService& adService, IPopupFactoryService& popupFactory) const;
};

}  // namespace App
