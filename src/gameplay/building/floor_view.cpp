/*
 * Builds a floor's facade from a template with everything hidden, shows it whole when the floor is
 * complete, and measures its extent.
 */
#include "gameplay/building/floor_view.h"

#include "gameplay/building/floor.h"

namespace App {

void FloorView::SetFloor(Floor& floor) {
    _floor = floor;
}

void FloorView::SetFullFacade() {
    // Goes through the children rather than `Parts`, so that the trim appears too.
    for (const auto& child : _facade->GetNode().Children()) child->SetActive(true);
}

Rect FloorView::GetViewBounds() const {
    const auto extent = [](const Node& part) { return part.GetComponent<Collider>()->Bounds(); };
    Rect bounds = extent(GetRectFacade(0));
    for (const auto& part : _facade->Parts) bounds = bounds.Union(extent(*part));
    return bounds;
}

FacadeView& FloorView::CreateFacade(const Template<FacadeView>& facade) const {
    auto copy = facade.Build();
    // Hidden before the copy joins the container, so that no part plays its transition yet.
    for (const auto& child : copy->Children()) child->SetActive(false);
    return *FacadeContainer->Add(std::move(copy)).GetComponent<FacadeView>();
}

}  // namespace App
