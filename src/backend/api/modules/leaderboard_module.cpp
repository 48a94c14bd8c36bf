#include "backend/api/modules/leaderboard_module.h"

namespace Velmor::Dravo::Api {

bool DravoApiModuleLeaderboard::Get(Text boardID, int minPlace, int limit, bool getSelf, bool getPrev, int entityID,
                                    GetCallback callback) {
    return GetPage("leaderboard.get",
                   {{"boardID", boardID},
                    Optional("minPlace", minPlace),
                    Optional("limit", limit),
                    Optional("getSelf", getSelf),
                    Optional("getPrev", getPrev),
                    Optional("entityID", entityID)},
                   callback);
}

bool DravoApiModuleLeaderboard::GetByScore(Text boardID, int minScore, int maxScore, int limit, int offset,
                                           bool getSelf, bool getPrev, int entityID, GetByScoreCallback callback) {
    return GetPage("leaderboard.getByScore",
                   {{"boardID", boardID},
                    {"minScore", minScore},
                    {"maxScore", maxScore},
                    Optional("limit", limit),
                    Optional("offset", offset),
                    Optional("getSelf", getSelf),
                    Optional("getPrev", getPrev),
                    Optional("entityID", entityID)},
                   callback);
}

bool DravoApiModuleLeaderboard::Place(Text boardID, int entityID, bool getPrev, PlaceCallback callback) {
    return Send("leaderboard.place",
                {{"boardID", boardID}, Optional("entityID", entityID), Optional("getPrev", getPrev)}, callback,
                "boardID", "place", "period");
}

bool DravoApiModuleLeaderboard::GetPage(const char* messageType, Parameters parameters, const GetCallback& callback) {
    return Send(messageType, parameters, callback, "boardID", "list", "self", "timeLeft", "period", "startTS", "endTS");
}

}  // namespace Velmor::Dravo::Api
