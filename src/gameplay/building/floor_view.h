#pragma once

#include "engine/scene/template.h"
#include "gameplay/building/cell_view.h"

namespace App {

class Floor;

/// The front of a floor: a part for each square, and any trim that appears only with the whole.
class FacadeView : public Component {
public:
    /// From the left. Each has a `Collider` that gives its extent, and plays its own transition when it is shown.
    std::vector<Handle<Node>> Parts;
};

/// Shows a floor: its cells, and the facade that covers them square by square.
class FloorView : public Component {
public:
    Handle<Node> FacadeContainer;
    /// Row by row from the bottom, each from the left.
    std::vector<Handle<CellView>> CellViews;

    void Init(const Template<FacadeView>& facade) { _facade = CreateFacade(facade); }
    void SetFloor(Floor& floor);

    void SetFacadePart(int part) { GetRectFacade(part).SetActive(true); }
    void RemoveFacadePart(int part) { GetRectFacade(part).SetActive(false); }
    void SetFullFacade();

    Node& GetRectFacade(int part) const { return *_facade->Parts.at(part); }

    /// In the building's world.
    Rect GetViewBounds() const;

private:
    FacadeView& CreateFacade(const Template<FacadeView>& facade) const;

    Handle<FacadeView> _facade;
    Handle<Floor> _floor;
};

}  // namespace App
