/*
 * Checks, on tables of cases, how seconds become a clock text and which plural form a count takes.
 */
#include <gtest/gtest.h>

#include "gameplay/events/event_card.h"
#include "gameplay/round/clock_text.h"

namespace App {
namespace {

TEST(RoundTexts, TheClockShowsNeitherSignNorHours) {
    // 3725 seconds are 62:05, and dropping the hour leaves 2:05.
    const std::pair<float, const char*> cases[] = {
        {75, "1:15"}, {59.995f, "0:59"}, {59.9996f, "1:00"}, {-0.01f, "0:00"}, {3725, "2:05"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ClockText(seconds), text);
}

TEST(RoundTexts, ACountPicksItsPluralForm) {
    // The last digit decides, as in 21 and 122, except after a ten: 11 and 112 take form 3.
    const std::pair<int, int> cases[] = {{0, 3}, {1, 1}, {3, 2}, {5, 3}, {11, 3}, {21, 1}, {112, 3}, {122, 2}};
    for (const auto& [count, form] : cases) EXPECT_EQ(EventCardWithAdditionalText::PluralForm(count), form) << count;
}

}  // namespace
}  // namespace App
