// Starting a game from a lobby tile: the controller set for a normal game from the list, the
// first-start interstitial rule, the bare event, the bars and the come-back reminders; locked tiles;
// and the two tutorial hands, the delayed one on a recycled tile included.
#include "LobbyListFixture.h"
#include "engine/prefs/Prefs.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/popups/LobbyPopups.h"
#include "lobby/top_bar/UiTop.h"

namespace {

constexpr int kA = static_cast<int>(LEVEL_NAME::LVL_EGG);
constexpr int kB = static_cast<int>(LEVEL_NAME::LVL_RED_LIGHT);
constexpr int kC = static_cast<int>(LEVEL_NAME::LVL_BOMB);
constexpr int kD = static_cast<int>(LEVEL_NAME::LVL_FLOWER);
constexpr int kE = static_cast<int>(LEVEL_NAME::LVL_PUSH);

using StartFromTileTest = LobbyListTest;


TEST_F(StartFromTileTest, ATileStartsItsGameInNormalModeAndSetsTheControllerUp) {
    Launch({kA, kB, kC});
    Game()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
    Game()->numChooseVertical = 3;
    Game()->numChooseHorizontal = 2;
    OpenList();
    Tap(TileOf(kC)->btnChoose.get());

    EXPECT_EQ(Game()->typeLevelPlay, TypeLevelPlay::NORMAL);
    EXPECT_EQ(Game()->numChooseVertical, 0);
    EXPECT_EQ(Game()->numChooseHorizontal, 0);
    EXPECT_EQ(Game()->levelEnterChoose, 2) << "its place in the base order";
    EXPECT_EQ(Game()->CurrentMinigamePlaying, LEVEL_NAME::LVL_BOMB);
    EXPECT_EQ(engine::Prefs::GetInt("ChooseLevel" + std::to_string(kC)), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Number_Open_Game"), 2);
    EXPECT_FALSE(List()->IsShow());
    EXPECT_FALSE(Ui()->UiTop->isTopStarShown);
    EXPECT_FALSE(Ui()->UiTop->isTopAvatarShown);
    EXPECT_FALSE(Ui()->NavigationBar->gameObject()->activeSelf());
    EXPECT_EQ(ByNameEvents("LVL_"), std::vector<std::string>{"LVL_BOMB"});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{kC});
    EXPECT_TRUE(Hud()->IsShow());
}

TEST_F(StartFromTileTest, FourComeBackRemindersAreScheduledFromNow) {
    Launch({kA});
    OpenList();
    const int64_t now = engine::Clock::NowUnix();
    Tap(TileOf(kA)->btnChoose.get());
    const std::vector<std::pair<Message, int64_t>> expected{{Message::CAMPAIGN_15_MIN, 2400},
                                                            {Message::DAILY_CHALLENGE, 259200},
                                                            {Message::CAMPAIGN_1_DAY, 86400},
                                                            {Message::CAMPAIGN_7_DAY, 604800}};
    ASSERT_EQ(NotificationHelper::recordedCalls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& call = NotificationHelper::recordedCalls[i];
        EXPECT_EQ(call.message, expected[i].first) << i;
        // The tap took two frames since `now` was read.
        EXPECT_NEAR(static_cast<double>(call.deliveryTime.ToUnixLocal() - now), expected[i].second, 1) << i;
        EXPECT_FALSE(call.reschedule);
    }
    // A second start asks again (the helper replaces each pending reminder; its own tests show that).
    ASSERT_TRUE(Settle());
    Game()->LoadHome();
    ASSERT_TRUE(Settle());
    Tap(TileOf(kA)->btnChoose.get());
    EXPECT_EQ(NotificationHelper::recordedCalls.size(), 8u);
}

// The first start from a tile in a run only starts the capping clocks; every later one asks for the
// interstitial, forced, while its remote switch allows (the ad policy's own capping decides the rest).
struct InterstitialCase {
    const char* remote;  // "config_on_show_ads_choose_minigames"; null: not set
    int laterRequests;
};
class TileInterstitialTest : public LobbyListTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(TileInterstitialTest, OnlyLaterStartsAskForTheInterstitial) {
    const InterstitialCase& c = GetParam();
    platform::ConfigValues remote;
    if (c.remote) remote.emplace("config_on_show_ads_choose_minigames", c.remote);
    Launch({kA, kB}, remote);
    ASSERT_TRUE(Game()->IsFirstOpenNormalGame);
    OpenList();
    Tap(TileOf(kA)->btnChoose.get());
    EXPECT_EQ(TalmorAdManager::CountOf("InitCappingTime"), 1);
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitial"), 0);
    EXPECT_FALSE(Game()->IsFirstOpenNormalGame);
    for (int start = 1; start <= 2; ++start) {
        ASSERT_TRUE(Settle());
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
        Tap(TileOf(start % 2 ? kB : kA)->btnChoose.get());
        EXPECT_EQ(Interstitials("inter_level_normal,force"), start * c.laterRequests) << start;
    }
    EXPECT_EQ(TalmorAdManager::CountOf("InitCappingTime"), 1);
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitial"), 2 * c.laterRequests);
}
INSTANTIATE_TEST_SUITE_P(Cases, TileInterstitialTest,
                         ::testing::Values(InterstitialCase{nullptr, 1}, InterstitialCase{"true", 1},
                                           InterstitialCase{"false", 0}));

TEST_F(StartFromTileTest, ALockedTileOpensTheUnlockPopupAndAGameOpenedThereCountsAsTheFirstStart) {
    Launch({kA, kB});
    Data()->DataLevel->ListLevelLock = {{static_cast<LEVEL_NAME>(kB), 1, 2}};
    OpenList();
    Tap(TileOf(kB)->btnChoose.get());
    PopUpUnlockLevel* popup = List()->popUpUnlockLevel.get();
    EXPECT_TRUE(popup->IsShow());
    EXPECT_EQ(popup->numChoose, kB);
    EXPECT_EQ(popup->numListLock, 0);
    EXPECT_EQ(Game()->CurrentMinigamePlaying, static_cast<LEVEL_NAME>(kB));
    EXPECT_FALSE(Game()->IsLevelLoading()) << "a locked game does not start";

    popup->OnRewardVideo();  // the one video it needs
    Frames(1);
    Tap(popup->btnOpenGame.get());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitial"), 0);
    EXPECT_EQ(TalmorAdManager::CountOf("InitCappingTime"), 0) << "no interstitial rule at all from the popup";
    EXPECT_FALSE(Game()->IsFirstOpenNormalGame) << "it counts as the first start";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{kB});

    Game()->LoadHome();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(TileOf(kB)->isVideo) << "unlocked for good";
    Tap(TileOf(kA)->btnChoose.get());
    EXPECT_EQ(Interstitials("inter_level_normal,force"), 1);
}

TEST_F(StartFromTileTest, TheFirstOpenHandShowsOnTheFirstTileUntilAGameIsStartedFromTheList) {
    Launch({kA, kB, kC});
    ASSERT_TRUE(Game()->isFirstOpenGame) << "a new player";
    OpenList();
    EXPECT_TRUE(TileOf(kA)->objTutHand->activeSelf());
    EXPECT_FALSE(TileOf(kB)->objTutHand->activeSelf());
    Tap(TileOf(kA)->btnChoose.get());
    EXPECT_FALSE(Game()->isFirstOpenGame);
    EXPECT_TRUE(Game()->IsFirstOpenChickenScream) << "the game came from the first tile";
    EXPECT_EQ(engine::Prefs::GetInt("FirstOpen"), 1);
    ASSERT_TRUE(Settle());
    Game()->LoadHome();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(TileOf(kA)->objTutHand->activeSelf());
}

class FirstBackHandTest : public LobbyListTest {
protected:
    // A returning player whom the not-enough-stars popup sends to the list.
    void SetUp() override {
        LobbyListTest::SetUp();
        engine::Prefs::SetInt("FirstOpen", 1);
        Launch({kA, kB, kC, kD, kE});
        ASSERT_FALSE(Game()->isFirstOpenGame);
        Game()->isFirstBack = true;
    }
};

TEST_F(FirstBackHandTest, TheThirdTileShowsItsHandThreeSecondsAfterTheListOpens) {
    OpenList();
    ItemChooseLevel* third = TileOf(kC);
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(Game()->isFirstBack);
    EXPECT_EQ(engine::Prefs::GetInt("FirstBack"), 1);
    EXPECT_TRUE(third->isDelayTutHand);
    Seconds(2.9);
    EXPECT_FALSE(third->objTutHand->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(third->objTutHand->activeSelf());
}

// The list reuses its tiles: a reload before the hand is due puts another game on the tile the hand
// was meant for, and that game must not get it.
TEST_F(FirstBackHandTest, ATileThatShowsAnotherGameByThenGetsNoHand) {
    OpenList();
    ItemChooseLevel* third = TileOf(kC);
    ASSERT_NE(third, nullptr);
    engine::Ref<ItemChooseLevel> tile(third);
    Data()->SetHeartLevel(kE, true);  // E moves to the front: every place shifts by one
    List()->ResetListLevelChoose();
    Frames(1);
    ASSERT_TRUE(tile);
    ASSERT_NE(tile->numChoose, kC) << "the tile now shows another game";
    Seconds(3.2);
    for (int game : {kA, kB, kC, kD, kE}) {
        ItemChooseLevel* shown = TileOf(game);
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->objTutHand->activeSelf()) << game;
    }
}

TEST_F(FirstBackHandTest, StartingTheGameClearsTheHandThatWaits) {
    Game()->isFirstBack = false;
    OpenList();
    Game()->isFirstBack = true;  // set again meanwhile: the tile's wait is dropped by a start
    ItemChooseLevel* third = TileOf(kC);
    third->isDelayTutHand = true;
    Tap(third->btnChoose.get());
    EXPECT_FALSE(third->isDelayTutHand);
}

}  // namespace
