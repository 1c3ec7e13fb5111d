// The toast on the UI root: its 2 s run (slide and fade in, stay, fade out, close), and a second toast
// during the first, which shows its own text and runs again from the start.
#include <cmath>

#include "app/UiRoot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "lobby/popups/LobbyPopups.h"
#include "ui/UiController.h"
#include "ui/UiFixture.h"

namespace {

constexpr float kAuthoredY = -80;  // where the background waits below its place

class UiPopupNotiTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::UISystem::Reset();
        RegisterUiRootTemplate();
        ui = InstantiateUiRoot();
        ASSERT_NE(ui, nullptr);
        toast = ui->uiPopupNoti.get();
        Frames(1);
    }
    float BgY() const { return toast->imgBg->transform()->localPosition().y; }
    float BgAlpha() const { return toast->imgBg->color.a; }
    float TextAlpha() const { return toast->txtDisplay->color.a; }
    bool Shown() const { return toast->IsShow() && toast->gameObject()->activeSelf(); }

    UiController* ui = nullptr;
    UiPopupNoti* toast = nullptr;
};

// Seconds after the toast was asked for, and what it looks like then.
struct Moment {
    double at;
    bool shown;
    float y, bgAlpha, textAlpha;  // < -900: somewhere strictly between its start and end values
};
constexpr float kBetween = -999;

TEST_F(UiPopupNotiTest, OneToastSlidesInStaysFadesAndClosesItself) {
    ui->PopupText("Avatar unlocked!");
    EXPECT_EQ(toast->txtDisplay->text, "Avatar unlocked!");
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(toast->isStarted);
    const Moment moments[] = {
        {0.25, true, kBetween, kBetween, kBetween},  // sliding up and fading in
        {0.55, true, 0, 1, 1},                       // in place
        {1.2, true, 0, 1, 1},                        // staying
        {1.5, true, 0, kBetween, kBetween},          // both fading out
        {1.8, true, 0, kBetween, 0},                 // the text is gone first
        {2.05, false, 0, 0, 0},                      // closed by itself
    };
    double elapsed = 0;
    for (const Moment& m : moments) {
        Seconds(m.at - elapsed);
        elapsed = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(Shown(), m.shown);
        auto check = [](float actual, float expected, float from, float to) {
            if (expected < -900) {
                EXPECT_GT(actual, std::min(from, to));
                EXPECT_LT(actual, std::max(from, to));
            } else {
                EXPECT_NEAR(actual, expected, 1e-3f);
            }
        };
        check(BgY(), m.y, kAuthoredY, 0);
        check(BgAlpha(), m.bgAlpha, 0, 1);
        check(TextAlpha(), m.textAlpha, 0, 1);
    }
    Seconds(1);
    EXPECT_FALSE(Shown()) << "stays closed";
}

TEST_F(UiPopupNotiTest, ASecondToastReplacesTheTextAndRunsItsTwoSecondsFromTheStart) {
    ui->PopupText("No Internet!");
    Seconds(1.5);  // the first is fading out
    ASSERT_LT(TextAlpha(), 1);
    ui->PopupText("Frame unlocked!");
    EXPECT_EQ(toast->txtDisplay->text, "Frame unlocked!");
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(BgY(), kAuthoredY, 1e-3f) << "back at the start";
    EXPECT_NEAR(BgAlpha(), 0, 1e-3f);
    EXPECT_NEAR(TextAlpha(), 0, 1e-3f);

    Seconds(0.55);
    EXPECT_NEAR(BgY(), 0, 1e-3f);
    EXPECT_NEAR(TextAlpha(), 1, 1e-3f);
    Seconds(1.35);  // 1.9 s into the second toast, 3.4 s after the first began
    EXPECT_TRUE(Shown()) << "the first toast's end does not close the second";
    Seconds(0.2);
    EXPECT_FALSE(Shown());

    // A later toast, after the last one closed, runs again too.
    ui->PopupText("Saved!");
    EXPECT_TRUE(Shown());
    Seconds(2.05);
    EXPECT_FALSE(Shown());
}

}  // namespace
