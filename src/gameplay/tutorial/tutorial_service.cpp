/*
 * Runs the tutorial as a counter, `_step`, moved on by events. Drops go through
 * `DoNextDropStepAsync`, while booster events, key changes and tab switches go through
 * `DoNextStepAsync`; both count the step, set up the controls for it and then have the view play
 * the same number. Events are not matched against the step, so the order holds because each step
 * enables only the control that leads to the next. `Construct` must have supplied the views before
 * `AppReadyEvent` can start a tutorial.
 */
#include "gameplay/tutorial/tutorial_service.h"

#include "app/economy/currency_service.h"
#include "app/economy/supply_service.h"
#include "app/lobby/lobby_service.h"
#include "app/lobby/menu_switcher_view.h"
#include "app/player/app_events.h"
#include "app/player/prefs.h"
#include "app/startup/debug_service.h"
#include "backend/api/tables/dravo_table_cities_item.h"
#include "base/clock.h"
#include "base/log.h"
#include "framework/events/event_dispatcher.h"
#include "gameplay/boosters/booster_service.h"
#include "gameplay/boosters/booster_view.h"
#include "gameplay/building/building_logic_service.h"
#include "gameplay/game_events.h"
#include "gameplay/stock/figure_view.h"
#include "gameplay/stock/stock_view.h"
#include "gameplay/tutorial/tutorial_view.h"
#include "platform/storage/preferences.h"
#include "services/ads/iad_service.h"
#include "services/analytics/analytics_service.h"

namespace App {
namespace {

using Tabs = MenuSwitcherView;

// `DoNextStepAsync` sends steps below 12 to `BeginRoundStep` and 12 to 16 to `BeginLobbyStep`.
// Reaching 17 ends the tutorial without a step of its own.
constexpr int FIRST_LOBBY_STEP = 12;
constexpr int LAST_STEP = 17;

/// Free, with all the time in the world and no rewards.
Dravo::Api::DravoTableCitiesItem TutorialCity() {
    Dravo::Api::DravoTableCitiesItem city;
    city.unlockLevelFame = 1000;
    city.gameTime = 10000;
    city.gameMaxFloors = 3;
    return city;
}

}  // namespace

TutorialService::TutorialService(AnalyticsService& analyticsService, LobbyService& lobbyService,
                                 BuildingLogicService& buildingLogicService, CurrencyService& currencyService,
                                 SupplyService& supplyService, BoosterService& boosterService,
                                 DebugService& debugService, IAdService& adService)
    : _analyticsService(analyticsService),
      _lobbyService(lobbyService),
      _buildingLogicService(buildingLogicService),
      _currencyService(currencyService),
      _supplyService(supplyService),
      _boosterService(boosterService),
      _debugService(debugService),
      _adService(adService) {
    EventDispatcher::AddListener<AppReadyEvent>(this, &TutorialService::CheckIfTutorialMustShown);
}

void TutorialService::Construct(TutorialView& tutorialView, StockView& stockView, MenuSwitcherView& menuSwitcherView) {
    _tutorialView = tutorialView;
    _stockView = stockView;
    _menuSwitcherView = menuSwitcherView;
    tutorialView.Init(_buildingLogicService, _analyticsService);
}

void TutorialService::Dispose() {
    EventDispatcher::RemoveListener<AppReadyEvent>(this, &TutorialService::CheckIfTutorialMustShown);
}

// A missing preference reads as 1, so a new install counts as due. The value stays 1 throughout
// the round and turns 0 in `EndTutorial`, or at once for a player who has fame.
bool TutorialService::IsTutorial() {
    return Preferences::GetInt(Prefs::IS_TUTORIAL, 1) == 1;
}

void TutorialService::CheckIfTutorialMustShown() {
    Log::Info("CheckIfTutorialMustShown");
    // Any fame means that the player has progress already, so the flag is cleared even if the
    // tutorial was never finished.
    if (_currencyService.GetUserValue(CurrencyType::FAME) != 0) {
        Preferences::SetInt(Prefs::IS_TUTORIAL, 0);
        EventDispatcher::Dispatch(NoAdsStateUpdated{});
        Log::Info("Tutorial skipped");
    } else if (IsTutorial() && _debugService.GetWithTutorial()) {
        StartTutorial();
    }
}

void TutorialService::StartTutorial() {
    Log::Info("Tutorial");
    // One of each is enough, since the script enables each booster once: BLOCK at step 3, ROTATION
    // at 5 and DELETE at 8.
    for (const BoosterType type : BOOSTER_TYPES) _boosterService.SetBoosterCount(type, 1);
    _stockView->SetTutorialState();
    _boosterService.SetTutorialState();
    // Without the play event, so that no energy is spent and no random event is armed.
    _lobbyService.OnPlayButtonPressed(true);
    _buildingLogicService.SetTutorialState(TutorialCity());
    _tutorialView->Show();
    _tutorialView->DoNextStepAsync(0);

    // Added last, so that the building has taken a drop or a booster by the time the script hears of it.
    EventDispatcher::AddListener<FigureEndDragEvent>(this, &TutorialService::OnDrop);
    EventDispatcher::AddListener<BoosterUsedEvent>(this, &TutorialService::DoNextStepAsync);
    EventDispatcher::AddListener<BoosterEffectEndedEvent>(this, &TutorialService::DoNextStepAsync);
    EventDispatcher::AddListener<FigureRotatedEvent>(this, &TutorialService::OnFigureRotated);
    EventDispatcher::AddListener<GameFinishedEvent>(this, &TutorialService::OnGameFinished);
}

void TutorialService::OnDrop(const FigureEndDragEvent& event) {
    DoNextDropStepAsync(event.FigureView);
}

void TutorialService::OnFigureRotated() {
    // One tap too many lays the bar flat again. The hand then asks for another before it shows the way.
    if (_step == 7) _tutorialView->DoNextStepAsync(_step);
}

// Handles a drop, or with a null `dropped` counts a further step for the same one. A rejected drop
// clears the cell state and leaves the step as it was, so the player can try again.
Task TutorialService::DoNextDropStepAsync(Handle<FigureView> dropped) {
    if (!_buildingLogicService.IsDropAccepted()) co_return _buildingLogicService.ResetPrevCellsState();

    CountStep();
    // The first drop counts three times over: the calls at steps 1 and 2 find the same shadow.
    const bool nested = _step <= 2;
    if (nested) {
        DoNextDropStepAsync(nullptr);
    } else if (_step == 3) {
        _buildingLogicService.PointForFigure.reset();
        // Fills add nothing while the count is 0. Step 5 raises it to 1 before it asks for the
        // next figure.
        _stockView->SetFigureCount(0);
        SetBoosterEnabled(BoosterType::BLOCK, true);
    } else if (_step == 8) {
        SetBoosterEnabled(BoosterType::DELETE, true);
        _stockView->SetClickable();
        _stockView->SetInteractable();
    }

    // Only the outermost call has a figure to remove. The inner ones pass null, so the first
    // figure is not removed three times.
    if (dropped) co_await _stockView->RemoveFromStockInTutorialAsync(*dropped);
    if (nested) co_return;
    _tutorialView->DoNextStepAsync(_step);
    // The shadow is cleared only here, after the nested calls have asked `IsDropAccepted` about
    // it.
    _buildingLogicService.ResetPrevCellsState();
}

// Hears both the use of a booster and the end of its effect, so each booster takes two steps:
// BLOCK, enabled at step 3, gives 4 when used and 5 when its effect ends.
Task TutorialService::DoNextStepAsync() {
    CountStep();
    if (_step == LAST_STEP) co_return EndTutorial();
    if (_step >= FIRST_LOBBY_STEP) {
        BeginLobbyStep();
    } else {
        co_await BeginRoundStep();
    }
    // Comes after the wait, so at steps 5 and 10 the view does not play until the fill is over.
    _tutorialView->DoNextStepAsync(_step);
}

void TutorialService::CountStep() {
    _analyticsService.TrackTutorial(++_step);
    Log::Info("{0} of Tutorial", _step);
}

// Steps 1 to 3, 8 and 11 have no case here, because accepted drops lead to them and
// `DoNextDropStepAsync` does their work.
Task TutorialService::BeginRoundStep() {
    StockView& stock = *_stockView;
    switch (_step) {
        case 4:
            _buildingLogicService.SetSelectStateWithout(_buildingLogicService.GetCell({1, 4}));
            SetBoosterEnabled(BoosterType::BLOCK, false);
            break;
        case 5:
            stock.SetFigureCount(1);
            co_await stock.FillStockInTutorialAsync();
            // The stock can be empty even after the fill, and `FirstFigure` is then null.
            if (stock.FirstFigure()) stock.FirstFigure()->RotateFigure(true);
            // Null exempts no figure: the new one is not to be dragged until step 7 allows it.
            stock.SetNotInteractableWithout(nullptr);
            // Only now: a player who got past step 7 during the wait would be left with a figure that cannot be
            // dragged.
            SetBoosterEnabled(BoosterType::ROTATION, true);
            break;
        case 6:
            SetBoosterEnabled(BoosterType::ROTATION, false);
            // The figure can be tapped from here on, but dragged only from the next step.
            stock.SetNotClickableWithout(stock.FirstFigure());
            break;
        case 7: stock.SetNotInteractableWithout(stock.FirstFigure()); break;
        case 9: SetBoosterEnabled(BoosterType::DELETE, false); break;
        case 10:
            co_await stock.FillStockInTutorialAsync();
            // The figure is looked up again for each turn, so the loop stops if the stock is
            // empty.
            for (int turn = 0; turn < 2 && stock.FirstFigure(); ++turn) stock.FirstFigure()->RotateFigure(true);
            break;
    }
}

void TutorialService::BeginLobbyStep() {
    // A tour of the keys and the depot. The round's end also ends the tutorial, so no player gets here at present.
    switch (_step) {
        case 12:
            return _menuSwitcherView->SetEnabledStateBtnMenu(false, {Tabs::SHOP_TAB, Tabs::SUPPLY_TAB, Tabs::HOME_TAB});
        case 13:
            _tutorialView->Show();
            _lobbyService.DisablePlayButton();
            _lobbyService.ShowMetalKey();
            // Stays subscribed over two steps: one key change leads from 13 to 14 and a later one
            // from 15 to 16, where it is removed.
            return _supplyService.OnKeyCountChanged.Add(this, &TutorialService::DoNextStepAsync);
        case 14:
            _menuSwitcherView->OnBtnMenuSwitched.Add(this, &TutorialService::OnBtnMenuSwitched);
            return _menuSwitcherView->SetEnabledStateBtnMenu(true, {Tabs::SUPPLY_TAB});
        case 15: return _menuSwitcherView->SetEnabledStateBtnMenu(false, {Tabs::SUPPLY_TAB});
        case 16:
            _supplyService.OnKeyCountChanged.Remove(this, &TutorialService::DoNextStepAsync);
            _menuSwitcherView->OnBtnMenuSwitched.Add(this, &TutorialService::OnBtnMenuSwitched);
            return _menuSwitcherView->SetEnabledStateBtnMenu(true, {Tabs::HOME_TAB});
    }
}

void TutorialService::OnBtnMenuSwitched() {
    // Serves for one switch only. Steps 14 and 16 each add it anew, so switches at other steps are
    // not counted.
    _menuSwitcherView->OnBtnMenuSwitched.Remove(this, &TutorialService::OnBtnMenuSwitched);
    DoNextStepAsync();
}

void TutorialService::SetBoosterEnabled(BoosterType type, bool enabled) const {
    _stockView->Booster(type).UiButton->SetInteractable(enabled);
}

void TutorialService::OnGameFinished() {
    _tutorialView->Hide();
    SetNormalStateInGameplay();
    EndTutorial();
}

// Undoes what `StartTutorial` set up for the round. The listener for the round's end is left to
// `EndTutorial`.
void TutorialService::SetNormalStateInGameplay() {
    EventDispatcher::RemoveListener<FigureEndDragEvent>(this, &TutorialService::OnDrop);
    EventDispatcher::RemoveListener<BoosterUsedEvent>(this, &TutorialService::DoNextStepAsync);
    EventDispatcher::RemoveListener<BoosterEffectEndedEvent>(this, &TutorialService::DoNextStepAsync);
    EventDispatcher::RemoveListener<FigureRotatedEvent>(this, &TutorialService::OnFigureRotated);
    _buildingLogicService.SetNormalState();
    _boosterService.SetNormalState();
    _stockView->SetNormalState();

    // The event takes these back at once, since the tutorial still counts as running. `RefreshAdState` has the last
    // word.
    _adService.Interstitial()->SetAllowed(true);
    _adService.Banner()->SetAllowed(true);
    EventDispatcher::Dispatch(NoAdsStateUpdated{});
}

// Reached from the round's end and from step 17. The second way does not pass through
// `OnGameFinished`, which is why the view is hidden here as well.
void TutorialService::EndTutorial() {
    EventDispatcher::RemoveListener<GameFinishedEvent>(this, &TutorialService::OnGameFinished);
    // Has to be written before the delayed event of `RefreshAdState`, so that its listeners find
    // the tutorial over.
    Preferences::SetInt(Prefs::IS_TUTORIAL, 0);
    _supplyService.SetNormalState();
    _lobbyService.SetNormalState();
    _menuSwitcherView->SetEnabledStateBtnMenu(true, {Tabs::SHOP_TAB, Tabs::SUPPLY_TAB, Tabs::HOME_TAB});
    _tutorialView->Hide();
    RefreshAdState();
    Log::Info("EndTutorial, IsTutorial = false");
}

// The caller does not wait for it, so `EndTutorial` returns while the two seconds run.
Task TutorialService::RefreshAdState() {
    co_await Delay(2000ms);
    EventDispatcher::Dispatch(NoAdsStateUpdated{});
}

}  // namespace App
