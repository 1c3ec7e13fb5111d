// Red light, green light on the headless clock under the real master scene: the light cycle's lengths,
// texts and lamp colours, the moving test on red, the shield's cases, the banana slide by run kind, the
// stored map (the last wraps to map 1, a bad value reads as map 1), the free first shield, the loss
// paths with their events, and the runner pieces (skins over two rigs, a bomb started twice).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/catalogue/ListLevels.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/TextMesh.h"
#include "games/arcade/green_red_light/GreenRedLightManager.h"
#include "games/arcade/green_red_light/GreenRedLightScenes.h"
#include "games/arcade/green_red_light/MapPieces.h"
#include "games/arcade/green_red_light/Runners.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterSceneFixture.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionTime.h"

namespace {
using engine::Vector2;

// Plays red light, green light by setting the runner's stick and handing map pieces straight to
// its trigger handler, while stepped frames drive the light. PlayNormal stores a map index and
// loads the scene; Until then waits for a named light, since the length of green is drawn at
// random. Tests that play several rounds go home and settle between them, so each begins in a
// newly loaded scene, and they clear the logged events where these are counted per round. Results
// are read from the player, the manager, the prefs and the events.
class GreenRedLightTest : public MasterSceneFixture {
protected:
    static constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_RED_LIGHT;
    static constexpr const char* kKey = GreenRedLightManager::kLevelKey;

    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, 540, 960);
        RegisterGreenRedLightScenes();
        LaunchMaster();
    }
    // The map index goes into the prefs before the load, because the manager reads it from there.
    void PlayNormal(int map = 0) {
        engine::Prefs::SetInt(kKey, map);
        Game()->LoadOnlyLevel(ToInt(kLevel));
        ASSERT_TRUE(Settle());
        Frames(2);
        ASSERT_NE(Manager(), nullptr);
    }
    static GreenRedLightManager* Manager() { return GreenRedLightManager::Ins.get(); }
    static PlayerMove* Player() { return Manager()->playMove.get(); }
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Returns false if the light has not come within maxFrames, 15 s by default, so a stuck cycle
    // fails the caller's ASSERT.
    static bool Until(const std::string& light, int maxFrames = 900) {
        return engine::Runtime::StepUntil([&] { return Manager()->LightName() == light; }, maxFrames);
    }
    // The value stays in force over the following frames until it is set again, so tests let go
    // with a zero vector.
    static void Stick(Vector2 v) {
        Player()->useStickOverride = true;
        Player()->stickOverride = v;
    }
    // A piece of the played map by its name.
    static engine::GameObject* Piece(const std::string& name) {
        engine::Transform* t = Manager()->objMapNew->transform()->Find(name);
        // A name the map lacks gives null, which Touch then reports as a failure.
        return t ? t->gameObject() : nullptr;
    }
    static void Touch(engine::GameObject* piece) {
        ASSERT_NE(piece, nullptr);
        // Calls the handler with the piece's own collider, so the runner need not walk there and
        // no physics step is involved.
        Player()->OnTriggerEnter2D(piece->GetComponent<engine::Collider2D>());
    }
    size_t Count(const std::string& name) const { return back.analytics->Events(name).size(); }
};

TEST_F(GreenRedLightTest, TheLightCyclesGreenYellowRedWithItsLengthsTextsAndLamps) {
    PlayNormal();
    GreenRedLightManager* game = Manager();
    EXPECT_EQ(game->LightName(), "green");
    EXPECT_GE(game->timeAll, 3.f);
    EXPECT_LE(game->timeAll, 4.5f);
    EXPECT_FLOAT_EQ(game->timeDelayStop, 1.5f);
    EXPECT_EQ(game->txtTime->color, (engine::Color{0, 1, 0, 1}));
    const double greenStart = engine::Time::time;
    // Loading and settling have already used up part of the first green, so the wait is compared
    // with what remains and not with timeAll.
    const float drawn = game->timeGreenLight;  // what is left of the first green once the scene shows
    ASSERT_TRUE(Until("yellow"));
    EXPECT_NEAR(engine::Time::time - greenStart, drawn, 0.05);
    Frames(1);  // the yellow lamp lights on the first yellow frame
    EXPECT_EQ(game->txtTime->color, (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(game->imgGreenLight->color, (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
    const double yellowStart = engine::Time::time;
    ASSERT_TRUE(Until("red"));
    // The start was noted one frame into yellow, about 0.017 s late, which the tolerance of 0.05 s
    // covers.
    EXPECT_NEAR(engine::Time::time - yellowStart, 1.5, 0.05);
    EXPECT_EQ(game->txtTime->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(game->imgGreenLight->color, (engine::Color{1, 0.92156863f, 0.015686275f, 1}))
        << "red leaves the fill's colour";
    // The front figure is shown on red in place of the back one, and is hidden again at green.
    EXPECT_TRUE(game->bossFront->activeSelf());
    EXPECT_FALSE(game->bossBack->activeSelf());
    const double redStart = engine::Time::time;
    ASSERT_TRUE(Until("green"));
    EXPECT_NEAR(engine::Time::time - redStart, 1.5, 0.05);
    EXPECT_FALSE(game->bossFront->activeSelf());

    // The seconds shown: "0" and the value rounded half to even.
    struct Case {
        float seconds;
        int shown;
    };
    // The halves are the telling cases: 2.5 shows 2 and 0.5 shows 0, where rounding halves up
    // would give 3 and 1, while 3.5 goes to 4 either way.
    for (const Case c : {Case{4.f, 4}, Case{2.5f, 2}, Case{3.5f, 4}, Case{0.5f, 0}, Case{1.49f, 1}})
        EXPECT_EQ("0" + std::to_string(RoundHalfEven(c.seconds)), "0" + std::to_string(c.shown)) << c.seconds;
}

TEST_F(GreenRedLightTest, OnRedAnyDeflectionOfATenthOnEitherAxisIsCaughtAndRestIsSafe) {
    struct Case {
        Vector2 stick;
        bool caught;
    };
    // The limit of a tenth holds for each axis by itself. The stick at 0.09 and 0.099 is about
    // 0.134 long, over a tenth, and still counts as rest. The negative cases show that the size
    // matters and not the sign.
    for (const Case c : {Case{{0, 0}, false}, Case{{0.09f, 0.099f}, false}, Case{{0.1f, 0}, true},
                         Case{{0, -0.1f}, true}, Case{{-0.5f, 0}, true}}) {
        SCOPED_TRACE(std::to_string(c.stick.x) + "," + std::to_string(c.stick.y));
        // The log outlives the scene, so it is emptied to count the events of this round alone.
        back.analytics->records.clear();
        PlayNormal();
        // The stick rests until red has come, so what follows depends on the value under test and
        // not on earlier running.
        Stick({0, 0});
        ASSERT_TRUE(Until("red"));
        Stick(c.stick);
        Frames(3);
        EXPECT_EQ(Player()->isGameLose, c.caught);
        // Being caught marks the player within a few frames, but the round ends and the lose
        // screen opens after a delay.
        Seconds(1.6);
        EXPECT_EQ(Manager()->isDoneGame, c.caught);
        EXPECT_EQ(Manager()->uILoseNormal->IsShown(), c.caught);
        EXPECT_EQ(Count("level_lose"), c.caught ? 1u : 0u);
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
    }
}

TEST_F(GreenRedLightTest, AShieldTakesOneHitAndPeelsAreIgnoredWhileItLasts) {
    // Moving on red: not caught, the shield goes at the next green.
    PlayNormal(1);
    // Starts the round directly, without going through the skin chooser.
    Manager()->StartGameNormal();
    Player()->TurnOnShield();
    Stick({0, 0});
    ASSERT_TRUE(Until("yellow"));
    // The push begins on yellow so that the runner enters red with speed; the checks below depend
    // on that speed.
    Stick({0, 1});  // running through yellow into red
    ASSERT_TRUE(Until("red"));
    Frames(5);
    EXPECT_FALSE(Player()->isGameLose);
    // The hit is noted at once while the shield stays on, and the shield is taken at the next
    // green. That is why both flags are true here.
    EXPECT_TRUE(Player()->isShootDead);
    EXPECT_TRUE(Player()->isHaveShield);
    EXPECT_GT(Player()->rb->velocity().y, 1.f) << "the last green step's velocity goes on";
    Stick({0, 0});
    Frames(3);
    EXPECT_FLOAT_EQ(Player()->rb->velocity().y, 0) << "letting go stops it";
    Stick({0, 1});
    Frames(3);
    EXPECT_FLOAT_EQ(Player()->rb->velocity().y, 0) << "pushing again leaves it standing until green";
    ASSERT_TRUE(Until("green"));
    // Gives the new green a moment to remove the shield before it is checked.
    Frames(2);
    EXPECT_FALSE(Player()->isHaveShield);
    EXPECT_FALSE(Player()->isGameLose);

    // A peel, a trap and a wall against a fresh shield each.
    Player()->TurnOnShield();
    // The peel comes before the trap because it does not use up the shield; the other order would
    // leave the runner unshielded for it.
    Touch(Piece("Banana1"));
    EXPECT_FALSE(Player()->isStopBanana) << "peels are ignored while shielded";
    Touch(Piece("Trap1"));
    EXPECT_FALSE(Player()->isGameLose);
    EXPECT_FALSE(Player()->isHaveShield);
    // The trap took the last shield, so the wall needs a new one.
    Player()->TurnOnShield();
    engine::GameObject* wall = Piece("Wall1");
    Touch(wall);
    // The shield is spent on the wall, which disappears, and the round goes on.
    EXPECT_FALSE(wall->activeSelf());
    EXPECT_FALSE(Player()->isHaveShield);
    EXPECT_FALSE(Manager()->isDoneGame);
    // Unshielded, the wall ends the round.
    Touch(Piece("Banana2"));
    // With no shield left the peel takes hold of the runner. Another peel is used than the one
    // touched above.
    EXPECT_TRUE(Player()->isStopBanana);
}

TEST_F(GreenRedLightTest, APeelSlidesByTheStoredRunKind) {
    struct Case {
        TypePlayer type;
        Vector2 by;
    };
    // The stored kinds are the reverse of the run: LEFT is stored when running right. A peel met
    // sideways therefore slides on in the running direction, three units and one up, while one met
    // running forward slides 2.5 units back down.
    for (const Case c : {Case{TypePlayer::RIGHT, {-3, 1}}, Case{TypePlayer::LEFT, {3, 1}},
                         Case{TypePlayer::TOP, {0, -2.5f}}}) {
        PlayNormal(1);
        Manager()->StartGameNormal();
        engine::GameObject* peel = Piece("Banana1");
        const engine::Vector3 before = peel->transform()->position();
        // Set right before the touch with no frame in between, because a frame with the stick
        // pushed stores the kind anew.
        Player()->type = c.type;
        Touch(peel);
        Seconds(1);
        const engine::Vector3 after = peel->transform()->position();
        EXPECT_NEAR(after.x - before.x, c.by.x, 0.01);
        EXPECT_NEAR(after.y - before.y, c.by.y, 0.01);
        // The peel's collider is off after the slide, so it cannot trip the runner a second time.
        EXPECT_FALSE(peel->GetComponent<engine::Collider2D>()->enabled());
        // With the second already spent this makes 3.5 s, just past the 3.4 s the runner is down.
        Seconds(2.5);
        EXPECT_FALSE(Player()->isStopBanana) << "up again after 2 s and 1.4 s";
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
    }
    // Running right stores LEFT, left stores RIGHT, forward TOP.
    PlayNormal();
    // The last pair leans slightly to the right but mostly forward, and counts as forward.
    for (const auto& [stick, type] : {std::pair{Vector2{1, 0}, TypePlayer::LEFT},
                                      std::pair{Vector2{-1, 0}, TypePlayer::RIGHT},
                                      std::pair{Vector2{0.3f, 1}, TypePlayer::TOP}}) {
        Stick(stick);
        Frames(2);
        EXPECT_EQ(Player()->type, type);
    }
}

TEST_F(GreenRedLightTest, TheStoredMapAdvancesWrapsToMapOneAndABadValueReadsAsMapOne) {
    PlayNormal();
    const int count = static_cast<int>(Manager()->objMaps.size());
    ASSERT_GE(count, 4);
    EXPECT_FALSE(Manager()->isChooseSkin) << "the first map opens no chooser";
    EXPECT_TRUE(Manager()->objArrowTut->activeSelf());
    for (const auto& bomb : Manager()->Map()->bombAll) EXPECT_EQ(bomb->timesExploded, 0);
    Manager()->WinGame();
    // The next map is stored by the win itself, before the win screen opens.
    EXPECT_EQ(engine::Prefs::GetInt(kKey), 1);
    Seconds(1.6);
    EXPECT_TRUE(Manager()->uIGameWin->IsShow());
    ASSERT_EQ(Count("level_win"), 1u);
    // The map with index 0 is logged as level 1.
    EXPECT_EQ(IntParameter(back.analytics->Events("level_win")[0], "level"), 1);
    Game()->LoadHome();
    ASSERT_TRUE(Settle());

    // The last valid index, one below the number of maps.
    PlayNormal(count - 1);
    EXPECT_TRUE(Manager()->isChooseSkin);
    Manager()->StartGameNormal();
    Manager()->WinGame();
    // With four maps, winning index 3 would lead to 4, which does not exist, and 1 is stored.
    // Index 0 is not returned to.
    EXPECT_EQ(engine::Prefs::GetInt(kKey), 1) << "after the last map play resumes at map 1";
    Game()->LoadHome();
    ASSERT_TRUE(Settle());

    // One value just past the end, one far past it and one below zero.
    for (int bad : {count, 99, -3}) {
        PlayNormal(bad);
        EXPECT_EQ(Manager()->lvl, 1) << bad;
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
    }
}

TEST_F(GreenRedLightTest, TheFreeShieldIsSpentEvenOnALostRoundAndTheNextNeedsAVideo) {
    PlayNormal();
    EXPECT_TRUE(Manager()->objOneShield->activeSelf());
    Manager()->OnClickBtnShield();
    EXPECT_TRUE(Player()->isHaveShield);
    // The free use is stored at the click, so losing the round afterwards cannot give it back.
    EXPECT_EQ(engine::Prefs::GetInt("TutShield"), 1);
    Manager()->LoseGame();
    Seconds(1.2);
    Game()->LoadHome();
    ASSERT_TRUE(Settle());
    // The same map again, so the changed offer comes from the stored use and not from the map.
    PlayNormal();
    EXPECT_TRUE(Manager()->isVideo);
    EXPECT_TRUE(Manager()->objVideoShield->activeSelf());
    EXPECT_FALSE(Manager()->objOneShield->activeSelf());
}

TEST_F(GreenRedLightTest, LossPathsOpenOneLoseScreenAndAFinishAfterwardsChangesNothing) {
    struct Case {
        const char* path;
        size_t gameLoses;  // "level_lose" from the game itself
    };
    // A time-out ends the round without the game logging a loss, so its count is 0, while the
    // other three paths log one each.
    for (const Case c : {Case{"caught", 1}, Case{"trap", 1}, Case{"wall", 1}, Case{"timeout", 0}}) {
        SCOPED_TRACE(c.path);
        back.analytics->records.clear();
        PlayNormal(1);
        Manager()->StartGameNormal();
        const std::string path = c.path;
        if (path == "caught") {
            Stick({0, 0});
            ASSERT_TRUE(Until("red"));
            Stick({1, 0});
            Frames(2);
        } else if (path == "trap") {
            Touch(Piece("Trap1"));
        } else if (path == "wall") {
            Touch(Piece("Wall1"));
        } else {
            // The wait runs through several reds, so the stick has to rest or the runner would be
            // caught before the time is up.
            Stick({0, 0});
            Seconds(Manager()->missionTime->numTime + 0.1);
            // The time-out sets the same two flags as the other losses, and these keep the finish
            // below from counting.
            EXPECT_TRUE(Player()->isGameLose);
            EXPECT_TRUE(Manager()->isDoneGame);
        }
        Seconds(2.5);
        EXPECT_TRUE(Manager()->uILoseNormal->IsShown());
        EXPECT_EQ(Count("level_lose"), c.gameLoses);
        // The finish is touched after the loss; a round that still listened would log a win and
        // store map 2.
        Touch(Piece("Finish"));
        Seconds(2);
        EXPECT_EQ(Count("level_win"), 0u);
        // The index is still the one the round was started with.
        EXPECT_EQ(engine::Prefs::GetInt(kKey), 1);
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
    }
}

TEST_F(GreenRedLightTest, CaughtJustBeforeTheCountdownEndsBothOpenTheLoseScreenAndTheLossIsLoggedOnce) {
    PlayNormal();
    Stick({0, 0});
    ASSERT_TRUE(Until("red"));
    // The countdown a moment from its end when the runner moves on red.
    Manager()->missionTime->numTimeNow = 0.3f;
    Stick({0, 1});
    Frames(2);
    ASSERT_TRUE(Player()->isGameLose);
    // Long enough for both endings to play out, so that a second event would be in the log by now.
    Seconds(3);
    EXPECT_TRUE(Manager()->uILoseNormal->IsShown());
    EXPECT_EQ(Count("level_lose"), 1u);
    EXPECT_EQ(Count("level_win"), 0u);
}

TEST_F(GreenRedLightTest, SkinsSpanTwoRigsAndABombStartedTwiceBlowsTwice) {
    PlayNormal(3);
    SkinManagerSquid* skins = Manager()->skinManager.get();
    const auto shownOld = [&] { return skins->skeletonMecanimOld->gameObject()->activeSelf(); };
    const auto shownNew = [&] { return skins->skeletonMecanim->gameObject()->activeSelf(); };
    for (int i = 0; i < static_cast<int>(skins->skinNames.size()); ++i) {
        skins->ChangeSkin(i);
        // The old rig is used when it has the skin, and the new one otherwise.
        const bool onOld = skins->skeletonMecanimOld->HasSkin(skins->skinNames[static_cast<size_t>(i)]);
        EXPECT_EQ(shownOld(), onOld) << skins->skinNames[static_cast<size_t>(i)];
        EXPECT_NE(shownOld(), shownNew()) << "exactly one figure shows";
        EXPECT_EQ(skins->numSkinNow, i);
    }
    // Going from a skin on the old rig to one it lacks has to swap the figures: leaving the old
    // one on would show two runners at once.
    skins->ChangeSkin(0);  // on the old rig
    ASSERT_TRUE(shownOld());
    skins->ChangeSkin(1);  // the old rig lacks it
    EXPECT_TRUE(shownNew());
    EXPECT_FALSE(shownOld());

    TrapBomb* bomb = Manager()->Map()->bombAll.at(0).get();
    ASSERT_NE(bomb, nullptr);
    // With no delay the countdown begins at once, which the waits below count on.
    bomb->timeDelay = 0;
    bomb->Init();
    // A second start does not replace the first: both countdowns run, and each one adds a blast.
    bomb->Init();
    Seconds(1.1);
    // About a second in, both countdowns are still running and neither has gone off.
    EXPECT_EQ(bomb->timesExploded, 0);
    Seconds(2.1);
    EXPECT_EQ(bomb->txtBomb->text, "0");
    // After 3.2 s in all both have reached zero, and each has counted its own blast.
    EXPECT_EQ(bomb->timesExploded, 2);
    EXPECT_FALSE(bomb->objBomb->activeSelf());
    // The blast picture is shown briefly after the bomb is gone and is hidden again within this
    // time.
    Seconds(0.3);
    EXPECT_FALSE(bomb->objDead->activeSelf());
}

TEST_F(GreenRedLightTest, ARandomMoverWithinReachStandsForAFrameThenHeadsOff) {
    engine::GameObject* object = engine::GameObject::Create("Mover");
    auto* mover = object->AddComponent<RandomMovement>();
    // One frame lets the component work out its bounds from the screen before they are read.
    Frames(1);
    // The bounds use whole-number division on the screen size: 2 x 540 / 10 is 108 for the left
    // edge and 9 x 960 / 10 is 864 for the top.
    EXPECT_EQ(mover->minX, static_cast<float>((2 * 540) / 10));
    EXPECT_EQ(mover->maxY, static_cast<float>((9 * 960) / 10));
    const engine::Vector3 start = object->transform()->position();
    mover->targetX = start.x + 0.4f;  // within reach: it stands this frame and draws a new target
    mover->targetY = start.y;
    Frames(1);
    // Exact equality is meant, because the mover takes no step in the frame in which it draws a
    // new target.
    EXPECT_EQ(object->transform()->position(), start);
    EXPECT_NE(mover->targetX, start.x + 0.4f);
    Frames(1);
    const float moved = (object->transform()->position() - start).Length();
    // One frame moves it by at most one step however far the new target is; the small addition
    // allows for float rounding.
    EXPECT_LE(moved, RandomMovement::kStep + 1e-4f);
}

}  // namespace

namespace {
// Without the scene: a manager's stored map and a skin switcher with nothing to draw from.
class GreenRedLightPiecesTest : public MasterSceneFixture {
protected:
    // No scene is registered and the master is not launched, so the components below stand on a
    // bare object and hold just what the tests give them.
    void SetUp() override { SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, 540, 960); }
};

TEST_F(GreenRedLightPiecesTest, WithOneMapTheStoredIndexStaysOnItAndAnEmptySkinListKeepsTheSkin) {
    engine::GameObject* host = engine::GameObject::Create("GreenRedLight");
    auto* game = host->AddComponent<GreenRedLightManager>();
    game->objMaps = {"only"};
    game->SetLevelNormal(1);
    // Index 1 is past a list of one, and the usual return to map 1 would be outside it too, so 0
    // is stored.
    EXPECT_EQ(engine::Prefs::GetInt(GreenRedLightManager::kLevelKey, -1), 0) << "nothing lies past a single map";
    engine::Prefs::SetInt(GreenRedLightManager::kLevelKey, 4);
    // Reading follows the same rule: a bad stored value falls back to map 1 if there is one, and
    // here to 0.
    EXPECT_EQ(game->GetLevelNormal(), 0);
    game->objMaps = {"a", "b", "c"};
    game->SetLevelNormal(3);
    // With three maps index 3 is the first past the end and wraps to 1, while 2 is the last valid
    // one and is stored unchanged below.
    EXPECT_EQ(engine::Prefs::GetInt(GreenRedLightManager::kLevelKey, -1), 1);
    game->SetLevelNormal(2);
    EXPECT_EQ(engine::Prefs::GetInt(GreenRedLightManager::kLevelKey, -1), 2);

    auto* skins = host->AddComponent<SkinManagerSquid>();
    skins->numSkinNow = 2;
    // With no names there is nothing to draw from, so the current number must stay as it is
    // instead of being used as an index into an empty list.
    skins->ChangeSkinRandom();
    EXPECT_EQ(skins->numSkinNow, 2);
    // The other switcher is held to the same rule.
    auto* one = host->AddComponent<SkinManagerAll>();
    one->numSkinNow = 1;
    one->ChangeSkinRandom();
    EXPECT_EQ(one->numSkinNow, 1);
    // Each name has to be found in at least one of the listed rigs, so a single unknown name fails
    // the whole check.
    EXPECT_FALSE(CheckSkinNames({"green_456", "no_such_skin"}, {"runner_old", "runner_new"}, "test"));
    EXPECT_TRUE(CheckSkinNames({"green_456", "gold_runner"}, {"runner_old", "runner_new"}, "test"));
}
}  // namespace
