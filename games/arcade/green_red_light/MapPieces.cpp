/*
 * Runs the timed and moving pieces of a map. AllMap restarts its tweens and sets off its bombs in
 * one call, after which a bomb goes through delay, count, blast and hiding by itself. A trap waits
 * for RotateTrap instead, and the end of its swing comes back through DoneRotate. Sounds go
 * through the manager's static Ins and are skipped when it is absent.
 */
#include "games/arcade/green_red_light/MapPieces.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/helpers/Yielders.h"
#include "core/sound/SoundAll.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/util/Random.h"
#include "games/arcade/green_red_light/GreenRedLightManager.h"

int RoundHalfEven(float value) {
    return static_cast<int>(std::nearbyint(value));  // the default rounding mode is to nearest, ties to even
}

void AllMap::PlayBomb() {
    for (const auto& tween : tweens)
        if (tween) tween->Restart();
    for (const auto& bomb : bombAll)
        if (bomb) bomb->Init();
}

void TrapBomb::Init() {
    StartRoutine(Count());
}

engine::Routine TrapBomb::Count() {
    if (timeDelay > 0) {
        auto& wait = Yielders::Get(timeDelay);
        co_await wait;
    }
    // The tween may call back after the bomb is destroyed, so the callbacks hold a Ref and test
    // it.
    engine::Ref<TrapBomb> self(this);
    engine::Tweens::To<float>(
        this, [self] { return self ? self->currentValue : 0.f; },
        [self](float v) {
            if (!self) return;
            self->currentValue = v;
            // 2.6 shows 3, while 2.5 and 1.5 both show 2.
            if (self->txtBomb) self->txtBomb->text = std::to_string(RoundHalfEven(v));
        },
        0.f, kCountSeconds)
        .OnComplete([self] {
            if (self) self->Explode();
        });
}

void TrapBomb::Explode() {
    ++timesExploded;
    if (fxBomb) fxBomb->Play();
    if (objBomb) objBomb->SetActive(false);
    if (objDead) objDead->SetActive(true);
    if (GreenRedLightManager* game = GreenRedLightManager::Ins.get())
        if (game->soundAll) game->soundAll->PlayFxSound(kBlastClip);
    engine::Ref<TrapBomb> self(this);
    // The bomb is a parameter because a coroutine keeps its parameters, while captures would die
    // with this temporary lambda.
    StartRoutine([](engine::Ref<TrapBomb> bomb) -> engine::Routine {
        auto& wait = Yielders::Get(kBlastSeconds);
        co_await wait;
        if (bomb) bomb->TurnOff();
    }(self));
}

void TrapBomb::TurnOff() {
    if (objDead) objDead->SetActive(false);
}

void TrapChong::RotateTrap() {
    ++timesRotated;
    for (const auto& swing : swings)
        if (swing) swing->Restart();
    if (GreenRedLightManager* game = GreenRedLightManager::Ins.get())
        if (game->soundAll) game->soundAll->PlayFxSound(kSwingClip);
}

void TrapChong::DoneRotate() {
    if (objTurnOn) objTurnOn->SetActive(true);
    if (objTurnOff) objTurnOff->SetActive(false);
}

void RandomMovement::Start() {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // Whole-number division drops fractions: a width of 1080 gives 216 to 864.
    minX = static_cast<float>((2 * width) / 10);
    maxX = static_cast<float>((8 * width) / 10);
    minY = static_cast<float>((6 * height) / 10);
    maxY = static_cast<float>((9 * height) / 10);
    DrawTarget();
    transform()->SetPosition({targetX, targetY, 0});
}

void RandomMovement::DrawTarget() {
    targetX = engine::Random::Range(minX, maxX);
    targetY = engine::Random::Range(minY, maxY);
    v2Target = {targetX, targetY};
}

void RandomMovement::Update() {
    const engine::Vector3 at = transform()->position();
    const engine::Vector2 to{targetX - at.x, targetY - at.y};
    const float distance = to.Length();
    if (distance < kReach) {
        DrawTarget();
        return;
    }
    // The distance is at least kReach here, so the division can't be by zero, and the cap prevents
    // overshooting.
    const float step = std::min(kStep, distance);
    transform()->SetPosition({at.x + to.x / distance * step, at.y + to.y / distance * step, 0});
}
