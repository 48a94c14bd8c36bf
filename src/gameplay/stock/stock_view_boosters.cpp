/*
 * Ties the booster buttons to the booster service: presses go out to it, and its count and gain
 * signals come back as label texts and flying copies. Each button's blacklight state records
 * whether its booster is selected, and so decides whether a press uses or cancels it.
 * `InitBoosters` dereferences `_services`, which must be filled by then.
 */
#include "app/player/app_config.h"
#include "gameplay/boosters/booster_service.h"
#include "gameplay/stock/stock_view.h"

namespace App {

// Any state but NEUTRAL counts, not SELECT alone.
bool StockView::IsBoosterSelected() const {
    return std::ranges::any_of(BOOSTER_TYPES, [this](BoosterType type) {
        return Booster(type).BlacklightState() != BlackLightState::NEUTRAL;
    });
}

// A null `boosterView` matches no button, so all of them change.
void StockView::SetEnabledBoostersStateWithout(bool isActive, const BoosterView* boosterView) {
    for (const BoosterButton& button : BoosterButtons) {
        if (button.View != boosterView) button.View->UiButton->SetInteractable(isActive);
    }
}

void StockView::SetNeutralBoostersState() {
    for (const BoosterType type : BOOSTER_TYPES) {
        // The state has to be read before the reset below, which applies to every booster,
        // selected or not.
        if (Booster(type).BlacklightState() == BlackLightState::SELECT) {
            BuyBooster->IsVisible() ? HideBuyBoosterView() : _services->Boosters.CancelBooster(type);
        }
        Booster(type).SetBlacklightState(BlackLightState::NEUTRAL);
    }
}

void StockView::DecreaseBooster(BoosterType type) {
    _services->Boosters.ConsumeBooster(type);
}

void StockView::InitBoosters() {
    _services->Boosters.OnBoosterCountChanged.Add(this, &StockView::UpdateBoosterText);
    _services->Boosters.OnBoosterCountIncreased.Add(this, &StockView::AnimateBoostersIncrease);
    for (const BoosterType type : BOOSTER_TYPES) {
        Booster(type).UiButton->PointerDown.Add(this, [this, type] { OnBoosterButtonPressed(type); });
    }
    // The buy panel is initialised from this callback, so it depends on the app config being
    // ready.
    _services->Config.AddOnInitializedCallback({this, &StockView::OnAppConfigInitialized});
}

void StockView::OnAppConfigInitialized() {
    BuyBooster->Init(*_services, {this, &StockView::SetNeutralBoostersState});
}

void StockView::UpdateBoosterText() {
    for (const BoosterType type : BOOSTER_TYPES) Booster(type).SetCountText(_services->Boosters.GetBoosterCount(type));
}

void StockView::OnBoosterButtonPressed(BoosterType type) {
    if (Booster(type).BlacklightState() != BlackLightState::SELECT) return _services->Boosters.UseBooster(type);
    if (BuyBooster->IsVisible()) HideBuyBoosterView();
    _services->Boosters.CancelBooster(type);
}

void StockView::OnBoosterEffectEnded(const BoosterEffectEndedEvent& event) {
    Booster(event.BoosterType).SetBlacklightState(BlackLightState::NEUTRAL);
}

void StockView::AnimateBoostersIncrease(BoosterType type, int count) {
    // The depot adds boosters too, while the stock is hidden.
    if (!IsRunning()) return;
    const BoosterButton& button = BoosterButtons.at(static_cast<int>(type));
    BoosterView& copy = button.IncomeTemplate.Instantiate(*button.IncomeSpawnPoint);
    copy.SetCountText(count);

    Node& item = copy.GetNode();
    // A finished copy destroys itself and leaves an empty handle. Dropping those here keeps the
    // list from growing with every gain.
    std::erase(_boosterParticles, Handle<Node>());
    _boosterParticles.emplace_back(item);
    // The button's position is read once, as the sequence is built, so a copy does not follow a
    // button that moves during the flight.
    Sequence(item)
        .Append(Tweens::Scale(item, 1.5f, 0.4f))
        .Append(Tweens::Move(item, button.View->GetNode().Position(), 0.4f))
        .Join(Tweens::Scale(item, 1, 0.3f))
        .OnComplete({&item, &Node::Destroy});
}

void StockView::OnDisable() {
    // The member is emptied before the first `Destroy`, and copies that have already landed are
    // skipped as empty handles.
    for (const auto& item : std::exchange(_boosterParticles, {})) {
        if (item) item->Destroy();
    }
}

}  // namespace App
