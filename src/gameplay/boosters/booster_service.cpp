/*
 * Keeps the player's booster counts and carries a booster from selection to payment. The counts
 * live in `UserData`; the service itself holds the marks of boosters in use. `UseBooster` sets a
 * mark and starts the booster's state in the building logic, `CancelBooster` removes the mark
 * before ending that state, and `ConsumeBooster` charges for a marked one. `Construct` must run
 * before a booster is used, because the stock view arrives there.
 */
#include "gameplay/boosters/booster_service.h"

#include "app/player/user_data.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/random.h"
#include "gameplay/building/building_logic_service.h"
#include "gameplay/skills/skill_service.h"
#include "gameplay/stock/stock_view.h"

namespace App {
namespace {

PersistentInt* CountOf(BoosterType type) {
    UserData& user = UserData::Instance();
    switch (type) {
        case BoosterType::BLOCK: return &user.BoosterBlock;
        case BoosterType::ROTATION: return &user.BoosterRotate;
        case BoosterType::DELETE: return &user.BoosterDelete;
    }
    Log::Error("Unknown booster type: {0}", static_cast<int>(type));
    return nullptr;
}

// Adds in 64 bits, since `int` could overflow before the clamp: 2147483647 + 5 is first 2147483652
// and only then goes to `ClampToInt`. Returns false, with nothing changed, for an unknown type.
bool AddTo(BoosterType type, std::int64_t value) {
    PersistentInt* count = CountOf(type);
    if (count) count->SetValue(ClampToInt(count->GetValue() + value));
    return count;
}

}  // namespace

void BoosterService::Construct(StockView& stockView) {
    _stockView = stockView;
    stockView.FigureCountChangedCallback.Add(this, &BoosterService::CheckRotationState);
    OnBoosterCountChanged.Raise();
    EventDispatcher::AddListener<BoosterEffectEndedEvent>(this, &BoosterService::OnBoosterEffectEnded);
    EventDispatcher::AddListener<GameFinishedEvent>(this, &BoosterService::ResetBoosters);
}

void BoosterService::Dispose() {
    EndLife();
}

int BoosterService::GetBoosterCount(BoosterType type) const {
    PersistentInt* count = CountOf(type);
    return count ? count->GetValue() : 0;
}

void BoosterService::SetBoosterCount(BoosterType type, int value) {
    if (PersistentInt* count = CountOf(type)) count->SetValue(value);
    OnBoosterCountChanged.Raise();
}

void BoosterService::IncreaseBooster(BoosterType type, int value, bool instantlyUse) {
    // The count goes up first because `UseBooster` reads it: at 0 it would open the sale instead
    // of starting the booster.
    if (!AddTo(type, value)) return;
    // An advertisement may pay so late that the round is over.
    if (instantlyUse && _stockView->IsRunning()) UseBooster(type);
    OnBoosterCountChanged.Raise();
    OnBoosterCountIncreased.Raise(type, value);
}

void BoosterService::DecreaseBooster(BoosterType type, int value, bool afterUse) {
    // A returned booster is added before the charge, so 3 goes to 4 and back to 3, and listeners
    // of an increase hear of the gift.
    if (afterUse && IsBoosterReturned()) IncreaseBooster(type, 1, false);
    if (AddTo(type, -std::int64_t{value})) OnBoosterCountChanged.Raise();
}

void BoosterService::UseBooster(BoosterType type) {
    _stockView->SetNeutralBoostersState();
    if (GetBoosterCount(type) <= 0) {
        _stockView->ShowBuyBoosterView(type);
    } else {
        _boostersUsed.at(static_cast<int>(type)) = true;
        _buildingLogicService.ActivateBoosterState(type);
        if (_skillService.MustAddExtraTime()) _buildingLogicService.AddTime(SkillService::EXTRA_TIME);
        EventDispatcher::Dispatch(BoosterUsedEvent{.BoosterType = type});
    }
    // Comes after the neutral reset and serves both branches, so the button is also lit while its
    // booster is only on offer.
    _stockView->Booster(type).SetBlacklightState(BlackLightState::SELECT);
}

void BoosterService::CancelBooster(BoosterType type) {
    _boostersUsed.at(static_cast<int>(type)) = false;
    _buildingLogicService.DeactivateBoosterState(type);
}

void BoosterService::ConsumeBooster(BoosterType type) {
    // The mark is cleared before the charge, so a second call for the same use takes nothing.
    if (std::exchange(_boostersUsed.at(static_cast<int>(type)), false)) DecreaseBooster(type, 1, true);
}

std::array<BoosterType, 2> BoosterService::GetRandomBoosters() {
    constexpr int KINDS = BOOSTER_TYPES.size();
    const int first = Random::Range(0, KINDS);
    // The offset is never 0 or a full turn, so the second differs from the first: with three kinds
    // and `first` = 2, offsets 1 and 2 give indices 0 and 1.
    return {BOOSTER_TYPES[first], BOOSTER_TYPES[(first + Random::Range(1, KINDS)) % KINDS]};
}

bool BoosterService::IsBoosterReturned() const {
    const float drawn = Random::Range(0.0f, 1.0f);
    const float chance = _skillService.ReturnChanceMultiplyCoef();
    Log::Info("chance to return booster: {0} ReturnChanceMultiplyCoef {1}", drawn, chance);
    return drawn <= chance;
}

void BoosterService::CheckRotationState() {
    if (_isTutorial) return;
    const auto canBePicked = [](const Handle<FigureView>& figure) {
        return figure->State() != FigureState::SAVE_ROTATION;
    };
    // An empty stock also turns the button off, because `any_of` is false for an empty range.
    _stockView->Booster(BoosterType::ROTATION)
        .UiButton->SetInteractable(std::ranges::any_of(_stockView->FigureViews(), canBePicked));
}

void BoosterService::OnBoosterEffectEnded() {
    OnBoosterCountChanged.Raise();
    CheckRotationState();
}

void BoosterService::ResetBoosters() {
    _stockView->SetNeutralBoostersState();
}

}  // namespace App
