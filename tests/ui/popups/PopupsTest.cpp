/*
 * Takes three popups through the engine's frame loop and checks what a player would notice:
 * visibility, texts, stored answers and click sounds. A test fetches or creates its popup, calls
 * it or raises a button's event, steps frames so that deferred work can run, and then reads the
 * state. The fixture resets the runtime, the prefs and the click counter before each test, so the
 * absolute counts in the checks hold whatever ran before.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "services/ads/GameFlowLink.h"
#include "ui/popups/PopupDialogCanvas.h"
#include "ui/popups/PopupGDPR.h"
#include "ui/popups/UICanvasPopup.h"
#include "ui/popups/WaitingCanvas.h"

namespace {

class PopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Prefs live in memory and are made anew here, so a showGDPR or agreeGDPR written by one
        // test is not found by the next.
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        GameFlowLink::Reset();
    }
    void TearDown() override { engine::Runtime::Reset(); }
};

TEST_F(PopupsTest, TheDialogMakesItselfOnFirstUseAndReplacesItsTextWhenShownAgain) {
    engine::Templates::Clear();  // the dialog registers its own template when it is missing
    auto* dialog = PopupDialogCanvas::Instance();
    ASSERT_NE(dialog, nullptr);
    dialog->Show("No Internet!");
    // Enough frames for a dialog that hides itself when nobody shows it, which takes one frame in
    // the next test; had that happened here, isShow would be false and the click count 1.
    engine::Runtime::StepFrames(2);
    EXPECT_TRUE(dialog->isShow);
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(dialog->text->text, "No Internet!");
    EXPECT_EQ(GameFlowLink::buttonSoundsPlayed, 0);  // shown at once: it never hid itself
    PopupDialogCanvas::Instance()->Show("No Video!");
    EXPECT_EQ(PopupDialogCanvas::Instance(), dialog);
    EXPECT_EQ(dialog->text->text, "No Video!");

    // It stays across scene loads.
    engine::SceneManager::RegisterScene("PopupsNext", [](engine::Scene&) {});
    // Single mode replaces the loaded scene, so the same pointer afterwards shows that the dialog
    // did not go with the scene it was made in.
    engine::SceneManager::LoadSceneAsync("PopupsNext", engine::LoadSceneMode::Single);
    engine::Runtime::StepFrames(3);
    EXPECT_EQ(PopupDialogCanvas::Instance(), dialog);

    // The count goes from 0 to 1 here, which also shows that neither of the two Show calls played
    // the click.
    dialog->btnClose->onClick.Invoke();
    EXPECT_FALSE(dialog->isShow);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(GameFlowLink::buttonSoundsPlayed, 1);
}

TEST_F(PopupsTest, ADialogMadeButNotShownHidesItselfWithTheClick) {
    auto* dialog = PopupDialogCanvas::Instance();
    // Without a Show, the first frame closes the dialog through the path that plays the click,
    // hence a count of 1 with no button pressed.
    engine::Runtime::StepFrames(1);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(GameFlowLink::buttonSoundsPlayed, 1);
    // No frame is stepped between Destroy and Hide: the raw pointer is only used while the object
    // is on its way out. The count staying at 1 shows that Hide did nothing.
    engine::Destroy(dialog->gameObject());
    dialog->Hide();  // in the frame it goes: nothing
    EXPECT_EQ(GameFlowLink::buttonSoundsPlayed, 1);
}

TEST_F(PopupsTest, TheCoverLiftsAfterItsLastTimeoutOnUnscaledTime) {
    struct Case {
        const char* name;
        double secondShowAt;  // < 0: shown once
        double hideAt;        // < 0: never hidden by the caller
        double liftsAt;       // < 0: lifted by the caller only
        int firstActions, secondActions;
    };
    // The second row traced: shown at 0 s with a 15 s timeout, shown again at 10 s, so the cover
    // lifts at 10 + 15 = 25 s, not at 15. The repeated call brings a null action, which takes the
    // place of the first, so no action runs.
    const Case cases[] = {
        {"one show", -1, -1, 15, 1, 0},
        {"shown again after 10 s", 10, -1, 25, 0, 0},  // the second call passes no action
        {"hidden before the timeout", -1, 5, -1, 0, 0},
    };
    for (const auto& c : cases) {
        // SetUp runs once for the whole test, so each row resets the runtime itself to begin with
        // a new cover.
        engine::Runtime::Reset();
        engine::Time::timeScale = 0;  // a paused game does not hold the cover
        auto* cover = WaitingCanvas::Instance();
        int first = 0, second = 0;
        cover->Show(
            "", [&first] { ++first; }, 15);
        double liftedAt = -1;
        const double start = engine::Clock::Monotonic();
        // 1800 frames, or 30 s at 60 a second, which leaves room after the latest expected lift at
        // 25 s.
        for (int frame = 0; frame < 60 * 30; ++frame) {
            const double t = engine::Clock::Monotonic() - start;
            // Half a frame either side picks the one frame nearest to the wanted time; a wider
            // window would repeat the call and push the timeout back again.
            if (c.secondShowAt >= 0 && std::abs(t - c.secondShowAt) < 0.5 / 60) cover->Show("", nullptr, 15);
            if (c.hideAt >= 0 && std::abs(t - c.hideAt) < 0.5 / 60) cover->Hide();
            engine::Runtime::StepFrames(1);
            // Only the first frame with the cover down is noted; later frames find liftedAt set.
            if (liftedAt < 0 && !cover->isShow) liftedAt = engine::Clock::Monotonic() - start;
        }
        if (c.liftsAt >= 0) {
            EXPECT_NEAR(liftedAt, c.liftsAt, 2.0 / 60) << c.name;
        } else {
            EXPECT_NEAR(liftedAt, c.hideAt, 2.0 / 60) << c.name;
        }
        EXPECT_EQ(first, c.firstActions) << c.name;
        EXPECT_EQ(second, c.secondActions) << c.name;
        EXPECT_FALSE(cover->gameObject()->activeSelf()) << c.name;
    }
    // timeScale is static, so it is put back for the tests that follow.
    engine::Time::timeScale = 1;
}

TEST_F(PopupsTest, TheThankYouPopupOpensOnceAndRecordsTheAnswer) {
    auto* popup = PopupGDPR::Create(nullptr);
    engine::Runtime::StepFrames(1);
    // After this first call showGDPR is 1 and the popup is open; the same call further down
    // answers true and leaves the popup closed, so the order of the two matters.
    EXPECT_FALSE(popup->IsChecked());
    EXPECT_EQ(engine::Prefs::GetInt("showGDPR", 0), 1);
    EXPECT_TRUE(popup->IsShow());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->txtName->text, "Thanks for playing\nSerolin");
    // A refusal is stored as 2 and consent as 1, which leaves the default 0 for a player who has
    // not answered.
    popup->OnClikNoAgree();
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(engine::Prefs::GetInt("agreeGDPR", 0), 2);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->IsChecked());  // shown before: nothing opens
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The popup is opened by hand to give the other answer, which must overwrite the stored 2.
    popup->Show(true, true);
    popup->OnClickAgree();
    EXPECT_EQ(engine::Prefs::GetInt("agreeGDPR", 0), 1);
}

TEST_F(PopupsTest, TheBackgroundButtonClosesThePopupAndItsCloseIsHeard) {
    auto* popup = PopupGDPR::Create(nullptr);  // a UICanvasPopup with its background button
    engine::Runtime::StepFrames(1);
    int closes = 0;
    popup->OnClose.AddListener([&closes] { ++closes; });
    popup->Show(true, true);
    popup->btnBG->onClick.Invoke();
    // The count is read after two frames, so a close reported a second time on a later frame would
    // show up as 2.
    engine::Runtime::StepFrames(2);
    EXPECT_FALSE(popup->IsShow());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(closes, 1);
}

}  // namespace
