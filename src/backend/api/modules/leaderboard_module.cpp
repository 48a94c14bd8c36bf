#include "backend/api/modules/leaderboard_module.h"

namespace Velmor::Dravo::Api {

namespace {

constexpr ApiMessages MESSAGES({
    {"leaderboard.get", MERGEABLE},
    {"leaderboard.getByScore"},
    {"leaderboard.place", MERGEABLE},
});

}  // namespace

DravoApiModuleLeaderboard::DravoApiModuleLeaderboard(AbstractDravoApiService& service)
    : DravoApiModule(service, MESSAGES.All()) {}

bool DravoApiModuleLeaderboard::Get(Text boardID, int minPlace, int limit, bool getSelf, bool getPrev, int entityID,
                                    GetCallback callback) {
    return GetPage(MESSAGES["leaderboard.get"],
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
    return GetPage(MESSAGES["leaderboard.getByScore"],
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
    return Send(MESSAGES["leaderboard.place"],
                {{"boardID", boardID}, Optional("entityID", entityID), Optional("getPrev", getPrev)}, callback,
                "boardID", "place", "period");
}

bool DravoApiModuleLeaderboard::GetPage(DeclaredMessage message, Parameters parameters, const GetCallback& callback) {
    return Send(message, parameters, callback, "boardID", "list", "self", "timeLeft", "period", "startTS", "endTS");
}

}  // namespace Velmor::Dravo::Api
