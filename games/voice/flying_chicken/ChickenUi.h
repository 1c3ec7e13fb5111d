#pragma once
// The flying chicken's screens: the live score and best (UIHighscore), the loudness gauge with the
// microphone warning (UIMicChicken) and the selfie button (BtnCameraChicken).
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

class ChickenFly;
class DeviceCamera;

class UIHighscore : public UICanvas {
public:
    engine::Ref<engine::Text> txtScoreNow, txtHighscore;
    int numScoreNow = 0, numHighScore = 0;
    void ChangeHighscore(int numHighScore);
    // A score above the best shown is shown as the best too (stored only at the end of the run).
    void ChangeTextScoreNow(int numScoreNow);
};

class UIMicChicken : public engine::Behaviour {
public:
    static constexpr float kGaugeDivisor = 2.5f;
    engine::Ref<engine::Image> imgMic;
    engine::Ref<engine::GameObject> warningMessage;
    engine::Ref<ChickenFly> chickenFly;
    void FillImageMic();
    void DoneGame();
    void ShowWarning(bool show);  // nothing calls it: the controller shows and hides the warning itself
};

class BtnCameraChicken : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnCamera;
    bool isOpenCamera = false;
    engine::Ref<DeviceCamera> deviceCamera;
    void Start() override;
    void OnClickBtnCamera();
};
