#pragma once

#include <string>

#include "app/player/app.h"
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

    static Chest GetRandomBox(bool isGold);

    /// `getMethod` is "key", "money" or "ad". The boosters are paid a second after the popup has closed.
    void ShowOpenBoxPopup(bool isGold, std::string getMethod);
    bool IsOpeningBox() const;

    void SetNormalState();
    void ShowForTutorial();

private:
    Task Pay(Chest box, bool isGold, std::string getMethod);

    Handle<SupplyView> _supplyView;
    IPopupFactoryService& _popupFactory;
    AnalyticsService& _analyticsService;
    BoosterService& _boosterService;
};

}  // namespace App
