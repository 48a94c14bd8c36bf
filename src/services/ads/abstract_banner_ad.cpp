/*
 * Keeps the flags that decide whether the banner shows, and passes changes on to the binding's
 * `InternalShow` and `InternalHide`. `Refresh` shows a hidden banner when the context and the
 * permission to change state agree, and hides a shown one that is no longer allowed.
 */
#include "services/ads/abstract_banner_ad.h"

namespace Velmor::Framework {

void AbstractBaseBannerAd::SetAllowed(bool allowed) {
    if (std::exchange(_allowed, allowed) != allowed && allowed) Load();
}

void AbstractBaseBannerAd::SetCanChangeState(bool can) {
    _canChangeState = can;
    Refresh();
}

void AbstractBaseBannerAd::SetVisibleByContext(bool visible) {
    _visibleByContext = visible;
    Refresh();
}

void AbstractBaseBannerAd::Init() {
    InternalInit();
    // Unless something has shown the banner before, this hides it and sends the hidden event.
    _isShowing ? Show() : Hide();
}

void AbstractBaseBannerAd::Refresh() {
    if (_isShowing) {
        if (!_allowed) Hide();
    } else if (_visibleByContext && _canChangeState) {
        Show();
    }
}

void AbstractBaseBannerAd::Show() {
    if (!_allowed) return;
    EventDispatcher::Dispatch(BannerShownEvent{});
    _isShowing = true;
    InternalShow();
}

void AbstractBaseBannerAd::Hide() {
    EventDispatcher::Dispatch(BannerHiddenEvent{});
    _isShowing = false;
    InternalHide();
}

}  // namespace Velmor::Framework
