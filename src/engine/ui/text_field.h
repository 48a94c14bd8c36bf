#pragma once

#include <string>

#include "base/signal.h"
#include "engine/input/input.h"
#include "engine/input/pointer_handler.h"

namespace Velmor {

class Text;

/// One line of text that the player types. A press gives it the focus; Enter, Escape or a press elsewhere takes it
/// away.
class TextField : public PointerHandler {
public:
    /// The one that has the keyboard, if any.
    static TextField* Focused();

    Handle<Text> Label;
    /// A child of the label's node that marks where the typing goes.
    Handle<Node> Caret;
    /// Active while there is no text and no focus.
    Handle<Node> Placeholder;
    /// Typing stops at this many characters; `SetText` does not.
    std::size_t CharacterLimit = 64;

    Signal<const std::string&> Changed;

    std::string GetText() const;
    void SetText(std::string_view text);

    void Focus();
    void Unfocus();

    void OnPointerDown(const PointerEvent& event) override;
    void OnKey(Key key);
    void OnTyped(std::string_view typed);

private:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Replace(std::size_t start, std::size_t count, std::u32string_view with);
    void Show();

    std::u32string _text;
    std::size_t _caret = 0;
    float _blink = 0;
};

}  // namespace Velmor
