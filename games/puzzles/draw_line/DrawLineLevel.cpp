/*
 * Measures a dragged bar against the length of ring outlines and, on release, pours that length
 * into them. Start calls Init, which takes the outline lengths through Begin; Update moves
 * gameState from LOBBY through SCALE_BAR to FILL_BALL, and the end of the drain tween sets
 * END_GAME and fires ActDrawDone. Drawing, judging and pouring all take the length from
 * GetHeightBar, thus from the finger's position. Drain, fill and counted percentage share
 * speedFillBall, which keeps them in step. MoveAroundCircle stands apart and touches no level
 * state.
 */
#include "games/puzzles/draw_line/DrawLineLevel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "games/common/MiniGame.h"
#include "ui/mission/MissionTime.h"

namespace DrawLine {

namespace {
// Float noise of a length read back from the canvas, in percent: far below the hundredths shown.
constexpr double kPercentNoise = 1e-4;

std::string TwoDecimals(double value) {
    return fmt::format("{:.2f}%", value);
}
}  // namespace

const char* ToString(GameState state) {
    switch (state) {
        case GameState::LOBBY:
            return "LOBBY";
        case GameState::SCALE_BAR:
            return "SCALE_BAR";
        case GameState::FILL_BALL:
            return "FILL_BALL";
        case GameState::END_GAME:
            return "END_GAME";
    }
    return "LOBBY";
}

// ---- the frame ----

void LevelController::Update() {
    switch (gameState) {
        case GameState::LOBBY:
            // A press over the HUD (its heart, its camera) belongs to the button, not to the bar.
            if (minigame::IsTap()) {
                isDrag = true;
                gameState = GameState::SCALE_BAR;
                // The hint tween moves the same finger the pointer is about to move, so it must be
                // gone before SCALE_BAR.
                animationFinger.Kill();
            }
            FollowFinger();
            break;
        case GameState::SCALE_BAR:
            // The pointer is not read on the release frame, so the length poured is the one last
            // drawn. A tap let go by the next frame pours the height the hint had reached.
            if (!engine::Input::GetMouseButton(0)) {
                Release();
                break;
            }
            FingerToPointer();
            FollowFinger();
            break;
        case GameState::FILL_BALL: {
            const float height = GetHeightBar();
            // The bar needs height / speedFillBall seconds to drain, and percent is spread evenly
            // over them. A bar of 900 at 450 per second drains in 2 seconds; if that is 90 percent
            // of the target, the number climbs by 45 a second.
            if (height > 0 && speedFillBall > 0)
                time += percent / (height / speedFillBall) * engine::Time::deltaTime;
            else
                time = percent;  // a bar of no length pours at once
            time = std::min(time, percent);
            UpdateUI();
            break;
        }
        case GameState::END_GAME:
            break;
    }
}

void LevelController::Release() {
    isDrag = false;
    // Set before the pour starts: the end of the drain writes END_GAME, which a later write here
    // would undo.
    gameState = GameState::FILL_BALL;
    MathfFillBall();
    // Hidden but kept, because GetHeightBar still reads the finger's position on each FILL_BALL
    // frame.
    if (transFinger) transFinger->gameObject()->SetActive(false);
    if (missionTime) missionTime->SetStopTime();
}

// The pointer (the mouse, or the first touch while two or more fingers touch) on the canvas: the finger
// takes its height and keeps its x.
void LevelController::FingerToPointer() {
    if (!transFinger) return;
    const engine::Vector2 screen = engine::Input::touchCount() >= 2 ? engine::Input::GetTouch(0).position
                                                                     : engine::Input::mousePosition();
    auto* parent = dynamic_cast<engine::RectTransform*>(transFinger->parent());
    engine::Vector2 local;
    if (!parent || !parent->ScreenPointToLocal(screen, local)) return;
    // From the parent's pivot to the finger's anchor.
    const engine::Rect area = parent->rect();
    // The local point counts from the parent's pivot, the anchored position from the anchor. With
    // a parent 1920 high, its pivot in the middle and the anchor at the bottom, anchorY is -960,
    // so a local y of 100 becomes 1060.
    const float anchorY = area.y + transFinger->anchorMin().y * area.height;
    transFinger->SetAnchoredPosition({transFinger->anchoredPosition().x, local.y - anchorY});
}

void LevelController::FollowFinger() {
    if (!bar) return;
    auto* rect = bar->rectTransform();
    rect->SetSizeDelta({rect->sizeDelta().x, GetHeightBar()});
}

float LevelController::GetHeightBar() const {
    if (!transFinger || !transParentBar) return 0;
    // Subtracting anchored positions works only while finger and foot share a parent and an
    // anchor. A finger at 980 over a foot at 420 gives 560; a finger below the foot gives 0.
    return std::max(0.f, transFinger->anchoredPosition().y - transParentBar->anchoredPosition().y);
}

double LevelController::BarPercent() const {
    return totalHeightTarget > 0 ? GetHeightBar() / static_cast<double>(totalHeightTarget) * 100 : 0;
}

bool LevelController::IsPouring() const {
    return fill_.IsActive() || drain_.IsActive();
}

// ---- the start ----

void LevelController::Begin(float lineLength1, float lineLength2) {
    if (transFinger) {
        // The swing starts from the low end, so the finger is put there before the tween is made.
        transFinger->SetAnchoredPosition({transFinger->anchoredPosition().x, fingerLow});
        animationFinger = engine::DOAnchorPosY(transFinger.get(), fingerHigh, fingerSeconds)
                              .SetEase(engine::Ease::InOutSine)
                              .SetLoops(-1, engine::LoopType::Yoyo);
    }
    isWin = false;
    perimeterLine1 = lineLength1;
    perimeterLine2 = lineLength2;
    totalHeightTarget = perimeterLine1 + perimeterLine2;
    InitUI();
    FollowFinger();
}

void LevelController::Init() {
    Begin(CalculateCircumference(imgLine1.get()), CalculateCircumference(imgLine2.get()));
}

float LevelController::CalculateCircumference(const engine::Image* image) {
    if (!image || !image->rectTransform()) return 0;
    return engine::kPi * image->rectTransform()->rect().width;
}

void LevelController::InitUI() {
    time = 0;
    shown_ = 0;
    if (txtPercent) txtPercent->text = fmt::format("{}%", 0);
    for (engine::Image* line : {imgLine1.get(), imgLine2.get()})
        if (line) line->fillAmount = 0;
    if (bar) bar->fillAmount = 1;
}

void LevelController::UpdateUI() {
    shown_ = time;
    if (txtPercent) txtPercent->text = TwoDecimals(time);
}

// ---- the pour ----

void LevelController::MathfResult() {
    const double height = GetHeightBar();
    percent = totalHeightTarget > 0 ? height / totalHeightTarget * 100 : 0;
    // Both ends are widened by the noise, so a bar meant to be exactly 99 percent still wins when
    // it reads back as 98.99999.
    isWin = percent >= kWinLow - kPercentNoise && percent <= kWinHigh + kPercentNoise;
}

void LevelController::DoMoveBar() {
    if (!bar) return;
    const float height = GetHeightBar();
    const float seconds = speedFillBall > 0 ? height / speedFillBall : 0;
    engine::Ref<LevelController> self(this);
    // The callback keeps a Ref and tests it, since the level may be destroyed while the bar
    // drains.
    drain_ = engine::DOFillAmount(bar.get(), 0, seconds).SetEase(engine::Ease::Linear).OnComplete([self] {
        LevelController* level = self.get();
        if (!level) return;
        level->gameState = GameState::END_GAME;
        // The frame-by-frame count can stop just short, so the exact percent is put in place
        // before the listeners of ActDrawDone run.
        level->time = level->percent;
        level->shown_ = level->percent;
        if (level->txtPercent) level->txtPercent->text = TwoDecimals(level->percent);
        level->ActDrawDone.Invoke();
    });
}

void LevelController::AppendFill(engine::Image* image, float fill, float length) {
    if (!image) return;
    // The first outline of a pour opens the sequence and later calls append to it, so the outlines
    // fill one after another and not together.
    if (!fill_.IsActive()) fill_ = engine::Tweens::NewSequence().SetTarget(gameObject());
    const float seconds = speedFillBall > 0 ? std::max(0.f, length) / speedFillBall : 0;
    fill_.Append(engine::DOFillAmount(image, fill, seconds).SetEase(engine::Ease::Linear));
}

// Two circles: three quarters of circle 1, then circle 2, then the rest of circle 1, as far as the bar
// reaches.
void LevelController::MathfFillBall() {
    MathfResult();
    DoMoveBar();
    const float length = GetHeightBar();
    const float p1 = perimeterLine1, p2 = perimeterLine2;
    const float q = 0.75f * p1;
    engine::Image* c1 = imgLine1.get();
    engine::Image* c2 = imgLine2.get();
    // Past the target the three steps add up to p1 + p2 and the surplus goes nowhere: the outlines
    // are full before the bar is empty.
    if (length > totalHeightTarget) {
        AppendFill(c1, 0.75f, q);
        AppendFill(c2, 1, p2);
        AppendFill(c1, 1, p1 - q);
    } else if (q < length) {
        AppendFill(c1, 0.75f, q);
        // Take p1 = p2 = 600, so q is 450. A length of 750 fills circle 2 to 300 / 600 = 0.5. A
        // length of 1100 fills it whole and leaves 50, which takes circle 1 from 0.75 to (1100 -
        // 600) / 600 = 0.833.
        if (length - q < p2) {
            AppendFill(c2, (length - q) / p2, length - q);
        } else {
            AppendFill(c2, 1, p2);
            AppendFill(c1, (length - p2) / p1, length - q - p2);
        }
    } else {
        AppendFill(c1, p1 > 0 ? length / p1 : 0, length);
    }
}

void LevelDraw1Circle::Init() {
    Begin(CalculateCircumference(imgLine1.get()), 0);
}

void LevelDraw1Circle::MathfFillBall() {
    MathfResult();
    DoMoveBar();
    const float length = GetHeightBar();
    // FullFill scales the share to the part of the ring in use: on an arch with a target of 500, a
    // bar of 250 fills 0.5 * 0.5 = 0.25 of the whole ring.
    if (IsBarTooLong())
        AppendFill(imgLine1.get(), FullFill(), totalHeightTarget);
    else
        AppendFill(imgLine1.get(), totalHeightTarget > 0 ? length / totalHeightTarget * FullFill() : 0, length);
}

void LevelDrawHalfCircle::Init() {
    Begin(CalculateCircumference(imgLine1.get()) / 2, 0);
}

}  // namespace DrawLine

// ---- the orbit ----

void MoveAroundCircle::Start() {
    // The start angle is read from where the object already stands, so it must be placed before
    // Start.
    angle = AngleFrom(circleImage1.get());
    if (circleImage1) radius1 = circleImage1->rect().width / 2;
    if (circleImage2) radius2 = circleImage2->rect().width / 2;
    phase = MovePhase::Phase_1;
    currentSpeed = speed1;
}

float MoveAroundCircle::AngleFrom(const engine::RectTransform* circle) const {
    if (!circle || !movingObject) return 0;
    const engine::Vector2 d = movingObject->anchoredPosition() - circle->anchoredPosition();
    return std::atan2(d.y, d.x);
}

void MoveAroundCircle::Place(const engine::RectTransform* circle, float radius) {
    if (!circle || !movingObject) return;
    const engine::Vector2 c = circle->anchoredPosition();
    movingObject->SetAnchoredPosition({c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)});
}

void MoveAroundCircle::OnUpdate() {
    const float step = currentSpeed * engine::Time::deltaTime;
    switch (phase) {
        case MovePhase::Phase_1:
            angle = std::fmod(angle - step, 360.f);
            Place(circleImage1.get(), radius1);
            // The angle falls, so this is just past the top of circle 1, at about 1.571.
            if (angle < 1.5f) {
                phase = MovePhase::Phase_2;
                currentSpeed = speed2;
                // Measured again from the new centre, so the orbit goes on from the object's
                // present place. With circle 2 right above, that is near -1.57, and the climb to
                // 4.5 is almost a full turn.
                angle = AngleFrom(circleImage2.get());
            }
            break;
        case MovePhase::Phase_2:
            angle = std::fmod(angle + step, 360.f);
            Place(circleImage2.get(), radius2);
            if (angle > 4.5f) {
                phase = MovePhase::Phase_3;
                currentSpeed = speed3;
                angle = AngleFrom(circleImage1.get());
            }
            break;
        case MovePhase::Phase_3:
            angle = std::fmod(angle - step, 360.f);
            Place(circleImage1.get(), radius1);
            break;
    }
}
