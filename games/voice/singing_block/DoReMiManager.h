#pragma once
// The singing block: a ball-shaped piece stays put while a road of gates comes at it. A trigger before
// each gate announces the gate's note height; the gate's boxes knock the road back when the piece
// meets them at another height, so the player brings the piece to the note in time - by singing (any
// moderate loudness holds it at the announced note), or by tapping it up and holding it at the nearest
// note. The road ends at a finish line; there is no way to lose. Three modes: voice and tap play the
// authored roads and then one random road they share; karaoke plays its tune roads in a cycle.
#include <string>
#include <vector>

#include "core/fsm/GameFSM.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics3D.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/voice/singing_block/DoReMiRules.h"
#include "services/analytics/AnalyticsDeps.h"
#include "ui/UICanvas.h"

class CameraFollow;
class MicrophoneInput;
class SoundAll;
class UIGameWin;
class DoReMiManager;
class TutDoreMi;
class SkinManager;
namespace voice {
class MicrophoneStart;
}

// The road's mover: it comes toward the piece along -z.
class MapMove : public engine::Behaviour {
public:
    float speedMove = doremi::kRoadSpeed;
    void UpdateInGame();
};

// A gate trigger: the note height of the gate ahead.
class ObjCheckVoice : public engine::Behaviour {
public:
    int numVoice = 4;
};

// The height gauge: full at height 8.
class PowerBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> powerBar;
    engine::Ref<engine::Transform> pointSquere;
    void Update() override;
};

// A stretched road piece repeats its texture along its length.
class MatChange : public engine::Behaviour {
public:
    static constexpr float kTileLength = 1.93f;
    engine::Ref<engine::MeshRenderer> objectRenderer;
    void Start() override;
    // Its own material keeps the repeat; the picture follows the shared road material's theme.
    void Update() override;
};

// A sensor behind the piece: a gate box that reaches it has been passed, and goes.
class DestroyBox : public engine::Behaviour, public engine::ITriggerHandler3D {
public:
    void OnTriggerEnter(engine::Collider3D* other) override;
};

// A decoration holder; also a piece template of the random road.
class SkinNot : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> objSock;  // the Christmas decoration
};

// An authored road.
class SkinMap : public engine::Behaviour {
public:
    std::vector<engine::Ref<SkinNot>> skinNot;
    void ChangeChristmas(bool isShow);
};

// The random road's builder: pieces by their stored templates, 8 units apart, and the finish.
class MapRandom : public engine::Behaviour {
public:
    std::vector<std::string> objMap;  // the piece templates
    std::vector<engine::Ref<engine::GameObject>> listObjMap;
    engine::Ref<engine::Transform> pointEnd;
    void SetLvlNew();
    void Init();
    void DeleteAll();
    static void SaveObjDo(int index, int value);
    static int GetValueObjDo(int index);
    void ChangeChristmas(bool isShow);
};

class SquereMovement : public engine::Behaviour, public engine::ITriggerHandler3D {
public:
    engine::Ref<MapMove> mapMove;
    engine::Ref<CameraFollow> cameraFollow;
    engine::Ref<MicrophoneInput> microInput;
    engine::Ref<SoundAll> soundAll;
    engine::Ref<engine::Transform> holder;  // the model's holder with the bounce
    engine::Ref<engine::TweenAnimation> bounce;
    std::vector<float> numMoc;
    float numVoiceGet = doremi::kNoteStart;
    float numVoiceMove = doremi::kNoteStart;
    float numChoose = 0;
    int numSoSanh = 1;
    bool isLevelTut = false;
    float numSpeedUp = 0;
    float timeTapTap = 0;
    int numSoundNow = -1;
    engine::Ref<engine::GameObject> objTutTap;
    engine::Ref<engine::Text> txtTut;
    bool isDoneGame = false, isDone = false, isPlayFx = false;
    float lastMicVolume = 0;  // this frame's raw loudness, for the probes

    void UpdateInGameVoice();
    void UpdateInGameTapTap();
    float CheckMoc();
    void WinGame();
    void PlayFxSoundLoop(int numSound);
    void StopSoundLoop();
    void PlayAnim();
    void StopAnim();
    void OnTriggerEnter(engine::Collider3D* other) override;

private:
    void SetHeight(float y);
    void EaseHolderHome();
    // Once finished: drop, then hop twice; false while still playing.
    bool UpdateFinished();
};

// The mode chooser: voice, tap-and-hold, karaoke (locked until one rewarded video).
class UIChooseModeDoReMi : public UICanvas {
public:
    static inline const std::string kVideoKaraokeKey = "VideoKaraoke";
    engine::Ref<engine::Button> BtnVoice, BtnTapTap, BtnKaraoke;
    engine::Ref<engine::GameObject> objWarning, objVideo;
    engine::Ref<voice::MicrophoneStart> microphoneStart;
    bool isModeKaraoke = false;
    bool isVideoKaraoke = true;
    engine::Event<> OnOpen;

    void Awake() override;
    void Init();
    void Show(bool isShown, bool isShowAni) override;
    void OnClickBtnVoice();
    void OnClickBtnTapTap();
    void OnClickBtnKaraoke();
    void InitializeMicroPhone();
    void AskMicroPhonePermission();
    void PermissionCallbacksPermissionDenied(const std::string& permissionName);
    void PermissionCallbacksPermissionGranted(const std::string& permissionName);
};

class DoReMiManager : public engine::Behaviour {
public:
    using TypeLevelDoReMi = ::TypeLevelDoReMi;
    static inline engine::Ref<DoReMiManager> Ins;
    static inline const std::string kLevelVoiceKey = "level_doremi_voice";
    static inline const std::string kLevelTapKey = "level_doremi";
    static inline const std::string kLevelKaraokeKey = "level_doremi_kara";
    static inline const std::string kTutorialKey = "TutDoReMi";

    GameState gameState = GameState::LOBBY;
    TypeLevelDoReMi typeLevelDoReMi = TypeLevelDoReMi::SING_NORMAL;
    engine::Ref<SquereMovement> squereMove;
    engine::Ref<UIChooseModeDoReMi> uIChooseModeDoReMi;
    engine::Ref<TutDoreMi> objTut;
    engine::Ref<SkinManager> skinManager;
    engine::Ref<engine::Button> btnOpenTut, btnCloseTut, btnBackChoose, btnCamera;
    engine::Ref<engine::GameObject> objTapToPlay;
    engine::Ref<engine::Text> txtToPlay, txtLevelNum;
    engine::Ref<engine::GameObject> textWarning;
    engine::Ref<engine::GameObject> objPowerBar, objPowerVoice, objPowerTap;
    std::vector<engine::Ref<engine::GameObject>> listObjPlayInGame;
    engine::Ref<UIGameWin> uIWin;
    std::vector<std::string> objMap;         // templates of the authored voice and tap roads
    std::vector<std::string> objMapKaraoke;  // templates of the karaoke roads
    std::vector<std::string> melodyKaraoke;  // each karaoke road's tune
    engine::Ref<SkinMap> objMapNow;
    engine::Ref<MapRandom> mapRandom;
    engine::Ref<MapMove> mapMove;
    engine::Ref<SoundAll> soundAll;
    engine::Ref<engine::AudioSource> melodySource;
    std::string promptVoice = "SING TO PLAY", promptTap = "TAP TO PLAY";
    int numRd = 0;
    bool isInGame = false, isInChooseMode = false, isFisrtOpen = false, isMapRandom = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitVoice();
    void InitTapTap();
    void InitKaraoke();
    void ResetMap();
    void ChangeMapFollowLevel(int lvl);
    void CheckStartGame();
    void UpdateInGame();
    void WinGame();
    void ActiveObjInGame(bool isActive);
    void OnCloseUiChooseSkin();
    void OnOpenChooseMode();
    void OnClickBtnBackChoose();
    void OpenTut();
    void OnClickBtnOpenTut();
    void OnClickBtnCloseTut();
    void ChangeChristmas(bool isShow);

    int GetLevelNormalVoice() const;
    void SetLevelNormalVoice(int lvl);
    int GetLevelNormal() const;
    void SetLevelNormal(int lvl);
    int GetLevelKaraoke() const;
    void SetLevelKaraoke(int lvl);

    // Whether the device lists a microphone.
    static bool HasMicrophone();
    // The mode's name in the analytics texts and the probes.
    static std::string ModeName(TypeLevelDoReMi mode);
    std::string State() const;
    // The distance from the piece to the next gate still ahead (-1: none).
    float NextGate() const;

private:
    void Prepare(TypeLevelDoReMi mode);
    void BuildRoad(int lvl);
    int StoredLevel() const;
    engine::Routine OpenWinScreen();
};
