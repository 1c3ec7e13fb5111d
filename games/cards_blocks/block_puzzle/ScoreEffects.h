#pragma once
// What a score pop-up sets off around it: the combo badge (kept inside its area of the screen), the
// praise voice on every second pop-up, and the burst of a new best score.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class FxCombo : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> targetCam;
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::RectTransform> effectRect;
    engine::Ref<engine::Text> comboCountDisplay;
    engine::Ref<engine::TweenAnimation> openAnim;
    engine::Ref<engine::ParticleSystem> highlight;

    // The badge over a world point, inside the container, showing the combo count.
    void Show(engine::Vector3 position, int comboCount);
    void Close();
};

class FxVoice : public engine::Behaviour {
public:
    static constexpr float kVoiceSeconds = 1.5f;
    static constexpr int kPopUpsPerVoice = 2;

    int i = 0;  // the clip picked last
    engine::Ref<engine::Transform> posMin, posMax;
    std::vector<engine::Ref<engine::GameObject>> particles;  // one per clip
    std::vector<std::string> voiceAudios;
    int lastAddscore = 0;  // pop-ups so far
    int lastShow = 0;      // the pop-up that spoke last

    void Start() override;
    // A pop-up at a world point: a fresh clip is picked, and every second pop-up speaks it.
    void Play(engine::Vector3 position, int addScore);
    // Speaks the picked clip at once.
    void Play();

private:
    void PickClip();
    engine::Routine Speak(int index);
};

class FxHighScore : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::TweenAnimation> tweenAnim;
    std::string soundEffect;

    void Play();
};
