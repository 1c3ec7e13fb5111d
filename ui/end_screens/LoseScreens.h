#pragma once
// The lose and score screens that stand beside the win screen in every mini-game scene (templates
// "UIGameLose", "UILoseNormal", "UILoseHighscore", ui/end_screens/EndScreenTemplates.h):
//   UIGameLose       challenge mode: skip to the next campaign game after a rewarded video, replay, or home;
//   UILoseNormal     normal mode: replay or home;
//   UILoseHighscore  the score games: the score and the best, a new best celebrated; replay or home.
// They are plain scene components, opened and closed at once by Show(isShow). The end-of-game work of
// opening (jingle, logs, played count, banner) runs only when a screen goes from closed to open: some
// games open the lose screen themselves and once more through the countdown.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/end_screens/EndScreenCommon.h"

// What the three share: opening and closing, the MREC that follows them, the settings button.
class LoseScreenBase : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnKeepGoing;
    engine::Ref<engine::Button> btnNoThanks;
    engine::Ref<engine::Button> btnMoreSetting;

    void Show(bool isShow);
    bool IsShown() const { return gameObject()->activeSelf(); }
    void OnClickBtnSetting();

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnOpened() = 0;
    virtual void WireButtons();
    EndScreen::LeaveGuard leave_;
};

class UIGameLose : public LoseScreenBase {
public:
    static constexpr const char* kHandLoseGameKey = "HandLoseGame";

    engine::Ref<engine::Button> btnMoreGames;

    void OnClickBtnKeepGoing();
    void OnClickBtnNoThanks();
    void OnClickBtnMoreGame();
    // The rewarded video's reward: the campaign moves on as after a win (no stars, no win logged), and
    // the next campaign game loads.
    void OnKeepGoingRewarded();
    // "HandLoseGame" is 1: the player left a challenge lose screen by home. Nothing reads it yet.
    static bool IsTutHand();

protected:
    void OnOpened() override;
    void WireButtons() override;
};

class UILoseNormal : public LoseScreenBase {
public:
    void OnClickBtnKeepGoing();
    void OnClickBtnNoThanks();

protected:
    void OnOpened() override;
    void WireButtons() override;
};

class UILoseHighscore : public LoseScreenBase {
public:
    engine::Ref<engine::Text> txtYourScore;
    engine::Ref<engine::Text> txtBestScore;
    engine::Ref<engine::GameObject> objectConfetti;
    engine::Ref<engine::GameObject> objectNewBest;

    // Callers call it right after Show(true).
    void Init(int numScoreNow, int numHighScore, bool isNewHighScore);
    void OnClickBtnKeepGoing();
    void OnClickBtnNoThanks();

protected:
    void OnOpened() override;
    void WireButtons() override;
};
