#pragma once

#include <map>
#include <typeindex>

#include "app/popups/popup.h"

namespace VelmorContainer {
class IContainer;
}

namespace App {

/// The only way a popup is opened. Popups of different types may be open at once; there is no queue.
class IPopupFactoryService {
public:
    virtual ~IPopupFactoryService() = default;

    /// Shows a new `T`, or answers the one that is still visible.
    template <std::derived_from<BasePopup> T, class... Args>
    std::shared_ptr<T> ShowPopup(Args... args) {
        return std::static_pointer_cast<T>(ShowPopup(typeid(T), PopupArgs(std::vector<std::any>{std::move(args)...})));
    }

    template <std::derived_from<BasePopup> T>
    bool IsPopupVisible() const {
        return IsPopupVisible(typeid(T));
    }

protected:
    virtual std::shared_ptr<BasePopup> ShowPopup(const std::type_info& type, const PopupArgs& args) = 0;
    virtual bool IsPopupVisible(const std::type_info& type) const = 0;
};

/// Has the container make each popup's service and view, and binds them.
class PopupFactoryService : public Object, public IPopupFactoryService {
public:
    explicit PopupFactoryService(IContainer& container) : _container(container) {}

private:
    std::shared_ptr<BasePopup> ShowPopup(const std::type_info& type, const PopupArgs& args) override;
    bool IsPopupVisible(const std::type_info& type) const override;
    std::shared_ptr<BasePopup> FindVisible(const std::type_info& type) const;

    IContainer& _container;
    std::multimap<std::type_index, Handle<BasePopup>> _shown;
};

}  // namespace App
