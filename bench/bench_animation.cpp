// Animation work per frame: 100 skeletons of 20 bones mixing two animations, 50 animators blending
// clips, and 20 particle systems of 200 particles; each timed on its update and on an offscreen draw
// at 540 x 960. Reports the median frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// A chain of 20 bones, each with a box, and two animations turning every bone.
std::shared_ptr<const RigData> ChainRig() {
    nlohmann::json rig;
    rig["bones"] = nlohmann::json::array();
    rig["slots"] = nlohmann::json::array();
    nlohmann::json attachments = nlohmann::json::array();
    nlohmann::json swing = nlohmann::json::array(), sway = nlohmann::json::array();
    for (int i = 0; i < 20; ++i) {
        std::string name = "b" + std::to_string(i);
        nlohmann::json bone = {{"name", name}};
        // Bone 0 gets no parent key and so is the root. Each later bone names the one before it,
        // already in the list, and sits 0.3 along it, the width of one box, so the boxes run on
        // from each other.
        if (i > 0) bone["parent"] = "b" + std::to_string(i - 1), bone["x"] = 0.3;
        rig["bones"].push_back(bone);
        rig["slots"].push_back({{"name", name}, {"bone", name}, {"attachment", "box"}});
        attachments.push_back(
            {{"slot", name}, {"name", "box"}, {"width", 0.3}, {"height", 0.1}, {"color", "#88CCFF"}});
        swing.push_back(
            {{"bone", name}, {"rotate", {{{"time", 0}, {"value", 0}}, {{"time", 1}, {"value", 20}}}}});
        // The two loops differ in length, 1 s and 0.7 s, so they line up again only every 7 s and
        // the mixed pose keeps changing from frame to frame.
        sway.push_back(
            {{"bone", name}, {"rotate", {{{"time", 0}, {"value", -10}}, {{"time", 0.7}, {"value", 10}}}}});
    }
    rig["skins"] = {{{"name", "default"}, {"attachments", attachments}}};
    rig["animations"] = {{{"name", "swing"}, {"duration", 1}, {"bones", swing}},
                         {{"name", "sway"}, {"duration", 0.7}, {"bones", sway}}};
    return ParseRig(rig, "bench_chain");
}

// Sorts the caller's samples in place. An even count gives the upper of the two middle values: of
// 4 samples, the third smallest. With no samples the counter is left out.
void MedianOf(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) state.counters["median_us"] = micros[micros.size() / 2];
}

void Camera540x960() {
    Renderer::InitOffscreen(540, 960);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>()->orthographicSize = 10;
}

// The camera and the scene are made after the reset, which would otherwise clear them, and `build`
// runs once, outside the timing.
template <class Build>
void RunScene(benchmark::State& state, Build build, bool draw) {
    Runtime::Reset();
    Camera540x960();
    build();
    // These frames go untimed, so first-frame work stays out of the samples.
    Runtime::StepFrames(3);
    std::vector<double> micros;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (draw) {
            // Nothing steps the scene here, so each sample paints the same frozen pose and holds
            // no update work.
            Renderer::Render();
        } else {
            Runtime::StepFrames(1);
        }
        // The clock is read before the vector grows, so a reallocation never lands in a sample.
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    MedianOf(state, micros);
    Renderer::Shutdown();
    Runtime::Reset();
}

void BuildSkeletons() {
    // Parsed once and shared by all 100 skeletons; only the animation state is separate for each.
    auto rig = ChainRig();
    for (int i = 0; i < 100; ++i) {
        auto* s = GameObject::Create("rig")->AddComponent<WorldSkeleton>();
        // A 10 by 10 grid one unit apart, from -5 to 4 on both axes: skeleton 37 stands at (2,
        // -2).
        s->transform()->SetPosition({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 5, 0});
        s->SetRigData(rig);
        s->state()->defaultMix = 0.5f;
        s->state()->SetAnimation(0, "swing", true);
        s->state()->SetAnimation(0, "sway", true);      // mixing for the first half second
        // The mix must not finish, or later frames would pose one animation instead of two. After
        // an hour of scene time it is only 0.36 % through.
        s->state()->GetCurrent(0)->mixDuration = 1e6f;  // and for the whole run
    }
}

void BuildAnimators() {
    // Both curves depend on `to`: clip(1.2f) ends at scale 1.2 and 108 degrees, clip(2) at scale 2
    // and 180 degrees.
    auto clip = [](float to) {
        auto c = std::make_shared<AnimationClip>();
        c->duration = 1;
        c->loop = true;
        ClipCurve scale{"", ClipProperty::Scale, {{0, {1, 1}, {}, {}}, {1, {to, to}, {}, {}}}};
        ClipCurve turn{"", ClipProperty::Rotation, {{0, {0}, {}, {}}, {1, {90 * to}, {}, {}}}};
        c->curves = {scale, turn};
        return c;
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"Blend", AnimatorParameterType::Float, 0.5f}};
    AnimatorState blend;
    blend.name = "Move";
    blend.blendParameter = "Blend";
    // Thresholds pair with the motions by index. Blend stays at 0.5, halfway between them, so both
    // clips count in every frame; at 0 or 1 a single clip would decide the pose.
    blend.thresholds = {0, 1};
    blend.motions = {{clip(1.2f), {}, true}, {clip(2), {}, true}};
    controller->states = {blend};
    for (int i = 0; i < 50; ++i)
        GameObject::Create("animated")->AddComponent<Animator>()->SetController(controller);
}

void BuildParticles() {
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("fx");
        // Five columns and four rows, three units apart: system 7 stands at (0, -1).
        go->transform()->SetPosition(
            {static_cast<float>(i % 5) * 3 - 6, static_cast<float>(i / 5) * 3 - 4, 0});
        ParticleSystem* p = AddWorldParticles(go);
        p->maxParticles = 200;
        // 400 a second living one second would make 400, so the cap of 200 is what limits the
        // count. It is reached after about half a second, and new particles keep replacing those
        // that die.
        p->rateOverTime = 400;
        p->startLifetime = 1;
        p->startSize = 0.2f;
        p->startSpeed = 2;
        p->colorOverLifetime = Gradient::FadeOut();
        // A fixed seed keeps the particles alike between runs. It has to be set before Simulate,
        // which already emits.
        p->useAutoRandomSeed = false;
        p->Simulate(1);  // full: 200 alive
    }
}

void BM_Skeletons100Update(benchmark::State& s) {
    RunScene(s, BuildSkeletons, false);
}
void BM_Skeletons100Draw(benchmark::State& s) {
    RunScene(s, BuildSkeletons, true);
}
// There is no draw twin for this one: the animated objects get no renderer, so a draw would time
// an empty picture.
void BM_Animators50Update(benchmark::State& s) {
    RunScene(s, BuildAnimators, false);
}
void BM_Particles20x200Update(benchmark::State& s) {
    RunScene(s, BuildParticles, false);
}
void BM_Particles20x200Draw(benchmark::State& s) {
    RunScene(s, BuildParticles, true);
}

}  // namespace

BENCHMARK(BM_Skeletons100Update)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Skeletons100Draw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Animators50Update)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Particles20x200Update)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Particles20x200Draw)->Unit(benchmark::kMicrosecond);
