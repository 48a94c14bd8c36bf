/*
 * Keeps the row of figures that the player draws from, and shows a window of
 * `VISIBLE_FIGURE_COUNT` of them that starts at `_curMinIndex`. `Fill` adds figures one by one,
 * either weighted by city or in the tutorial's order, and pauses between them, so removals and
 * events can come in the middle of it. Whatever changes the list or the window ends in
 * `RefreshStock`, which brings figures in, sends others out and sets the title and arrows. Drag
 * and round events only change flags on the figures. `Init` comes before any random fill, and
 * `Destroy` takes its event listeners away.
 */
#include "gameplay/stock/stock_view.h"

#include "app/economy/city_service.h"
#include "app/economy/tables.h"
#include "backend/api/tables/dravo_table_blocks_weights_item.h"
#include "base/clock.h"
#include "framework/util/data_asset_extension.h"
#include "framework/util/random_utility.h"

namespace App {
namespace {

// The pause after each figure that a fill adds. The fill makes the figure draggable only once it
// is over.
constexpr auto FIGURE_INTERVAL = 100ms;

// Where on the screen figures come from and go to: the first one, one that has a neighbour, and one that leaves.
constexpr float FIRST_START_X = 3000;
constexpr float START_DISTANCE = 500;
constexpr float LEAVE_DISTANCE = 400;

}  // namespace

void StockView::Init(const StockServices& services, FigureInfoDatabase tutorialFigures) {
    // `ReadWeights` takes the current city from here.
    _services.emplace(services);
    _figureInfoDatabaseInTutorial = std::move(tutorialFigures);
    InitBoosters();
    LeftArrowButton->PointerDown.Add(this, &StockView::OnLeftButtonPressed);
    RightArrowButton->PointerDown.Add(this, &StockView::OnRightButtonPressed);
    ListenToDrags(true);
    EventDispatcher::AddListener<BoosterEffectEndedEvent>(this, &StockView::OnBoosterEffectEnded);
    EventDispatcher::AddListener<GameFinishedEvent>(this, &StockView::OnGameFinished);
    EventDispatcher::AddListener<GameStoppedEvent>(this, &StockView::OnGameStopped);
}

void StockView::Destroy() {
    ListenToDrags(false);
    EventDispatcher::RemoveListener<BoosterEffectEndedEvent>(this, &StockView::OnBoosterEffectEnded);
    EventDispatcher::RemoveListener<GameFinishedEvent>(this, &StockView::OnGameFinished);
    EventDispatcher::RemoveListener<GameStoppedEvent>(this, &StockView::OnGameStopped);
}

void StockView::ShowView() {
    UpdateBoosterText();
    UiView->Show();
}

void StockView::HideView() {
    HideBuyBoosterView();
    UiView->Hide();
}

bool StockView::Holds(const FigureView* figure) const {
    return std::ranges::find(_figureViews, figure, &Handle<FigureView>::Get) != _figureViews.end();
}

bool StockView::IsFigureHeld() const {
    return std::ranges::any_of(_figureViews, [](const Handle<FigureView>& figure) {
        return figure && (figure->IsHeld() || figure->IsDragging());
    });
}

Task StockView::FillStockAsync(FigureCallback action) {
    co_await Fill(Supply::Random, action);
    FigureCountChangedCallback.Raise();
}

void StockView::RemoveFromStock(FigureView& figure) {
    if (!Holds(&figure)) return;
    // The window stays full: the next figure comes in from the right, or else from the left.
    if (Count() > VISIBLE_FIGURE_COUNT) {
        // With a window of 3 at index 2 of 5 figures, the window moves to index 1, and after the
        // removal its three places are still filled. At index 0 it stays, and the first figure
        // beyond it is put beside its last one, ready to move up.
        _curMinIndex == 0 ? SetStartPosition(VISIBLE_FIGURE_COUNT, VISIBLE_FIGURE_COUNT - 1) : ShiftWindowLeft();
    }
    Discard(figure);

    // The refill begins first, so that nobody takes the figures that are left for all there will be.
    const bool figuresRemain = !_figureViews.empty();
    if (!figuresRemain || _refreshAlways) FillStockAsync();
    RefreshStock();
    // For an emptied stock, the refill raises this once it has ended.
    if (figuresRemain) FigureCountChangedCallback.Raise();
}

void StockView::ClearStock() {
    CancelTasks();
    // A cancelled fill never reaches its own decrement.
    _runningFills = 0;
    // The list is emptied first, because discarding a dragged figure dispatches
    // `FigureEndDragEvent`, whose listeners may walk or change it.
    for (const auto& figure : std::exchange(_figureViews, {})) figure->Discard();
}

void StockView::SetFigureStates(FigureState state) {
    // `SetState` can dispatch `FigureRotatedEvent`, so the loop walks a copy that a listener's
    // change to the stock cannot invalidate.
    for (const auto& figure : std::vector(_figureViews)) figure->SetState(state);
}

// With null, no figure is spared.
void StockView::SetNotInteractableWithout(const FigureView* figure) {
    for (const auto& other : _figureViews) {
        if (other != figure) other->IsInteractable = false;
    }
}

void StockView::SetNotClickableWithout(const FigureView* figure) {
    for (const auto& other : _figureViews) {
        if (other != figure) other->IsClickable = false;
    }
}

void StockView::SetInteractable() {
    for (const auto& figure : _figureViews) figure->IsInteractable = true;
}

void StockView::SetClickable() {
    for (const auto& figure : _figureViews) figure->IsClickable = true;
}

void StockView::OnGameStopped(const GameStoppedEvent& event) {
    // Kept as well as passed on, since `CreateFigure` reads it for figures that come later.
    _isRoundStopped = event.IsStopped;
    for (const auto& figure : _figureViews) figure->IsDragAllowed = !_isRoundStopped;
}

Task StockView::FillStockInTutorialAsync(FigureCallback action) {
    return Fill(Supply::Tutorial, std::move(action));
}

Task StockView::RemoveFromStockInTutorialAsync(FigureView& figure) {
    if (!Holds(&figure)) return {};
    Discard(figure);
    // The refill is handed back so that the caller can await it. Unlike `RemoveFromStock`, this
    // path does not raise `FigureCountChangedCallback`.
    if (_figureViews.empty() || _refreshAlways) return FillStockInTutorialAsync();
    RefreshStock();
    return {};
}

void StockView::SetTutorialState() {
    SetEnabledBoostersStateWithout(false, nullptr);
    // Without these listeners, the end of a drag no longer makes all the figures interactable
    // again.
    ListenToDrags(false);
}

void StockView::SetNormalState() {
    SetEnabledBoostersStateWithout(true, nullptr);
    ListenToDrags(true);
}

void StockView::ListenToDrags(bool listen) {
    if (listen) {
        EventDispatcher::AddListener<FigureBeginDragEvent>(this, &StockView::OnFigureBeginDrag);
        EventDispatcher::AddListener<FigureEndDragEvent>(this, &StockView::SetInteractable);
    } else {
        EventDispatcher::RemoveListener<FigureBeginDragEvent>(this, &StockView::OnFigureBeginDrag);
        EventDispatcher::RemoveListener<FigureEndDragEvent>(this, &StockView::SetInteractable);
    }
}

/// Each fill counts from the figures that it finds, so two at once can overfill the stock for a while.
Task StockView::Fill(Supply supply, FigureCallback action) {
    // A fill hands on the handler that it began with, even if a later fill brings another.
    if (action) {
        _pointerDownCallback = action;
    } else {
        action = _pointerDownCallback;
    }
    ++_runningFills;
    const int found = Count();
    // The goal is fixed at the start: with 2 found and a `_figureCount` of 5, three are added even
    // if one is removed meanwhile.
    for (int added = 0; found + added < _figureCount; ++added) {
        const Handle<FigureView> figure = supply == Supply::Random ? CreateRandomFigure() : GetNextFigure();
        // The tutorial's list has run out, so the stock stays below `_figureCount`.
        if (!figure) break;
        figure->PointerDownCallback = action;
        _figureViews.push_back(figure);
        // The new figure starts to the right of the one before it; the very first has index -1 as
        // its neighbour and comes from far away.
        SetStartPosition(Count() - 1, Count() - 2);
        if (supply == Supply::Random && added >= VISIBLE_FIGURE_COUNT) RefreshStock();
        co_await Delay(FIGURE_INTERVAL);
        // The figure may have been discarded during the pause.
        if (figure) figure->IsInteractable = true;
    }
    --_runningFills;
    _curMinIndex = 0;
    RefreshStock();
}

OrderedMap<int, int> StockView::ReadWeights() const {
    const int city = _services->Cities.CurrentCity();
    OrderedMap<int, int> weights;
    for (const auto& row : Tables().BlocksWeights) {
        // A weight of zero or less leaves a block out without a line in the log.
        if (row.cityID != city || row.weight <= 0) continue;
        // Of repeated rows the first one counts. The range check also keeps the lookup in
        // `CreateRandomFigure` within the list.
        if (row.blockID < 1 || row.blockID > std::ssize(Figures.Figures) || weights.Contains(row.blockID)) {
            Log::Error("The table BlocksWeights has an unknown or repeated blockID {0} in row {1}", row.blockID,
                       row.id);
        } else {
            weights.Set(row.blockID, row.weight);
        }
    }
    if (weights.Empty()) {
        Log::Error("The table BlocksWeights has no figure for city {0}, so all are equally likely", city);
        for (int id = 1; id <= std::ssize(Figures.Figures); ++id) weights.Set(id, 1);
    }
    return weights;
}

FigureView* StockView::CreateRandomFigure() {
    // Read at the first random figure and reused while it is set.
    if (!_figureWeightDict) _figureWeightDict = ReadWeights();
    const FigureInfo& info = Figures.Figures.at(RandomUtility::GetWeightedRandom(*_figureWeightDict) - 1);
    return &CreateFigure(info, Random::Range(0, 4));
}

FigureView* StockView::GetNextFigure() {
    // The index runs on across fills, so a refill continues with the next figure of the list. Null
    // tells `Fill` to stop.
    if (_figureIndex >= _figureInfoDatabaseInTutorial.Figures.size()) return nullptr;
    const FigureInfo& info = _figureInfoDatabaseInTutorial.Figures[_figureIndex++];
    Log::Info(info.Name);
    return &CreateFigure(info, 0);
}

FigureView& StockView::CreateFigure(const FigureInfo& info, int quarterTurns) {
    FigureView& figure = info.FigureTemplate.Instantiate(*FigureContainer);
    figure.Init(DataAssetExtension::Clone(&info), *DragContainer, quarterTurns);
    // One that comes while the round is stopped, as the refill after the delete booster has taken the last, waits too.
    figure.IsDragAllowed = !_isRoundStopped;
    return figure;
}

void StockView::Discard(FigureView& figure) {
    // Erased before the drag is ended, so a listener of `FigureEndDragEvent` that calls
    // `RemoveFromStock` finds the figure gone and does nothing.
    std::erase(_figureViews, &figure);
    figure.Discard();
}

/// Puts a figure beside another, from where the row slides it in. With `targetIndex` -1 it comes from far away.
void StockView::SetStartPosition(int index, int targetIndex) {
    Node& figure = _figureViews[index]->GetNode();
    if (targetIndex < 0) return figure.SetPosition({FIRST_START_X, FigureContainer->Position().Y});
    // Figure 3 beside figure 2 is put 500 to the right, and figure 0 beside figure 1 is put 500 to
    // the left, so each enters from its own side.
    const Vec2 step{index < targetIndex ? -START_DISTANCE : START_DISTANCE, 0};
    figure.SetPosition(_figureViews[targetIndex]->GetNode().Position() + step);
}

void StockView::RefreshStock() {
    RefreshTitle();
    while (_curMinIndex > std::max(Count() - VISIBLE_FIGURE_COUNT, 0)) ShiftWindowLeft();

    // With a window of 3 at index 1 of 5 figures, `end` is 4: figures 1 to 3 are shown, 0 leaves
    // to the left, 4 to the right, and both arrows appear.
    const int end = _curMinIndex + VISIBLE_FIGURE_COUNT;
    for (int i = 0; i < Count(); ++i) {
        if (i >= _curMinIndex && i < end) {
            _figureViews[i]->ReturnToRow();
        } else {
            _figureViews[i]->SlideOut(i < _curMinIndex ? -LEAVE_DISTANCE : LEAVE_DISTANCE, FIGURE_MOVE_DUR);
        }
    }
    LeftArrowButton->GetNode().SetActive(_curMinIndex > 0);
    RightArrowButton->GetNode().SetActive(end < Count());
}

void StockView::RefreshTitle() {
    StockText->SetTerm("GAME_STOCK_TITLE", Format("{0}/{1}", Count(), _figureCount));
}

void StockView::ShiftWindowLeft() {
    // Needs `_curMinIndex` above 0, and leaves the refresh to the caller. The right neighbour can
    // be missing after a removal, and then there is nothing to place the figure beside.
    if (--_curMinIndex + 1 < Count()) SetStartPosition(_curMinIndex, _curMinIndex + 1);
}

void StockView::OnLeftButtonPressed() {
    if (_curMinIndex == 0) return;
    ShiftWindowLeft();
    RefreshStock();
}

void StockView::OnRightButtonPressed() {
    const int next = _curMinIndex + VISIBLE_FIGURE_COUNT;
    if (next >= Count()) return;
    ++_curMinIndex;
    // Placed before the refresh shows it, as it may still be where it slid out.
    SetStartPosition(next, next - 1);
    RefreshStock();
}

}  // namespace App
