/*
 * Shows a level's hint strokes on request and replays a hand gesture until a pair is connected.
 * Init prepares one level: it draws the picture, leaves it hidden and reads from the preferences
 * whether the next hint costs a video. A hint press then opens the panel at once or from the ad's
 * reward callback, and both ways meet in OpenHint. The hand runs on its own: a finished tween
 * starts the next, until A_DoneDot deactivates its object.
 */
#include "games/puzzles/link_dot/UIConnectDot.h"

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "games/common/MiniGame.h"
#include "games/puzzles/link_dot/OrnDrawing.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/UiBuild.h"

namespace {
void ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
constexpr float kHintWidth = 0.18f;
}  // namespace

// ---------------- UIConnectDot ----------------

void UIConnectDot::Awake() {
    UiBuild::OnClick(btnRetry, this, &UIConnectDot::OnClickBtnReset);
    UiBuild::OnClick(btnHint, this, &UIConnectDot::OnClickBtnHint);
    UiBuild::OnClick(btnCloseHint, this, &UIConnectDot::OnClickBtnCloseHint);
}

// With ten pictures, levels 1 to 9 can have a hint. Run this for each new level: OpenHint hides
// both badges, and only this brings one back.
void UIConnectDot::Init(int numLvl) {
    // The first level, or a level without its picture, has no hint.
    const bool hasPicture = numLvl > 0 && numLvl < static_cast<int>(spriteHint.size()) &&
                            !spriteHint[static_cast<size_t>(numLvl)].empty();
    if (btnHint) btnHint->gameObject()->SetActive(hasPicture);
    if (hasPicture) ShowPicture(spriteHint[static_cast<size_t>(numLvl)]);
    // The key reads 0 until the first free hint has been opened; after that, Init asks for a
    // video.
    isVideo = engine::Prefs::GetInt(kFreeKey, 0) != 0;
    if (objVideo) objVideo->SetActive(isVideo);
    if (objFree) objFree->SetActive(!isVideo);
    ShowHintPanel(false);
}

void UIConnectDot::ShowHintPanel(bool show) {
    if (objHint) objHint->SetActive(show);
    if (imgHint) imgHint->gameObject()->SetActive(show);
}

void UIConnectDot::ShowPicture(const LinkDotHintPicture& picture) {
    if (!imgHint) return;
    // Without this the previous level's strokes would stay under the new ones.
    UiBuild::ClearChildren(imgHint.get());
    for (size_t i = 0; i < picture.strokes.size(); ++i) {
        engine::GameObject* object = engine::GameObject::Create("HintStroke", imgHint.get());
        auto* line = object->AddComponent<engine::LineRenderer>();
        line->useWorldSpace = false;
        line->width = kHintWidth;
        line->roundJoints = line->roundCaps = true;
        // A stroke without its own colour is drawn white, and the alpha is replaced either way so
        // that the board shows through.
        engine::Color color = i < picture.colors.size() ? picture.colors[i] : engine::Color::white();
        color.a = 0.55f;
        line->startColor = line->endColor = color;
        line->sortingOrder = 30;
        for (engine::Vector2 p : picture.strokes[i]) line->points.push_back(p);
    }
}

void UIConnectDot::OpenHint() {
    ShowHintPanel(true);
    if (objFree) objFree->SetActive(false);
    if (objVideo) objVideo->SetActive(false);
}

void UIConnectDot::OnClickBtnHint() {
    ButtonSound();
    if (isVideo) {
        // The reward can arrive after the panel is gone, so the callback holds a Ref and checks
        // it.
        engine::Ref<UIConnectDot> self(this);
        TalmorAdManager::ShowAdsReward(
            [self] {
                if (!self) return;
                self->OpenHint();
                self->isVideo = false;  // free again for the rest of this visit
            },
            kVideoPlacement, true);
        return;
    }
    OpenHint();
    // isVideo stays false here, so further presses are free until the next Init reads the stored
    // 1.
    engine::Prefs::SetInt(kFreeKey, 1);
}

void UIConnectDot::OnClickBtnCloseHint() {
    ShowHintPanel(false);
    ButtonSound();
}

void UIConnectDot::OnClickBtnReset() {
    GameManager* controller = minigame::Controller();
    if (!controller) return;
    controller->LoadLevelReplay();
    ButtonSound();
    TalmorAdManager::ShowInterstitial(kRetryPlacement, true);
}

// ---------------- Tut ----------------

void Tut::Start() {
    // Bound to the hand: a visit left while the hand shows takes the listener with it.
    listener_ = Ornithal::ORN_DrawingManager::A_DoneDot.AddListener(this, [this] { DespawnHand(); });
    if (_start) startPos = _start->position() + _offSet;
    if (_target) endPos = _target->position() + _offSet;
    if (_hand) _hand->SetPosition(startPos);
    // Until this is set OnEnable does nothing, so no pass starts before the positions and the
    // listener are in place.
    started_ = true;
    MoveToTarget();
}

void Tut::OnEnable() {
    if (started_) MoveToTarget();
}

void Tut::OnDisable() {
    pass_.Kill();
}

void Tut::MoveToTarget() {
    if (!_hand) return;
    // A pass still running would pull the hand against the new one.
    pass_.Kill();
    // The markers move with the play field when it is fitted above the banner.
    if (_start) startPos = _start->position() + _offSet;
    if (_target) endPos = _target->position() + _offSet;
    _hand->SetPosition(startPos);
    engine::Ref<Tut> self(this);
    // The pass ends 0.6 beyond the end marker in x: with endPos.x at 2 the hand stops at 2.6.
    // Completion calls this method again, which makes the loop; the Ref and the active check end
    // it once the hand is gone or hidden.
    pass_ = engine::DOMove(_hand.get(), endPos + kPassEnd, kPassSeconds).OnComplete([self] {
        if (self && self->gameObject()->activeInHierarchy()) self->MoveToTarget();
    });
}

// Deactivating the object runs OnDisable, which kills the pass. A zero listener_ means nothing is
// registered.
void Tut::DespawnHand() {
    gameObject()->SetActive(false);
    if (listener_) Ornithal::ORN_DrawingManager::A_DoneDot.RemoveListener(listener_);
    listener_ = 0;
}
