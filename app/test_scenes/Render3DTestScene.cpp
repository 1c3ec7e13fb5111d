/*
 * Builds the road scene, then adds a wall that topples on a timer and a button that cycles the
 * sky. The wall moves by itself each frame, while the sky changes only on a press, for the scene
 * id handed over at build time. Textures are defined in code under names that the sprite and the
 * sky refer to, so each definition comes before its use.
 */
#include "app/test_scenes/Render3DTestScene.h"

#include <algorithm>
#include <string>

#include "app/test_scenes/RoadScene.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Sky.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Textures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/UiBuild.h"

using namespace engine;

namespace {
namespace Colors = UiBuild::Colors;

constexpr float kFallStart = 1;  // seconds after the scene starts
constexpr float kFallSeconds = 1.5f;

// Tips the wall over backwards about its foot, easing in as a falling slab does.
struct WallFall : Behaviour {
    float elapsed = 0;
    // The angle is worked out from the total time, not added up, so it starts at 0, ends at 90 and
    // stays there. Halfway, 1.75 seconds in, t is 0.5 and the tilt 90 * 0.25 = 22.5 degrees.
    void Update() override {
        elapsed += Time::deltaTime;
        float t = std::clamp((elapsed - kFallStart) / kFallSeconds, 0.f, 1.f);
        transform()->SetLocalRotation(Quaternion::Euler(90 * t * t, 0, 0));
    }
};

// Steps through the skies on each press.
struct SkySwitch : Behaviour {
    int sceneId = 0;
    int index = 0;
    Ref<Text> label;
    void Next() {
        // Index 0 stands for the gradient the label starts with, so the first press gives the
        // picture, the second the colour and the third the gradient again. The 3 must match the
        // names and the branches below.
        index = (index + 1) % 3;
        const char* names[] = {"gradient", "picture", "colour"};
        if (index == 0)
            Sky::Set(SkyLook::Gradient(Color::FromHex(0x3A7BD5), Color::FromHex(0xCFE8FF)), sceneId);
        if (index == 1) Sky::Set(SkyLook::Picture("sky_dusk"), sceneId);
        if (index == 2) Sky::Set(SkyLook::Solid(Color::FromHex(0x2B1B3D)), sceneId);
        if (label) label->text = std::string("sky: ") + names[index];
    }
};

void BuildWall(Transform* parent) {
    Textures::Define("wall_picture",
                     {TexturePattern::Dots, 64, 48, 4, Color::FromHex(0x8E5A3C), Color::FromHex(0xF2D0A4)});
    GameObject* wall = GameObject::Create("Wall", parent);
    wall->transform()->SetLocalPosition({0, 0, 16});
    wall->AddComponent<WallFall>();
    auto* picture = wall->AddComponent<SpriteRenderer>();
    picture->sprite = "wall_picture";
    picture->size = {4, 3};
    picture->pivot = {0.5f, 0};  // stands on its foot and falls about it
    GameObject* caption = GameObject::Create("WallText", wall->transform());
    // Half the wall's height of 3 up, and slightly off its plane so text and picture don't
    // coincide. As a child it falls with the wall.
    caption->transform()->SetLocalPosition({0, 1.5f, -0.05f});
    auto* text = caption->AddComponent<TextMesh>();
    text->text = "FALL";
    text->size = 1.2f;
    text->bold = true;
    text->color = Color::FromHex(0x1E2A3A);
}

void BuildRender3DTest(Scene& scene) {
    Textures::Define(
        "sky_dusk", {TexturePattern::Gradient, 4, 64, 1, Color::FromHex(0xFF9A62), Color::FromHex(0x4B2A6B)});
    // Must come before the wall, which is hung on the Road3D object found by name in the next
    // step.
    BuildRoadScene(nullptr, scene.id);
    BuildWall(GameObject::Find("Road3D")->transform());

    GameObject* canvasObject = ui::CreateUIObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = canvasObject->transform();
    auto* skies = canvasObject->AddComponent<SkySwitch>();
    skies->sceneId = scene.id;
    skies->label = UiBuild::Label("txtSky", canvas,
                                  {.text = "sky: gradient",
                                   .anchor = {0.5f, 0.93f},
                                   .size = {800, 100},
                                   .fontSize = Theme::TextSize::kBody,
                                   .color = Colors::kPaper,
                                   .bold = true});
    auto* button = UiBuild::LabelledButton(
        "btnSky", canvas,
        {.caption = "SKY", .anchor = {0.5f, 0.08f}, .size = {300, 140}, .color = Colors::kMint});
    button->onClick.AddListener(skies, [skies] { skies->Next(); });
}

}  // namespace

void RegisterRender3DTestScene() {
    SceneManager::RegisterScene(kRender3DTestSceneKey, BuildRender3DTest);
}
