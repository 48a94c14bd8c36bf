#pragma once

#include "app/economy/currency_ui.h"
#include "scenes/kit/kit.h"

namespace App {

/// The currencies' counters for a top bar, each a `CurrencyUi` with a button. Their icon is named "Icon".
Widget MoneyCounter();
Widget EnergyCounter();
Widget FameCounter();

/// A "+N" for `CurrencyWidget::ItemTemplate`, and a picture, that fly over everything.
Template<Text> FlyingLabel(Color color);
Template<Image> FlyingIcon(Sprite sprite, float size, Vec2 start = {});

/// A row along the top of the screen, as a `UIView` that slides in from above. The labels that fly to its counters set
/// off clear of one another.
Widget TopBar(std::vector<Widget> items);

Widget OptionsButton();

}  // namespace App
