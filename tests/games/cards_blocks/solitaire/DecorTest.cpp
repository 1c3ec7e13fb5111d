// The table decor: the three pickers with their keys, videos and blind-bag items, the panel's tabs and
// the picture carousel, under the real master scene with the simulated ad network.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../lobby/popups/LobbyPopupFixture.h"
#include "engine/ui/RectTransform.h"
#include "games/cards_blocks/solitaire/ButtonDecorManagers.h"
#include "games/cards_blocks/solitaire/ButtonToggleManager.h"
#include "games/cards_blocks/solitaire/DataSolitaire.h"
#include "games/cards_blocks/solitaire/ImageSwitcher.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"
#include "games/cards_blocks/solitaire/SolitaireUIOut.h"
#include "games/cards_blocks/solitaire/TimedNotice.h"
#include "ui/UiBuild.h"

namespace {

// Drives the decor pickers, the tab bar and the picture carousel by tapping and stepping time,
// then reads back their marks, sprites, positions and stored keys. The picker tests call Build
// themselves, after any Prefs they want in place, and step one frame so the pickers start up. The
// three pickers share the shell's data and the HUD's one notice, so an action in one can meet a
// notice raised by another. The tab and carousel tests set up their own small canvases and need
// neither the shell nor the HUD.
constexpr int kItems = 4;

class DecorTest : public LobbyPopupTest {
protected:
    void SetUp() override {
        LobbyPopupTest::SetUp();
        Launch();
    }
    void TearDown() override {
        // The root is created in Build, not in SetUp, so a test that stopped early may have none.
        // It goes before the base fixture takes its own scene down.
        if (root) engine::DestroyImmediate(root.get());
        LobbyPopupTest::TearDown();
    }

    // The shell, the HUD's background and notice, and the three pickers of four items each, item 3 of
    // every picker from the blind bag only.
    void Build() {
        engine::BuildScope scope;
        root = UiBuild::CanvasRoot("Solitaire", 10);
        shell = root->AddComponent<SolitaireManager>();
        hud = root->AddComponent<SolitaireUIOut>();
        shell->solitaireUIOut = hud;
        shell->dataSolitaire = std::make_shared<DataSolitaire>();
        DataSolitaire& data = *shell->dataSolitaire;
        // Every name ends in its item index, so a sprite read back later tells both which list and
        // which item it came from.
        for (int i = 0; i < kItems; ++i) {
            data.spritesBGBtn.push_back("bg_thumb_" + std::to_string(i));
            data.spriteBGGame.push_back("bg_table_" + std::to_string(i));
            data.spritesCardBack.push_back("back_" + std::to_string(i));
            data.spritesCardFaceIcon.push_back("face_" + std::to_string(i));
        }
        hud->imgBG = engine::GameObject::Create("imgBG", root->transform())->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* notice =
            UiBuild::Placed("objNotiBlindBag", root->transform(), {.size = {600, 160}});
        // Starts hidden, so finding it active later proves that a tap on a blind-bag item showed
        // it.
        notice->SetActive(false);
        hud->objNotiBlindBag = notice;
        auto* timed = notice->AddComponent<TimedNotice>();
        timed->button = notice->AddComponent<engine::Button>();
        UiBuild::AddImage(notice, {0, 0, 0, 0.8f});
        bg = Picker<ButtonBGManager>("ButtonBGManager", 0);
        back = Picker<ButtonCardBackManager>("ButtonCardBackManager", 1);
        face = Picker<ButtonCardFaceManager>("ButtonCardFaceManager", 2);
    }
    template <class T>
    T* Picker(const std::string& name, int row) {
        engine::GameObject* object = UiBuild::Placed(name, root->transform(), {.size = {1000, 200}});
        T* picker = object->AddComponent<T>();
        for (int i = 0; i < kItems; ++i) {
            // Buttons 200 wide sit 250 apart, at x = -375, -125, 125 and 375, and rows are 300
            // apart, so none overlap and a tap reaches the intended one.
            auto* button = UiBuild::LabelledButton("item" + std::to_string(i), object->transform(),
                                                   {.caption = std::to_string(i),
                                                    .size = {200, 200},
                                                    .offset = {-375.f + 250.f * i, 600.f - 300.f * row},
                                                    .clickSound = false});
            picker->buttons.emplace_back(button);
            picker->buttonImages.emplace_back(button->GetComponent<engine::Image>());
            // The picker's lists run in parallel: index i in each of them belongs to button i.
            // Each button gets its own lock, choose and video mark as children.
            for (auto* marks : {&picker->objLocks, &picker->objChooses, &picker->objVideos})
                marks->emplace_back(engine::GameObject::Create("mark", button->transform()));
        }
        picker->isInBlindBag = {false, false, false, true};
        return picker;
    }
    static bool Shown(const std::vector<engine::Ref<engine::GameObject>>& marks, int i) {
        return marks[i]->activeSelf();
    }

    engine::Ref<engine::GameObject> root;
    engine::Ref<SolitaireManager> shell;
    engine::Ref<SolitaireUIOut> hud;
    engine::Ref<ButtonBGManager> bg;
    engine::Ref<ButtonCardBackManager> back;
    engine::Ref<ButtonCardFaceManager> face;
};

TEST_F(DecorTest, AFreshInstallUnlocksAndChoosesTheFirstItemOfEachPicker) {
    Build();
    Frames(1);
    // Despite the key's name, a stored 1 means unlocked. The default of -1 tells a key that was
    // never written from a stored 0.
    for (const char* key : {"LockSoliBG0", "LockSoliBack0", "LockSoliFace0"})
        EXPECT_EQ(engine::Prefs::GetInt(key, -1), 1) << key;
    struct Case {
        ButtonDecorManager* picker;
        // The brightness of a locked item's picture: the background picker dims to 0.5, the two
        // card pickers to 0.6. An unlocked item stays white.
        float grey;
    };
    for (const Case& c : {Case{bg.get(), 0.5f}, Case{back.get(), 0.6f}, Case{face.get(), 0.6f}}) {
        EXPECT_EQ(c.picker->indexNow, 0);
        EXPECT_TRUE(Shown(c.picker->objChooses, 0));
        EXPECT_FALSE(Shown(c.picker->objLocks, 0));
        EXPECT_EQ(c.picker->buttonImages[0]->color, (engine::Color{1, 1, 1, 1}));
        for (int i = 1; i < kItems; ++i) {
            EXPECT_FALSE(c.picker->isUnlocked[i]);
            EXPECT_TRUE(Shown(c.picker->objLocks, i));
            EXPECT_FALSE(Shown(c.picker->objChooses, i));
            EXPECT_EQ(c.picker->buttonImages[i]->color, (engine::Color{c.grey, c.grey, c.grey, 1}));
            EXPECT_EQ(Shown(c.picker->objVideos, i), i != 3) << "a blind-bag item offers no video";
        }
    }
    EXPECT_EQ(bg->buttonImages[2]->sprite, "bg_thumb_2");
    EXPECT_EQ(back->buttonImages[2]->sprite, "back_2");
    // The data does hold face_2, so the empty sprite shows that this picker does not copy it to
    // the button.
    EXPECT_EQ(face->buttonImages[2]->sprite, "") << "the face picker keeps the scene's pictures";
}

TEST_F(DecorTest, AVideoUnlocksTheItemAndChoosesIt) {
    Build();
    Frames(1);
    Tap(bg->buttons[2].get());
    EXPECT_EQ(RewardRequests("vid_solitaire_bg"), 1);
    // The request alone must change nothing; the key is written when the reward arrives.
    EXPECT_EQ(engine::Prefs::GetInt("LockSoliBG2"), 0) << "nothing before the reward";
    WatchVideo(true);
    EXPECT_EQ(engine::Prefs::GetInt("LockSoliBG2"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentSoliBG"), 2);
    // The table takes its picture from spriteBGGame, not the thumbnail list that the button uses.
    EXPECT_EQ(hud->imgBG->sprite, "bg_table_2");
    EXPECT_TRUE(Shown(bg->objChooses, 2));
    EXPECT_FALSE(Shown(bg->objChooses, 0));
    EXPECT_FALSE(Shown(bg->objVideos, 2));

    Tap(back->buttons[1].get());
    EXPECT_EQ(RewardRequests("vid_solitaire_cb"), 1);
    WatchVideo(false);
    EXPECT_EQ(engine::Prefs::GetInt("LockSoliBack1"), 0) << "a video closed early pays nothing";
    EXPECT_EQ(engine::Prefs::GetInt("CurrentSoliCardBack"), 0);

    Tap(face->buttons[1].get());
    EXPECT_EQ(RewardRequests("vid_solitaire_cf"), 1);
}

TEST_F(DecorTest, ChoosingTheChosenItemAgainChangesNothingStored) {
    Build();
    Frames(1);
    // Counted as a difference because launching may already have played clicks. The tap still
    // sounds once, though the stored choice stays the same.
    const int clicks = Clicks();
    Tap(bg->buttons[0].get());
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(engine::Prefs::GetInt("CurrentSoliBG"), 0);
    EXPECT_EQ(hud->imgBG->sprite, "bg_table_0");
    EXPECT_EQ(RewardRequests("vid_solitaire_bg"), 0);
}

TEST_F(DecorTest, ABlindBagItemShowsTheNoticeOnceWhichGoesWhenTappedOrAfterTwoSeconds) {
    Build();
    Frames(1);
    engine::GameObject* notice = hud->objNotiBlindBag.get();
    Tap(back->buttons[3].get());
    EXPECT_EQ(RewardRequests("vid_solitaire_cb"), 0);
    ASSERT_TRUE(notice->activeSelf());
    EXPECT_EQ(notice->transform()->localPosition(), (engine::Vector3{0, 500, 0}));
    // Moved off its starting place of y = 500 on purpose: if a second request placed the notice
    // again, it would jump back there and be noticed.
    notice->transform()->SetLocalPosition({0, 0, 0});
    Seconds(1);
    bg->ChangeImage(3);
    EXPECT_EQ(notice->transform()->localPosition(), (engine::Vector3{0, 0, 0})) << "a shown notice stays put";
    // 2.1 seconds have passed since the notice appeared but only 1.1 since the second request. It
    // must be gone now, so that request may not restart the timer.
    Seconds(1.1);
    EXPECT_FALSE(notice->activeSelf()) << "two seconds after it showed";

    // Calls the third picker directly to show that the notice can come back after it has closed,
    // this time to be dismissed by a tap.
    face->ChangeCardBack(3);
    ASSERT_TRUE(notice->activeSelf());
    Tap(hud->objNotiBlindBag->GetComponent<engine::Button>());
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(DecorTest, AnItemTheBagUnlockedShowsUnlockedAtTheNextStart) {
    // Stored before Build, because the pickers read their keys at the start. Item 3 is still
    // listed as blind-bag only, and the key overrides that.
    engine::Prefs::SetInt("LockSoliBack3", 1);
    engine::Prefs::SetInt("LockSoliFace2", 2);  // only exactly 1 unlocks
    Build();
    Frames(1);
    EXPECT_TRUE(back->isUnlocked[3]);
    EXPECT_FALSE(Shown(back->objLocks, 3));
    EXPECT_FALSE(face->isUnlocked[2]);
    // An unlocked blind-bag item behaves like the others: the tap chooses it and raises no notice.
    Tap(back->buttons[3].get());
    EXPECT_EQ(engine::Prefs::GetInt("CurrentSoliCardBack"), 3);
    EXPECT_FALSE(hud->objNotiBlindBag->activeSelf());
}

// Sets up the tab bar on its own canvas, with buttons 92 high, so a raised tab can be measured
// against that. The start-up frame is left to the test, which first needs the click count from
// before it.
class DecorTabsTest : public LobbyPopupTest {
protected:
    void SetUp() override {
        LobbyPopupTest::SetUp();
        Launch();
        engine::BuildScope scope;
        root = UiBuild::CanvasRoot("Decor", 10);
        tabs = root->AddComponent<ButtonToggleManager>();
        tabs->selectedSprite = "tab_on";
        tabs->defaultSprite = "tab_off";
        for (int i = 0; i < ButtonToggleManager::kTabCount; ++i) {
            auto* button = UiBuild::LabelledButton("tab" + std::to_string(i), root->transform(),
                                                   {.caption = "tab",
                                                    .size = {250, 92},
                                                    .offset = {-300.f + 300.f * i, 0},
                                                    .clickSound = false});
            tabs->buttonsTab.emplace_back(button);
            tabs->buttonImages.emplace_back(button->GetComponent<engine::Image>());
            tabs->panels.emplace_back(engine::GameObject::Create("panel", root->transform()));
        }
    }
    void TearDown() override {
        engine::DestroyImmediate(root.get());
        LobbyPopupTest::TearDown();
    }
    // Reads the height from the tab's image, which is the part that grows when the tab opens.
    float Height(int i) const { return tabs->buttonImages[i]->rectTransform()->sizeDelta().y; }

    engine::Ref<engine::GameObject> root;
    engine::Ref<ButtonToggleManager> tabs;
};

TEST_F(DecorTabsTest, TheFirstTabOpensSilentlyAndEachTabRaisesItsOwnHeight) {
    const int clicks = Clicks();
    Frames(1);
    EXPECT_EQ(tabs->OpenTab(), 0);
    Seconds(0.1);
    // Partway through the rise, so the height is already above 92; by 0.3 seconds it has settled
    // at 92 + 40 = 132.
    EXPECT_GT(Height(0), 92);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Height(0), 132);
    EXPECT_FLOAT_EQ(Height(1), 92);
    EXPECT_EQ(tabs->buttonImages[0]->sprite, "tab_on");
    EXPECT_EQ(tabs->buttonImages[1]->sprite, "tab_off");
    EXPECT_EQ(Clicks(), clicks) << "the start plays no sound";

    Tap(tabs->buttonsTab[0].get());
    EXPECT_EQ(Clicks(), clicks) << "the open tab again: no sound, nothing changes";
    Tap(tabs->buttonsTab[2].get());
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(tabs->OpenTab(), 2);
    EXPECT_FALSE(tabs->panels[0]->activeSelf());
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Height(2), 132);
    EXPECT_FLOAT_EQ(Height(0), 92);
    // The resting height is still the original 92. Had the raised 132 been stored there, a tab
    // would grow further each time it was opened.
    EXPECT_FLOAT_EQ(tabs->tmpHeight[0], 92);
}

TEST(ImageSwitcherTest, LeftFromTheFirstOfFourPagesShowsTheLastEnteringFromTheLeft) {
    engine::Ref<engine::GameObject> root;
    engine::Ref<ImageSwitcher> switcher;
    {
        // The scope closes before the first frame is stepped, so the pages and dots are attached
        // by the time the switcher starts.
        engine::BuildScope scope;
        root = UiBuild::CanvasRoot("Tutorial", 10);
        switcher = root->AddComponent<ImageSwitcher>();
        switcher->imgBottom = {"dot_on", "dot_off"};
        for (int i = 0; i < 4; ++i) {
            switcher->imageObjects.emplace_back(
                UiBuild::Placed("page" + std::to_string(i), root->transform(), {.size = {900, 1200}}));
            switcher->imageBottom.emplace_back(
                UiBuild::Panel("dot" + std::to_string(i), root->transform(), {.size = {30, 30}}));
            // A sprite that is neither dot_on nor dot_off, so the first change made by the
            // switcher can be seen.
            switcher->imageBottom.back()->sprite = "authored";
        }
    }
    engine::Runtime::StepFrames(1);
    auto page = [&](int i) { return switcher->imageObjects[i].get(); };
    auto x = [&](int i) { return page(i)->GetComponent<engine::RectTransform>()->anchoredPosition().x; };
    EXPECT_TRUE(page(0)->activeSelf());
    EXPECT_FALSE(page(3)->activeSelf());
    EXPECT_EQ(switcher->imageBottom[0]->sprite, "authored") << "dots keep their look until a switch";

    switcher->OnClickBtnLeft();
    // One step left of 0 wraps to the last of the four pages, 3.
    EXPECT_EQ(switcher->currentIndex, 3);
    EXPECT_TRUE(page(3)->activeSelf());
    EXPECT_FLOAT_EQ(x(3), -1000) << "from the left";
    EXPECT_EQ(switcher->imageBottom[3]->sprite, "dot_on");
    EXPECT_EQ(switcher->imageBottom[0]->sprite, "dot_off");
    engine::Runtime::StepSeconds(0.6);
    EXPECT_FLOAT_EQ(x(3), 0);
    EXPECT_FALSE(page(0)->activeSelf()) << "the old page went off to the right";
    EXPECT_FLOAT_EQ(x(0), 1000);

    // Wraps the other way, from 3 to 0. The next press comes 0.2 seconds into that slide and still
    // counts, so the index ends at 1.
    switcher->OnClickBtnRight();
    engine::Runtime::StepSeconds(0.2);
    switcher->OnClickBtnRight();  // during the slide
    engine::Runtime::StepSeconds(0.6);
    EXPECT_EQ(switcher->currentIndex, 1);
    int shown = 0;
    for (int i = 0; i < 4; ++i) shown += page(i)->activeSelf();
    // The interrupted slide must not leave its pages behind: once the second has finished, one
    // page is active.
    EXPECT_EQ(shown, 1);
    // This test has no fixture to clean up after it, so it destroys its canvas itself.
    engine::DestroyImmediate(root.get());
}

}  // namespace
