/*
 * Shows a popup by its service type: the container makes the service and then the view which that
 * service names, and Init binds them before the popup appears. The handles in _shown let later
 * calls find those still visible.
 */
#include "app/popups/popup_factory_service.h"

#include "engine/scene/node.h"
#include "framework/container/icontainer.h"

namespace App {

std::shared_ptr<BasePopup> PopupFactoryService::ShowPopup(const std::type_info& type, const PopupArgs& args) {
    // The popup already on screen is returned as it is, and the new arguments are not used.
    if (auto visible = FindVisible(type); visible && !visible->MultipleInstancesAllowed()) return visible;

    auto service = InstanceAs<BasePopup>(_container.Resolve(TypeKey(type)));
    if (!service) return nullptr;
    const auto view = InstanceAs<IPopupView>(_container.Resolve(TypeKey(service->ViewType())));
    const auto* component = dynamic_cast<Component*>(view.get());
    UIPopup* popup = component ? component->GetNode().GetComponent<UIPopup>() : nullptr;
    if (!popup) return service;

    // Drops the handles of services that no longer exist, so the list does not grow with each
    // show.
    std::erase_if(_shown, [](const auto& entry) { return !entry.second; });
    _shown.emplace(type, *service);
    service->Init(*view, *popup, args);
    popup->Show();
    return service;
}

bool PopupFactoryService::IsPopupVisible(const std::type_info& type) const {
    return FindVisible(type) != nullptr;
}

std::shared_ptr<BasePopup> PopupFactoryService::FindVisible(const std::type_info& type) const {
    for (const auto& [shownType, popup] : _shown) {
        if (shownType == type && popup && popup->IsVisible()) return Retain(popup.Get());
    }
    return nullptr;
}

}  // namespace App
