/*
 * Turns a figure's cells and picks their new anchor.
 */
#include "gameplay/stock/figure_info.h"

namespace App {

std::vector<Vec2> TurnedClockwise(std::vector<Vec2> points) {
    if (points.empty()) return points;
    for (Vec2& point : points) point = {point.Y, -point.X};

    Rect box{points.front(), points.front()};
    for (const Vec2 point : points) box = box.Union({point, point});
    // Two cells side by side give a width of 1, halved and floored to 0, so the left one wins.
    const Vec2 anchor = box.Min + Vec2{std::floor(box.Width() / 2), std::floor(box.Height() / 2)};
    for (Vec2& point : points) point += -anchor;
    return points;
}

}  // namespace App
