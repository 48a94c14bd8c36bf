#pragma once

#include "app/player/app.h"
#include "backend/api/tables/dravo_table_cities_item.h"

namespace App {

/// The player asks for a round in that city.
struct OnPlayButtonPressedEvent {
    Dravo::Api::DravoTableCitiesItem CityInfo;
};

}  // namespace App
