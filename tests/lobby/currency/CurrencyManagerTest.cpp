// The award service: what it records at once, what it hands to the top bar 0.25 s later, and each of
// its forms.
#include "../AwardFixture.h"

namespace {
// Star and experience awards are made through Award() and judged by what they leave behind: the
// balance and lifetime total in Data(), the experience in Level(), the "earn" events, the panels
// and the log. For a star award the call itself writes the event and the lifetime total, while
// balance and experience change in a delayed step. Tests therefore step engine time with Frames or
// Seconds to land before or after that step. The fixture supplies small level and star tables,
// which some tests replace, and one parameterized body runs the different award forms.
constexpr LEVEL_NAME kGame = LEVEL_NAME::LVL_TAP_BOBA;  // SMALL experience in the test table: 20

class CurrencyManagerTest : public AwardTest {
protected:
    // The tables and the current game are set after Launch, so the launch cannot overwrite them.
    // Level 9 is the top level the maximum-level test relies on.
    void SetUp() override {
        AwardTest::SetUp();
        Launch();
        UseLevelData(9);
        UseStars({{kGame, 5}, {LEVEL_NAME::LVL_DOREMI, 7}});
        Game()->CurrentMinigamePlaying = kGame;
    }
};

TEST_F(CurrencyManagerTest,
       AWinLogsTheEarningAtOnceAndCreditsStarsAndExperienceOnTheFrameThatReachesAQuarterSecond) {
    Data()->SetStar(40, false);
    Data()->SetTotalStampEarn(12);
    const double start = engine::Time::time;
    Award()->AddStarToRightSide(kGame);

    auto earn = Events("earn");
    ASSERT_EQ(earn.size(), 1u) << "at once";
    EXPECT_EQ(TextParameter(earn[0], "currency"), "stamp");
    EXPECT_EQ(IntParameter(earn[0], "volume"), 5);
    EXPECT_EQ(TextParameter(earn[0], "position"), "LVL_TAP_BOBA");
    // 12 earned before plus 5 now: the event's total already includes this award.
    EXPECT_EQ(IntParameter(earn[0], "total"), 17);
    EXPECT_EQ(Data()->GetTotalStampEarn(), 17);

    int creditedFrames = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const double elapsed = engine::Time::time - start;
        // The small tolerance absorbs rounding in the summed frame times, so a frame landing a
        // hair under 0.25 s counts as having reached it.
        if (elapsed < LobbyDecoration::CurrencyManager::kCreditDelay - 1e-6) {
            EXPECT_EQ(Data()->GetStar(), 40) << "at " << elapsed;
            EXPECT_FLOAT_EQ(Level()->currentExp, 0) << "at " << elapsed;
        } else if (creditedFrames++ == 0) {
            EXPECT_EQ(Data()->GetStar(), 45) << "on the frame that reaches 0.25 s (" << elapsed << ")";
            EXPECT_FLOAT_EQ(Level()->currentExp, 20) << "the game's SMALL experience";
            EXPECT_FLOAT_EQ(PlayerLevelDataManager::GetCurrentExp(), 20);
        }
    }
    // Repeated after the loop because a second credit on a later frame would make this 50, and the
    // loop checks just the first credited frame.
    EXPECT_EQ(Data()->GetStar(), 45) << "paid once";
    EXPECT_EQ(Award()->awardedGames, std::vector<LEVEL_NAME>{kGame});
}

// The second award arrives while the first is still waiting, so neither may replace the other: 5 +
// 7 = 12 stars and 20 + 35 = 55 experience.
TEST_F(CurrencyManagerTest, TwoAwardsWithinAQuarterSecondBothCreditInFull) {
    Award()->AddStarToRightSide(kGame);
    Frames(5);
    Award()->AddStarToRighSideFullAnim(LEVEL_NAME::LVL_DOREMI);
    Seconds(1);
    EXPECT_EQ(Data()->GetStar(), 12);
    EXPECT_FLOAT_EQ(Level()->currentExp, 55);
    EXPECT_EQ(Data()->GetTotalStampEarn(), 12);
    EXPECT_EQ(Events("earn").size(), 2u);
}

// One award form and its expected result. `stars` is checked both as the new balance and as the
// event's volume, so a case must start from a balance of 0.
struct FormCase {
    const char* name;
    std::function<void(LobbyDecoration::CurrencyManager&)> award;
    int stars;
    float exp;
    const char* position;
    bool panelLeavesByItself;
};

class AwardFormTest : public CurrencyManagerTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(AwardFormTest, PaysItsStarsAndExperience) {
    const FormCase& c = GetParam();
    c.award(*Award());
    // Just past the 0.25 s credit; the panel is judged 3 s later, when a form that closes by
    // itself has finished.
    Seconds(0.3);
    EXPECT_EQ(Data()->GetStar(), c.stars);
    EXPECT_FLOAT_EQ(Level()->currentExp, c.exp);
    auto earn = Events("earn");
    ASSERT_EQ(earn.size(), 1u);
    EXPECT_EQ(TextParameter(earn[0], "position"), c.position);
    EXPECT_EQ(IntParameter(earn[0], "volume"), c.stars);
    Seconds(3);
    EXPECT_EQ(Top()->isAnimating, !c.panelLeavesByItself);
}

// The AmountWithLargeExperience case passes no game, so its position comes from
// CurrentMinigamePlaying; the video case logs the string it is given. Case names become test names
// and must be unique, with letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, AwardFormTest,
    ::testing::Values(
        FormCase{"WinHalf", [](auto& a) { a.AddStarToRightSide(kGame); }, 5, 20, "LVL_TAP_BOBA", false},
        FormCase{"WinComplete", [](auto& a) { a.AddStarToRighSideFullAnim(kGame); }, 5, 20, "LVL_TAP_BOBA",
                 true},
        FormCase{"AmountWithLargeExperience", [](auto& a) { a.AddStarToRighSideFullAnim(3); }, 3, 60,
                 "LVL_TAP_BOBA", true},
        FormCase{"StampShopVideo",
                 [](auto& a) { a.AddStarToRighSideFullAnim(10, std::string("video_shop_stamp")); }, 10, 0,
                 "video_shop_stamp", true}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// The three overloads take a game, an amount, or the amountXp field, which must be set before the
// call. Together they give 35 + 12.5 + 40 = 87.5.
TEST_F(CurrencyManagerTest, ExperienceAwardsGoThroughThePanel) {
    Award()->AddExpToLeftSide(LEVEL_NAME::LVL_DOREMI);
    Award()->AddExpToLeftSide(12.5f);
    Award()->amountXp = 40;
    Award()->AddExpToLeftSide();
    Frames(10);
    EXPECT_FLOAT_EQ(Level()->currentExp, 0) << "nothing before 0.25 s";
    Seconds(0.2);
    EXPECT_EQ(Level()->currentLevel, 0);
    EXPECT_FLOAT_EQ(Level()->currentExp, 87.5f);
    EXPECT_EQ(Data()->GetStar(), 0);
    EXPECT_TRUE(Events("earn").empty());
}

TEST_F(CurrencyManagerTest, AGameMissingFromTheStarTablePaysItsExperienceButNoStars) {
    UseStars({});
    Award()->AddStarToRightSide(kGame);
    Seconds(0.5);
    EXPECT_EQ(Data()->GetStar(), 0);
    EXPECT_TRUE(Events("earn").empty());
    EXPECT_FLOAT_EQ(Level()->currentExp, 20);
    EXPECT_TRUE(Logged("LVL_TAP_BOBA is not in D_Currency"));
}

TEST_F(CurrencyManagerTest, AGameMissingFromTheExperienceTablePaysItsStars) {
    UseStars({{LEVEL_NAME::LVL_EGG, 4}});
    Award()->AddStarToRightSide(LEVEL_NAME::LVL_EGG);
    Seconds(0.5);
    EXPECT_EQ(Data()->GetStar(), 4);
    EXPECT_EQ(Events("earn").size(), 1u);
    EXPECT_FLOAT_EQ(Level()->currentExp, 0);
    EXPECT_TRUE(Logged("no experience for LVL_EGG"));
}

// The limit belongs to the award path: stars still arrive, but the 20 experience for kGame is
// dropped and 30 stays 30.
TEST_F(CurrencyManagerTest, AtTheMaximumLevelStarsArePaidAndExperienceIsNot) {
    SetPlayerLevel(9, 30);
    Award()->AddStarToRightSide(kGame);
    Seconds(3);
    EXPECT_EQ(Data()->GetStar(), 5);
    EXPECT_EQ(Level()->currentLevel, 9);
    EXPECT_FLOAT_EQ(Level()->currentExp, 30);
    EXPECT_FALSE(Left()->isAnimating) << "nothing is shown either";
    // A direct credit has no ceiling.
    int numberOfLevelUp = 0;
    Level()->AddExp(80, numberOfLevelUp);
    EXPECT_EQ(Level()->currentLevel, 10);
}

TEST_F(CurrencyManagerTest, WithoutAGameTheEarningIsLoggedAsNone) {
    Game()->CurrentMinigamePlaying = LEVEL_NAME::NONE;
    Award()->AddStarToRighSideFullAnim(2);
    // No time is stepped, since the event is written during the call; at(0) throws if there is
    // none, which fails the test.
    EXPECT_EQ(TextParameter(Events("earn").at(0), "position"), "NONE");
}

// Starting from 10 makes a wrongly applied award visible, as 5 or 0.
TEST_F(CurrencyManagerTest, ANegativeStarAwardIsRefused) {
    Data()->SetStar(10, false);
    Award()->AddStarToRighSideFullAnim(-5);
    Award()->AddStarToRighSideFullAnim(-5, std::string("video_shop_stamp"));
    Seconds(1);
    EXPECT_EQ(Data()->GetStar(), 10);
    EXPECT_TRUE(Events("earn").empty());
}

TEST_F(CurrencyManagerTest, TheAwardStepsEndWithTheServiceObject) {
    Award()->AddStarToRightSide(kGame);
    engine::Destroy(Award()->gameObject());
    Seconds(1);
    EXPECT_EQ(Data()->GetStar(), 0) << "the step belonged to the destroyed object";
    EXPECT_EQ(Data()->GetTotalStampEarn(), 5) << "the earning was recorded at the call";
}

}  // namespace
