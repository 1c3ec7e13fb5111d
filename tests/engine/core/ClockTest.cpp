// Dates the game makes from its clock read back: a moment past either end of the four-digit years
// sticks at it instead of becoming a date nothing reads.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Clock.h"

namespace engine {
namespace {

TEST(ClockTest, DatesMadePastTheFourDigitYearsStickAtTheirEnd) {
    const DateTime last{9999, 12, 31, 23, 59, 59};
    const DateTime nearEnd{9999, 12, 31, 23, 59, 40};
    struct Case {
        const char* what;
        int64_t seconds;
        DateTime expected;
    };
    const Case cases[] = {
        {"a minute after the clock's set end", nearEnd.ToUnixLocal() + 60, last},
        {"a day after", nearEnd.ToUnixLocal() + 86400, last},
        {"past what the system reads", std::numeric_limits<int64_t>::max(), last},
        {"before the first year", std::numeric_limits<int64_t>::min(), DateTime{1, 1, 1, 0, 0, 0}},
        {"within", nearEnd.ToUnixLocal() + 10, DateTime{9999, 12, 31, 23, 59, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DateTime made = DateTime::FromUnixLocal(c.seconds);
        EXPECT_EQ(made, c.expected) << made.ToString();
        EXPECT_EQ(DateTime::Parse(made.ToString()), made) << "reads back";
    }
}

}  // namespace
}  // namespace engine
