// The unlock-by-videos popup: its texts by the videos watched and needed, an unlock as soon as the
// count meets the need, the rewarded video that counts one more, and its open and close buttons.
#include "LobbyListFixture.h"
#include "engine/prefs/Prefs.h"
#include "lobby/player_level/PlayerLevelController.h"

namespace {

constexpr int kGame = static_cast<int>(LEVEL_NAME::LVL_FACE_PUZZLE);
constexpr int kOther = static_cast<int>(LEVEL_NAME::LVL_EGG);

class PopUpUnlockLevelTest : public LobbyListTest {
protected:
    // The game at entry 1 of the lock list, needing `videos` videos (entry 0 is another game's).
    PopUpUnlockLevel* OpenFor(int videos, int watched, int levelUnlock = 4) {
        Launch({kOther, kGame});
        Data()->DataLevel->ListLevelLock = {{static_cast<LEVEL_NAME>(kOther), 9, 9},
                                            {static_cast<LEVEL_NAME>(kGame), videos, levelUnlock}};
        Data()->SetVideoUnlockLvl(static_cast<LEVEL_NAME>(kGame), watched);
        OpenList();
        PopUpUnlockLevel* popup = List()->popUpUnlockLevel.get();
        popup->Show(true, true);
        popup->Init(kGame, 1, [this](bool isShowAds) { opened.push_back(isShowAds); });
        Frames(1);
        return popup;
    }
    static bool Shown(const engine::Component* part) { return part->gameObject()->activeSelf(); }
    std::vector<bool> opened;
};

struct TextCase {
    int videos, watched;
    const char* videoText;  // txtVideo while videos are missing
};
class PopUpTextTest : public PopUpUnlockLevelTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PopUpTextTest, TheVideoLayoutTellsWhatIsMissing) {
    const TextCase& c = GetParam();
    PopUpUnlockLevel* popup = OpenFor(c.videos, c.watched);
    EXPECT_EQ(popup->txtVideo->text, c.videoText);
    EXPECT_TRUE(Shown(popup->btnUnlockVideo.get()));
    EXPECT_FALSE(Shown(popup->btnOpenGame.get()));
    EXPECT_FALSE(popup->objNewUnlock->activeSelf());
    EXPECT_TRUE(Shown(popup->txtLimitLevel.get()));
    EXPECT_EQ(popup->txtLimitLevel->text, "LEVEL 4");
    EXPECT_EQ(popup->txtVideoBtn->text, std::to_string(c.watched) + "/" + std::to_string(c.videos));
    EXPECT_EQ(popup->txtProgress->text, "PROGRESS LVL: 1/4");
    EXPECT_TRUE(Data()->GetUnlockLvl(static_cast<LEVEL_NAME>(kGame))) << "still locked";
}
INSTANTIATE_TEST_SUITE_P(Cases, PopUpTextTest,
                         ::testing::Values(TextCase{1, 0, "OR WATCH 1 VIDEO"},
                                           TextCase{2, 0, "OR WATCH 2 VIDEOS"},
                                           TextCase{3, 2, "OR WATCH 3 VIDEOS"}));

TEST_F(PopUpUnlockLevelTest, TheProgressLineShowsThePlayersLevelAsTheLobbyDoes) {
    PopUpUnlockLevel* popup = OpenFor(2, 0, 5);
    PlayerLevelController::Instance->currentLevel = 2;  // 0-based: the lobby shows 3
    popup->ResetUI();
    EXPECT_EQ(popup->txtProgress->text, "PROGRESS LVL: 3/5");
}

// Videos watched earlier (counted by the popup of an earlier run) already meet the need.
TEST_F(PopUpUnlockLevelTest, AGameWhoseVideosAreWatchedUnlocksWhenThePopupOpens) {
    PopUpUnlockLevel* popup = OpenFor(2, 2);
    EXPECT_FALSE(Data()->GetUnlockLvl(static_cast<LEVEL_NAME>(kGame))) << "unlocked";
    EXPECT_EQ(popup->txtVideo->text, "Face Puzzle");
    EXPECT_FALSE(Shown(popup->btnUnlockVideo.get()));
    EXPECT_TRUE(Shown(popup->btnOpenGame.get()));
    EXPECT_TRUE(popup->objNewUnlock->activeSelf());
    EXPECT_FALSE(Shown(popup->txtLimitLevel.get()));
}

TEST_F(PopUpUnlockLevelTest, EachRewardedVideoCountsOneUntilTheGameUnlocks) {
    PopUpUnlockLevel* popup = OpenFor(2, 0);
    Tap(popup->btnUnlockVideo.get());
    ASSERT_EQ(TalmorAdManager::CountOf("ShowAdsReward"), 1);
    EXPECT_EQ(TalmorAdManager::recordedCalls.back().argument, "Unlock_LVL_FACE_PUZZLE");
    // The seam pays no reward: a video not earned changes nothing.
    EXPECT_EQ(popup->numVideoUnlock, 0);
    EXPECT_EQ(popup->txtVideoBtn->text, "0/2");

    popup->OnRewardVideo();
    EXPECT_EQ(engine::Prefs::GetInt("vid_lock_LVL_FACE_PUZZLE"), 1);
    EXPECT_EQ(popup->txtVideoBtn->text, "1/2");
    EXPECT_TRUE(popup->IsShow()) << "closed and opened again";
    EXPECT_TRUE(Data()->GetUnlockLvl(static_cast<LEVEL_NAME>(kGame)));
    popup->OnRewardVideo();
    EXPECT_EQ(engine::Prefs::GetInt("vid_lock_LVL_FACE_PUZZLE"), 2);
    EXPECT_FALSE(Data()->GetUnlockLvl(static_cast<LEVEL_NAME>(kGame)));
    EXPECT_TRUE(Shown(popup->btnOpenGame.get()));
    EXPECT_TRUE(opened.empty()) << "the game opens only when the player says so";
}

TEST_F(PopUpUnlockLevelTest, OpenRunsTheActionWithoutAdsAndCloseOnlyCloses) {
    PopUpUnlockLevel* popup = OpenFor(1, 1);
    Tap(popup->btnOpenGame.get());
    EXPECT_EQ(opened, std::vector<bool>{false});
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    popup->Show(true, true);
    popup->Init(kGame, 1, [this](bool isShowAds) { opened.push_back(isShowAds); });
    Frames(1);
    Tap(popup->btnClosePopUp.get());
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(opened.size(), 1u);
}

// A lock entry that does not exist (a catalogue changed under the caller) opens the game's popup in its
// open layout rather than failing.
TEST_F(PopUpUnlockLevelTest, AMissingLockEntryIsReportedAndTheGameCanBeOpened) {
    PopUpUnlockLevel* popup = OpenFor(2, 0);
    popup->Init(kGame, 7, nullptr);
    EXPECT_TRUE(Logged("no lock entry 7"));
    EXPECT_TRUE(Shown(popup->btnOpenGame.get()));
    Tap(popup->btnOpenGame.get());  // no action: nothing runs, nothing breaks
    EXPECT_FALSE(popup->IsShow());
}

}  // namespace
