/*
 * Builds a fixed 3D road scene in one call and hands back pointers to its camera and ball.
 * BuildRoadScene defines the road texture and the sky, makes a root object that carries the
 * materials, and hangs the camera, light, road, gates, ball and particles below it. Part makes the
 * mesh objects, whose renderers point at materials held by the root's RoadMaterials component.
 * Sizes and places are constants and the particle seed is fixed, so repeated builds start from the
 * same layout.
 */
#include "app/test_scenes/RoadScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sky.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Textures.h"

using namespace engine;

namespace {

constexpr int kGates = 20;
constexpr float kRoadLength = 200;
constexpr float kRoadWidth = 6;
constexpr float kGateSpacing = 9;

// The mesh is shared through its shared_ptr, but the material is a plain pointer, so its owner
// must outlive the renderer. The position is local to `parent`.
MeshRenderer* Part(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, Vector3 position,
                   Material* material) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->sharedMaterial = material;
    return renderer;
}

// Kept for as long as the scene: renderers point at them.
struct RoadMaterials : Behaviour {
    Material road{"matRoad"}, pillar{"matPillar"}, ball{"matBall"}, bar{"matBar"};
};

}  // namespace

RoadScene BuildRoadScene(Transform* parent, int sceneId) {
    RoadScene out;
    Textures::Define("road_tiles",
                     {TexturePattern::Checks, 64, 64, 2, Color::FromHex(0x5A5F6E), Color::FromHex(0x7A8090)});
    Sky::Set(SkyLook::Gradient(Color::FromHex(0x3A7BD5), Color::FromHex(0xCFE8FF)), sceneId);

    GameObject* root = GameObject::Create("Road3D", parent);
    auto* materials = root->AddComponent<RoadMaterials>();
    materials->road.SetTexture("_BaseMap", "road_tiles");
    // The checks repeat once across the road and 200 / 1.93, about 103.6 times, along it; without
    // this scale one copy would stretch over the whole length.
    materials->road.SetTextureScale("_BaseMap", {1, kRoadLength / 1.93f});
    materials->pillar.SetColor("_BaseColor", Color::FromHex(0xE8505B));
    materials->bar.SetColor("_BaseColor", Color::FromHex(0xF9D56E));
    materials->ball.SetColor("_BaseColor", Color::FromHex(0x14B1AB));

    GameObject* eye = GameObject::Create("Camera3D", root->transform());
    eye->tag = "MainCamera";
    eye->transform()->SetPosition({0, 3, -6});
    eye->transform()->SetRotation(Quaternion::Euler(12, 0, 0));
    out.camera = eye->AddComponent<Camera>();
    out.camera->projection = CameraProjection::Perspective;
    out.camera->fieldOfView = 60;
    // The road ends at z = 190 and the camera stands at z = -6, so the far end is about 196 away
    // and stays within this distance.
    out.camera->farClipPlane = 250;
    out.camera->depthBuffer = true;
    out.camera->clearFlags = CameraClearFlags::Sky;

    GameObject* sun = GameObject::Create("Sun", root->transform());
    sun->transform()->SetRotation(Quaternion::Euler(40, -30, 0));
    sun->AddComponent<Light>()->intensity = 0.9f;

    // The road starts behind the camera: its near corners lie behind the near plane.
    Part("Road", root->transform(), Mesh::Plane({kRoadWidth, kRoadLength}), {0, 0, kRoadLength / 2 - 10},
         &materials->road);
    // One mesh serves all 40 pillars and one all 20 bars. A pillar 3 high centred at y = 1.5
    // stands on the road, and the bar, 0.4 high and centred at 3.2, rests on it from 3.0 to 3.4.
    auto pillar = Mesh::Box({0.4f, 3, 0.4f});
    auto bar = Mesh::Box({kRoadWidth + 0.4f, 0.4f, 0.4f});
    for (int i = 0; i < kGates; ++i) {
        GameObject* gate = GameObject::Create("Gate" + std::to_string(i), root->transform());
        // Gates run from z = 8 to 8 + 9 * 19 = 179, short of the road's end at 190.
        gate->transform()->SetLocalPosition({0, 0, 8 + kGateSpacing * static_cast<float>(i)});
        Part("PillarL", gate->transform(), pillar, {-kRoadWidth / 2, 1.5f, 0}, &materials->pillar);
        Part("PillarR", gate->transform(), pillar, {kRoadWidth / 2, 1.5f, 0}, &materials->pillar);
        Part("Bar", gate->transform(), bar, {0, 3.2f, 0}, &materials->bar);
        if (i < 10) {
            GameObject* label = GameObject::Create("Label", gate->transform());
            label->transform()->SetLocalPosition({0, 3.9f, 0});
            auto* text = label->AddComponent<TextMesh>();
            text->text = "GATE " + std::to_string(i + 1);
            text->size = 0.7f;
            text->bold = true;
            text->color = Color::white();
        }
    }
    MeshRenderer* ball =
        Part("Ball", root->transform(), Mesh::Sphere(0.6f, 20, 14), {0, 0.6f, 2}, &materials->ball);
    out.ball = ball->transform();

    GameObject* sparks = GameObject::Create("Sparks", root->transform());
    sparks->transform()->SetLocalPosition({0, 1.2f, 6});
    ParticleSystem* system = AddWorldParticles(sparks);
    system->shape = ParticleShape::Sphere;
    system->radius = 2.5f;
    system->startSpeed = 0.2f;
    system->startLifetime = 1000;
    system->startSize = {0.08f, 0.2f};
    system->look = ParticleLook::Square;
    system->startColor = ParticleColor::Between(Color::FromHex(0xFFF59D), Color::FromHex(0xFF8A65));
    // With no emission over time, the single Emit below fills the system to maxParticles, and the
    // long lifetime keeps that count steady while the scene is watched.
    system->rateOverTime = 0;
    system->maxParticles = 200;
    system->useAutoRandomSeed = false;
    system->randomSeed = 5;
    system->Emit(200);
    return out;
}
