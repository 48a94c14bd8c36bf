#pragma once

#include "app/popups/popup.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_button.h"

namespace App {

/// How to play, in a few pages. It does not pause the round.
class TutorialPopup : public PopupOf<class TutorialPopupView> {};

class TutorialPopupView : public PopupViewOf<TutorialPopup> {
public:
    Handle<UIButton> NextButton;
    Handle<UIButton> CloseButton;
    Handle<Text> ButtonText;
    Handle<Text> TutorialText;
    /// A term, a picture and a dot for each page.
    std::vector<std::string> Texts;
    std::vector<Handle<Node>> TutorialSteps;
    std::vector<Handle<Node>> Dots;

    void ShowTutorialPage(int num);

private:
    void Start() override;
    void OnEnable() override { ShowTutorialPage(0); }
};

}  // namespace App
