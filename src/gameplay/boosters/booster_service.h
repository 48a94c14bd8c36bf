#pragma once

#include "app/player/app.h"
#include "base/signal.h"
#include "framework/container/declarations.h"
#include "gameplay/game_types.h"

namespace App {

class BuildingLogicService;
class SkillService;
class StockView;

/// The player's boosters. One at a time is selected, and it is used up only when its effect has happened.
class BoosterService : public Object, public IDisposable {
public:
    /// After every change of a count, and after every end of a booster's state.
    Signal<> OnBoosterCountChanged;
    Signal<BoosterType, int> OnBoosterCountIncreased;

    using Inject = Dependencies<BuildingLogicService, SkillService>;
    BoosterService(BuildingLogicService& buildingLogicService, SkillService& skillService)
        : _buildingLogicService(buildingLogicService), _skillService(skillService) {}

    void Construct(StockView& stockView);
    void Dispose() override;

    int GetBoosterCount(BoosterType type) const;
    void SetBoosterCount(BoosterType type, int value);
    void IncreaseBooster(BoosterType type, int value, bool instantlyUse);

    /// With `afterUse`, the manager may give one back.
    void DecreaseBooster(BoosterType type, int value, bool afterUse);

    /// Selects the booster in place of any other, or offers it for sale if there is none left.
    void UseBooster(BoosterType type);

    /// Ends the booster's state at no cost.
    void CancelBooster(BoosterType type);

    /// Takes one, if the booster is selected and not yet paid for.
    void ConsumeBooster(BoosterType type);

    /// Two different ones.
    static std::array<BoosterType, 2> GetRandomBoosters();

    /// In the tutorial, the rotation button stays as the tutorial sets it.
    void SetTutorialState() { _isTutorial = true; }
    void SetNormalState() { _isTutorial = false; }

private:
    bool IsBoosterReturned() const;
    void CheckRotationState();
    void OnBoosterEffectEnded();
    void ResetBoosters();

    BuildingLogicService& _buildingLogicService;
    SkillService& _skillService;
    Handle<StockView> _stockView;
    /// By type: its state has begun, and it is neither used up nor cancelled.
    std::array<bool, BOOSTER_TYPES.size()> _boostersUsed{};
    bool _isTutorial = false;
};

}  // namespace App
