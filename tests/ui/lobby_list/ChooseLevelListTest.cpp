// The lobby list's order, rows and tiles: favourites first in the base order, two tiles a row, only
// games with a scene, the badges and the lock of each tile, the challenge button and its dot.
#include "LobbyListFixture.h"
#include "core/player_data/PlayerLevelDataManager.h"
#include "engine/prefs/Prefs.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/popups/LobbyPopups.h"
#include "lobby/top_bar/UiTop.h"
#include "services/ads/ReruAdsController.h"
#include "ui/lobby_list/GameIcon.h"
#include "ui/lobby_list/ScrollerController.h"

namespace {

// Games without special rules in the list or the HUD.
constexpr int kA = static_cast<int>(LEVEL_NAME::LVL_EGG);
constexpr int kB = static_cast<int>(LEVEL_NAME::LVL_RED_LIGHT);
constexpr int kC = static_cast<int>(LEVEL_NAME::LVL_BOMB);
constexpr int kD = static_cast<int>(LEVEL_NAME::LVL_FLOWER);
constexpr int kE = static_cast<int>(LEVEL_NAME::LVL_PUSH);

using ChooseLevelListTest = LobbyListTest;

// The hearts are set in the order C, A, yet the list reads A, C: favourites move to the front but
// keep their places from the base order. When A loses its heart it goes back to its base place
// among the rest, so C, A, B, D is the result and not C, B, D, A.
TEST_F(ChooseLevelListTest, FavouritesComeFirstInBaseOrderAndATileHeartTakesOneOff) {
    Launch({kA, kB, kC, kD});
    Data()->SetHeartLevel(kC, true);
    Data()->SetHeartLevel(kA, true);
    OpenList();
    EXPECT_EQ(Displayed(), (std::vector<int>{kA, kC, kB, kD}));
    ItemChooseLevel* tileA = TileOf(kA);
    ASSERT_NE(tileA, nullptr);
    EXPECT_TRUE(tileA->btnHeart->gameObject()->activeSelf());
    EXPECT_FALSE(TileOf(kB)->btnHeart->gameObject()->activeSelf()) << "the heart shows on favourites only";

    Tap(tileA->btnHeart.get());
    EXPECT_EQ(Displayed(), (std::vector<int>{kC, kA, kB, kD}));
    EXPECT_FALSE(Data()->GetIsHeartLevel(kA));
    // Launch empties the analytics records, and the two SetHeartLevel calls above add no event
    // with this prefix, so the tap on the heart accounts for the single entry.
    EXPECT_EQ(ByNameEvents("love_"), std::vector<std::string>{"love_no_LVL_EGG"});
    // The tiles follow the new order: C and A share the first row.
    ASSERT_FALSE(Rows().empty());
    EXPECT_EQ(Rows()[0]->itemLevel1->numChoose, kC);
    EXPECT_EQ(Rows()[0]->itemLevel2->numChoose, kA);
    // The tile is looked up again instead of going through tileA: tiles are bound to games by
    // position, and the first place of the first row, where A was, now shows C.
    EXPECT_FALSE(TileOf(kA)->btnHeart->gameObject()->activeSelf());
    EXPECT_TRUE(Loads(kA) == 0 && Loads(kC) == 0) << "a heart tap starts no game";
}

// The games serve both as the registered scenes and as the lobby order. The row count is half
// their number rounded up, so five games need 3 rows and the last of them has one tile to fill.
struct RowsCase {
    std::vector<int> games;
    int rows;
    bool lastSecondTileShown;
};
class ListRowsTest : public LobbyListTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(ListRowsTest, TwoTilesARowAndAnOddLastRowHidesItsSecondTile) {
    const RowsCase& c = GetParam();
    Launch(c.games);
    OpenList();
    EXPECT_EQ(Game()->scrollerController->countSize, c.rows);
    EXPECT_EQ(List()->scroller->rowCount(), c.rows);
    // The list recycles its views, so a row has one only while it is in reach of the visible part.
    // Jumping to the last row and stepping a frame brings its view up before ViewForRow is asked
    // for it.
    List()->scroller->JumpToRow(c.rows - 1);
    Frames(1);
    engine::GameObject* lastView = List()->scroller->ViewForRow(c.rows - 1);
    ASSERT_NE(lastView, nullptr);
    auto* last = lastView->GetComponent<AnimalCellView>();
    EXPECT_TRUE(last->itemLevel1->gameObject()->activeSelf());
    // Row r starts at game 2 * r. With five games the last row is 2, so its first tile shows
    // games[4], kE; with four it is row 1 and shows games[2], kC, leaving kD for the second tile.
    EXPECT_EQ(last->itemLevel1->numChoose, c.games[2 * (c.rows - 1)]);
    EXPECT_EQ(last->itemLevel2->gameObject()->activeSelf(), c.lastSecondTileShown);
}
INSTANTIATE_TEST_SUITE_P(Cases, ListRowsTest,
                         ::testing::Values(RowsCase{{kA, kB, kC, kD, kE}, 3, false},
                                           RowsCase{{kA, kB, kC, kD}, 2, true}, RowsCase{{kA}, 1, false}));

// The launch is done step by step here because the fixture's Launch would replace every authored
// order with its own. C is registered before A, so a list that followed registration would fail
// whenever the catalogue puts A first.
TEST_F(ChooseLevelListTest, OnlyGamesWithASceneAreListedInTheAuthoredOrder) {
    // The shipped catalogue's order, with two of its games present.
    RegisterGame(kC);
    RegisterGame(kA);
    StartAnalytics();
    ASSERT_NE(LaunchMaster(), nullptr);
    OpenList();
    // This is a reference into the live data, not a copy. SetOrder({}) further down empties the
    // same vector, so positions have to be taken from it before that call.
    const auto& authored = Data()->ListDataConfigChooseMinigames[1]->ListLevelChoose;
    const auto at = [&](int id) {
        return std::find(authored.begin(), authored.end(), static_cast<LEVEL_NAME>(id)) - authored.begin();
    };
    EXPECT_EQ(Displayed(), at(kA) < at(kC) ? (std::vector<int>{kA, kC}) : (std::vector<int>{kC, kA}));
    EXPECT_EQ(Game()->scrollerController->countSize, 1);
    EXPECT_FALSE(List()->objEmptyList->activeSelf());

    SetOrder({});
    OpenList();
    EXPECT_TRUE(Displayed().empty());
    EXPECT_TRUE(List()->objEmptyList->activeSelf()) << "an empty list says so";
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ChooseLevelListTest, ATileShowsTheGamesNameAndAColouredIconWithItsInitials) {
    Launch({kB});
    OpenList();
    ItemChooseLevel* tile = TileOf(kB);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->gameObject()->name, "LVL_RED_LIGHT") << "scripts find a game's tile by its name";
    EXPECT_EQ(tile->txtNameGame->text, "Red Light Green Light");
    // No picture ships for the icon: the game's own colour with its initials over it.
    EXPECT_TRUE(tile->iconBtn->sprite.empty());
    EXPECT_EQ(tile->iconBtn->color, GameIcon::TileColorOf(kB));
    EXPECT_TRUE(tile->txtIconInitials->gameObject()->activeSelf());
    EXPECT_EQ(tile->txtIconInitials->text, "RL");
    // At most two letters come out: the four words of "Red Light Green Light" give RL, "the" adds
    // nothing, and a hyphen starts no new word, so "X-Ray Scanner" is XS and not XR. An empty name
    // falls back to a question mark.
    EXPECT_EQ(GameIcon::InitialsOf("Tap the Boba"), "TB");
    EXPECT_EQ(GameIcon::InitialsOf("X-Ray Scanner"), "XS");
    EXPECT_EQ(GameIcon::InitialsOf(""), "?");
}

// The badges and the lock of a tile, by what the catalogue and the player data say of its game.
struct BadgeCase {
    const char* name;
    // These five flags set up the catalogue and the player; the three below are what the tile has
    // to show for them.
    bool hot, fresh, played, lockEntry, unlocked;
    bool showsHot, showsNew, showsVideo;
};
class TileBadgeTest : public LobbyListTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(TileBadgeTest, BadgesAndLockFollowTheCatalogueAndThePlayer) {
    const BadgeCase& c = GetParam();
    Launch({kA});
    const LEVEL_NAME game = static_cast<LEVEL_NAME>(kA);
    auto& catalogue = *Data()->DataLevel;
    // The shipped lists are emptied so that the case's flags alone decide the badges. They are
    // changed after the launch, which provides the catalogue, and before the list opens and fills
    // its tiles.
    catalogue.ListLevelHot.clear();
    catalogue.ListLevelNew.clear();
    catalogue.ListLevelLock.clear();
    if (c.hot) catalogue.ListLevelHot.push_back(game);
    if (c.fresh) catalogue.ListLevelNew.push_back(game);
    if (c.lockEntry) {
        // Another game's entry goes first, which puts this game's lock at index 1. A tile that
        // took the first entry without comparing games would fail the numListLock check below.
        catalogue.ListLevelLock.push_back({LEVEL_NAME::LVL_GUN, 1, 1});
        catalogue.ListLevelLock.push_back({game, 2, 3});
    }
    if (c.played) Data()->SetFireEventPlayedMinigames(game);
    if (c.unlocked) Data()->SetUnlockLvl(game);
    OpenList();
    ItemChooseLevel* tile = TileOf(kA);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->objHot->activeSelf(), c.showsHot);
    EXPECT_EQ(tile->objNew->activeSelf(), c.showsNew);
    EXPECT_EQ(tile->objVideo->activeSelf(), c.showsVideo);
    EXPECT_EQ(tile->isVideo, c.showsVideo);
    // The tint follows the lock left after the player's unlocks, not the catalogue entry alone: a
    // game with a lock entry that the player has unlocked gets the open tint.
    EXPECT_EQ(tile->colorIcon, c.showsVideo ? ItemChooseLevel::kTintLocked : ItemChooseLevel::kTintOpen);
    if (c.showsVideo) {
        EXPECT_EQ(tile->numListLock, 1);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, TileBadgeTest,
    ::testing::Values(BadgeCase{"plain", false, false, false, false, false, false, false, false},
                      BadgeCase{"hotAndNewShowsHot", true, true, false, false, false, true, false, false},
                      BadgeCase{"newNotPlayed", false, true, false, false, false, false, true, false},
                      BadgeCase{"newPlayedShowsNothing", false, true, true, false, false, false, false,
                                false},
                      BadgeCase{"locked", false, false, false, true, false, false, false, true},
                      BadgeCase{"unlockedByVideos", false, false, false, true, true, false, false, false}),
    [](const ::testing::TestParamInfo<BadgeCase>& info) { return std::string(info.param.name); });

class MergeBrainrotTileTest : public LobbyListTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MergeBrainrotTileTest, TheMergeBrainrotGameIsFreeWhileItsRemoteFlagSaysSo) {
    const bool free = GetParam();
    const int merge = ToInt(LEVEL_NAME::LVL_BRAINROT_MERGE);
    Launch({merge}, {{"config_is_free_merge_brainrot", free ? "true" : "false"}});
    // The lock entry is present in both runs, so the remote flag is the only difference between
    // them. The flag has to override the catalogue for the tile to be free.
    Data()->DataLevel->ListLevelLock = {{LEVEL_NAME::LVL_BRAINROT_MERGE, 3, 5}};
    OpenList();
    ItemChooseLevel* tile = TileOf(merge);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->isVideo, !free);
    EXPECT_EQ(tile->objVideo->activeSelf(), !free);
    Tap(tile->btnChoose.get());
    // Free: it starts at once. Locked: the merge mode's own unlock popup opens, not the list's.
    EXPECT_EQ(Game()->IsLevelLoading(), free);
    EXPECT_EQ(Ui()->UiPopUpTryModeUnlock->IsShow(), !free);
    EXPECT_EQ(Ui()->UiPopUpTryModeUnlock->txtUnlockStamp->text, free ? "" : "x10") << "filled when it opens";
    EXPECT_FALSE(List()->popUpUnlockLevel->IsShow());
    // Holds in both runs: a tap on the locked tile also makes the game the current one, although
    // no level starts loading.
    EXPECT_EQ(Game()->CurrentMinigamePlaying, LEVEL_NAME::LVL_BRAINROT_MERGE);
}
INSTANTIATE_TEST_SUITE_P(FreeOrNot, MergeBrainrotTileTest, ::testing::Bool());

TEST_F(ChooseLevelListTest, OpeningTheListAsksForTheBannerTheBarsAndTheIconAdAndClearsTheControlMode) {
    // A player past level 1 and no interval: the audio icon shows as soon as the list asks for it.
    PlayerLevelDataManager::SetLevel(1);
    Launch({kA}, {{ReruAdsController::kCappingTimeKey, "0"}});
    ReruAdsController* audioAds = ReruAdsController::Instance.get();
    ASSERT_NE(audioAds, nullptr);
    // The icon can be asked for only once its anchor exists and its ad is loaded, which takes some
    // frames after the launch. Opening the list earlier could leave no show request to count.
    ASSERT_TRUE(engine::Runtime::StepUntil(
        [audioAds] {
            return audioAds->iconAnchor && platform::AudioAdSdk::IsAdAvailable(audioAds->iconPlacementId);
        },
        600));
    TalmorAdManager::ClearRecorded();
    // The mode and both top bar parts are put in the opposite state first, so the checks after
    // OpenList prove that opening changed them.
    Game()->MINIGAME_CURRENT_MODE = MINIGAME_CURRENT_MODE::TAP;
    Ui()->UiTop->ToggleTopStar(false);
    Ui()->UiTop->ToggleTopAvatar(false);
    OpenList();
    EXPECT_TRUE(List()->IsShow());
    EXPECT_EQ(TalmorAdManager::CountOf("LoadBannerCollab"), 1);
    EXPECT_EQ(TalmorAdManager::recordedCalls.front().argument, "force");
    EXPECT_EQ(Game()->MINIGAME_CURRENT_MODE, MINIGAME_CURRENT_MODE::NONE);
    EXPECT_TRUE(Ui()->UiTop->isTopStarShown);
    EXPECT_TRUE(Ui()->UiTop->isTopAvatarShown);
    ASSERT_EQ(platform::AudioAdSdk::ShowRequests().size(), 1u);
    EXPECT_EQ(platform::AudioAdSdk::ShowRequests().front().placementId, audioAds->iconPlacementId);
    EXPECT_EQ(platform::AudioAdSdk::Placement(audioAds->iconPlacementId)->anchor, Ui()->odeeoIconAnchor);
    EXPECT_EQ(platform::AudioAdSdk::Placement(audioAds->iconPlacementId)->shows, 1);
    // Closing asks for nothing.
    Ui()->OpenChooseLevel(false);
    EXPECT_EQ(TalmorAdManager::CountOf("LoadBannerCollab"), 1);
    EXPECT_EQ(platform::AudioAdSdk::ShowRequests().size(), 1u);
}

TEST_F(ChooseLevelListTest, TheChallengeButtonStartsTheCampaignAndItsDotGoesForGood) {
    // Launch registers just the games it is given, so the campaign's game needs its own scene
    // here. It stays out of the lobby order, which shows that the challenge does not depend on the
    // list.
    RegisterGame(ToInt(LEVEL_NAME::LVL_TAP_BOBA));  // the campaign's first game
    Launch({kA});
    OpenList();
    ASSERT_TRUE(List()->objNotiChallenge->activeSelf());
    Tap(List()->btnPlayChallenge.get());
    EXPECT_FALSE(List()->IsShow());
    EXPECT_FALSE(List()->objNotiChallenge->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("TouchChal"), 1);
    EXPECT_EQ(Game()->typeLevelPlay, TypeLevelPlay::CHALLENGE);
    EXPECT_EQ(ByNameEvents("play_mode_challenge").size(), 1u);
    EXPECT_FALSE(Ui()->UiTop->isTopStarShown);
    EXPECT_FALSE(Ui()->NavigationBar->gameObject()->activeSelf());
    // The checks above hold right after the tap, while the level may still be loading. The loaded
    // games are read only after the flow has settled.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{ToInt(LEVEL_NAME::LVL_TAP_BOBA)});
}

// A dot authored as visible never comes back once the button has been tapped in an earlier run.
TEST_F(ChooseLevelListTest, ADotAlreadyTappedInAnEarlierRunIsHiddenWhenTheListIsMade) {
    // The preference has to be stored before the launch, because the list is made together with
    // the master scene and hides its dot then.
    engine::Prefs::SetInt("TouchChal", 1);
    Launch({kA});
    OpenList();
    EXPECT_FALSE(List()->objNotiChallenge->activeSelf());
}

struct LayoutCase {
    bool isHaveAds;
    float listBottom, scrollBottom;
};
class ListLayoutTest : public LobbyListTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ListLayoutTest, ABannerPushesTheListUpAndTheLeftEdgesStay) {
    const LayoutCase& c = GetParam();
    Launch({kA});
    // The left edges are read before the call, since offsetMin holds left and bottom together and
    // setting a new bottom must write the old left back. Both bottoms are listed because they move
    // by different amounts: with a banner the list rises from 170 to 336 and the scroll area from
    // 186 to 340.
    const float listLeft = List()->rectParentListGames->offsetMin().x;
    const float scrollLeft = List()->rectScroll->offsetMin().x;
    List()->SetSizeParentListGame(c.isHaveAds);
    EXPECT_EQ(List()->rectParentListGames->offsetMin(), (engine::Vector2{listLeft, c.listBottom}));
    EXPECT_EQ(List()->rectScroll->offsetMin(), (engine::Vector2{scrollLeft, c.scrollBottom}));
}
INSTANTIATE_TEST_SUITE_P(Cases, ListLayoutTest,
                         ::testing::Values(LayoutCase{true, 336, 340}, LayoutCase{false, 170, 186}));

}  // namespace
