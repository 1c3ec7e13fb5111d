#pragma once
// Link-Dot's in-game panel: the retry button (normal mode), the hint button with its free or video
// badge, and the hint panel showing the level's solution. The tutorial hand that shows the first stroke.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

// A hint picture: the strokes that solve a level, drawn over the play field.
struct LinkDotHintPicture {
    std::vector<std::vector<engine::Vector2>> strokes;
    std::vector<engine::Color> colors;  // per stroke
    bool empty() const { return strokes.empty(); }
};

class UIConnectDot : public engine::Behaviour {
public:
    static constexpr const char* kFreeKey = "FreeConnectDot";
    static constexpr const char* kVideoPlacement = "video_hint_connect";
    static constexpr const char* kRetryPlacement = "inter_reset_connect";

    engine::Ref<engine::Button> btnRetry, btnHint, btnCloseHint;
    engine::Ref<engine::GameObject> objHint, objFree, objVideo;
    engine::Ref<engine::Transform> imgHint;      // the picture's strokes go under it
    std::vector<LinkDotHintPicture> spriteHint;  // by level index
    bool isVideo = false;

    void Awake() override;
    void Init(int numLvl);
    void OnClickBtnReset();
    void OnClickBtnHint();
    void OnClickBtnCloseHint();

private:
    void OpenHint();
    void ShowHintPanel(bool show);  // the panel and the picture over the board
    void ShowPicture(const LinkDotHintPicture& picture);
};

class Tut : public engine::Behaviour {
public:
    static constexpr float kPassSeconds = 1.3f;
    static constexpr engine::Vector3 kPassEnd{0.6f, 0, 0};

    engine::Ref<engine::Transform> _hand, _start, _target;
    engine::Vector3 _offSet;
    engine::Vector3 startPos, endPos;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void MoveToTarget();
    void DespawnHand();

private:
    engine::Tween pass_;
    int listener_ = 0;
    bool started_ = false;
};
