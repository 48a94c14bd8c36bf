#pragma once

#include <optional>

#include "app/economy/currency_widget.h"

namespace App {

class SkillService;

/// The round's experience bar and level. It listens only while it is enabled.
class ExpUi : public Component {
public:
    Handle<CurrencyWidget> Counter;
    Handle<Text> ExpLevelText;

    void Init(SkillService& skillService);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnExpLevelChanged(int level, int maxValue);
    void OnExpValueChanged(int value, std::optional<Vec2> position);

    Handle<SkillService> _skillService;
};

}  // namespace App
