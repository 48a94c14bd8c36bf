/*
 * Draws the leaderboard as a list of recycled rows and switches between two jump buttons while it
 * scrolls. Construct links view and service both ways, after which the service calls Refresh when
 * its rows change. The scroller then asks for a row by index, and the service's item for that
 * index is drawn into it. The service's numbering, headings included, is also the scroller's, so
 * UserIndex can be used for jumps directly.
 */
#include "app/leaderboard/leaderboard_view.h"

#include "app/leaderboard/leaderboard_service.h"
#include "app/player/app_events.h"
#include "app/player/user_data.h"
#include "base/numbers.h"
#include "framework/events/event_dispatcher.h"

namespace App {
namespace {

constexpr float JUMP_SECONDS = 1;

}  // namespace

void LeaderboardItemView::SetData(const LeaderboardItemData& data) {
    // The row may have shown the player before. Without this, it would go on writing the player's
    // name and avatar over someone else's, and a second fill with the player would register it
    // twice.
    EventDispatcher::RemoveListener<UserDataNameUpdatedEvent>(this, &LeaderboardItemView::OnUserNameUpdated);
    EventDispatcher::RemoveListener<UserDataAvatarIdUpdatedEvent>(this, &LeaderboardItemView::OnUserAvatarUpdated);

    const bool heading = data.Type == LeaderboardItemType::Delimiter;
    UserPanel->SetActive(!heading);
    DelimiterPanel->SetActive(heading);
    if (heading)
        return DelimiterText->SetTerm(data.IsCurrentSeason ? "LEADERBOARD_CURRENT" : "LEADERBOARD_LAST_WINNERS");

    ShowPlayer(data);
    if (!data.IsUser) return;
    EventDispatcher::AddListener<UserDataNameUpdatedEvent>(this, &LeaderboardItemView::OnUserNameUpdated);
    EventDispatcher::AddListener<UserDataAvatarIdUpdatedEvent>(this, &LeaderboardItemView::OnUserAvatarUpdated);
}

void LeaderboardItemView::ShowPlayer(const LeaderboardItemData& data) {
    const int place = data.Record.place;
    // The range check keeps the palette index between 0 and 2, as a place comes from outside.
    const bool winner = !data.IsCurrentSeason && place >= 1 && place <= LeaderboardService::LAST_SEASON_SIZE;
    // Last season's place 2 takes entry 1, even if it is the player's. The player in the current
    // season takes entry 4, and everyone else entry 3.
    const Colors& colors = Palette[winner ? place - 1 : data.IsCurrentSeason && data.IsUser ? 4 : 3];

    PlaceText->SetText(std::to_string(place));
    PlaceText->SetColor(colors.ScoreText);
    NameText->SetText(data.UserInfo.name);
    NameText->SetColor(colors.NameText);
    ScoreText->SetText(NumberText(data.Record.score));
    ScoreText->SetColor(colors.ScoreText);
    PanelBackgroundImage->SetColor(colors.PanelBackground);
    PlaceBackgroundImage->SetColor(colors.PanelPlace);
    ScoreBackgroundImage->SetColor(colors.PanelPlace);
    AvatarImage->SetSprite(data.Avatar);
}

void LeaderboardItemView::OnUserNameUpdated(const UserDataNameUpdatedEvent& event) {
    NameText->SetText(event.UserName);
}

void LeaderboardItemView::OnUserAvatarUpdated() {
    UserData::Instance().LoadAvatar(*AvatarImage);
}

void LeaderboardView::Construct(LeaderboardService& leaderboardService) {
    _leaderboardService = leaderboardService;
    leaderboardService.SetLeaderboardView(*this);
}

void LeaderboardView::Refresh() {
    Scroller->Reload({
        .Count = _leaderboardService->GetItemsCount(),
        .RowHeight = CellSize,
        .CreateRow = [this](Node& parent) -> Node& { return ItemPrefab.Instantiate(parent).GetNode(); },
        .FillRow =
            [this](Node& row, int index) {
                // Rows are also filled later, during scrolling, when the service may be gone.
                if (_leaderboardService)
                    row.GetComponent<LeaderboardItemView>()->SetData(*_leaderboardService->GetItemData(index));
            },
    });
    Scroller->JumpTo(0);
}

void LeaderboardView::Awake() {
    Scroller->Scrolled.Add(this, &LeaderboardView::OnScrollerScrolled);
    MeButton->PointerDown.Add(this, &LeaderboardView::OnMeButtonPressed);
    LeadersButton->PointerDown.Add(this, &LeaderboardView::OnLeadersButtonPressed);
}

void LeaderboardView::OnMeButtonPressed() {
    const auto user = _leaderboardService ? _leaderboardService->UserIndex() : std::nullopt;
    // Puts the player near the middle of the window. With rows 10 to 18 shown and the player at
    // 24, the jump goes to 24 - 4 = 20. Near the top the result could be negative, so it stops at
    // 0.
    if (user)
        Scroller->JumpTo(std::max(0, *user - (Scroller->LastShown() - Scroller->FirstShown()) / 2), 0, JUMP_SECONDS);
}

void LeaderboardView::OnLeadersButtonPressed() {
    Scroller->JumpTo(0, 0, JUMP_SECONDS);
}

void LeaderboardView::OnScrollerScrolled() {
    const auto user = _leaderboardService ? _leaderboardService->UserIndex() : std::nullopt;
    if (!user) return;
    const bool userShown = *user >= Scroller->FirstShown() && *user <= Scroller->LastShown();
    // True when rows 1 and 2, the first two winners, are both within the shown range. The heading
    // above them may be out of sight.
    const bool topShown = Scroller->FirstShown() < 2 && Scroller->LastShown() > 1;
    // With both the player and the top in view, the buttons stay as they were. Otherwise exactly
    // one is active: at index 14, the player is outside rows 0 to 8, which gives the button to the
    // player, and inside rows 10 to 18, which gives the one to the top.
    if (userShown && topShown) return;
    MeButton->GetNode().SetActive(!userShown);
    LeadersButton->GetNode().SetActive(userShown);
}

}  // namespace App
