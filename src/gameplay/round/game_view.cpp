/*
 * Puts together the parts of a round's screen and switches them as a group. Init stores the
 * services and connects what can work at once, while OnAppConfigInitialized finishes the parts
 * that wait for the configuration. Show and Hide set the flag by which GameService counts playing
 * time. ShowBuilding is the shared step that clears the stock and the game-over screens, both for
 * leaving the round and for showing the finished building.
 */
#include "gameplay/round/game_view.h"

#include "app/economy/currency_service.h"
#include "app/economy/currency_ui.h"
#include "app/options/options_popup.h"
#include "app/player/app_config.h"
#include "app/popups/popup_factory_service.h"
#include "app/shop/shop.h"
#include "framework/util/ui_button_util.h"
#include "gameplay/boosters/buy_booster_view.h"
#include "gameplay/building/building_logic_view.h"
#include "gameplay/round/clock_text.h"
#include "gameplay/round/game_service.h"
#include "gameplay/skills/exp_ui.h"
#include "gameplay/stock/stock_view.h"

namespace App {

void GameView::Init(GameService& gameService, IPopupFactoryService& popupFactory, IAdService& adService,
                    CurrencyService& currencyService, SkillService& skillService, AppConfig& appConfig) {
    _gameService = gameService;
    _popupFactory = &popupFactory;
    _adService = &adService;
    _currencyService = currencyService;
    _appConfig = appConfig;
    // Registered after the fields above are set, because the callback dereferences all four of the
    // others it needs: the factory, the advertisement service, the currency service and the
    // configuration.
    appConfig.AddOnInitializedCallback({this, &GameView::OnAppConfigInitialized});
    SpaceOut->Init(popupFactory, adService);
    GameExit->Init(popupFactory, adService);
    // The panel belongs to the stock but covers the game-over screens, so all three are told when
    // it starts to open or close. Those that are not up merely remember it.
    Stock->BuyBooster->UiView->ShowStarted.Add(this, &GameView::OnBuyBoosterShown);
    Stock->BuyBooster->UiView->HideStarted.Add(this, &GameView::OnBuyBoosterHidden);
    UIButtonUtil::AddOnPointerDownHandler(MoneyWidget->Button, {this, &GameView::OnMoneyWidgetPressed});
    ExpWidget->Init(skillService);
}

void GameView::OnBuyBoosterShown() {
    for (GameOverView* screen : Screens()) screen->MakeWayForPanel(true);
}

void GameView::OnBuyBoosterHidden() {
    for (GameOverView* screen : Screens()) screen->MakeWayForPanel(false);
}

void GameView::Show(bool instantly) {
    _isVisible = true;
    // Set before the top bar is shown, so that the widget already has it when it appears.
    MoneyWidget->NoAnimationWhenEnabled = true;
    GameTopView->Show(instantly);
    Stock->ShowView();
    Building->ShowView();
}

void GameView::Hide(bool instantly) {
    _isVisible = false;
    GameTopView->Hide(instantly);
    // Clears the stock and the game-over screens before the building itself is hidden, so none of
    // them stays up for the next round.
    ShowBuilding();
    Building->HideView();
    HideCompleteBuilding();
}

void GameView::SetTimerText(float seconds) {
    TimerText->SetText(ClockText(seconds));
    // The comparison is strict: 11 still has the normal colour and reads 0:11, while 10.9 has the
    // low one and reads 0:10. Time below zero is low too, and ClockText drops its sign, so -5
    // reads 0:05.
    TimerText->SetColor(seconds < LOW_TIME ? LowTimeColor : TimerColor);
}

void GameView::ShowBuilding() {
    Stock->HideView();
    HideSpaceOutView();
    HideTimeOutView();
    HideGameExitView();
}

void GameView::ShowCompleteBuilding() {
    // Only the top bar is hidden here, and _isVisible is left alone, so IsVisible keeps its value
    // until Hide.
    HideGameTopView();
    ShowBuilding();
    Fireworks->SetActive(true);
}

void GameView::HideCompleteBuilding() {
    Fireworks->SetActive(false);
}

void GameView::Awake() {
    for (const auto& button : {OptionsButton, OptionsSupplyButton}) {
        UIButtonUtil::AddOnPointerDownHandler(button, {this, &GameView::OnOptionsButtonPressed});
    }
    UIButtonUtil::AddOnPointerDownHandler(HelpButton, {this, &GameView::OnHelpButtonPressed});
}

void GameView::OnAppConfigInitialized() {
    // The time-out screen is initialised here and not with its two siblings, because its button
    // text reads the reward time from the configuration.
    TimeOut->Init(*_popupFactory, *_adService, *_appConfig);
    MoneyWidget->Init(*_currencyService);
    if (MoneySupplyWidget) MoneySupplyWidget->Init(*_currencyService);
}

void GameView::OnOptionsButtonPressed() {
    OptionsPopup::Toggle(*_popupFactory);
}

void GameView::OnHelpButtonPressed() {
    _gameService->ShowTutorialPopup();
}

void GameView::OnMoneyWidgetPressed() {
    _popupFactory->ShowPopup<ShopPopup>();
}

}  // namespace App
