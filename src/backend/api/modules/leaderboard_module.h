#pragma once

#include "backend/api/dravo_api_module.h"
#include "backend/api/modules/records.h"

namespace Velmor::Dravo::Api {

/// Reads leaderboards.
class DravoApiModuleLeaderboard : public DravoApiModule {
public:
    /// boardID, list, self (with defaults if the server sent none), timeLeft, period, startTS, endTS
    using GetCallback = Reply<Text, List<LeaderboardRecord>, const LeaderboardRecord&, float, int, int, int>;
    using GetByScoreCallback = GetCallback;
    /// boardID, place, period
    using PlaceCallback = Reply<Text, int, int>;

    explicit DravoApiModuleLeaderboard(AbstractDravoApiService& service);

    bool Get(Text boardID, int minPlace = 0, int limit = 0, bool getSelf = false, bool getPrev = false,
             int entityID = 0, GetCallback callback = {});
    bool GetByScore(Text boardID, int minScore, int maxScore, int limit = 0, int offset = 0, bool getSelf = false,
                    bool getPrev = false, int entityID = 0, GetByScoreCallback callback = {});
    bool Place(Text boardID, int entityID = 0, bool getPrev = false, PlaceCallback callback = {});

private:
    bool GetPage(DeclaredMessage message, Parameters parameters, const GetCallback& callback);
};

}  // namespace Velmor::Dravo::Api
