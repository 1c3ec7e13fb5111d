#pragma once
// One draw-line level: circle outlines and a vertical bar whose top the player drags. On release the bar
// drains and its length is poured into the outlines, which fill along their circumference; the level is
// won when the length was 99 % to 102 % of the outlines' total. LevelController is the two-circle level,
// LevelDraw1Circle and LevelDrawHalfCircle the one-circle and half-circle ones. Lengths are canvas pixels.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class MissionTime;

namespace DrawLine {

enum class GameState { LOBBY = 0, SCALE_BAR = 1, FILL_BALL = 2, END_GAME = 3 };
const char* ToString(GameState state);

class LevelController : public engine::Behaviour {
public:
    // The result's window, both ends included, in percent of the target.
    static constexpr double kWinLow = 99, kWinHigh = 102;

    engine::Ref<engine::Image> imgLine1, imgLine2;  // the outlines, filled along the ring
    float perimeterLine1 = 0, perimeterLine2 = 0;
    float totalHeightTarget = 0;  // the length to match

    engine::Ref<engine::Image> bar;  // its height is its size's y; its fill drains while pouring
    engine::Ref<engine::RectTransform> transParentBar;  // the bar's foot
    engine::Ref<engine::RectTransform> transFinger;     // sets the bar's top
    // The finger's hint: up and down between two heights until the first press.
    engine::Tween animationFinger;
    float fingerLow = 560, fingerHigh = 980, fingerSeconds = 1.1f;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<MissionTime> missionTime;  // stopped at the release

    float speedFillBall = 450;  // length poured per second

    GameState gameState = GameState::LOBBY;
    bool isDrag = false;
    double percent = 0;  // the bar's length in percent of the target, fixed at the release
    bool isWin = false;
    double time = 0;  // the percentage shown while pouring
    engine::Ref<engine::Text> txtPercent;

    engine::Event<> ActDrawDone;  // the bar has drained

    void Start() override { Init(); }
    void Update() override;

    virtual void Init();
    virtual void MathfFillBall();
    void MathfResult();
    // π × the picture's width.
    static float CalculateCircumference(const engine::Image* image);
    // The finger's height over the bar's foot; never below 0.
    float GetHeightBar() const;
    bool IsBarTooLong() const { return GetHeightBar() > totalHeightTarget; }
    void DoMoveBar();
    void InitUI();
    void UpdateUI();

    // What a player judges: the bar's length over the target in percent, live; and the number shown.
    double BarPercent() const;
    double ShownPercent() const { return shown_; }
    // Every pouring tween finished or not begun.
    bool IsPouring() const;

protected:
    // The hint plays, the result is cleared, the outlines' lengths are taken and the text reads "0%".
    void Begin(float lineLength1, float lineLength2);
    // One outline's fill, linear, over the length poured into it.
    void AppendFill(engine::Image* image, float fill, float length);

private:
    void FollowFinger();
    void FingerToPointer();
    void Release();
    engine::Sequence fill_;
    engine::Tween drain_;
    double shown_ = 0;
};

// One outline; the target is its circumference.
class LevelDraw1Circle : public LevelController {
public:
    void Init() override;
    void MathfFillBall() override;

protected:
    // The fill the whole target reaches: 1 round a circle.
    virtual float FullFill() const { return 1; }
};

// An arch: half a circle's outline; the target is half its circumference.
class LevelDrawHalfCircle : public LevelDraw1Circle {
public:
    void Init() override;

protected:
    float FullFill() const override { return 0.5f; }
};

}  // namespace DrawLine

// A decoration that orbits the two circles: round circle 1 until the angle falls below 1.5, round circle
// 2 until it passes 4.5, then round circle 1 for good. Angles in radians from each circle's centre.
class MoveAroundCircle : public engine::Behaviour {
public:
    enum class MovePhase { Phase_1 = 0, Phase_2 = 1, Phase_3 = 2 };

    engine::Ref<engine::RectTransform> circleImage1, circleImage2;
    engine::Ref<engine::RectTransform> movingObject;
    float radius1 = 0, radius2 = 0;                  // half each picture's width
    float speed1 = 2.2f, speed2 = 2.8f, speed3 = 2.2f;  // radians per second
    float currentSpeed = 0;
    float angle = 0;
    MovePhase phase = MovePhase::Phase_1;

    void Start() override;
    void Update() override { OnUpdate(); }
    // One frame of the orbit.
    void OnUpdate();
    void Setup(float speed) { (void)speed; }  // the speeds are authored: nothing to set

private:
    float AngleFrom(const engine::RectTransform* circle) const;
    void Place(const engine::RectTransform* circle, float radius);
};
