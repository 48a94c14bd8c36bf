#pragma once

#include <string>

#include "app/economy/owed_reward.h"
#include "app/player/app.h"
#include "app/player/prefs.h"
#include "base/signal.h"
#include "base/task.h"
#include "framework/container/declarations.h"

namespace Velmor::Dravo::Api {
struct DravoTableChestsItem;
}  // namespace Velmor::Dravo::Api

namespace App {

class AnalyticsService;
class BoosterService;
class IPopupFactoryService;
class SupplyView;

/// The supply depot's keys and times, and the opening of its metal and gold boxes of boosters.
class SupplyService : public Object {
public:
    using Chest = Dravo::Api::DravoTableChestsItem;

    /// An opened box's block, rotation and delete boosters, owed from the opening until they are credited.
    static constexpr OwedReward<3> OWED_BOOSTERS{
        "boosters", {Prefs::OWED_BOX_BLOCK, Prefs::OWED_BOX_ROTATE, Prefs::OWED_BOX_DELETE}};
    /// The home page's free metal keys, owed from the press until their flight has landed.
    static constexpr OwedReward<1> OWED_METAL_KEYS{"metal keys", {Prefs::OWED_METAL_KEYS}};

    using Inject = Dependencies<IPopupFactoryService, AnalyticsService, BoosterService>;
    SupplyService(IPopupFactoryService& popupFactory, AnalyticsService& analyticsService,
                  BoosterService& boosterService);

    void Construct(SupplyView& supplyView);

    Signal<> OnKeyCountChanged;

    int MetalKey() const;
    int GoldKey() const;
    void AddKey(bool isGold, int value);

    /// Gold keys that have been won and wait on the home page.
    int GoldKeyReceived() const;
    void SetGoldKeyReceived(int count);

    /// When the waits for the next free metal box and for the next free metal key began.
    int MetalAdTimeOutRefreshTs() const;
    void SetMetalAdTimeOutRefreshTs(int stamp);
    int MetalKeyRefreshTs() const;
    void SetMetalKeyRefreshTs(int stamp);

    /// The home page's free metal key: taken at the press, which starts the wait for the next one, and received when
    /// its flight has landed.
    void TakeFreeMetalKey();
    void ReceiveFreeMetalKey();

    static Chest GetRandomBox(bool isGold);

    /// `getMethod` is "key", "money" or "ad". The boosters are owed from here, and paid a second after the popup has
    /// closed. A caller that has just taken the price writes it in the same `PreferencesBatch`.
    void ShowOpenBoxPopup(bool isGold, std::string getMethod);
    bool IsOpeningBox() const;

    void SetNormalState();
    void ShowForTutorial();

private:
    Task Pay(Chest box, bool isGold, std::string getMethod);
    void PayBoosters(const OwedReward<3>::Amounts& boosters);
    void PayMetalKeys(const OwedReward<1>::Amounts& keys);
    void PayLeftOver();

    Handle<SupplyView> _supplyView;
    IPopupFactoryService& _popupFactory;
    AnalyticsService& _analyticsService;
    BoosterService& _boosterService;
};

}  // namespace App
