/*
 * Describes the popups about energy, money, fame and opened boxes, and the shop offer that can
 * also stand outside a popup. Each Build function composes a dialog, ties its changing parts to
 * the fields of the popup's view and applies the result to the popup's root node. Small helpers
 * give deals and prizes one look, and two of the popups get a sound as well. EconomyPopups lists
 * the builders, and the loader scene passes that list on to the popup container.
 */
#include "app/economy/box_open_popup.h"
#include "app/economy/buy_energy_popup.h"
#include "app/economy/city_service.h"
#include "app/economy/currency_service.h"
#include "app/economy/fame_up_popup.h"
#include "app/player/app_config.h"
#include "app/popups/no_ads_available_popup.h"
#include "app/popups/popup_factory_service.h"
#include "app/shop/shop.h"
#include "app/startup/audio_controller.h"
#include "scenes/kit/kit.h"
#include "scenes/lobby/lobby_scene.h"
#include "services/ads/iad_service.h"

namespace App {
namespace {

// Reaches the UIPopup that `Dialog` has made and hooks the sound to the start of showing, so it
// isn't played while the popup is built. `play` is a plain function pointer, so the callback can
// keep a copy.
Widget WithSound(Widget popup, void (*play)()) {
    return popup.With<UIPopup>([play](UIPopup& made) { made.ShowStarted.Add(play); });
}

/// A card with a picture, what there is to get, and the button that gets it.
Widget Deal(Sprite picture, Sprite icon, Handle<Text>& amount, Widget button) {
    return Card(
        Column({Art(std::move(picture)), Amount(std::move(icon), Label({}, 64, Theme::Night).Into(amount), 72), button})
            .Gap(20)
            .Across(Align::Fill));
}

/// One of the things that a popup hands out.
Widget Prize(Widget icon, Handle<Text>& amount) {
    // The fixed width keeps a row of prizes even, however long the amounts are. The depot page's
    // flying icons count on it, together with the row's gap of 24.
    return Backed(Column({icon, Label({}, 56).Into(amount)}), Theme::Raised, 36).Pad(24).Gap(10).Width(240);
}

void BuildNoAdsNotice(Node& root, NoAdsAvailablePopupView& view) {
    Dialog(Column({
               Title("POPUP_NO_ADS_TITLE"),
               Art("screens/no_ads"),
               Note("POPUP_NO_ADS_NOTE"),
               Button("BTN_OK").With<UIButton>(
                   [&view](UIButton& ok) { ok.PointerDown.Add(&view, &PopupView::HidePopup); }),
           }))
        .ApplyTo(root);
}

void BuildBuyEnergy(Node& root, BuyEnergyPopupView& view) {
    const Widget buy = Button(Price("icons/money", Label().Into(view.MoneyPriceText)));
    Dialog(Column({
               Title("POPUP_ENERGY_TITLE"),
               Note("POPUP_ENERGY_NOTE"),
               Row({
                       Deal("icons/energy_pile_1", "icons/energy", view.EnergyForAdsText,
                            AdButton("BTN_FREE").Into(view.AdsButton))
                           .Grow(),
                       Deal("icons/energy_pile_3", "icons/energy", view.EnergyForMoneyText,
                            buy.Named("Buy").Into(view.MoneyButton))
                           .Grow(),
                   })
                   .Gap(28),
           }),
           CloseCross().Into(view.BackButton))
        .ApplyTo(root);
}

void BuildShopPopup(Node& root, ShopPopupView& view) {
    Dialog(Column({Title("SHOP_TITLE"), ShopOffer(view.Content)}), CloseCross().Into(view.BackButton)).ApplyTo(root);
}

void BuildFameUp(Node& root, FameUpPopupView& view) {
    const auto prize = [](const char* icon, FameUpPopupView::Reward& reward) {
        // The icon flies out of a place of its own, so that the card keeps its shape, and over the popup.
        const Widget flying = Icon(icon, 128).At(Anchor::Center).Layer(Layers::Popups).Into(reward.Icon);
        // Two handles with different reach: `Holder` is the whole prize, while `Icon` is only the
        // picture that flies. The group keeps its 128 when the picture leaves.
        return Prize(Group({flying}).Size(128), reward.Amount).Into(reward.Holder);
    };
    const Widget level =
        Outlined(Label({}, 120), 7).At(Anchor::Center, {0, -10}).Named("Level").Into(view.FameLevelText);
    const Widget dialog = Dialog(Column({
        Title("POPUP_FAME_UP_TITLE"),
        Group({Rays(640, Theme::Violet), Icon("icons/fame", 340), level}).Height(400),
        Note("POPUP_FAME_UP_NOTE"),
        Row({prize("icons/money", view.Money), prize("depot/key_gold", view.GoldKey),
             prize("icons/energy", view.Energy)})
            .Gap(24),
        Pile({Button("BTN_COLLECT", Theme::Confirm).Into(view.CloseButton)})
            .Across(Align::Fill)
            .Height(Theme::Confirm.Height),
    }));
    WithSound(dialog, AudioController::PlayWin).ApplyTo(root);
}

Widget OpenedBox(const std::string& title, Sprite shut, Sprite open, Color rays) {
    // The content is made in a callback because its handles are fields of the Box component.
    // Capturing by value matters: `title` is a reference to a string that the caller makes from a
    // literal for this call only, and the copy outlives it.
    return Column({}).Gap(32).With<Box>([=](Box& box) {
        const auto prize = [](const char* icon, Box::Content& content) {
            return Prize(Icon(icon, 128), content.CountText).Into(content.Holder);
        };
        Widget()
            .Holding({
                Title(title),
                Group({
                          Group({Rays(640, rays)}).Stretch().Into(box.Glow),
                          Icon(shut, 400).At(Anchor::Center).Named("Shut").Into(box.Shut),
                          Icon(open, 400).At(Anchor::Center).Named("Open").Into(box.Open),
                      })
                    .Height(420),
                Row({prize("boosters/block", box.BlockBooster), prize("boosters/rotate", box.RotationBooster),
                     prize("boosters/delete", box.DeleteBooster)})
                    .Gap(24),
            })
            .ApplyTo(box.GetNode());
    });
}

// Both boxes are built into the one dialog, each with a handle of its own, and share the button
// below them.
void BuildBoxOpen(Node& root, BoxOpenPopupView& view) {
    const Widget dialog = Dialog(Column({
        OpenedBox("MENU_SUPPLY_DEPOT_METAL_BOX", "depot/box_metal", "depot/box_metal_open", Theme::Mist)
            .Into(view.MetalBox),
        OpenedBox("MENU_SUPPLY_DEPOT_GOLD_BOX", "depot/box_gold", "depot/box_gold_open", Theme::Amber)
            .Into(view.GoldBox),
        Button("BTN_COLLECT", Theme::Confirm).Into(view.TakeButton),
    }));
    WithSound(dialog, AudioController::PlayBoosterAdded).ApplyTo(root);
}

}  // namespace

Widget ShopOffer(Handle<Shop>& shop) {
    return Column({})
        .Gap(32)
        .Across(Align::Fill)
        .With<Shop>([](Shop& made) {
            // The note and the deal go straight onto the Shop's own node, so the column's gap and
            // fill set outside apply to them.
            made.GetNode().Add(Note("SHOP_NOTE"));
            made.GetNode().Add(Deal("icons/money_pile_3", "icons/money", made.ItemAdsMoneyText,
                                    AdButton("BTN_WATCH").Into(made.ItemAdsBtn)));
        })
        .Into(shop);
}

std::vector<PopupTemplate> EconomyPopups() {
    // A new builder must be added here, since this list is how the loader scene gets them.
    return {BuildNoAdsNotice, BuildBuyEnergy, BuildShopPopup, BuildFameUp, BuildBoxOpen};
}

}  // namespace App
