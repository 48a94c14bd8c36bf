#pragma once

#include <functional>
#include <string>

namespace Velmor {

enum class Reachability { Offline, Online };

/// The machine that the game runs on.
class Device {
public:
    /// 32 random hexadecimal digits, made on first use and kept among the credentials, since the back end takes them
    /// as a login. They say nothing of the machine.
    static std::string UniqueIdentifier();

    /// The user's language as the environment names it, such as "de_AT" or "zh_TW"; empty if it names none.
    static std::string SystemLocale();

    /// Whether a network interface other than loopback is up. Nothing is sent to find out.
    static Reachability InternetReachability();

    /// Shows an http or https address in the user's browser; any other address is logged and refused.
    static bool OpenUrl(const std::string& url);

    /// For tests: `browser` gets the addresses instead.
    static void SetBrowser(std::function<void(const std::string&)> browser);
};

}  // namespace Velmor
