/*
 * Runs animations as shared states in one list, which `Tweens::Update` moves on by the frame's
 * time. A `Tween` is a handle to such a state. Once a tween joins a sequence, it leaves the list
 * and gets its time from the sequence's `Seek` instead. A state begins at its first seek, applies
 * eased values, and ends by finishing, by being killed or by losing its target.
 */
#include "engine/tween/tween.h"

#include <numbers>

#include "base/clock.h"
#include "base/log.h"
#include "base/numbers.h"
#include "engine/scene/node.h"
#include "engine/ui/graphic.h"

namespace Velmor {

/// A tween has `Apply`; a sequence has `Parts` instead.
struct TweenState {
    struct Part {
        float Start;
        std::shared_ptr<TweenState> State;
    };

    bool Live() const { return !Ended && Target->Alive(); }
    void Seek(float time);
    void End();

    std::shared_ptr<Life> Target;
    float Length = 0;
    // Run once, by the first `Seek`, so that a tween later in a sequence starts from where the
    // earlier ones have left its target.
    std::function<void()> Begin;
    std::function<void(float)> Apply;
    std::vector<Part> Parts;
    float LastStart = 0;

    Ease Easing = Ease::OutQuad;
    bool RealTime = false;
    Callback<> OnComplete;

    // Counts only outside a sequence; a part is told its time by the sequence.
    double Elapsed = 0;
    bool InSequence = false;
    bool Ended = false;
};

namespace {

// Sums of frame times fall a hair short of round lengths, which must not cost a frame.
constexpr float TOLERANCE = 1e-4f;

// Shares ownership of the running states, so a tween plays on when its caller drops the handle.
std::vector<std::shared_ptr<TweenState>> playing;

std::shared_ptr<TweenState> Play(const Object& target, float seconds) {
    auto state = std::make_shared<TweenState>();
    state->Target = target.GetLife();
    state->Length = std::max(seconds, 0.0f);
    return playing.emplace_back(std::move(state));
}

}  // namespace

void TweenState::Seek(float time) {
    if (!Live()) return;
    if (Begin) std::exchange(Begin, nullptr)();

    // With a `Length` of 0 this holds at the first seek, so the division below is not reached.
    const bool finished = time >= Length - TOLERANCE;
    // A callback appended at 0.3 would be missed at a time of 0.29995, which already counts as
    // finished.
    if (finished) time = Length;
    if (Apply) Apply(Eased(Easing, finished ? 1 : time / Length));
    // A part's setter or callback may kill this sequence, which empties `Parts`; hence the index,
    // the repeated check and the copy of the part.
    for (std::size_t i = 0; i < Parts.size() && Live(); ++i) {
        const Part part = Parts[i];
        if (time >= part.Start) part.State->Seek(time - part.Start);
    }
    if (!finished || !Live()) return;

    // Copied because `End` clears it, and called last so that the callback finds this tween ended
    // and can start another in its place.
    const Callback<> complete = OnComplete;
    End();
    complete();
}

void TweenState::End() {
    Ended = true;
    // A strong callback would otherwise keep an owner that keeps this tween.
    const auto callback = std::exchange(OnComplete, nullptr);
    // Parts that are still running stop where they are, without their completion calls.
    for (const Part& part : std::exchange(Parts, {})) part.State->End();
}

Tween Tween::SetEase(Ease ease) const {
    if (_state) _state->Easing = ease;
    return *this;
}

Tween Tween::UseRealTime() const {
    if (_state) _state->RealTime = true;
    return *this;
}

Tween Tween::OnComplete(Callback<> callback) const {
    // An ended state would neither call nor release a callback given to it now.
    if (IsPlaying()) _state->OnComplete = std::move(callback);
    return *this;
}

bool Tween::IsPlaying() const {
    return _state && _state->Live();
}

void Tween::Kill() const {
    // The copy keeps the state alive if releasing its callback destroys this handle.
    if (const auto state = _state) state->End();
}

Sequence::Sequence(const Object& target) : Tween(Play(target, 0)) {}

Sequence& Sequence::Append(const Tween& tween) {
    // After tweens of 0.2 and 0.3 seconds, the next one appended starts at 0.5, and so does one
    // joined to it.
    _state->LastStart = _state->Length;
    return Join(tween);
}

Sequence& Sequence::Join(const Tween& tween) {
    if (!tween._state) return *this;
    // Makes `Update` skip the tween and drop it from the list, leaving its time to the sequence.
    tween._state->InSequence = true;
    _state->Parts.push_back({_state->LastStart, tween._state});
    // The length is read now, so a nested sequence has to be filled before it is added.
    _state->Length = std::max(_state->Length, _state->LastStart + tween._state->Length);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback<> callback) {
    // Has no length and is not put in the list: the first `Seek` that reaches it completes it,
    // which makes the call.
    auto call = std::make_shared<TweenState>();
    call->Target = _state->Target;
    call->OnComplete = std::move(callback);
    return Append(Tween(std::move(call)));
}

template <class Get, class Set, class T>
Tween Tweens::To(const Object& target, Get get, Set set, T to, float seconds) {
    const auto state = Play(target, seconds);
    // Shared because `Begin` writes the start value and `Apply` reads it, each in a closure of its
    // own.
    const auto from = std::make_shared<T>();
    state->Begin = [from, get] { *from = get(); };
    // The end value is set exactly, without the rounding of `Lerp`.
    state->Apply = [from, set, to](float share) { set(share == 1 ? to : Lerp(*from, to, share)); };
    return Tween(state);
}

Tween Tweens::Move(Node& node, Vec2 worldPosition, float seconds) {
    return To(node, std::bind_front(&Node::Position, &node), std::bind_front(&Node::SetPosition, &node), worldPosition,
              seconds);
}

Tween Tweens::MoveY(Node& node, float worldY, float seconds) {
    // X is read again at each step, so something else can move the node sideways meanwhile.
    const auto set = [&node](float y) { node.SetPosition({node.Position().X, y}); };
    return To(
        node, [&node] { return node.Position().Y; }, set, worldY, seconds);
}

Tween Tweens::LocalMove(Node& node, Vec2 position, float seconds) {
    return To(node, std::bind_front(&Node::LocalPosition, &node), std::bind_front(&Node::SetLocalPosition, &node),
              position, seconds);
}

Tween Tweens::LocalMoveY(Node& node, float y, float seconds) {
    const auto set = [&node](float value) { node.SetLocalPosition({node.LocalPosition().X, value}); };
    return To(
        node, [&node] { return node.LocalPosition().Y; }, set, y, seconds);
}

Tween Tweens::AnchoredMoveX(Node& node, float x, float seconds) {
    const auto set = [&node](float value) { node.SetAnchoredPosition({value, node.AnchoredPosition().Y}); };
    return To(
        node, [&node] { return node.AnchoredPosition().X; }, set, x, seconds);
}

Tween Tweens::Offset(Node& node, Vec2 offset, float seconds) {
    return To(node, std::bind_front(&Node::Offset, &node), std::bind_front(&Node::SetOffset, &node), offset, seconds);
}

Tween Tweens::Scale(Node& node, Vec2 scale, float seconds) {
    const auto set = [&node](Vec2 value) { node.SetScale(value); };
    return To(node, std::bind_front(&Node::Scale, &node), set, scale, seconds);
}

Tween Tweens::Rotate(Node& node, float degrees, float seconds) {
    // From 350 to 10 degrees the remainder of 340 is -20, so the turn runs from -10 up to 10 and
    // not back through 340 degrees.
    const auto nearestStart = [&node, degrees] { return degrees + std::remainder(node.Rotation() - degrees, 360.0f); };
    return To(node, nearestStart, std::bind_front(&Node::SetRotation, &node), degrees, seconds);
}

Tween Tweens::Punch(Node& node, float amount, float seconds) {
    const auto swing = [&node, amount](float time) {
        // One sine wave that dies away: an `amount` of 0.2 gives a scale of 1.21 at a quarter of
        // the time, 0.93 at three quarters and 1 at the end.
        node.SetScale(1 + amount * 1.4f * std::sin(time * 2 * std::numbers::pi_v<float>) * (1 - time));
    };
    return Value(node, 0, 1, seconds, swing).SetEase(Ease::Linear);
}

Tween Tweens::Fade(Node& node, float alpha, float seconds) {
    return To(node, std::bind_front(&Node::Alpha, &node), std::bind_front(&Node::SetAlpha, &node), alpha, seconds);
}

Tween Tweens::Fade(Graphic& graphic, float alpha, float seconds) {
    const auto get = [&graphic] { return graphic.GetColor().A; };
    return To(graphic, get, std::bind_front(&Graphic::SetAlpha, &graphic), alpha, seconds);
}

Tween Tweens::Value(const Object& target, float from, float to, float seconds, std::function<void(float)> set) {
    return To(
        target, [from] { return from; }, std::move(set), to, seconds);
}

Tween Tweens::Count(const Object& target, int from, int to, float seconds, std::function<void(int)> set) {
    // Runs on `double`, since a `float` cannot hold every whole number above 16,777,216.
    const auto setRounded = [set = std::move(set)](double value) { set(RoundToInt(value)); };
    return To(
        target, [from] { return from; }, setRounded, static_cast<double>(to), seconds);
}

void Tweens::KillAll(const Object& target) {
    // Works on a copy, as ending a tween can release objects whose destructors change the list.
    // Parts are left to their sequence, even when they animate this target.
    for (const auto& state : std::vector(playing)) {
        if (state->Target == target.GetLife() && !state->InSequence) state->End();
    }
}

void Tweens::Update() {
    // Callbacks may start tweens while this runs. They go into `playing` and not into this copy,
    // so they get their first step at the next update.
    for (const auto& state : std::vector(playing)) {
        if (state->InSequence) continue;
        state->Elapsed += ToSeconds(state->RealTime ? Clock::RealDelta() : Clock::ScaledDelta());
        try {
            state->Seek(static_cast<float>(state->Elapsed));
        } catch (const std::exception& error) {
            Log::Exception(error);
            // A tween that threw is not tried again, and the others still get their step.
            state->Ended = true;
        }
        // Also reached when the target has gone, to release the callbacks and parts.
        if (!state->Live()) state->End();
    }
    // The copy keeps the ended ones until the list is whole again, since letting go of one can run any destructor.
    const auto before = playing;
    std::erase_if(playing, [](const auto& state) { return state->InSequence || state->Ended; });
}

void Tweens::Clear() {
    // The list is emptied first, so that the loop is not disturbed by tweens that start or stop
    // meanwhile.
    for (const auto& state : std::exchange(playing, {})) state->End();
}

}  // namespace Velmor
