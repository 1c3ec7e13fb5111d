/*
 * Runs the table's HUD: a once-a-second routine drives the match clock, the decor and tutorial
 * buttons open and close their panels, and New game, Continue and Home switch the core HUD off and
 * on. Awake wires the buttons; Start then gives an open decor panel one frame before closing it.
 * The clock's count lives in elapsedTime, which stopping leaves alone and resetting clears.
 * Panels, the clock's text and the managers are checked before use, so an absent one costs only
 * its own effect.
 */
#include "games/cards_blocks/solitaire/SolitaireUIOut.h"

#include <fmt/format.h>

#include <cmath>

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/tween/Tween.h"
#include "engine/util/Log.h"
#include "games/cards_blocks/solitaire/ButtonToggleManager.h"
#include "games/cards_blocks/solitaire/DataSolitaire.h"
#include "games/cards_blocks/solitaire/SolitaireManager.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGameNormal.h"

void SolitaireUIOut::Awake() {
    using UiBuild::OnClick;
    OnClick(btnNewGame, this, &SolitaireUIOut::OnClickBtnNewGame);
    // Continue shares New game's handler, since both only take the core HUD away here.
    OnClick(btnContinue, this, &SolitaireUIOut::OnClickBtnNewGame);
    OnClick(btnHome, this, &SolitaireUIOut::OnClickBtnHome);
    OnClick(btnDecor, this, &SolitaireUIOut::OnClickBtnDecor);
    OnClick(btnCloseDecor, this, &SolitaireUIOut::OnClickBtnCloseDecor);
    OnClick(btnTut, this, &SolitaireUIOut::OnClickBtnTut);
    OnClick(btnCloseTut, this, &SolitaireUIOut::OnClickBtnCloseTut);
    OnClick(btnCloseTutAll, this, &SolitaireUIOut::OnClickBtnCloseTut);
}

// The decor panel is built open so that its pickers start with the scene (a fresh install stores
// their first items as unlocked); it closes once they have, under the loading cover.
void SolitaireUIOut::Start() {
    if (shopManager && shopManager->gameObject()->activeSelf()) StartRoutine(CloseDecorAfterItsStart());
}

engine::Routine SolitaireUIOut::CloseDecorAfterItsStart() {
    const engine::WaitFrames started(1);
    co_await started;
    ShowUIDecor(false);
}

void SolitaireUIOut::ChangeBG(int index) {
    SolitaireManager* shell = SolitaireManager::Ins.get();
    const DataSolitaire* data = shell ? shell->dataSolitaire.get() : nullptr;
    if (!data || !imgBG) return;
    const auto& backgrounds = data->spriteBGGame;
    if (backgrounds.empty()) return;
    if (index < 0 || index >= static_cast<int>(backgrounds.size())) {
        // An older install or a shorter list: the table still gets a background.
        engine::Log::Warn("solitaire: background {} is not in the list of {}; showing background 0", index,
                          backgrounds.size());
        index = 0;
    }
    imgBG->sprite = backgrounds[index];
    // With fewer colours than pictures, the background keeps the colour it had.
    if (index < static_cast<int>(bgColors.size())) imgBG->color = bgColors[index];
}

std::string SolitaireUIOut::ChangeTimer(float value) {
    // Both parts are floored, so a second shows only once it is complete: 125.7 gives 2 and 5,
    // written 02:05, and 59.9 stays 00:59.
    const auto minutes = static_cast<long long>(std::floor(value / 60.f));
    const auto seconds = static_cast<long long>(std::floor(std::fmod(value, 60.f)));
    return fmt::format(kTimerFormat, minutes, seconds);
}

void SolitaireUIOut::StartTimer() {
    // A second routine would make elapsedTime grow twice as fast. After a stop, the count goes on
    // from where it stood.
    if (timer_.IsRunning()) return;
    timer_ = StartRoutine(RunTimer());
}

void SolitaireUIOut::StopTimer() {
    // The second already on its way still shows: only a reset takes it back.
    timer_.Stop();
    timer_ = {};
}

void SolitaireUIOut::ResetTimer() {
    StopTimer();
    if (engine::Text* text = timerText.get()) {
        // The running tween would write over the zero on its next step, so it goes first.
        engine::Tweens::Kill(text);
        text->text = ChangeTimer(0);
    }
    elapsedTime = 0;
}

// Each pass slides the text over one second from the old count to the next, and adds that second
// to elapsedTime at its start. From 12, the label runs from 00:12 to 00:13 while elapsedTime
// already holds 13.
engine::Routine SolitaireUIOut::RunTimer() {
    const engine::WaitForSeconds second(1.f);
    for (;;) {
        if (engine::Text* text = timerText.get()) {
            // The start value is captured by copy because elapsedTime moves on before the tween
            // ends.
            engine::Tweens::To<float>(
                text, [from = elapsedTime] { return from; },
                [text](float shown) { text->text = ChangeTimer(shown); }, elapsedTime + 1.f, 1.f);
        }
        elapsedTime += 1.f;
        co_await second;
    }
}

void SolitaireUIOut::OnClickBtnTut() {
    if (engine::GameObject* panel = objTutUI.get()) panel->SetActive(true);
}

void SolitaireUIOut::OnClickBtnCloseTut() {
    if (engine::GameObject* panel = objTutUI.get()) panel->SetActive(false);
}

bool SolitaireUIOut::IsTutorialOpen() const {
    return objTutUI && objTutUI->activeSelf();
}

void SolitaireUIOut::OnClickBtnDecor() {
    ShowUIDecor(true);
}

void SolitaireUIOut::OnClickBtnCloseDecor() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    ShowUIDecor(false);
}

void SolitaireUIOut::ShowUIDecor(bool isShow) {
    if (ButtonToggleManager* decor = shopManager.get()) decor->gameObject()->SetActive(isShow);
}

void SolitaireUIOut::OnClickBtnNewGame() {
    if (GameManager::Instance) ShowUIInGameNormal(false);
}

void SolitaireUIOut::OnClickBtnHome() {
    ShowUIInGameNormal(true);
}

void SolitaireUIOut::ShowUIInGameNormal(bool isShow) {
    GameManager* controller = GameManager::Instance.get();
    UiController* ui = controller ? controller->uiController.get() : nullptr;
    if (UIInGameNormal* hud = ui ? ui->UIInGameNormal.get() : nullptr) hud->Show(isShow, true);
}
