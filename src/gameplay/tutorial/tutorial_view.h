#pragma once

#include <array>

#include "base/task.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_view.h"
#include "framework/container/declarations.h"
#include "gameplay/stock/figure_info.h"
#include "gameplay/tutorial/tutorial_hand.h"

namespace App {

class AnalyticsService;
class BuildingLogicService;
class MainView;
class MenuSwitcherView;
class StockView;
class SupplyView;

/// What the player sees of the first-run tutorial: a panel that says what to do, and a hand that shows where.
class TutorialView : public Component, public IRegistrable {
public:
    static constexpr float ANIM_DUR = 1;
    /// The text that each step shows, by step.
    static constexpr std::array TEXTS{1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 7, 8, 9, 9, 10, 10};

    /// Seconds before each step's hand, by step.
    std::vector<float> StageDelays;
    float TutorialHandFadeInTime = 1;
    float TutorialHandFadeOutTime = 1;
    Handle<UIView> UiView;
    Handle<Text> TitleText;
    Handle<Text> NoteText;
    Handle<Node> Container;
    FigureInfoDatabase FigureInfoDatabaseInTutorial;
    Handle<StockView> Stock;
    Handle<MainView> HomePage;
    Handle<MenuSwitcherView> MenuSwitcher;
    Handle<SupplyView> SupplyPage;
    /// Taken in turn, so that one can appear while another still fades.
    std::array<Handle<TutorialHand>, 3> TutorialHands;

    void Init(BuildingLogicService& buildingLogicService, AnalyticsService& analyticsService);

    void Show() { UiView->Show(); }
    void Hide() { UiView->Hide(); }

    /// Retires the hand, changes the texts and, after the step's waits, shows the next hand.
    void DoNextStepAsync(int step);

    TutorialHand& CurrentHand() const { return *TutorialHands[_currentHandInd]; }

private:
    Task ShowRoundStep(int step);
    Task ShowLobbyStep(int step);
    void UpdateText(int textIndex);
    Task MoveYContainerOnAsync(int y, bool withDelay);

    void EnableRotationHand(const Node* target, Vec2 offset = {});
    void EnableMoveHand(int x, int y);
    const Node* FirstFigureNode() const;
    bool FirstFigureLiesFlat() const;
    const Node* CellAt(int x, int y) const;

    BuildingLogicService* _buildingLogicService = nullptr;
    AnalyticsService* _analyticsService = nullptr;
    std::size_t _currentHandInd = 0;
    Handle<TutorialHand> _prevTutorialHand;
    Task _showingStep;
};

}  // namespace App
