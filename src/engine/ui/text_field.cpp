/*
 * Edits one line of decoded characters around a caret and shows it through a label. Typing,
 * deleting and SetText change the text through Replace, which moves the caret, refreshes the nodes
 * and then raises Changed. One handle shared by the fields names the focused one, and only that
 * field moves and blinks its caret in Update.
 */
#include "engine/ui/text_field.h"

#include "base/clock.h"
#include "base/text.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"

namespace Velmor {
namespace {

Handle<TextField> focused;

}  // namespace

TextField* TextField::Focused() {
    return focused.Get();
}

std::string TextField::GetText() const {
    return EncodeUtf8(_text);
}

void TextField::SetText(std::string_view text) {
    const std::u32string characters = DecodeUtf8(text);
    if (characters != _text) Replace(0, _text.size(), characters);
}

void TextField::Focus() {
    if (focused == this) return;
    // This must come before the handle moves on, as Unfocus does nothing for a field that is not
    // the focused one.
    if (focused) focused->Unfocus();
    focused = this;
    _caret = _text.size();
    Show();
}

void TextField::Unfocus() {
    if (focused != this) return;
    // Cleared before Show, which reads it to choose between caret and placeholder.
    focused = nullptr;
    Show();
}

void TextField::OnPointerDown(const PointerEvent& event) {
    Focus();
    if (!Label) return;
    const float x = Label->GetNode().ToScreen().Inverse().Apply(event.Position).X;
    // The caret passes each character whose middle is left of the press. With pens at 0, 10 and 30
    // and a press at 14, 0 + 10 < 28 holds and 10 + 30 < 28 does not, so it stops at 1.
    for (_caret = 0; _caret < _text.size() && Label->PenAt(_caret) + Label->PenAt(_caret + 1) < 2 * x;) ++_caret;
}

void TextField::OnKey(Key key) {
    _blink = 0;
    switch (key) {
        case Key::Enter:
        case Key::Escape: return Unfocus();
        case Key::Backspace: return _caret > 0 ? Replace(_caret - 1, 1, {}) : void();
        case Key::Delete: return _caret < _text.size() ? Replace(_caret, 1, {}) : void();
        case Key::Left: _caret -= _caret > 0; return;
        case Key::Right: _caret += _caret < _text.size(); return;
        case Key::Home: _caret = 0; return;
        case Key::End: _caret = _text.size(); return;
        default: return;
    }
}

void TextField::OnTyped(std::string_view typed) {
    std::u32string characters = DecodeUtf8(typed);
    std::erase_if(characters, [](char32_t character) { return character < ' '; });
    // The inner min keeps the unsigned subtraction from wrapping: with a limit of 64, a text of 60
    // leaves room for 4 characters, and one of 70 from SetText leaves none.
    characters.resize(std::min(characters.size(), CharacterLimit - std::min(CharacterLimit, _text.size())));
    if (!characters.empty()) Replace(_caret, 0, characters);
}

void TextField::Awake() {
    Show();
}

void TextField::Update() {
    if (focused != this || !Caret || !Label) return;
    _blink += ToSeconds(Clock::RealDelta());
    // Lit for the first 0.6 of each second; a key or an edit starts the second again.
    Caret->SetAlpha(std::fmod(_blink, 1.0f) < 0.6f ? 1 : 0);
    Caret->SetLocalPosition({Label->PenAt(_caret), Label->GetNode().LocalRect().Center().Y});
}

void TextField::OnDisable() {
    Unfocus();
}

void TextField::Replace(std::size_t start, std::size_t count, std::u32string_view with) {
    _text.replace(start, count, with);
    _caret = start + with.size();
    Show();
    Changed.Raise(GetText());
}

void TextField::Show() {
    _blink = 0;
    if (Label) Label->SetText(GetText());
    if (Caret) Caret->SetActive(focused == this);
    if (Placeholder) Placeholder->SetActive(_text.empty() && focused != this);
}

}  // namespace Velmor
