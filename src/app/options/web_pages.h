#pragma once

namespace App {

/// These open the makers' pages in the browser.
void OpenPrivacyPolicy();
void OpenTermsOfUse();

}  // namespace App
