// The item strip: slot order, video flags, choices kept on the game controller, and the choice
// returning to item 0 when a game starts from the list.
#include "../lobby_list/LobbyListFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "platform/ads/AdsStandInSettings.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/NetworkReachability.h"
#include "services/ads/AdManager.h"
#include "services/ads/TalmorAdManager.h"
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

// Video items with the simulated rewarded ad: a watched video chooses its item and marks it free; a
// reward that comes after the player (or the game) chose something else stores the unlock but leaves
// the later choice and its mark alone.
class StripVideoTest : public UIChooseItemTest {
protected:
    void TearDown() override {
        platform::MediationSdk::Reset();
        platform::ConsentSdk::Reset();
        platform::Network::Reset();
        platform::ResetAdsStandInSettings();
        TalmorAdManager::ResetLaunchState();
        UIChooseItemTest::TearDown();
    }
    static void WaitForVideo() {
        ASSERT_TRUE(engine::Runtime::StepUntil(
            [] {
                auto* mediation = AdManager::Instance().Mediation();
                return mediation && mediation->IsLoadRewardedAd();
            },
            600));
    }
    // The video on screen, kept up past its reward time.
    static void VideoUpToItsReward() {
        ASSERT_TRUE(
            engine::Runtime::StepUntil([] { return platform::MediationSdk::Showing().has_value(); }, 600));
        engine::Runtime::StepSeconds(6);
    }
    static void CloseVideo() {
        ASSERT_TRUE(platform::MediationSdk::CloseShowingAd());
        engine::Runtime::StepFrames(2);
    }
};

TEST_F(StripVideoTest, AWatchedVideoChoosesItsItemUnlessSomethingWasChosenSince) {
    Launch({kGame});
    TalmorAdManager::Init();
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        const std::string prefix = vertical ? "knife_video_" : "pan_video_";
        UIChooseItem* strip = Strip(vertical, prefix);
        int calls = 0;
        strip->Init([&] { ++calls; });
        auto slotOf = [vertical](int item) { return vertical ? 3 - item : item; };
        auto choice = [vertical] {
            return vertical ? GameManager::Instance->numChooseVertical
                            : GameManager::Instance->numChooseHorizontal;
        };

        // Item 3's video, watched to its reward: chosen, marked, free from now on.
        WaitForVideo();
        strip->itemChoose[static_cast<size_t>(slotOf(3))]->OnClickBtnChoose();
        VideoUpToItsReward();
        EXPECT_EQ(choice(), 0) << "nothing chosen before the reward";
        CloseVideo();
        EXPECT_EQ(choice(), 3);
        EXPECT_TRUE(Chosen(strip, slotOf(3)));
        EXPECT_FALSE(Chosen(strip, slotOf(0)));
        EXPECT_EQ(engine::Prefs::GetInt(prefix + "3"), 1);
        EXPECT_FALSE(strip->itemChoose[static_cast<size_t>(slotOf(3))]->objVideo->activeSelf());
        EXPECT_EQ(calls, 1);

        // Item 2's video; item 1 is chosen before its reward comes.
        WaitForVideo();
        strip->itemChoose[static_cast<size_t>(slotOf(2))]->OnClickBtnChoose();
        VideoUpToItsReward();
        strip->itemChoose[static_cast<size_t>(slotOf(1))]->OnClickBtnChoose();
        EXPECT_EQ(calls, 2);
        CloseVideo();
        EXPECT_EQ(choice(), 1) << "the late reward leaves the later choice";
        EXPECT_TRUE(Chosen(strip, slotOf(1)));
        EXPECT_FALSE(Chosen(strip, slotOf(2)));
        EXPECT_EQ(engine::Prefs::GetInt(prefix + "2"), 1) << "what was watched is still free";
        EXPECT_FALSE(strip->itemChoose[static_cast<size_t>(slotOf(2))]->objVideo->activeSelf());
        EXPECT_EQ(calls, 2);

        // A choice the game makes itself counts the same.
        engine::Prefs::DeleteKey(prefix + "2");
        strip->ResetUI();
        WaitForVideo();
        strip->itemChoose[static_cast<size_t>(slotOf(2))]->OnClickBtnChoose();
        VideoUpToItsReward();
        (vertical ? GameManager::Instance->numChooseVertical : GameManager::Instance->numChooseHorizontal) =
            0;
        CloseVideo();
        EXPECT_EQ(choice(), 0);
        EXPECT_EQ(engine::Prefs::GetInt(prefix + "2"), 1);
    }
}

}  // namespace
