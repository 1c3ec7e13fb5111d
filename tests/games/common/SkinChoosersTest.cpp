// The pre-play skin choosers over the real master scene and the simulated rewarded video: free-once
// draws, the trial after two refusals, first-free themes, and the hosts' calls.
#include <set>

#include "../../lobby/popups/LobbyPopupFixture.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Random.h"
#include "games/arcade/green_red_light/GreenRedLightManager.h"
#include "games/arcade/minecraft/MinecraftLevel.h"
#include "games/common/skin_choosers/SkinChoosers.h"

namespace {

// Builds a skin chooser under a bare canvas, opens it as its host would, taps its buttons and
// checks what was offered, reported and saved. OpenAll sets up the cat-rotation chooser and
// records its two events in applied and closed; the last two tests build the squid and block
// choosers beside their own managers instead. Saved preferences carry state from one visit to the
// next within a test, so earlier choices decide what a later chooser offers. The two records also
// run on across visits, so later expectations include earlier choosers.
class SkinChoosersTest : public LobbyPopupTest {
protected:
    void SetUp() override {
        LobbyPopupTest::SetUp();
        Launch();
        scene = engine::ui::CreateUIObject("HostScene");
        scene->AddComponent<engine::Canvas>();
    }
    // A cat-rotation host's chooser with four skins, opened as its host opens it.
    UIChooseSkinAll* OpenAll(int skins = 4) {
        UIChooseSkinAll* c = BuildUIChooseSkinAll(scene->transform());
        for (int n = 0; n < skins; ++n) c->spriteSkin.push_back("cat_skin_" + std::to_string(n));
        // Held as a Ref so that the listener can record -1 if the chooser is gone when the event
        // fires.
        Ref<UIChooseSkinAll> self(c);
        c->ActionTouchBtn.AddListener([this, self] { applied.push_back(self ? self->numChooseFinal : -1); });
        // Both listeners go on before Show and Init, because a chooser with nothing to offer
        // closes while it is being opened and that closing has to be counted too.
        c->ActionNoThank.AddListener([this] { ++closed; });
        c->Show(true, true);
        c->Init();
        Frames(1);
        return c;
    }
    // Asks about the whole hierarchy, so an active object under a hidden parent counts as not
    // shown, and so does an empty reference.
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    static int Refusals() { return engine::Prefs::GetInt("No_Thank_cat_rotate"); }
    template <class T>
    using Ref = engine::Ref<T>;

    engine::GameObject* scene = nullptr;
    std::vector<int> applied;
    // Goes up when a skin is taken as well as when the chooser is refused.
    int closed = 0;
};

TEST_F(SkinChoosersTest, AFirstVisitOffersTwoFreeSkinsAndTakingOneWritesItsKey) {
    UIChooseSkinAll* c = OpenAll();
    EXPECT_TRUE(c->isFreeBtnOne && c->isFreeBtnTwo);
    EXPECT_NE(c->numThemeOne, c->numThemeTwo);
    // Four sprites have indexes 0 to 3, and skin 0 is left out of the offers.
    for (int skin : {c->numThemeOne, c->numThemeTwo}) EXPECT_TRUE(skin >= 1 && skin <= 3) << skin;
    EXPECT_FALSE(Shown(c->objVideo1) || Shown(c->objVideo2));
    EXPECT_FALSE(c->btnSkinTrial->gameObject()->activeSelf());
    Seconds(1);
    EXPECT_FLOAT_EQ(c->btnSkinOne->transform()->localPosition().x, -235);
    EXPECT_FLOAT_EQ(c->btnSkinTwo->transform()->localPosition().x, 235);

    int taken = c->numThemeOne;
    Tap(c->btnSkinOne.get());
    EXPECT_EQ(engine::Prefs::GetInt("Skin_cat_rotate" + std::to_string(taken)), 1);
    EXPECT_EQ(applied, std::vector<int>{taken});
    EXPECT_EQ(closed, 1);

    // Next visit: one free offer, one behind a video, on either side.
    UIChooseSkinAll* next = OpenAll();
    EXPECT_NE(next->isFreeBtnOne, next->isFreeBtnTwo);
    // With one key written, the video offer has to be the skin already taken, whichever side it
    // landed on.
    int videoSkin = next->isFreeBtnOne ? next->numThemeTwo : next->numThemeOne;
    EXPECT_EQ(videoSkin, taken);
    EXPECT_TRUE(Shown(next->isFreeBtnOne ? next->objVideo2 : next->objVideo1));
    // Refusing a visit with a free offer leaves the refusal count alone.
    Tap(next->btnClose.get());
    EXPECT_EQ(Refusals(), 0);
    EXPECT_EQ(closed, 2);
}

TEST_F(SkinChoosersTest, WithEverySkinTakenTwoRefusalsBringTheTrialWhichARefusalStillApplies) {
    // A key at 1 marks the free draw as used, so both offers on the coming visits sit behind a
    // video.
    for (int n = 1; n <= 3; ++n) engine::Prefs::SetInt("Skin_cat_rotate" + std::to_string(n), 1);
    for (int visit = 1; visit <= 2; ++visit) {
        UIChooseSkinAll* c = OpenAll();
        EXPECT_FALSE(c->isFreeBtnOne || c->isFreeBtnTwo);
        std::set<int> distinct{c->numThemeOne, c->numThemeTwo, c->numThemeTrial};
        EXPECT_EQ(distinct.size(), 3u) << "the trial candidate is a third skin";
        EXPECT_FALSE(c->btnSkinTrial->gameObject()->activeSelf());
        Tap(c->btnClose.get());
        EXPECT_EQ(Refusals(), visit);
    }
    UIChooseSkinAll* third = OpenAll();
    EXPECT_TRUE(third->isTrial);
    EXPECT_TRUE(third->btnSkinTrial->gameObject()->activeSelf());
    // Opening the trial visit already put the count back from 2 to 0, before any button is tapped.
    EXPECT_EQ(Refusals(), 0);
    Seconds(1);
    // With the trial button between them the pair rests at 335 instead of 235, scaled down to 0.8.
    EXPECT_FLOAT_EQ(third->btnSkinOne->transform()->localPosition().x, -335);
    EXPECT_FLOAT_EQ(third->btnSkinTwo->transform()->localPosition().x, 335);
    EXPECT_FLOAT_EQ(third->btnSkinOne->transform()->localScale().x, 0.8f);
    int trial = third->numThemeTrial;
    Tap(third->btnClose.get());
    EXPECT_EQ(applied, std::vector<int>{trial});
    EXPECT_EQ(Refusals(), 0);
}

TEST_F(SkinChoosersTest, ASkinWonByVideoKeepsItsKeyAtZero) {
    for (int n = 1; n <= 3; ++n) engine::Prefs::SetInt("Skin_cat_rotate" + std::to_string(n), 1);
    engine::Prefs::SetInt("Skin_cat_rotate2", 0);  // skin 2 free again: one free and one video offer
    UIChooseSkinAll* c = OpenAll();
    // Skin 2 is the one free offer, so the video side holds skin 1 or 3, and the draw decides
    // which button that is.
    bool oneIsVideo = !c->isFreeBtnOne;
    int videoSkin = oneIsVideo ? c->numThemeOne : c->numThemeTwo;
    Tap(oneIsVideo ? c->btnSkinOne.get() : c->btnSkinTwo.get());
    EXPECT_TRUE(applied.empty()) << "nothing before the reward";
    WatchVideo(true);
    EXPECT_EQ(applied, std::vector<int>{videoSkin});
    EXPECT_EQ(engine::Prefs::GetInt("Skin_cat_rotate" + std::to_string(videoSkin)), 1)
        << "it was taken free before";
    // Winning another skin by video does not use up the free draw of skin 2.
    EXPECT_EQ(engine::Prefs::GetInt("Skin_cat_rotate2"), 0);
    EXPECT_EQ(RewardRequests("video_skin_cat_rotate"), 1);
}

TEST_F(SkinChoosersTest, HostsWithTooFewSkinsGetWhatExists) {
    UIChooseSkinAll* one = OpenAll(2);  // a single skin besides skin 0
    EXPECT_EQ(one->numThemeOne, 1);
    // -1 marks a slot with no skin to fill it, and its button is switched off.
    EXPECT_EQ(one->numThemeTwo, -1);
    EXPECT_FALSE(one->btnSkinTwo->gameObject()->activeSelf());
    Tap(one->btnSkinOne.get());
    EXPECT_EQ(applied, std::vector<int>{1});
    UIChooseSkinAll* none = OpenAll(1);  // nothing to offer: closed at once
    EXPECT_FALSE(none->IsShow());
    // One closing comes from taking skin 1, the other from the empty chooser closing itself.
    EXPECT_EQ(closed, 2);
}

TEST_F(SkinChoosersTest, FirstFreeThemesLeaveOutTheOneInUseAndTheRedLightStartsPlayOnce) {
    engine::GameObject* host = engine::GameObject::Create("GreenRedLight");
    auto* game = host->AddComponent<GreenRedLightManager>();
    game->skinManager = host->AddComponent<SkinManagerSquid>();
    game->skinManager->skinNames = {"red", "green", "blue", "yellow"};
    for (int visit = 0; visit < 2; ++visit) {
        UIChooseSkinSquid* c = BuildUIChooseSkinSquid(scene->transform());
        c->spriteSkin = {"theme0", "theme1", "theme2", "theme3"};
        c->Show(true, true);
        // Theme 2 is the one in use, which leaves 0, 1 and 3 to draw two different offers from.
        c->Init(2);
        Frames(1);
        EXPECT_NE(c->numThemeOne, 2);
        EXPECT_NE(c->numThemeTwo, 2);
        EXPECT_NE(c->numThemeOne, c->numThemeTwo);
        // Here the free offer covers the whole visit, not a single theme: the first choice writes
        // free_greenred, and the second visit then puts videos on its offers.
        EXPECT_EQ(c->isFree, visit == 0);
        EXPECT_EQ(Shown(c->objVideo1), visit > 0);
        if (visit == 0) {
            int theme = c->numThemeOne;
            Tap(c->btnSkinOne.get());
            Tap(c->btnSkinTwo.get());  // a second tap while it closes changes nothing
            EXPECT_EQ(game->skinManager->numSkinNow, theme);
            EXPECT_EQ(engine::Prefs::GetInt("free_greenred"), 1);
            EXPECT_EQ(game->timesStarted, 1);
        } else {
            // Refusing starts play as well, so the total goes from 1 to 2.
            Tap(c->btnClose.get());
            EXPECT_EQ(game->timesStarted, 2);
        }
    }
}

TEST_F(SkinChoosersTest, TheBlockStopChooserBeginsTheMoveAndClosesWithoutAnimation) {
    engine::GameObject* level = engine::GameObject::Create("LevelController");
    auto* controller = level->AddComponent<Minecraft::LevelController>();
    controller->skinManager = level->AddComponent<Minecraft::SkinManager>();
    UIChooseSkinMinecraft* c = BuildUIChooseSkinMinecraft(scene->transform());
    c->spriteSkin = {"steve", "alex", "zombie"};
    c->Show(true, true);
    c->Init(0);
    Frames(1);
    int theme = c->numThemeTwo;
    Tap(c->btnSkinTwo.get());
    EXPECT_EQ(controller->skinManager->skinNow, theme);
    EXPECT_EQ(controller->timesBegun, 1);
    // Checked straight after the tap with no wait for a closing animation, so the chooser must be
    // hidden by then.
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

}  // namespace
