#pragma once

namespace App {

/// These open the privacy policy and the terms in the browser.
void OpenPrivacyPolicy();
void OpenTermsOfUse();

}  // namespace App
