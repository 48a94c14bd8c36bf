/*
 * Wraps widgets with motion, an outline, particles or sound, and gives the board its one sound
 * player. The one-shot motions all go through `PlayingOnce` and differ in what ends them: either
 * the animator alone is switched off, or the whole object. `BoardSoundPlayer` does not play a
 * sound when an event arrives. Its listeners raise `_cue`, and the next `Update` plays what is
 * left there.
 */
#include "scenes/round/effects.h"

#include <numbers>

#include "app/startup/audio_controller.h"
#include "engine/ui/graphic.h"
#include "gameplay/game_events.h"
#include "gameplay/round/scene_behaviours.h"

namespace App {
namespace {

// `Play` has to be set before `Start` runs, which `Sounding` does while it attaches the component.
class StartSound : public Component {
public:
    void (*Play)() = nullptr;

private:
    void Start() override { Play(); }
};

class BoardSoundPlayer : public Component {
    /// In rising order of importance. A drop that places nothing is the only one to be heard as a miss.
    enum Cue { None, Miss, Block, Turn, Booster, Square, Floor };

    void Awake() override {
        CueOn<FigureEndDragEvent>(Miss);
        CueOn<FigureRotatedEvent>(Turn);
        CueOn<BoosterUsedEvent>(Booster);
        EventDispatcher::AddListener<GameStatsUpdatedEvent>(this, [this](const GameStatsUpdatedEvent& event) {
            // The array turns size 0, 1 or 2 into Block, Square or Floor, and `at` throws on a
            // value beyond them. A drop that also raised Miss (1) ends as Square (5) for size 1,
            // in whichever order the two events come.
            _cue = std::max(_cue, std::array{Block, Square, Floor}.at(static_cast<int>(event.SizeType)));
        });
    }

    void Update() override {
        // The exchange empties `_cue` as it reads it, so that a cue sounds in one frame and not in
        // the next.
        switch (std::exchange(_cue, None)) {
            case None: return;
            case Miss: return AudioController::PlayBoosterUndo();
            case Block: return AudioController::PlayTap();
            case Turn: return AudioController::PlayBoosterSwap();
            case Booster: return AudioController::PlayBoosterHint();
            case Square: return AudioController::PlayCellsMatch();
            case Floor: return AudioController::PlayClearRow();
        }
    }

    template <class Event>
    void CueOn(Cue cue) {
        EventDispatcher::AddListener<Event>(this, [this, cue](const Event&) { _cue = std::max(_cue, cue); });
    }

    Cue _cue = None;
};

Widget PlayingOnce(Widget widget, float seconds, Pose pose, void (AnimationEventActions::*atEnd)()) {
    return widget.With<Animator>([=](Animator& animator) {
        animator.Seconds = seconds;
        animator.Loops = false;
        animator.Pose = pose;
        animator.Events = {{1, {&animator.GetNode().AddComponent<AnimationEventActions>(), atEnd}}};
    });
}

}  // namespace

Widget Entering(Widget widget, float seconds, Pose pose) {
    return PlayingOnce(std::move(widget), seconds, std::move(pose), &AnimationEventActions::DisableAnimator);
}

Widget Springing(Widget widget, float scale, float seconds) {
    // OutBack overshoots before it settles, so a widget that starts below full size is for a
    // moment larger than 1.
    return Entering(std::move(widget), seconds,
                    [scale](Node& node, float time) { node.SetScale(Lerp(scale, 1.0f, Eased(Ease::OutBack, time))); });
}

Widget Passing(Widget widget, float seconds, Pose pose) {
    return PlayingOnce(std::move(widget), seconds, std::move(pose), &AnimationEventActions::DisableObject);
}

Widget Pulsing(Widget widget) {
    return widget.With<Animator>([](Animator& pulse) {
        pulse.Seconds = 1.2f;
        pulse.Pose = [](Node& node, float time) {
            // The scale runs between 0.93 and 1.07. It is 1 at time 0 and at time 1, so that a
            // repeat joins without a jump.
            node.SetScale(1 + 0.07f * std::sin(2 * std::numbers::pi_v<float> * time));
        };
    });
}

Widget Emitting(Particles::Settings settings) {
    return Widget().Do([settings = std::move(settings)](Node& node) { node.AddComponent<Particles>(settings); });
}

Widget Highlightable(Widget graphic, float thickness) {
    return graphic.With<Outline>([thickness](Outline& outline) {
        outline.Thickness = thickness;
        outline.SetEnabled(false);
    });
}

Widget Sounding(Widget widget, void (*play)()) {
    return widget.With<StartSound>([play](StartSound& sound) { sound.Play = play; });
}

Widget BoardSounds() {
    return Widget().With<BoardSoundPlayer>();
}

}  // namespace App
