#include "base/log.h"

#include <gtest/gtest.h>

namespace Velmor {
namespace {

/// What a line with `message` shows on standard error.
std::string Printed(const std::string& message) {
    Log::SetPrinting(true);
    testing::internal::CaptureStderr();
    Log::Info("{0}", message);
    std::string printed = testing::internal::GetCapturedStderr();
    Log::SetPrinting(false);
    return printed;
}

TEST(Log, PrintsNoControlThatCouldForgeALineOrSteerTheTerminal) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain text, Käse, 中文 and \u2192", "plain text, Käse, 中文 and \u2192"},
        {"two\nlines\r\tand \x1B[2J", "two lines  and  [2J"},
        {"delete\x7F", "delete "},
        {"C1 \u0080 \u0085 CSI \u009B2J \u009F", "C1     CSI  2J  "},
        {"\u202Aembed\u202B\u202C \u202Doverride\u202E", " embed    override "},
        {"\u2066isolate\u2067\u2068\u2069", " isolate   "},
        {"line\u2028paragraph\u2029", "line paragraph "},
        // Just outside the ranges.
        {"\u00A0\u2027\u2030\u2065\u206A\u202F", "\u00A0\u2027\u2030\u2065\u206A\u202F"},
        // Bytes that are not UTF-8, a lone CSI among them, are shown as what they are not.
        {"raw \x9B"
         "2J, cut \xE2\x80, long \xC0\x9B",
         "raw \uFFFD2J, cut \uFFFD\uFFFD, long \uFFFD\uFFFD"},
    };
    for (const auto& [message, shown] : cases) EXPECT_EQ(Printed(message), "[info] " + shown + "\n") << message;
}

}  // namespace
}  // namespace Velmor
