/*
 * Carries experience and level from SkillService to the widgets. OnEnable reads the present state
 * and subscribes, and OnDisable unsubscribes, so changes missed while disabled are caught up at
 * the next enabling.
 */
#include "gameplay/skills/exp_ui.h"

#include "gameplay/skills/skill_service.h"

namespace App {

void ExpUi::Init(SkillService& skillService) {
    _skillService = skillService;
}

void ExpUi::OnEnable() {
    // Init must come before the enabling, or nothing is subscribed until the next one.
    if (!_skillService) return;
    if (Counter) Counter->SetValueInstantly(_skillService->Exp());
    _skillService->ExpValueChangedCallback.Add(this, &ExpUi::OnExpValueChanged);
    _skillService->ExpLevelChangedCallback.Add(this, &ExpUi::OnExpLevelChanged);
    OnExpLevelChanged(_skillService->ExpLevel(), _skillService->NextThreshold());
}

void ExpUi::OnDisable() {
    if (!_skillService) return;
    _skillService->ExpValueChangedCallback.Remove(this, &ExpUi::OnExpValueChanged);
    _skillService->ExpLevelChangedCallback.Remove(this, &ExpUi::OnExpLevelChanged);
}

void ExpUi::OnExpLevelChanged(int level, int maxValue) {
    if (!Counter || !ExpLevelText) return;
    ExpLevelText->SetText(std::to_string(level));
    if (auto* bar = dynamic_cast<CurrencyProgessorWidget*>(Counter.Get())) {
        bar->SetMaxValue(maxValue);
        // The value is set again because its share of the bar depends on the new maximum. Without
        // a position it does not start from a place on the screen.
        OnExpValueChanged(_skillService->Exp(), std::nullopt);
    }
}

void ExpUi::OnExpValueChanged(int value, std::optional<Vec2> position) {
    if (Counter) position ? Counter->SetValue(value, *position) : Counter->SetValue(value, false);
}

}  // namespace App
