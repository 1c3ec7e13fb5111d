#pragma once
// The small lobby popups of the UI root: the mode and chapter announcements, the offer to try the merge
// mini-game, its locked-game popup (unlock for stars or play once after a video) and the toast. Their
// buttons are wired when each first becomes active; none keeps state between openings beyond the
// toast's prebuilt sequence and the price read by the last Init.
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

// Announces the decoration mode (and, as UiController.UiPopupNewChapter, a new chapter).
class UiPopupNewMode : public UICanvas {
public:
    engine::Ref<engine::Button> btnConfirm;

    void Awake() override;

private:
    void OnClickConfirm();
};

// Invites the player once to try the merge mini-game while it is still locked.
class UIPopUpTryMode : public UICanvas {
public:
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnNoThanks;

    void Awake() override;

private:
    void OnClickPlay();
    void OnClickNoThanks();
};

// Opened by a tap on the locked merge mini-game: unlock it for good with stars, or play it once after
// a rewarded video.
class UIPopUpTryModeUnlock : public UICanvas {
public:
    static constexpr int kDefaultStampPay = 10;

    engine::Ref<engine::Button> btnUnlockStamp;
    engine::Ref<engine::Button> btnTryVideo;
    engine::Ref<engine::Button> btnNoThanks;
    engine::Ref<engine::Text> txtUnlockStamp;
    int numStampPay = kDefaultStampPay;

    void Awake() override;
    // Reads the star price from remote configuration and writes its label.
    void Init();
    // Marks the merge mini-game unlocked, then starts it.
    void PlayGame();
    // Starts the merge mini-game without unlocking it.
    void TryGame();

private:
    void OnClickUnlockStamp();
    void OnClickTryVideo();
    void OnClickNoThanks();
};

// The toast behind UiController.PopupText: a short text that slides in, stays and fades away.
class UiPopupNoti : public UICanvas {
public:
    engine::Ref<engine::Image> imgBg;
    engine::Ref<engine::Text> txtDisplay;
    bool isStarted = false;         // the sequence is built
    engine::Sequence animSequence;  // kept alive between toasts, replayed from its start

    void Awake() override;
    void Init(const std::string& txtToDisplay);

private:
    void BuildSequence();
};
