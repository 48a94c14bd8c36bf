#pragma once

#include <optional>

#include "base/ordered_map.h"
#include "base/task.h"
#include "framework/container/declarations.h"
#include "gameplay/boosters/booster_view.h"
#include "gameplay/boosters/buy_booster_view.h"
#include "gameplay/game_events.h"
#include "gameplay/stock/figure_view.h"

namespace App {

/// The row of figures under the building, three at a time, and the booster buttons below it. It supplies new figures by
/// the city's weights, and never asks whether they fit.
class StockView : public Component, public IRegistrable {
public:
    using FigureCallback = Callback<FigureView&>;

    static constexpr int VISIBLE_FIGURE_COUNT = 3;
    static constexpr float FIGURE_MOVE_DUR = 0.5f;

    /// The number of figures has settled.
    Signal<> FigureCountChangedCallback;

    Handle<UIView> UiView;
    /// A `SlidingRow`.
    Handle<Node> FigureContainer;
    Handle<Node> DragContainer;
    Handle<Text> StockText;
    Handle<BuyBoosterView> BuyBooster;
    Handle<UIButton> LeftArrowButton;
    Handle<UIButton> RightArrowButton;
    FigureInfoDatabase Figures;

    /// A booster's button, and the copy of it that flies in from `IncomeSpawnPoint` when boosters are gained.
    struct BoosterButton {
        Handle<BoosterView> View;
        Template<BoosterView> IncomeTemplate;
        Handle<Node> IncomeSpawnPoint;
    };

    /// By `BoosterType`.
    std::array<BoosterButton, BOOSTER_TYPES.size()> BoosterButtons;

    void Init(const StockServices& services, FigureInfoDatabase tutorialFigures);
    void Destroy();
    void ShowView();
    void HideView();

    // --- Figures

    /// From the left.
    const std::vector<Handle<FigureView>>& FigureViews() const { return _figureViews; }
    FigureView* FirstFigure() const { return _figureViews.empty() ? nullptr : _figureViews.front().Get(); }
    bool Holds(const FigureView* figure) const;

    /// Whether the player has one of the figures in hand: pressed, whether or not its drag has begun, or carried.
    bool IsFigureHeld() const;

    /// Whether a figure is in hand or a booster waits for one. A popup that came now would take it from the player.
    bool IsInUse() const { return IsFigureHeld() || IsBoosterSelected(); }

    /// What a fill tops up to.
    int FigureCount() const { return _figureCount; }
    void SetFigureCount(int figureCount) { _figureCount = figureCount; }

    /// Whether it refills after every removal, and not only when it is empty.
    bool RefreshAlways() const { return _refreshAlways; }
    void SetRefreshAlways(bool isAlways) { _refreshAlways = isAlways; }

    /// Adds figures one by one. `action` hears presses on them; without one, the last one given does.
    Task FillStockAsync(FigureCallback action = {});
    bool IsFilling() const { return _runningFills > 0; }

    /// A figure that has gone with `ClearStock` is left alone, and brings no refill.
    void RemoveFromStock(FigureView& figure);

    /// Also ends any fill.
    void ClearStock();

    void SetFigureStates(FigureState state);
    void SetNotInteractableWithout(const FigureView* figure);
    void SetNotClickableWithout(const FigureView* figure);
    void SetInteractable();
    void SetClickable();

    // --- Boosters

    BoosterView& Booster(BoosterType type) const { return *BoosterButtons.at(static_cast<int>(type)).View; }
    bool IsBoosterSelected() const;
    void SetEnabledBoostersStateWithout(bool isActive, const BoosterView* boosterView);

    /// Cancels the selected booster, or closes the panel that sells it.
    void SetNeutralBoostersState();

    /// Uses the booster up, if it was started and has not been cancelled.
    void DecreaseBooster(BoosterType type);

    void ShowBuyBoosterView(BoosterType type) { BuyBooster->ShowView(type); }
    void HideBuyBoosterView() { BuyBooster->HideView(); }

    // --- The tutorial

    /// Takes the tutorial's figures in order, for as long as they last. Neither raises `FigureCountChangedCallback`.
    Task FillStockInTutorialAsync(FigureCallback action = {});
    Task RemoveFromStockInTutorialAsync(FigureView& figure);

    /// Leaves it to the tutorial which buttons and figures answer.
    void SetTutorialState();
    void SetNormalState();

private:
    enum class Supply { Random, Tutorial };

    // stock_view.cpp
    int Count() const { return static_cast<int>(_figureViews.size()); }
    void ListenToDrags(bool listen);
    void OnFigureBeginDrag(const FigureBeginDragEvent& event) { SetNotInteractableWithout(event.FigureView); }
    void OnGameFinished() { _figureWeightDict.reset(); }
    void OnGameStopped(const GameStoppedEvent& event);
    Task Fill(Supply supply, FigureCallback action);
    OrderedMap<int, int> ReadWeights() const;
    FigureView* CreateRandomFigure();
    FigureView* GetNextFigure();
    FigureView& CreateFigure(const FigureInfo& info, int quarterTurns);
    void Discard(FigureView& figure);
    void SetStartPosition(int index, int targetIndex);
    void RefreshStock();
    void RefreshTitle();
    void ShiftWindowLeft();
    void OnLeftButtonPressed();
    void OnRightButtonPressed();

    // stock_view_boosters.cpp
    void InitBoosters();
    void OnAppConfigInitialized();
    void UpdateBoosterText();
    void OnBoosterButtonPressed(BoosterType type);
    void OnBoosterEffectEnded(const BoosterEffectEndedEvent& event);
    void AnimateBoostersIncrease(BoosterType type, int count);
    void OnDisable() override;

    std::optional<StockServices> _services;
    std::vector<Handle<FigureView>> _figureViews;
    /// The first figure in view.
    int _curMinIndex = 0;
    int _figureCount = 0;
    bool _refreshAlways = false;
    /// A game-over cause is set. The figures of a stopped round stay in the stock, and only the boosters reach them.
    bool _isRoundStopped = false;
    int _runningFills = 0;
    /// By block id, for the city that was current at the round's first figure.
    std::optional<OrderedMap<int, int>> _figureWeightDict;
    FigureCallback _pointerDownCallback;
    FigureInfoDatabase _figureInfoDatabaseInTutorial;
    std::size_t _figureIndex = 0;
    std::vector<Handle<Node>> _boosterParticles;
};

}  // namespace App
