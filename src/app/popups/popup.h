#pragma once

#include <any>
#include <typeinfo>
#include <vector>

#include "app/player/app.h"
#include "engine/ui/ui_view.h"

namespace App {

class IPopupService;

/// What a popup is shown with; each popup says what it takes, and in which order.
class PopupArgs {
public:
    PopupArgs() = default;
    explicit PopupArgs(std::vector<std::any> values) : _values(std::move(values)) {}

    std::size_t Count() const { return _values.size(); }

    /// Throws unless that argument is there and is exactly a `T`.
    template <class T>
    const T& Get(std::size_t index) const {
        return std::any_cast<const T&>(_values.at(index));
    }

private:
    std::vector<std::any> _values;
};

/// The half of a popup that is on the screen.
class IPopupView {
public:
    virtual ~IPopupView() = default;

    virtual void Init(std::shared_ptr<IPopupService> popup, const PopupArgs& args) = 0;
};

/// The half of a popup that holds its logic.
class IPopupService {
public:
    virtual ~IPopupService() = default;

    virtual const std::type_info& ViewType() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool MultipleInstancesAllowed() const = 0;
    virtual void Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) = 0;
    virtual void Hide() = 0;
};

/// Base of every popup's logic. A new one is made for each show, and its view keeps it alive.
class BasePopup : public Object, public IPopupService {
public:
    /// None before `Init` and from `Hide` on.
    UIPopup* Popup() const { return _popup.Get(); }
    IPopupView* GetPopupView() const { return _popup ? _popupView : nullptr; }

    bool IsVisible() const final { return static_cast<bool>(_popup); }
    bool MultipleInstancesAllowed() const override { return false; }
    void Init(IPopupView& view, UIPopup& popup, const PopupArgs& args) override;
    void Hide() override;

private:
    IPopupView* _popupView = nullptr;
    Handle<UIPopup> _popup;
};

/// Base of every popup's view: a new copy of its template for each show, bound to its service before its `Start`.
class PopupView : public Component, public IPopupView {
public:
    void Init(std::shared_ptr<IPopupService> popup, const PopupArgs& args) override;

    /// Closes through the service, so that its `Hide` always runs.
    virtual void HidePopup();

protected:
    IPopupService* BoundService() const { return _popup.get(); }

private:
    std::shared_ptr<IPopupService> _popup;
};

/// A popup view that the back key closes.
class HideOnBackPressedPopupView : public PopupView {
public:
    bool HideOnBackPressed = true;

    virtual void OnButtonClosePressed() { HidePopup(); }

protected:
    void Update() override;
};

/// These two tie a popup's halves together. Declare both in one header:
///
///     class ShopPopup : public PopupOf<class ShopPopupView> { ... };
///     class ShopPopupView : public PopupViewOf<ShopPopup> { ... };
template <class View>
class PopupOf : public BasePopup {
public:
    const std::type_info& ViewType() const final { return typeid(View); }

protected:
    /// None while the popup is not visible.
    View* GetView() const { return static_cast<View*>(GetPopupView()); }
};

template <class Service, std::derived_from<PopupView> Base = PopupView>
class PopupViewOf : public Base {
public:
    using ServiceType = Service;

protected:
    Service& GetService() const { return *Handle<Service>(static_cast<Service*>(this->BoundService())); }
};

}  // namespace App
