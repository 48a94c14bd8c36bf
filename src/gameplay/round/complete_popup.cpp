/*
 * Pays for a finished building. The popup looks up fame and money by height, and the view shows
 * them and runs the closing sequence. Init must hand the view its flight targets and currency
 * service first, since ShowAnim reads both. A press on the close button starts ShowAnim, which
 * flies the icons, has the popup pay, and then ends the round unless a level-up follows.
 */
#include "gameplay/round/complete_popup.h"

#include "app/economy/city_service.h"
#include "app/economy/currency_service.h"
#include "app/lobby/lobby_service.h"
#include "backend/api/tables/dravo_table_build_rewards_item.h"
#include "base/clock.h"
#include "base/log.h"
#include "gameplay/game_events.h"

namespace App {

void CompletePopup::Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) {
    BasePopup::Init(view, popup, args);
    GetView()->SetCurrencies(args.Get<GravityPoints>(1), _currencyService);
    // The lookup must come before SetRewards, which shows what it stored. With no row for the
    // height both amounts keep their initial 0, so the popup shows 0 and pays 0.
    GetCityRewards(args.Get<int>(0));
    GetView()->SetRewards(_famePoints, _money);
    _lobbyService.ShowTopView(false);
}

void CompletePopup::ReceiveRewards() {
    _currencyService.Add(CurrencyType::FAME, _famePoints, {});
    _currencyService.Add(CurrencyType::MONEY, _money, {});
}

void CompletePopup::GetCityRewards(int height) {
    const auto* row = _cityService.GetBuildRewards(height);
    if (!row) return Log::Error("The table BuildRewards has no row for height {0}", height);
    _famePoints = row->rewardFamePoints;
    _money = row->rewardMoney;
}

void CompletePopupView::SetCurrencies(GravityPoints currenciesGravityPos, CurrencyService& currencyService) {
    _currenciesGravityPos = currenciesGravityPos;
    _currencyService = currencyService;
}

void CompletePopupView::SetRewards(int famePoints, int money) {
    FameText->SetText(std::to_string(famePoints));
    MoneyText->SetText(std::to_string(money));
}

void CompletePopupView::TweenValue(const Handle<Text>& textfield, int startValue, int endValue, float duration) {
    if (!textfield) return;
    Tweens::Count(*textfield, startValue, endValue, duration,
                  [textfield](int value) { textfield->SetText(std::to_string(value)); });
}

void CompletePopupView::Start() {
    CloseButton->PointerDown.Add(this, &CompletePopupView::ShowAnim);
}

Task CompletePopupView::ShowAnim() {
    // The button goes first, so that a second press during the delays cannot start a second
    // payment.
    CloseButton->GetNode().SetActive(false);
    TweenCurrencyIcon(*MoneyImage, _currenciesGravityPos.Money);
    TweenCurrencyIcon(*FameImage, _currenciesGravityPos.Fame);
    // The tweens take 0.5 s of flight and 0.1 s of shrinking, 600 ms in all, so the payment comes
    // as the icons vanish. Change the durations together.
    co_await Delay(600ms);
    // Paid before IsLevelUp is asked, so that the answer comes with the new fame already added.
    GetService().ReceiveRewards();
    co_await Delay(200ms);

    // The fame popup that follows a level-up ends the round itself.
    const bool levelUp = _currencyService->IsLevelUp(0);
    Log::Info(levelUp ? "Level up!" : "Not a level up");
    if (!levelUp) EventDispatcher::Dispatch(GameFinishedEvent{});
    HidePopup();
}

void CompletePopupView::TweenCurrencyIcon(Canvas& icon, Vec2 endPos) const {
    icon.Order = FlyingOrder;
    Node& node = icon.GetNode();
    Sequence(node)
        .Append(Tweens::Move(node, endPos, 0.5f).SetEase(Ease::InOutCubic))
        .Append(Tweens::Scale(node, 0, 0.1f));
}

}  // namespace App
