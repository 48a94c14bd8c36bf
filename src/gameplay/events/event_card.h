#pragma once

#include <string>

#include "gameplay/skills/skill_view.h"

namespace App {

/// The face of one option of a random event. This plain one shows its number with a sign.
class EventCard : public Component {
public:
    /// A card without a number leaves it out.
    Handle<Text> ParamText;
    /// Covers the card while its option is not open.
    Handle<Node> Disabled;

    void SetText(int param, bool isPositive);

protected:
    virtual std::string Describe(int param, bool isPositive) const;
};

/// Shows its number in words, as in "2 floors".
class EventCardWithAdditionalText : public EventCard {
public:
    /// The terms are this with a plural form's digit: 1 for one, 2 for a few and 3 for many.
    std::string I2Text;

    static int PluralForm(int count);

private:
    std::string Describe(int param, bool isPositive) const override;
};

/// Shows its number as minutes and seconds.
class EventWithTimeCard : public EventCard {
    std::string Describe(int param, bool isPositive) const override;
};

class EventWithSkillCard : public EventCard {
public:
    Handle<Image> SkillImage;
    Handle<Text> SkillText;
    SkillInfoDatabase Skills;

    /// Its name and picture.
    void SetSkill(SkillType skillType);
};

class EventWithBoostersCard : public EventCard {
public:
    /// For the first and the second booster on offer; a card may leave either out.
    std::array<Handle<Image>, 2> BoosterImages;
    /// By `BoosterType`.
    std::array<Sprite, BOOSTER_TYPES.size()> BoosterSprites;

    void SetImages(const std::array<BoosterType, 2>& boosterTypes);
    Sprite GetSprite(BoosterType boosterType) const;
};

}  // namespace App
