// The flying chicken on the headless clock under the real master scene, with the microphone fed by a
// sample source the test sets: the voice step and its grace, the ceiling, the glide and the landing, the
// score and its ties, the egg, the ground piece, the score screen with the best, the tutorial key and
// the stars, the skin chooser, the permission flow and the camera it hides.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/catalogue/ListLevels.h"
#include "core/helpers/Helper.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/driver/Probes.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Models.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "platform/device/PermissionNames.h"
#include "games/common/MiniGame.h"
#include "games/common/skin_choosers/SkinChoosers.h"
#include "games/voice/common/MicrophoneStart.h"
#include "games/voice/flying_chicken/ChickenFly.h"
#include "games/voice/flying_chicken/ChickenUi.h"
#include "games/voice/flying_chicken/FlyManager.h"
#include "games/voice/flying_chicken/FlyingChickenScenes.h"
#include "core/level/CameraController.h"
#include "lobby/currency/CurrencyManager.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterSceneFixture.h"
#include "ui/end_screens/LoseScreens.h"

namespace {

using engine::Vector3;

// The loudness the microphone hears, as the test sets it from frame to frame.
struct SetLoudness : platform::SampleSource {
    // Shared with the fixture: the microphone owns this source, while the test changes the
    // loudness through its own pointer to the same float.
    std::shared_ptr<float> level;
    explicit SetLoudness(std::shared_ptr<float> l) : level(std::move(l)) {}
    // The level is read anew at each fill, so a change is heard from the next fill on. Equal
    // samples make the peak and the average the same, which keeps the expected volume simple.
    void Fill(int64_t, float* out, size_t count) override {
        for (size_t i = 0; i < count; ++i) out[i] = *level;
    }
};

// Drives the real level from the home screen: Open loads it, OpenGrounded takes it through the
// prompt and the permission to the ground, Hear sets the voice and lets frames pass, and LandAt
// forces an end. GoHome leaves the level, so a test can open it again.
class FlyingChickenTest : public MasterSceneFixture {
protected:
    static constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_CHICKEN_FLY;

    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, 540, 960);
        UsePermissions(platform::PermissionAnswer::Grant);
        engine::Models::RegisterAll();
        // The level's scenes are registered before the master scene is launched, so they are known
        // when Open asks for the level.
        RegisterFlyingChickenScenes();
        LaunchMaster();
    }
    void UsePermissions(platform::PermissionAnswer answer, bool grantedBefore = false) {
        platform::DeviceStandInSettings settings;
        settings.permissions.answer = answer;
        if (grantedBefore) settings.permissions.grantedAtStart = {platform::permission::kMicrophone};
        platform::Device::Use(settings);
        // Each new device gets a new source over the same loudness pointer, so Hear keeps working
        // when a test calls this again to change the answer.
        platform::Device::Microphone().UseSource(std::make_unique<SetLoudness>(loudness));
    }
    void Open() {
        Game()->LoadOnlyLevel(ToInt(kLevel));
        // A failed assertion in a helper returns from the helper only; the test that called it
        // goes on.
        ASSERT_TRUE(Settle());
        engine::Runtime::StepFrames(2);
        ASSERT_NE(Fly(), nullptr);
    }
    // Opened, the prompt pressed and the permission granted: the chicken waits on the ground.
    void OpenGrounded() {
        Open();
        if (Fly()->State() == "choosing") {  // after a scoring run: the player refuses the offer
            Fly()->uIChooseSkinAll->OnClickNoThank();
            ASSERT_TRUE(engine::Runtime::StepUntil([] { return Fly()->State() == "waiting"; }, 300));
        }
        // Pressing the prompt leads through the permission request, so the ground state comes some
        // frames later; the limit of 120 turns a hang into a failure.
        Fly()->StartGame();
        ASSERT_TRUE(engine::Runtime::StepUntil([this] { return Fly()->State() == "grounded"; }, 120));
        engine::Runtime::StepFrames(2);
    }
    void GoHome() {
        Game()->LoadHome();
        ASSERT_TRUE(Settle());
    }
    // Looked up at each call and not kept, because every opening of the level brings its own
    // manager and going home leaves Ins null.
    static FlyManager* Fly() { return FlyManager::Ins.get(); }
    static ChickenFly* Chicken() { return Fly()->chickenFly.get(); }
    static Vector3 At() { return Chicken()->transform()->localPosition(); }
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    // The loudness outlasts the call: frames stepped later with Frames still hear it until the
    // next Hear or a direct write.
    void Hear(float level, int frames) {
        *loudness = level;
        Frames(frames);
    }
    // The run ends on the ground at forward coordinate z: the chicken set there, armed, after its grace.
    void LandAt(float z) {
        // Two loud frames begin the flight, then silence lets the next frame take the quiet path.
        // Being on the ground is not enough to end a run: isFlyMoveUp must be set, and
        // timeDelayTalk is put below zero so that the grace does not hold the chicken still. One
        // frame then does the landing.
        Hear(0.2f, 2);
        *loudness = 0;
        Chicken()->transform()->SetLocalPosition({0, 0, z});
        Chicken()->isFlyMoveUp = true;
        Chicken()->timeDelayTalk = -1;
        Frames(1);
        ASSERT_TRUE(Fly()->isDoneGame);
    }
    // Text comes back as it is and other values through ProbeText, so tests can compare with plain
    // strings. An unknown probe gives a marker and does not fail by itself.
    static std::string Probe(const std::string& name) {
        auto value = engine::Probes::Read(name);
        if (!value) return "<none>";
        if (const auto* text = std::get_if<std::string>(&*value)) return *text;
        return engine::ProbeText(*value);
    }
    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }

    // Made by its initialiser, before SetUp runs, because SetUp already hands it to the
    // microphone's source.
    std::shared_ptr<float> loudness = std::make_shared<float>(0.f);
};

TEST_F(FlyingChickenTest, ItStandsStillUntilTheVoiceIsAboveAThirtiethAndRisesAsFastForAWhisperAsForAScream) {
    struct Case {
        float loudness;
        bool flies;
    };
    // The volume is 30 times the loudness and must be above 1: a thirtieth gives just 1 and stays
    // down, while 0.034 gives 1.02 and flies.
    for (const Case c : {Case{0, false}, Case{1.f / 30, false}, Case{0.034f, true}, Case{1, true}}) {
        SCOPED_TRACE(c.loudness);
        // A flight cannot be undone in place, so each case opens the level afresh and goes home at
        // its end.
        OpenGrounded();
        Hear(c.loudness, 30);
        EXPECT_EQ(Fly()->isBeginFly, c.flies);
        EXPECT_EQ(Probe("state"), c.flies ? "flying" : "grounded");
        if (c.flies) {
            // Ten frames of rise at 10 units a second and forward at 5, whatever the loudness.
            Fly()->chickenFly->transform()->SetLocalPosition({0, 0, 0});
            Hear(c.loudness, 10);
            // Ten frames at 60 a second are a sixth of a second: 1.667 up and 0.833 forward, the
            // same for 0.034 as for 1.
            EXPECT_NEAR(At().y, 10.f * 10 / 60, 1e-3);
            EXPECT_NEAR(At().z, 5.f * 10 / 60, 1e-3);
        } else {
            EXPECT_EQ(At(), Vector3::zero());
        }
        GoHome();
    }
}

TEST_F(FlyingChickenTest, TheGraceAfterTheLastLoudFrameLeavesChickenAndGaugeStill) {
    OpenGrounded();
    Hear(0.05f, 12);  // volume 1.5: the gauge shows 1.5 / 2.5
    EXPECT_FLOAT_EQ(Fly()->uIMicChicken->imgMic->fillAmount, 0.6f);
    // The product is formed in float and then widened, so its rounding, and with it the printed
    // text, matches the game's value.
    EXPECT_EQ(Probe("level"), engine::ProbeText(engine::ProbeValue{double(0.05f * 30)}));
    const Vector3 before = At();
    // Six frames at 60 a second use up the grace exactly; neither the position nor the gauge may
    // change within them.
    Hear(0, 6);  // the 0.1 s grace
    EXPECT_EQ(At(), before);
    EXPECT_FLOAT_EQ(Fly()->uIMicChicken->imgMic->fillAmount, 0.6f);
    Frames(2);  // then the glide: down and forward, the gauge empty
    EXPECT_LT(At().y, before.y);
    EXPECT_GT(At().z, before.z);
    EXPECT_FLOAT_EQ(Fly()->uIMicChicken->imgMic->fillAmount, 0);
}

TEST_F(FlyingChickenTest, AtTheCeilingItStillRisesAndAboveItWobbles) {
    OpenGrounded();
    // One loud frame starts the flight. The loudness then stays at 0.2, so all the frames below
    // are flown with the voice on.
    Hear(0.2f, 1);
    struct Case {
        float height;
        bool rises;
    };
    // The ceiling itself still counts as below: only a height greater than kCeiling stops the rise
    // and starts the wobble.
    for (const Case c : {Case{3.5f, true}, Case{ChickenFly::kCeiling, true}, Case{3.61f, false}, Case{4, false}}) {
        SCOPED_TRACE(c.height);
        Chicken()->transform()->SetLocalPosition({0, c.height, 2});
        // A single frame from a height set by hand, so one case's movement cannot spill into the
        // next.
        Frames(1);
        EXPECT_EQ(At().y > c.height, c.rises);
        EXPECT_EQ(Chicken()->isMoveZicZac, !c.rises);
        EXPECT_GT(At().z, 2.f) << "forward either way";
    }
    // Above it the holder swings; back under it, the swing pauses and the holder eases home.
    Chicken()->transform()->SetLocalPosition({0, 3.8f, 2});
    Frames(10);
    // The wobble moves the holder's own local position, apart from the chicken's height and
    // forward way, so it can be measured alone.
    const Vector3 swung = Chicken()->doMoveZicZac->transform()->localPosition();
    EXPECT_GT(swung.SqrLength(), 1e-4f);
    Chicken()->transform()->SetLocalPosition({0, 1, 2});
    Frames(10);  // the holder closes 5 x frame time of its way each frame: 0.42 of it is left
    EXPECT_FALSE(Chicken()->isMoveZicZac);
    EXPECT_LT(Chicken()->doMoveZicZac->transform()->localPosition().Length(), swung.Length() * 0.5f);
}

TEST_F(FlyingChickenTest, AChickenNeverAboveATenthNeverEndsItsRun) {
    OpenGrounded();
    Hear(0.2f, 1);  // the first flight: the wind blows
    // A loud frame can lift the chicken 10 / 60 = 0.167, already above a tenth. It is put back to
    // 0.08 before the silence, because a glide from the greater height would arm the landing.
    Chicken()->transform()->SetLocalPosition({0, 0.08f, 1});
    Hear(0, 60);
    // A second of silence is far more than the grace and the short way down, so the chicken is on
    // the ground while the run still counts as flying.
    EXPECT_EQ(At().y, 0.f);
    EXPECT_FALSE(Chicken()->isFlyMoveUp);
    EXPECT_FALSE(Fly()->isDoneGame);
    EXPECT_EQ(Probe("state"), "flying");
    // From above a tenth the glide arms the landing, and the touch-down ends the run.
    Hear(0.2f, 3);
    // Three loud frames climb to about 0.5. The glide then starts above a tenth and sets
    // isFlyMoveUp on its way, which is all that differs from the first half.
    Hear(0, 60);
    EXPECT_TRUE(Fly()->isDoneGame);
    EXPECT_EQ(Probe("state"), "landed");
}

TEST_F(FlyingChickenTest, ScoresAreHalfTheDistanceWithTiesToEven) {
    struct Case {
        float z;
        int score;
    };
    // The score is z / 2 rounded, with halves to the even number: 1 gives 0.5 and scores 0, 3
    // gives 1.5 and scores 2, 5 gives 2.5 and scores 2, 7 gives 3.5 and scores 4. A change to
    // rounding halves up would alter 1, 5 and 9.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{3, 2}, Case{4.9f, 2}, Case{5, 2}, Case{7, 4}, Case{9, 4},
                         Case{40, 20}})
        EXPECT_EQ(FlyManager::ScoreFor(c.z), c.score) << c.z;
}

TEST_F(FlyingChickenTest, TheGroundStepsBySevensUnderTheChicken) {
    struct Case {
        float z, place;
    };
    // The place is 7 times z / 7 rounded, halves to even: 10.5 / 7 = 1.5 gives 14, and 17.5 / 7 =
    // 2.5 gives 14 again, so at exact ties the steps are uneven.
    for (const Case c : {Case{0, 0}, Case{3.5f, 0}, Case{3.6f, 7}, Case{10.5f, 14}, Case{17.5f, 14}, Case{24.5f, 28}})
        EXPECT_FLOAT_EQ(MapLoop::PlaceFor(c.z), c.place) << c.z;
    OpenGrounded();
    Chicken()->transform()->SetLocalPosition({0, 2, 10.5f});
    // The frame also carries the chicken forward by 5 / 60, to about 10.58, which still rounds to
    // the piece at 14.
    Hear(0.2f, 1);
    auto* ground = engine::GameObject::Find("MapLoop");
    ASSERT_NE(ground, nullptr);
    EXPECT_FLOAT_EQ(ground->transform()->position().z, 14);
}

TEST_F(FlyingChickenTest, TheEggGrowsWithTheDistanceIsThrownAndRestsOnTheGround) {
    // The scale is (z + 4) / 40 * 3: an egg laid at the start has 0.3 and one at 36 has 3. The
    // landing at 12 below gives 1.2.
    for (const float z : {0.f, 6.f, 36.f}) EXPECT_FLOAT_EQ(EggSpawn::ScaleFor(z), (z + 4) / 40 * 3);
    OpenGrounded();
    LandAt(12);
    EggSpawn* egg = Fly()->eggSpawn.get();
    ASSERT_TRUE(egg->gameObject()->activeInHierarchy());
    // Taken before any further frame, since the throw carries the egg off at once; it must start
    // at the skin's pointMongGa.
    const Vector3 laidAt = egg->transform()->position();
    EXPECT_NEAR(laidAt.z, Fly()->chickenSkin->pointMongGa->position().z, 1e-4);
    Frames(2);  // the force acts over one fixed step: (0, 300, -50) on a body of mass 1
    EXPECT_GT(egg->rgEgg->velocity.y, 4.f);
    EXPECT_LT(egg->rgEgg->velocity.z, 0.f);
    Frames(20);
    // By now the egg has reached its full size. The resting height depends on that size, so it is
    // settled first.
    EXPECT_NEAR(egg->transform()->localScale().x, EggSpawn::ScaleFor(12), 1e-4);
    ASSERT_TRUE(engine::Runtime::StepUntil([egg] { return egg->IsResting(); }, 180));
    // The egg's centre rests at 0.65 of its scale, here 0.65 * 1.2 = 0.78, so a bigger egg lies
    // higher and does not sink in.
    EXPECT_NEAR(egg->transform()->position().y, 0.65f * EggSpawn::ScaleFor(12), 1e-3);
    Frames(30);
    EXPECT_NEAR(egg->transform()->position().y, 0.65f * EggSpawn::ScaleFor(12), 1e-3) << "it stays";
}

TEST_F(FlyingChickenTest, TheLandingSoundsBuzzesBurstsAndPutsTheWindAndTheSongAway) {
    OpenGrounded();
    Hear(0.2f, 10);
    EXPECT_TRUE(Fly()->fxWind->gameObject()->activeSelf()) << "the wind blows in flight";
    EXPECT_TRUE(Fly()->chickenSkin->aniChicken->GetBool("isFly"));
    EXPECT_FALSE(Fly()->objSingToPlay->activeSelf()) << "the hint goes at the first flight";
    // Cleared so that the list checked below holds the landing's buzz alone: one call, 70 long.
    platform::Device::Vibration().ClearCalls();
    // The recording is not cleared but marked, and the count below starts from this index. Either
    // landing clip will do, but only one of them may start.
    const size_t soundsBefore = engine::Audio::Recorded().events.size();
    LandAt(8);
    EXPECT_FALSE(Fly()->chickenSkin->aniChicken->GetBool("isFly"));
    EXPECT_FALSE(Fly()->fxWind->gameObject()->activeSelf());
    EXPECT_TRUE(Fly()->fxStun->isPlaying());
    EXPECT_TRUE(Fly()->fxExplo->isPlaying());
    EXPECT_FLOAT_EQ(Fly()->uIMicChicken->imgMic->fillAmount, 0);
    EXPECT_EQ(platform::Device::Vibration().Lengths(), std::vector<int>{70});
    int landings = 0;
    const auto& events = engine::Audio::Recorded().events;
    for (size_t i = soundsBefore; i < events.size(); ++i)
        if (events[i].kind == engine::AudioEventKind::STARTED &&
            (events[i].clip == "sfx_chicken_land_1" || events[i].clip == "sfx_chicken_land_2"))
            ++landings;
    EXPECT_EQ(landings, 1);
    // Eighteen frames are 0.3 s, a little more than the quarter second the song needs before it is
    // switched off.
    Frames(18);  // the song shrinks away over a quarter second
    EXPECT_FALSE(Fly()->objSong->activeSelf());
    // The run is over: loud or quiet, nothing moves any more.
    const Vector3 landed = At();
    Hear(0.3f, 30);
    EXPECT_EQ(At(), landed);
}

TEST_F(FlyingChickenTest, TheScoreScreenTheTutorialKeyAndTheStarsByScore) {
    struct Case {
        int score;
        int tutorial;
        bool stars;
    };
    // The scores sit on both sides of the two limits: the tutorial key is written from 5 and the
    // stars are given from 20.
    for (const Case c : {Case{4, 0, false}, Case{5, 1, false}, Case{19, 1, false}, Case{20, 1, true}}) {
        SCOPED_TRACE(c.score);
        // All that one case leaves behind is wiped before the level opens: the stored best and
        // tutorial key, the awarded games and the logged events. Otherwise a key from the 5 case
        // would bring up the chooser in the next one.
        engine::Prefs::DeleteAll();
        Game()->currencyManager->awardedGames.clear();
        back.analytics->records.clear();
        OpenGrounded();
        // Twice the score lands on an even distance, so no tie comes into the result.
        LandAt(2.f * c.score);
        EXPECT_EQ(Fly()->numScoreNow, c.score);
        EXPECT_FALSE(Fly()->uILoseHighscore->IsShown());
        engine::Runtime::StepSeconds(1.4);
        EXPECT_FALSE(Fly()->uILoseHighscore->IsShown()) << "1.5 s after the landing";
        engine::Runtime::StepSeconds(0.2);
        ASSERT_TRUE(Fly()->uILoseHighscore->IsShown());
        EXPECT_EQ(engine::Prefs::GetInt("TutChickenFly", 0), c.tutorial);
        EXPECT_EQ(engine::Prefs::GetInt("Highscore_Chic_Fly", 0), c.score);
        const auto& awarded = Game()->currencyManager->awardedGames;
        // Counted and not just looked up, so that stars given twice for one run would fail.
        EXPECT_EQ(std::count(awarded.begin(), awarded.end(), kLevel), c.stars ? 1 : 0);
        const auto wins = Events("level_win");
        // The end is logged as level_win for every score here, even those too low for the tutorial
        // key.
        ASSERT_EQ(wins.size(), 1u);
        EXPECT_EQ(IntParameter(wins[0], "level"), 0);
        EXPECT_EQ(TextParameter(wins[0], "mode_play"), "LVL_CHICKEN_FLY");
        GoHome();
    }
}

TEST_F(FlyingChickenTest, ANewBestShowsLiveButIsStoredAtTheEndAndAnEqualScoreIsNoBest) {
    // Stored before the level opens, because the label already shows this best when the chicken
    // stands ready.
    engine::Prefs::SetInt("Highscore_Chic_Fly", 5);
    OpenGrounded();
    EXPECT_EQ(Fly()->uIHighscore->txtHighscore->text, "BEST 5");
    Hear(0.2f, 1);
    Chicken()->transform()->SetLocalPosition({0, 2, 14});
    // One loud frame makes the game score the new place: z is about 14.08 and half of it rounds to
    // 7, above the stored 5.
    Hear(0.2f, 1);
    EXPECT_EQ(Fly()->uIHighscore->txtHighscore->text, "BEST 7") << "shown live";
    EXPECT_EQ(engine::Prefs::GetInt("Highscore_Chic_Fly", 0), 5) << "stored only at the end";
    LandAt(14);
    engine::Runtime::StepSeconds(1.6);
    EXPECT_EQ(engine::Prefs::GetInt("Highscore_Chic_Fly", 0), 7);
    EXPECT_TRUE(Fly()->uILoseHighscore->objectNewBest->activeSelf());
    GoHome();

    // The first run scored 7 and so set the tutorial key; this opening meets the chooser and
    // OpenGrounded refuses it.
    OpenGrounded();
    LandAt(14);  // 7 again: the same as the best
    engine::Runtime::StepSeconds(1.6);
    EXPECT_EQ(engine::Prefs::GetInt("Highscore_Chic_Fly", 0), 7);
    EXPECT_FALSE(Fly()->uILoseHighscore->objectNewBest->activeSelf());
    EXPECT_EQ(Fly()->uILoseHighscore->txtBestScore->text.find('7') != std::string::npos, true);
}

TEST_F(FlyingChickenTest, TheStartIsLoggedAtLevelZeroAndTheMasterCameraHidesWhileTheSceneLives) {
    // The prompt is not pressed here, so the start event belongs to opening the level and not to
    // beginning a run.
    Open();
    const auto starts = Events("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(IntParameter(starts[0], "level"), 0);
    EXPECT_EQ(TextParameter(starts[0], "mode_play"), "LVL_CHICKEN_FLY");
    engine::GameObject* master = Game()->mainCamera->gameObject();
    EXPECT_FALSE(master->activeSelf());
    engine::Camera* own = minigame::MainCamera();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->projection, engine::CameraProjection::Perspective);
    EXPECT_TRUE(own->depthBuffer);
    EXPECT_EQ(own->clearFlags, engine::CameraClearFlags::Sky);
    // Hiding the master camera follows the controller being enabled, not just the loading of the
    // scene; switching the controller off and on must give the camera back and take it again.
    Fly()->gameObject()->SetActive(false);
    EXPECT_TRUE(master->activeSelf()) << "shown while the controller is disabled";
    Fly()->gameObject()->SetActive(true);
    EXPECT_FALSE(master->activeSelf());
    GoHome();
    EXPECT_TRUE(master->activeSelf());
    EXPECT_EQ(Events("level_win").size(), 0u) << "leaving unlanded logs no end";
}

TEST_F(FlyingChickenTest, AfterAScoringRunTheChooserOpensAndAChosenSkinFlies) {
    OpenGrounded();
    EXPECT_FALSE(Fly()->uIChooseSkinAll->IsShow()) << "no chooser before the tutorial run";
    LandAt(10);
    // The chooser waits for the tutorial key, which is written only when the score screen comes,
    // 1.5 s after the landing; replaying sooner would show no offer.
    engine::Runtime::StepSeconds(1.6);
    ASSERT_EQ(engine::Prefs::GetInt("TutChickenFly", 0), 1);
    Game()->LoadLevelReplay();
    ASSERT_TRUE(Settle());
    Frames(2);
    ASSERT_TRUE(Fly()->uIChooseSkinAll->IsShow());
    EXPECT_EQ(Probe("state"), "choosing");
    EXPECT_FALSE(Fly()->doScaleSingToFly->gameObject()->activeSelf());
    UIChooseSkinAll* chooser = Fly()->uIChooseSkinAll.get();
    ASSERT_GE(chooser->numThemeOne, 1);
    // Kept before the click, to be compared with the model's name afterwards. It is at least 1, so
    // a chicken_0 left in place could not pass for the chosen one.
    const int chosen = chooser->numThemeOne;
    chooser->OnClickBtnOne();  // the first pick is free
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return Fly()->State() == "waiting"; }, 300));
    EXPECT_EQ(Fly()->chickenSkin->gameObject()->name, "chicken_" + std::to_string(chosen));
    EXPECT_TRUE(Fly()->doScaleSingToFly->gameObject()->activeSelf());
    Fly()->StartGame();
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return Fly()->State() == "grounded"; }, 120));
    Hear(0.2f, 20);
    // Twenty loud frames rise about 3.3, so passing 1 shows that the new model is carried by the
    // same flight.
    EXPECT_GT(At().y, 1.f);
    EXPECT_TRUE(Fly()->chickenSkin->aniChicken->GetBool("isFly"));
}

TEST_F(FlyingChickenTest, AChooserIndexOutsideTheModelsKeepsTheChicken) {
    OpenGrounded();
    ChickenSkin* before = Fly()->chickenSkin.get();
    // Five models make 0 to 4 the valid indices; 5 is the first one past the end. Each of these
    // must leave the current skin as it is.
    for (const int index : {-1, 5, 99}) {
        Fly()->uIChooseSkinAll->numChooseFinal = index;
        Fly()->ChangeAnimal();
        Frames(1);
        EXPECT_EQ(Fly()->chickenSkin.get(), before) << index;
    }
    // The two lists are matched by index, so a picture added to the chooser needs a model added
    // here too.
    EXPECT_EQ(Fly()->chickenAlls.size(), Fly()->uIChooseSkinAll->spriteSkin.size());
    EXPECT_EQ(Fly()->chickenAlls.size(), 5u);
}

TEST_F(FlyingChickenTest, ARefusalShowsTheWarningAndATapAsksOnceWithTheFlag) {
    // Replaces the granting device from SetUp, and must do so before the prompt is pressed.
    UsePermissions(platform::PermissionAnswer::Deny);
    Open();
    EXPECT_EQ(Probe("state"), "waiting");
    Fly()->StartGame();
    EXPECT_TRUE(Helper::IsPausePermission);
    EXPECT_EQ(Probe("state"), "permission");
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return Fly()->isNotAllowMic; }, 120));
    EXPECT_TRUE(Fly()->uIMicChicken->warningMessage->activeSelf());
    EXPECT_EQ(platform::Device::Permissions().DialogsShown(), 1);

    // The next tap lands on the prompt: its start and the game's press handler both ask; one dialog opens.
    Helper::IsPausePermission = false;
    // Only the answer changes and the device stays, so the dialog count runs on from 1 and the
    // second dialog shows up as 2.
    platform::Device::Permissions().SetAnswer(platform::permission::kMicrophone, platform::PermissionAnswer::Grant);
    // The pointer goes down and the start is called before the next frame, so both ways of asking
    // fall into one frame, as with a real tap on the prompt.
    engine::Input::InjectPointer({270, 400}, true);
    Fly()->StartGame();
    Frames(1);
    engine::Input::InjectPointer({270, 400}, false);
    Frames(1);
    EXPECT_TRUE(Helper::IsPausePermission);
    EXPECT_EQ(platform::Device::Permissions().DialogsShown(), 2);
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return Fly()->State() == "grounded"; }, 120));
    // Checked again once the grant is in, since a second request still waiting would have opened
    // its dialog by now.
    EXPECT_EQ(platform::Device::Permissions().DialogsShown(), 2);
    EXPECT_FALSE(Fly()->uIMicChicken->warningMessage->activeSelf());
    Hear(0.2f, 10);
    EXPECT_GT(At().y, 0.5f);
}

TEST_F(FlyingChickenTest, WithoutADeviceTheChickenStaysDownAndHomeStillWorks) {
    OpenGrounded();
    // The source is taken away only after the permission and the start have succeeded, so this is
    // a microphone that goes missing during play, not a refusal.
    platform::Device::Microphone().UseSource(nullptr);
    Frames(60);
    EXPECT_EQ(At(), Vector3::zero());
    EXPECT_EQ(Probe("mic"), "0");
    EXPECT_EQ(Probe("state"), "grounded");
    GoHome();
    // Leaving must clear the shared instance, or the next opening could find a manager of a scene
    // that is gone.
    EXPECT_EQ(FlyManager::Ins.get(), nullptr);
}

}  // namespace
