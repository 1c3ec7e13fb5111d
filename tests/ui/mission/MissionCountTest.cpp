// The challenge target counter: the drawn target and the done action.
#include "../end_screens/EndScreenFixture.h"

namespace {
constexpr int kGame = 14;
}

class MissionCountTest : public EndScreenTest {
protected:
    // Launches the app, starts a challenge round and hooks the done action, so that each run of it
    // appends the count at that moment to doneAtCounts. It returns null when the round did not
    // start, so callers must assert on the result before using it.
    MissionCount* Counter() {
        Launch({kGame});
        EndScreenProbeGame* game = PlayChallenge(2, kGame);
        if (!game) return nullptr;
        game->missionCount->ActionMissionDone.AddListener(
            [this] { doneAtCounts.push_back(CurrentGame()->missionCount->numNow); });
        return game->missionCount.get();
    }
    std::vector<int> doneAtCounts;
};

// The round is never replayed here: each Init draws a fresh target from numMin and numMax as they
// stand at that call.
TEST_F(MissionCountTest, TheTargetIsDrawnBelowTheExclusiveMaximumAndIsTheMinimumWhenTheEndsMeet) {
    MissionCount* counter = Counter();
    ASSERT_NE(counter, nullptr);
    struct Case {
        int min, max;
        std::vector<int> allowed;
    };
    for (const Case& c :
         {Case{3, 6, {3, 4, 5}}, Case{16, 16, {16}}, Case{4, 5, {4}}, Case{10, 12, {10, 11}}}) {
        counter->numMin = c.min;
        counter->numMax = c.max;
        std::set<int> drawn;
        // Sixty draws make it practically certain that an even draw from three values shows each
        // of them, so a missing value fails as surely as a forbidden one. The set is sorted, which
        // is why the allowed lists must be written in ascending order.
        for (int i = 0; i < 60; ++i) {
            counter->Init(false);
            drawn.insert(counter->numMission);
        }
        EXPECT_EQ(std::vector<int>(drawn.begin(), drawn.end()), c.allowed) << c.min << ".." << c.max;
    }
}

TEST_F(MissionCountTest, AnInvertedRangeGivesTheMinimumAndSaysSo) {
    MissionCount* counter = Counter();
    ASSERT_NE(counter, nullptr);
    counter->numMin = 7;
    counter->numMax = 3;
    counter->Init(false);
    EXPECT_EQ(counter->numMission, 7);
    EXPECT_TRUE(Logged("inverted"));
}

TEST_F(MissionCountTest, TheDoneActionRunsOnEveryCountAtOrAboveTheTarget) {
    MissionCount* counter = Counter();
    ASSERT_NE(counter, nullptr);
    // With the maximum exclusive, 3 and 4 leave 3 as the only possible target, which makes the
    // counts below predictable.
    counter->numMin = 3;
    counter->numMax = 4;
    counter->Init(false);
    EXPECT_EQ(counter->txtMission->text, "/ 3");
    EXPECT_TRUE(counter->txtNumNowMission->gameObject()->activeSelf());
    EXPECT_FALSE(counter->txtNumNowNormal->gameObject()->activeSelf());
    // Five counts against a target of 3: the counts 1 and 2 pass silently, then 3, 4 and 5 each
    // run the action.
    for (int i = 0; i < 5; ++i) counter->CheckMissionDone();
    EXPECT_EQ(doneAtCounts, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(counter->txtNumNowMission->text, "5");

    counter->Init(true);  // a fresh round: the count starts again, the target shown bare
    EXPECT_EQ(counter->numNow, 0);
    EXPECT_EQ(counter->txtMission->text, "3");
}

TEST_F(MissionCountTest, PlainCountingHidesTheTargetAndRunsTheDoneActionOnEveryCount) {
    MissionCount* counter = Counter();
    ASSERT_NE(counter, nullptr);
    // No Init comes before this, so the target is 0 and the first count already reaches it.
    counter->OnlyCount();
    EXPECT_FALSE(counter->txtMission->gameObject()->activeSelf());
    counter->CheckMissionDone();
    counter->CheckMissionDone();
    EXPECT_EQ(doneAtCounts, (std::vector<int>{1, 2})) << "the target is still 0";
    EXPECT_EQ(counter->txtNumNowNormal->text, "2");
    EXPECT_EQ(counter->txtNumNowMission->text, "0") << "the challenge text is left alone";
}
