#pragma once

#include "app/player/app.h"
#include "base/object.h"
#include "framework/events/event_dispatcher.h"

namespace Velmor::Dravo::Api {
struct DravoTableBuildRewardsItem;
struct DravoTableCitiesItem;
}  // namespace Velmor::Dravo::Api

namespace App {

class MainView;

/// Which cities are unlocked and which one is chosen. Cities are numbered from 1 and unlock in order.
class CityService : public Object {
public:
    /// In place of a city's number.
    static constexpr int CURRENT = -1;

    void Construct(MainView& mainView);

    int CitiesUnlocked() const;
    void SetCitiesUnlocked(int count);

    /// The first city when the stored one does not exist.
    int CurrentCity() const;
    void SetCurrentCity(int cityNumber);

    Dravo::Api::DravoTableCitiesItem GetCityInfo(int cityNumber = CURRENT) const;

    /// Unlocking stops one row short of the table's end.
    bool IsLimitedLevelReached() const;
    int GetFameLevelToUnlockNextCity() const;

    void AddGoldKeyReceive(int goldKeyCount);

    /// Unlocks the next city and chooses it.
    void ShowCityUnlocked();

    void OnPlayButtonPressed();

    /// A building taller than the city's tallest row earns that row; none if the height has no row.
    const Dravo::Api::DravoTableBuildRewardsItem* GetBuildRewards(int height, int cityNumber = CURRENT) const;

private:
    Handle<MainView> _mainView;
};

}  // namespace App
