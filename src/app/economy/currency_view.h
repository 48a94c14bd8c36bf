#pragma once

#include "app/player/app.h"
#include "engine/scene/node.h"
#include "framework/container/declarations.h"

namespace App {

/// Where on the screen the top bar's icons are.
struct GravityPoints {
    Vec2 Money;
    Vec2 Fame;
    Vec2 Energy;
};

/// Knows where rewards should fly to.
class CurrencyView : public Component, public IRegistrable {
public:
    Handle<Node> MoneyIconGravityPoint;
    Handle<Node> FameIconGravityPoint;
    Handle<Node> EnergyIconGravityPoint;

    GravityPoints GetCurrenciesGravityPoints() const {
        return {MoneyIconGravityPoint->Position(), FameIconGravityPoint->Position(),
                EnergyIconGravityPoint->Position()};
    }
};

}  // namespace App
