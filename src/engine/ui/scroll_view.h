#pragma once

#include <map>

#include "base/signal.h"
#include "engine/input/pointer_handler.h"
#include "engine/tween/tween.h"

namespace Velmor {

/// A window on a taller child, moved up and down by dragging, flicking or the wheel.
class ScrollView : public PointerHandler {
public:
    /// A child that hangs from the top of this node.
    Handle<Node> Content;

    Signal<> Scrolled;

    /// How much of the content lies above the window.
    float Position() const { return _position; }
    float MaxPosition() const;
    void ScrollTo(float position, float seconds = 0);

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool OnScroll(float notches) override;

protected:
    void Awake() override;
    void Update() override;

    /// Before `Scrolled`.
    virtual void OnMoved() {}

private:
    void MoveTo(float position);

    float _position = 0;
    float _lastPosition = 0;
    float _speed = 0;
    bool _dragging = false;
    Tween _tween;
};

/// A scrolling list of rows of one height, of any length: only the rows in view exist, and they are used again.
class RecyclingList : public ScrollView {
public:
    /// Supplies the rows.
    struct Source {
        int Count = 0;
        float RowHeight = 100;
        /// Adds a new row to `parent`.
        std::function<Node&(Node& parent)> CreateRow;
        /// Makes a new or used row show the item at `index`.
        std::function<void(Node& row, int index)> FillRow;
    };

    /// Fills every row in view afresh.
    void Reload(Source source);

    /// Brings the row to `place` in the window: 0 is the top and 1 the bottom.
    void JumpTo(int index, float place = 0, float seconds = 0);

    /// Of the rows in view; the last is below the first when there are none.
    int FirstShown() const { return _rows.empty() ? 0 : _rows.begin()->first; }
    int LastShown() const { return _rows.empty() ? -1 : _rows.rbegin()->first; }

private:
    void Update() override;
    void OnMoved() override;
    void Release(int first, int last);

    Source _source;
    std::map<int, Handle<Node>> _rows;
    std::vector<Handle<Node>> _spare;
};

}  // namespace Velmor
