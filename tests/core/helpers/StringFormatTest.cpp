// The composite format texts of keys, events and timers.
#include <gtest/gtest.h>

#include "core/helpers/StringFormat.h"

// Compares formatted texts with literal results, first for well-formed placeholders and then for
// broken ones, which come back unchanged and raise no error.
TEST(StringFormatTest, PlaceholderTable) {
    struct Case {
        std::string got, expected;
    };
    // Zeros set a minimum number of digits, and the minus sign is not one of them: -5 gives -05
    // and 123 stays whole. Values are rounded, so 7.6 gives 08, and a negative that rounds to zero
    // loses its sign. Each # digit appears only if needed.
    const std::vector<Case> cases = {
        {StringFormat::Format("event_played_games_{0}", 30), "event_played_games_30"},
        {StringFormat::Format("{0}_{1}", "LVL_DOREMI", "VOICE"), "LVL_DOREMI_VOICE"},
        {StringFormat::Format("{1}-{0}-{1}", 1, 2), "2-1-2"},
        {StringFormat::Format("{0:00}:{1:00}", 1, 5), "01:05"},
        {StringFormat::Format("{0:00}", 123), "123"},
        {StringFormat::Format("{0:00}", -5), "-05"},
        {StringFormat::Format("{0:00}", 7.6), "08"},
        {StringFormat::Format("{0:0.00}", 3.14159), "3.14"},
        {StringFormat::Format("{0:0.00}", 2), "2.00"},
        {StringFormat::Format("{0:0.00}", -0.001), "0.00"},
        {StringFormat::Format("{0:0.##}", 2.5), "2.5"},
        {StringFormat::Format("{0:0.##}", 2.0), "2"},
        {StringFormat::Format("{0}", 12.5), "12.5"},
        {StringFormat::Format("{0}", true), "True"},
        {StringFormat::Format("{{0}} is {0}", 4), "{0} is 4"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(StringFormatTest, MalformedTextsStayReadable) {
    // Index 1 is out of range with a single argument, so the placeholder is kept as text.
    EXPECT_EQ(StringFormat::Format("{1}", 5), "{1}");
    EXPECT_EQ(StringFormat::Format("open {0", 5), "open {0");
    EXPECT_EQ(StringFormat::Format("{x}", 5), "{x}");
}
