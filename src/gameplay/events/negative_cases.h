/*
 * Declares the family of setbacks, which differ mainly in what their second option costs.
 * NegativeCase fixes the first and third options for them all, and a derived class supplies the
 * second option's check and its payment. FineCase fixes that second option as well, so its own
 * subclasses only pass in constants. Services are held by reference and must outlive the case.
 */
#pragma once

#include "gameplay/events/case.h"
#include "services/ads/ad_service.h"

namespace App {

class BoosterService;
class BuildingLogicService;
class CurrencyService;

/// A setback. The first option costs `Param1` seconds and the second `Param2` of something else. The third avoids the
/// loss for an advertisement, and also when there is none to show.
class NegativeCase : public Case {
public:
    // Final, so that a new setback can vary only its second option here.
    bool CheckTriggerCondition1() const final;
    bool ChooseOption1WithHide() final;
    // ShowRewardedAd's result is inverted: when it returns true this returns false, and the popup
    // stays open until the result arrives. When it returns false the popup closes and nothing is
    // charged.
    bool ChooseOption3WithHide() final { return !ShowRewardedAd(_adReward, _adLocation); }

protected:
    // The reward name is copied into a string of the case's own, so the view passed in need not
    // outlive the call.
    NegativeCase(CaseService& caseService, CaseType caseType, BuildingLogicService& buildingLogicService,
                 std::string_view adReward, std::string adLocation);

    // Protected because PlanErrorCase also reads and lowers the floor count through it.
    BuildingLogicService& _buildingLogicService;

private:
    std::string _adReward;
    std::string _adLocation;
};

/// Costs floors of the target, but only ones on which nothing is built.
class PlanErrorCase : public NegativeCase {
public:
    PlanErrorCase(CaseService& caseService, BuildingLogicService& buildingLogicService)
        : NegativeCase(caseService, CaseType::PLAN_ERROR, buildingLogicService, AdService::PLAN_ERROR_CASE_REWARD,
                       "PlanErrorCase") {}

    bool CheckTriggerCondition2() const override;
    bool ChooseOption2WithHide() override;
};

/// Costs block boosters.
class LogisticsCase : public NegativeCase {
public:
    LogisticsCase(CaseService& caseService, BuildingLogicService& buildingLogicService, BoosterService& boosterService)
        : NegativeCase(caseService, CaseType::LOGISTICS, buildingLogicService, AdService::LOGISTICS_CASE_REWARD,
                       "LogisticsCase"),
          _boosterService(boosterService) {}

    bool CheckTriggerCondition2() const override;
    bool ChooseOption2WithHide() override;

private:
    BoosterService& _boosterService;
};

/// Costs money.
class FineCase : public NegativeCase {
public:
    // The check and the payment are final together, so they keep using the same currency and the
    // same amount.
    bool CheckTriggerCondition2() const final;
    bool ChooseOption2WithHide() final;

protected:
    FineCase(CaseService& caseService, CaseType caseType, BuildingLogicService& buildingLogicService,
             CurrencyService& currencyService, std::string_view adReward, std::string adLocation, std::string label)
        : NegativeCase(caseService, caseType, buildingLogicService, adReward, std::move(adLocation)),
          _currencyService(currencyService),
          _label(std::move(label)) {}

private:
    CurrencyService& _currencyService;
    // Passed along with the money's removal, so that each kind of fine is told apart there.
    std::string _label;
};

// A fine that differs from TaxesCase only in its case type, reward name, advertisement location
// and label.
class StrikeCase : public FineCase {
public:
    StrikeCase(CaseService& caseService, BuildingLogicService& buildingLogicService, CurrencyService& currencyService)
        : FineCase(caseService, CaseType::STRIKE, buildingLogicService, currencyService, AdService::STRIKE_CASE_REWARD,
                   "StrikeCase", "Strike Event") {}
};

class TaxesCase : public FineCase {
public:
    TaxesCase(CaseService& caseService, BuildingLogicService& buildingLogicService, CurrencyService& currencyService)
        : FineCase(caseService, CaseType::TAXES, buildingLogicService, currencyService, AdService::TAXES_CASE_REWARD,
                   "TaxesCase", "Taxes Event") {}
};

}  // namespace App
