/*
 * Gives the configuration a fetch timeout of four seconds and stores the event prices once it is
 * initialised.
 */
#include "app/player/app_config.h"

namespace App {
namespace {

constexpr std::chrono::milliseconds FETCHING_TIMEOUT{4000};

}  // namespace

AppConfig::AppConfig() : Config(FETCHING_TIMEOUT) {
    AddOnInitializedCallback({this, &AppConfig::OnInitialized});
}

void AppConfig::OnInitialized() {
    // A list that cannot be parsed becomes empty, so no level has a price.
    _eventLevelupPrice = ParseIntArray("eventLevelupPrice").value_or(std::vector<int>());
}

}  // namespace App
