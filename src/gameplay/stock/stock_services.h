#pragma once

#include "app/player/app.h"
#include "services/ads/iad_service.h"

namespace App {

class AnalyticsService;
class AppConfig;
class BoosterService;
class CityService;
class CurrencyService;
class IPopupFactoryService;

/// What the stock works with, and hands on to the panel that sells boosters.
struct StockServices {
    AnalyticsService& Analytics;
    AppConfig& Config;
    IAdService& Ads;
    IPopupFactoryService& Popups;
    CurrencyService& Currencies;
    BoosterService& Boosters;
    CityService& Cities;
};

}  // namespace App
