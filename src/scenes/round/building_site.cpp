/*
 * Builds the scene of a round: the camera, the sky, the street, the crane, the foundation and the
 * roof, along with templates for floors and facades that are run later. BuildSite makes the camera
 * first, because the canvases, the crane and the templates all take its handle. Grounds then lays
 * the world out in interface units, and BuildSite scales the result down to world units. All three
 * cities are built at once with the first one active, and each gets its own set of facade
 * templates. Poses are functions of a time that runs from 0 to 1.
 */
#include <numbers>

#include "base/format.h"
#include "engine/tween/animator.h"
#include "gameplay/building/building_logic_view.h"
#include "gameplay/building/floor.h"
#include "scenes/round/effects.h"
#include "scenes/round/round_parts.h"

namespace App {
namespace {

// A square is as wide as a floor is high. The three wall parts stand at -SQUARE, 0 and SQUARE from
// the building's middle.
constexpr float SQUARE = Floor::ROWS * CELL;
/// The walls overlap a little, or a seam would show where their edges fall between pixels.
constexpr float WALL = SQUARE + 4;
constexpr float BUILDING_WIDTH = Floor::COLUMNS * CELL;
/// What shows of the foundation above the road.
constexpr float PLINTH = 56;
/// Enough for the view of a finished building of a hundred floors.
constexpr float LAND_WIDTH = 35 * SCREEN_SIZE.X;
// Styles are numbered from 1 and used in pairs, one pair to a city, so the count has to stay even.
constexpr int FACADE_STYLES = 6;

/// Raises the crane's head with the camera. The mast runs down inside it, so that it seems to stand still.
class CraneClimb : public Component {
public:
    // Both handles must be set before the first Update; Crane does so while building the node.
    Handle<Camera> Leader;
    Handle<Node> Mast;

private:
    void Update() override {
        // The camera's position is in world units and offsets are in interface units.
        const float climb = Leader->GetNode().Position().Y * WORLD_UNIT;
        GetNode().SetOffset({0, climb});
        // At a climb of 2.25 cells the mast's offset is 0.75, at 2.5 it is 0.5: either way it
        // stands 3 cells up in the world. At 3 it jumps to 4, which goes unseen only while the
        // mast's picture repeats once per cell.
        Mast->SetOffset({0, CELL - std::fmod(climb, CELL)});
    }
};

// Gives the widget a canvas of its own, so it can be ordered apart from the tree it hangs in.
Widget InWorld(Widget widget, Handle<Camera> camera, int order) {
    return widget.Layer(order).With<Canvas>([camera](Canvas& canvas) { canvas.WorldCamera = camera; });
}

/// Over all floors, whichever of them it comes from.
Widget Burst(Particles::Settings settings, Handle<Camera> camera) {
    // Read before settings is moved away below. The burst is given the longest life a particle can
    // have, so the last one is not cut short.
    const float seconds = settings.Life.Max;
    return Passing(InWorld(Emitting(std::move(settings)), camera, Layers::World + 1), seconds);
}

// Opacity falls evenly from 0.55 through 0.275 at half time to nothing.
Widget Flash(float seconds) {
    return Passing(Plate(Theme::White).Stretch(), seconds,
                   [](Node& plate, float time) { plate.SetAlpha(0.55f * (1 - time)); });
}

Widget BoardCell(Handle<Camera> camera) {
    return Icon("board/empty", CELL).Named("Cell").With<CellView>([camera](CellView& cell) {
        const Particles::Settings chips{.Sprites = {"effects/chip", "effects/spark"},
                                        .Colors = {Theme::Cream, Theme::Sand, Theme::Amber},
                                        .Count = 6,
                                        .Life{0.3f, 0.55f},
                                        .Speed{220, 460},
                                        .Size{16, 30},
                                        .Spin = 400,
                                        .Gravity = 900};
        cell.Trigger = cell.GetNode().AddComponent<Collider>();
        // Children are drawn in this order, so the block covers the scaffolding. The scaffolding's
        // node fills two handles, and the burst starts inactive so that it does not play when the
        // floor is built.
        Group({
                  Springing(Highlightable(Icon("board/scaffolding", CELL), 5), 0.4f, 0.25f)
                      .Into(cell.Armature)
                      .Into(cell.ArmatureBlacklight),
                  Springing(Icon("board/block", CELL), 1.25f, 0.22f).Into(cell.Block),
                  Icon("board/shadow", CELL).Into(cell.Blacklight),
                  Burst(chips, camera).Inactive().Into(cell.SetFX),
              })
            .ApplyTo(cell.GetNode());
    });
}

// Squares count from 0 at the left edge; the middle one is tinted more strongly to tell it from
// its neighbours.
Widget SquareFrame(int square) {
    return Plate(Color::Hex(0x2F8BEA, square == 1 ? 0.42f : 0.28f), 14)
        .With<Panel>([](Panel& frame) {
            frame.BorderWidth = 2;
            frame.BorderColor = Theme::White.WithAlpha(0.75f);
        })
        .Size(SQUARE)
        .At(Anchor::Left, {square * SQUARE, 0});
}

Template<FloorView> FloorTemplate(Handle<Camera> camera) {
    return [camera](Node& root, FloorView& view) {
        Group().Size(BUILDING_WIDTH, SQUARE).At(Anchor::Bottom).ApplyTo(root);
        root.SetCulled(true);
        // The frames go in before the cells and so lie behind them.
        for (int square = 0; square < Floor::SQUARES; ++square) root.Add(SquareFrame(square));
        // One description serves the whole floor: the loop places a copy of it for each cell, and
        // all of them are collected in CellViews.
        const Widget cell = BoardCell(camera).Into(view.CellViews);
        for (int i = 0; i < Floor::ROWS * Floor::COLUMNS; ++i) {
            // Cells run from left to right and then upwards. The integer division gives the row: i
            // = COLUMNS + 2 is column 2 of row 1, with its middle at 2.5 and 1.5 cells from the
            // bottom left corner.
            const Vec2 place = (Vec2(i % Floor::COLUMNS, i / Floor::COLUMNS) + Anchor::Center) * CELL;
            root.Add(cell.At(Anchor::BottomLeft, place, Anchor::Center));
        }
        // Added last, so a facade covers the cells.
        root.Add(Group().Stretch().Into(view.FacadeContainer));
    };
}

/// The last blocks are seen to land before the wall springs up over them.
void RaiseWall(Node& wall, float time) {
    // For the first quarter of the time this is 0, which keeps the wall invisible. At time 0.4375
    // it reaches 0.25, where the wall is already opaque, and at 1 it is 1. OutBack overshoots full
    // size before settling, which makes the spring.
    const float raised = std::max(time - 0.25f, 0.0f) / 0.75f;
    wall.SetAlpha(std::min(raised * 4, 1.0f));
    wall.SetScale(Lerp(0.55f, 1.0f, Eased(Ease::OutBack, raised)));
}

// The lambda copies the pointer in middle, not the text, so it has to be a string that outlives
// the template.
Template<FacadeView> FacadeTemplate(int style, const char* middle, Handle<Camera> camera) {
    return [=](Node& root, FacadeView& view) {
        const Particles::Settings sparks{.Sprites = {"effects/spark"},
                                         .Colors = {Theme::White, Theme::Amber},
                                         .Count = 16,
                                         .Life{0.5f, 0.8f},
                                         .Speed{500, 900},
                                         .Size{36, 64},
                                         .Spin = 200,
                                         .Drag = 3.5f};
        const Particles::Settings confetti{
            .Sprites = {"effects/confetti_1", "effects/confetti_2", "effects/confetti_3"},
            .Colors = {Theme::Amber, Theme::Green, Theme::Teal, Theme::Red, Theme::Violet},
            .Count = 60,
            .Life{0.9f, 1.5f},
            .Speed{700, 1700},
            .Direction{25, 155},
            .Size{24, 40},
            .Spin = 600,
            .Gravity = 1300,
            .Drag = 1.8f};
        root.Stretch();
        float x = -SQUARE;
        for (const char* side : {"left", middle, "right"}) {
            // Style 3 with the side "left" gives board/facade_3_left, so every style needs its
            // left, right, middle and, where used, door picture.
            const Widget wall = Entering(Icon(Format("board/facade_{0}_{1}", style, side), WALL), 0.5f, RaiseWall);
            // The sparks are the wall's sibling, not its child, so the wall's growing and fading
            // leave them alone.
            const Widget part = Group({wall, Burst(sparks, camera)});
            root.Add(part.Size(SQUARE).At(Anchor::Center, {x, 0}).With<Collider>().Into(view.Parts));
            x += SQUARE;
        }
        // The flash and then the confetti follow the walls, so the flash covers all three parts.
        root.Add(Flash(0.6f));
        root.Add(Burst(confetti, camera));
    };
}

Widget Crane(Handle<Camera> camera) {
    // The mast is one cell longer than the window that clips it. CraneClimb shifts it up by at
    // most one cell, so for a climb of zero or more neither end comes into view.
    constexpr float MAST_HEIGHT = 18 * CELL;
    return Group().Named("Crane").With<CraneClimb>([camera](CraneClimb& crane) {
        const Widget mast = Tiled("scenery/crane_mast").Size(56, MAST_HEIGHT).At(Anchor::Top).Into(crane.Mast);
        const Widget hook = Art("scenery/crane_hook").Scaled(0.45f).With<Animator>([](Animator& sway) {
            sway.Seconds = 5;
            // The angle is 5 at a quarter of the time, -5 at three quarters and 0 at both ends, so
            // the loop closes without a jump.
            sway.Pose = [](Node& node, float time) {
                node.SetRotation(5 * std::sin(2 * std::numbers::pi_v<float> * time));
            };
        });
        crane.Leader = camera;
        crane.GetNode().Add(Group({mast}).Size(56, MAST_HEIGHT - CELL).At(Anchor::Center, {}, Anchor::Top).Clipped());
        crane.GetNode().Add(hook.At(Anchor::Center, {-430, 60}, Anchor::Top));
        // Added last, so it is drawn over the mast's top and the hook's.
        crane.GetNode().Add(Art("scenery/crane_jib").At(Anchor::Center, {}, {500.0f / 640, 0}));
    });
}

// Places a widget by its distance from the building's middle and its height above the bottom edge.
Widget Standing(Widget widget, float x, float y = 0) {
    return widget.At(Anchor::Bottom, {x, y});
}

// The scale applies to the finished strip: a height of 420 at 1.6 shows as 672, and the width
// grows likewise.
Widget Skyline(const char* picture, float height, float scale) {
    return Standing(Tiled(picture).Size(LAND_WIDTH, height).Scaled(scale), 0);
}

/// Something that stands in the street, `x` from the building's middle.
struct Prop {
    const char* Picture;
    float X;
    // Used by entries that give just a picture and a place, such as the lamps.
    float Scale = 1.2f;
    /// Below the building's foot, for what stands on the ground in front of it.
    float Y = 0;
};

Widget Stand(const Prop& thing) {
    return Standing(Art(thing.Picture).Scaled(thing.Scale), thing.X, thing.Y);
}

/// What one city has around the building: the far side of the street and the street itself, of which most is seen
/// only when the camera draws back from the finished building, and the ground in front, which hides the foundation's
/// foot.
struct Surroundings {
    std::vector<Widget> Skyline;
    std::vector<Prop> Street;
    const char* Ground;
    /// On the ground in front.
    std::vector<Prop> Foreground;

    Widget Behind() const {
        // Copies the list, so the surroundings stay unchanged and can be built again. Street props
        // follow the skyline and stand in front of it.
        std::vector<Widget> parts = Skyline;
        for (const Prop& thing : Street) parts.push_back(Stand(thing));
        return Group(std::move(parts)).Stretch();
    }

    Widget InFront() const {
        // The ground hangs by its top from the bottom edge, so it begins at the building's foot
        // and reaches 300 down. It comes first in the list, or it would hide the props on it.
        std::vector<Widget> parts{Tiled(Ground).Size(LAND_WIDTH, 300).At(Anchor::Bottom, {}, Anchor::Top)};
        for (const Prop& thing : Foreground) parts.push_back(Stand(thing));
        return Group(std::move(parts)).Stretch();
    }
};

/// Houses along a river, on green hills.
Surroundings Riverside() {
    // Layers and props are listed from back to front. The first boat stands 760 left of the middle
    // and 96 below the building's foot.
    return {{Skyline("scenery/hills", 420, 1.6f), Skyline("scenery/houses", 360, 1.2f).Alpha(0.7f)},
            {{"scenery/house_2", -1540, 2},
             {"scenery/tree_2", -1300, 1.6f},
             {"scenery/house_3", -1060, 2},
             {"scenery/tree_1", -830, 1.5f},
             {"scenery/house_1", -640, 2},
             {"scenery/bush", -520, 1.4f},
             {"scenery/house_3", 660, 2},
             {"scenery/tree_1", 880, 1.5f},
             {"scenery/house_1", 1090, 2},
             {"scenery/tree_2", 1300, 1.6f},
             {"scenery/house_2", 1540, 2}},
            "scenery/riverbank",
            {{"scenery/boat", -760, 1.3f, -96}, {"scenery/boat", 1350, 1.1f, -100}}};
}

/// Towers, lamps and traffic.
Surroundings Downtown() {
    // The lamps and trees come after the towers in the list, so they stand in front of them.
    return {
        {Skyline("scenery/skyline_far", 640, 1.7f).Alpha(0.55f),
         Skyline("scenery/skyline_near", 440, 1.1f).Alpha(0.6f)},
        {{"scenery/tower_2", -1500, 1.6f},
         {"scenery/tower_4", -1190, 1.6f},
         {"scenery/tower_2", -880, 1.6f},
         {"scenery/tower_1", -600, 1.6f},
         {"scenery/tower_1", 1210, 1.6f},
         {"scenery/tower_2", 1510, 1.6f},
         {"scenery/tower_4", 900, 1.6f},
         {"scenery/tower_3", 610, 1.6f},
         {"scenery/lamp", -530},
         {"scenery/tree_1", -1040},
         {"scenery/lamp", 530},
         {"scenery/tree_1", 1060}},
        "scenery/ground",
        {{"scenery/car_1", -820, 1.3f, -58}, {"scenery/car_2", 880, 1.3f, -58}, {"scenery/truck", 1500, 0.8f, -60}}};
}

/// A beach, the sea, a lighthouse and the fair.
Surroundings Seaside() {
    // The sun is one of the skyline's widgets and comes first, so the mountains and the sea are
    // drawn over it.
    return {{Standing(Art("scenery/sun").Scaled(1.8f), -640, 1250), Skyline("scenery/mountains", 300, 2).Alpha(0.6f),
             Skyline("scenery/sea", 180, 1.2f)},
            {{"scenery/lighthouse", -800, 1.9f},
             {"scenery/tree_3", -560, 1.7f},
             {"scenery/tree_3", -1180, 1.5f},
             {"scenery/ferris_wheel", 840, 2},
             {"scenery/tree_3", 600, 1.7f},
             {"scenery/tree_3", 1480, 1.5f}},
            "scenery/beach",
            {{"scenery/parasol", -1000, 1.4f, -120},
             {"scenery/parasol", 760, 1.4f, -140},
             {"scenery/parasol", 1250, 1.3f, -110}}};
}

/// Everything that stands on the ground, on the building's bottom border.
Widget Grounds(BuildingLogicView& view) {
    const Handle<Camera> camera = view.BuildingCamera;
    const Widget roof = Art("board/roof").With<Animator>([](Animator& drop) {
        drop.Seconds = 0.45f;
        drop.Loops = false;
        drop.Pose = [](Node& node, float time) {
            // The roof falls faster and faster: halfway through the time it has come down a
            // quarter of the 420 units and is still 315 up. It is opaque after a third of the
            // time.
            node.SetOffset({0, 420 * (1 - Eased(Ease::InQuad, time))});
            node.SetAlpha(std::min(time * 3, 1.0f));
        };
    });
    // The handles are filled in when the tree is built, so the list must not move after this.
    const std::array cities{Riverside(), Downtown(), Seaside()};
    view.CityLooks.resize(cities.size());
    std::vector<Widget> behind;
    std::vector<Widget> inFront;
    for (std::size_t city = 0; city < cities.size(); ++city) {
        const auto part = [&](Widget widget, const char* depth) {
            // Runs twice for each city, so Surroundings gets both halves, named City1Behind and
            // City1InFront for the first.
            widget = widget.Named(Format("City{0}{1}", city + 1, depth)).Into(view.CityLooks[city].Surroundings);
            // Only the first city starts active, in step with the facade templates that BuildSite
            // picks as the default.
            return city == 0 ? widget : widget.Inactive();
        };
        behind.push_back(part(cities[city].Behind(), "Behind"));
        inFront.push_back(part(cities[city].InFront(), "InFront"));
    }
    // The order is the drawing order, from the far side of the street to the roof. The group is
    // just as high as the plinth: floors and roof start from its top edge, 56 units above the
    // road, while the street stands on its bottom edge.
    return Group({
                     Group(std::move(behind)).Stretch(),
                     Crane(camera).At(Anchor::TopRight, {36, 3 * SQUARE + 24}).Into(view.Crane),
                     Art("board/foundation").At(Anchor::Top),
                     Plate(Theme::Grass).Size(LAND_WIDTH, SCREEN_SIZE.Y).At(Anchor::Bottom, {0, -290}, Anchor::Top),
                     Group(std::move(inFront)).Stretch(),
                     Group().Named("Floors").At(Anchor::Top).Into(view.FloorContainer),
                     Group({Standing(roof, 0)}).Named("Roof").At(Anchor::Top).Inactive().Into(view.Roof),
                 })
        .Size(BUILDING_WIDTH, PLINTH)
        .With<Collider>([&view](Collider& border) { view.BottomBorder = border; });
}

/// The sky's blue deepens with height.
Widget UpperAir() {
    // Half opaque at the top and clear at the bottom, so its lower edge does not show against the
    // sky.
    return Plate(Color::Hex(0x1E6FD0, 0.5f))
        .With<Panel>([](Panel& air) { air.BottomColor = Theme::SkyTop.WithAlpha(0); })
        .Size(8 * SCREEN_SIZE.X, 2 * SCREEN_SIZE.Y)
        .At(Anchor::Center, {}, Anchor::Bottom);
}

}  // namespace

void BuildSite(Node& node, BuildingLogicView& view, Node& frame) {
    auto& camera = node.Add(Group().Named("Camera").At(Anchor::BottomLeft)).AddComponent<Camera>();
    // Half the screen's height in world units, so a widget as high as the screen, scaled by 1 /
    // WORLD_UNIT, fills the view exactly.
    camera.OrthographicSize = SCREEN_SIZE.Y / 2 / WORLD_UNIT;
    // The whole view rises with the banner, so that not even the finished building's door is behind it.
    camera.ScreenCenter = frame.Add(Group().At(Anchor::Bottom, {0, SCREEN_SIZE.Y / 2}));
    // Has to be set before Grounds runs, which reads the camera from the view.
    view.BuildingCamera = camera;
    view.StartPoint = frame.Add(Group().At(Anchor::Bottom, {0, STOCK_HEIGHT}));

    node.Add(Sky().Layer(Layers::Sky));
    // Grounds also sizes CityLooks, on which the loop over the cities below depends.
    const Widget world = Group({UpperAir().Into(view.Background), Grounds(view)});
    node.Add(InWorld(world, camera, Layers::World).At(Anchor::BottomLeft).Scaled(1 / WORLD_UNIT));

    view.FloorViewTemplate = FloorTemplate(camera);
    // Each city's building in the lobby wears one style, which the ground floor takes and every other floor above.
    for (std::size_t city = 0; city < view.CityLooks.size(); ++city) {
        // Cities 0, 1 and 2 get styles 1, 3 and 5, with 2, 4 and 6 for the alternate floors. A
        // fourth city would wrap round to 1.
        const int style = static_cast<int>(2 * city % FACADE_STYLES) + 1;
        view.CityLooks[city].FacadeTemplates = {FacadeTemplate(style, "door", camera),
                                                FacadeTemplate(style, "middle", camera),
                                                FacadeTemplate(style + 1, "middle", camera)};
    }
    // Matches the one city that starts active; front() needs the list to hold at least one city.
    view.FacadeTemplates = view.CityLooks.front().FacadeTemplates;
    view.CaseInfoDatabase = RandomEvents();
}

}  // namespace App
