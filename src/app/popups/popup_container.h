#pragma once

#include "app/popups/popup.h"
#include "framework/container/container.h"

namespace App {

/// A popup view's template, with what the container must know of the view and of its service. The classes that the
/// two depend on must be complete where one is made.
struct PopupTemplate {
    template <class View>
    PopupTemplate(const Template<View>& recipe) : ViewTemplate(recipe) {
        if constexpr (requires { typename View::ServiceType; }) Service = &ClassOf<typename View::ServiceType>();
    }

    /// From the function that builds the view's look.
    template <class View>
    PopupTemplate(void (*build)(Node&, View&)) : PopupTemplate(Template<View>(build)) {}

    ComponentTemplate ViewTemplate;
    const ClassInfo* Service = nullptr;
};

/// Registers the popup factory and every popup.
class PopupContainer : public RootContainer {
public:
    std::vector<PopupTemplate> Popups;

private:
    void Register() override;
};

}  // namespace App
