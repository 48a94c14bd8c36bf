#pragma once

#include <functional>
#include <string>

#include "base/format.h"
#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace Velmor {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    float Size = 40;
    FontWeight Weight = FontWeight::Bold;
    TextAlign Align = TextAlign::Center;
    bool Wraps = false;
    /// The share of its size to which it may shrink.
    float Smallest = 0.55f;
};

/// A text in the middle of its node's height. Where room is short it wraps if it may, then shrinks, and as a last
/// resort ends in an ellipsis.
class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    /// Shows the term's translation with `values` in its placeholders, now and after every change of language, until
    /// `SetText` is called.
    template <class... Values>
    void SetTerm(std::string term, Values... values) {
        Follow(std::move(term), [values...](std::string_view pattern) { return Format(pattern, values...); });
    }

    /// The term that it follows; empty for a text that was set as it is.
    const std::string& Term() const { return _term; }

    TextStyle& EditStyle();

    /// Whether some of it is left out at the node's present size.
    bool IsCut();

    /// Where the character at `index` of the first line begins, in the node's space.
    float PenAt(std::size_t index);

    Vec2 ContentSize(float maxWidth) override;

private:
    struct Fitted {
        Vec2 Room{-1, -1};
        TextLayout Layout;
        float FontSize = 0;
        bool Cut = false;
    };

    using Filler = std::function<std::string(std::string_view pattern)>;

    void Follow(std::string term, Filler fill);
    void Show(std::string text);
    void Translate();
    void Invalidate();
    Fitted FitInto(Vec2 room) const;
    const Fitted& Shown(Vec2 room);
    float LineStart(const Rect& rect, float width) const;
    void Paint(Painter& painter, const Rect& rect, float zoom) override;

    std::string _text;
    std::string _term;
    Filler _fill;
    TextStyle _style;
    Fitted _shown;
    /// The last few answers of `ContentSize`, as layout asks the same again and again.
    std::vector<std::pair<float, Vec2>> _measured;
};

}  // namespace Velmor
