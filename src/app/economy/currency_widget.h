#pragma once

#include "app/player/app.h"
#include "engine/scene/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text.h"

namespace App {

/// A number that counts to each new value, and into which a "+N" label or an icon can fly. Any part may be left out.
class CurrencyWidget : public Component {
public:
    Handle<Text> ValueText;
    /// The flying label; it needs a size of its own.
    Template<Text> ItemTemplate;
    /// Where things land, and what swells when they do; the widget's own node unless set.
    Handle<Node> TargetTransform;

    /// What the widget shows, or will once everything has landed.
    int Value() const { return _value; }

    void SetValue(int value, bool instantly);
    void SetValueInstantly(int value) { SetValue(value, true); }

    /// A gain flies in from `startPosition` on the screen; a loss just counts down.
    void SetValue(int value, Vec2 startPosition);
    void AddValue(int value, Vec2 startPosition);

    /// Takes over `item`, if there is one, and flies it in.
    void AddValue(int value, Node* item);

protected:
    /// Each replaces any count that is running.
    virtual void TweenText(int startValue, int endValue, float duration);
    virtual void RefreshText(int value);

    /// Runs `Show` from one value to the other.
    void Count(int startValue, int endValue, float duration);
    virtual void ShowNumber(int value);
    int Shown() const { return _shown; }

private:
    Node& Target() const { return TargetTransform ? *TargetTransform : GetNode(); }
    void Show(int value);
    void Fly(Node& item, float rise, int value);

    int _value = 0;
    int _shown = 0;
    /// The part of the value that is still in the air, and in how many items.
    int _inFlight = 0;
    int _tweensInProgress = 0;
    Tween _count;
};

/// Keeps apart the "+N" labels that the counters below its node send off from one point in one frame, as one block pays
/// experience and money at once. A counter under none sends its labels off from where they were earned.
class LabelSpacing : public Component {
public:
    /// Where a label of that height that would set off from `start` goes instead, so as to stay clear of the others.
    Vec2 ClearStart(Vec2 start, float height);

private:
    /// A label that set off in this frame: the point that it was sent from, and the height that it set off at.
    struct SetOff {
        Vec2 From;
        float Y;
        float Height;
    };

    std::int64_t _frame = -1;
    std::vector<SetOff> _setOffs;
};

/// A counter with a maximum: a bar, and "value/maximum".
class CurrencyProgessorWidget : public CurrencyWidget {
public:
    Handle<ProgressBar> Progressor;
    Handle<Text> ProgressText;

    void SetMaxValue(int maxValue);

protected:
    void TweenText(int startValue, int endValue, float duration) override;
    void RefreshText(int value) override;
    void ShowNumber(int value) override;

private:
    int _maxValue = 0;
};

}  // namespace App
