// The challenge campaign over the real controller and store: the core list first, then draws without
// repetition among the registered ids 0 to 41, and the remotely chosen lobby order.
#include <set>

#include "GameFlowFixture.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/lobby_list/ScrollerController.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {

class CampaignTest : public GameFlowTest {
protected:
    // Registers the games, launches, and authors the core list.
    void Launch(const std::vector<int>& registered, const std::vector<int>& core) {
        for (int id : registered) RegisterGame(id);
        ASSERT_NE(LaunchMaster(), nullptr);
        Data()->DataLevel->ListLevelCore.clear();
        for (int id : core) Data()->DataLevel->ListLevelCore.push_back(static_cast<LEVEL_NAME>(id));
        Game()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
    }
    int StoredNext() const { return engine::Prefs::GetInt("LevelNow", 0); }
    int StoredNumber() const { return engine::Prefs::GetInt("LevelDisplay", 1); }
    int Flag(int id) const { return engine::Prefs::GetInt("Lvl+" + std::to_string(id), 0); }
    // Advances `count` times and gives the games in order; each stored next game must be registered.
    std::vector<int> Advance(int count) {
        std::vector<int> games;
        for (int i = 0; i < count; ++i) {
            Game()->SetDataLevelNew();
            EXPECT_TRUE(Game()->IsLevelRegistered(StoredNext())) << "advance " << i;
            EXPECT_EQ(StoredNext(), Game()->levelNow);
            games.push_back(Game()->levelNow);
        }
        return games;
    }
};

TEST_F(CampaignTest, AFreshStoreStartsOnTheFirstCoreGameAndWalksTheCoreListInOrder) {
    Launch({14, 22, 43}, {14, 22, 43});
    ASSERT_FALSE(Game()->IsLevelRegistered(0));  // the stored default next game has no scene

    Game()->LoadLevelBeginChallenge();
    EXPECT_EQ(Game()->LevelDisplay, 1);
    EXPECT_EQ(Game()->levelNow, 14);
    EXPECT_EQ(StoredNext(), 14);
    EXPECT_EQ(StoredNumber(), 1);  // replacing the game plays no game
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{14});
    EXPECT_TRUE(Ui()->UIInGameChallenge->IsShow());

    // Games 2 and 3 come from the core list; game 4, past its end, is drawn among 0..41.
    EXPECT_EQ(Advance(2), (std::vector<int>{22, 43}));
    EXPECT_EQ(StoredNumber(), 3);
    const int fourth = Advance(1)[0];
    EXPECT_TRUE(fourth == 14 || fourth == 22) << fourth;
    EXPECT_EQ(Flag(fourth), 1);
    EXPECT_EQ(StoredNumber(), 4);

    Game()->LoadLevelRandom();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{fourth});
}

TEST_F(CampaignTest, TheDrawPicksOnlyRegisteredIdsWithoutRepetitionThenClearsAllFortyTwoFlags) {
    Launch({3, 17, 29, 45}, {});
    engine::Prefs::SetInt("Lvl+5", 1);  // an absent game drawn by an older build

    auto firstCycle = Advance(3);
    EXPECT_EQ(std::set<int>(firstCycle.begin(), firstCycle.end()), (std::set<int>{3, 17, 29}));
    for (int id : {3, 17, 29}) EXPECT_EQ(Flag(id), 1) << id;

    // Every registered id is used: all 42 flags go back to 0, then the next draw sets its own.
    const int restart = Advance(1)[0];
    EXPECT_TRUE(restart == 3 || restart == 17 || restart == 29) << restart;
    for (int id = 0; id <= 41; ++id) EXPECT_EQ(Flag(id), id == restart ? 1 : 0) << id;
    EXPECT_FALSE(engine::Prefs::HasKey("Lvl+45"));
}

TEST_F(CampaignTest, AfterFortyTwoDrawsEveryFlagIsSetAndTheNextDrawStartsOver) {
    std::vector<int> all;
    for (int id = 0; id <= 41; ++id) all.push_back(id);
    Launch(all, {});

    auto cycle = Advance(42);
    EXPECT_EQ(std::set<int>(cycle.begin(), cycle.end()).size(), 42u);
    for (int id = 0; id <= 41; ++id) EXPECT_EQ(Flag(id), 1) << id;
    const int next = Advance(1)[0];
    int setFlags = 0;
    for (int id = 0; id <= 41; ++id) setFlags += Flag(id);
    EXPECT_EQ(setFlags, 1);
    EXPECT_EQ(Flag(next), 1);
    EXPECT_EQ(StoredNumber(), 44);
}

TEST_F(CampaignTest, AnAbsentCoreEntryGivesItsNumberADraw) {
    Launch({14, 22}, {14, 20, 22});
    const int second = Advance(1)[0];  // number 2: game 20 has no scene
    EXPECT_TRUE(second == 14 || second == 22) << second;
    EXPECT_EQ(Flag(second), 1);
    EXPECT_EQ(Advance(1)[0], 22);  // number 3: the core list again
}

// A stored next game without a scene (not built yet, or a corrupt value) is replaced by the game the
// rules give for the stored number, which is stored; the number stays.
struct StoredGameCase {
    const char* name;
    int storedNext;
    int storedNumber;
    int expected;  // -1: drawn among the registered ids
};
class StoredGameTest : public CampaignTest, public ::testing::WithParamInterface<StoredGameCase> {};

TEST_P(StoredGameTest, IsReplacedByTheRulesForItsNumber) {
    const StoredGameCase& c = GetParam();
    engine::Prefs::SetInt("LevelNow", c.storedNext);
    engine::Prefs::SetInt("LevelDisplay", c.storedNumber);
    Launch({14, 22, 43}, {14, 22, 43});

    Game()->LoadLevelBeginChallenge();
    EXPECT_EQ(Game()->LevelDisplay, c.storedNumber);
    EXPECT_EQ(StoredNumber(), c.storedNumber);
    if (c.expected >= 0)
        EXPECT_EQ(Game()->levelNow, c.expected);
    else
        EXPECT_TRUE(Game()->levelNow == 14 || Game()->levelNow == 22) << Game()->levelNow;
    EXPECT_EQ(StoredNext(), Game()->levelNow);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{Game()->levelNow});
}
INSTANTIATE_TEST_SUITE_P(Cases, StoredGameTest,
                         ::testing::Values(StoredGameCase{"AbsentAtNumberTwo", 20, 2, 22},
                                           StoredGameCase{"OutsideTheList", 99, 3, 43},
                                           StoredGameCase{"Negative", -7, 1, 14},
                                           StoredGameCase{"PastTheCoreList", 5, 9, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampaignTest, WithNoGameAtAllTheCampaignGoesBackToTheLobbyAndStoresNothingAbsent) {
    Launch({}, {14, 22});
    Game()->LoadLevelBeginChallenge();
    EXPECT_FALSE(engine::Prefs::HasKey("LevelNow"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(LoadedGames().empty());
    EXPECT_TRUE(Ui()->UIChooseLevel->IsShow());

    Game()->SetDataLevelNew();
    EXPECT_FALSE(engine::Prefs::HasKey("LevelNow"));
    EXPECT_EQ(StoredNumber(), 2);
}

// The remote value picks one of the authored lobby orders; anything outside them picks the first.
struct LobbyOrderCase {
    const char* remote;
    int candidate;
};
class LobbyOrderTest : public GameFlowTest, public ::testing::WithParamInterface<LobbyOrderCase> {};

TEST_P(LobbyOrderTest, TheRemoteValueChoosesTheCandidate) {
    const LobbyOrderCase& c = GetParam();
    back.remoteConfig->remote = platform::ConfigValues{{"config_data_lobby_order_minigame", c.remote}};
    StartAnalytics();
    ASSERT_EQ(BrisvelRemoteConfig::GetIntConfig("config_data_lobby_order_minigame", 1), std::stoi(c.remote));
    for (int id = kLevelNameFirst; id <= kLevelNameLast; ++id) RegisterGame(id);  // every game has a scene
    ASSERT_NE(LaunchMaster(), nullptr);
    const auto& candidates = Data()->ListDataConfigChooseMinigames;
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(Game()->indexConfigUiChooseMinigame(), std::stoi(c.remote));
    EXPECT_EQ(Data()->DataLevel->ListLevelChoose, candidates[c.candidate]->ListLevelChoose);
}
INSTANTIATE_TEST_SUITE_P(Cases, LobbyOrderTest,
                         ::testing::Values(LobbyOrderCase{"0", 0}, LobbyOrderCase{"2", 2},
                                           LobbyOrderCase{"3", 0}, LobbyOrderCase{"-1", 0}));

TEST_F(CampaignTest, TheListHasOneRowPerTwoTilesRoundedUp) {
    Launch({ToInt(LEVEL_NAME::LVL_EGG)}, {});
    for (auto [entries, rows] : {std::pair{7, 4}, std::pair{8, 4}, std::pair{1, 1}, std::pair{0, 0}}) {
        auto& candidate = *Data()->ListDataConfigChooseMinigames[1];
        candidate.ListLevelChoose.assign(entries, LEVEL_NAME::LVL_EGG);
        Game()->CheckChangeOrderMinigame();
        EXPECT_EQ(Game()->scrollerController->countSize, rows) << entries << " entries";
    }
}

}  // namespace
