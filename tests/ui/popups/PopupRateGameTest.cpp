// The rate-the-game popup: how it opens, what the stars do, and the review under the waiting cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "platform/store/Store.h"
#include "services/ads/GameFlowLink.h"
#include "ui/popups/PopupRateGame.h"
#include "ui/popups/WaitingCanvas.h"

namespace {

using platform::Store;
using platform::StoreAnswer;
using platform::StoreCall;

// A full review takes two answers, the request's and the launch's, so about one second in all.
constexpr double kStoreLatency = 0.5;  // seconds per review answer

class PopupRateGameTest : public ::testing::Test {
protected:
    // Everything the popup touches is shared by the whole process, so each test starts from an
    // empty runtime, preferences held in memory, a recording platform and a click counter set
    // back. The log lines go to the fixture for the tests to search.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Templates::Clear();  // the popup and the cover register their own templates
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        platform::Platform::UseRecording();
        UseStore(StoreAnswer::Success, StoreAnswer::Success);
        GameFlowLink::Reset();
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        // The sink captures the fixture, so it has to go before the fixture does; removing it
        // first also keeps it out of the resets below.
        engine::Log::SetSink(nullptr);
        engine::Runtime::Reset();
        Store::Reset();
        platform::Platform::Reset();
    }

    // Chooses how the store answers the request and the launch, and after how many seconds each.
    // Call it before Confirm, since the request goes out at once.
    static void UseStore(StoreAnswer request, StoreAnswer launch, double latency = kStoreLatency) {
        Store::Use({request, launch, latency});
    }
    // Show has to come before the first frame: a popup that was made but not shown hides itself in
    // that frame, with a click sound that would upset the counts.
    static PopupRateGame* Opened() {
        PopupRateGame* popup = PopupRateGame::Instance();
        popup->Show();
        engine::Runtime::StepFrames(1);
        return popup;
    }
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->gameObject()->activeSelf();
    }
    static int LitStars(const PopupRateGame& popup) {
        int lit = 0;
        for (const auto& image : popup.listImgStar) lit += image->sprite == popup.listSprStar[1] ? 1 : 0;
        return lit;
    }
    // Lit stars come first, all of them: "3 lit" means stars 1 to 3.
    static bool LitFromTheLeft(const PopupRateGame& popup, int count) {
        // Checks sprite and colour together: index 1 of both lists is the lit look and index 0 the
        // unlit one. With a count of 3, images 0 to 2 must be lit and all later ones unlit, so a
        // gap fails too.
        for (size_t i = 0; i < popup.listImgStar.size(); ++i) {
            const bool lit = popup.listImgStar[i]->sprite == popup.listSprStar[1];
            if (lit != (static_cast<int>(i) < count)) return false;
            if (popup.listImgStar[i]->color != popup.starColors[lit ? 1 : 0]) return false;
        }
        return true;
    }
    // Asks Instantiated first, so that looking for the cover does not go through Instance when
    // there is none.
    static bool CoverUp() { return WaitingCanvas::Instantiated() && WaitingCanvas::Instance()->isShow; }
    // Lists the store calls by name in the order they were made, so one comparison checks both
    // which calls happened and their sequence.
    static std::vector<std::string> StoreOperations() {
        std::vector<std::string> operations;
        for (const StoreCall& call : Store::Calls()) operations.push_back(call.operation);
        return operations;
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> logs;
};

TEST_F(PopupRateGameTest, ItOpensWithEveryStarLitAndOnlyConfirm) {
    PopupRateGame* popup = Opened();
    EXPECT_TRUE(popup->isShow);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    ASSERT_EQ(popup->listBtnStar.size(), 5u);
    EXPECT_EQ(popup->star, 5);
    EXPECT_TRUE(LitFromTheLeft(*popup, 5));
    EXPECT_TRUE(Shown(popup->btnConfirm));
    EXPECT_FALSE(Shown(popup->btnNoThanks));
    EXPECT_TRUE(popup->isStart);
    EXPECT_EQ(popup->gameObject()->name, "PopupRateGame");

    // It is kept across scene loads.
    engine::SceneManager::RegisterScene("RatePopupNext", [](engine::Scene&) {});
    // A Single load replaces the current scene, so getting the same pointer back, still active,
    // shows that the popup does not belong to the scene it was made in.
    engine::SceneManager::LoadSceneAsync("RatePopupNext", engine::LoadSceneMode::Single);
    engine::Runtime::StepFrames(3);
    EXPECT_EQ(PopupRateGame::Instance(), popup);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
}

TEST_F(PopupRateGameTest, AStarLightsItselfAndThoseBeforeItAndOffersNoThanks) {
    PopupRateGame* popup = Opened();
    // The order goes up and down, so a tap has to switch later stars off as well as earlier ones
    // on: going from 4 to 1 must clear stars 2 to 4.
    for (int k : {2, 4, 1, 5, 3}) {
        SCOPED_TRACE(k);
        const int clicks = GameFlowLink::buttonSoundsPlayed;
        popup->listBtnStar[k - 1]->onClick.Invoke();
        EXPECT_EQ(popup->star, k);
        EXPECT_TRUE(LitFromTheLeft(*popup, k));
        EXPECT_TRUE(Shown(popup->btnConfirm));
        EXPECT_TRUE(Shown(popup->btnNoThanks));
        EXPECT_EQ(GameFlowLink::buttonSoundsPlayed, clicks + 1);
    }
}

// Anything but exactly five lit stars only closes; the player is not sent to the review.
TEST_F(PopupRateGameTest, ConfirmBelowFiveStarsOrNoThanksJustCloses) {
    struct Case {
        int star;
        bool viaNoThanks;
    };
    // The row with five stars and no thanks shows that the button decides as well as the count.
    // All rows use the popup one after another, so each also depends on Show opening it again
    // after a close.
    for (const Case c : {Case{1, false}, Case{2, false}, Case{4, false}, Case{5, true}, Case{2, true}}) {
        SCOPED_TRACE(std::to_string(c.star) + (c.viaNoThanks ? " no thanks" : " confirm"));
        PopupRateGame* popup = Opened();
        popup->listBtnStar[c.star - 1]->onClick.Invoke();
        // Read after the star tap, because that tap plays a click of its own.
        const int clicks = GameFlowLink::buttonSoundsPlayed;
        (c.viaNoThanks ? popup->btnNoThanks : popup->btnConfirm)->onClick.Invoke();
        EXPECT_FALSE(popup->gameObject()->activeSelf());
        EXPECT_TRUE(popup->isShow) << "hiding leaves it set";
        EXPECT_EQ(GameFlowLink::buttonSoundsPlayed, clicks + 1);
        // Leaves time for a cover or a store call that might start late, since the absence of both
        // proves little in the very frame of the tap.
        engine::Runtime::StepFrames(60);
        EXPECT_FALSE(CoverUp());
        EXPECT_TRUE(Store::Calls().empty());
    }
}

TEST_F(PopupRateGameTest, ConfirmWithFiveStarsRunsCoverReviewLaunchCoverOffThenClosesWithoutAClick) {
    PopupRateGame* popup = Opened();
    const int clicks = GameFlowLink::buttonSoundsPlayed;
    // The checks that follow run before any frame is stepped: the click, the cover and the request
    // all happen inside this call.
    popup->btnConfirm->onClick.Invoke();
    EXPECT_EQ(GameFlowLink::buttonSoundsPlayed, clicks + 1);
    EXPECT_TRUE(CoverUp()) << "the cover comes first";
    EXPECT_EQ(StoreOperations(), std::vector<std::string>{"RequestReview"});
    EXPECT_TRUE(popup->IsReviewInFlight());

    // Frame by frame: what the player sees while the store answers twice.
    struct Seen {
        std::vector<std::string> operations;
        bool cover, popup;
        bool operator==(const Seen&) const = default;
    };
    // A state is stored only when it differs from the one before. The list therefore gives the
    // order of changes without depending on how many frames each lasts.
    std::vector<Seen> seen;
    for (int frame = 0; frame < 150; ++frame) {
        engine::Runtime::StepFrames(1);
        Seen now{StoreOperations(), CoverUp(), popup->gameObject()->activeSelf()};
        if (seen.empty() || !(seen.back() == now)) seen.push_back(now);
    }
    // Cover and popup go down within the same frame; had one gone a frame earlier, a fourth state
    // would stand between the last two.
    const std::vector<Seen> expected{
        {{"RequestReview"}, true, true},
        {{"RequestReview", "LaunchReview"}, true, true},
        {{"RequestReview", "LaunchReview"}, false, false},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Store::Calls()[1].argument, "1") << "launched with what the request returned";
    EXPECT_EQ(GameFlowLink::buttonSoundsPlayed, clicks + 1) << "the review's end closes without a click";
    EXPECT_FALSE(popup->IsReviewInFlight());
}

// Whichever step fails, the cover and the popup must still go away, or the player would be stuck
// behind them. A failed request also ends the sequence: no launch follows it.
TEST_F(PopupRateGameTest, AFailedRequestOrLaunchIsLoggedAndThePopupClosesAsAfterAReview) {
    struct Case {
        StoreAnswer request, launch;
        std::vector<std::string> operations;
        const char* logged;
    };
    const Case cases[] = {
        {StoreAnswer::Failure,
         StoreAnswer::Success,
         {"RequestReview"},
         "the review request failed: REVIEW_REQUEST_FAILED"},
        {StoreAnswer::Success,
         StoreAnswer::Failure,
         {"RequestReview", "LaunchReview"},
         "the review launch failed: REVIEW_LAUNCH_FAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Sets the answers for this row. The expected operations hold only the row's own calls, so
        // the check relies on this also starting a new call list.
        UseStore(c.request, c.launch);
        // Drops the lines of the row before, so that only a message logged by this one can match.
        logs.clear();
        PopupRateGame* popup = Opened();
        popup->Confirm();
        engine::Runtime::StepFrames(150);
        EXPECT_EQ(StoreOperations(), c.operations);
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_FALSE(CoverUp());
        EXPECT_FALSE(popup->gameObject()->activeSelf());
    }
}

// The mended fault: a second confirm used to start a second request (and a second cover).
TEST_F(PopupRateGameTest, ConfirmIsIgnoredWhileTheReviewIsInFlightEvenAfterTheCoverTimedOut) {
    // Twenty seconds per answer outlast the cover's 15, which opens a stretch where the popup can
    // be tapped while the store still owes its first answer.
    UseStore(StoreAnswer::Success, StoreAnswer::Success, 20);
    PopupRateGame* popup = Opened();
    popup->Confirm();
    popup->Confirm();
    EXPECT_EQ(StoreOperations(), std::vector<std::string>{"RequestReview"});

    engine::Runtime::StepSeconds(15.1);
    EXPECT_FALSE(CoverUp()) << "the cover gives up after 15 seconds";
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the popup waits for the store";
    EXPECT_TRUE(Shown(popup->btnConfirm));
    // With the cover gone nothing hides the button any more, so only the popup's own in-flight
    // state keeps this tap from sending a second request.
    popup->btnConfirm->onClick.Invoke();
    EXPECT_EQ(StoreOperations(), std::vector<std::string>{"RequestReview"});

    // 15.1 and 25.5 seconds make 40.6, just past the launch's answer at 40.
    engine::Runtime::StepSeconds(25.5);  // the request at 20 s, the launch at 40 s
    EXPECT_EQ(StoreOperations(), (std::vector<std::string>{"RequestReview", "LaunchReview"}));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->IsReviewInFlight());
}

TEST_F(PopupRateGameTest, WithMoreThanFiveStarsOnlyExactlyFiveStartTheReview) {
    // The popup is fetched without being shown, so that the sixth star is in its lists before Show
    // lights them and sets the star count.
    PopupRateGame* popup = PopupRateGame::Instance();
    {
        engine::BuildScope scene;
        engine::GameObject* extra =
            engine::ui::CreateUIObject("btnStar6", popup->listImgStar[0]->transform()->parent());
        // Image and button go into their lists at the same position, because a star's number is
        // its place in both.
        popup->listImgStar.emplace_back(extra->AddComponent<engine::Image>());
        popup->listBtnStar.emplace_back(extra->AddComponent<engine::Button>());
    }
    popup->Show();
    EXPECT_EQ(popup->star, 6);
    EXPECT_TRUE(LitFromTheLeft(*popup, 6));
    popup->Confirm();
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "six is not five";
    EXPECT_TRUE(Store::Calls().empty());

    // The same popup is opened again and the button at index 4, the fifth star, brings the count
    // down from 6 to 5, which is the one value that starts the review.
    popup->Show();
    popup->listBtnStar[4]->onClick.Invoke();
    popup->Confirm();
    EXPECT_EQ(StoreOperations(), std::vector<std::string>{"RequestReview"});
}

// The popup hides itself in its first frame if Show was not called by then, and does so with a
// click sound, unlike the silent close at a review's end. The counter was set back in SetUp, so
// the 1 is that click alone.
TEST_F(PopupRateGameTest, MadeButNotShownItHidesItselfWithTheClick) {
    PopupRateGame* popup = PopupRateGame::Instance();
    engine::Runtime::StepFrames(1);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->isShow);
    EXPECT_EQ(GameFlowLink::buttonSoundsPlayed, 1);
    // Having hidden itself must not stop a later Show from opening it.
    popup->Show();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
}

}  // namespace
