// The challenge HUD (the campaign's level, the list over the game, home, the skip behind a rewarded
// video) and the win emoji (vibration, confetti, one of three reactions, the next button hidden).
#include <set>

#include "../lobby_list/LobbyListFixture.h"
#include "core/game_manager/GameTypes.h"
#include "services/camera/BtnCamera.h"
#include "ui/hud/UiConfetti.h"

namespace {

// Plays campaign games under the challenge HUD and fires the win emoji over a running game. A HUD
// test launches with a game order, enters the campaign through the list, taps a HUD button, lets
// the scene change settle, and then compares the loaded game, the visible screens, the stored
// level and the recorded ads. The emoji tests call the emoji screen directly and read its parts,
// the confetti counts and the device's vibration calls.
constexpr int kA = static_cast<int>(LEVEL_NAME::LVL_EGG);
constexpr int kB = static_cast<int>(LEVEL_NAME::LVL_RED_LIGHT);

class ChallengeHudTest : public LobbyListTest {
protected:
    UIInGameChallenge* Challenge() const { return Ui()->UIInGameChallenge.get(); }
    // The campaign at `level`, its current game `game`, started by the list's challenge button.
    void PlayCampaign(int level, int game) {
        // The level and the game are stored separately, and both must be set before the challenge
        // button starts play from them.
        Data()->SetDisplayLevel(level);
        Data()->SetDataLevel(game);
        List()->OnClickChallenge();
        // A failed ASSERT here leaves only this helper; the calling test carries on, so the first
        // failure reported is the one to read.
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Challenge()->IsShow());
        Frames(1);
        // Cleared last, so that ads recorded while the campaign was starting do not count towards
        // what a test taps afterwards.
        TalmorAdManager::ClearRecorded();
    }
};

TEST_F(ChallengeHudTest, TheHudShowsTheCampaignLevel) {
    Launch({kA, kB, ToInt(LEVEL_NAME::LVL_FRUIT_MAKER)});
    PlayCampaign(7, kA);
    EXPECT_EQ(Challenge()->txtLevel->text, "LEVEL 7");
    EXPECT_TRUE(Challenge()->txtLevel->gameObject()->activeSelf());
    EXPECT_FALSE(Challenge()->btnCamera->gameObject()->activeSelf()) << "never used here";
    // The second campaign start needs the list again, so the first game is left and the change
    // settles before PlayCampaign runs.
    Game()->LoadHome();
    ASSERT_TRUE(Settle());
    PlayCampaign(8, ToInt(LEVEL_NAME::LVL_FRUIT_MAKER));
    EXPECT_FALSE(Challenge()->txtLevel->gameObject()->activeSelf()) << "the fruit game shows its own";
}

TEST_F(ChallengeHudTest, TheListButtonOpensTheListOverTheGameWhereATileSwitchesToNormalPlay) {
    Launch({kA, kB});
    PlayCampaign(2, kA);
    Tap(Challenge()->btnLevel.get());
    EXPECT_TRUE(List()->IsShow());
    EXPECT_EQ(LoadedGames(), std::vector<int>{kA}) << "the game stays under the list";
    EXPECT_EQ(Interstitials("inter_choose_level,force"), 1);
    Frames(1);
    // Choosing a tile ends the campaign view: the challenge HUD closes and the normal HUD takes
    // over for the new game.
    Tap(TileOf(kB)->btnChoose.get());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), std::vector<int>{kB});
    EXPECT_EQ(Game()->typeLevelPlay, TypeLevelPlay::NORMAL);
    EXPECT_FALSE(Challenge()->IsShow());
    EXPECT_TRUE(Hud()->IsShow());
}

TEST_F(ChallengeHudTest, HomeLeavesTheCampaignGameBehindAnInterstitial) {
    Launch({kA});
    PlayCampaign(2, kA);
    Tap(Challenge()->btnHome.get());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(LoadedGames().empty());
    EXPECT_FALSE(Challenge()->IsShow());
    EXPECT_TRUE(List()->IsShow());
    EXPECT_EQ(Interstitials("inter_choose_home,force"), 1);
    EXPECT_EQ(Data()->GetDisplayLevel(), 2) << "the campaign stays where it was";
}

TEST_F(ChallengeHudTest, SkipMovesTheCampaignOnOnlyAfterItsRewardedVideo) {
    Launch({kA, kB});
    // Levels count from 1 and this list from 0, so level 2 is the second kA and level 3 is kB. The
    // repeated kA makes a real step forward visible as a different game.
    Data()->DataLevel->ListLevelCore = {static_cast<LEVEL_NAME>(kA), static_cast<LEVEL_NAME>(kA),
                                        static_cast<LEVEL_NAME>(kB)};
    PlayCampaign(2, kA);
    Tap(Challenge()->btnSkip.get());
    // An ASSERT, because the next line reads the last recorded call and needs one to exist.
    ASSERT_EQ(TalmorAdManager::CountOf("ShowAdsReward"), 1);
    EXPECT_EQ(TalmorAdManager::recordedCalls.back().argument, "video_btn_skip_lvl");
    Frames(10);
    EXPECT_EQ(Data()->GetDisplayLevel(), 2) << "no reward, no skip";
    FlowEvents().clear();
    // Called directly in place of the video's reward; the ten frames before it show that the tap
    // alone does not skip.
    Challenge()->OnRewardSkip();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Data()->GetDisplayLevel(), 3);
    EXPECT_EQ(LoadedGames(), std::vector<int>{kB}) << "the core list's third game";
    EXPECT_EQ(Challenge()->txtLevel->text, "LEVEL 3");
}

using WinEmojiTest = LobbyListTest;

TEST_F(WinEmojiTest, TheEmojiVibratesThrowsConfettiShowsAReactionAndHidesTheNextButton) {
    Launch({kA, kB});
    Game()->LoadOnlyLevel(kA);
    ASSERT_TRUE(Settle());
    // The next button has to be visible first, or finding it hidden later would not show that the
    // emoji hid it.
    ASSERT_TRUE(Hud()->btnNextLevel->gameObject()->activeSelf());
    UIInGame* emoji = Ui()->UIEmoji.get();
    emoji->TurnOnEmoji();
    EXPECT_EQ(platform::Device::Vibration().Lengths(), std::vector<int>{40});
    EXPECT_TRUE(emoji->IsShow());
    EXPECT_TRUE(emoji->aniEmoji->gameObject()->activeSelf());
    EXPECT_GT(emoji->psConfetti1->aliveCount(), 0);
    EXPECT_GT(emoji->psConfetti2->aliveCount(), 0);
    // The range is asserted before the reaction is used as an index into the pictures and the
    // words below.
    ASSERT_GE(emoji->reaction, 0);
    ASSERT_LT(emoji->reaction, UIInGame::kReactionCount);
    EXPECT_EQ(emoji->imgCamThan->sprite, emoji->spriteCamThan[emoji->reaction]);
    // No reaction picture ships: the art-free face and its word stand in.
    EXPECT_FALSE(emoji->imgCamThan->gameObject()->activeSelf());
    EXPECT_TRUE(emoji->objFaceStandIn->activeSelf());
    EXPECT_EQ(emoji->txtPraise->text, emoji->praiseStandIn[emoji->reaction]);
    EXPECT_FALSE(Hud()->btnNextLevel->gameObject()->activeSelf());
    Seconds(2);
    EXPECT_EQ(emoji->psConfetti1->aliveCount(), 0) << "the confetti are gone";

    emoji->HideEmoji();
    EXPECT_FALSE(emoji->IsShow());
    EXPECT_FALSE(emoji->gameObject()->activeSelf());
}

TEST_F(WinEmojiTest, EachOfTheThreeReactionsComesUpAndVibrationFollowsTheSetting) {
    Launch({kA});
    UIInGame* emoji = Ui()->UIEmoji.get();
    std::set<int> seen;
    // The reaction is drawn anew on each opening. If the draws are even and independent, 30 of
    // them miss one of the three about once in 64,000 runs.
    for (int i = 0; i < 30; ++i) {
        emoji->TurnOnEmoji();
        seen.insert(emoji->reaction);
        emoji->HideEmoji();
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // The loop above vibrated with the setting on, so its calls are dropped before the setting is
    // turned off.
    platform::Device::Vibration().ClearCalls();
    Game()->isVibration = false;
    emoji->TurnOnEmoji();
    EXPECT_TRUE(platform::Device::Vibration().Lengths().empty());
}

TEST_F(WinEmojiTest, ConfettiAloneShowOnTheEmojisScreenWithoutTheEmoji) {
    Launch({kA});
    UIInGame* emoji = Ui()->UIEmoji.get();
    emoji->PlayFxConfetti1();  // a quiz's right answer
    // The screen's object must be active for the confetti to show, while the emoji inside it stays
    // hidden.
    EXPECT_TRUE(emoji->gameObject()->activeInHierarchy());
    EXPECT_FALSE(emoji->aniEmoji->gameObject()->activeSelf());
    EXPECT_GT(emoji->psConfetti1->aliveCount(), 0);
}

}  // namespace
