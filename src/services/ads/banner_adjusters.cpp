/*
 * Moves screen elements between two layouts as the banner comes and goes. The base class turns the
 * shown and hidden events into two virtual calls, and each subclass answers them by placing the
 * views that still exist. `ApplyState` makes the same calls from the banner's present state, since
 * the events tell only of changes.
 */
#include "services/ads/banner_adjusters.h"

#include "base/clock.h"
#include "engine/ui/ui_view.h"

namespace App {

void BannerAdjuster::OnEnable() {
    EventDispatcher::AddListener<BannerShownEvent>(this, &BannerAdjuster::OnBannerShown);
    EventDispatcher::AddListener<BannerHiddenEvent>(this, &BannerAdjuster::OnBannerHidden);
}

void BannerAdjuster::OnDisable() {
    EventDispatcher::RemoveListener<BannerShownEvent>(this, &BannerAdjuster::OnBannerShown);
    EventDispatcher::RemoveListener<BannerHiddenEvent>(this, &BannerAdjuster::OnBannerHidden);
}

void BannerAdjuster::ApplyState(const IAdService& adService) {
    const IBannerAd* banner = adService.Banner();
    // An absent banner, where that format is not enabled, counts as hidden.
    banner && banner->IsShowing() ? OnBannerShown() : OnBannerHidden();
}

std::vector<Node*> BannerAdjuster::PresentViews() const {
    std::vector<Node*> present;
    for (const Handle<Node>& node : AdjustableViews) {
        // A handle may be empty, so the callers get only live nodes and need no checks of their
        // own.
        if (node) present.push_back(node.Get());
    }
    return present;
}

void BannerLocalPositionAdjuster::Place(Vec2 position) {
    for (Node* node : PresentViews()) node->SetLocalPosition(position);
}

void BannerUIOffsetAdjuster::Place(Vec2 min, Vec2 max) {
    for (Node* node : PresentViews()) node->SetCornerOffsets(min, max);
}

void BannerUIPositionAdjuster::Place(Vec2 position) {
    // Every earlier wait is stale now, whichever way it was to move its view.
    CancelTasks();
    for (Node* node : PresentViews()) {
        if (auto* view = node->GetComponent<UIView>()) {
            view->SetCustomStartPosition(position);
            AsyncAdjust(view, position);
        } else {
            node->SetAnchoredPosition(position);
        }
    }
}

// Looks every 100 ms: a view that becomes visible after 250 ms is moved at about 300 ms, one
// already visible without any wait.
Task BannerUIPositionAdjuster::AsyncAdjust(Handle<UIView> view, Vec2 position) {
    while (view && !view->IsVisible()) co_await Delay(100ms);
    // The loop also ends when the view is gone, so the handle is tested once more.
    if (view) view->GetNode().SetAnchoredPosition(position);
}

}  // namespace App
