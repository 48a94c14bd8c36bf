#pragma once

#include "app/popups/popup.h"

namespace App {

/// Says that no advertisement is ready. Its text and its way of closing are all in its template.
class NoAdsAvailablePopup : public PopupOf<class NoAdsAvailablePopupView> {};

class NoAdsAvailablePopupView : public PopupViewOf<NoAdsAvailablePopup> {};

}  // namespace App
