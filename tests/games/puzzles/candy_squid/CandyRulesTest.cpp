// The candy's rules on their own: misses in a row, pieces breaking once both their checkpoints are
// touched (the last piece with the last checkpoint and checkpoint 0), and the challenge's random bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "games/puzzles/candy_squid/CandyRules.h"

namespace {

// 'h' a sample on the outline, 'm' off it.
std::vector<candy::Sample> Play(int limit, const std::string& samples) {
    candy::MissCounter counter(limit);
    std::vector<candy::Sample> out;
    for (char c : samples) out.push_back(counter.Record(c == 'h'));
    return out;
}

}  // namespace

TEST(CandyRules, OnlyMissesInARowLoseAtTheWaysLimit) {
    using S = candy::Sample;
    struct Case {
        int limit;
        std::string samples;
        S last;
    };
    const std::vector<Case> cases{
        {5, "mmmm", S::MISS},       // four misses: still tracing
        {5, "mmmmm", S::LOST},      // the fifth in campaign and challenge
        {5, "mmmmhmmmm", S::MISS},  // a hit starts the count again
        {5, "mmmmhmmmmm", S::LOST},
        {8, "mmmmmmm", S::MISS},  // classic: seven are allowed
        {8, "mmmmmmmm", S::LOST},
        {8, "hhhh", S::HIT},
    };
    for (const Case& c : cases) {
        const auto result = Play(c.limit, c.samples);
        EXPECT_EQ(result.back(), c.last) << c.limit << " " << c.samples;
        // Nothing is lost before the last sample.
        EXPECT_EQ(std::count(result.begin(), result.end() - 1, S::LOST), 0) << c.samples;
    }
    candy::MissCounter counter(5);
    for (int i = 0; i < 3; ++i) counter.Record(false);
    EXPECT_EQ(counter.misses(), 3);
    counter.Record(true);
    EXPECT_EQ(counter.misses(), 0);
}

TEST(CandyRules, APieceBreaksOnceWhenBothItsCheckpointsAreTouched) {
    struct Case {
        std::vector<int> touchedInOrder;
        std::vector<std::vector<int>> breaksAfterEach;
    };
    const std::vector<Case> cases{
        // Around the outline from checkpoint 0.
        {{0, 1, 2, 3}, {{}, {0}, {1}, {2, 3}}},
        // Checkpoint 0 and the last: the last piece.
        {{0, 3}, {{}, {3}}},
        {{3, 0}, {{}, {3}}},
        // Backwards round the outline.
        {{3, 2, 1, 0}, {{}, {2}, {1}, {0, 3}}},
        // Two apart: nothing between them breaks.
        {{0, 2}, {{}, {}}},
    };
    for (const Case& c : cases) {
        std::vector<bool> touched(4, false), broken(4, false);
        for (size_t i = 0; i < c.touchedInOrder.size(); ++i) {
            touched[static_cast<size_t>(c.touchedInOrder[i])] = true;
            EXPECT_EQ(candy::PiecesToBreak(touched, broken), c.breaksAfterEach[i]) << "step " << i;
        }
        // Asking again breaks nothing more.
        EXPECT_TRUE(candy::PiecesToBreak(touched, broken).empty());
    }
    std::vector<bool> touched(3, true), mismatched(2, false);
    EXPECT_TRUE(candy::PiecesToBreak(touched, mismatched).empty());
}

TEST(CandyRules, TheBagGivesEachCandyOnceBeforeAnyRepeats) {
    std::mt19937 random(11);
    candy::RandomBag bag;
    for (int round = 0; round < 3; ++round) {
        std::set<int> seen;
        for (int i = 0; i < 5; ++i) {
            const int drawn = bag.Draw(5, random);
            ASSERT_GE(drawn, 0);
            ASSERT_LT(drawn, 5);
            EXPECT_TRUE(seen.insert(drawn).second) << "repeat in round " << round;
        }
        EXPECT_TRUE(bag.items().empty());
    }
    // A bag filled for more candies than there are now never hands out an index outside the list.
    candy::RandomBag stale;
    for (int i = 0; i < 7; ++i) stale.items().push_back(i);
    for (int i = 0; i < 7; ++i) EXPECT_LT(stale.Draw(3, random), 3);
}
