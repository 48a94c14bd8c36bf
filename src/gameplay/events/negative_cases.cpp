/*
 * Implements the setbacks' conditions and costs. Each CheckTriggerCondition compares what the
 * player has with the amount its matching ChooseOption takes, and the choice itself does not check
 * again, so the condition has to hold when it is made. These choices return true because the cost
 * is taken immediately and the popup has nothing to wait for.
 */
#include "gameplay/events/negative_cases.h"

#include "app/economy/currency_service.h"
#include "gameplay/boosters/booster_service.h"
#include "gameplay/building/building_logic_service.h"

namespace App {

NegativeCase::NegativeCase(CaseService& caseService, CaseType caseType, BuildingLogicService& buildingLogicService,
                           std::string_view adReward, std::string adLocation)
    : Case(caseService, caseType, false),
      _buildingLogicService(buildingLogicService),
      _adReward(adReward),
      _adLocation(std::move(adLocation)) {}

// Having exactly the required time is enough, which leaves zero after the choice.
bool NegativeCase::CheckTriggerCondition1() const {
    return _buildingLogicService.TimeRemaining() >= _param1;
}

bool NegativeCase::ChooseOption1WithHide() {
    _buildingLogicService.AddTime(-static_cast<float>(_param1));
    return true;
}

// The target must stay above zero, and the floors to be cut, counted down from the top, must be
// empty. With a target of 10 and a cost of 3, floors 10, 9 and 8 are looked at, and one that is in
// use rules the option out.
bool PlanErrorCase::CheckTriggerCondition2() const {
    const int target = _buildingLogicService.FloorCount();
    if (_param2 >= target) return false;
    for (int fromTop = 0; fromTop < _param2; ++fromTop) {
        if (!_buildingLogicService.CheckIfFloorEmpty(target - fromTop)) return false;
    }
    return true;
}

bool PlanErrorCase::ChooseOption2WithHide() {
    _buildingLogicService.DecreaseFloorCount(_param2);
    return true;
}

bool LogisticsCase::CheckTriggerCondition2() const {
    return _boosterService.GetBoosterCount(BoosterType::BLOCK) >= _param2;
}

bool LogisticsCase::ChooseOption2WithHide() {
    _boosterService.DecreaseBooster(BoosterType::BLOCK, _param2, false);
    return true;
}

bool FineCase::CheckTriggerCondition2() const {
    return _currencyService.GetUserValue(CurrencyType::MONEY) >= _param2;
}

bool FineCase::ChooseOption2WithHide() {
    _currencyService.Remove(CurrencyType::MONEY, _param2, _label);
    return true;
}

}  // namespace App
