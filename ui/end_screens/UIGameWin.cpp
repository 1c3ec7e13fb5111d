/*
 * Runs a win from the opening of the screen until the player leaves it. Show acts on a real change
 * from closed to open: it does the opening work, shows the MREC and gives the award. The opening
 * hides the panel and starts a capture, whose event puts the picture in its frame and brings the
 * panel back, while the likes, the confetti and the rate popup go on by themselves as a tween and
 * routines. Challenge and normal mode differ in their bookkeeping and in the button that leads on.
 * The buttons that leave pass one shared guard before they load anything.
 */
#include "ui/end_screens/UIGameWin.h"

#include <fmt/format.h>

#include "core/game_manager/GameManager.h"
#include "core/helpers/SaturatingMath.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/gallery/Gallery.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"
#include "ui/end_screens/ConfettiEffect.h"
#include "ui/end_screens/ScreenshotToImage.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/popups/PopupRateGame.h"
#include "ui/settings/UISetting.h"

namespace {
constexpr int kLikesMin = 8000;
constexpr int kLikesMaxExclusive = 10000;

// Both overloads skip an unset reference, so callers can pass optional parts of the screen
// unchecked.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}
}  // namespace

// ---------------- life cycle ----------------

void UIGameWin::Awake() {
    Wire();
}

void UIGameWin::Wire() {
    // Both Awake and the opening work call this. Without the flag the second call would add the
    // snapshot listener and the click handlers again.
    if (wired_) return;
    wired_ = true;
    UiBuild::OnClick(btnNextChallenge, this, &UIGameWin::OnClickBtnNextChallenge);
    UiBuild::OnClick(btnNextCampain, this, &UIGameWin::OnClickBtnNextCampain);
    UiBuild::OnClick(btnHome, this, &UIGameWin::OnClickHome);
    UiBuild::OnClick(btnSetting, this, &UIGameWin::OnClickSetting);
    UiBuild::OnClick(btnSavePhoto, this, &UIGameWin::OnClickSavePhoto);
    if (screenshotToImage) {
        screenshotToImage->ActTakePhotoDone.AddListener(
            this, [this](const Sprite& sprite) { OnScreenShootDone(sprite); });
    }
}

void UIGameWin::OnDestroy() {
    // The buttons that leave load another scene without calling Show(false), so the MREC has to be
    // hidden here as well.
    EndScreen::ShowMrec(false);
}

// ---------------- opening ----------------

void UIGameWin::Show(bool isShown, bool isShowAni) {
    const bool wasShown = IsShow();
    UICanvas::Show(isShown, isShowAni);
    // Compares the state before and after the base call instead of trusting the argument. A
    // repeated Show(true) ends here; otherwise it would log and award the same win again.
    if (IsShow() == wasShown) return;
    if (IsShow()) DoOpeningWork();
    EndScreen::ShowMrec(IsShow());
    if (IsShow()) Award();
}

void UIGameWin::DoOpeningWork() {
    Wire();  // in case the object was active before it was first shown
    if (SoundManager* sound = EndScreen::ExistingSound()) {
        sound->StopSound(SoundManager::GameSound::BGM);
        sound->PlaySoundWin();
    }
    // The snapshot shows the finished game and its emoji, not this screen's panel and buttons.
    ShowUITop(false);
    SetActive(objUI, false);
    // OnScreenShootDone turns objUI back on when the capture hands on its sprite, even an empty
    // one.
    if (screenshotToImage) screenshotToImage->CaptureScreenshot();

    SetTextLikes(engine::Random::Range(kLikesMin, kLikesMaxExclusive));
    StartRoutine(PlayConfettiAfterDelay());

    if (EndScreen::IsChallenge())
        ChallengeWin();
    else
        NormalWin();

    TalmorAdManager::LoadBannerCollab(false);
    SetActive(txtNotiSaveImage, false);
}

// The analytics level is the campaign level just won, read before the campaign moves on.
void UIGameWin::ChallengeWin() {
    GameManager* controller = EndScreen::Controller();
    if (engine::Prefs::GetInt(kShowRateKey, 0) == 0 && controller->LevelDisplay >= kChallengeLevelForRate)
        OfferRate();
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    // The player store's level is preferred; the controller's own serves when there is no store.
    const int level = data ? data->GetDisplayLevel() : controller->LevelDisplay;
    Analytics::LogEndGameWin(level);
    controller->SetDataLevelNew();
    // Stops the clock before TimePlay is read for the log below.
    controller->StopStartCountTime();
    Analytics::LogEventLevelWin(level, controller->TimePlay, "CHALLENGE");
}

// The game has stopped its clock and logged its win itself in this mode.
void UIGameWin::NormalWin() {
    SetActive(btnNextChallenge, false);
    SetActive(btnNextCampain, true);
    GameManager* controller = EndScreen::Controller();
    if (controller && controller->uiController && controller->uiController->UIInGameNormal)
        controller->uiController->UIInGameNormal->Show(false, true);
    if (engine::Prefs::GetInt(kShowRateKey, 0) == 0) {
        // Counts wins until the offer: a stored 2 becomes 3 and is saved, and the next win makes 4
        // and opens the offer instead. After that showRate ends the counting. The saturating add
        // keeps a stored maximum from overflowing.
        const int wins = SaturatingAdd(engine::Prefs::GetInt(kWinNormalKey, 0), 1);
        if (wins >= kNormalWinsBeforeRate)
            OfferRate();
        else
            engine::Prefs::SetInt(kWinNormalKey, wins);
    }
    EndScreen::CountFirstPlay();
}

void UIGameWin::OfferRate() {
    StartRoutine(OpenRatePopupAfterDelay());
    // Set when the popup is scheduled, not when it opens, so the offer is used up even if the
    // player leaves before the delay has passed.
    engine::Prefs::SetInt(kShowRateKey, 1);
}

engine::Routine UIGameWin::OpenRatePopupAfterDelay() {
    auto wait = engine::WaitForSeconds(kRateDelay);
    co_await wait;
    // One screen at a time: the win, then the level-up its award brings, then the popup.
    while (GameManager* controller = EndScreen::Controller()) {
        // The controller is fetched again each frame, as it may go away during the wait; the loop
        // ends when it is gone or no level-up is showing.
        if (!controller->IsLevelUpShowing()) break;
        co_await engine::NextFrame();
    }
    if (PopupRateGame* popup = PopupRateGame::Instance()) popup->Show();
}

engine::Routine UIGameWin::PlayConfettiAfterDelay() {
    auto wait = engine::WaitForSeconds(kConfettiDelay);
    co_await wait;
    if (fxConffeti) fxConffeti->Play();
}

void UIGameWin::Award() {
    GameManager* controller = EndScreen::Controller();
    if (controller) controller->AddStarToCurrencyRightSide(controller->CurrentMinigamePlaying);
}

// ---------------- parts of the screen ----------------

void UIGameWin::ShowUITop(bool isShow) {
    SetActive(btnHome, isShow);
    SetActive(btnSetting, isShow);
}

void UIGameWin::SetTextLikes(int coin) {
    // Each count starts from the value on display, so a later count goes on from where one stands.
    tweenCoin.Kill();
    // The callbacks hold a Ref and test it on each run, because a tween step may come after the
    // screen has gone.
    engine::Ref<UIGameWin> self(this);
    tweenCoin = engine::Tweens::To<int>(
        this, [self] { return self ? self->tmpCoin : 0; },
        [self](int value) {
            if (!self) return;
            self->tmpCoin = value;
            if (self->txtLikes) self->txtLikes->text = fmt::format("{} LIKES", value);
        },
        coin, kLikesSeconds);
    // Writes the exact target at the end, whatever value the last step left on display.
    tweenCoin.OnComplete([self, coin] {
        if (!self) return;
        self->tmpCoin = coin;
        if (self->txtLikes) self->txtLikes->text = fmt::format("{} LIKES", coin);
    });
}

void UIGameWin::OnScreenShootDone(const Sprite& spr) {
    // An empty sprite is passed on too: the frame then draws in its plain colour and the panel
    // still comes back.
    if (Icon) Icon->SetSprite(spr);
    SetActive(objUI, true);
}

// ---------------- saving the snapshot ----------------

void UIGameWin::SaveSpriteAsPNG(const std::string& fileName) {
    // There is no texture before the first capture has finished, nor after one that failed.
    if (!screenshotToImage || !screenshotToImage->screenTexture) {
        engine::Log::Warn("UIGameWin: no snapshot to save yet");
        return;
    }
    std::vector<uint8_t> png = EncodePng(*screenshotToImage->screenTexture);
    // EncodePng has already logged the reason, so this returns quietly.
    if (png.empty()) return;
    engine::Ref<UIGameWin> self(this);
    platform::Gallery::SaveImageToGallery(std::move(png), kPhotoAlbum, fileName,
                                          [self](bool succeeded, const std::string& path) {
                                              // The gallery may answer after the player has left
                                              // the screen, hence the test of self.
                                              if (self) self->SaveDone(succeeded, path);
                                          });
}

void UIGameWin::SaveDone(bool isSucceess, const std::string& /*path*/) {
    // A failed save changes nothing on the screen.
    if (isSucceess) SetActive(txtNotiSaveImage, true);
}

// ---------------- buttons ----------------

void UIGameWin::OnClickBtnNextChallenge() {
    // The three buttons that leave ask the same guard first and stop when it refuses; otherwise a
    // second tap could load a scene and ask for an ad twice.
    if (!leave_.TryLeave()) return;
    EndScreen::CloseRightSide();
    // Here the ad call comes before the level load, while replay and home make it after theirs.
    TalmorAdManager::ShowInterAdsEndGame("inter_end_game_win_next", false);
    EndScreen::StopJingleAndClick();
    if (GameManager* controller = EndScreen::Controller()) controller->LoadLevelRandom();
}

void UIGameWin::OnClickBtnNextCampain() {
    if (!leave_.TryLeave()) return;
    EndScreen::CloseRightSide();
    EndScreen::StopJingleAndClick();
    if (GameManager* controller = EndScreen::Controller()) controller->LoadLevelReplay();
    TalmorAdManager::ShowInterAdsEndGame("inter_end_game_win_replay", true);
}

void UIGameWin::OnClickHome() {
    if (!leave_.TryLeave()) return;
    EndScreen::CloseRightSide();
    GameManager* controller = EndScreen::Controller();
    // Cleared before LoadHome, so the load starts with no game marked as being played.
    if (controller) controller->isPlaying = 0;
    EndScreen::StopJingleAndClick();
    if (controller) controller->LoadHome();
    TalmorAdManager::ShowInterAdsEndGame("inter_end_game_win_home", true);
}

void UIGameWin::OnClickSetting() {
    // Does not use the leave guard, since this screen stays open underneath.
    if (UISetting* setting = EndScreen::Settings()) setting->Open();
}

void UIGameWin::OnClickSavePhoto() {
    if (SoundManager* sound = EndScreen::Sound()) sound->PlaySoundButton();
    // Encodes the current snapshot afresh on each tap, under the same fixed file name.
    SaveSpriteAsPNG(kPhotoFileName);
}
