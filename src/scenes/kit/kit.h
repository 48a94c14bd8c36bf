#pragma once

// The pieces that every screen is made of. A text parameter is a term; an empty one leaves the text to the view.

#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/ui_view.h"
#include "engine/ui/widget.h"
#include "scenes/kit/theme.h"

namespace App {

// --- Texts

/// One line, which shrinks where room is short.
Widget Label(std::string term = {}, float size = Theme::LabelSize, Color color = Theme::White);
Widget Title(std::string term = {}, Color color = Theme::White);

/// Running text, which wraps.
Widget Note(std::string term = {}, float size = Theme::NoteSize, Color color = Theme::Mist);

/// A label with a text that is the same in every language, such as "0" or "+".
Widget Literal(std::string text, float size = Theme::LabelSize, Color color = Theme::White);

Widget LeftAligned(Widget text);

/// With a dark edge, to be read over the sky or a picture.
Widget Outlined(Widget graphic, float thickness = 4);

// --- Pictures and panels

/// At its own size, unless it is given another. An empty sprite leaves the picture to the view.
Widget Art(Sprite sprite = {});
Widget Icon(Sprite sprite, float size);

/// As many copies as fill the size it is given.
Widget Tiled(Sprite sprite);

/// A radius that makes a plate's ends round.
inline constexpr float ROUND = 1000;

Widget Plate(Color color, float radius = 0);

/// `content` with a plate behind it, the size of its own node.
Widget Backed(Widget content, Color color, float radius, float lip = 0);

/// A light card with a darker lower edge, and a sunken area within a dark panel.
Widget Card(Widget content, Color color = Theme::Cream);
Widget Well(Widget content);

/// The whole screen's sky, with a few clouds that drift.
Widget Sky();

/// Rays that turn slowly, to go behind a reward.
Widget Rays(float size, Color color = Theme::Amber);

// --- Counters

/// An icon and a number side by side. `Into` on `number` or on the whole reaches the text.
Widget Amount(Sprite icon, Widget number, float iconSize = 64);

/// The same on a dark pill, as in the top bar.
Widget Counter(Sprite icon, Widget number);

/// An amount on a dark pill of its own size, to be read on a button of any colour.
Widget Price(Sprite icon, Widget number);

/// A small disc for a count, to put at a corner.
Widget Badge(Widget content, Color color = Theme::Green);

/// A `ProgressBar`; give it a size.
Widget Bar(Color fill, Color track = Theme::Night);

// --- Controls

/// A `UIButton`. One made from a term has the term as its name.
Widget Button(std::string term, ButtonStyle style = Theme::Primary);
Widget Button(Widget content, ButtonStyle style = Theme::Primary);

/// A button with an icon before its text; the one for rewarded advertisements has their icon and colour.
Widget Button(Sprite icon, std::string term, ButtonStyle style);
Widget AdButton(std::string term, ButtonStyle style = Theme::Advert);

/// A square button with one of the white "glyphs/" pictures in the style's ink.
Widget GlyphButton(Sprite glyph, ButtonStyle style = Theme::Light, float size = 100, float radius = 30);

/// A card that is a button as a whole.
Widget CardButton(Widget content, Color color = Theme::Cream);

/// A `UIButton` with no face of its own.
Widget Pressable(Widget content);

/// A `TextField`; give it a width.
Widget InputField(std::string placeholderTerm);

/// A `ScrollView` on `content`; give it a size.
Widget Scrolling(Widget content);

// --- Views

/// Makes `content` a `UIView` that starts hidden, and slides in from and out to `side` or else fades.
Widget Sliding(Widget content, Side side = Side::None);

/// A dark panel with `content` filling its width.
Widget Sheet(Widget content);

/// A round "Close" button for a sheet's corner.
Widget CloseCross();

/// Dims and blocks the screen, and springs `body` up in its middle. `Popup` makes the `UIPopup` of a popup's template
/// and `Overlay` a plain `UIView` that can be shown again; apply either to the view's own node with `ApplyTo`.
Widget Popup(Widget body);
Widget Overlay(Widget body);

/// A popup on a sheet, with `corner` (a `CloseCross`, as a rule) over its edge.
Widget Dialog(Widget content, Widget corner = {});

}  // namespace App
