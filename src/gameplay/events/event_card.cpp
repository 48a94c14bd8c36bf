/*
 * These methods fill the faces of the option cards in an event. SetText is the one way in for a
 * card's number: it asks the virtual Describe for the wording, so a derived card changes only the
 * text and not how it is written. The skill and booster cards add pictures through setters of
 * their own, which work independently of the number.
 */
#include "gameplay/events/event_card.h"

#include "base/log.h"
#include "gameplay/round/clock_text.h"
#include "services/locale/locale_manager.h"

namespace App {

void EventCard::SetText(int param, bool isPositive) {
    if (ParamText) ParamText->SetText(Describe(param, isPositive));
}

std::string EventCard::Describe(int param, bool isPositive) const {
    return Format(isPositive ? "+{0}" : "-{0}", param);
}

// Remainders below 20 are kept whole, so the teens fall into the third form: 112 gives 12 and form
// 3, while 22 gives 2 and form 2, and 101 gives 1 and form 1. Zero gives form 3.
int EventCardWithAdditionalText::PluralForm(int count) {
    const int last = count % 100 < 20 ? count % 100 : count % 10;
    return last == 1 ? 1 : last >= 2 && last <= 4 ? 2 : 3;
}

// The sign is ignored, because the chosen term carries the whole wording.
std::string EventCardWithAdditionalText::Describe(int param, bool) const {
    return LocaleManager::FormatString(I2Text + std::to_string(PluralForm(param)), param);
}

std::string EventWithTimeCard::Describe(int param, bool isPositive) const {
    return (isPositive ? "+" : "-") + ClockText(param);
}

void EventWithSkillCard::SetSkill(SkillType skillType) {
    if (SkillText) SkillText->SetText(LocaleManager::GetString(SkillTerm(skillType)));
    SkillImage->SetSprite(Skills.SpriteOf(skillType));
}

void EventWithBoostersCard::SetImages(const std::array<BoosterType, 2>& boosterTypes) {
    for (std::size_t i = 0; i < BoosterImages.size(); ++i) {
        if (BoosterImages[i]) BoosterImages[i]->SetSprite(GetSprite(boosterTypes[i]));
    }
}

// A value past the end of the sprite table is logged and yields an empty sprite instead of reading
// out of range.
Sprite EventWithBoostersCard::GetSprite(BoosterType boosterType) const {
    const auto index = static_cast<std::size_t>(boosterType);
    if (index < BoosterSprites.size()) return BoosterSprites[index];
    Log::Error("Unknown booster type: {0}", index);
    return {};
}

}  // namespace App
