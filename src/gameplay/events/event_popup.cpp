/*
 * Runs an event from its opening to the player's choice. Init stores the case and has the view
 * build one card per option, and each card's button calls back into OnCardPressed. A choice either
 * closes the popup at once or leaves it open for an advertisement, whose successful result closes
 * it later. Init and Hide form a pair: the listener and the pause taken in the first are given
 * back in the second.
 */
#include "gameplay/events/event_popup.h"

#include "framework/scheduler/routine_controller.h"
#include "gameplay/events/positive_cases.h"
#include "gameplay/game_events.h"
#include "services/ads/ad_events.h"
#include "services/ads/ad_service.h"

namespace App {
namespace {

// Pointers to the three Case members behind one card, so that the popup and the view can treat the
// options by index. Overrides in the concrete cases are still reached through them.
struct Option {
    bool (Case::*IsAvailable)() const;
    bool (Case::*ChooseWithHide)();
    int (Case::*Param)() const;
};

// The row is the card's index from 0, while the members count from 1: card 0 uses Param1.
constexpr std::array<Option, 3> OPTIONS{{
    {&Case::CheckTriggerCondition1, &Case::ChooseOption1WithHide, &Case::Param1},
    {&Case::CheckTriggerCondition2, &Case::ChooseOption2WithHide, &Case::Param2},
    {&Case::CheckTriggerCondition3, &Case::ChooseOption3WithHide, &Case::Param3},
}};

}  // namespace

// The case must be stored before SetCase runs, because the view asks this popup which cards are
// available and that reads the case.
void EventPopup::Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) {
    BasePopup::Init(view, popup, args);
    _case = args.Get<std::shared_ptr<Case>>(0);
    GetView()->SetCase(*_case);
    EventDispatcher::AddListener<RewardedAdResultEvent>(this, &EventPopup::OnRewardedAdResult);
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = true});
}

// The visibility check makes a call on a hidden popup do nothing, so the case is not disposed
// again and no second resume event is sent.
void EventPopup::Hide() {
    if (!IsVisible()) return;
    BasePopup::Hide();
    _case->Dispose();
    EventDispatcher::RemoveListener<RewardedAdResultEvent>(this, &EventPopup::OnRewardedAdResult);
    EventDispatcher::Dispatch(GamePausedEvent{.IsPause = false});
}

std::optional<int> EventPopup::GetPriceForSkill(SkillType skillType) const {
    return SkillCase::PriceOf(skillType, _skillService, _appConfig);
}

bool EventPopup::CheckIfCardAvailable(std::size_t card) const {
    return std::invoke(OPTIONS.at(card).IsAvailable, *_case);
}

void EventPopup::OnCardPressed(std::size_t card) {
    // An advertisement that is about to open is a choice made, too.
    if (!IsVisible() || _adService.Rewarded()->IsBeingShown()) return;
    // True means the option is settled and the popup can go. False keeps it open, as when an
    // advertisement was started, and OnRewardedAdResult then takes over.
    if (std::invoke(OPTIONS.at(card).ChooseWithHide, *_case)) Hide();
}

// Only a successful result whose reward name contains the shared case marker counts, so other
// advertisements and failed ones leave the popup open.
void EventPopup::OnRewardedAdResult(const RewardedAdResultEvent& event) {
    if (event.Success && event.Reward.find(AdService::CASE_REWARD) != std::string::npos)
        RoutineController::StartRoutine(AdClosedWaitRoutine());
}

// The result can arrive while the advertisement is still on screen, so this checks once per frame
// and hides the popup only after it has gone.
Routine EventPopup::AdClosedWaitRoutine() {
    while (_adService.Rewarded()->IsBeingShown()) co_await NextFrame();
    Hide();
}

void EventPopupView::SetCase(const Case& event) {
    const CaseInfo& info = event.Info();
    PositiveTitle->SetActive(event.IsPositive());
    NegativeTitle->SetActive(!event.IsPositive());
    (event.IsPositive() ? PositiveTitleText : NegativeTitleText)->SetTerm(info.I2Text + "_TITLE");
    TextNote->SetTerm(info.I2Text + "_NOTE");
    EventPicture->SetSprite(info.EventSprite);

    EventPopup& popup = GetService();
    for (std::size_t i = 0; i < OPTIONS.size(); ++i) {
        // There must be at least as many containers as options, as `at` throws on a missing one.
        UIButton& button = *CardContainers.at(i);
        // The reference cast throws if the card's template does not carry an EventCard.
        auto& card = dynamic_cast<EventCard&>(info.Cards[i].Instantiate(button.Face.Get()));
        const bool available = popup.CheckIfCardAvailable(i);
        card.Disabled->SetActive(!available);
        button.SetInteractable(available);
        // The index is captured by value, since the loop variable is gone by the time of a press.
        button.PointerDown.Add(&popup, [&popup, i] { popup.OnCardPressed(i); });
        FillCard(card, i, event);
    }
}

// Skills sit one card later than their index: card 1 shows skills[0] and card 2 shows skills[1].
// With a single skill, card 2 is beyond the list, so its whole container is switched off and
// nothing else is filled.
void EventPopupView::FillCard(EventCard& card, std::size_t index, const Case& event) {
    const auto* skillEvent = dynamic_cast<const SkillCase*>(&event);
    if (auto* skillCard = dynamic_cast<EventWithSkillCard*>(&card); skillCard && skillEvent && index > 0) {
        const auto& skills = skillEvent->GetSkills();
        if (index > skills.size()) return CardContainers[index]->GetNode().SetActive(false);
        skillCard->SetSkill(skills[index - 1]);
        if (const auto price = GetService().GetPriceForSkill(skills[index - 1])) card.SetText(*price, false);
    }

    // The numbers of a skill event are prices.
    const int param = std::invoke(OPTIONS[index].Param, event);
    // A zero is left out except on the last card. The sign is plus for an ordinary positive event
    // (true != false), and minus both for a setback (false != false) and for a skill event (true
    // != true).
    if (param != 0 || index == OPTIONS.size() - 1) card.SetText(param, event.IsPositive() != (skillEvent != nullptr));

    const auto* partners = dynamic_cast<const PartnersCase*>(&event);
    if (auto* boostersCard = dynamic_cast<EventWithBoostersCard*>(&card); boostersCard && partners) {
        boostersCard->SetImages(partners->GetBoosterTypes());
    }
}

}  // namespace App
