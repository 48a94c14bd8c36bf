/*
 * Runs scenes, tweens and an animator on a simulated stage, by frames or spans of time, and checks
 * what the engine called and when. Probe components write their callbacks to one shared text, and
 * Traced takes that text and empties it, so an expectation sees the calls since the last take, in
 * order. The text outlives a stage, and the end of a stage writes to it too, so a test must empty
 * it before it compares.
 */
#include <gmock/gmock.h>

#include "base/fatal_error.h"
#include "engine/application.h"
#include "engine/render/sprite.h"
#include "engine/scene/template.h"
#include "engine/tween/animator.h"
#include "engine/tween/tween.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"
#include "support/engine/stage.h"

namespace Velmor {
namespace {

using namespace Testing;

std::string trace;

std::string Traced() {
    return std::exchange(trace, {});
}

// Update writes no note, or every frame would fill the trace; it runs EachFrame, which some tests
// leave unset, so an empty Callback has to be callable.
struct Probe : Component {
    void Note(const std::string& what) { trace += GetNode().Name() + '.' + what + ' '; }

    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("on"); }
    void Start() override { Note("start"); }
    void Update() override { EachFrame(); }
    void OnDisable() override { Note("off"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { Note("quit"); }

    Callback<> EachFrame;
};

Probe& AddProbe(Node& parent, const char* name) {
    return parent.AddChild(name).AddComponent<Probe>();
}

TEST(Scenes, AHeldSceneWakesOnlyAfterTheOldOneIsReportedGone) {
    Traced();
    {
        Stage stage({.Scenes = {[](Node& root) { AddProbe(root, "old"), AddProbe(root, "kept"); },
                                [](Node& root) { AddProbe(AddProbe(root, "a").GetNode(), "b"); }}});
        Scenes::KeepAcrossLoads(Stage::Find("kept"));
        Scenes::Unloaded.Add([](int index) { trace += Format("unloaded{0} ", index); });
        Scenes::Loaded.Add([](int index) { trace += Format("loaded{0} ", index); });
        const auto load = Scenes::Load(1);
        // Holds the load at 0.9 however many frames pass: scene 1 has not woken and scene 0 still
        // runs.
        load->AllowActivation = false;
        stage.Step(5);
        EXPECT_EQ(Traced(), "old.awake old.on kept.awake kept.on old.start kept.start old.focus kept.focus ");
        EXPECT_FLOAT_EQ(load->Progress(), 0.9f);

        load->AllowActivation = true;
        stage.Step();
        EXPECT_EQ(Traced(), "old.off old.destroy unloaded0 a.awake a.on b.awake b.on loaded1 a.start b.start ");
        EXPECT_TRUE(load->IsDone());
        // Switches a and b off early and drops those notes, so the end of the stage gives them
        // neither a quit nor a second off.
        Stage::Find("a").SetActive(false);
        Traced();
    }
    EXPECT_EQ(Traced(), "kept.quit a.destroy b.destroy kept.off kept.destroy ");
}

TEST(Scenes, APauseIsToldInOrderAndSavesThePreferences) {
    Stage stage({.Scenes = {[](Node& root) { AddProbe(root, "p"); }}});
    stage.Step();
    Traced();
    Preferences::SetInt("money", 77);
    // No save is asked for here: the pause itself has to write money = 77 to the file.
    Application::SetMinimised(true);
    stage.Step();
    EXPECT_THAT(ReadFile(DataFolder::Path() / "preferences.json").value_or(""), testing::HasSubstr("77"));

    Application::SetMinimised(false);
    stage.Step();
    Application::SetWindowFocused(false);
    stage.Step();
    EXPECT_EQ(Traced(), "p.blur p.pause p.resume p.focus p.blur ");
}

TEST(Scenes, ANodeThatDestroysItsParentAndReplacesItselfLastsToTheEndOfTheFrame) {
    Stage stage;
    const Template<Probe> recipe = [](Node& root, Probe&) { root.SetName("new"); };
    Node& parent = Scenes::Root().AddChild("parent");
    const Handle<Probe> probe = AddProbe(parent, "self");
    probe->EachFrame = [&] {
        // The node is marked twice, through its parent and directly, yet gets one off and one
        // destroy, and only after the new node has started in the same frame.
        parent.Destroy();
        probe->GetNode().Destroy();
        recipe.Instantiate();
        EXPECT_TRUE(probe);
    };
    Traced();
    stage.Step();
    EXPECT_FALSE(probe);
    EXPECT_EQ(Traced(), "self.start self.focus new.awake new.on new.start self.off self.destroy ");
}

TEST(Scenes, NoComponentOfADestroyedNodeIsCalledWhileTheyAreFreed) {
    struct Holder : Component {
        std::shared_ptr<void> Service;
    };
    Stage stage;
    Signal<> released;
    Node& node = Scenes::Root().AddChild();
    for (Node* place : {&node, &node.AddChild()}) {
        Holder& holder = place->AddComponent<Holder>();
        // The deleter raises the signal while its holder is being freed, when the other holder may
        // already be gone; a listener called then would reach into a dead component.
        holder.Service.reset(&released, [](Signal<>* signal) { signal->Raise(); });
        released.Add(&holder, [] { ADD_FAILURE(); });
    }
    node.Destroy();
    stage.Step();
    EXPECT_TRUE(released.Empty());
}

TEST(Scenes, AnExceptionCostsOneCallbackButAMissingAssetEndsTheGame) {
    Stage stage;
    stage.AllowExceptions();
    int frames = 0;
    Probe& failing = AddProbe(Scenes::Root(), "failing");
    failing.EachFrame = [] { throw std::runtime_error("broken"); };
    AddProbe(Scenes::Root(), "sound").EachFrame = [&] { ++frames; };
    stage.Step(2);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(Sandbox::Logged("broken"), 2);

    failing.EachFrame = [] { Sprite("no/such"); };
    EXPECT_THAT([&] { stage.Step(); }, testing::ThrowsMessage<FatalError>(testing::HasSubstr("art/no/such.svg")));
}

TEST(Tweens, ASequenceKeepsItsTimeLineAndStopsWithTheTimeScale) {
    Stage stage;
    Node& node = Scenes::Root().AddChild();
    // -270 is the same angle as 90, and the turn to 0 takes the shorter way, so half of its second
    // gives 45.
    node.SetRotation(-270);
    int calls = 0;
    Sequence sequence(node);
    // The move fills 0 to 0.5 s, the joined turn 0 to 1 s, the callback waits for the longer one,
    // and the last move runs from 1 to 2 s. The stop at scale 0 adds nothing, so after 0.5 + 1 s X
    // is half-way from 100 to 200.
    sequence.Append(Tweens::LocalMove(node, {100, 0}, 0.5f))
        .Join(Tweens::Rotate(node, 0, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(Tweens::LocalMove(node, {200, 0}, 1).SetEase(Ease::Linear));

    stage.StepFor(500ms);
    EXPECT_NEAR(node.Rotation(), 45, 0.1);
    Clock::SetTimeScale(0);
    stage.StepFor(2s);
    EXPECT_EQ(calls, 0);

    Clock::SetTimeScale(1);
    stage.StepFor(1s);
    EXPECT_NEAR(node.LocalPosition().X, 150, 0.1);
    stage.StepFor(500ms);
    EXPECT_FALSE(sequence.IsPlaying());
    EXPECT_EQ(calls, 1);
}

TEST(Tweens, ATweenMayKillItselfReplaceItselfOrLoseItsTarget) {
    Stage stage;
    auto target = std::make_unique<Object>();
    std::string seen;
    Tween tween;
    // Called by the very tween that it kills and overwrites, so the old one must not complete
    // afterwards. At value 1 the new tween's own step frees the target, which ends it without
    // OnComplete.
    const auto replace = [&](float) {
        seen += "first ";
        tween.Kill();
        tween = Tweens::Count(*target, 0, 2, 1, [&](int value) {
            if (value == 1) seen += "second", target.reset();
        });
        tween.OnComplete([] { ADD_FAILURE(); });
    };
    tween = Tweens::Value(*target, 0, 1, 0, replace).OnComplete([] { ADD_FAILURE(); });
    stage.StepFor(2s);
    EXPECT_EQ(seen, "first second");
    EXPECT_FALSE(tween.IsPlaying());
}

TEST(Tweens, AKilledSequenceTakesItsPartsAndTheirCallbacksAlong) {
    Stage stage;
    auto owner = std::make_shared<Object>();
    const Handle<Object> handle = owner.get();
    const Tween part = Tweens::Fade(Scenes::Root(), 0, 1);
    Sequence sequence(*owner);
    sequence.AppendCallback([&] { sequence.Kill(); }).Append(part).AppendCallback(Callback<>(owner.get(), [] {
                                                                                      ADD_FAILURE();
                                                                                  }).Strong());
    // Leaves no reference in the test, so the handle can only turn false if the killed sequence
    // also lets go of the callback bound to the owner.
    owner.reset();
    stage.StepFor(2s);
    EXPECT_FALSE(part.IsPlaying());
    EXPECT_FALSE(handle);
}

TEST(Animator, FiresEachEventOnceARound) {
    Stage stage;
    int early = 0, last = 0;
    auto& animator = Scenes::Root().AddChild().AddComponent<Animator>();
    animator.Seconds = 0.31f;
    // Times are shares of a round: in 1 s three rounds of 0.31 s end, at 0.93 s, and a fourth
    // begins, so the event at 0 fires 4 times and the one at 1 fires 3 times.
    animator.Events = {{0, [&] { ++early; }}, {1, [&] { ++last; }}};
    stage.StepFor(1s);
    EXPECT_EQ(early, 4);
    EXPECT_EQ(last, 3);
}

}  // namespace
}  // namespace Velmor
