/*
 * Builds the popups around a match: the search for an opponent, the end of a round, and the win
 * and the loss. Small helpers make the parts they share, and Into carries each view's handles down
 * through those helpers to the nodes that fill them. MatchPopups returns the four builders as
 * templates.
 */
#include "app/leaderboard/matchmaking_popup.h"
#include "base/format.h"
#include "gameplay/matches/match_result_popups.h"
#include "scenes/kit/kit.h"
#include "scenes/matches/match_screens.h"

namespace App {
namespace {

// Pictures are chosen by number, from avatar_1 to avatar_8, so a higher count needs more pictures.
constexpr int CANDIDATES = 8;

Widget Player(Handle<Image>& avatar, std::vector<Widget> lines) {
    return Card(Column({Icon("avatars/default", 220).Into(avatar)}).Holding(std::move(lines)).Gap(14)).Grow();
}

// The label has a fixed width, and cards made by Player grow, so they share the rest and the label
// stays in the middle.
Widget Versus(Widget user, Widget opponent) {
    return Row({std::move(user), Label("MATCH_VERSUS", 56, Theme::Amber).Width(100), std::move(opponent)}).Gap(12);
}

Widget Score(Handle<Text>& field) {
    return Amount("icons/trophy", Literal("0", 48, Theme::Night).Into(field));
}

void BuildMatchmaking(Node& root, MatchmakingPopupView& view) {
    std::vector<Widget> candidates;
    for (int id = 1; id <= CANDIDATES; ++id)
        candidates.push_back(Icon(Format("avatars/avatar_{0}", id), 84).Into(view.Avatars));
    // The opponent starts as a default picture, a question mark and a score of 0, which stand
    // until the view's handles are written to.
    Dialog(Column({
               Title("POPUP_MATCHMAKING_TITLE"),
               Art("screens/searching"),
               Versus(Player(view.UserAvatarImage,
                             {Label({}, 38, Theme::Night).Into(view.UserName), Score(view.UserScore)}),
                      Player(view.OpponentAvatarImage,
                             {Literal("?", 38, Theme::Night).Into(view.OpponentName), Score(view.OpponentScore)})),
               Well(Row(std::move(candidates)).Along(Align::Fill)),
           }))
        .ApplyTo(root);
}

void BuildRoundFinish(Node& root, RoundFinishPopupView& view) {
    // Takes the handles by reference, so both halves use one layout and still fill separate
    // fields. The row for tiles is built empty.
    const auto side = [](Handle<Image>& avatar, Handle<Text>& score, Handle<Node>& tiles) {
        return Player(avatar, {Label({}, 48, Theme::Night).Into(score), Row({}).Gap(4).Into(tiles)});
    };
    Dialog(Column({
               Icon("icons/trophy", 200),
               Title().Into(view.WinnerText),
               Versus(side(view.UserAvatarImage, view.PlayerScoreText, view.PlayerTilesContainer),
                      side(view.OpponentAvatarImage, view.OpponentScoreText, view.OpponentTilesContainer)),
               Button("BTN_CONTINUE").Into(view.CloseButton),
           }))
        .ApplyTo(root);
}

// Takes the part that both outcome views share, so the win and the loss differ only in title and
// picture.
void BuildOutcome(Node& root, MatchOutcomeView& view, const char* title, const char* picture) {
    Dialog(Column({
               Title(title),
               Art(picture),
               Card(Row({Icon("avatars/default", 180).Into(view.AvatarImage), Score(view.Score)}).Gap(48)),
               Button("BTN_CONTINUE").Into(view.CloseButton),
           }))
        .ApplyTo(root);
}

void BuildWin(Node& root, GameWinPopupView& view) {
    BuildOutcome(root, view, "POPUP_GAME_WIN_TITLE", "screens/victory");
}

void BuildLose(Node& root, GameLosePopupView& view) {
    BuildOutcome(root, view, "POPUP_GAME_LOSE_TITLE", "screens/defeat");
}

}  // namespace

std::vector<PopupTemplate> MatchPopups() {
    return {BuildMatchmaking, BuildRoundFinish, BuildWin, BuildLose};
}

}  // namespace App
