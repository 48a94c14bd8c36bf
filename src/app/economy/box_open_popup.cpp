#include "app/economy/box_open_popup.h"

#include "engine/scene/node.h"

namespace App {

void Box::SetText(int blockCount, int rotateCount, int deleteCount) const {
    const auto show = [](const Content& content, int count) {
        content.Holder->SetActive(count != 0);
        content.CountText->SetText(std::to_string(count));
    };
    show(BlockBooster, blockCount);
    show(RotationBooster, rotateCount);
    show(DeleteBooster, deleteCount);
}

void BoxOpenPopup::Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) {
    BasePopup::Init(view, popup, args);
    GetView()->SetChest(args.Get<bool>(0), args.Get<int>(1), args.Get<int>(2), args.Get<int>(3));
}

void BoxOpenPopupView::SetChest(bool isGold, int blockCount, int rotationCount, int deleteCount) const {
    MetalBox->GetNode().SetActive(!isGold);
    GoldBox->GetNode().SetActive(isGold);
    (isGold ? GoldBox : MetalBox)->SetText(blockCount, rotationCount, deleteCount);
}

void BoxOpenPopupView::Start() {
    TakeButton->PointerDown.Add(this, &BoxOpenPopupView::HidePopup);
}

}  // namespace App
