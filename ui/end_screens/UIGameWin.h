#pragma once
// The one win screen every mini-game shares. A copy stands in each mini-game scene (template
// "UIGameWin", ui/end_screens/EndScreenTemplates.h); the game opens it with Show(true, true) a moment
// after its win emoji, and the player leaves it by next, replay or home, which load another scene.
//
// Opening does the end-of-game work once per win: the snapshot of the finished game (the emoji still
// on it, the screen's own panel and buttons not), the likes count-up and confetti, the once-per-install
// rate offer, the challenge bookkeeping or the normal first-play count, banner and MREC, and last the
// award of the game's stars and experience.
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"
#include "ui/end_screens/EndScreenCommon.h"

class ScreenshotToImage;
class SnapshotImage;
class ConfettiEffect;
struct Sprite;

class UIGameWin : public UICanvas {
public:
    // Preference keys this screen owns (integers).
    static constexpr const char* kShowRateKey = "showRate";    // 1 once the rate popup was offered
    static constexpr const char* kWinNormalKey = "winNormal";  // normal wins counted before the offer
    static constexpr int kNormalWinsBeforeRate = 4;
    static constexpr int kChallengeLevelForRate = 3;
    static constexpr float kRateDelay = 0.5f;      // seconds after opening
    static constexpr float kConfettiDelay = 0.5f;  // seconds after opening
    static constexpr float kLikesSeconds = 0.5f;
    static constexpr const char* kPhotoFileName = "lumoragame.png";
    static constexpr const char* kPhotoAlbum = "MiniGame";

    engine::Ref<engine::Button> btnNextChallenge;  // challenge: on to the next campaign game
    engine::Ref<engine::Button> btnNextCampain;    // normal: replay the same game
    engine::Ref<engine::Button> btnSavePhoto;
    engine::Ref<engine::Button> btnHome;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::GameObject> objUI;  // the content panel, hidden while the snapshot is taken
    engine::Ref<SnapshotImage> Icon;        // the frame that receives the snapshot
    engine::Ref<ScreenshotToImage> screenshotToImage;
    engine::Ref<engine::Text> txtLikes;
    engine::Ref<ConfettiEffect> fxConffeti;
    engine::Ref<engine::GameObject> txtNotiSaveImage;  // shown after a successful save
    engine::Tween tweenCoin;                           // the likes count-up, made on first use
    int tmpCoin = 0;                                   // the likes value on display

    // Wiring happens when the screen first becomes active, which is inside the first Show(true): the
    // capture that Show starts completes at the end of that same frame, before a Start would have run.
    void Awake() override;
    void OnDestroy() override;

    // Only a change from closed to open does the end-of-game work; showing an open screen again does
    // nothing more. Closing only hides the MREC.
    void Show(bool isShown, bool isShowAni) override;
    void ShowUITop(bool isShow);
    void SetTextLikes(int coin);
    void OnScreenShootDone(const Sprite& spr);
    void SaveSpriteAsPNG(const std::string& fileName);
    void SaveDone(bool isSucceess, const std::string& path);

    void OnClickBtnNextChallenge();
    void OnClickBtnNextCampain();
    void OnClickHome();
    void OnClickSetting();
    void OnClickSavePhoto();

private:
    void Wire();
    void DoOpeningWork();
    void ChallengeWin();
    void NormalWin();
    void OfferRate();
    void Award();
    engine::Routine OpenRatePopupAfterDelay();
    engine::Routine PlayConfettiAfterDelay();

    bool wired_ = false;
    EndScreen::LeaveGuard leave_;
};
