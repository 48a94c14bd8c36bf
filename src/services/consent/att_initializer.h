#pragma once

#include <string>

#include "base/task.h"
#include "engine/scene/component.h"

namespace Velmor {
class UIButton;
}

namespace Velmor::Framework {

/// The tracking-consent gate, which the loader scene must hold: advertising, attribution and the loader wait for it.
/// This game asks nothing, so the gate opens as soon as the component wakes.
class ATTInitializer : public Component {
public:
    static bool Ready() { return _ready; }

    /// Looks every half second, and ends at once if the gate is open. The wait ends with `owner`.
    static Task UntilReady(Object& owner);

    /// The consent popup and the input system that it brings; both optional, and destroyed when the gate opens.
    Handle<Node> Popup;
    Handle<Node> CustomEventSystemObject;

private:
    void Awake() override;
    void SetReady();

    static inline bool _ready = false;
};

/// The consent popup's widgets. It has no behaviour of its own.
class ATTPopup : public Component {
public:
    Handle<UIButton> Button;
};

/// The consent popup's text in one language.
struct ATTLocalization {
    std::string Code;
    std::string LocalizedText;
};

/// The packaged "ATTLocalization.json", read on first use: language code to text.
struct ATTLocalizationAsset {
    static const ATTLocalizationAsset& Instance();

    std::vector<ATTLocalization> Localization;
};

}  // namespace Velmor::Framework
