#pragma once

#include "engine/geometry.h"

namespace App {

using namespace Velmor;

/// How a kind of button looks.
struct ButtonStyle {
    Color Face;
    Color Ink;
    float Height = 132;
    float FontSize = 48;

    constexpr ButtonStyle Small() const { return {Face, Ink, 96, 36}; }
    constexpr ButtonStyle Large() const { return {Face, Ink, 184, 76}; }
};

/// The game's colours and measures: a sunny building site in flat, rounded shapes.
namespace Theme {

inline constexpr Color Night = Color::Hex(0x22304A);
inline constexpr Color Raised = Color::Hex(0x31446A);
inline constexpr Color Cream = Color::Hex(0xFFF6E5);
inline constexpr Color Sand = Color::Hex(0xF3E2C0);
inline constexpr Color Amber = Color::Hex(0xFFB92E);
inline constexpr Color Green = Color::Hex(0x3DBE6B);
inline constexpr Color Brick = Color::Hex(0xE8703A);
inline constexpr Color Red = Color::Hex(0xE5484D);
inline constexpr Color Steel = Color::Hex(0x5F7FA6);
inline constexpr Color Teal = Color::Hex(0x2BA7B8);
inline constexpr Color Violet = Color::Hex(0xB983F5);
inline constexpr Color Grass = Color::Hex(0x7CC576);
inline constexpr Color SkyTop = Color::Hex(0x4FA8F0);
inline constexpr Color SkyHaze = Color::Hex(0xBFE3FA);
inline constexpr Color SkyBottom = Color::Hex(0xFFE9C4);
inline constexpr Color White = Color::Hex(0xFFFFFF);
/// Text of the second rank on a dark panel.
inline constexpr Color Mist = Color::Hex(0xB4C3E3);
/// Red that can be read on a dark panel.
inline constexpr Color Alarm = Color::Hex(0xFF7A7A);
inline constexpr Color Dim = Color::Hex(0x0E1524, 0.66f);

inline constexpr ButtonStyle Primary{Amber, Night};
inline constexpr ButtonStyle Confirm{Green, White};
inline constexpr ButtonStyle Advert{Teal, White};
inline constexpr ButtonStyle Light{Cream, Night};
inline constexpr ButtonStyle Quiet{Steel, White};
inline constexpr ButtonStyle Danger{Red, White};

inline constexpr float TitleSize = 68;
inline constexpr float LabelSize = 44;
inline constexpr float NoteSize = 40;
inline constexpr float CaptionSize = 32;

inline constexpr float Margin = 40;
inline constexpr float DialogWidth = 920;
/// The strip at the bottom of the screen that the banner advertisement takes while it shows.
inline constexpr float BannerHeight = 100;

}  // namespace Theme

/// The canvases, from back to front.
namespace Layers {

inline constexpr int Sky = -20;
inline constexpr int World = -10;
inline constexpr int LobbySky = -5;
inline constexpr int Screens = 0;
/// Rewards on their way to a counter: over the screen whose counter it is, and under whatever lies over the screen. One
/// that sets off from a popup flies in the popup's layer instead, over that popup and under any that opens after it.
inline constexpr int Flying = 5;
/// What lies over a screen without being a popup: the round's game-over sheets and the panel that sells boosters.
inline constexpr int Sheets = 8;
inline constexpr int Dragged = 10;
inline constexpr int Tutorial = 20;
inline constexpr int Popups = 30;
inline constexpr int Loader = 50;
/// What the game must say whatever is on the screen, even while it loads.
inline constexpr int Notices = 55;
inline constexpr int Advertisements = 60;

}  // namespace Layers

}  // namespace App
