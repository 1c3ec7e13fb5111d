/*
 * Slides a bar's fill from where it stands to the value of a requested step, switching icons as
 * the bar passes their marks. SetTarget records the step and Play starts Slide, which moves the
 * bar and calls FollowIcons each frame. currentCombo changes only when a slide ends, so it is the
 * last step reached, not the one asked for.
 */
#include "games/cards_blocks/block_puzzle/SliderCombo.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Time.h"

void SliderCombo::SetTarget(int value) {
    target = value;
    targetsSet.push_back(value);
    Play();
}

void SliderCombo::Play() {
    // A request made while inactive stays in target, and a later Play slides to it.
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine(Slide(target));
}

void SliderCombo::SetValue(float value) {
    if (sliderCombo) sliderCombo->fillAmount = value;
}

void SliderCombo::FollowIcons(bool rising) {
    const float now = value();
    // Icon k belongs to step k + 1, as step 0 has no icon.
    for (size_t k = 0; k < iconActives.size() && k + 1 < valueCombo.size(); ++k) {
        if (!iconActives[k]) continue;
        if (rising && now >= valueCombo[k + 1]) iconActives[k]->SetActive(true);
        if (!rising && now < valueCombo[k + 1]) iconActives[k]->SetActive(false);
    }
}

// A later step starts its own slide beside one still running; the newest one's frames win as it
// writes last, and each ends on its own step.
engine::Routine SliderCombo::Slide(int goalStep) {
    if (valueCombo.empty()) co_return;
    goalStep = std::clamp(goalStep, 0, static_cast<int>(valueCombo.size()) - 1);
    // From step 0 to 3 this is 0.45 s. For the step already reached it is 0, so the loop is
    // skipped and the value is set at once.
    const float duration = static_cast<float>(std::abs(goalStep - currentCombo)) * kSecondsPerStep;
    const float goal = valueCombo[static_cast<size_t>(goalStep)];
    const float start = value();
    const bool rising = goalStep > currentCombo;
    float elapsed = 0;
    while (elapsed < duration) {
        SetValue(start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (goal - start));
        FollowIcons(rising);
        elapsed += engine::Time::deltaTime;
        auto frame = engine::NextFrame();
        co_await frame;
    }
    // The loop's last frame falls short of the goal, so the exact value is written here.
    SetValue(goal);
    currentCombo = goalStep;
    FollowIcons(rising);
}
