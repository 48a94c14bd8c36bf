/*
 * Lays out a node's children in a row, a column or a pile. `Measure` finds their sizes both for
 * `ContentSize`, which reports the room wanted, and for `Arrange`, which divides the room given.
 * `SlidingRow` keeps this layout but only notes the horizontal places, and its `Update` moves the
 * children towards them.
 */
#include "engine/ui/stack.h"

#include "base/clock.h"
#include "engine/scene/node.h"

namespace Velmor {
namespace {

/// How much of the spare room lies before what is aligned.
float Lead(Align align) {
    // `Fill` also gives the middle, which matters for items that do not stretch.
    return align == Align::Start ? 0 : align == Align::End ? 1 : 0.5f;
}

}  // namespace

Vec2 Stack::ContentSize(float maxWidth) {
    const auto items = Measure({maxWidth - Padding.Total().X, 0}, false);
    Rect box;
    for (const Item& item : items) box = box.Union({{}, item.Size});
    // The box holds the largest width and height; along the axis the items add up instead.
    if (Direction != Axis::Pile) Main(box.Max) = Length(items);
    return box.Max + Padding.Total();
}

void Stack::Arrange(const Rect& rect) {
    const Rect inner = Padding.Inside(rect);
    Vec2 room = inner.Size();
    auto items = Measure(room, true);

    const float spare = Main(room) - Length(items);
    const bool spread = Along == Align::Fill && items.size() > 1;
    // Three items of 60 with a `Gap` of 10 in a room of 300 leave 100 spare, so the gap becomes 60
    // and they start at 0, 120 and 240.
    const float gap = Gap + (spread ? spare / (items.size() - 1) : 0);
    float reached = spread ? 0 : spare * Lead(Along);
    for (auto& [child, size] : items) {
        // From the upper left corner, downwards.
        Vec2 start = (room - size) * Lead(Across);
        if (Direction != Axis::Pile) Main(start) = std::exchange(reached, reached + Main(size) + gap);
        child->SetLaidOutSize(size);
        // `start` runs downwards but Y points up, hence the subtraction; the pivot is added
        // because a node's position is that of its pivot.
        Position(*child, Vec2{inner.Min.X + start.X, inner.Max.Y - start.Y - size.Y} + size * child->Pivot());
    }
}

void Stack::Position(Node& child, Vec2 position) {
    child.SetLocalPosition(position);
}

std::vector<Stack::Item> Stack::Measure(Vec2 room, bool fill) const {
    std::vector<Item> items;
    for (const auto& child : GetNode().Children()) {
        if (child->Active() && !child->Hints().Ignore) items.push_back({child.get(), child->PreferredSize(room.X)});
    }
    if (Direction == Axis::Row) ShareWidth(items, room.X, fill);
    if (!fill) return items;

    for (auto& [child, size] : items) {
        if (Across != Align::Fill) break;
        // The height is asked for again, as it can depend on the width.
        if (Direction != Axis::Row && child->Hints().FitWidth) size = {room.X, child->HeightAt(room.X)};
        if (Direction != Axis::Column && child->Hints().FitHeight) size.Y = room.Y;
    }
    if (Direction == Axis::Column) Grow(items, room.Y);
    return items;
}

void Stack::ShareWidth(std::vector<Item>& items, float room, bool fill) const {
    const auto before = items;
    if (float excess = Length(items) - room; excess > 0.01f) {
        // Like a ceiling that comes down on the widest first.
        std::vector<Item*> yielding;
        for (Item& item : items) {
            if (item.Child->Hints().FitWidth) yielding.push_back(&item);
        }
        std::ranges::sort(yielding, std::greater(), [](const Item* item) { return item->Size.X; });
        float ceiling = 0;
        for (std::size_t i = 0; i < yielding.size(); ++i) {
            excess -= yielding[i]->Size.X;
            // Widths of 200, 150 and 50 in a room of 300 without gaps: the first pass gives 100,
            // which is below 150, so the second item yields too. That gives 125, above 50, and the
            // result is 125, 125 and 50.
            ceiling = std::max(-excess / (i + 1), 0.0f);
            if (i + 1 < yielding.size() && ceiling >= yielding[i + 1]->Size.X) break;
        }
        for (Item* item : yielding) item->Size.X = std::min(item->Size.X, ceiling);
    }
    // When only measuring, a row that fits keeps its preferred widths. One that was too wide is
    // grown as in `Arrange`, so that its heights belong to the final widths.
    if (fill || Length(before) > room) Grow(items, room);

    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].Size.X != before[i].Size.X) items[i].Size.Y = items[i].Child->HeightAt(items[i].Size.X);
    }
}

float Stack::Length(const std::vector<Item>& items) const {
    // Takes off the one gap too many that the loop adds.
    float length = items.empty() ? 0 : -Gap;
    for (Item item : items) length += Main(item.Size) + Gap;
    return length;
}

// Growing items give up their own size and divide all that the others leave: with 300 of room and
// 100 taken, `Grow` values of 1 and 3 get 50 and 150.
void Stack::Grow(std::vector<Item>& items, float room) const {
    float shares = 0;
    float spare = room - Length(items);
    for (auto& [child, size] : items) {
        shares += child->Hints().Grow;
        if (child->Hints().Grow > 0) spare += Main(size);
    }
    for (auto& [child, size] : items) {
        if (child->Hints().Grow > 0) Main(size) = std::max(spare, 0.0f) * child->Hints().Grow / shares;
    }
}

void SlidingRow::Arrange(const Rect& rect) {
    _places.clear();
    Stack::Arrange(rect);
}

void SlidingRow::Position(Node& child, Vec2 position) {
    _places.emplace_back(child, position.X);
    // The height applies at once, while X stays for `Update` to change.
    child.SetLocalPosition({child.LocalPosition().X, position.Y});
}

void SlidingRow::Update() {
    // Covers about 63 % of the way in `SmoothingSeconds`, whatever the frame rate.
    const float share = 1 - std::exp(-ToSeconds(Clock::ScaledDelta()) / SmoothingSeconds);
    for (const auto& [child, x] : _places) {
        // The places date from the last layout, and since then a child may have been destroyed,
        // set to be ignored or given another parent.
        if (!child || child->Hints().Ignore || child->Parent() != &GetNode()) continue;
        const Vec2 now = child->LocalPosition();
        // Snaps at the end, since each step covers only a share of what is left.
        child->SetLocalPosition({std::abs(x - now.X) < 0.5f ? x : Lerp(now.X, x, share), now.Y});
    }
}

}  // namespace Velmor
