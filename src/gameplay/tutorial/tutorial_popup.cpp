/*
 * Shows one page at a time and rewires the next button for each, so the page number lives in the
 * button's handler and not in a field.
 */
#include "gameplay/tutorial/tutorial_popup.h"

#include "engine/scene/node.h"

namespace App {
namespace {

void ShowOnly(const std::vector<Handle<Node>>& nodes, int index) {
    if (index >= std::ssize(nodes)) return;
    for (const auto& node : nodes) node->SetActive(node == nodes[index]);
}

}  // namespace

void TutorialPopupView::ShowTutorialPage(int num) {
    if (num < 0) return;
    ShowOnly(TutorialSteps, num);
    ShowOnly(Dots, num);
    num < std::ssize(Texts) ? TutorialText->SetTerm(Texts[num]) : TutorialText->SetText({});

    const bool last = num + 1 >= std::ssize(TutorialSteps);
    ButtonText->SetTerm(last ? "BTN_GO" : "BTN_NEXT");
    // Each page adds its own handler. Without this, one press would also run those of earlier
    // pages.
    NextButton->PointerDown.Clear();
    NextButton->PointerDown.Add(this, [=, this] { last ? HidePopup() : ShowTutorialPage(num + 1); });
}

void TutorialPopupView::Start() {
    CloseButton->PointerDown.Add(this, &TutorialPopupView::HidePopup);
}

}  // namespace App
