/*
 * Keeps the unlocked and chosen cities in the preferences and checks them against the tables on
 * each read, so a stored number that the tables no longer cover does no harm. The other lookups
 * build on those two reads, and unlocking is passed on to the main view.
 */
#include "app/economy/city_service.h"

#include "app/economy/on_play_button_pressed_event.h"
#include "app/economy/tables.h"
#include "app/lobby/main_view.h"
#include "app/player/prefs.h"
#include "backend/api/tables/dravo_table_build_rewards_item.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "framework/events/event_dispatcher.h"
#include "platform/storage/preferences.h"

namespace App {

using namespace Dravo::Api;

void CityService::Construct(MainView& mainView) {
    _mainView = mainView;
}

int CityService::CitiesUnlocked() const {
    // With 10 cities a stored 15 reads as 10. The inner max keeps the upper bound at 1 for an
    // empty table, as std::clamp needs bounds in order.
    return std::clamp(Preferences::GetInt(Prefs::CITIES_UNLOCKED, 1), 1, std::max(Tables().Cities.Count(), 1));
}

void CityService::SetCitiesUnlocked(int count) {
    Preferences::SetInt(Prefs::CITIES_UNLOCKED, count);
}

int CityService::CurrentCity() const {
    const int stored = Preferences::GetInt(Prefs::CURRENT_CITY, 1);
    return Tables().Cities.ContainsKey(stored) ? stored : 1;
}

void CityService::SetCurrentCity(int cityNumber) {
    Preferences::SetInt(Prefs::CURRENT_CITY, cityNumber);
}

DravoTableCitiesItem CityService::GetCityInfo(int cityNumber) const {
    return RowOrEmpty(Tables().Cities, "Cities", cityNumber == CURRENT ? CurrentCity() : cityNumber);
}

bool CityService::IsLimitedLevelReached() const {
    // With 10 rows this turns true at 9 unlocked cities.
    return CitiesUnlocked() + 1 >= Tables().Cities.Count();
}

int CityService::GetFameLevelToUnlockNextCity() const {
    // At the limit there is no next city to ask about, so the last unlocked one answers.
    return GetCityInfo(CitiesUnlocked() + (IsLimitedLevelReached() ? 0 : 1)).unlockLevelFame;
}

void CityService::AddGoldKeyReceive(int goldKeyCount) {
    _mainView->AddGoldKeyReceive(goldKeyCount);
}

void CityService::ShowCityUnlocked() {
    SetCurrentCity(CitiesUnlocked() + 1);
    _mainView->UnlockNewCity();
}

void CityService::OnPlayButtonPressed() {
    EventDispatcher::Dispatch(OnPlayButtonPressedEvent{.CityInfo = GetCityInfo()});
}

const DravoTableBuildRewardsItem* CityService::GetBuildRewards(int height, int cityNumber) const {
    if (cityNumber == CURRENT) cityNumber = CurrentCity();
    const DravoTableBuildRewardsItem* tallest = nullptr;
    for (const auto& row : Tables().BuildRewards) {
        if (row.cityID != cityNumber) continue;
        if (row.height == height) return &row;
        if (!tallest || row.height > tallest->height) tallest = &row;
    }
    // With rows for heights 10 and 20, a height of 25 earns row 20, while 15 earns nothing.
    return tallest && tallest->height < height ? tallest : nullptr;
}

}  // namespace App
