/*
 * Plays one looping clip and lets three buttons choose its pitch and the pitch shift of its output
 * group. The builder exposes the group's parameter and routes the source to the group first, then
 * applies the plain setting and starts the sound. Buttons and startup both go through Play, so
 * source, group and label change together; the probes read the source and the group directly.
 */
#include "app/test_scenes/PitchShiftTestScene.h"

#include <fmt/format.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/driver/Probes.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "ui/UiBuild.h"

namespace {

constexpr const char* kGroup = "PitchShiftTest";
constexpr const char* kParameter = "pitchBendTest";
constexpr float kFaster = 1.25f;

// Plays the loop and switches between the three ways of hearing it.
struct PitchShiftPlayer : engine::Behaviour {
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::Text> label;

    // Changes the sound as it runs without restarting it, so the three versions can be compared
    // mid-loop. The source must already be set, and the pitch must not be 0 when the tone is kept,
    // since it divides.
    void Play(float pitch, bool keepTone) {
        source->SetPitch(pitch);
        // The source's pitch raises speed and tone alike, and the group's shift undoes the tone
        // part: 1.25 times 1 / 1.25 = 0.8 gives 1. Otherwise the shift goes back to 1, or the last
        // choice would linger.
        engine::Audio::SetFloat(kParameter, keepTone ? 1.0f / pitch : 1.0f);
        float shift = 1;
        // Read back from the audio layer, so the label shows the value held there, such as "pitch
        // 1.25, group shift 0.80".
        engine::Audio::GetFloat(kParameter, shift);
        if (label)
            label->text = fmt::format("pitch {:.2f}, group shift {:.2f}\n{}", pitch, shift,
                                      pitch == 1.0f ? "as recorded"
                                      : keepTone    ? "faster, at its own tone"
                                                    : "faster and higher");
    }
    void OnDestroy() override {
        // The group's shift belongs to this scene.
        engine::Audio::SetGroupPitchShift(kGroup, 1.0f);
    }
};

void BuildPitchShiftTestScene(engine::Scene&) {
    engine::BuildScope scope;
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = {0.14f, 0.12f, 0.22f, 1};

    // Needed before the first Play, which reaches the group's shift only by this parameter name.
    engine::Audio::ExposeGroupParameter(kGroup, kParameter);
    engine::GameObject* speaker = engine::GameObject::Create("Loop");
    auto* source = speaker->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->SetOutputGroup(kGroup);
    source->SetLoop(true);
    source->SetClip(engine::AudioClip::Load("melodies/pitch_shift_test"));
    auto* player = speaker->AddComponent<PitchShiftPlayer>();
    player->source = source;

    engine::GameObject* hud = UiBuild::CanvasRoot("PitchShiftHud", 0);
    engine::Transform* canvas = hud->transform();
    UiBuild::Label("txtTitle", canvas,
                   {.text = "GROUP PITCH SHIFT",
                    .size = {900, 110},
                    .offset = {0, 760},
                    .fontSize = Theme::TextSize::kTitle,
                    .color = engine::Color::white(),
                    .bold = true});
    player->label = UiBuild::Label("txtState", canvas,
                                   {.text = "",
                                    .size = {900, 160},
                                    .offset = {0, 560},
                                    .fontSize = Theme::TextSize::kLine,
                                    .color = engine::Color::white(),
                                    .minFontSize = 10});
    player->label->raycastTarget = false;
    struct Choice {
        const char* name;
        const char* caption;
        float pitch;
        bool keepTone;
        float y;
    };
    for (const Choice& c : {Choice{"btnRecorded", "AS RECORDED", 1.0f, false, 250},
                            Choice{"btnFaster", "PITCH 1.25", kFaster, false, 50},
                            Choice{"btnFasterSameTone", "PITCH 1.25 + SHIFT", kFaster, true, -150}}) {
        auto* button = UiBuild::LabelledButton(
            c.name, canvas,
            {.caption = c.caption, .size = {720, 150}, .offset = {0, c.y}, .clickSound = false});
        // Pitch and tone are copied because c refers to a list that is gone once the loop ends,
        // long before a click.
        button->onClick.AddListener(
            [player, pitch = c.pitch, keepTone = c.keepTone] { player->Play(pitch, keepTone); });
    }
    // Fills the empty label and sets both values before the first sound.
    player->Play(1.0f, false);
    source->Play();

    engine::Probes::Publish(*player, "pitch", [source] { return static_cast<double>(source->pitch()); });
    engine::Probes::Publish(*player, "group_shift",
                            [] { return static_cast<double>(engine::Audio::GroupPitchShift(kGroup)); });
    engine::Probes::Publish(*player, "clip_time", [source] { return static_cast<double>(source->time()); });
}

}  // namespace

void RegisterPitchShiftTestScene() {
    engine::SceneManager::RegisterScene(kPitchShiftTestSceneKey, BuildPitchShiftTestScene);
}
