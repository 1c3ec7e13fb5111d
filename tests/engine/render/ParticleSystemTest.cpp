// Particle systems on the headless frame clock: emission, bursts, stopping, spaces, and drawing.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticleRenderer.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Runs particle systems through whole frames of the headless clock and checks how many particles
// exist, where they are and what gets drawn. Most tests take a quiet, inactive system from Make,
// configure it, activate its object, run time with Seconds or Runtime::StepFrames, and then read
// the counts. The runtime, time scale, renderer and UI system are shared by the whole program, so
// the fixture resets the runtime around each test, loops over several cases reset it again, and
// the drawing tests shut the renderer down themselves.
constexpr int kFramesPerSecond = 60;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    // A quiet system (nothing until configured), made inactive so its settings are in place before
    // it plays on activation.
    ParticleSystem* Make(const char* name = "fx", Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetActive(false);
        ParticleSystem* s = AddWorldParticles(go);
        s->rateOverTime = 0;
        s->useAutoRandomSeed = false;
        s->randomSeed = 42;
        // With no speed and a point shape a particle stays where it was emitted, so tests can
        // compare positions exactly.
        s->startSpeed = 0;
        s->shape = ParticleShape::Point;
        return s;
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product a hair under a whole
    // number doesn't lose one: 1.3 s gives 78.5, cut to 78 frames.
    static void Seconds(float s) { Runtime::StepFrames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }
};

TEST_F(ParticleSystemTest, RateEmissionOverOneSecondAndFastForward) {
    ParticleSystem* s = Make();
    s->rateOverTime = 30;
    // Ten seconds outlast the run, so no particle dies and the count equals the number emitted,
    // give or take one at the frame edges.
    s->startLifetime = 10;
    s->gameObject()->SetActive(true);  // plays on activation
    Seconds(1);
    EXPECT_NEAR(s->particleCount(), 30, 1);

    // Fast-forwarding shows the same particles at once, with no frames run.
    ParticleSystem* other = Make("prewarmed");
    other->rateOverTime = 30;
    other->startLifetime = 10;
    other->playOnAwake = false;
    other->gameObject()->SetActive(true);
    other->Simulate(2.f);
    EXPECT_NEAR(other->particleCount(), 60, 1);
    EXPECT_TRUE(other->isPlaying());
}

TEST_F(ParticleSystemTest, SeededBurstsRepeatTheirCountAndFireEachCycle) {
    // Each call builds another system without resetting the runtime and counts only that system's
    // particles. One frame is enough because the burst is due at time 0, and the 0.2 s lifetime
    // outlasts it.
    auto burstCount = [this](uint32_t seed) {
        ParticleSystem* s = Make();
        s->randomSeed = seed;
        s->startLifetime = 0.2f;
        s->duration = 1;
        s->bursts = {{.time = 0, .count = {5, 50}}};
        s->gameObject()->SetActive(true);
        Runtime::StepFrames(1);
        return s->particleCount();
    };
    int first = burstCount(7);
    EXPECT_GE(first, 5);
    EXPECT_LE(first, 50);
    EXPECT_EQ(burstCount(7), first);

    // A looping system fires its burst again at the start of every cycle.
    ParticleSystem* s = Make();
    s->startLifetime = 10;
    s->duration = 0.5f;
    s->bursts = {{.time = 0.1f, .count = 4}};
    s->gameObject()->SetActive(true);
    // The run ends before the burst due at 1.6 s, and the long lifetime keeps the earlier ones: 3
    // bursts of 4 make 12. Looping isn't set here, so the test counts on it being the default.
    Seconds(1.3f);
    EXPECT_EQ(s->particleCount(), 12);  // at 0.1, 0.6 and 1.1 s
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishAndNotifiesOnceAfterTheLast) {
    ParticleSystem* s = Make();
    s->loop = false;
    s->duration = 1;
    s->rateOverTime = 10;
    s->startLifetime = 0.5f;
    int stops = 0;
    double stoppedAt = -1;
    s->onStopped = [&] {
        ++stops;
        stoppedAt = Time::time;
    };
    s->gameObject()->SetActive(true);
    // Emission ends at 1 s, but particles born after 0.7 s live for 0.5 s and so are still there
    // at 1.2 s. The callback has to wait for them.
    Seconds(1.2f);
    EXPECT_FALSE(s->isEmitting());
    EXPECT_GT(s->particleCount(), 0);  // the last ones are still alive
    EXPECT_EQ(stops, 0);
    // Runs on to 2.2 s, well past the last death near 1.5 s, so a second notification would show
    // up.
    Seconds(1);
    EXPECT_EQ(stops, 1);
    EXPECT_NEAR(stoppedAt, 1.5, 0.05);
    EXPECT_FALSE(s->IsAlive());
}

TEST_F(ParticleSystemTest, StopAgainstStopAndClear) {
    struct Case {
        ParticleStopBehavior behavior;
        bool emptyAtOnce;
    };
    for (const Case& c : {Case{ParticleStopBehavior::StopEmitting, false},
                          Case{ParticleStopBehavior::StopEmittingAndClear, true}}) {
        Runtime::Reset();
        ParticleSystem* s = Make();
        s->rateOverTime = 20;
        s->startLifetime = 1;
        int stops = 0;
        s->onStopped = [&] { ++stops; };
        s->gameObject()->SetActive(true);
        Seconds(0.5f);
        int before = s->particleCount();
        s->Stop(true, c.behavior);
        EXPECT_EQ(s->particleCount() == 0, c.emptyAtOnce);
        // Clearing has to notify inside Stop itself, before another frame runs, while plain
        // stopping still has particles to wait for.
        EXPECT_EQ(stops, c.emptyAtOnce ? 1 : 0);
        Seconds(0.2f);
        EXPECT_LE(s->particleCount(), before);  // nothing new after the stop
        // By the end of this, 1.2 s have passed since the stop, more than the 1 s lifetime, so
        // both cases must have notified exactly once.
        Seconds(1);
        EXPECT_EQ(s->particleCount(), 0);
        EXPECT_EQ(stops, 1);
    }
}

TEST_F(ParticleSystemTest, EmissionOverDistanceCountsTheWayTravelled) {
    ParticleSystem* s = Make();
    s->simulationSpace = ParticleSpace::World;
    s->rateOverDistance = 2;  // per world unit
    s->startLifetime = 10;
    s->gameObject()->SetActive(true);
    Runtime::StepFrames(1);
    EXPECT_EQ(s->particleCount(), 0);  // standing still throws nothing
    // Ten steps of 0.5 units make 5 units, and 2 particles per unit make 10. Make set the rate
    // over time to 0, so distance is the only source.
    for (int i = 0; i < 10; ++i) {
        s->transform()->Translate({0.5f, 0, 0});
        Runtime::StepFrames(1);
    }
    EXPECT_NEAR(s->particleCount(), 10, 1);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindWhileLocalOnesFollow) {
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        Runtime::Reset();
        ParticleSystem* s = Make();
        s->simulationSpace = space;
        s->startLifetime = 10;
        s->playOnAwake = false;
        s->gameObject()->SetActive(true);
        s->Emit(1);
        Runtime::StepFrames(1);
        s->transform()->SetPosition({3, 0, 0});
        Runtime::StepFrames(1);
        // The particle was born at the origin before the move: in World space it still reads x =
        // 0, in Local space it went along to x = 3.
        Vector3 at = s->WorldPositionOf(s->particles().front());
        EXPECT_FLOAT_EQ(at.x, space == ParticleSpace::World ? 0.f : 3.f);
    }
}

TEST_F(ParticleSystemTest, StopActionsRunAfterTheLastParticle) {
    for (ParticleStopAction action : {ParticleStopAction::Disable, ParticleStopAction::Destroy}) {
        Runtime::Reset();
        ParticleSystem* s = Make();
        s->playOnAwake = false;
        s->startLifetime = 0.25f;
        s->stopAction = action;
        s->gameObject()->SetActive(true);
        // The later checks go through this handle and not through s, because the Destroy case
        // takes the component away with its object. A Ref to a destroyed object tests false.
        Ref<GameObject> owner(s->gameObject());
        s->Emit(5);
        Seconds(0.1f);
        ASSERT_TRUE(owner);
        EXPECT_TRUE(owner->activeSelf());
        Seconds(0.5f);
        if (action == ParticleStopAction::Destroy) {
            EXPECT_FALSE(owner);
        } else {
            ASSERT_TRUE(owner);
            EXPECT_FALSE(owner->activeSelf());
        }
    }
}

TEST_F(ParticleSystemTest, FrozenAtTimeScaleZeroAndWhilePaused) {
    ParticleSystem* s = Make();
    s->rateOverTime = 30;
    s->startLifetime = 10;
    s->startSpeed = 2;
    s->gameObject()->SetActive(true);
    Seconds(0.5f);
    int count = s->particleCount();
    Vector3 first = s->particles().front().position;
    Time::timeScale = 0;
    Seconds(1);
    EXPECT_EQ(s->particleCount(), count);
    EXPECT_EQ(s->particles().front().position, first);
    // The scale goes back to 1 before Pause, so that the pause alone can hold the count in the
    // next second.
    Time::timeScale = 1;
    s->Pause();
    Seconds(1);
    EXPECT_EQ(s->particleCount(), count);
    // Play carries on with the existing particles: starting over would give only about 15 after
    // half a second, no more than the count taken before.
    s->Play();
    Seconds(0.5f);
    EXPECT_GT(s->particleCount(), count);
}

TEST_F(ParticleSystemTest, ChildrenPlayStopAndFastForwardWithTheirParent) {
    ParticleSystem* parent = Make("parent");
    ParticleSystem* child = Make("child", parent->transform());
    for (ParticleSystem* s : {parent, child}) {
        s->playOnAwake = false;
        s->rateOverTime = 10;
        s->startLifetime = 10;
    }
    parent->gameObject()->SetActive(true);
    child->gameObject()->SetActive(true);
    parent->Simulate(1);
    EXPECT_NEAR(child->particleCount(), 10, 1);
    parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->particleCount(), 0);
    parent->Play();
    Seconds(0.5f);
    EXPECT_NEAR(child->particleCount(), 5, 1);
    // Leaving the children out advances the parent alone, so the child keeps the 5 particles from
    // its half second of play.
    parent->Simulate(1, /*withChildren=*/false);
    EXPECT_NEAR(child->particleCount(), 5, 1);
}

TEST_F(ParticleSystemTest, LifetimeCurvesShapeColourAndSize) {
    ParticleSystem* s = Make();
    s->playOnAwake = false;
    s->startLifetime = 1;
    s->startSize = 2;
    s->startColor = Color::red();
    s->colorOverLifetime = Gradient::FadeOut();
    s->sizeOverLifetime.keys = {{0.f, 0.f}, {1.f, 1.f}};
    s->gameObject()->SetActive(true);
    s->transform()->SetLocalScale({3, 1, 1});  // the larger axis scales the size
    s->Emit(1);
    // Half of the 1 s lifetime: alpha has faded to 0.5 and the size curve has risen to 0.5, which
    // makes 2 x 0.5 x 3 = 3.
    Seconds(0.5f);
    const Particle& p = s->particles().front();
    EXPECT_NEAR(s->ColorOf(p).a, 0.5f, 0.02f);
    EXPECT_NEAR(s->SizeOf(p), 2 * 0.5f * 3, 0.1f);
    s->startColor = Color::blue();  // set while playing: later particles only
    s->Emit(1);
    EXPECT_EQ(s->particles().front().startColor, Color::red());
    EXPECT_EQ(s->particles().back().startColor, Color::blue());
}

TEST_F(ParticleSystemTest, DrawnInTheWorldThroughTheCamera) {
    render_test::SmallWorldScreen(Color::black());
    ParticleSystem* s = Make();
    s->playOnAwake = false;
    s->look = ParticleLook::Square;
    s->startSize = 2;
    s->startLifetime = 5;
    s->startColor = Color::green();
    s->gameObject()->SetActive(true);
    s->transform()->SetPosition({4, 0, 0});
    s->Emit(1);
    Renderer::Render();
    // At 10 pixels per unit the particle is centred 40 pixels right of the middle, and its size of
    // 2 reaches 10 pixels to either side.
    EXPECT_PIXEL(*Renderer::offscreen(), 90 + 40, 160, Color::green());
    // This point is about 12.7 pixels from the centre, so a round particle of radius 10 would miss
    // it.
    EXPECT_PIXEL(*Renderer::offscreen(), 90 + 40 + 9, 160 + 9, Color::green());  // a square's corner
    EXPECT_PIXEL(*Renderer::offscreen(), 90, 160, Color::black());
    Renderer::Shutdown();
}

TEST_F(ParticleSystemTest, UiParticlesDrawAboveTheImageBeneathThem) {
    UISystem::Reset();
    ASSERT_TRUE(Renderer::InitOffscreen(540, 960));
    UISystem::SetScreenSize(540, 960);
    Renderer::AddScreenLayer(0, [](Painter& p) { UISystem::Draw(p); });
    GameObject* root = ui::CreateUIObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* back = ui::CreateUIObject("back", root->transform());
    static_cast<RectTransform*>(back->transform())->SetSizeDelta({600, 600});
    back->AddComponent<Image>()->color = Color::blue();
    GameObject* fx = ui::CreateUIObject("fx", root->transform());
    ParticleSystem* s = AddUIParticles(fx);
    s->playOnAwake = false;
    s->rateOverTime = 0;
    s->startSpeed = 0;
    s->startSize = 100;  // reference px: 50 screen px at this size
    s->startLifetime = 5;
    s->startColor = Color::red();
    s->Emit(1);
    Renderer::Render();
    EXPECT_PIXEL(*Renderer::offscreen(), 270, 480, Color::red());
    // Red reaches 25 pixels from the centre and the image, 300 pixels wide on screen, reaches 150,
    // so 40 pixels out only the image shows.
    EXPECT_PIXEL(*Renderer::offscreen(), 270 + 40, 480, Color::blue());  // the image around it
    Renderer::Shutdown();
    UISystem::Reset();
}

}  // namespace
