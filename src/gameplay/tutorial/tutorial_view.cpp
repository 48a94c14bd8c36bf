/*
 * Plays the first-run tutorial one step at a time. Each call of DoNextStepAsync cancels the step
 * still being shown, retires its hand and moves on to the next one in the ring of hands. Steps up
 * to 10 are shown during a round and point at figures, cells and boosters; later ones point at the
 * pages of the lobby. Both kinds set the texts through UpdateText, wait, and then start either a
 * hand that rests on a target or one that drags the first figure to a cell.
 */
#include "gameplay/tutorial/tutorial_view.h"

#include "app/economy/supply_view.h"
#include "app/lobby/main_view.h"
#include "app/lobby/menu_switcher_view.h"
#include "base/clock.h"
#include "base/format.h"
#include "gameplay/boosters/booster_view.h"
#include "gameplay/building/building_logic_service.h"
#include "gameplay/stock/figure_view.h"
#include "gameplay/stock/stock_view.h"
#include "services/analytics/analytics_service.h"

namespace App {
namespace {

/// The number of each step's texts.
constexpr int LAST_HAND_IN_ROUND = 10;
// Steps 11 and 13 subtract this from the panel's height and steps 12 and 14 add it back, so the
// panel ends where it began.
constexpr int PANEL_SHIFT = 300;
constexpr Vec2 ABOVE_TAB{0, 150};

/// A dragged figure floats above the finger. This is where the finger must be for the figure's anchor to cover `cell`.
Vec2 FingerPlace(const FigureView& figure, const Rect& cell) {
    // The lowest point of the figure decides how far the finger goes. With rows 0 and -1,
    // lowestRow is -1 and one cell height comes off the cell's Min.Y. The list must hold at least
    // one point.
    const float lowestRow = std::ranges::min(figure.Info().PointList, {}, &Vec2::Y).Y;
    return {cell.Center().X, cell.Min.Y + lowestRow * cell.Height() - FigureView::OFFSET_BOTTOM_Y * figure.WorldUnit};
}

}  // namespace

// Must run before the first step, as CellAt and step 0 use these pointers unchecked. Both services
// have to outlive the view.
void TutorialView::Init(BuildingLogicService& buildingLogicService, AnalyticsService& analyticsService) {
    _buildingLogicService = &buildingLogicService;
    _analyticsService = &analyticsService;
    for (const auto& hand : TutorialHands) hand->Init(TutorialHandFadeInTime, TutorialHandFadeOutTime);
}

void TutorialView::DoNextStepAsync(int step) {
    // A quick player can be ahead of the hand, which must not then point back at a step that is over.
    _showingStep.Cancel();
    // Step 0 has no earlier hand to retire, so _prevTutorialHand is first set by step 1.
    if (step != 0) {
        CurrentHand().DisableHand();
        _prevTutorialHand = CurrentHand();
    }
    // The old hand is remembered above, before the index moves. The index starts at 0, so step 0
    // shows hand 1, step 1 hand 2 and step 2 hand 0.
    _currentHandInd = (_currentHandInd + 1) % TutorialHands.size();
    _showingStep = step <= LAST_HAND_IN_ROUND ? ShowRoundStep(step) : ShowLobbyStep(step);
}

Task TutorialView::ShowRoundStep(int step) {
    UpdateText(TEXTS.at(step));
    if (step == 0) {
        _analyticsService->TrackTutorialShow();
        if (FigureView* figure = Stock->FirstFigure()) figure->RotateFigure(true);
    }
    while (step >= 3 && _prevTutorialHand->InFadeOut()) co_await Delay(50ms);
    // `at` throws when StageDelays has no entry for the step, so the list needs one for each step
    // from 0 to 10.
    co_await Delay(FromSeconds(StageDelays.at(step)));

    switch (step) {
        case 0: co_return EnableMoveHand(4, 1);
        case 1: co_return EnableMoveHand(3, 4);
        case 2: co_return EnableMoveHand(4, 4);
        case 3: co_return EnableRotationHand(&Stock->Booster(BoosterType::BLOCK).GetNode());
        case 4: co_return EnableRotationHand(CellAt(1, 4));
        case 5: co_return EnableRotationHand(&Stock->Booster(BoosterType::ROTATION).GetNode());
        // The hint depends on how the figure lies: points (0,0) and (1,0) share the anchor row, so
        // the hand asks for a turn; with (0,0) and (0,1) it shows the drag to cell (7, 5).
        case 7: co_return FirstFigureLiesFlat() ? EnableRotationHand(FirstFigureNode()) : EnableMoveHand(7, 5);
        case 8: co_return EnableRotationHand(&Stock->Booster(BoosterType::DELETE).GetNode());
        case 6:
        case 9: co_return EnableRotationHand(FirstFigureNode());
        case 10: co_return EnableMoveHand(3, 6);
    }
}

Task TutorialView::ShowLobbyStep(int step) {
    // TEXTS has 17 entries, so step 17 shows nothing new and merely leaves the last hand retired.
    if (step >= std::ssize(TEXTS)) co_return;
    if (step == 16) co_await Delay(1000ms);
    UpdateText(TEXTS[step]);

    switch (step) {
        case 11: MoveYContainerOnAsync(-PANEL_SHIFT, true); break;
        case 12:
            // Not awaited: the step goes on to its own wait while the panel is sliding.
            MoveYContainerOnAsync(PANEL_SHIFT, false);
            co_await Delay(500ms);
            EnableRotationHand(&HomePage->GetPlayButtonRect());
            break;
        case 13:
            co_await Delay(300ms);
            EnableRotationHand(&HomePage->GetMetalKeyRect());
            MoveYContainerOnAsync(-PANEL_SHIFT, false);
            break;
        case 14:
            co_await Delay(300ms);
            EnableRotationHand(&MenuSwitcher->GetTabRect(MenuSwitcherView::SUPPLY_TAB), ABOVE_TAB);
            MoveYContainerOnAsync(PANEL_SHIFT, false);
            break;
        case 15:
            co_await Delay(1300ms);
            EnableRotationHand(&SupplyPage->GetMetalKeyButtonRect());
            break;
        case 16:
            co_await Delay(300ms);
            EnableRotationHand(&MenuSwitcher->GetTabRect(MenuSwitcherView::HOME_TAB), ABOVE_TAB);
            break;
    }
}

void TutorialView::UpdateText(int textIndex) {
    TitleText->SetTerm(Format("TUTORIAL_TITLE_{0}", textIndex));
    NoteText->SetTerm(Format("TUTORIAL_NOTE_{0}", textIndex));
}

// `y` is a distance, not a place: it is added to the panel's position as read after the optional
// wait.
Task TutorialView::MoveYContainerOnAsync(int y, bool withDelay) {
    if (withDelay) co_await Delay(1000ms);
    Tweens::LocalMoveY(*Container, Container->LocalPosition().Y + y, ANIM_DUR);
}

void TutorialView::EnableRotationHand(const Node* target, Vec2 offset) {
    // Without a target no hand appears, though the texts of the step have already changed.
    if (target) CurrentHand().PlayRotationHandAnimation(*target, offset);
}

void TutorialView::EnableMoveHand(int x, int y) {
    // The way is a function, not two fixed points, so each call looks up the cell and the first
    // figure afresh and gives none if either is gone.
    CurrentHand().PlayMoveHandAnimation([this, x, y]() -> std::optional<TutorialHand::Way> {
        const Node* cell = CellAt(x, y);
        const FigureView* figure = Stock->FirstFigure();
        if (!cell || !figure) return std::nullopt;
        return TutorialHand::Way{figure->GetNode().ScreenPosition(), FingerPlace(*figure, cell->ScreenRect())};
    });
}

const Node* TutorialView::FirstFigureNode() const {
    const FigureView* figure = Stock->FirstFigure();
    return figure ? &figure->GetNode() : nullptr;
}

bool TutorialView::FirstFigureLiesFlat() const {
    const auto onAnchorRow = [](Vec2 point) { return point.Y == 0; };
    const FigureView* figure = Stock->FirstFigure();
    // With no figure in stock this is false, so step 7 falls to the move hand, which then finds no
    // way to show.
    return figure && std::ranges::all_of(figure->Info().PointList, onAnchorRow);
}

const Node* TutorialView::CellAt(int x, int y) const {
    const Cell* cell = _buildingLogicService->GetCell({static_cast<float>(x), static_cast<float>(y)});
    return cell ? &cell->GetRect() : nullptr;
}

}  // namespace App
