/*
 * Runs the singing block from the choice of mode to the win screen. Prepare sets up a mode: it
 * resets the piece and the road, builds the road for the stored level and leaves the state at
 * LOBBY, or at END_GAME while the tutorial is open. A tap or a loud enough voice turns LOBBY into
 * IN_GAME, and from then on the controller's Update drives camera, road and piece in that order.
 * Triggers on the piece set the announced note, knock the road back and end the level. The height
 * rules sit in the doremi step functions, which work on a state struct the piece fills and reads
 * back.
 */
#include "games/voice/singing_block/DoReMiManager.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager/GameManager.h"
#include "core/scene_components/CameraMotion.h"
#include "core/sound/SoundAll.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/driver/Probes.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "games/common/MiniGame.h"
#include "games/voice/common/MicrophoneStart.h"
#include "games/voice/common/VoiceKit.h"
#include "games/voice/singing_block/SkinManager.h"
#include "games/voice/singing_block/TutDoreMi.h"
#include "platform/device/Device.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "services/microphone/MicrophoneInput.h"
#include "ui/end_screens/UIGameWin.h"

namespace {

// Both overloads skip an empty reference, so callers can switch scene objects that were not
// assigned without testing them first.
template <class T>
void SetActive(const engine::Ref<T>& ref, bool active) {
    if (ref) ref->gameObject()->SetActive(active);
}
void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (ref) ref->SetActive(active);
}

void ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

}  // namespace

// ---- road pieces ----

void MapMove::UpdateInGame() {
    // Called by the controller, not by the engine, so the road stands still in the lobby, during
    // the tutorial and after the finish.
    transform()->Translate(engine::Vector3{0, 0, -speedMove * engine::Time::deltaTime});
}

void PowerBar::Update() {
    if (powerBar && pointSquere) voice::FillGauge(powerBar.get(), pointSquere->position().y, doremi::kTop);
}

void MatChange::Start() {
    if (!objectRenderer) return;
    // The repeat follows the piece's z scale: a length of 19.3 gives 19.3 / 1.93 = 10 repeats
    // along the road and one across it.
    const float length = transform()->localScale().z;
    objectRenderer->material().SetVector("_BaseMap_ST", {1, length / kTileLength, 0, 0});
}

void MatChange::Update() {
    if (!objectRenderer || !objectRenderer->sharedMaterial) return;
    const std::string picture = objectRenderer->sharedMaterial->GetTexture("_BaseMap");
    // Compared first, so the texture is written just when the theme has changed. Only the picture
    // is replaced; the repeat set in Start stays.
    if (objectRenderer->material().GetTexture("_BaseMap") != picture)
        objectRenderer->material().SetTexture("_BaseMap", picture);
}

// The box's parent is destroyed, so everything grouped under it goes too. A box without a parent
// is left alone.
void DestroyBox::OnTriggerEnter(engine::Collider3D* other) {
    if (!other || !other->gameObject()->CompareTag("BoxCheckItem")) return;
    if (engine::Transform* parent = other->transform()->parent()) engine::Destroy(parent->gameObject());
}

void SkinMap::ChangeChristmas(bool isShow) {
    for (auto& piece : skinNot)
        if (piece && piece->objSock) piece->objSock->SetActive(isShow);
}

void MapRandom::SetLvlNew() {
    doremi::RandomRoad::Draw(static_cast<int>(objMap.size()));
}

void MapRandom::Init() {
    if (DoReMiManager::Ins) DoReMiManager::Ins->isMapRandom = true;
    // The pieces come from storage, not from a new draw, so building the same level again gives
    // the same road.
    const std::vector<int> pieces = doremi::RandomRoad::Stored(static_cast<int>(objMap.size()));
    for (size_t i = 0; i < pieces.size() && !objMap.empty(); ++i) {
        engine::GameObject* piece = engine::Templates::Instantiate(objMap[static_cast<size_t>(pieces[i])], transform());
        if (!piece) continue;
        const engine::Vector3 at = piece->transform()->position();
        // x and y stay as the template placed them; z is counted from the builder's own position,
        // so the spacing holds wherever the builder stands.
        piece->transform()->SetPosition({at.x, at.y, transform()->position().z + doremi::RandomRoad::PieceZ(static_cast<int>(i))});
        listObjMap.emplace_back(piece);
    }
    // The finish takes the slot after the last piece: with ten pieces in slots 0 to 9 it stands at
    // slot 10.
    if (pointEnd)
        pointEnd->SetLocalPosition({0, 4.17f, doremi::RandomRoad::PieceZ(static_cast<int>(pieces.size()))});
}

void MapRandom::DeleteAll() {
    for (auto& piece : listObjMap)
        if (piece) engine::Destroy(piece.get());
    // Emptied as well, so the next Init starts a fresh list and ChangeChristmas does not walk over
    // destroyed pieces.
    listObjMap.clear();
}

void MapRandom::SaveObjDo(int index, int value) {
    engine::Prefs::SetInt(doremi::RandomRoad::kPieceKeyPrefix + std::to_string(index), value);
}

// A slot that was never stored reads as template 0.
int MapRandom::GetValueObjDo(int index) {
    return engine::Prefs::GetInt(doremi::RandomRoad::kPieceKeyPrefix + std::to_string(index), 0);
}

void MapRandom::ChangeChristmas(bool isShow) {
    for (auto& piece : listObjMap) {
        if (!piece) continue;
        if (auto* skin = piece->GetComponent<SkinNot>(); skin && skin->objSock) skin->objSock->SetActive(isShow);
    }
}

// ---- the piece ----

void SquereMovement::SetHeight(float y) {
    // x and z stay at 0 because the road does the travelling; the piece only changes height.
    transform()->SetPosition({0, y, 0});
}

// The holder glides back to its own origin at one unit a second, so an offset of 0.3 takes about
// 0.3 seconds.
void SquereMovement::EaseHolderHome() {
    if (!holder) return;
    const engine::Vector3 at = holder->localPosition();
    holder->SetLocalPosition(engine::MoveTowards(at, engine::Vector3{}, engine::Time::deltaTime));
}

// Both mode updates call this first and stop when it returns true, so input no longer moves a
// finished piece. It runs every frame after the win: first the fall, then one start of the hops,
// then nothing but the true.
bool SquereMovement::UpdateFinished() {
    if (!isDoneGame) return false;
    StopSoundLoop();
    StopAnim();
    if (isDone) return true;
    const float y = transform()->position().y;
    // The exact comparison relies on the MoveTowards below ending on 0 itself. At 10 units a
    // second a fall from height 8 takes about 0.8 seconds.
    if (y == 0) {
        // Set before the hops start, so the following frames return above and do not start them
        // again. The lower second hop is chained to the end of the first.
        isDone = true;
        engine::Transform* self = transform();
        engine::DOJump(self, {0, 0, 0}, 1.2f, 1, 0.5f)
            .SetEase(engine::Ease::Linear)
            .SetTarget(self)
            .OnComplete([self] { engine::DOJump(self, {0, 0, 0}, 0.75f, 1, 0.5f).SetEase(engine::Ease::Linear).SetTarget(self); });
    } else {
        SetHeight(doremi::MoveTowards(y, 0, 10 * engine::Time::deltaTime));
    }
    return true;
}

void SquereMovement::UpdateInGameVoice() {
    if (UpdateFinished()) return;
    lastMicVolume = microInput ? microInput->GetCurrentMicVolume() : 0.f;
    // The step works on a copy. Height and numVoiceMove are taken back; numVoiceGet is input here
    // and is changed by the wall trigger and by ResetMap.
    doremi::VoiceState state{transform()->position().y, numVoiceMove, numVoiceGet};
    const doremi::Band band = doremi::VoiceStep(state, lastMicVolume, engine::Time::deltaTime);
    numVoiceMove = state.numVoiceMove;
    SetHeight(state.height);
    // Singing bounces the model. Any other band stops the bounce, but the holder is eased home in
    // the silent band alone.
    if (band == doremi::Band::Singing) {
        PlayAnim();
    } else {
        StopAnim();
        if (band == doremi::Band::Silent) EaseHolderHome();
    }
}

void SquereMovement::UpdateInGameTapTap() {
    if (UpdateFinished()) return;
    const float y = transform()->position().y;
    if (isLevelTut) {
        if (objTutTap) objTutTap->SetActive(true);
        // The hint compares the height with numSoSanh less 0.2: while that is 1, a piece below 0.8
        // reads "TAP TAP" and from 0.8 up "HOLD".
        if (txtTut) txtTut->text = (y < static_cast<float>(numSoSanh) - 0.2f ? "TAP TAP" : "HOLD");
    }
    doremi::TapState state{y, numSpeedUp, timeTapTap, numChoose};
    const bool down = engine::Input::GetMouseButtonDown(0);
    const bool held = engine::Input::GetMouseButton(0);
    // The step decides, and the lines below carry it out: numSpeedUp, timeTapTap and numChoose
    // must be copied back, or the next frame would start from stale values.
    const doremi::TapResult result = doremi::TapStep(state, numMoc, down, held, engine::Time::deltaTime);
    numSpeedUp = state.numSpeedUp;
    timeTapTap = state.timeTapTap;
    numChoose = state.numChoose;
    SetHeight(state.height);
    if (result.loop == doremi::LoopAction::Play) PlayFxSoundLoop(result.note);
    if (result.loop == doremi::LoopAction::Stop) StopSoundLoop();
    if (result.bounce)
        PlayAnim();
    else
        StopAnim();
    if (result.released) EaseHolderHome();
}

float SquereMovement::CheckMoc() {
    return doremi::CheckMoc(numMoc, transform()->position().y, numChoose);
}

void SquereMovement::WinGame() {
    // The controller's WinGame raises the stored level and logs the win without a check of its
    // own, so this guard is what keeps a second touch of the finish from counting twice.
    if (isDoneGame) return;
    isDoneGame = true;
    if (DoReMiManager::Ins) DoReMiManager::Ins->WinGame();
}

void SquereMovement::PlayFxSoundLoop(int numSound) {
    const int clips = soundAll ? static_cast<int>(soundAll->audioClips.size()) : 0;
    const int n = doremi::NoteClip(numSound, clips);
    // A held note may ask for its loop again on later frames; leaving here when the clip is
    // unchanged keeps the loop from being started over.
    if (n == numSoundNow) return;
    numSoundNow = n;
    if (soundAll) soundAll->PlaySoundLoop2(n);
}

void SquereMovement::StopSoundLoop() {
    // Forgetting the clip lets the same note start again after a stop; otherwise PlayFxSoundLoop
    // would take it as still playing.
    numSoundNow = -1;
    if (soundAll) soundAll->PlaySoundLoop2(-1);
}

void SquereMovement::PlayAnim() {
    // Asked for on every frame of singing, so isPlayFx lets the first call through and the bounce
    // is not restarted each frame.
    if (isPlayFx || !bounce) return;
    isPlayFx = true;
    bounce->Restart();
}

void SquereMovement::StopAnim() {
    if (!isPlayFx) return;
    isPlayFx = false;
    if (bounce) bounce->Pause();
}

void SquereMovement::OnTriggerEnter(engine::Collider3D* other) {
    if (!other) return;
    engine::GameObject* object = other->gameObject();
    // Meeting a gate box costs time, not the level: the road is thrown back and the piece has to
    // face the gate again.
    if (object->CompareTag("BoxCheckItem") && mapMove) {
        voice::PlayKnockBack(mapMove->transform(), cameraFollow.get(),
                             {.distance = doremi::kKnockBack, .roadSeconds = 0.5f, .cameraSeconds = 0.5f});
    }
    if (object->CompareTag("Finish")) WinGame();
    if (object->CompareTag("Shape")) {
        // Switched off at once, so one shape is counted one time.
        object->SetActive(false);
        // numSoSanh starts at 1 and grows with each shape: the first makes it 2, the second 3, and
        // the third finds 3 here and ends the tap hints.
        if (numSoSanh == 3) {
            isLevelTut = false;
            if (objTutTap) objTutTap->SetActive(false);
        }
        numSoSanh += 1;
    }
    // The announced note takes effect in the next voice step. A wall without an ObjCheckVoice
    // leaves the current note as it is.
    if (object->CompareTag("Wall"))
        if (auto* check = object->GetComponent<ObjCheckVoice>()) numVoiceGet = static_cast<float>(check->numVoice);
}

// ---- the mode chooser ----

void UIChooseModeDoReMi::Awake() {
    if (BtnVoice) BtnVoice->onClick.AddListener(this, [this] { OnClickBtnVoice(); });
    if (BtnTapTap) BtnTapTap->onClick.AddListener(this, [this] { OnClickBtnTapTap(); });
    if (BtnKaraoke) BtnKaraoke->onClick.AddListener(this, [this] { OnClickBtnKaraoke(); });
    // Voice and karaoke share this one permission path. The button sets isModeKaraoke before
    // asking, and onEnter reads it to know which mode to start.
    if (microphoneStart) {
        microphoneStart->onEnter = [this] { InitializeMicroPhone(); };
        microphoneStart->onDenied = [this](const std::string& p) { PermissionCallbacksPermissionDenied(p); };
        microphoneStart->onGranted = [this](const std::string& p) { PermissionCallbacksPermissionGranted(p); };
    }
}

void UIChooseModeDoReMi::Init() {
    // The flag runs opposite to its key: 0 or nothing stored means the video is still to be
    // watched, 1 means karaoke is open.
    isVideoKaraoke = engine::Prefs::GetInt(kVideoKaraokeKey, 0) == 0;
    SetActive(objVideo, isVideoKaraoke);
}

void UIChooseModeDoReMi::Show(bool isShown, bool isShowAni) {
    UICanvas::Show(isShown, isShowAni);
    // Raised on opening alone; the controller answers by hiding the in-play objects.
    if (isShown) OnOpen.Invoke();
}

void UIChooseModeDoReMi::OnClickBtnVoice() {
    isModeKaraoke = false;
    AskMicroPhonePermission();
}

void UIChooseModeDoReMi::AskMicroPhonePermission() {
    if (!microphoneStart) return;
    if (!voice::MicrophoneStart::IsGranted()) ButtonSound();
    microphoneStart->Begin();
}

// Tapping needs no microphone, so this mode starts directly and passes by the permission path.
void UIChooseModeDoReMi::OnClickBtnTapTap() {
    if (DoReMiManager::Ins) DoReMiManager::Ins->InitTapTap();
    ButtonSound();
    Show(false, false);
    Analytics::LogEventByName("player_choose_tap_DoReMi");
}

void UIChooseModeDoReMi::OnClickBtnKaraoke() {
    if (isVideoKaraoke) {
        // The video can end after the chooser has been destroyed, so the callback holds a
        // reference it can test instead of a bare this.
        engine::Ref<UIChooseModeDoReMi> self(this);
        TalmorAdManager::ShowAdsReward(
            [self] {
                if (!self) return;
                // Stored so the unlock outlasts this scene; the callback then goes straight on
                // into karaoke without a second press.
                engine::Prefs::SetInt(kVideoKaraokeKey, 1);
                self->isVideoKaraoke = false;
                SetActive(self->objVideo, false);
                self->isModeKaraoke = true;
                self->AskMicroPhonePermission();
            },
            "video_kara_doremi");
        return;
    }
    isModeKaraoke = true;
    AskMicroPhonePermission();
}

void UIChooseModeDoReMi::InitializeMicroPhone() {
    // Takes down the warning that an earlier refusal may have left.
    SetActive(objWarning, false);
    if (DoReMiManager::Ins) {
        if (isModeKaraoke) {
            DoReMiManager::Ins->InitKaraoke();
            Analytics::LogEventByName("player_choose_karao_DoReMi");
        } else {
            DoReMiManager::Ins->InitVoice();
            Analytics::LogEventByName("player_choose_voice_DoReMi");
        }
    }
    Show(false, false);
}

void UIChooseModeDoReMi::PermissionCallbacksPermissionDenied(const std::string&) {
    SetActive(objWarning, true);
}

void UIChooseModeDoReMi::PermissionCallbacksPermissionGranted(const std::string&) {
    if (microphoneStart) microphoneStart->EnterNextFrame();
}

// ---- the scene controller ----

bool DoReMiManager::HasMicrophone() {
    return !platform::Device::Microphone().devices().empty();
}

std::string DoReMiManager::ModeName(TypeLevelDoReMi mode) {
    switch (mode) {
        case TypeLevelDoReMi::TAP_HOLD: return "TAP";
        case TypeLevelDoReMi::KARAOKE: return "KARAOKE";
        default: return "VOICE";
    }
}

std::string DoReMiManager::State() const {
    // Tested first because a won run stays in IN_GAME and would otherwise read as "playing".
    // END_GAME below stands for the open tutorial.
    if (squereMove && squereMove->isDoneGame) return "won";
    if (isInChooseMode) return "choosing";
    switch (gameState) {
        case GameState::IN_GAME: return "playing";
        case GameState::END_GAME: return "tutorial";
        default: return "ready";
    }
}

float DoReMiManager::NextGate() const {
    if (!mapMove) return -1;
    float best = -1;
    for (engine::GameObject* wall : engine::GameObject::FindGameObjectsWithTag("BoxCheckItem")) {
        if (!wall->activeInHierarchy()) continue;
        // The piece stands at z 0, so a gate's world z is already its distance. The -0.5 still
        // counts a gate that has just reached the piece.
        const float z = wall->transform()->position().z;
        if (z > -0.5f && (best < 0 || z < best)) best = z;
    }
    return best;
}

void DoReMiManager::Awake() {
    Ins = engine::Ref<DoReMiManager>(this);
    if (btnBackChoose) btnBackChoose->onClick.AddListener(this, [this] { OnClickBtnBackChoose(); });
    if (btnOpenTut) btnOpenTut->onClick.AddListener(this, [this] { OnClickBtnOpenTut(); });
    if (btnCloseTut) btnCloseTut->onClick.AddListener(this, [this] { OnClickBtnCloseTut(); });
    engine::Probes::Publish(*this, "mode", [this] { return engine::ProbeValue{ModeName(typeLevelDoReMi)}; });
    engine::Probes::Publish(*this, "height", [this] {
        return engine::ProbeValue{squereMove ? double(squereMove->transform()->position().y) : 0.0};
    });
    engine::Probes::Publish(*this, "target", [this] {
        return engine::ProbeValue{squereMove ? double(squereMove->numVoiceGet) : 0.0};
    });
    engine::Probes::Publish(*this, "next_gate", [this] { return engine::ProbeValue{double(NextGate())}; });
    voice::PublishVoiceProbes(*this, {.mic = [this] { return squereMove ? squereMove->lastMicVolume : 0.f; },
                                      .level = [this] {
                                          return squereMove ? doremi::ScaledVoice(squereMove->lastMicVolume) : 0.f;
                                      },
                                      .state = [this] { return State(); }});
}

void DoReMiManager::Start() {
    ActiveObjInGame(false);
    // The back button opens the chooser again later, and it relies on this listener to hide the
    // in-play objects.
    if (uIChooseModeDoReMi) uIChooseModeDoReMi->OnOpen.AddListener(this, [this] { OnOpenChooseMode(); });
    GameManager* controller = minigame::Controller();
    // isPlaying carries the mode that Prepare wrote: 1 voice, 2 tap, any other non-zero value
    // karaoke. A scene started with one of them goes straight into play; 0, or no game controller,
    // opens the chooser.
    const int playing = controller ? controller->isPlaying : 0;
    if (playing == 2) {
        InitTapTap();
    } else if (playing == 1) {
        InitVoice();
    } else if (playing != 0) {
        InitKaraoke();
    } else {
        isInChooseMode = true;
        if (uIChooseModeDoReMi) {
            uIChooseModeDoReMi->Show(true, true);
            uIChooseModeDoReMi->Init();
        }
    }
}

void DoReMiManager::OnDestroy() {
    // Cleared only while it still points here, so a controller that has meanwhile taken over Ins
    // in its own Awake is not wiped out.
    if (Ins.get() == this) Ins = engine::Ref<DoReMiManager>();
}

void DoReMiManager::Update() {
    // END_GAME matches neither branch, which is how the tutorial freezes the game. The
    // isInChooseMode test keeps taps and sounds made in front of the chooser from starting a run.
    if (gameState == GameState::IN_GAME)
        UpdateInGame();
    else if (gameState == GameState::LOBBY && !isInChooseMode)
        CheckStartGame();
}

void DoReMiManager::CheckStartGame() {
    bool start = false;
    if (typeLevelDoReMi == TypeLevelDoReMi::TAP_HOLD) {
        start = minigame::IsTap();
    } else if (squereMove && squereMove->microInput) {
        // Stored on the piece before play as well, so the loudness probes already have a reading
        // while the prompt is showing.
        squereMove->lastMicVolume = squereMove->microInput->GetCurrentMicVolume();
        start = squereMove->lastMicVolume * doremi::kLoudnessScale > doremi::kSingLow;
    }
    if (!start) return;
    SetActive(objTapToPlay, false);
    gameState = GameState::IN_GAME;
    // Remembers that the run has begun, so closing the tutorial returns to play instead of to the
    // prompt.
    isInGame = true;
    ButtonSound();
    SetActive(txtLevelNum, false);
}

void DoReMiManager::UpdateInGame() {
    if (squereMove && squereMove->cameraFollow) squereMove->cameraFollow->UpdateInGame();
    // The road stops at the win, but the piece is still updated below, because its fall and hops
    // are driven from there.
    if (mapMove && squereMove && !squereMove->isDoneGame) mapMove->UpdateInGame();
    if (!squereMove) return;
    if (typeLevelDoReMi == TypeLevelDoReMi::TAP_HOLD) {
        squereMove->UpdateInGameTapTap();
        return;
    }
    // Looked up on every frame, so the warning goes away and singing works again once a microphone
    // is connected.
    if (!HasMicrophone()) {
        SetActive(textWarning, true);
        return;
    }
    SetActive(textWarning, false);
    squereMove->UpdateInGameVoice();
}

void DoReMiManager::ResetMap() {
    SetActive(textWarning, false);
    isInGame = false;
    gameState = GameState::LOBBY;
    if (squereMove) {
        squereMove->transform()->SetPosition({0, 0, 0});
        squereMove->numSoSanh = 1;
        // Both notes go back to the start value; otherwise the last gate of the previous run would
        // still pull the piece at the start of the new one.
        squereMove->numVoiceMove = doremi::kNoteStart;
        squereMove->numVoiceGet = doremi::kNoteStart;
        squereMove->isDoneGame = false;
        squereMove->isDone = false;
        SetActive(squereMove->objTutTap, false);
    }
    if (mapMove) mapMove->transform()->SetPosition({0, 0, 0});
    SetActive(txtLevelNum, true);
}

// The answer depends on typeLevelDoReMi, so the mode must be set before this is called. Each mode
// keeps its own progress, counted from 0.
int DoReMiManager::StoredLevel() const {
    switch (typeLevelDoReMi) {
        case TypeLevelDoReMi::TAP_HOLD: return GetLevelNormal();
        case TypeLevelDoReMi::KARAOKE: return GetLevelKaraoke();
        default: return GetLevelNormalVoice();
    }
}

void DoReMiManager::InitVoice() {
    Prepare(TypeLevelDoReMi::SING_NORMAL);
}
void DoReMiManager::InitTapTap() {
    Prepare(TypeLevelDoReMi::TAP_HOLD);
}
void DoReMiManager::InitKaraoke() {
    Prepare(TypeLevelDoReMi::KARAOKE);
}

void DoReMiManager::Prepare(TypeLevelDoReMi mode) {
    const bool voiceMode = mode != TypeLevelDoReMi::TAP_HOLD;
    if (voiceMode && squereMove && squereMove->microInput) squereMove->microInput->Init();
    // Comes before the steps below for three reasons: it hides the warning that may be shown
    // again, puts the road back at the origin before a new one is hung on it, and sets LOBBY,
    // which OpenTut may then replace.
    ResetMap();
    SetActive(objPowerVoice, voiceMode);
    SetActive(objPowerTap, !voiceMode);
    SetActive(objPowerBar, true);
    // Must precede StoredLevel and BuildRoad, which both read the mode from this field.
    typeLevelDoReMi = mode;
    if (voiceMode && !HasMicrophone()) SetActive(textWarning, true);
    const int lvl = StoredLevel();
    if (txtLevelNum) txtLevelNum->text = (voice::LevelText(lvl));
    if (txtToPlay) txtToPlay->text = (voiceMode ? promptVoice : promptTap);
    // The theme chooser of later levels stands in front of the prompt; without it the prompt shows.
    SetActive(objTapToPlay, true);
    isInChooseMode = false;
    ActiveObjInGame(true);
    BuildRoad(lvl);
    SetActive(btnOpenTut, !voiceMode);
    // The theme is picked once per scene; changing the mode later keeps it.
    if (!isFisrtOpen) {
        isFisrtOpen = true;
        ChangeMapFollowLevel(lvl);
    }
    // The key is written by the first win in tap mode, so until then every start of that mode
    // opens the tutorial.
    if (mode == TypeLevelDoReMi::TAP_HOLD && engine::Prefs::GetInt(kTutorialKey, 0) == 0) {
        OpenTut();
        if (squereMove) squereMove->isLevelTut = true;
    }
    if (GameManager* controller = minigame::Controller()) {
        // Start reads the same numbers back, so the two mappings have to change together.
        controller->isPlaying = mode == TypeLevelDoReMi::SING_NORMAL ? 1 : mode == TypeLevelDoReMi::TAP_HOLD ? 2 : 3;
        controller->SetupStartCountTime();
    }
    // Stored levels count from 0 and logged ones from 1: stored level 0 is logged as 1.
    Analytics::LogEventLevelStart(lvl + 1, voice::ModeText(ModeName(mode)));
}

void DoReMiManager::BuildRoad(int lvl) {
    if (objMapNow) engine::Destroy(objMapNow->gameObject());
    objMapNow = engine::Ref<SkinMap>();
    if (mapRandom) mapRandom->DeleteAll();
    if (melodySource) melodySource->Stop();
    const bool karaoke = typeLevelDoReMi == TypeLevelDoReMi::KARAOKE;
    // With 20 authored roads, levels 0 to 19 use them and level 20 onward gets the random road.
    // Karaoke turns to the random road only when it has no roads at all.
    const bool authored = karaoke ? !objMapKaraoke.empty() : lvl < static_cast<int>(objMap.size());
    if (mapRandom) mapRandom->gameObject()->SetActive(!authored);
    if (!authored) {
        if (mapRandom) mapRandom->Init();
        return;
    }
    // Karaoke wraps around: with 5 roads, level 7 plays road 7 % 5 = 2. The other modes index
    // directly, which the test above keeps in range.
    const size_t index = karaoke ? static_cast<size_t>(lvl) % objMapKaraoke.size() : static_cast<size_t>(lvl);
    const std::string& name = karaoke ? objMapKaraoke[index] : objMap[index];
    // Hung under the mover, so the whole road, its gates and its finish travel together.
    engine::GameObject* road = engine::Templates::Instantiate(name, mapMove ? mapMove->transform() : transform());
    if (road) objMapNow = engine::Ref<SkinMap>(road->GetComponent<SkinMap>());
    // The tune shares the road's index; a road without a matching or named tune plays without
    // music.
    if (karaoke && melodySource && index < melodyKaraoke.size() && !melodyKaraoke[index].empty()) {
        melodySource->SetClip(engine::AudioClip::Load(melodyKaraoke[index]));
        melodySource->Play();
    }
}

void DoReMiManager::ChangeMapFollowLevel(int lvl) {
    const int themes = skinManager ? skinManager->ThemeCount() : 1;
    // Levels 0 and 1 keep theme 0; from level 2 on the theme is drawn at random.
    numRd = lvl <= 1 || themes < 1 ? 0 : engine::Random::Range(0, themes);
    if (skinManager) skinManager->ChangeMatAll(numRd);
}

void DoReMiManager::ChangeChristmas(bool isShow) {
    if (isMapRandom && mapRandom)
        mapRandom->ChangeChristmas(isShow);
    else if (objMapNow)
        objMapNow->ChangeChristmas(isShow);
}

void DoReMiManager::WinGame() {
    if (GameManager* controller = minigame::Controller()) {
        SetActive(btnBackChoose, false);
        SetActive(btnCamera, false);
        // Read before the switch raises it, so the log lines speak of the level just won and lvl +
        // 1 is what gets stored.
        const int lvl = StoredLevel();
        controller->StopStartCountTime();
        Analytics::LogEventLevelWin(lvl + 1, controller->TimePlay + doremi::kWinDelay,
                                    voice::ModeText(ModeName(typeLevelDoReMi)));
        Analytics::LogEndGameDoRe(lvl, typeLevelDoReMi);
        switch (typeLevelDoReMi) {
            case TypeLevelDoReMi::TAP_HOLD:
                engine::Prefs::SetInt(kTutorialKey, 1);
                SetLevelNormal(lvl + 1);
                SetActive(btnOpenTut, false);
                break;
            case TypeLevelDoReMi::KARAOKE: SetLevelKaraoke(lvl + 1); break;
            default: SetLevelNormalVoice(lvl + 1); break;
        }
    }
    SetActive(objPowerBar, false);
    StartRoutine(OpenWinScreen());
}

engine::Routine DoReMiManager::OpenWinScreen() {
    // The wait runs beside the piece's landing, which Update goes on driving because the state
    // stays IN_GAME.
    co_await engine::WaitForSeconds(doremi::kWinDelay);
    if (uIWin) uIWin->Show(true, true);
}

void DoReMiManager::ActiveObjInGame(bool isActive) {
    for (auto& object : listObjPlayInGame) SetActive(object, isActive);
}

void DoReMiManager::OnCloseUiChooseSkin() {
    ActiveObjInGame(true);
}

void DoReMiManager::OnOpenChooseMode() {
    ActiveObjInGame(false);
}

void DoReMiManager::OnClickBtnBackChoose() {
    // Together with LOBBY below this stops both play and the start check; choosing a mode runs
    // Prepare, which resets and rebuilds the road.
    isInChooseMode = true;
    if (uIChooseModeDoReMi) {
        uIChooseModeDoReMi->Show(true, true);
        uIChooseModeDoReMi->Init();
    }
    gameState = GameState::LOBBY;
    if (squereMove && squereMove->soundAll) squereMove->soundAll->PlaySoundLoop2(-1);
    if (melodySource) melodySource->Stop();
    ButtonSound();
}

void DoReMiManager::OpenTut() {
    if (objTut) {
        objTut->gameObject()->SetActive(true);
        objTut->Init();
    }
    // Used here as a pause: Update does nothing in this state.
    gameState = GameState::END_GAME;
    // The paused piece gets no more updates that could end its note, so the loop has to be stopped
    // here.
    if (squereMove) squereMove->StopSoundLoop();
    SetActive(objTapToPlay, false);
}

void DoReMiManager::OnClickBtnOpenTut() {
    OpenTut();
    ButtonSound();
}

void DoReMiManager::OnClickBtnCloseTut() {
    if (objTut) objTut->gameObject()->SetActive(false);
    // A tutorial opened in the middle of a run goes back to it; one opened before the start brings
    // the prompt back.
    if (isInGame) {
        gameState = GameState::IN_GAME;
    } else {
        gameState = GameState::LOBBY;
        SetActive(objTapToPlay, true);
    }
    ButtonSound();
}

int DoReMiManager::GetLevelNormalVoice() const {
    return engine::Prefs::GetInt(kLevelVoiceKey, 0);
}
void DoReMiManager::SetLevelNormalVoice(int lvl) {
    // The random road is redrawn when a level is stored, not when it is built, so replaying an
    // unfinished level meets the same road. With 20 authored roads, winning level 19 stores 20 and
    // makes the first draw.
    if (lvl >= static_cast<int>(objMap.size()) && mapRandom) mapRandom->SetLvlNew();
    engine::Prefs::SetInt(kLevelVoiceKey, lvl);
}
int DoReMiManager::GetLevelNormal() const {
    return engine::Prefs::GetInt(kLevelTapKey, 0);
}
void DoReMiManager::SetLevelNormal(int lvl) {
    // Voice and tap share one stored random road, so a draw made by a win in either mode also
    // changes the road the other will build.
    if (lvl >= static_cast<int>(objMap.size()) && mapRandom) mapRandom->SetLvlNew();
    engine::Prefs::SetInt(kLevelTapKey, lvl);
}
int DoReMiManager::GetLevelKaraoke() const {
    return engine::Prefs::GetInt(kLevelKaraokeKey, 0);
}
void DoReMiManager::SetLevelKaraoke(int lvl) {
    // No draw here, and no upper limit: the number keeps growing and BuildRoad wraps it onto the
    // karaoke roads.
    engine::Prefs::SetInt(kLevelKaraokeKey, lvl);
}
