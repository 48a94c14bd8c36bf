#pragma once

#include "engine/scene/node.h"
#include "gameplay/game_types.h"

namespace App {

using namespace Velmor;

class CellView;

/// One place of the building. Its point counts columns from the left and rows from the ground, over all floors.
class Cell : public Object {
public:
    Cell(CellView& view, Vec2 point);

    CellType Type() const { return _type; }
    BlackLightState State() const { return _state; }
    Vec2 Point() const { return _point; }

    /// With `withEvent`, a block is reported as placed, and so paid for.
    void SetType(CellType type, bool withEvent);
    void SetState(BlackLightState state);
    void InitCell();

    /// In the building's world.
    Vec2 GetPosition() const;
    Node& GetRect() const;

    void Dispose();

private:
    Handle<CellView> _view;
    CellType _type = CellType::EMPTY;
    BlackLightState _state = BlackLightState::NEUTRAL;
    Vec2 _point;
};

}  // namespace App
