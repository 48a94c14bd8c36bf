/*
 * Tests the leaderboard and the match popups. The leaderboard tests build a Board on top of a
 * running Game and hand season answers straight to its service, so that success, failure and odd
 * records can be tried without a server; two also use a BackEnd for what the game itself asks. The
 * popup tests open popups through the factory and check their texts, pictures and closing.
 */
#include <climits>

#include <gtest/gtest.h>

#include "app/leaderboard/leaderboard_service.h"
#include "app/leaderboard/matchmaking_popup.h"
#include "app/player/app_events.h"
#include "app/player/user_data.h"
#include "app/popups/popup_factory_service.h"
#include "app/startup/server_service.h"
#include "backend/account/auth/auth_subsystem.h"
#include "backend/api/dravo_api_context.h"
#include "framework/events/event_dispatcher.h"
#include "gameplay/matches/match_result_popups.h"
#include "platform/storage/data_folder.h"
#include "scenes/matches/match_screens.h"
#include "support/game/online.h"

namespace App::Testing {
namespace {

// Builds a record as the server would send it, with the player's details as JSON text. Doubled
// braces stand for single ones in the format, so Record(5, 1, 50) is named "Builder 5" and has
// avatar 1.
LeaderboardRecord Record(int id, int place, float score) {
    LeaderboardRecord record;
    std::tie(record.id, record.place, record.score) = std::tuple(id, place, score);
    record.info = Format(R"({{"id":{0},"name":"Builder {0}","avatarID":{1}}})", id, place);
    return record;
}

// A service of its own with a view bound to it. It takes the ServerService from the running game,
// so a Game must be built first, and Service is declared before View because the constructor
// passes it on.
struct Board {
    Board() { View.Construct(Service); }

    void Answer(const char* errorCode, const LeaderboardService::Records& list, const LeaderboardRecord& self) {
        Service.OnCurrentSeasonGet(errorCode, "top_wins", list, self, 0, 0, 0, 0);
    }

    // Counts the rows marked as the player, to catch a missing row as well as a doubled one.
    int CountOfMe() const {
        return std::ranges::count_if(Service.CurrentSeasonData(), [](const auto& row) { return row->IsUser; });
    }

    LeaderboardService Service{Game::Service<ServerService>()};
    LeaderboardView& View = LeaderboardScreen().Instantiate();
};

TEST(Leaderboard, ShowsBothSeasonsAndJumpsToThePlayerAndBack) {
    BackEnd backEnd;
    // Scripted before the Game is built, so the answer is ready whenever the game asks.
    backEnd.Server.Answer("leaderboard.get", "ok", Json::parse(R"({"self": {"id": 101, "place": 35, "score": 7},
        "list": [{"id": 5, "place": 1, "score": 90, "info": "{\"name\": \"Ada\"}"}]})"));
    Game game;
    Board board;
    board.View.Show(true);
    game.Press("LEADERBOARD_ME");
    board.Service.OnLastSeasonGet("ok", "top_wins", {Record(1, 1, 500), Record(2, 99, 400)}, {}, 0, 0, 0, 0);
    ASSERT_TRUE(game.RunUntil([] { return Game::Shows("Ada"); }));
    game.Shot("leaderboard");
    EXPECT_EQ(board.Service.GetItemsCount(), 40);
    // Last season came with places 1 and 99 only. A made-up player fills the third row, with a
    // score just below the 400 of the second record.
    EXPECT_EQ(board.Service.GetItemData(3)->UserInfo.name, "User1002");
    EXPECT_NEAR(board.Service.GetItemData(3)->Record.score, 398.5, 0.5);

    game.Press("LEADERBOARD_ME");
    // Gives the jump to the player's row time to finish before the texts are counted.
    game.StepFor(1100ms);
    UserData::Instance().SetUserName("Renamed", true);
    EXPECT_EQ(std::ranges::count(game.Texts(), "Renamed"), 2) << "the row and the lobby's panel";

    game.Press("LEADERBOARD_LEADERS");
    game.StepFor(1100ms);
    EXPECT_TRUE(game.Shows("Last season's winners"));
}

TEST(Leaderboard, AFailedRequestShowsTheCacheItsBackupOrMadeUpPlayers) {
    Game game;
    Board board;
    const auto leader = [&] { return board.Service.CurrentSeasonData().front()->UserInfo.name; };
    board.Answer("ok", {Record(5, 1, 50)}, {});
    // The second good answer moves the first from the cache to its backup, so the two files name
    // different leaders.
    board.Answer("ok", {Record(6, 1, 60)}, {});
    for (const auto& [expected, toDamage] :
         {std::pair{"Builder 6", "cs_cache"}, {"Builder 5", "cs_cache_backup"}, {"User1000", "u_cache"}}) {
        // Every round fails the request, checks the leader and then damages the file that supplied
        // it. The next round has to fall back further: cache, backup, made-up players.
        board.Answer("serverError", {}, {});
        EXPECT_EQ(leader(), expected);
        EXPECT_EQ(board.Service.UserLeaderboardData()->Record.place, 21);
        // The closing brace is missing, so the file cannot be parsed.
        PutFile(DataFolder::Path() / toDamage, R"({"Data": [{"id": "x"}])");
    }
}

TEST(Leaderboard, AWildPlaceOrAMadeUpPlayersIdGivesOneRowForThePlayer) {
    Game game;
    Board board;
    for (const char* errorCode : {"ok", "fromTheCache"}) {
        // The id 1003 is also one that a made-up player can have, and the place is far beyond the
        // list. The rows must stay within MOST_ROWS, with the player once, at the end.
        board.Answer(errorCode, {}, Record(1003, INT_MAX, 1));
        EXPECT_EQ(std::ssize(board.Service.CurrentSeasonData()), LeaderboardService::MOST_ROWS);
        EXPECT_EQ(board.CountOfMe(), 1);
        EXPECT_TRUE(board.Service.CurrentSeasonData().back()->IsUser);
    }

    // The player is in the list as well as in `self`, and ties with the second row at 5 points.
    board.Answer("ok", {Record(1, 1, 9), Record(2, 2, 5), Record(3, 3, 5)}, Record(3, 3, 5));
    board.Service.CheckItemForPlaceChanging(2);
    // The tie does not move the player up: the row keeps index 2, counted after the heading, and
    // place 3.
    EXPECT_EQ(board.Service.UserIndex(), LeaderboardService::CURRENT_HEADING + 2);
    EXPECT_EQ(board.Service.CurrentSeasonData()[2]->Record.place, 3);
}

TEST(Leaderboard, AMadeUpWinnerFromTheCacheIsNotThePlayerWhoHasItsId) {
    // Accounts are added until 999 is taken, so the game's own sign-up gets 1000, the id of the
    // first made-up player.
    BackEnd backEnd;
    while (TestAccounts::FIRST_ID + backEnd.Accounts.Count() < 1000) backEnd.Accounts.Add(Json::object());
    Game game;
    ASSERT_TRUE(game.RunUntil([] { return Game::Service<ServerService>().Dravo().Auth().UserID() == 1000; }));
    Board board;
    for (const char* errorCode : {"ok", "fromTheCache"}) {
        board.Service.OnLastSeasonGet(errorCode, "top_wins", {}, {}, 0, 0, 0, 0);
        // With empty lists the winner is made up and shares the player's id, yet must not be
        // marked as the player.
        EXPECT_FALSE(board.Service.GetItemData(1)->IsUser) << errorCode;
    }
    // A real record with the same id is the player's.
    board.Service.OnLastSeasonGet("ok", "top_wins", {Record(1000, 1, 5)}, {}, 0, 0, 0, 0);
    EXPECT_TRUE(board.Service.GetItemData(1)->IsUser);
}

TEST(MatchPopups, ShowWhatTheyAreGivenAndClose) {
    Game game;
    auto& popups = game.Service<IPopupFactoryService>();
    const auto look = [&game](const char* name) {
        game.StepFor(500ms);
        game.Shot(name);
    };

    const auto matchmaking = popups.ShowPopup<MatchmakingPopup>();
    const auto& view = *Scenes::Find<MatchmakingPopupView>();
    view.SetUserName("Ada");
    view.SetUserScore(120);
    // A negative score is ignored, so the 120 stays.
    view.SetUserScore(-1);
    view.SetOpponentAvatars(std::vector<Sprite>(20, "avatars/avatar_9"));
    look("matchmaking");
    EXPECT_EQ(view.UserScore->GetText(), "120");
    EXPECT_EQ(view.Avatars.back()->GetSprite().Name(), "avatars/avatar_9");
    matchmaking->Hide();

    popups.ShowPopup<RoundFinishPopup>(Sprite("avatars/avatar_2"), std::string("Ada"));
    look("round_finish");
    EXPECT_TRUE(game.Shows("Ada wins the round!"));
    // This popup is closed by the lobby's appearance here, not by a button.
    EventDispatcher::Dispatch(LobbyShownEvent{});
    game.WaitUntilGone("RoundFinishPopupView");

    popups.ShowPopup<GameWinPopup>(Sprite("avatars/avatar_3"), 4711);
    look("match_won");
    game.Press("GameWinPopupView/BTN_CONTINUE");
    popups.ShowPopup<GameLosePopup>(Sprite("avatars/avatar_4"), 815);
    look("match_lost");
    EXPECT_TRUE(game.Shows("815"));
    // The win popup's score must be gone once the lose popup is up.
    EXPECT_FALSE(game.Shows("4711"));
}

TEST(MatchPopups, ARoundSummaryWithoutItsPicturesOrTextsShowsTheRest) {
    Game game;
    const PopupArgs args(std::vector<std::any>{Sprite("avatars/avatar_2"), std::string("Ada")});
    const auto popup = game.Service<IPopupFactoryService>().ShowPopup<RoundFinishPopup>(Sprite("avatars/avatar_2"),
                                                                                        std::string("Ada"));
    auto& view = *Scenes::Find<RoundFinishPopupView>();
    // Empties the handles of pictures, texts and tile containers, then runs Init again with the
    // same arguments. Init has to pass over what is missing and still leave a popup whose button
    // closes it.
    for (Handle<Image>* image : {&view.UserAvatarImage, &view.OpponentAvatarImage}) *image = {};
    for (Handle<Text>* text : {&view.PlayerScoreText, &view.OpponentScoreText, &view.WinnerText}) *text = {};
    for (Handle<Node>* tiles : {&view.PlayerTilesContainer, &view.OpponentTilesContainer}) *tiles = {};
    view.Init(popup, args);
    game.StepFor(500ms);
    game.Press("RoundFinishPopupView/BTN_CONTINUE");
    game.WaitUntilGone("RoundFinishPopupView");
}

}  // namespace
}  // namespace App::Testing
