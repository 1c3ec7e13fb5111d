// The player level: 100 experience a level, one level-up event per level, the stored values and the
// analytics property; and the rewards of a level reached while the app was closed.
#include "../AwardFixture.h"

namespace {

struct ExpCase {
    const char* name;
    int level;
    float exp;
    float award;
    int wantLevel;
    float wantExp;
    std::vector<int> wantLevelUps;
};

class AddExpTest : public AwardTest, public ::testing::WithParamInterface<ExpCase> {};

TEST_P(AddExpTest, CreditsAndRaisesOneLevelUpPerHundredInOrder) {
    const ExpCase& c = GetParam();
    Launch();
    SetPlayerLevel(c.level, c.exp);
    std::vector<int> levelUps;
    Level()->OnLevelUp.AddListener([&](int level) { levelUps.push_back(level); });

    int numberOfLevelUp = -1;
    Level()->AddExp(c.award, numberOfLevelUp);

    EXPECT_EQ(numberOfLevelUp, static_cast<int>(c.wantLevelUps.size()));
    EXPECT_EQ(levelUps, c.wantLevelUps);
    EXPECT_EQ(Level()->currentLevel, c.wantLevel);
    EXPECT_FLOAT_EQ(Level()->currentExp, c.wantExp);
    EXPECT_EQ(PlayerLevelDataManager::GetLevel(), c.wantLevel);
    EXPECT_FLOAT_EQ(PlayerLevelDataManager::GetCurrentExp(), c.wantExp);
    EXPECT_EQ(Level()->DisplayLevel(), c.wantLevel + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddExpTest,
                         ::testing::Values(ExpCase{"NoLevelUp", 0, 40, 30, 0, 70, {}},
                                           ExpCase{"ThreeLevelUps", 0, 90, 250, 3, 40, {1, 2, 3}},
                                           ExpCase{"ExactlyAHundred", 0, 0, 100, 1, 0, {1}},
                                           ExpCase{"FromAHigherLevel", 4, 99.5f, 0.5f, 5, 0, {5}},
                                           ExpCase{"PastTheCeiling", 9, 0, 200, 11, 0, {10, 11}}),
                         [](const ::testing::TestParamInfo<ExpCase>& info) { return info.param.name; });

TEST_F(AwardTest, EachLevelUpStoresTheLevelAndSetsLevelReachToTheDisplayLevel) {
    Launch();
    SetPlayerLevel(0, 90);
    std::vector<int> storedAtEachLevelUp;
    Level()->OnLevelUp.AddListener(
        [&](int) { storedAtEachLevelUp.push_back(PlayerLevelDataManager::GetLevel()); });
    int numberOfLevelUp = 0;
    Level()->AddExp(250, numberOfLevelUp);
    // The service subscribed first, so every later listener already reads the stored level.
    EXPECT_EQ(storedAtEachLevelUp, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(engine::Prefs::GetInt("_PLAYER_LEVEL_CURRENT_LEVEL", -1), 3);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("_PLAYER_LEVEL_CURRENT_EXP_", -1), 40);
    EXPECT_EQ(UserPropertyValues("level_reach"), (std::vector<std::string>{"2", "3", "4"}));
}

TEST_F(AwardTest, AFreshInstallIsLevelOneWithNoExperience) {
    Launch();
    EXPECT_EQ(Level()->Level(), 0);
    EXPECT_EQ(Level()->CurrentExp(), 0);
    EXPECT_EQ(Level()->DisplayLevel(), 1);
    EXPECT_EQ(Level(), Game()->playerLevelController.get()) << "the controller's service is the instance";
    EXPECT_FALSE(engine::Prefs::HasKey("_PLAYER_LEVEL_TOTAL_EXP_")) << "nothing writes the total";
}

TEST_F(AwardTest, TheStoredLevelAndExperienceAreReadWhenTheServiceStarts) {
    PlayerLevelDataManager::SetLevel(4);
    PlayerLevelDataManager::SetCurrentExp(62.5f);
    Launch();
    EXPECT_EQ(Level()->currentLevel, 4);
    EXPECT_FLOAT_EQ(Level()->currentExp, 62.5f);
}

TEST_F(AwardTest, ABadExperienceAmountIsRefusedAndChangesNothing) {
    Launch();
    SetPlayerLevel(2, 50);
    for (float bad : {-10.f, std::nanf(""), INFINITY}) {
        int numberOfLevelUp = -1;
        Level()->AddExp(bad, numberOfLevelUp);
        EXPECT_EQ(numberOfLevelUp, 0) << bad;
    }
    EXPECT_EQ(Level()->currentLevel, 2);
    EXPECT_FLOAT_EQ(Level()->currentExp, 50);
    EXPECT_TRUE(Logged("refused an experience award"));
}

TEST_F(AwardTest, RewardsAreFoundOnlyForLevelsThatHaveSome) {
    Launch();
    UseLevelData(9, {{2, {AvatarReward(1), AvatarReward(2)}}, {4, {}}});
    std::vector<DataLevelReward> rewards{AvatarReward(9)};
    EXPECT_TRUE(Level()->IsHaveRewards(2, rewards));
    EXPECT_EQ(rewards.size(), 2u);
    EXPECT_FALSE(Level()->IsHaveRewards(3, rewards));
    EXPECT_TRUE(rewards.empty());
    EXPECT_FALSE(Level()->IsHaveRewards(4, rewards)) << "an empty list is no reward";
    EXPECT_FALSE(Level()->IsMaxLevel());
    SetPlayerLevel(9, 0);
    EXPECT_TRUE(Level()->IsMaxLevel());
    EXPECT_EQ(Level()->GetExpRequiredToLevelUp(), 100);
}

// An app closed between a level-up and its window: the next start-up grants what the window would
// have, once; levels not reached yet keep theirs. A game reward waits for its game to be in the build:
// until then it is not granted and its level stays unreceived, so a later start-up still grants it.
struct MissedRewardsCase {
    const char* name;
    bool solitaireInBuild;
};
class MissedRewardsTest : public AwardTest, public ::testing::WithParamInterface<MissedRewardsCase> {};

TEST_P(MissedRewardsTest, AtStartUpEveryReachedLevelWithUnreceivedRewardsIsGranted) {
    const MissedRewardsCase& c = GetParam();
    // The authored table gives avatars 1 and 2 at level 1, the solitaire at level 2, avatars 3-5 at 5.
    PlayerLevelDataManager::SetLevel(2);
    if (c.solitaireInBuild)
        Launch({LEVEL_NAME::LVL_KLONDLIKE_SOLI});
    else
        Launch();
    EXPECT_TRUE(Data()->IsAvatarUnlocked(1));
    EXPECT_TRUE(Data()->IsAvatarUnlocked(2));
    EXPECT_EQ(Data()->GetUnlockLvl(LEVEL_NAME::LVL_KLONDLIKE_SOLI), !c.solitaireInBuild) << "locked";
    EXPECT_TRUE(PlayerLevelDataManager::IsRewardReceived(1));
    EXPECT_EQ(PlayerLevelDataManager::IsRewardReceived(2), c.solitaireInBuild);
    EXPECT_FALSE(PlayerLevelDataManager::IsRewardReceived(5));
    EXPECT_FALSE(Data()->IsAvatarUnlocked(3));
}
INSTANTIATE_TEST_SUITE_P(Cases, MissedRewardsTest,
                         ::testing::Values(MissedRewardsCase{"GameInTheBuild", true},
                                           MissedRewardsCase{"GameStillToCome", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AwardTest, AStartUpGrantsNothingTwice) {
    PlayerLevelDataManager::SetLevel(1);
    PlayerLevelDataManager::SetRewardReceived(1);
    Launch();
    EXPECT_FALSE(Data()->IsAvatarUnlocked(1)) << "a received level is not granted again";
}

}  // namespace
