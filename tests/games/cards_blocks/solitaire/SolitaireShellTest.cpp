// The shell over a real table under the real master scene: the hint budget and its badges, the win's
// timed sequence to the shared win screen, the replay that deals at once, and the Space key.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../../lobby/popups/LobbyPopupFixture.h"
#include "SolitaireTable.h"
#include "core/level/CameraController.h"
#include "games/cards_blocks/solitaire/CardMovement.h"
#include "games/cards_blocks/solitaire/UIHighscoreSoli.h"
#include "ui/UiBuild.h"
#include "ui/end_screens/EndScreenTemplates.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameNormal.h"

namespace {

using solitaire_test::Table;

// Puts a hand-built HUD, statistics panel and win screen around a test table, so the shell can be
// driven without loading the solitaire scene. Make stores the level and the hint budget, builds
// the table and the widgets, wires them into the shell and only then calls Init; a test calls it
// once before using the helpers. From there the tests call the shell directly or step time, and
// read the outcome from widgets, preferences and analytics events. The table is owned by the
// fixture and must be gone before the lobby fixture is torn down.
class SolitaireShellTest : public LobbyPopupTest {
protected:
    void SetUp() override {
        LobbyPopupTest::SetUp();
        RegisterEndScreenTemplates();
        Launch();
    }
    // The table goes first, because its destructor destroys the shell that points into the HUD.
    // The key switch is static and would otherwise stay on for the tests that follow.
    void TearDown() override {
        table.reset();
        if (hudRoot) engine::DestroyImmediate(hudRoot.get());
        SolitaireManager::isWinKeyEnabled = false;
        LobbyPopupTest::TearDown();
    }

    // A table whose shell starts with these stored values, its HUD badges, bars, panel and win screen.
    void Make(int level, int hints = -1) {
        // Both values are stored before the table exists, so the shell starts from them. With the
        // default of -1 the hint key is left unset, which exercises the default budget of 10.
        engine::Prefs::SetInt(SolitaireManager::LevelSoli, level);
        if (hints >= 0) engine::Prefs::SetInt(SolitaireManager::HintKey, hints);
        table = std::make_unique<Table>(11);
        hudRoot = UiBuild::CanvasRoot("SolitaireHud", 5);
        engine::Transform* parent = hudRoot->transform();
        SolitaireUIOut& hud = *table->hud;
        hud.objNumHint = UiBuild::Placed("objNumHint", parent, {.size = {60, 60}});
        hud.txtNumHint =
            UiBuild::Label("txtNumHint", hud.objNumHint->transform(), {.text = "", .size = {60, 60}});
        hud.objVidMoreHint = UiBuild::Placed("objVidMoreHint", parent, {.size = {60, 60}});
        hud.objBGFirework = UiBuild::Placed("objBGFirework", parent, {.size = {100, 100}});
        // Starts hidden, so that a later check can only find it active if the win sequence turned
        // it on.
        hud.objBGFirework->SetActive(false);
        {
            engine::BuildScope scope;
            engine::GameObject* panelObject =
                UiBuild::Placed("UIHighscoreSoli", parent, {.size = {800, 800}});
            panel = panelObject->AddComponent<UIHighscoreSoli>();
            panel->textTime = UiBuild::Label("textTime", panelObject->transform(), {.size = {200, 80}});
            panel->textScoreCurrent =
                UiBuild::Label("textScoreCurrent", panelObject->transform(), {.size = {200, 80}});
            panel->textMovesCurrent =
                UiBuild::Label("textMovesCurrent", panelObject->transform(), {.size = {200, 80}});
            panel->okButton =
                UiBuild::LabelledButton("okButton", panelObject->transform(),
                                        {.caption = "OK", .size = {300, 120}, .clickSound = false});
            panelObject->SetActive(false);
        }
        hud.uIHighscoreSoli = panel;
        SolitaireManager& shell = *table->shell;
        shell.objGameControl = UiBuild::Placed("objGameControl", parent, {.size = {100, 100}});
        shell.objGameInfo = UiBuild::Placed("objGameInfo", parent, {.size = {100, 100}});
        shell.uiWin = UiBuild::InstantiateComponent<UIGameWin>(kUIGameWinTemplate, parent);
        ASSERT_NE(shell.uiWin.get(), nullptr);
        // Comes last, since it sets the badges and their text and needs the widgets assigned
        // above.
        shell.Init();
    }
    SolitaireManager& shell() { return *table->shell; }
    SolitaireUIOut& hud() { return *table->hud; }
    bool Badge() const { return table->hud->objNumHint->activeSelf(); }
    bool VideoBadge() const { return table->hud->objVidMoreHint->activeSelf(); }
    UIInGame* Emoji() { return Ui()->UIEmoji.get(); }
    bool EmojiShown() { return Emoji()->IsShow(); }

    std::unique_ptr<Table> table;
    engine::Ref<engine::GameObject> hudRoot;
    engine::Ref<UIHighscoreSoli> panel;
};

TEST_F(SolitaireShellTest, TheCoresCameraIsPutAwayWhileTheTableLives) {
    // Fetched while the camera is still active, so the same object can be checked before and after
    // the table's life.
    engine::GameObject* holder = Game()->mainCamera->gameObject();
    Make(0);
    EXPECT_FALSE(holder->activeSelf());
    table.reset();
    EXPECT_TRUE(holder->activeSelf());
}

TEST_F(SolitaireShellTest, BeforeTheFirstWinHintsAreFreeAndNoBadgeShows) {
    Make(0);
    EXPECT_FALSE(Badge());
    EXPECT_FALSE(VideoBadge());
    // The loop shows that repeated hints stay free: the stored key is never created and usedHints
    // stays at 10.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(shell().CanUseHint());
    EXPECT_FALSE(engine::Prefs::HasKey(SolitaireManager::HintKey));
    EXPECT_EQ(shell().usedHints, 10);
}

TEST_F(SolitaireShellTest, AHintSpendsOneFromTheStoredBudget) {
    Make(2);
    EXPECT_TRUE(Badge());
    EXPECT_EQ(hud().txtNumHint->text, "10") << "the default budget";
    EXPECT_TRUE(shell().CanUseHint());
    EXPECT_EQ(engine::Prefs::GetInt(SolitaireManager::HintKey), 9);
    EXPECT_EQ(hud().txtNumHint->text, "9");
    EXPECT_FALSE(VideoBadge());
}

TEST_F(SolitaireShellTest, AnEmptyBudgetAsksForTheVideoWhichStoresTenAtOnce) {
    Make(1, 0);
    EXPECT_FALSE(Badge());
    EXPECT_TRUE(VideoBadge());
    ASSERT_TRUE(table->Deal());
    // No frame is stepped before the next check, so the routine has to reach the video request as
    // soon as it is started.
    table->game().StartRoutine(table->game().TryShowHintAsync());
    EXPECT_EQ(RewardRequests("vid_solitaire_hint"), 1);
    EXPECT_EQ(table->audio.Count(Audio::SfxHint), 0) << "no hint without the video";
    WatchVideo(true);
    EXPECT_TRUE(Badge());
    EXPECT_FALSE(VideoBadge());
    EXPECT_EQ(hud().txtNumHint->text, "10");
    EXPECT_EQ(engine::Prefs::GetInt(SolitaireManager::HintKey), 10) << "kept even if the player leaves now";
}

TEST_F(SolitaireShellTest, TheWinRunsOnItsTimingsToTheSharedWinScreenOpenedOnce) {
    Make(3);
    ASSERT_TRUE(table->Deal());
    Game()->uiController->UIInGameNormal->Show(true, false);
    // Drops what was logged during setup and dealing, so the count below covers the win alone.
    back.analytics->records.clear();
    hud().StartTimer();
    Seconds(2.5);
    hud().StopTimer();

    shell().GameWin();
    const auto wins = Events("level_win");
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(IntParameter(wins[0], "level"), 3) << "the level this scene was loaded with";
    // The stored level moves on to 4 while levelNow stays at 3, so the event and the running match
    // keep the level that was played.
    EXPECT_EQ(engine::Prefs::GetInt(SolitaireManager::LevelSoli), 4);
    EXPECT_EQ(shell().levelNow, 3);
    EXPECT_FALSE(shell().objGameControl->activeSelf());
    EXPECT_FALSE(shell().objGameInfo->activeSelf());
    // This is the flag that makes CheckGameContinue deal at once, as the replay test below shows.
    EXPECT_EQ(Game()->isPlaying, 1);

    // The waits bracket each step of the sequence. Counted from the win, the checks fall at 0.9
    // and 1.1 seconds around the firework background, at 2.1 after the emoji has gone, and at 4.9
    // and 5.1 around the panel.
    Seconds(0.9);
    EXPECT_FALSE(hud().objBGFirework->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(hud().objBGFirework->activeSelf());
    EXPECT_TRUE(EmojiShown());
    Seconds(1);
    EXPECT_FALSE(EmojiShown());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    Seconds(2.8);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    Seconds(0.2);
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    // The timer ran for about 2.5 seconds and shows 3, so the fraction is not simply cut off.
    EXPECT_EQ(panel->textTime->text, "00:03");
    EXPECT_EQ(panel->textMovesCurrent->text, "0");

    Tap(panel->okButton.get());
    EXPECT_TRUE(shell().isShowUIWin);
    EXPECT_TRUE(shell().uiWin->IsShow());
    // The screen is hidden by hand, because a second opening could not be noticed while it was
    // still showing.
    shell().uiWin->Show(false, false);
    shell().ShowUIWin();
    EXPECT_FALSE(shell().uiWin->IsShow()) << "the second OK opens nothing";

    // A repeated win must neither log a second event nor raise the stored level from 4 to 5.
    shell().GameWin();
    EXPECT_EQ(Events("level_win").size(), 1u) << "one win per match";
    EXPECT_EQ(engine::Prefs::GetInt(SolitaireManager::LevelSoli), 4);
}

TEST_F(SolitaireShellTest, AReplayAfterAWinDealsOneFrameAfterTheTableIsReadyAndOtherArrivalsDoNot) {
    Make(1);
    shell().CheckGameContinue();
    Frames(3);
    EXPECT_EQ(table->state(), Game::State::Home) << "an arrival from the lobby shows the home screen";

    Game()->isPlaying = 1;
    Game()->uiController->UIInGameNormal->Show(true, false);
    shell().CheckGameContinue();
    // The flag is cleared within the call, while the deal itself waits for the next frame; the
    // state is therefore still Home here and Dealing one frame later.
    EXPECT_EQ(Game()->isPlaying, 0);
    EXPECT_EQ(table->state(), Game::State::Home);
    Frames(1);
    EXPECT_EQ(table->state(), Game::State::Dealing);
    EXPECT_FALSE(Game()->uiController->UIInGameNormal->IsShow());
}

TEST_F(SolitaireShellTest, TheSpaceKeyWinsOnlyInTheTestExecutableAndOnlyWhilePlaying) {
    Make(0);
    // Press and release get a frame each, so the game sees both and the next call counts as a new
    // press.
    auto pressSpace = [] {
        engine::Input::InjectKey("Space", true);
        Frames(1);
        engine::Input::InjectKey("Space", false);
        Frames(1);
    };
    // The match is in play for the first press, so it is the switch, not the state, that keeps the
    // key from winning.
    ASSERT_TRUE(table->Deal());
    pressSpace();
    EXPECT_EQ(shell().gameWinCount, 0) << "the shipped game ignores the key";

    SolitaireManager::isWinKeyEnabled = true;
    table->game().NewMatch();
    // Two frames are enough for the new deal to begin but not to end, which the next assertion
    // confirms before the key is tried.
    Frames(2);
    ASSERT_EQ(table->state(), Game::State::Dealing);
    pressSpace();
    EXPECT_EQ(shell().gameWinCount, 0) << "not while dealing";
    ASSERT_TRUE(engine::Runtime::StepUntil([this] { return table->state() == Game::State::Playing; }, 600));
    table->game().StartGame();
    pressSpace();
    EXPECT_EQ(shell().gameWinCount, 1);
    EXPECT_FALSE(hud().IsTimerRunning());
    pressSpace();
    EXPECT_EQ(shell().gameWinCount, 1) << "once per match";
    // Level 0 goes up to 1, although the key was pressed again after the win.
    EXPECT_EQ(engine::Prefs::GetInt(SolitaireManager::LevelSoli), 1);
}

TEST(CardMovementTest, ACardThatTravelsFarTurnsFasterDownToTheShortestTurn) {
    engine::GameObject* object = engine::GameObject::Create("CardMovement");
    const CardMovement& movement = *object->AddComponent<CardMovement>();
    struct Case {
        float distance, seconds;
    };
    // The expected values fit 0.4 + 0.6 / (1 + distance): a distance of 0 gives 1, 1 gives 0.7, 3
    // gives 0.55, and 1000 gives 0.4006. The time thus approaches 0.4 seconds without reaching it.
    for (const Case& c : {Case{0, 1}, Case{1, 0.7f}, Case{3, 0.55f}, Case{1000, 0.4006f}})
        EXPECT_NEAR(movement.TurnSeconds(c.distance), c.seconds, 1e-3f) << c.distance;
    engine::DestroyImmediate(object);
}

}  // namespace
