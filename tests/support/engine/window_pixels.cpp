/*
 * Measures where the ink of the scene's texts falls in a window of a given size, by drawing them
 * into a bitmap in memory. The drawn quads give each text's bounds in pixels, which are turned
 * back into screen units to be compared with the layout. Each text is then held against the
 * nearest plate round it, or the screen's sides if there is none, and against its neighbours in
 * rows and columns. Saving a picture is a separate path, which renders the whole world.
 */
#include "support/engine/window_pixels.h"

#include <map>
#include <optional>

#include <SDL_image.h>

#include "base/format.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl.h"
#include "engine/scene/scene_walk.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "engine/ui/stack.h"
#include "engine/ui/text.h"

namespace Velmor::Testing {
namespace {

std::string Show(const Rect& rect) {
    return fmt::format("({:.1f}, {:.1f})-({:.1f}, {:.1f})", rect.Min.X, rect.Min.Y, rect.Max.X, rect.Max.Y);
}

/// The names on the way down to the node, the nameless left out.
std::string PathOf(const Node& node) {
    std::string path;
    for (const Node* at = &node; at; at = at->Parent()) {
        // The walk goes upwards, so each name is put in front: "Close", then "Shop/Close".
        if (!at->Name().empty()) path = path.empty() ? at->Name() : at->Name() + '/' + path;
    }
    return path.empty() ? "a nameless node" : path;
}

bool HasPlate(const Node& node) {
    return std::ranges::any_of(node.Elements(), [](const Element* element) {
        return element->Enabled() && dynamic_cast<const Panel*>(element);
    });
}

using Inks = std::map<const Node*, Rect>;

/// Round what the node and all below it draw: a text's ink, or else the rectangle of a graphic.
std::optional<Rect> DrawnBounds(const Node& node, const Inks& inks) {
    // An inactive node hides all below it, so its children are not looked at either.
    if (!node.Active()) return std::nullopt;
    std::optional<Rect> bounds;
    // The bounds stay unset until something is drawn. Starting from a zero rectangle would stretch
    // them to the screen's origin.
    const auto add = [&bounds](const Rect& rect) { bounds = bounds ? bounds->Union(rect) : rect; };
    if (const auto ink = inks.find(&node); ink != inks.end()) {
        add(ink->second);
    } else if (std::ranges::any_of(node.Elements(), [](const Element* element) {
                   // Texts are left out here because one without ink has drawn nothing, and its
                   // node's rectangle would claim room that looks empty.
                   return element->Enabled() && dynamic_cast<const Graphic*>(element) &&
                          !dynamic_cast<const Text*>(element);
               })) {
        add(node.ScreenRect());
    }
    for (const auto& child : node.Children()) {
        if (const auto below = DrawnBounds(*child, inks)) add(*below);
    }
    return bounds;
}

/// The plate's rectangle less its row's or column's padding, which is the room that it gives its content.
Rect InsideOf(const Node& plate) {
    const Rect rect = plate.ScreenRect();
    const Stack* stack = plate.GetComponent<Stack>();
    // A plate without size would make the scale below divide by zero.
    if (!stack || plate.Size().X <= 0 || plate.Size().Y <= 0) return rect;
    // Padding is in the plate's own units and the rectangle in the screen's. A plate 100 wide that
    // shows 150 wide has a scale of 1.5, so a padding of 10 takes 15.
    const Vec2 scale{rect.Width() / plate.Size().X, rect.Height() / plate.Size().Y};
    const Margins& padding = stack->Padding;
    return Margins{padding.Left * scale.X, padding.Top * scale.Y, padding.Right * scale.X, padding.Bottom * scale.Y}
        .Inside(rect);
}

// Edges that coincide count as held.
bool Holds(const Rect& outer, const Rect& inner) {
    return inner.Min.X >= outer.Min.X && inner.Min.Y >= outer.Min.Y && inner.Max.X <= outer.Max.X &&
           inner.Max.Y <= outer.Max.Y;
}

// A negative amount shrinks the rectangle.
Rect Grown(const Rect& rect, float by) {
    return {rect.Min - Vec2{by, by}, rect.Max + Vec2{by, by}};
}

}  // namespace

std::string WindowPixels::Name() const {
    return Format("{0} x {1}", _width, _height);
}

float WindowPixels::Pixel() const {
    // The length of the transform's axis is the number of pixels to a screen unit, and this is its
    // inverse: at two pixels to the unit, a pixel is 0.5 units.
    return 1 / FitScreenInto({static_cast<float>(_width), static_cast<float>(_height)}).YAxis.Length();
}

// The results point to the scene's own texts, so they are good only as long as those live.
std::vector<WindowPixels::DrawnText> WindowPixels::DrawTexts() const {
    // The order of these declarations matters: they are destroyed in reverse, so the atlas goes
    // before the renderer it uses, and the renderer before its surface.
    Bitmap bitmap(_width, _height);
    const auto surface = AsSurface(bitmap);
    const SdlPointer<SDL_Renderer> output(SDL_CreateSoftwareRenderer(surface.get()));
    // A fresh atlas has room for everything, where a full one would leave out what is new until the next frame.
    Atlas atlas(output.get());
    DrawList list;
    const Transform toPixels = FitScreenInto({static_cast<float>(_width), static_cast<float>(_height)});
    const Transform toScreen = toPixels.Inverse();
    Painter painter(atlas, list, toPixels, true);

    std::vector<DrawnText> drawn;
    SceneWalk walk;
    for (const PlacedNode& placed : walk.BackToFront(Scenes::World())) {
        if (placed.Alpha <= 0) continue;
        for (Element* element : placed.Target->Elements()) {
            auto* text = dynamic_cast<Text*>(element);
            if (!text || !text->Enabled()) continue;
            painter.BeginNode(placed);
            // All texts share one list, so the count taken before drawing marks where this text's
            // quads begin.
            const std::size_t first = list.QuadCount();
            text->Draw(painter, placed.LocalRect);
            if (list.QuadCount() == first) continue;

            // A quad has four vertices: with 10 quads already in the list, this text starts at
            // vertex 40. The bounds begin at its first vertex and grow to take in the rest.
            const auto& vertices = list.Vertices();
            Rect pixels{vertices[first * 4].Position, vertices[first * 4].Position};
            for (std::size_t i = first * 4; i < vertices.size(); ++i) {
                pixels = pixels.Union({vertices[i].Position, vertices[i].Position});
            }
            // A glyph's bitmap has a clear pixel round its ink.
            drawn.push_back({text, toScreen.Bounds(Grown(pixels, -1))});
        }
    }
    return drawn;
}

std::vector<std::string> WindowPixels::Misfits() const {
    const float pixel = Pixel();
    const std::vector<DrawnText> drawn = DrawTexts();
    // The map has to be complete before the first check, since a text may be compared with a
    // neighbour that was drawn after it. A second text on the same node replaces the ink of the
    // first.
    Inks inks;
    for (const auto& [text, ink] : drawn) inks[&text->GetNode()] = ink;

    std::vector<std::string> misfits;
    for (const auto& [text, ink] : drawn) {
        const Node& node = text->GetNode();
        const auto report = [&](const std::string& fault) {
            const std::string term = text->Term().empty() ? "no term" : text->Term();
            misfits.push_back(Format("{0} \"{1}\" at {2}: its ink {3}, in its node {4}, {5}", term, text->GetText(),
                                     Name(), Show(ink), Show(node.ScreenRect()), fault));
        };

        // The search starts at the text's own node, which may itself have the plate.
        const Node* plate = &node;
        while (plate && !HasPlate(*plate)) plate = plate->Parent();
        if (plate) {
            // The ink's bounds are whole pixels, which may reach into the padding by less than one.
            const Rect inside = InsideOf(*plate);
            if (!Holds(Grown(inside, pixel), ink))
                report(Format("leaves {0}, inside {1}", PathOf(*plate), Show(inside)));
        } else if (ink.Overlaps(SCREEN_RECT) && (ink.Min.X < -pixel || ink.Max.X > SCREEN_SIZE.X + pixel)) {
            report("passes the screen's sides");
        }

        // Within a pixel of it, the ink touches it.
        const Rect reach = Grown(ink, pixel);
        // Climbs from the text and compares each node on the way with its siblings. It stops at
        // the plate, whose own neighbours are not compared with the text. Two texts that touch may
        // each report the other.
        for (const Node* at = &node; at && at != plate && at->Parent(); at = at->Parent()) {
            const Stack* stack = at->Parent()->GetComponent<Stack>();
            // Children of a pile are not compared with one another, and a node marked Ignore is
            // left out on either side of the comparison.
            if (!stack || stack->Direction == Axis::Pile || at->Hints().Ignore) continue;
            for (const auto& sibling : at->Parent()->Children()) {
                if (sibling.get() == at || sibling->Hints().Ignore) continue;
                // A glow that spreads beyond its widget lies behind what is beside it, and is not counted.
                auto bounds = DrawnBounds(*sibling, inks);
                if (bounds) bounds = bounds->Intersection(sibling->ScreenRect());
                if (bounds && reach.Overlaps(*bounds))
                    report(Format("touches {0}, at {1}", PathOf(*sibling), Show(*bounds)));
            }
        }
    }
    return misfits;
}

bool WindowPixels::SavePng(const std::filesystem::path& path) const {
    Bitmap bitmap(_width, _height);
    const auto surface = AsSurface(bitmap);
    const SdlPointer<SDL_Renderer> output(SDL_CreateSoftwareRenderer(surface.get()));
    Renderer renderer(output.get());
    renderer.Prepare(Scenes::World(), true);
    renderer.Submit({0, 0, 0, 1});
    // SDL may hold draw calls back in a batch, and without the flush the surface could be saved
    // before they reach it.
    SDL_RenderFlush(output.get());
    // IMG_SavePNG answers 0 for success. It makes no folders, so a path into one that does not
    // exist gives false.
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace Velmor::Testing
