#pragma once

#include "base/ordered_map.h"
#include "engine/scene/component.h"

namespace Velmor {
class Text;
}

namespace Velmor::Framework {

/// Keeps a text in the current language, with placeholders filled in.
class LocalizableText : public Component {
public:
    /// The term.
    std::string Value;

    /// If not the text on its own node.
    Handle<Text> TextMesh;

    /// Updates every instance that has started.
    static void UpdateAll();

    /// An empty translation leaves the text as it is.
    void UpdateValue();
    std::string GetText() const;

    /// From now on `value` takes the place of every `key` in the translation.
    void Replace(std::string key, std::string value, bool update = true);

private:
    void Awake() override;
    void Start() override;

    OrderedMap<std::string, std::string> _replaceValues;
};

}  // namespace Velmor::Framework
