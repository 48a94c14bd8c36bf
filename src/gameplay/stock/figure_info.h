#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/template.h"

namespace App {

using namespace Velmor;

class DraggableFigureView;
class FigureView;

/// One shape. Each figure in the stock has its own copy, as turning rewrites the points.
struct FigureInfo {
    std::string Name;
    Template<FigureView> FigureTemplate;
    Template<DraggableFigureView> DraggableFigureTemplate;
    Sprite FigureSprite;
    /// The cells, as whole offsets from the anchor cell.
    std::vector<Vec2> PointList;
};

/// Block id n of the weights table is entry n - 1.
struct FigureInfoDatabase {
    std::vector<FigureInfo> Figures;
};

/// The points after a quarter turn clockwise. The anchor is then the middle cell, or the lower and left of two.
std::vector<Vec2> TurnedClockwise(std::vector<Vec2> points);

}  // namespace App
