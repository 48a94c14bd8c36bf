#pragma once

#include <functional>
#include <string>

#include "platform/storage/files.h"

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

    /// Shows an http or https address, or the file address of a page that comes with the game, in the user's browser.
    /// Any other address, and one with a character that an address does not need, is logged and refused.
    static bool OpenUrl(const std::string& url);

    /// "file://" and the absolute path, with every character but letters, digits and "-._~/" escaped.
    static std::string FileUrl(const FilePath& path);

    /// For tests: `browser` gets the addresses instead.
    static void SetBrowser(std::function<void(const std::string&)> browser);
};

}  // namespace Velmor
