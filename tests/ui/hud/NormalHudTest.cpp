// The normal-mode HUD: the next button through the base order (once per opening, wrapping, sent to the
// lobby's unlock popup for a locked game, never past the order's end), the per-game button layout,
// home, the heart and the reports of its changes when the player leaves a game.
#include "../lobby_list/LobbyListFixture.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/top_bar/UiTop.h"
#include "services/camera/BtnCamera.h"
#include "ui/BannerRoom.h"
#include "ui/Theme.h"

namespace {

// Plays games under the normal HUD and checks where its buttons lead. A test launches with a base
// order, starts a game from its list tile or by a direct load, presses a HUD button, waits for the
// scene change to settle and compares the loads, ads and analytics that followed. Records are
// cleared between the start and the press, so the counts belong to the press alone. The
// parameterised suites cover the game after the current one, the button positions and the heart
// reports.
constexpr int kA = static_cast<int>(LEVEL_NAME::LVL_EGG);
constexpr int kB = static_cast<int>(LEVEL_NAME::LVL_RED_LIGHT);
constexpr int kC = static_cast<int>(LEVEL_NAME::LVL_BOMB);

class NormalHudTest : public LobbyListTest {
protected:
    // Starts `game` from its tile, as the player does, and waits until it plays under the HUD.
    void StartFromTile(int game) {
        OpenList();
        ItemChooseLevel* tile = TileOf(game);
        // Stops the helper before the tile is dereferenced when the list has no tile for this
        // game.
        ASSERT_NE(tile, nullptr);
        Tap(tile->btnChoose.get());
        ASSERT_TRUE(Settle());
        ASSERT_EQ(LoadedGames(), std::vector<int>{game});
        ASSERT_TRUE(Hud()->IsShow());
        Frames(1);
    }
    void GoHome() {
        Tap(Hud()->btnHome.get());
        ASSERT_TRUE(Settle());
    }
    // Accepts any component and reads the rect of the object it sits on, so buttons and bare
    // transforms can be measured alike.
    engine::Vector2 Anchored(const engine::Component* part) const {
        return engine::ui::GetRectTransform(part->gameObject())->anchoredPosition();
    }
};

TEST_F(NormalHudTest, NextPressedTwiceLoadsOneGameAndWrapsAfterTheLast) {
    Launch({kA, kB});
    // kB is at index 1 of a two-game order, so the next index is 2, which wraps to 0.
    StartFromTile(kB);
    EXPECT_EQ(Hud()->levelNext, 0) << "after the last game comes the first";
    EXPECT_EQ(Hud()->txtIconNextInitials->text, "EB") << "the next button shows Egg Balance";
    // Loads counts from these flow events. Without the clear, the start from the tile would
    // already count as one load of kB.
    FlowEvents().clear();
    TalmorAdManager::ClearRecorded();
    Hud()->OnClickBtnNextLevel();
    // Both presses come before any frame runs, so the second arrives while the first change is
    // pending. One load, one interstitial and one click event show that it was ignored as a whole.
    Hud()->OnClickBtnNextLevel();  // a second press while the first is under way
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Loads(kA), 1);
    EXPECT_EQ(Loads(kB), 0);
    EXPECT_EQ(Interstitials("inter_level_next,force"), 1);
    EXPECT_EQ(ByNameEvents("click_next_level_normal").size(), 1u);
    // This is a position in the base order, not a game id: 0 for kA here, and 1 once the second
    // press has led to kB.
    EXPECT_EQ(Game()->levelEnterChoose, 0);
    EXPECT_EQ(Game()->CurrentMinigamePlaying, static_cast<LEVEL_NAME>(kA));

    // The HUD opened again for the new game: next works once more and leads on in the order.
    ASSERT_TRUE(Hud()->IsShow());
    Frames(1);
    Tap(Hud()->btnNextLevel.get());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Loads(kB), 1);
    EXPECT_EQ(Game()->levelEnterChoose, 1);
}

TEST_F(NormalHudTest, NextResetsTheItemChoiceAndTheModeAndHidesTheLobbyBars) {
    Launch({kA, kB});
    StartFromTile(kA);
    // The values are set away from 0 and the top star is switched on, so the checks below can tell
    // a reset from a field that was never touched.
    Game()->numChooseVertical = 2;
    Game()->numChooseHorizontal = 1;
    Game()->isPlaying = 2;
    Ui()->UiTop->ToggleTopStar(true);
    Tap(Hud()->btnNextLevel.get());
    // Checked without waiting for the scene change to settle, so the reset has to come with the
    // press and not with the arrival of the next game.
    EXPECT_EQ(Game()->numChooseVertical, 0);
    EXPECT_EQ(Game()->numChooseHorizontal, 0);
    EXPECT_EQ(Game()->isPlaying, 0);
    EXPECT_EQ(Game()->typeLevelPlay, TypeLevelPlay::NORMAL);
    EXPECT_FALSE(Ui()->UiTop->isTopStarShown);
    EXPECT_FALSE(Ui()->NavigationBar->gameObject()->activeSelf());
}

// The next button leads from the game being played even when the list did not enter it, and never
// reads past the end of the base order.
struct NextFromCase {
    const char* name;
    std::vector<int> order;
    int levelEnterChoose;  // left by an earlier start
    int game;              // entered without the list (a lobby popup)
    int expectedNext;      // -1: no next button
};
// Inherits the HUD helpers and takes one NextFromCase for each run.
class NextFromTest : public NormalHudTest, public ::testing::WithParamInterface<NextFromCase> {};

TEST_P(NextFromTest, NextLeadsToTheGameAfterTheOneBeingPlayed) {
    const NextFromCase& c = GetParam();
    // Some cases play a game that the order leaves out, so it is registered separately to be
    // loadable all the same.
    RegisterGame(c.game);
    Launch(c.order);
    Game()->levelEnterChoose = c.levelEnterChoose;
    Game()->LoadOnlyLevel(c.game);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Hud()->IsShow());
    if (c.expectedNext < 0) {
        EXPECT_FALSE(Hud()->btnNextLevel->gameObject()->activeSelf());
        // A hidden button cannot be tapped by a player, so both ways into the next step are called
        // directly; neither may start a scene change.
        Hud()->OnClickBtnNextLevel();
        Hud()->ChangeNextLevel(false);
        EXPECT_FALSE(Game()->IsSceneChangePending()) << "no game to go on to";
        return;
    }
    EXPECT_TRUE(Hud()->btnNextLevel->gameObject()->activeSelf());
    FlowEvents().clear();
    Hud()->OnClickBtnNextLevel();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{c.expectedNext});
}
// The stored index is stale or misleading in these cases. Index 5 is past a two-game order, yet kA
// leads to kB. With index 0 stored while kB plays, the answer is kC, not the kB that the index
// alone would give. kC at the end wraps to kA, and a game outside the order also leads to kA. An
// empty order has no next game.
INSTANTIATE_TEST_SUITE_P(Cases, NextFromTest,
                         ::testing::Values(NextFromCase{"shorterOrderSinceTheLastStart", {kA, kB}, 5, kA, kB},
                                           NextFromCase{"enteredByAPopup", {kA, kB, kC}, 0, kB, kC},
                                           NextFromCase{"enteredByAPopupAtTheEnd", {kA, kB, kC}, 0, kC, kA},
                                           NextFromCase{"gameNotInTheOrder", {kA, kB}, 1, kC, kA},
                                           NextFromCase{"emptyOrder", {}, 3, kC, -1}),
                         [](const ::testing::TestParamInfo<NextFromCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(NormalHudTest, ALockedNextGameSendsThePlayerToTheLobbyWithItsUnlockPopup) {
    Launch({kA, kB});
    // Locks only kB, so kA can still be started from its tile and the lock is met through the next
    // button.
    Data()->DataLevel->ListLevelLock = {{static_cast<LEVEL_NAME>(kB), 1, 2}};
    StartFromTile(kA);
    FlowEvents().clear();
    Tap(Hud()->btnNextLevel.get());
    PopUpUnlockLevel* popup = List()->popUpUnlockLevel.get();
    // The popup is already open before the trip home settles, and it holds the locked game's id
    // for the later unlock.
    EXPECT_TRUE(popup->IsShow());
    EXPECT_EQ(popup->numChoose, kB);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(LoadedGames().empty()) << "home, not the locked game";
    EXPECT_TRUE(List()->IsShow());
    // The refused press costs no interstitial. It is shown once the popup really opens the game,
    // which is why the count below is 1.
    EXPECT_EQ(Interstitials("inter_level_next,force"), 0);

    // Stands in for the finished video. After it the popup's open button starts kB, and the stored
    // index follows to 1 as it would after a normal next.
    popup->OnRewardVideo();
    Frames(1);
    Tap(popup->btnOpenGame.get());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{kB});
    EXPECT_EQ(Game()->levelEnterChoose, 1);
    EXPECT_EQ(Interstitials("inter_level_next,force"), 1);
}

struct LayoutCase {
    LEVEL_NAME game;
    bool nextShown;
    // Compared only when nextShown is true; the cases without a next button leave it empty.
    engine::Vector2 next;
    bool cameraShown;
    engine::Vector2 home, heart;
};
class HudLayoutTest : public NormalHudTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(HudLayoutTest, TheButtonsStandWhereTheGameNeedsThem) {
    const LayoutCase& c = GetParam();
    const int game = ToInt(c.game);
    // The game comes second in the order, after kA, so the next button has a game to lead to and
    // can be hidden only by the layout.
    Launch({kA, game});
    // The layout follows levelNow at the moment the HUD is shown, so no game has to be loaded for
    // these cases.
    Game()->levelNow = game;
    Hud()->Show(true, false);
    EXPECT_EQ(Hud()->btnNextLevel->gameObject()->activeSelf(), c.nextShown);
    if (c.nextShown) {
        EXPECT_EQ(Anchored(Hud()->btnNextLevel.get()), c.next);
    }
    EXPECT_EQ(Hud()->btnCamera->gameObject()->activeSelf(), c.cameraShown);
    EXPECT_EQ(Anchored(Hud()->btnHome.get()), c.home);
    EXPECT_EQ(Anchored(Hud()->btnHeart.get()), c.heart);
}
// Most cases keep home at y -114 and the heart 163 below it, at -277. The keyboard game puts the
// heart beside home instead, 159 to the right in the same row. The fruit and merge games raise
// home to -70 and tighten the gap to 148, which gives -218.
INSTANTIATE_TEST_SUITE_P(
    Cases, HudLayoutTest,
    ::testing::Values(
        LayoutCase{LEVEL_NAME::LVL_BOMB, true, {-114, -277}, true, {114, -114}, {114, -277}},
        LayoutCase{LEVEL_NAME::LVL_CANDY_SQUID, true, {-133, -277}, false, {114, -114}, {114, -277}},
        LayoutCase{LEVEL_NAME::LVL_ONELINE, true, {-114, -114}, false, {114, -114}, {114, -277}},
        LayoutCase{LEVEL_NAME::LVL_KEYBOARD, true, {-114, -114}, false, {114, -114}, {273, -114}},
        LayoutCase{LEVEL_NAME::LVL_MUSIC_BOX, false, {}, false, {114, -114}, {114, -277}},
        LayoutCase{LEVEL_NAME::LVL_FRUIT_MAKER, false, {}, false, {114, -70}, {114, -218}},
        LayoutCase{LEVEL_NAME::LVL_BRAINROT_MERGE, false, {}, false, {114, -70}, {114, -218}}));

TEST_F(NormalHudTest, HomeGoesBackToTheListBehindAnInterstitial) {
    Launch({kA});
    StartFromTile(kA);
    // Set to a non-zero value so that the 0 expected after going home shows a reset.
    Game()->isPlaying = 1;
    TalmorAdManager::ClearRecorded();
    GoHome();
    EXPECT_EQ(Game()->isPlaying, 0);
    EXPECT_TRUE(LoadedGames().empty());
    EXPECT_TRUE(List()->IsShow());
    EXPECT_FALSE(Hud()->IsShow());
    EXPECT_EQ(Interstitials("inter_choose_home,force"), 1);
}

TEST_F(NormalHudTest, TheHeartSwitchesTheFavouriteAndItsHintAndAGameMayHideEitherSide) {
    Launch({kA});
    StartFromTile(kA);
    EXPECT_FALSE(Hud()->txtMoveTopList->activeSelf());
    EXPECT_EQ(Hud()->txtHeartGlyph->color, (engine::Color{0.78f, 0.76f, 0.82f, 1})) << "off";
    Tap(Hud()->btnHeart.get());
    EXPECT_TRUE(Data()->GetIsHeartLevel(kA));
    EXPECT_TRUE(Hud()->txtMoveTopList->activeSelf());
    EXPECT_EQ(Anchored(Hud()->txtMoveTopList->transform()), (engine::Vector2{0, 500}));
    EXPECT_EQ(Hud()->txtHeartGlyph->color, Theme::kHeartRed);
    Tap(Hud()->btnHeart.get());
    EXPECT_FALSE(Data()->GetIsHeartLevel(kA));
    EXPECT_FALSE(Hud()->txtMoveTopList->activeSelf());

    // A side is switched as a group, so the buttons are checked with activeInHierarchy, which also
    // turns false when a parent is hidden. Hiding the left side must leave the next button on the
    // right alone.
    Hud()->ActiveLeftSide(false);
    EXPECT_FALSE(Hud()->btnHome->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Hud()->btnHeart->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Hud()->btnNextLevel->gameObject()->activeInHierarchy());
    Hud()->ActiveRightSide(false);
    EXPECT_FALSE(Hud()->btnNextLevel->gameObject()->activeInHierarchy());
    Hud()->ActiveLeftSide(true);
    EXPECT_TRUE(Hud()->btnHome->gameObject()->activeInHierarchy());
}

// What a game's heart taps report when the player leaves it, by home or by next; the events name the
// game left.
struct HeartCase {
    const char* name;
    bool favouriteAtStart;
    int taps;
    bool byNext;
    std::vector<std::string> events;
};
class HeartReportTest : public NormalHudTest, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(HeartReportTest, TheChangeIsReportedOnceForTheGameLeft) {
    const HeartCase& c = GetParam();
    Launch({kA, kB});
    // Set before the game starts, so that play begins with the heart already on and this is not
    // taken for a change made during play.
    if (c.favouriteAtStart) Data()->SetHeartLevel(kA, true);
    StartFromTile(kA);
    // Cleared after the start, so only events from the taps and from leaving are compared.
    back.analytics->records.clear();
    for (int tap = 0; tap < c.taps; ++tap) Tap(Hud()->btnHeart.get());
    EXPECT_TRUE(ByNameEvents("love_").empty()) << "nothing is reported during play";
    if (c.byNext) {
        Tap(Hud()->btnNextLevel.get());
        ASSERT_TRUE(Settle());
        ASSERT_EQ(LoadedGames(), std::vector<int>{kB});
        EXPECT_EQ(ByNameEvents("love_"), c.events);
        // The same list is compared before and after this second departure, so a report repeated
        // on leaving kB would fail.
        GoHome();  // the next game's heart was not touched: nothing more
    } else {
        GoHome();
    }
    EXPECT_EQ(ByNameEvents("love_"), c.events);
}
// A heart that starts off and ends off reports nothing, however often it was tapped, and neither
// does an untouched one. One that starts on and ends off reports love_no. One that was tapped and
// ends on reports love_yes, even when it started on. Leaving by next gives the same reports as
// leaving by home.
INSTANTIATE_TEST_SUITE_P(Cases, HeartReportTest,
                         ::testing::Values(HeartCase{"offOn", false, 1, false, {"love_yes_LVL_EGG"}},
                                           HeartCase{"onOff", true, 1, false, {"love_no_LVL_EGG"}},
                                           HeartCase{"offOnOff", false, 2, false, {}},
                                           HeartCase{"onOffOn", true, 2, false, {"love_yes_LVL_EGG"}},
                                           HeartCase{"untouched", true, 0, false, {}},
                                           HeartCase{"offOnThenNext", false, 1, true, {"love_yes_LVL_EGG"}},
                                           HeartCase{"onOffThenNext", true, 1, true, {"love_no_LVL_EGG"}},
                                           HeartCase{"offOnOffThenNext", false, 2, true, {}}),
                         [](const ::testing::TestParamInfo<HeartCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(NormalHudTest, TheCameraButtonDrivesTheLobbyCamera) {
    // The button's own behaviour (permission, on and off) is the camera service's, tested with it.
    Launch({kA});
    StartFromTile(kA);
    BtnCamera* camera = Hud()->btnCamera.get();
    ASSERT_TRUE(camera->gameObject()->activeInHierarchy());
    // Compares the pointers, so the button must hold the very camera object the game holds, not an
    // equal second one.
    EXPECT_EQ(camera->deviceCamera.get(), Game()->deviceCamera.get());
}

}  // namespace
