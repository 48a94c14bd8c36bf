#pragma once

#include "app/player/app.h"
#include "base/task.h"
#include "engine/scene/node.h"
#include "services/ads/iad_service.h"

namespace Velmor {
class UIView;
}

namespace App {

/// Moves screen elements out of the banner's way and back. It hears of the banner only while it is enabled.
class BannerAdjuster : public Component {
public:
    std::vector<Handle<Node>> AdjustableViews;

protected:
    virtual void OnBannerShown() = 0;
    virtual void OnBannerHidden() = 0;

    void ApplyState(const IAdService& adService);
    std::vector<Node*> PresentViews() const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Sets local positions. Listed with a container's `AutoResolve`, it also starts in the banner's present state.
class BannerLocalPositionAdjuster : public BannerAdjuster {
public:
    Vec2 BannerHiddenPosition;
    Vec2 BannerVisiblePosition;

    void Construct(IAdService& adService) { ApplyState(adService); }

private:
    void OnBannerShown() override { Place(BannerVisiblePosition); }
    void OnBannerHidden() override { Place(BannerHiddenPosition); }
    void Place(Vec2 position);
};

/// Sets the corners' offsets from their anchors. Listed with a container's `AutoResolve`, it also starts in the
/// banner's present state.
class BannerUIOffsetAdjuster : public BannerAdjuster {
public:
    Vec2 BannerHiddenOffsetMin;
    Vec2 BannerHiddenOffsetMax;
    Vec2 BannerVisibleOffsetMin;
    Vec2 BannerVisibleOffsetMax;

    void Construct(IAdService& adService) { ApplyState(adService); }

private:
    void OnBannerShown() override { Place(BannerVisibleOffsetMin, BannerVisibleOffsetMax); }
    void OnBannerHidden() override { Place(BannerHiddenOffsetMin, BannerHiddenOffsetMax); }
    void Place(Vec2 min, Vec2 max);
};

/// Sets anchored positions. A node with a `UIView` is moved only once that is visible, so as not to cross its
/// animation.
class BannerUIPositionAdjuster : public BannerAdjuster {
public:
    Vec2 BannerHiddenPosition;
    Vec2 BannerVisiblePosition;

private:
    void OnBannerShown() override { Place(BannerVisiblePosition); }
    void OnBannerHidden() override { Place(BannerHiddenPosition); }
    void Place(Vec2 position);
    Task AsyncAdjust(Handle<UIView> view, Vec2 position);
};

}  // namespace App
