// Draw line under the master scene: the start in each mode with its countdown, a win that moves the
// level on (twelve wraps to one) with its screens and events, a loss that keeps it, the countdown that
// runs out first, a stored level outside the templates, a press on the HUD, and the authored levels.
#include "DrawLineFixture.h"

// Times are counted from the end of the pour: the in-game UI is still up at 0.9 s and closed at
// 1.1 s, and the win screen is closed at 2.4 s and open at 2.7 s. By 1.1 s the stored level is
// already 2, while the win event still carries the 1 that was played.
TEST_F(DrawLineTest, ANormalWinMovesTheLevelOnWithTheCheerTheWinScreenAndItsEvent) {
    LaunchMaster();
    PlayNormal();
    ASSERT_NE(Level(), nullptr);
    EXPECT_EQ(Manager()->currentLvl, 1);
    EXPECT_FALSE(Manager()->isChallenge);
    ASSERT_EQ(Events("level_start").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_start")[0], "level"), 1);
    EXPECT_EQ(TextParameter(Events("level_start")[0], "mode_play"), "LVL_DRAW_1_LINE");
    MissionTime* time = Manager()->missionTime.get();
    EXPECT_TRUE(time->gameObject()->activeInHierarchy()) << "the countdown runs in normal mode too";
    const float left = time->numTimeNow;
    Seconds(1);
    // Asks for 0.9 s of the second stepped, so a frame more or less at either end does not matter.
    EXPECT_LT(time->numTimeNow, left - 0.9f);
    DrawPercent(100);
    // Read after DrawPercent has released the bar and before the pour is run to its end, so the
    // equal value below shows that the whole pour costs no time.
    const float frozen = time->numTimeNow;
    ASSERT_TRUE(PourEnded());
    EXPECT_FLOAT_EQ(time->numTimeNow, frozen) << "the release stops the countdown";
    EXPECT_TRUE(Level()->isWin);
    Seconds(0.9);
    EXPECT_TRUE(Ui()->UIInGameNormal->IsShow()) << "the cheer waits a second";
    Seconds(0.2);
    EXPECT_FALSE(Ui()->UIInGameNormal->IsShow());
    // The fallback of -1 is no level, so a key that was never written fails here instead of
    // passing for a level.
    EXPECT_EQ(engine::Prefs::GetInt(kKey, -1), 2);
    Seconds(1.3);
    EXPECT_FALSE(Manager()->uiWin->IsShow());
    Seconds(0.3);
    EXPECT_TRUE(Manager()->uiWin->IsShow());
    ASSERT_EQ(Events("level_win").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_win")[0], "level"), 1);
    EXPECT_EQ(TextParameter(Events("level_win")[0], "mode_play"), "LVL_DRAW_1_LINE");
    EXPECT_TRUE(Events("level_lose").empty());
    GoHome();
    EXPECT_EQ(Events("level_win").size(), 1u) << "leaving logs nothing more";
    // Called without a level, PlayNormal keeps the stored one, so this visit must pick up the 2
    // that the win wrote.
    PlayNormal();
    EXPECT_EQ(Manager()->currentLvl, 2);
}

// The wrap shows in the store at once: after the win on 12 the key holds 1, yet the win event says
// 12. The event's number therefore has to come from the level played and not from the key, which
// has already moved on.
TEST_F(DrawLineTest, AfterTheLastLevelTheNextVisitPlaysTheFirstAndTheWinCarriesTheLast) {
    LaunchMaster();
    PlayNormal(12);
    EXPECT_EQ(Manager()->currentLvl, 12);
    // Half a percent over the target still wins, because the window runs from 99 to 102.
    DrawPercent(100.5);
    ASSERT_TRUE(PourEnded());
    Seconds(2.6);
    ASSERT_TRUE(Manager()->uiWin->IsShow());
    EXPECT_EQ(engine::Prefs::GetInt(kKey, -1), 1);
    ASSERT_EQ(Events("level_win").size(), 1u);
    EXPECT_EQ(IntParameter(Events("level_win")[0], "level"), 12);
    GoHome();
    PlayNormal();
    EXPECT_EQ(Manager()->currentLvl, 1);
    // The records are not cleared between the two visits, so back() picks the start of the second
    // one.
    EXPECT_EQ(IntParameter(Events("level_start").back(), "level"), 1);
}

// 70 percent falls short of the window and 130 overshoots it, so both ways to lose are played. The
// lose screen opens between 0.9 and 1.1 s after the pour, and which of the two screens opens
// depends on the mode alone.
TEST_F(DrawLineTest, ALossKeepsTheLevelWithTheLoseScreenOfItsMode) {
    LaunchMaster();
    struct Case {
        bool challenge;
        double percent;
    };
    // The campaign first: it starts from the lobby's front, where a normal game's way home does not lead.
    for (const Case c : {Case{true, 70}, Case{false, 70}, Case{false, 130}}) {
        SCOPED_TRACE(std::string(c.challenge ? "challenge " : "normal ") + std::to_string(c.percent));
        // Each case counts exactly one loss below, so the events of the case before have to go
        // first.
        back.analytics->records.clear();
        if (c.challenge)
            PlayChallenge(3);
        else
            PlayNormal(3);
        EXPECT_EQ(Manager()->isChallenge, c.challenge);
        DrawPercent(c.percent);

        ASSERT_TRUE(PourEnded());
        Seconds(0.9);
        EXPECT_FALSE(Manager()->uILoseNormal->IsShown());
        EXPECT_FALSE(Manager()->uiLose->IsShown());
        Seconds(0.2);
        EXPECT_EQ(Manager()->uILoseNormal->IsShown(), !c.challenge);
        EXPECT_EQ(Manager()->uiLose->IsShown(), c.challenge);
        EXPECT_FALSE(Manager()->uiWin->IsShow());
        // Both modes keep the level under the same key, so the 3 has to survive in each case.
        EXPECT_EQ(engine::Prefs::GetInt(kKey, -1), 3) << "a loss keeps the level";
        const auto loses = Events("level_lose");
        ASSERT_EQ(loses.size(), 1u);
        // A challenge loss is told by its mode alone; the level number is checked only for a
        // normal game.
        if (c.challenge) {
            EXPECT_EQ(TextParameter(loses[0], "mode_play"), "CHALLENGE");
        } else {
            EXPECT_EQ(IntParameter(loses[0], "level"), 3);
            EXPECT_EQ(TextParameter(loses[0], "mode_play"), "LVL_DRAW_1_LINE");
        }
        EXPECT_TRUE(Events("level_win").empty());
        // The mode is put back before leaving, so a challenge round goes home the way a normal
        // game does and the next case can start from there.
        Game()->typeLevelPlay = TypeLevelPlay::NORMAL;
        GoHome();
    }
}

// A challenge win moves on the same key as a normal one: 5 is played at 101 percent, inside the
// window, and 6 is stored.
TEST_F(DrawLineTest, AChallengeWinAdvancesTheSameLevelNumber) {
    LaunchMaster();
    PlayChallenge(5);
    EXPECT_TRUE(Manager()->isChallenge);
    EXPECT_EQ(Manager()->currentLvl, 5);
    EXPECT_TRUE(Manager()->missionTime->gameObject()->activeInHierarchy());
    // Start events from outside the game may be present in a challenge, so the loop rejects only
    // those with the game's own mode. It passes as well when there are none.
    for (const auto& start : Events("level_start"))
        EXPECT_NE(TextParameter(start, "mode_play"), "LVL_DRAW_1_LINE") << "the game logs no start in challenge";
    DrawPercent(101);
    ASSERT_TRUE(PourEnded());
    Seconds(2.6);
    EXPECT_TRUE(Manager()->uiWin->IsShow());
    EXPECT_EQ(engine::Prefs::GetInt(kKey, -1), 6);
}

// The bar is held at exactly the target height, which would win if it were let go in time. That
// the late release brings no win screen, no new level and no win event shows that the countdown
// has already decided the game.
TEST_F(DrawLineTest, ACountdownEndingBeforeTheReleaseLeavesItsOwnLoseScreenAndTheGameLogsNothing) {
    LaunchMaster();
    for (bool challenge : {true, false}) {  // the campaign from the lobby's front first
        SCOPED_TRACE(challenge ? "challenge" : "normal");
        back.analytics->records.clear();
        if (challenge)
            PlayChallenge(4);
        else
            PlayNormal(4);
        // The length comes from the running widget and is compared with the authored data, so the
        // wait below follows the data when it changes.
        const float limit = Manager()->missionTime->numTime;
        EXPECT_FLOAT_EQ(limit, Authored().numTime);
        // Held without a release past the end: then let go.
        Pointer({540, 700}, true);
        Pointer({540, Foot() + Level()->totalHeightTarget}, true);
        // Part of the countdown is already spent by now, so stepping its full length and 0.2 s
        // more is sure to pass the end.
        Seconds(limit + 0.2);
        EXPECT_TRUE(Manager()->isTimeOut);
        // With the 0.2 s above, this is past the second that the countdown waits before it opens
        // its lose screen.
        Seconds(1);
        EXPECT_EQ(Manager()->uILoseNormal->IsShown(), !challenge);
        EXPECT_EQ(Manager()->uiLose->IsShown(), challenge);
        Pointer({540, Foot() + Level()->totalHeightTarget}, false);
        ASSERT_TRUE(PourEnded());
        // Longer than the 2.7 s within which a win has shown its screen, so a late win would be
        // visible by now.
        Seconds(3);
        EXPECT_FALSE(Manager()->uiWin->IsShow()) << "the pour after the end decides nothing";
        EXPECT_EQ(engine::Prefs::GetInt(kKey, -1), 4);
        EXPECT_TRUE(Events("level_win").empty());
        // The challenge screen logs its own loss; the game adds none in either mode.
        EXPECT_EQ(Events("level_lose").size(), challenge ? 1u : 0u);
        Game()->typeLevelPlay = TypeLevelPlay::NORMAL;
        GoHome();
    }
}

// The stored level is checked when the game starts: a value from 1 to 12 is played as it stands,
// anything else plays 1, is overwritten with 1 and is reported. A stored 13, for example, gives
// level 1, leaves 1 in the key and logs a line naming the key.
TEST_F(DrawLineTest, AStoredLevelOutsideTheTemplatesPlaysTheFirstStoredBackAndReported) {
    // The cases below use 12 as the last good level and 13 as the first bad one, so they hold only
    // while there are twelve templates.
    const int count = static_cast<int>(Authored().levels.size());
    ASSERT_EQ(count, 12);
    struct Case {
        int stored, plays;
        bool reported;
    };
    const Case cases[] = {{12, 12, false}, {1, 1, false}, {0, 1, true}, {13, 1, true}, {-4, 1, true}, {99, 1, true}};
    LaunchMaster();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        logs.clear();
        engine::Prefs::SetInt(kKey, c.stored);
        PlayNormal();
        ASSERT_NE(Level(), nullptr);
        EXPECT_EQ(Manager()->currentLvl, c.plays);
        // The fallback of -9 is none of the stored values, so a key that was deleted instead of
        // rewritten would show.
        EXPECT_EQ(engine::Prefs::GetInt(kKey, -9), c.plays);
        EXPECT_EQ(Logged(kKey), c.reported);
        EXPECT_EQ(IntParameter(Events("level_start").back(), "level"), c.plays);
        GoHome();
    }
}

TEST_F(DrawLineTest, APressOnTheHudStartsNoDrag) {
    LaunchMaster();
    PlayNormal();
    engine::Button* heart = Ui()->UIInGameNormal->btnHeart.get();
    ASSERT_TRUE(heart && heart->gameObject()->activeInHierarchy());
    const Vector2 at = engine::ui::GetRectTransform(heart->gameObject())->ScreenCenter();
    // The button's centre is a point on the screen, so it goes straight to the input without the
    // fixture's own pointer helper.
    engine::Input::InjectPointer(at, true);
    Frames(2);
    EXPECT_EQ(Level()->gameState, GameState::LOBBY);
    EXPECT_FALSE(Level()->isDrag);
    engine::Input::InjectPointer(at, false);
    Frames(2);
    EXPECT_EQ(Level()->gameState, GameState::LOBBY) << "its release pours nothing";
    // A pour of no length would end as a loss, and its screen would open about a second later; two
    // seconds leave room for that to show.
    Seconds(2);
    EXPECT_FALSE(Manager()->uILoseNormal->IsShown());
    // The field still takes a press.
    DrawPercent(100);
    EXPECT_EQ(Level()->gameState, GameState::FILL_BALL);
}

TEST_F(DrawLineTest, TheAuthoredLevelsMixTheShapesAndFitTheScreen) {
    const DrawLineData& data = Authored();
    ASSERT_EQ(data.levels.size(), 12u);
    // Indexed by the number of the enum value, so a fourth shape would need a longer array here.
    int shapes[3] = {0, 0, 0};
    for (size_t i = 0; i < data.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const DrawLineLevelData& level = data.levels[i];
        shapes[static_cast<int>(level.shape)]++;
        float target = 0;
        // The outline's size is its diameter, so pi times size is its length: a size of 100 gives
        // about 314, and an arch of that size half of it, 157.
        for (const auto& outline : level.outlines) target += engine::kPi * outline.size;
        if (level.shape == DrawLineShape::HALF_CIRCLE) target /= 2;
        // Room above the foot for a bar well past the window, below the top of the canvas and the HUD.
        EXPECT_LT(level.barFoot.y + target * 1.1f, 1700);
        EXPECT_GT(level.speedFillBall, 0);
        if (level.shape == DrawLineShape::TWO_CIRCLES) {
            // The upper circle stands on the lower one: they touch where the lower one's top is.
            const auto& lower = level.outlines[0];
            const auto& upper = level.outlines[1];
            // Two circles touch when their centres are as far apart as their radii together: sizes
            // 200 and 100 stand 150 apart.
            EXPECT_NEAR(upper.at.y - lower.at.y, (lower.size + upper.size) / 2, 0.5f);
        }
    }
    // With twelve levels and at least three of each shape, no shape can have more than six.
    for (int count : shapes) EXPECT_GE(count, 3);
}

// The parser must do two things with a bad value: log the file and field, and hand back data that
// can still be played. Both are checked for each text.
TEST_F(DrawLineTest, UnplayableDataIsReportedWithFileAndFieldAndLeftAtItsDefault) {
    struct Case {
        const char* json;
        const char* said;
    };
    // Only a part of the log has to match, so a text may hold a second mistake, such as the empty
    // level list beside a bad numTime.
    const Case cases[] = {
        {R"({"numTime": -3, "levels": []})", "bad.json: numTime: must be above 0"},
        {R"({"levels": []})", "bad.json: levels: the list is empty"},
        {R"({"levels": [{"shape": "TWO_CIRCLES", "outlines": [{"at": [1, 2], "size": 100}]}]})",
         "outlines: 2 wanted for its shape, 1 given"},
        {R"({"levels": [{"shape": "ONE_CIRCLE", "speedFillBall": 0, "outlines": [{"at": [1, 2], "size": 100}]}]})",
         "speedFillBall: must be above 0"},
        {R"({"levels": [{"shape": "ONE_CIRCLE", "outlines": [{"at": [1, 2], "size": -5}]}]})", "size: must be above 0"},
        {R"({"orbitSpeeds": [1, 2], "levels": []})", "orbitSpeeds: expected 3 numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        logs.clear();
        // The text is passed in directly; the name serves only to mark the messages.
        const DrawLineData data = ParseDrawLineData(c.json, "bad.json");
        EXPECT_TRUE(Logged(c.said)) << (logs.empty() ? "nothing logged" : logs.back());
        EXPECT_GT(data.numTime, 0);
        // A text that leaves no levels passes this loop untouched, while the checks on numTime and
        // the orbit speeds do not depend on the levels.
        for (const auto& level : data.levels) EXPECT_GT(level.speedFillBall, 0);
        for (float speed : data.orbitSpeeds) EXPECT_GT(speed, 0);
    }
}
