/*
 * Registers the popup factory, then each popup's view and service; an entry without a view
 * template is skipped whole, its service included.
 */
#include "app/popups/popup_container.h"

#include "app/popups/popup_factory_service.h"

namespace App {

void PopupContainer::Register() {
    DIService().RegisterInstance<IPopupFactoryService>(std::make_shared<PopupFactoryService>(DIContainer()));
    for (const PopupTemplate& popup : Popups) {
        if (!popup.ViewTemplate) continue;
        DIService().RegisterComponentInNewTemplate(popup.ViewTemplate);
        // Transient, so that each show resolves a service of its own.
        if (popup.Service) DIService().Register(*popup.Service, ServiceLifeTime::Transient);
    }
}

}  // namespace App
