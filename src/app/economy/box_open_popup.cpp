/*
 * Fills a popup with the boosters from a box and animates the opening. Init unpacks the arguments
 * and hands them to the view, which shows either the metal or the gold box, sets its counts and
 * then starts the animation. The counts must come first, because the animation skips boosters that
 * they have hidden.
 */
#include "app/economy/box_open_popup.h"

#include <array>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace App {
namespace {

// The popup springs up first, so that the box is seen shut before it shakes.
constexpr float SETTLE_SECONDS = 0.35f;
// Time for one turn, so the six turns take 0.6 seconds.
constexpr float SHAKE_SECONDS = 0.1f;
// The last angle is zero, which leaves the box upright when it is swapped for the open one.
constexpr std::array SHAKE_DEGREES{-9.0f, 8.0f, -8.0f, 7.0f, -5.0f, 0.0f};
constexpr float PRIZE_SECONDS = 0.3f;
constexpr float PRIZE_STEP = 0.14f;

}  // namespace

void Box::SetText(int blockCount, int rotateCount, int deleteCount) const {
    const auto show = [](const Content& content, int count) {
        content.Holder->SetActive(count != 0);
        content.CountText->SetText(std::to_string(count));
    };
    show(BlockBooster, blockCount);
    show(RotationBooster, rotateCount);
    show(DeleteBooster, deleteCount);
}

void Box::PlayOpening() const {
    Shut->SetActive(true);
    Open->SetActive(false);
    Glow->SetAlpha(0);
    Sequence opening(GetNode());
    // A tween that changes nothing serves as a delay.
    opening.Append(Tweens::Value(GetNode(), 0, 0, SETTLE_SECONDS, [](float) {}));
    for (const float degrees : SHAKE_DEGREES) {
        opening.Append(Tweens::Rotate(*Shut, degrees, SHAKE_SECONDS).SetEase(Ease::InOutCubic));
    }
    opening.AppendCallback({this, [this] {
                                Shut->SetActive(false);
                                Open->SetActive(true);
                                Tweens::Punch(*Open, 0.18f, 0.45f);
                                Tweens::Fade(*Glow, 1, 0.3f);
                            }});

    int shown = 0;
    for (const Content* content : {&BlockBooster, &RotationBooster, &DeleteBooster}) {
        Node& prize = *content->Holder;
        prize.SetScale(0);
        if (!prize.Active()) continue;
        // Only visible boosters are counted, so a hidden one leaves no gap in the rhythm.
        const float wait = PRIZE_STEP * static_cast<float>(shown++);
        // Each prize has its own sequence, timed to follow the opening: 0.35 + 0.6 + 0.15 puts the
        // first at 1.1 seconds, the next at 1.24 and a third at 1.38.
        Sequence(prize)
            .Append(Tweens::Value(prize, 0, 0, SETTLE_SECONDS + SHAKE_SECONDS * SHAKE_DEGREES.size() + 0.15f + wait,
                                  [](float) {}))
            .Append(Tweens::Scale(prize, 1, PRIZE_SECONDS).SetEase(Ease::OutBack));
    }
}

void BoxOpenPopup::Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) {
    BasePopup::Init(view, popup, args);
    GetView()->SetChest(args.Get<bool>(0), args.Get<int>(1), args.Get<int>(2), args.Get<int>(3));
}

void BoxOpenPopupView::SetChest(bool isGold, int blockCount, int rotationCount, int deleteCount) const {
    MetalBox->GetNode().SetActive(!isGold);
    GoldBox->GetNode().SetActive(isGold);
    const Box& box = *(isGold ? GoldBox : MetalBox);
    box.SetText(blockCount, rotationCount, deleteCount);
    box.PlayOpening();
}

void BoxOpenPopupView::Start() {
    TakeButton->PointerDown.Add(this, &BoxOpenPopupView::HidePopup);
}

}  // namespace App
