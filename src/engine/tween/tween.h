#pragma once

#include "base/callback.h"
#include "engine/geometry.h"
#include "engine/tween/ease.h"

namespace Velmor {

class Graphic;
class Node;
struct TweenState;

/// Controls an animation, which plays by itself on scaled time and ends with its target. It is cheap to copy and safe
/// to use at any time: after the end, and when made empty, its methods do nothing.
class Tween {
public:
    Tween() = default;

    /// `Ease::OutQuad` unless set.
    Tween SetEase(Ease ease) const;
    Tween UseRealTime() const;

    /// Replaces the earlier one. It is not called when the tween is killed or loses its target.
    Tween OnComplete(Callback<> callback) const;

    bool IsPlaying() const;

    /// Stops where it is.
    void Kill() const;

protected:
    friend class Sequence;
    friend class Tweens;

    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    std::shared_ptr<TweenState> _state;
};

/// Tweens and calls on one time line. Fill it in the frame in which it is made.
class Sequence : public Tween {
public:
    explicit Sequence(const Object& target);

    /// After everything so far.
    Sequence& Append(const Tween& tween);
    Sequence& AppendCallback(Callback<> callback);

    /// Together with the last one appended.
    Sequence& Join(const Tween& tween);
};

/// Starts tweens. Each goes from the value that it finds when it begins.
class Tweens {
public:
    static Tween Move(Node& node, Vec2 worldPosition, float seconds);
    static Tween MoveY(Node& node, float worldY, float seconds);
    static Tween LocalMove(Node& node, Vec2 position, float seconds);
    static Tween LocalMoveY(Node& node, float y, float seconds);
    static Tween AnchoredMoveX(Node& node, float x, float seconds);
    static Tween Offset(Node& node, Vec2 offset, float seconds);
    static Tween Scale(Node& node, Vec2 scale, float seconds);
    static Tween Scale(Node& node, float scale, float seconds) { return Scale(node, {scale, scale}, seconds); }

    /// The shortest way round.
    static Tween Rotate(Node& node, float degrees, float seconds);

    /// Swells by `amount` of its scale and springs back to 1.
    static Tween Punch(Node& node, float amount, float seconds);

    static Tween Fade(Node& node, float alpha, float seconds);
    static Tween Fade(Graphic& graphic, float alpha, float seconds);

    static Tween Value(const Object& target, float from, float to, float seconds, std::function<void(float)> set);
    static Tween Count(const Object& target, int from, int to, float seconds, std::function<void(int)> set);

    static void KillAll(const Object& target);

private:
    friend class Engine;

    template <class Get, class Set, class T>
    static Tween To(const Object& target, Get get, Set set, T to, float seconds);

    static void Update();
    static void Clear();
};

}  // namespace Velmor
