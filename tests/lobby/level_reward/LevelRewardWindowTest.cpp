// The level reward window: it grants as it opens, plays the gift on its timings, shows each kind of
// reward and lets a tap through only once the rewards are out.
#include "../AwardFixture.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/render/RenderAssets.h"
#include "lobby/level_reward/LevelRewards.h"
#include "ui/lobby_list/GameIcon.h"

namespace {

class LevelRewardWindowTest : public AwardTest {
protected:
    void SetUp() override {
        AwardTest::SetUp();
        Launch({LEVEL_NAME::LVL_MUSIC_BOX});  // in the build here; the solitaire is not
        // No level carries a reward here, since each test hands its own list straight to Display.
        UseLevelData(9);
    }
    // Counts the cells that are themselves switched on, whatever the state of the holder around
    // them, so tests also check the holder with Shown.
    int ShownCells() const {
        int shown = 0;
        for (const auto& cell : Window()->arrItems) shown += cell->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
    // Closing needs both the button to accept taps and its hint to be visible, so a state with
    // only one of them does not count.
    bool Closable() const {
        return Window()->btnTapToClose->interactable() && Shown(Window()->objTapToClose.get());
    }
};

TEST_F(LevelRewardWindowTest, ThreeAvatarsAreOwnedAsTheWindowOpensAndShowInThreeCells) {
    Window()->Display({AvatarReward(1), AvatarReward(2), AvatarReward(3)});
    // Checked before any time passes: the grant happens inside Display, so a player who leaves
    // during the animation still owns the rewards.
    for (int id : {1, 2, 3}) EXPECT_TRUE(Data()->IsAvatarUnlocked(id)) << "at once: " << id;
    EXPECT_TRUE(Shown(Window()->gameObject()));
    EXPECT_FALSE(Shown(Window()->rewardAvatar.get())) << "the gift opens first";
    engine::TrackEntry* gift = Window()->giftSkeletonGraphic->state()->GetCurrent(0);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->name(), "open");
    EXPECT_FALSE(gift->loop);

    // The waits bracket each timing. At 0.55 s the sound has not started and at 0.60 s it has (due
    // at 0.58); at 0.80 s the rewards are out (due at 0.78).
    Seconds(0.55);
    EXPECT_EQ(ClipsStarted("sfx_story_open_gift"), 0);
    Seconds(0.05);
    EXPECT_EQ(ClipsStarted("sfx_story_open_gift"), 1) << "at 0.58 s";
    EXPECT_FALSE(Shown(Window()->rewardAvatar.get()));
    Seconds(0.2);
    EXPECT_TRUE(Shown(Window()->rewardAvatar.get())) << "at 0.78 s";
    EXPECT_TRUE(Shown(Window()->fxOpen.get()));
    EXPECT_FALSE(Shown(Window()->rewardMinigame.get()));
    EXPECT_EQ(ShownCells(), 3);
    // Cells follow the order of the list while the avatar table is indexed by id, so cell 1 shows
    // the second reward, avatar 2.
    EXPECT_EQ(Window()->arrItems[1]->imgIcon->sprite, Window()->dataAvatar->GetIcon(2));
    EXPECT_EQ(Window()->arrItems[1]->imgBg->sprite, Window()->dataAvatar->arrDataAvatars[2].backgroundSprite);
}

TEST_F(LevelRewardWindowTest, ATapClosesTheWindowOnlyFromTwoPointFourEightSeconds) {
    Window()->Display({AvatarReward(1)});
    // The checks at 2.4 s and 2.5 s sit on either side of the 2.48 s mark.
    Seconds(2.4);
    EXPECT_FALSE(Closable());
    // The tap is really sent, not just judged by the flags, so an early tap is shown to leave the
    // window open.
    Tap(Window()->btnTapToClose->gameObject());
    EXPECT_TRUE(Shown(Window()->gameObject())) << "too early: the tap does nothing";
    Seconds(0.1);
    EXPECT_TRUE(Closable());
    Tap(Window()->btnTapToClose->gameObject());
    EXPECT_FALSE(Shown(Window()->gameObject()));
}

TEST_F(LevelRewardWindowTest, AGameRewardUnlocksItInTheListAndShowsItsTileAndName) {
    // GetUnlockLvl answers true while the game is still locked, so this makes sure that the reward
    // has something to unlock.
    ASSERT_TRUE(Data()->GetUnlockLvl(LEVEL_NAME::LVL_MUSIC_BOX)) << "locked before";
    Window()->Display({GameReward(LEVEL_NAME::LVL_MUSIC_BOX)});
    EXPECT_EQ(engine::Prefs::GetInt("Unlock_LVL_MUSIC_BOX"), 1);
    Seconds(0.8);
    EXPECT_TRUE(Shown(Window()->rewardMinigame.get()));
    EXPECT_FALSE(Shown(Window()->rewardAvatar.get()));
    const auto& art = *Window()->dataTexture;
    const int id = ToInt(LEVEL_NAME::LVL_MUSIC_BOX);
    // Its picture is not in this build: the game's tile with its initials, as in the lobby list.
    ASSERT_FALSE(engine::RenderAssets::HasSprite(art.spriteItem[id]));
    // Without a picture the icon falls back to a coloured tile with initials. Text and colour are
    // compared with GameIcon's own results, which keeps the window and the lobby list in step.
    EXPECT_TRUE(Shown(Window()->txtIconInitials->gameObject()));
    EXPECT_EQ(Window()->txtIconInitials->text, GameIcon::InitialsOf(GameIcon::NameOf(id)));
    EXPECT_EQ(Window()->iconGame->color, GameIcon::TileColorOf(id));
    EXPECT_EQ(Window()->txtGameName->text, "<size=45><color=#DC6390>NEW GAME</color></size><br>" +
                                               LevelRewards::ToUpper(art.nameGame[id]));
}

// A game that is not in the build is no reward yet: neither announced nor unlocked; the level's other
// rewards show as if it were not there.
TEST_F(LevelRewardWindowTest, AGameNotInTheBuildIsNeitherShownNorGrantedAndTheOtherRewardsShow) {
    const LEVEL_NAME absent = LEVEL_NAME::LVL_KLONDLIKE_SOLI;
    // The fixture launches with only the music box, and the test depends on this game being
    // absent.
    ASSERT_FALSE(Game()->IsLevelRegistered(ToInt(absent)));
    Window()->Display({GameReward(absent), AvatarReward(2)});
    EXPECT_TRUE(Data()->GetUnlockLvl(absent)) << "still locked";
    EXPECT_TRUE(Data()->IsAvatarUnlocked(2));
    Seconds(0.8);
    EXPECT_FALSE(Shown(Window()->rewardMinigame.get()));
    EXPECT_TRUE(Shown(Window()->rewardAvatar.get()));
    // The absent game takes up no cell: the avatar, second in the list, is shown in the first
    // cell.
    EXPECT_EQ(ShownCells(), 1);
    EXPECT_EQ(Window()->arrItems[0]->imgIcon->sprite, Window()->dataAvatar->GetIcon(2));
}

TEST_F(LevelRewardWindowTest, AFeatureIsAnnouncedAndACardShowsOnlyTheGift) {
    Window()->Display({FeatureReward("Blind bags")});
    Seconds(0.8);
    EXPECT_TRUE(Shown(Window()->rewardMinigame.get()));
    // No picture "icon_feature" here: a tile with the feature's initials, never a blank square.
    EXPECT_EQ(Window()->iconGame->sprite, "");
    EXPECT_TRUE(Shown(Window()->txtIconInitials->gameObject()));
    // One initial for each word, in capitals, although the second word is written in lower case.
    EXPECT_EQ(Window()->txtIconInitials->text, "BB");
    EXPECT_NE(Window()->iconGame->color, engine::Color::white());
    EXPECT_EQ(Window()->txtGameName->text,
              "<size=45><color=#DC6390>NEW FEATURE</color></size><br>BLIND BAGS");
    // With the 0.8 s before, 2.8 s have passed. That is beyond 2.48 s, so the tap closes the
    // window before the next list is displayed.
    Seconds(2);
    Tap(Window()->btnTapToClose->gameObject());

    // Only the type is set. A card opens neither the avatar nor the game holder, so the gift is
    // all that remains visible.
    DataLevelReward card;
    card.typeLevelReward = TypeLevelReward::CARD;
    Window()->Display({card});
    Seconds(0.8);
    EXPECT_FALSE(Shown(Window()->rewardMinigame.get()));
    EXPECT_FALSE(Shown(Window()->rewardAvatar.get()));
    EXPECT_TRUE(Shown(Window()->giftSkeletonGraphic->gameObject()));
}

TEST_F(LevelRewardWindowTest, MoreAvatarsThanCellsAreAllGrantedAndAnIdOutsideTheTableIsNoReward) {
    std::vector<DataLevelReward> rewards;
    for (int id = 1; id <= 6; ++id) rewards.push_back(AvatarReward(id));
    // An id outside the avatar table, added behind six valid ones, must be skipped without
    // stopping the other grants.
    rewards.push_back(AvatarReward(4000));
    Window()->Display(rewards);
    for (int id = 1; id <= 6; ++id) EXPECT_TRUE(Data()->IsAvatarUnlocked(id)) << id;
    EXPECT_FALSE(Data()->IsAvatarUnlocked(4000));
    Seconds(0.8);
    // Granting goes through the whole list, but display stops at the number of cells. Six avatars
    // are owned even though they do not all fit.
    EXPECT_EQ(ShownCells(), static_cast<int>(Window()->arrItems.size()));

    Window()->Display({AvatarReward(4000), AvatarReward(2)});
    Seconds(0.8);
    // An unknown avatar keeps its place in the row with its cell hidden, so avatar 2 stays in cell
    // 1 and does not move up. An absent game, by contrast, takes no cell.
    EXPECT_FALSE(Window()->arrItems[0]->gameObject()->activeSelf()) << "nothing to show for it";
    EXPECT_TRUE(Window()->arrItems[1]->gameObject()->activeSelf());
}

TEST_F(LevelRewardWindowTest, AnEmptyRewardListGivesAndShowsNothing) {
    // The window must get through its timed steps with nothing to show, leaving both holders
    // closed.
    Window()->Display({});
    Seconds(0.8);
    EXPECT_FALSE(Shown(Window()->rewardMinigame.get()));
    EXPECT_FALSE(Shown(Window()->rewardAvatar.get()));
}

}  // namespace
