/*
 * Opens the consent gate when the component wakes, and loads the popup's texts on demand. Awake
 * calls SetReady, which sets a static flag that UntilReady polls. Nothing sets the flag back, so
 * the gate stays open across scenes.
 */
#include "services/consent/att_initializer.h"

#include "base/clock.h"
#include "base/log.h"
#include "engine/scene/node.h"
#include "platform/codec/plain_value.h"
#include "platform/storage/packaged_files.h"

namespace Velmor::Framework {
namespace {

ATTLocalizationAsset LoadLocalization() {
    // A file that is absent or holds no JSON object gives an asset without entries.
    const auto texts = ParseJsonObject(PackagedFiles::Read("ATTLocalization.json").value_or(""));
    ATTLocalizationAsset asset;
    for (const auto& [code, text] : texts.value_or(PlainMap())) {
        asset.Localization.push_back({code, text.ToText().value_or("")});
    }
    return asset;
}

}  // namespace

Task ATTInitializer::UntilReady(Object&) {
    while (!_ready) co_await Delay(500ms);
}

void ATTInitializer::Awake() {
    Log::Info("[ATTInit] Awake");
    Log::Info("[ATTInit] No consent popup was shown");
    SetReady();
}

void ATTInitializer::SetReady() {
    Log::Info("[ATTInit] SetReady");
    // The handle is emptied before the node is destroyed, so a second call finds nothing to
    // destroy.
    if (const auto eventSystem = std::exchange(CustomEventSystemObject, {})) {
        eventSystem->SetActive(false);
        eventSystem->Destroy();
    }
    _ready = true;
    if (const auto popup = std::exchange(Popup, {})) popup->Destroy();
}

const ATTLocalizationAsset& ATTLocalizationAsset::Instance() {
    static const ATTLocalizationAsset asset = LoadLocalization();
    return asset;
}

}  // namespace Velmor::Framework
