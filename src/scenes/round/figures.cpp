/*
 * Turns a list of figures in the packaged JSON into a database, and supplies the templates that
 * draw a figure in the stock and under the finger. Each entry's points become both its tiled
 * sprite and its `PointList`, so that the picture and the shape agree. The two templates are the
 * same for all figures: they bind widgets to the view's handles and do not set a figure's own
 * picture.
 */
#include "scenes/round/figures.h"

#include <nlohmann/json.hpp>

#include "app/startup/audio_controller.h"
#include "base/fatal_error.h"
#include "base/format.h"
#include "engine/scene/collider.h"
#include "gameplay/stock/figure_view.h"
#include "platform/storage/packaged_files.h"
#include "scenes/round/effects.h"
#include "scenes/round/round_parts.h"

namespace App {
namespace {

constexpr float STOCK_SCALE = 0.62f;

/// A figure that goes while the delete booster marks it goes with a bang.
class DemolitionSound : public Component {
    void OnDestroy() override {
        // The state is read from a `FigureView` on the same node, so this component belongs on the
        // root of the figure's template, where `BuildFigure` puts it.
        const FigureState state = GetNode().GetComponent<FigureView>()->State();
        if (state == FigureState::DELETE || state == FigureState::SAVE_ROTATION_AND_DELETE)
            AudioController::PlayBombExplosion();
    }
};

// The one widget is bound to both `FigureImage` and `FigureShadow` by its callers, and its outline
// starts switched off.
Widget Bricks(float outline) {
    return Highlightable(Art(), outline).With<Image>([](Image& image) { image.KeepsUpright = true; });
}

void BuildFigure(Node& root, FigureView& view) {
    view.PictureScale = STOCK_SCALE;
    // This leaves 256 - 24 = 232 of the slot's height for the picture.
    view.Room = FIGURE_SLOT.Y - 24;
    view.WorldUnit = WORLD_UNIT;
    Group({
              Bricks(16).Into(view.FigureImage).Into(view.FigureShadow),
              Pulsing(Icon("icons/rotate_marker", 64))
                  .At(Anchor::BottomRight, {-40, 44}, Anchor::Center)
                  .Inactive()
                  .Into(view.RotationIcon),
          })
        .Size(FIGURE_SLOT.X, FIGURE_SLOT.Y)
        .With<DemolitionSound>()
        .ApplyTo(root);
}

void BuildDraggedFigure(Node& root, DraggableFigureView& view) {
    root.Add(Bricks(6).Into(view.FigureImage).Into(view.FigureShadow));
    // At 0.02 a side the collider is in effect a point. It has a node of its own, so the size of
    // the picture does not affect it.
    root.Add(Group().Size(0.02f)).AddComponent<Collider>(Collider::Kind::Moving);
    view.Draggable = root.AddComponent<DraggableObject>();
}

}  // namespace

// The `try` spans the whole function, so an unknown list name, a missing key or a point with one
// coordinate ends in the same `FatalError` as broken JSON. An empty list is no error and gives an
// empty database.
FigureInfoDatabase LoadFigures(std::string_view list) try {
    const auto file = nlohmann::json::parse(PackagedFiles::Require("figures.json"));
    FigureInfoDatabase database;
    for (const auto& figure : file.at(std::string(list))) {
        std::vector<Vec2> points;
        for (const auto& point : figure.at("points"))
            points.push_back({point.at(0).get<float>(), point.at(1).get<float>()});
        database.Figures.push_back({
            .Name = figure.at("name").get<std::string>(),
            .FigureTemplate = BuildFigure,
            .DraggableFigureTemplate = BuildDraggedFigure,
            .FigureSprite = Sprite::Tiles("board/block", points),
            .PointList = points,
        });
    }
    return database;
} catch (const nlohmann::json::exception& error) {
    throw FatalError(Format("The packaged file figures.json is damaged: {0}", error.what()));
}

}  // namespace App
