#include "games/cards_blocks/solitaire/TimedNotice.h"

#include "ui/UiBuild.h"

void TimedNotice::Awake() {
    UiBuild::OnClick(button, this, &TimedNotice::Hide);
}

// A routine ends with its object's deactivation, so each showing gets a fresh countdown.
void TimedNotice::OnEnable() {
    StartRoutine(HideLater());
}

void TimedNotice::Hide() {
    gameObject()->SetActive(false);
}

engine::Routine TimedNotice::HideLater() {
    const engine::WaitForSeconds shown(seconds);
    co_await shown;
    Hide();
}
