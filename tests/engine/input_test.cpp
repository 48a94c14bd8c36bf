/*
 * Feeds pointer and key input to a running stage and checks which component hears it, in what
 * order, and what is blocked. A fixture gives each test its own stage and steps it after adding a
 * component, so that nodes have their places before the first press. Handlers write what they hear
 * into strings or counters, where a missing or extra event shows up as a plain difference.
 */
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/scene/canvas.h"
#include "engine/scene/collider.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_view.h"
#include "engine/ui/widget.h"
#include "support/engine/stage.h"

namespace Velmor {
namespace {

using namespace Testing;

constexpr Vec2 MIDDLE = SCREEN_SIZE / 2;

struct Piece : PointerHandler {
    void OnPointerDown(const PointerEvent&) override { Heard += "down "; }
    void OnPointerUp(const PointerEvent&) override { Heard += "up "; }
    void OnPointerClick(const PointerEvent&) override { Heard += "click "; }
    bool TakesDrags() const override { return true; }
    void OnBeginDrag(const PointerEvent&) override { Heard += "begin "; }
    // Moves the node along without noting anything, because the number of drag events depends on
    // the number of moves.
    void OnDrag(const PointerEvent& event) override { GetNode().SetScreenPosition(event.Position); }
    void OnEndDrag(const PointerEvent&) override { Heard += "end "; }

    // Empties the record as it returns it, so the next check sees just what came since.
    std::string Take() { return std::exchange(Heard, {}); }

    std::string Heard;
};

struct InputTest : testing::Test {
    template <class T>
    T& Add(Widget widget) {
        T& component = *Scenes::Root().Add(widget.With<T>()).template GetComponent<T>();
        Game.Step();
        return component;
    }

    Stage Game;
};

TEST_F(InputTest, ATapClicksADragDoesNotAndLosingFocusEndsTheDrag) {
    Piece& piece = Add<Piece>(Widget().Size(100));
    // Five units are too few to count as a drag, so this is still a click.
    Game.Drag(MIDDLE, MIDDLE + Vec2{5, 0});
    EXPECT_EQ(piece.Take(), "down up click ");

    Game.Drag(MIDDLE, {100, 100});
    EXPECT_EQ(piece.Take(), "down begin up end ");
    EXPECT_EQ(piece.GetNode().ScreenPosition(), (Vec2{100, 100}));

    Game.PointerDown({100, 100});
    Game.PointerMove(MIDDLE);
    // No pointer is released here: losing focus alone has to deliver the "up" and "end" that close
    // the drag.
    Application::SetWindowFocused(false);
    Game.Step();
    EXPECT_EQ(piece.Take(), "down begin up end ");
}

TEST_F(InputTest, ATriggerInTheCamerasWorldSeesTheLastMoveBeforeTheDrop) {
    Camera& camera = Add<Camera>({});
    camera.GetNode().SetPosition({0, 3});
    Canvas& world = Add<Canvas>(Widget().At(Anchor::BottomLeft).Scaled(0.01f));
    world.WorldCamera = camera;
    Handle<Collider> cell;
    world.GetNode().Add(Widget().Size(100).At(Anchor::Center, {100, 300}).With<Collider>().Into(cell));
    Piece& piece = Add<Piece>(Widget().Size(2));
    piece.GetNode().AddComponent<Collider>(Collider::Kind::Moving);
    cell->Touched.Add([&](Collider&) { piece.Heard += "touch "; });

    Game.PointerDown(MIDDLE);
    // Pushed straight into the queue together with the release, so both are handled in the same
    // step. The piece must still be moved and its touch reported before "up", or a drop would act
    // on an outdated place.
    Input::Push({InputEvent::Kind::PointerMove, MIDDLE + Vec2{192, 90}});
    Game.PointerUp();
    Game.Step();
    EXPECT_EQ(piece.Take(), "down begin touch up end touch ");

    // An inactive piece must stop touching, even though it still lies over the cell.
    piece.GetNode().SetActive(false);
    Game.Step();
    EXPECT_EQ(piece.Take(), "");
}

TEST_F(InputTest, APopupBlocksWhatIsBehindAndTakesNoPressesWhileItHides) {
    std::string pressed;
    const auto button = [&](char name) {
        return Widget().Size(200).With<UIButton>(
            [&, name](UIButton& made) { made.Clicked.Add([&, name] { pressed += name; }); });
    };
    const Handle<UIPopup> popup = Add<UIPopup>(Group({button('p')}).Stretch().Pointer(PointerRole::Blocks).Layer(5));
    Add<UIButton>(button('b').Size(600));
    popup->OnHidden = [&] { pressed += "-hidden-"; };
    popup->Show();
    Game.StepFor(1s);
    Game.Tap(MIDDLE);
    // This spot is beside the popup's button, which reaches 100 from the middle, but over the
    // button behind, which reaches 300. The popup blocks the press.
    Game.Tap(MIDDLE + Vec2{200, 0});
    popup->Hide();
    // While the popup hides, the press reaches neither its button nor the one behind, and the
    // popup still counts as visible.
    Game.Tap(MIDDLE);
    EXPECT_EQ(UIPopup::VisiblePopups().size(), 1u);

    Game.StepFor(1s);
    Game.Tap(MIDDLE);
    EXPECT_EQ(pressed, "p-hidden-b");
    // The handle is empty because the popup is gone once it has hidden.
    EXPECT_FALSE(popup);
    EXPECT_TRUE(UIPopup::VisiblePopups().empty());
}

TEST_F(InputTest, APressThatBeganBeforeAPopupHadOpenedDoesNothingInIt) {
    std::string pressed;
    const auto button = [&](char name) {
        return Widget().Size(200).With<UIButton>([&, name](UIButton& made) {
            made.PointerDown.Add([&, name] { pressed += name; });
            // Clicks are noted in capitals and presses in small letters, so a full tap on 'q'
            // gives "qQ".
            made.Clicked.Add([&, name] { pressed += static_cast<char>(name - 'a' + 'A'); });
        });
    };
    const Handle<UIPopup> popup = Add<UIPopup>(Group({button('p')}).Stretch().Pointer(PointerRole::Blocks).Layer(5));
    Add<UIButton>(button('b').Size(600));

    // Down on what lay there, up on the popup that came meanwhile.
    Game.PointerDown(MIDDLE);
    popup->Show();
    Game.StepFor(1s);
    Game.PointerUp();
    // The button behind got the press but no click, and the popup's button got neither.
    EXPECT_EQ(pressed, "b");

    popup->Hide(true);
    Game.Step();
    const Handle<UIPopup> next = Add<UIPopup>(Group({button('q')}).Stretch().Pointer(PointerRole::Blocks).Layer(5));
    next->Show();
    // This tap comes while the popup is still opening. The next press also begins then and is held
    // until it has opened, so its release must not click either.
    Game.Tap(MIDDLE);
    Game.PointerDown(MIDDLE);
    Game.StepFor(1s);
    Game.PointerUp();
    EXPECT_EQ(pressed, "b");
    Game.Tap(MIDDLE);
    EXPECT_EQ(pressed, "bqQ");
}

TEST_F(InputTest, AViewThatWaitsUnseenBeforeItShowsTakesNoPressesMeanwhile) {
    int clicks = 0;
    UIView& view =
        Add<UIView>(Widget().Size(400).With<UIButton>([&](UIButton& made) { made.Clicked.Add([&] { ++clicks; }); }));
    view.ShowTransition.Delay = 0.5f;
    view.Show();
    Game.Step();
    // The view is shown already but still waits out its delay with no opacity, and its button must
    // not react to a press that nobody could aim.
    EXPECT_EQ(view.GetNode().Alpha(), 0);
    Game.Tap(MIDDLE);
    EXPECT_EQ(clicks, 0);
    Game.StepFor(800ms);
    Game.Tap(MIDDLE);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ALayerLiesOverTheLayersWithinAnEarlierOneOfItsOrder) {
    const Widget layer = Widget().Stretch().Pointer(PointerRole::Blocks).Layer(5);
    Scenes::Root().Add(layer.Holding({layer.Named("icon")}));
    // Both layers have order 5, so the inner one wins by lying within the outer. A sibling of the
    // same order that comes later covers them both.
    EXPECT_EQ(Input::NodeAt(MIDDLE)->Name(), "icon");
    Scenes::Root().Add(layer.Named("later"));
    EXPECT_EQ(Input::NodeAt(MIDDLE)->Name(), "later");
}

TEST_F(InputTest, AGroupKeepsOneToggleOnAndASliderFollowsThePointer) {
    std::vector<Handle<UIToggle>> tabs;
    const Widget tab = Widget().Size(200).With<UIToggle>().Into(tabs);
    Add<ToggleGroup>(Row({tab.Named("a"), tab.Named("b")}));
    // The second press on "b" must not turn it off, since the group always keeps one toggle on.
    for (const char* name : {"a", "b", "b"}) Game.Press(name);
    EXPECT_FALSE(tabs[0]->IsOn());
    EXPECT_TRUE(tabs[1]->IsOn());

    Slider& slider = Add<Slider>(Widget().Size(400, 50));
    Game.Drag(MIDDLE, MIDDLE + Vec2{100, 300});
    // The slider is 400 wide around the middle, so 100 to the right is 300 of 400. The pointer's
    // height does not count.
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
}

TEST_F(InputTest, AFocusedFieldEditsWholeCharactersAndKeepsTheKeysToItself) {
    TextField& field = Add<TextField>(Widget().Size(400, 100));
    field.CharacterLimit = 4;
    Game.Tap(MIDDLE);
    Game.Type("Яя楼abc");
    // The limit keeps "Яя楼a". Left and Backspace remove the Chinese character before the "a", and
    // Home and Delete remove the first letter. A character takes two or three bytes in UTF-8, so
    // cutting single bytes would break the text.
    for (const Key key : {Key::Left, Key::Backspace, Key::Home, Key::Delete, Key::F}) Game.PressKey(key);
    EXPECT_FALSE(Input::KeyDown(Key::F));
    EXPECT_EQ(field.GetText(), "яa");

    // A tap outside takes the focus away, after which the same key reaches the game again.
    Game.Tap({0, 0});
    Game.PressKey(Key::F);
    EXPECT_TRUE(Input::KeyDown(Key::F));
}

TEST_F(InputTest, NoKeyReachesACoveredGame) {
    for (const bool covered : {true, false}) {
        Application::SetCovered(covered);
        Game.PressKey(Key::Escape);
        EXPECT_EQ(Input::KeyDown(Key::Escape), !covered);
    }
}

TEST_F(InputTest, AHugeListKeepsOnlyItsVisibleRowsAndADragOnARowScrollsIt) {
    RecyclingList& list = Add<RecyclingList>(Widget().Size(500, 450));
    list.GetNode().Add(Widget().DockTop().Into(list.Content));
    int made = 0, clicks = 0;
    const auto createRow = [&](Node& parent) -> Node& {
        ++made;
        return parent.Add(Widget().With<UIButton>([&](UIButton& row) { row.Clicked.Add([&] { ++clicks; }); }));
    };
    // The second callback fills a row that may have been used before, so the name has to be set
    // anew for each index.
    list.Reload({10'000, 100, createRow, [](Node& row, int index) { row.SetName(Format("row{0}", index)); }});
    Game.Drag(MIDDLE, MIDDLE + Vec2{0, 210});
    // Dragging up by 210 passes two rows of 100 and leaves row 2 as the first in view. The drag
    // began on a button, which must not take it for a click.
    EXPECT_EQ(list.FirstShown(), 2);
    EXPECT_EQ(clicks, 0);

    list.JumpTo(9'999);
    Game.Press("row9999");
    EXPECT_EQ(clicks, 1);
    // Six rows are enough for a view of 450, where both the top and the bottom row may be cut. The
    // jump to the end must reuse them.
    EXPECT_LE(made, 6);
}

}  // namespace
}  // namespace Velmor
