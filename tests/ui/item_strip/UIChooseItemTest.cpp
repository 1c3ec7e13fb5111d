// The item strip: slot order, video flags, choices kept on the game controller, and the choice
// returning to item 0 when a game starts from the list.
#include "../lobby_list/LobbyListFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "ui/item_strip/UIChooseItem.h"

namespace {

constexpr int kGame = static_cast<int>(LEVEL_NAME::LVL_EGG);

class UIChooseItemTest : public LobbyListTest {
protected:
    UIChooseItem* Strip(bool vertical, std::string prefix = "") {
        engine::GameObject* canvas = engine::ui::CreateUIObject("StripCanvas");
        canvas->AddComponent<engine::Canvas>();
        UIChooseItem* strip = BuildUIChooseItem(canvas->transform(), 4, vertical, {0.5f, 0.5f});
        strip->spriteItem = {"knife0", "knife1", "knife2", "knife3"};
        strip->spriteBG = {"slot_off", "slot_on"};
        strip->isVideo = {false, false, true, true};
        strip->stringDataVideo = std::move(prefix);
        return strip;
    }
    static int ItemIn(UIChooseItem* strip, int slot) {
        return strip->itemChoose[static_cast<size_t>(slot)]->numChoose;
    }
    static bool Chosen(UIChooseItem* strip, int slot) {
        return strip->itemChoose[static_cast<size_t>(slot)]->iconBG->sprite == "slot_on";
    }
};

TEST_F(UIChooseItemTest, AVerticalStripShowsItsItemsInReverseSlotOrder) {
    Launch({kGame});
    for (bool vertical : {true, false}) {
        UIChooseItem* strip = Strip(vertical);
        int calls = 0;
        strip->Init([&] { ++calls; });
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(ItemIn(strip, slot), vertical ? 3 - slot : slot) << slot;
        EXPECT_TRUE(Chosen(strip, vertical ? 3 : 0)) << "item 0 is the choice to begin with";
        EXPECT_EQ(strip->itemChoose[0]->iconBtn->sprite, vertical ? "knife3" : "knife0");
    }
}

TEST_F(UIChooseItemTest, VideoFlagsNeedAPrefixAndAnUnwatchedItem) {
    Launch({kGame});
    UIChooseItem* plain = Strip(false);
    EXPECT_FALSE(plain->GetIsVideo(2)) << "no prefix: no video, whatever the flags say";
    UIChooseItem* videos = Strip(false, "knife_video_");
    EXPECT_FALSE(videos->GetIsVideo(1));
    EXPECT_TRUE(videos->GetIsVideo(2));
    EXPECT_FALSE(videos->GetIsVideo(9)) << "an item outside the flags needs none";
    UIChooseItem::StoreVideoWatched("knife_video_", 2);
    EXPECT_FALSE(videos->GetIsVideo(2));
    EXPECT_EQ(engine::Prefs::GetInt("knife_video_2"), 1);
    videos->spriteItem.resize(2);  // an authored array shorter than the strip: empty icons, no crash
    videos->ResetUI();
    EXPECT_EQ(videos->itemChoose[3]->iconBtn->sprite, "");
    videos->Init([] {});
    EXPECT_TRUE(videos->itemChoose[3]->objVideo->activeSelf());
    EXPECT_FALSE(videos->itemChoose[2]->objVideo->activeSelf());
}

TEST_F(UIChooseItemTest, AFreeTapChoosesAtOnceAndAGameStartedFromTheListBeginsAtItemZero) {
    Launch({kGame});
    UIChooseItem* strip = Strip(true, "knife_video_");
    int calls = 0;
    strip->Init([&] { ++calls; });
    strip->itemChoose[2]->OnClickBtnChoose();  // slot 2 of a vertical strip of four: item 1
    EXPECT_EQ(GameManager::Instance->numChooseVertical, 1);
    EXPECT_TRUE(Chosen(strip, 2));
    EXPECT_EQ(calls, 1);
    strip->Init([&] { calls += 10; });  // a second Init adds the callback once more
    strip->itemChoose[2]->OnClickBtnChoose();
    EXPECT_EQ(calls, 12);

    OpenList();
    ItemChooseLevel* tile = TileOf(kGame);
    ASSERT_NE(tile, nullptr);
    Tap(tile->btnChoose.get());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameManager::Instance->numChooseVertical, 0);
    UIChooseItem* fresh = Strip(true);
    fresh->Init([] {});
    EXPECT_TRUE(Chosen(fresh, 3));
}

}  // namespace
