#pragma once

#include <optional>

#include "app/popups/popup.h"
#include "engine/ui/ui_button.h"
#include "framework/scheduler/routine.h"
#include "gameplay/events/case.h"
#include "gameplay/events/event_card.h"
#include "services/ads/iad_service.h"

namespace App {

class AppConfig;
class SkillService;

/// Presents a random event and takes the player's one choice. Takes the `std::shared_ptr<Case>`. The round is paused
/// while it is open. Cards are counted from 0.
class EventPopup : public PopupOf<class EventPopupView> {
public:
    using Inject = Dependencies<SkillService, AppConfig, IAdService>;
    EventPopup(SkillService& skillService, AppConfig& appConfig, IAdService& adService)
        : _skillService(skillService), _appConfig(appConfig), _adService(adService) {}

    void Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) override;
    void Hide() override;

    std::optional<int> GetPriceForSkill(SkillType skillType) const;
    bool CheckIfCardAvailable(std::size_t card) const;
    void OnCardPressed(std::size_t card);

private:
    void OnRewardedAdResult(const RewardedAdResultEvent& event);
    Routine AdClosedWaitRoutine();

    SkillService& _skillService;
    AppConfig& _appConfig;
    IAdService& _adService;
    std::shared_ptr<Case> _case;
};

class EventPopupView : public PopupViewOf<EventPopup> {
public:
    /// One of the two is shown.
    Handle<Node> PositiveTitle;
    Handle<Node> NegativeTitle;
    Handle<Text> PositiveTitleText;
    Handle<Text> NegativeTitleText;
    Handle<Text> TextNote;
    Handle<Image> EventPicture;
    /// Each card is made on its button's face.
    std::vector<Handle<UIButton>> CardContainers;

    void SetCase(const Case& event);

private:
    void FillCard(EventCard& card, std::size_t index, const Case& event);
};

}  // namespace App
