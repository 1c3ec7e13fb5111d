#pragma once
// The combo gauge: a bar that slides to the value of each combo step (0 to 3) at 0.15 s a step, its
// three icons lighting as the bar passes their marks on the way up and going dark on the way down.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class SliderCombo : public engine::Behaviour {
public:
    static constexpr float kSecondsPerStep = 0.15f;

    int currentCombo = 0;
    int target = 3;
    engine::Ref<engine::Image> sliderCombo;  // the bar: its fill is the gauge's value
    std::vector<engine::Ref<engine::GameObject>> iconActives;
    std::vector<float> valueCombo;  // the bar's value at each step, 0 to 3
    std::vector<int> targetsSet;    // every step the rules asked for, in order

    void SetTarget(int value);
    // Slides again to the stored step.
    void Play();
    float value() const { return sliderCombo ? sliderCombo->fillAmount : 0; }

private:
    engine::Routine Slide(int goalStep);
    void SetValue(float value);
    void FollowIcons(bool rising);
};
