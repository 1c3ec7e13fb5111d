// The HUD's match timer, background and panels on the headless clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "games/cards_blocks/solitaire/DataSolitaire.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"
#include "games/cards_blocks/solitaire/SolitaireUIOut.h"

namespace {

// Runs one HUD component on the headless clock and checks its match timer, background choice and
// tutorial panel. The timer tests start, stop or reset it, move the clock with Seconds, then
// compare the count in elapsedTime with the label text from Shown. Those two differ on purpose:
// the count rises when a second begins, while the text follows when that second's animation ends.
// The background test adds a separate shell object holding the sprite list, and the tutorial test
// swaps the fixture's HUD for one with buttons.
class SolitaireUIOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scope lives until SetUp returns, so the label is already assigned when it closes.
        engine::BuildScope scope;
        root = engine::GameObject::Create("Hud");
        hud = root->AddComponent<SolitaireUIOut>();
        hud->timerText =
            engine::GameObject::Create("timerText", root->transform())->AddComponent<engine::Text>();
        hud->timerText->text = "00:00";
    }
    // Destroying the root takes the child label with it. A test that replaces root leaves its
    // replacement for this call.
    void TearDown() override { engine::DestroyImmediate(root.get()); }
    std::string Shown() const { return hud->timerText->text; }
    static void Seconds(double seconds) { engine::Runtime::StepSeconds(seconds); }

    engine::Ref<engine::GameObject> root;
    engine::Ref<SolitaireUIOut> hud;
};

TEST(SolitaireTimerFormatTest, MinutesAreUnboundedAndSecondsWhole) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Fractions are cut, not rounded: 59.5 stays at 59 instead of turning into 01:00. Minutes
    // never carry into hours, so 3600 / 60 gives 60:00, and 6000 / 60 gives 100:00 with a third
    // digit.
    for (const Case& c : {Case{0, "00:00"}, Case{59.5f, "00:59"}, Case{60, "01:00"}, Case{65, "01:05"},
                          Case{3600, "60:00"}, Case{6000, "100:00"}}) {
        EXPECT_EQ(SolitaireUIOut::ChangeTimer(c.seconds), c.shown) << c.seconds;
    }
}

TEST_F(SolitaireUIOutTest, TheTimerCountsEverySecondBegunAndShowsEachWhenItsAnimationEnds) {
    hud->StartTimer();
    EXPECT_EQ(hud->elapsedTime, 1) << "the first second counts as it begins";
    Seconds(0.5);
    EXPECT_EQ(Shown(), "00:00");
    // 0.5 + 0.6 puts the clock at 1.1 s, just past the end of the first animation, so the check
    // doesn't depend on the exact boundary frame.
    Seconds(0.6);
    EXPECT_EQ(Shown(), "00:01");
    // At 3.1 s three seconds have ended and a fourth has begun, hence a count of 4 beside the text
    // 00:03.
    Seconds(2);
    EXPECT_EQ(hud->elapsedTime, 4);
    EXPECT_EQ(Shown(), "00:03");
}

TEST_F(SolitaireUIOutTest, TwoStartsRunOneTimer) {
    hud->StartTimer();
    hud->StartTimer();
    // One timer has begun four seconds by 3.5 s. A second loop started by the repeated call would
    // add its own seconds and push the count past 4.
    Seconds(3.5);
    EXPECT_EQ(hud->elapsedTime, 4);
    EXPECT_TRUE(hud->IsTimerRunning());
}

TEST_F(SolitaireUIOutTest, AWinRightAfterTheFirstMoveCountsOneSecond) {
    hud->StartTimer();
    // A single frame is far less than a second, so the expected 1 comes from the start itself and
    // the stop neither adds nor removes anything.
    engine::Runtime::StepFrames(1);
    hud->StopTimer();
    EXPECT_EQ(hud->elapsedTime, 1);
    EXPECT_FALSE(hud->IsTimerRunning());
}

TEST_F(SolitaireUIOutTest, AfterAStopTheTextMovesOnceMoreAndThenStands) {
    hud->StartTimer();
    Seconds(1.5);
    hud->StopTimer();
    EXPECT_EQ(hud->elapsedTime, 2);
    EXPECT_EQ(Shown(), "00:01");
    // The clock reaches 2.1 s, where the second begun before the stop finishes its animation.
    Seconds(0.6);
    EXPECT_EQ(Shown(), "00:02") << "the second on its way still shows";
    Seconds(3);
    EXPECT_EQ(Shown(), "00:02");
    EXPECT_EQ(hud->elapsedTime, 2) << "a stop keeps the count";
}

TEST_F(SolitaireUIOutTest, AResetDuringTheAnimationShowsZeroAtOnceAndStaysThere) {
    hud->StartTimer();
    Seconds(1.5);
    // At 1.5 s the animation leading to 00:02 is halfway, so the reset has to cancel it as well as
    // clear the count.
    hud->ResetTimer();
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_EQ(hud->elapsedTime, 0);
    // The cancelled animation would have ended half a second in, so two seconds are enough to
    // catch a late write of 00:02.
    Seconds(2);
    EXPECT_EQ(Shown(), "00:00");
    EXPECT_FALSE(hud->IsTimerRunning());
    hud->StartTimer();
    Seconds(1.1);
    EXPECT_EQ(Shown(), "00:01") << "a new match counts from zero";
}

TEST_F(SolitaireUIOutTest, AStoredBackgroundOutsideTheListShowsTheFirstAndIsLogged) {
    std::vector<std::string> logs;
    engine::Log::SetEnabled(true);
    // The sink holds a reference to the local vector, so it has to be removed before this test
    // returns.
    engine::Log::SetSink([&logs](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    engine::GameObject* shellObject = engine::GameObject::Create("Shell");
    SolitaireManager* shell = shellObject->AddComponent<SolitaireManager>();
    shell->dataSolitaire = std::make_shared<DataSolitaire>();
    shell->dataSolitaire->spriteBGGame = {"table_a", "table_b"};
    hud->imgBG = engine::GameObject::Create("imgBG", root->transform())->AddComponent<engine::SpriteRenderer>();
    hud->bgColors = {{0, 0.4f, 0, 1}, {0, 0, 0.4f, 1}};
    struct Case {
        int index;
        const char* shown;
        bool logged;
    };
    // With two entries the valid indexes are 0 and 1. Index 2 checks the upper bound one past the
    // end and -1 the lower one; both fall back to entry 0.
    for (const Case& c : {Case{1, "table_b", false}, Case{2, "table_a", true}, Case{-1, "table_a", true}}) {
        // Clearing per case keeps a line logged for index 2 from counting for index -1.
        logs.clear();
        hud->ChangeBG(c.index);
        EXPECT_EQ(hud->imgBG->sprite, c.shown) << c.index;
        // The colour must come from the same entry as the sprite. Wrapping the literal in
        // std::string compares the characters instead of two pointers.
        EXPECT_EQ(hud->imgBG->color, (c.shown == std::string("table_b") ? hud->bgColors[1] : hud->bgColors[0]));
        EXPECT_EQ(!logs.empty(), c.logged) << c.index;
    }
    engine::Log::SetSink(nullptr);
    engine::DestroyImmediate(shellObject);
}

TEST_F(SolitaireUIOutTest, TheTutorialOpensAndClosesByEitherButton) {
    engine::Ref<engine::Button> open, close, closeAll;
    {
        engine::BuildScope scope;
        // The panel and buttons are assigned inside the build scope, so the fixture's finished HUD
        // is replaced rather than extended.
        engine::DestroyImmediate(root.get());
        root = engine::GameObject::Create("Hud");
        hud = root->AddComponent<SolitaireUIOut>();
        hud->objTutUI = engine::GameObject::Create("objTutUI", root->transform());
        // Starting closed means the first open check can pass only through the click.
        hud->objTutUI->SetActive(false);
        open = hud->btnTut =
            engine::GameObject::Create("btnTut", root->transform())->AddComponent<engine::Button>();
        close = hud->btnCloseTut =
            engine::GameObject::Create("btnCloseTut", root->transform())->AddComponent<engine::Button>();
        closeAll = hud->btnCloseTutAll =
            engine::GameObject::Create("btnCloseTutAll", root->transform())->AddComponent<engine::Button>();
    }
    open->onClick.Invoke();
    EXPECT_TRUE(hud->IsTutorialOpen());
    close->onClick.Invoke();
    EXPECT_FALSE(hud->IsTutorialOpen());
    // The panel is opened again so that the second close button has something to close.
    open->onClick.Invoke();
    closeAll->onClick.Invoke();
    EXPECT_FALSE(hud->IsTutorialOpen());
}

}  // namespace
