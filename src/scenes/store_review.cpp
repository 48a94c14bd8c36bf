/*
 * Builds the rating popup: a dim plate that covers the screen and blocks the pointer, with a sheet
 * of text, picture, star slider and two buttons on it. The parts are handed to `StoreReviewPopup`,
 * which drives them.
 */
#include "scenes/store_review.h"

#include "engine/ui/progress_bar.h"
#include "engine/ui/ui_button.h"
#include "scenes/kit/kit.h"
#include "services/consent/store_review_popup.h"

namespace App {
namespace {

using Framework::StoreReviewPopup;

constexpr float STAR_SIZE = 140;

// As wide as `MAX_STARS` squares of 140, so the tiled picture repeats instead of stretching.
Widget Stars(const char* picture) {
    return Tiled(picture).Size(STAR_SIZE * StoreReviewPopup::MAX_STARS, STAR_SIZE);
}

/// The full stars show through a window that the slider widens.
Widget StarSlider() {
    return Stars("icons/star_empty").Named("Stars").With<Slider>([](Slider& slider) {
        // The full strip keeps its width and hangs from the left edge, so widening the fill
        // uncovers more stars and does not stretch them.
        slider.GetNode().Add(Group({Stars("icons/star").At(Anchor::Left)}).Stretch().Clipped().Into(slider.Fill));
    });
}

}  // namespace

void AddStoreReviewPopup(Node& root) {
    Node& node =
        root.Add(Plate(Theme::Dim).Stretch().Named("StoreReview").Layer(Layers::Popups).Pointer(PointerRole::Blocks));
    auto& popup = node.AddComponent<StoreReviewPopup>();
    node.Add(Sheet(Column({
                       Title("POPUP_REVIEW_TITLE"),
                       Art("screens/review"),
                       Note("POPUP_REVIEW_NOTE"),
                       StarSlider().Into(popup.StarsSlider),
                       Row({
                               Button("BTN_LATER", Theme::Quiet).Grow().Into(popup.CancelButton),
                               Button("BTN_RATE", Theme::Confirm).Grow().Into(popup.SubmitButton),
                           })
                           .Gap(24)
                           .Height(Theme::Confirm.Height),
                   }))
                 .Into(popup.Content));
}

}  // namespace App
