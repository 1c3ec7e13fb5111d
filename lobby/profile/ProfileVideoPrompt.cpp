/*
 * Holds one pending callback from Ask until an answer; either button drops it and closes the
 * prompt.
 */
#include "lobby/profile/ProfileVideoPrompt.h"

#include <utility>

#include "core/sound/SoundManager.h"
#include "ui/UiBuild.h"

namespace {
void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
}  // namespace

void ProfileVideoPrompt::Awake() {
    UiBuild::OnClick(btnWatch, this, &ProfileVideoPrompt::OnClickWatch);
    UiBuild::OnClick(btnNoThanks, this, &ProfileVideoPrompt::OnClickNoThanks);
}

void ProfileVideoPrompt::Ask(std::function<void()> onWatch) {
    onWatch_ = std::move(onWatch);
    Show(true, true);
}

void ProfileVideoPrompt::OnClickWatch() {
    PlayButtonSound();
    // Moved out and cleared before it runs, so it can't run twice and may itself call Ask again.
    std::function<void()> watch = std::move(onWatch_);
    onWatch_ = nullptr;
    Show(false, false);
    if (watch) watch();
}

void ProfileVideoPrompt::OnClickNoThanks() {
    PlayButtonSound();
    onWatch_ = nullptr;
    Show(false, false);
}
