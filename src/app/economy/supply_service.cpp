/*
 * Keeps key counts and wait stamps in the preferences, and opens boxes of boosters. An opening
 * picks a random box of the group, records its boosters as owed, and shows the popup; when that
 * has hidden, Pay animates the boosters, waits a second and credits them. Free metal keys follow
 * the same pattern, from TakeFreeMetalKey to ReceiveFreeMetalKey. PayLeftOver settles whatever an
 * earlier run left owed, through the same payment methods.
 */
#include "app/economy/supply_service.h"

#include "app/economy/box_open_popup.h"
#include "app/economy/countdown.h"
#include "app/economy/supply_view.h"
#include "app/economy/tables.h"
#include "app/player/app_events.h"
#include "app/player/user_data.h"
#include "app/popups/popup_factory_service.h"
#include "backend/api/tables/dravo_table_chests_item.h"
#include "base/clock.h"
#include "base/numbers.h"
#include "base/random.h"
#include "gameplay/boosters/booster_service.h"
#include "platform/storage/preferences.h"
#include "services/analytics/analytics_service.h"

namespace App {
namespace {

/// A negative count in the store would be a key that never runs out.
int StoredCount(std::string_view key) {
    return std::max(Preferences::GetInt(key), 0);
}

}  // namespace

SupplyService::SupplyService(IPopupFactoryService& popupFactory, AnalyticsService& analyticsService,
                             BoosterService& boosterService)
    : _popupFactory(popupFactory), _analyticsService(analyticsService), _boosterService(boosterService) {
    // Leftovers wait for this event rather than being paid during construction.
    EventDispatcher::AddListener<AppReadyEvent>(this, &SupplyService::PayLeftOver);
}

void SupplyService::Construct(SupplyView& supplyView) {
    _supplyView = supplyView;
}

int SupplyService::MetalKey() const {
    return StoredCount(Prefs::METAL_KEY);
}

int SupplyService::GoldKey() const {
    return StoredCount(Prefs::GOLD_KEY);
}

// The count is saved before the signal, since listeners read it back and OwedReward relies on
// payments that write first. A negative value spends keys: 3 and -1 leave 2.
void SupplyService::AddKey(bool isGold, int value) {
    const std::string_view key = isGold ? Prefs::GOLD_KEY : Prefs::METAL_KEY;
    Preferences::SetInt(key, SaturatingAdd(StoredCount(key), value));
    OnKeyCountChanged.Raise();
}

int SupplyService::GoldKeyReceived() const {
    return StoredCount(Prefs::GOLD_KEY_RECEIVED);
}

void SupplyService::SetGoldKeyReceived(int count) {
    Preferences::SetInt(Prefs::GOLD_KEY_RECEIVED, count);
}

int SupplyService::MetalAdTimeOutRefreshTs() const {
    return Preferences::GetInt(Prefs::METAL_AD_TIME_OUT_REFRESH_TS);
}

void SupplyService::SetMetalAdTimeOutRefreshTs(int stamp) {
    Preferences::SetInt(Prefs::METAL_AD_TIME_OUT_REFRESH_TS, stamp);
}

int SupplyService::MetalKeyRefreshTs() const {
    return Preferences::GetInt(Prefs::METAL_KEY_REFRESH_TS);
}

void SupplyService::SetMetalKeyRefreshTs(int stamp) {
    Preferences::SetInt(Prefs::METAL_KEY_REFRESH_TS, stamp);
}

void SupplyService::TakeFreeMetalKey() {
    // The new wait and the owed key are saved together, so that a game ending here keeps both or
    // neither.
    const PreferencesBatch together;
    SetMetalKeyRefreshTs(NowStamp());
    OWED_METAL_KEYS.Owe({1});
}

void SupplyService::ReceiveFreeMetalKey() {
    PayMetalKeys({1});
}

// Picks among the rows whose groupID matches. With no such row it logs an error and returns an
// empty chest.
SupplyService::Chest SupplyService::GetRandomBox(bool isGold) {
    const std::string_view group = isGold ? "gold_box" : "metal_box";
    std::vector<Chest> boxes;
    for (const Chest& box : Tables().Chests) {
        if (box.groupID == group) boxes.push_back(box);
    }
    if (!boxes.empty()) return Random::Pick(boxes);
    Log::Error("The table Chests has no {0}", group);
    return {};
}

void SupplyService::ShowOpenBoxPopup(bool isGold, std::string getMethod) {
    const Chest box = GetRandomBox(isGold);
    // Owed before the popup appears, so that a game closed while it is open still pays the
    // boosters at its next start.
    OWED_BOOSTERS.Owe({box.rewardBlock, box.rewardRotate, box.rewardDelete});
    const auto popup =
        _popupFactory.ShowPopup<BoxOpenPopup>(isGold, box.rewardBlock, box.rewardRotate, box.rewardDelete);
    popup->Popup()->HideFinished.Add(this, [=, this] { Pay(box, isGold, getMethod); });
}

bool SupplyService::IsOpeningBox() const {
    return _popupFactory.IsPopupVisible<BoxOpenPopup>();
}

void SupplyService::SetNormalState() {
    if (_supplyView) _supplyView->SetNormalState();
}

void SupplyService::ShowForTutorial() {
    if (_supplyView) _supplyView->ShowForTutorial();
}

// The box and method are taken by value because the coroutine runs on for a second after the
// callback that started it has returned.
Task SupplyService::Pay(Chest box, bool isGold, std::string getMethod) {
    _supplyView->AnimateBoostersIncrease(box.rewardBlock, box.rewardRotate, box.rewardDelete);
    co_await Delay(1000ms);
    // Pays this box's amounts only. If 5 block boosters are owed from two boxes and this one held
    // 2, then 3 stay owed for the other.
    PayBoosters({box.rewardBlock, box.rewardRotate, box.rewardDelete});
    _analyticsService.TrackChestOpen(UserData::Instance().GamesStarted.GetValue(), isGold ? "gold" : "metal",
                                     getMethod);
}

void SupplyService::PayBoosters(const OwedReward<3>::Amounts& boosters) {
    const auto credit = [this](BoosterType type) {
        return [this, type](int count) { _boosterService.IncreaseBooster(type, count, false); };
    };
    // The payments must stand in the order of the keys in OWED_BOOSTERS: block, rotation, delete.
    OWED_BOOSTERS.Pay(boosters, credit(BoosterType::BLOCK), credit(BoosterType::ROTATION), credit(BoosterType::DELETE));
}

void SupplyService::PayMetalKeys(const OwedReward<1>::Amounts& keys) {
    OWED_METAL_KEYS.Pay(keys, [this](int count) { AddKey(false, count); });
}

// LeftOver gives the whole sum owed for each kind, so one payment clears the record, however many
// boxes or keys it came from.
void SupplyService::PayLeftOver() {
    if (const auto boosters = OWED_BOOSTERS.LeftOver()) PayBoosters(*boosters);
    if (const auto keys = OWED_METAL_KEYS.LeftOver()) PayMetalKeys(*keys);
}

}  // namespace App
