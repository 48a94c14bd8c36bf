/*
 * Finds the player's outside ids and hands them to callbacks, with an empty string standing for an
 * unknown id. A fetcher that has a value answers from it; otherwise it asks the device or an SDK,
 * or polls in a coroutine until the value turns up.
 */
#include "backend/account/auth/id_fetchers.h"

#include <algorithm>
#include <cctype>

#include "backend/client/debug_logger.h"
#include "backend/client/secrets.h"
#include "base/clock.h"
#include "base/text.h"
#include "platform/codec/digest.h"
#include "platform/device/device.h"
#include "platform/sdk/advertising_id_sdk.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/social_sdk.h"

namespace Velmor::Dravo {
namespace {

constexpr std::size_t MAX_DEVICE_ID_LENGTH = 64;
constexpr auto ADVERTISING_ID_TIMEOUT = 1000ms;
constexpr Duration POLL_INTERVAL = 100ms;

}  // namespace

std::string DeviceIdFetcher::LoginOf(const std::string& deviceIdentifier) {
    if (deviceIdentifier.empty() || deviceIdentifier == "n/a") return "";
    DebugLogger::Log("[DeviceIdFetcher] Value = {0}", MaskedId(deviceIdentifier));
    // An id of exactly 64 characters stays as it is. One of 65 becomes a SHA-256 digest, whose 32
    // bytes make 64 hex digits and so fit the limit again.
    if (deviceIdentifier.size() <= MAX_DEVICE_ID_LENGTH) return deviceIdentifier;

    std::string digest = ToHex(Sha256(AsBytes(deviceIdentifier)));
    DebugLogger::Log("[DeviceIdFetcher] Value Hash = {0}", MaskedId(digest));
    return digest;
}

void DeviceIdFetcher::Fetch(bool, IdCallback callback) {
    if (_value.empty()) _value = LoginOf(Device::UniqueIdentifier());
    callback(_value);
}

bool AdvertisingIdFetcher::IsValid(std::string_view id) {
    // One letter, underscore or digit other than 0 is enough: "0000-0000" fails, "0000-000a"
    // passes.
    return std::ranges::any_of(id, [](unsigned char c) { return c != '0' && (std::isalnum(c) || c == '_'); });
}

void AdvertisingIdFetcher::Fetch(bool, IdCallback callback) {
    if (!_value.empty()) return callback(_value);

    const auto onAnswer = [this, callback](const std::string& id) {
        _value = IsValid(id) ? id : "";
        callback(_value);
    };
    Sdk<IAdvertisingIdSdk>::Get().RequestAdvertisingId({this, onAnswer}, ADVERTISING_ID_TIMEOUT);
}

void PolledIdFetcher::Fetch(bool waitInitialization, IdCallback callback) {
    if (_value.empty()) Look();
    // A fetch that does not wait leaves an earlier wait running.
    if (!waitInitialization) return callback(_value);

    _wait.Cancel();
    _wait = WaitForId(std::move(callback));
}

Task PolledIdFetcher::WaitForId(IdCallback callback) {
    while (_value.empty()) {
        co_await Delay(POLL_INTERVAL);
        // The value may have been set during the delay, so it is checked again before looking.
        if (_value.empty()) Look();
    }
    callback(_value);
}

void FacebookIdFetcher::Look() {
    const ISocialSdk& sdk = Sdk<ISocialSdk>::Get();
    if (!sdk.IsLoggedIn()) return;
    if (const auto token = sdk.CurrentAccessToken()) _value = token->UserId;
}

void AmazonIdFetcher::SetValue(std::string_view value) {
    // "fakeid" in any letter case also clears an id that was known before. As `Look()` does
    // nothing for this class, a wait ends only after a usable value is set here.
    _value = EqualsIgnoreCase(value, "fakeid") ? "" : value;
}

}  // namespace Velmor::Dravo
