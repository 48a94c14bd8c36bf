/*
 * Builds the leaderboard screen: a title, a recycling list and a pair of buttons on an overlay.
 * BuildLeaderboard gives the view BuildRow as its item template, so rows are not built here but
 * when that template is run, each filling the handles of its own item view.
 */
#include "scenes/kit/kit.h"
#include "scenes/matches/match_screens.h"

namespace App {
namespace {

// The third colour is the metal moved 45 percent of the way to white, so a channel of 0.6 becomes
// 0.78.
LeaderboardItemView::Colors Medal(Color metal) {
    return {Theme::Night, Theme::Night, Lerp(metal, Theme::White, 0.45f), metal};
}

void BuildRow(Node& root, LeaderboardItemView& view) {
    view.Palette = {Medal(Theme::Amber),
                    Medal(Color::Hex(0xB9C4D6)),
                    Medal(Color::Hex(0xE09A62)),
                    {Theme::White, Theme::White, Theme::Raised, Theme::Night},
                    {Theme::White, Theme::White, Theme::Green, Theme::Green.Darker(0.35f)}};
    const auto pill = [](Widget content, float width) {
        return Backed(Row({content}), Theme::Night, ROUND).Pad(12, 0).Size(width, 76);
    };
    // Only the name grows, so the place, picture and score keep their widths and line up from row
    // to row.
    const Widget player = Row({
        pill(Label({}, 38).Into(view.PlaceText), 100).Into(view.PlaceBackgroundImage),
        Icon({}, 96).Into(view.AvatarImage),
        LeftAligned(Label({}, 40)).Grow().Into(view.NameText),
        pill(Amount("icons/trophy", Label({}, 38).Into(view.ScoreText), 52), 200).Into(view.ScoreBackgroundImage),
    });
    // Insets of 6 in a cell of 128 leave 12 units between neighbouring rows. One node fills both
    // handles.
    root.Add(Backed(player.Gap(18).Pad(20, 0), Theme::Raised, 32)
                 .Stretch({0, 6, 0, 6})
                 .Into(view.UserPanel)
                 .Into(view.PanelBackgroundImage));
    // The delimiter shares the cell with the player's panel, so one template serves both kinds of
    // row.
    root.Add(Label({}, 44, Theme::Amber).Stretch({.Top = 24}).Into(view.DelimiterPanel).Into(view.DelimiterText));
}

void BuildLeaderboard(Node& root, LeaderboardView& view) {
    view.ItemPrefab = BuildRow;
    view.CellSize = 128;
    const Widget list = Widget().Height(1180).Named("List").With<RecyclingList>(
        [](RecyclingList& made) { made.GetNode().Add(Group().DockTop().Into(made.Content)); });
    // The two buttons share one place in the pile, and the second starts inactive.
    Overlay(Sheet(Column({
                Amount("icons/trophy", Title("LEADERBOARD_TITLE"), 96),
                list.Into(view.Scroller),
                Pile({
                         Button("LEADERBOARD_ME", Theme::Confirm).Into(view.MeButton),
                         Button("LEADERBOARD_LEADERS").Inactive().Into(view.LeadersButton),
                     })
                    .Across(Align::Fill),
            })))
        .Layer(Layers::Popups)
        .Into(view.View)
        .ApplyTo(root);
}

}  // namespace

Template<LeaderboardView> LeaderboardScreen() {
    return BuildLeaderboard;
}

}  // namespace App
