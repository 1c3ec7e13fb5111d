// The mode-unlock popup of the UI root under the real master scene: its texts, rewarded videos counted
// across openings until the mode's number unlocks it, a video that is not shown, and the one unlock
// action of the last opening (dropped once its caller is gone); and its authored table read and checked.
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/NetworkReachability.h"
#include "support/MasterSceneFixture.h"
#include "ui/PopupUnlockMode.h"

namespace {
// The mode these tests unlock. Its authored row asks for level 5 or three videos; the expected
// texts and the seeded counts below rest on those numbers.
constexpr TypeModeUnlock kCandy = TypeModeUnlock::Challenge_Candy;

// Drives the popup as a player would: a test seeds the saved video count, opens the popup, taps
// its buttons through injected input and then reads both the popup's texts and the saved count.
class PopupUnlockModeTest : public MasterSceneFixture {
protected:
    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, 1080, 1920);
        LaunchMaster();
        TalmorAdManager::Init();  // as the splash starts it
        // The ad layer's first video is ready some seconds after the start.
        engine::Runtime::StepSeconds(8);
    }
    PopupUnlockMode* Popup() const { return Ui()->PopupUnlockMode.get(); }
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    // Press and release go in on separate frames so that the input system sees both. The tap lands
    // on the button's screen centre, so it also depends on where the button is laid out. A failed
    // ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    static void Tap(engine::Component* button) {
        ASSERT_TRUE(button->gameObject()->activeInHierarchy());
        const engine::Vector2 at = engine::ui::GetRectTransform(button->gameObject())->ScreenCenter();
        engine::Input::InjectPointer(at, true);
        Frames(1);
        engine::Input::InjectPointer(at, false);
        Frames(1);
    }
    // The video the button asked for, watched to its end and closed.
    static void WatchVideo() {
        // The video comes up some frames after the tap, so this polls for it, giving up after 600
        // frames.
        ASSERT_TRUE(engine::Runtime::StepUntil([] { return platform::MediationSdk::Showing().has_value(); }, 600))
            << "no video came up";
        engine::Runtime::StepSeconds(6);
        ASSERT_TRUE(platform::MediationSdk::CloseShowingAd());
        // The callers read the count and the popup straight after this, so the result of the
        // closed video gets two frames to arrive.
        Frames(2);
    }
    // Read from the saved data and not from the popup, so it shows what survives closing.
    int Count() const { return Data()->GetNumberVideoUnlockMode(kCandy); }
    void Open(std::function<void()> action, const engine::Object* caller = nullptr) {
        Ui()->OpenPopupUnlockMode(kCandy, caller, std::move(action));
        engine::Runtime::StepSeconds(0.5);
    }
};

TEST_F(PopupUnlockModeTest, TheTextsAndTheLastVideoOfThreeUnlocksWithTwoFromAnEarlierDay) {
    // Two saved videos stand for the earlier day: the button starts at "2/3" and a single video
    // completes the three.
    Data()->SaveNumberVideoUnlockMode(kCandy);
    Data()->SaveNumberVideoUnlockMode(kCandy);
    int unlocked = 0;
    Open([&] { ++unlocked; });
    ASSERT_TRUE(Popup()->IsShow());
    EXPECT_EQ(Popup()->txtLimitLevel->text, "LEVEL 5");
    EXPECT_EQ(Popup()->txtVideoBtn->text, "2/3");
    // The new profile is at level 1 of the 5 required, so only the videos can unlock the mode
    // here.
    EXPECT_EQ(Popup()->txtProgress->text, "PROGRESS LVL: 1/5");
    EXPECT_EQ(Popup()->txtVideo->text, "OR WATCH 3 VIDEOS");
    EXPECT_EQ(Popup()->imgIconLevel->sprite, "candy_challenge_icon");
    Tap(Popup()->btnUnlockVideo.get());
    WatchVideo();
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(Count(), 3);
    // Only two frames have passed since the video closed, too few for a closing animation to have
    // finished.
    EXPECT_FALSE(Popup()->gameObject()->activeSelf()) << "closed without animation";
    // Counts the reward requests whose argument begins with the popup's placement; rfind with
    // position 0 is a prefix test. Two requests for one tap would show up here.
    int requests = 0;
    for (const auto& call : TalmorAdManager::recordedCalls)
        if (call.operation == "ShowAdsReward" && call.argument.rfind(PopupUnlockMode::kPlacement, 0) == 0) ++requests;
    EXPECT_EQ(requests, 1) << "one video asked for under the popup's placement";
}

TEST_F(PopupUnlockModeTest, AVideoCountsAcrossOpeningsAndOneNotShownChangesNothing) {
    int unlocked = 0;
    Open([&] { ++unlocked; });
    Tap(Popup()->btnUnlockVideo.get());
    WatchVideo();
    // One of three videos: the count is saved and the text refilled, but the unlock action must
    // not run.
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Popup()->txtVideoBtn->text, "1/3") << "refilled, still open";
    EXPECT_TRUE(Popup()->gameObject()->activeSelf());
    Tap(Popup()->btnClosePopUp.get());
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
    EXPECT_EQ(Count(), 1) << "closing keeps the count";

    Open([&] { ++unlocked; });
    EXPECT_EQ(Popup()->txtVideoBtn->text, "1/3");
    // With the network off the tap brings no video. Three seconds are stepped so that a late one
    // would be noticed before the count and the texts are compared.
    platform::Network::SetReachable(false);
    Tap(Popup()->btnUnlockVideo.get());
    engine::Runtime::StepSeconds(3);
    EXPECT_FALSE(platform::MediationSdk::Showing().has_value());
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Popup()->txtVideoBtn->text, "1/3");
    EXPECT_TRUE(Popup()->gameObject()->activeSelf());
    // Both openings add to the same counter, so zero covers the first action as well as the
    // second.
    EXPECT_EQ(unlocked, 0);
}

TEST_F(PopupUnlockModeTest, OnlyTheLastOpeningsActionRunsAndOneOfACallerGoneIsDropped) {
    // With two videos saved, the single one watched below reaches the unlock.
    Data()->SaveNumberVideoUnlockMode(kCandy);
    Data()->SaveNumberVideoUnlockMode(kCandy);
    int first = 0, second = 0;
    Open([&] { ++first; });
    Popup()->OnClosePopup();
    Open([&] { ++second; });
    Tap(Popup()->btnUnlockVideo.get());
    WatchVideo();
    // Closing and opening again replaced the first action; had the popup collected them, both
    // counters would be 1.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A caller whose scene went before the unlock: its action is not run.
    engine::GameObject* caller = engine::GameObject::Create("CandyGame");
    int orphan = 0;
    Open([&] { ++orphan; }, caller);
    // The caller must really be gone before the unlock, hence the frames stepped after the
    // destroy.
    engine::Destroy(caller);
    Frames(2);
    // Called directly: this test is about the action, not about earning the unlock.
    Popup()->UnlockDone();
    EXPECT_EQ(orphan, 0);
    // Dropping the action does not stop the popup from closing.
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
}

TEST(DataUnlockModeMinigame, TheAuthoredTableAndItsChecks) {
    const DataUnlockModeMinigame authored = LoadDataUnlockModeMinigame(kDataUnlockModeFile);
    const InfoModeUnlock* candy = authored.Find(kCandy);
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(candy->LevelUnlock, 5);
    EXPECT_EQ(candy->NumberVideo, 3);
    EXPECT_FALSE(candy->Icon.empty());
    struct Case {
        const char* json;
        bool found;
    };
    // In order: a row whose level is 0 is not kept, a row for another mode does not answer for
    // candy, an empty list finds nothing, and of two candy rows one is found.
    const Case cases[] = {
        {R"({"listInfoMode": [{"mode": "Challenge_Candy", "LevelUnlock": 0, "NumberVideo": 3}]})", false},
        {R"({"listInfoMode": [{"mode": "Challenge_Cake", "LevelUnlock": 5, "NumberVideo": 3}]})", false},
        {R"({"listInfoMode": []})", false},
        {R"({"listInfoMode": [{"mode": "Challenge_Candy", "LevelUnlock": 2, "NumberVideo": 1},
                              {"mode": "Challenge_Candy", "LevelUnlock": 9, "NumberVideo": 9}]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const DataUnlockModeMinigame data = ParseDataUnlockModeMinigame(c.json, "unlock.json");
        const InfoModeUnlock* info = data.Find(kCandy);
        EXPECT_EQ(info != nullptr, c.found);
        if (info) {
            // The rows differ in level, 2 against 9, so the value tells which was kept.
            EXPECT_EQ(info->LevelUnlock, 2) << "the first of two is kept";
        }
    }
}

}  // namespace
