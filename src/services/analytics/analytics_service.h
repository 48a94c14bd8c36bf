#pragma once

#include "app/player/app_config.h"
#include "framework/container/declarations.h"
#include "services/analytics/basic_analytics_tracker.h"

namespace Velmor::Framework {
class AdjustTracker;
}

namespace App {

/// The game's analytics: its modules, and a method for each of its events. `gamesCount` is the number of games that
/// the player has started.
class AnalyticsService : public BasicAnalyticsTracker, public IContainerApplicationPauseListener {
public:
    using Inject = Dependencies<AppConfig>;
    using Interfaces = Implements<IAdAnalyticsTracker, IAdRevenueAnalyticsTracker, INotificationsAnalyticsTracker,
                                  IPolicyAnalyticsTracker, IStoreReviewAnalyticsTracker, IUserIdAnalyticsTracker,
                                  IUserPropertiesAnalyticsTracker, IEventAnalyticsTracker, IOnApplicationPauseListener>;

    explicit AnalyticsService(AppConfig& config);

    void OnApplicationPause(bool pause) override { BasicAnalyticsTracker::OnApplicationPause(pause); }

    void TrackAppConfigInit() { TrackAndLog("AppConfig Init"); }
    void TrackFBInited() { TrackAndLog("FB started"); }
    void TrackATTReady() { TrackEvent("ATT Ready"); }
    void TrackTablesLoaded() { TrackEvent("Tables Loaded"); }
    void TrackI2LanguagesInit(std::string_view language);
    void TrackLoaderViewHidden() { TrackEvent("Loader View Hidden"); }
    void TrackMainSceneVisible() { TrackAndLog("MainScene Visible"); }
    void TrackDataUpdated() { TrackAndLog("Data Updated"); }

    void TrackTutorialShow() { TrackEvent("Tutorial Show"); }
    void TrackTutorial(int step);

    void TrackGameStart(int gamesCount, int city);
    void TrackGameTurn(int gamesCount, int turn);
    void TrackGameLevelUp(int gamesCount, int city, int level);
    void TrackGameLose() { TrackEvent("GameLose"); }

    /// `reason` is the game-over cause's number, `height` in floors and `time` in seconds.
    void TrackGameFinish(int gamesCount, int city, int reason, int height, int time);

    /// `type` is "block", "rotation" or "delete"; `buyMethod` is "money" or "ad".
    void TrackBoosterUse(int gamesCount, int city, std::string_view type);
    void TrackBoosterBuy(int gamesCount, int city, std::string_view type, std::string_view buyMethod);

    void TrackFameLevelUp(int gamesCount, int fameLevel);

    /// `type` is "gold" or "metal"; `getMethod` is "money", "key" or "ad".
    void TrackChestOpen(int gamesCount, std::string_view type, std::string_view getMethod);

private:
    PlainMap GetCommonEventProperties() const override;
    void TrackAndLog(std::string_view type, const PlainMap& properties = {});

    std::shared_ptr<AdjustTracker> _attribution;
};

}  // namespace App
