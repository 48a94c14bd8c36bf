#pragma once

#include "app/popups/popup.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"

namespace App {

/// A box that opens, and the boosters in it.
class Box : public Component {
public:
    struct Content {
        Handle<Node> Holder;
        Handle<Text> CountText;
    };

    Content BlockBooster;
    Content RotationBooster;
    Content DeleteBooster;

    /// The box shut and open, and the glow behind it.
    Handle<Node> Shut;
    Handle<Node> Open;
    Handle<Node> Glow;

    void SetText(int blockCount, int rotateCount, int deleteCount) const;

    /// The shut box shakes and springs open, and the boosters that it held come out one by one.
    void PlayOpening() const;
};

/// Shows what a box held. Takes whether it is the gold one, and its block, rotation and delete boosters.
class BoxOpenPopup : public PopupOf<class BoxOpenPopupView> {
public:
    void Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) override;
};

class BoxOpenPopupView : public PopupViewOf<BoxOpenPopup> {
public:
    Handle<Box> MetalBox;
    Handle<Box> GoldBox;
    Handle<UIButton> TakeButton;

    void SetChest(bool isGold, int blockCount, int rotationCount, int deleteCount) const;

private:
    void Start() override;
};

}  // namespace App
