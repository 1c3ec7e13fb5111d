/*
 * Drives the player's runner and the bots by setting a rigidbody velocity at each physics step,
 * and answers their trigger contacts by the tag of the piece they touch. The step picks pose and
 * velocity together from the light (isStopKill) and from the stick or a random heading.
 * isStopBanana is the lock both kinds share: a contact raises it, the step then holds the runner
 * still, and TeleportThrough or Recover lowers it later from a routine. For the player isGameLose
 * marks the loss, and a shield can absorb a red light, a trap or a wall.
 */
#include "games/arcade/green_red_light/Runners.h"

#include <cmath>

#include "core/helpers/Yielders.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/util/Random.h"
#include "games/arcade/green_red_light/GreenRedLightManager.h"
#include "games/arcade/green_red_light/MapPieces.h"
#include "games/arcade/green_red_light/RunnerFigure.h"
#include "games/common/MiniGame.h"
#include "services/ads/AdManager.h"
#include "services/ads/TalmorAdManager.h"
#include "ui/joystick/OnScreenJoystick.h"

namespace {
constexpr int kClipCaught = 0, kClipPlayerSkid = 4, kClipTele = 5, kClipBotTrap = 6, kClipBotSkid = 7;

// A vector too short to have a direction gives zero instead of a division by nearly nothing.
// Others keep just their direction, so a half-pushed stick runs at full speed: (0.3, 0.4) becomes
// (0.6, 0.8), which at moveSpeed 2.5 is (1.5, 2).
engine::Vector2 Normalised(engine::Vector2 v) {
    const float length = v.Length();
    return length > 0.00001f ? engine::Vector2{v.x / length, v.y / length} : engine::Vector2{};
}

GreenRedLightManager* Game() {
    return GreenRedLightManager::Ins.get();
}
}  // namespace

// ---- what both runners share ----

void RunnerBase::SetVelocity(engine::Vector2 v) {
    if (rb) rb->SetVelocity(v);
}

void RunnerBase::Face(bool mirrored) {
    if (pointPlayer) pointPlayer->SetLocalEulerAngles({0, mirrored ? 180.f : 0.f, 0});
}

// Both callers check isStopBanana first; raising it here keeps a second pad from starting another
// jump and makes the physics step hold the velocity at zero while the tween moves the runner. The
// order is a 0.3 s wait, a 0.5 s hop onto the pad, then the shift to its exit.
engine::Routine RunnerBase::TeleportThrough(engine::Ref<engine::GameObject> pad) {
    isStopBanana = true;
    SetVelocity({});
    auto& wait = Yielders::Get(kTeleWait);
    co_await wait;
    if (!pad) co_return;
    if (fxTele) fxTele->Play();
    engine::Ref<RunnerBase> self(this);
    const engine::Vector3 at = pad->transform()->position();
    engine::DOJump(transform(), {at.x, at.y, transform()->position().z}, 1, 1, kTeleJumpSeconds)
        .OnComplete([self, pad] {
            if (!self || !pad) return;
            if (Teleport* tele = pad->GetComponent<Teleport>(); tele && tele->pointTele) {
                const engine::Vector3 exit = tele->pointTele->position();
                self->transform()->SetPosition({exit.x, exit.y, self->transform()->position().z});
            }
            self->isStopBanana = false;
            if (self->aniPlayer) self->aniPlayer->SetJUMP();
            if (self->fxTele) self->fxTele->Play();
            if (Game()) Game()->PlaySound(kClipTele);
        });
}

// The peel flies on the way the runner was heading: RIGHT stands for a run to the left (see
// ProcessInput), hence -3 on x. BotMove does not set type, so under the default TOP its peel drops
// by 2.5.
void RunnerBase::SlidePeel(engine::GameObject& peel, int clip) {
    if (Game()) Game()->PlaySound(clip);
    const engine::Vector3 by = type == TypePlayer::RIGHT  ? engine::Vector3{-3, 1, 0}
                               : type == TypePlayer::LEFT ? engine::Vector3{3, 1, 0}
                                                          : engine::Vector3{0, -2.5f, 0};
    // The vector is an offset, not a target: a peel at (2, 5) kicked under LEFT ends at (5, 6).
    engine::DOMove(peel.transform(), by, kPeelSeconds).SetRelative();
    if (auto* own = peel.GetComponent<engine::TweenAnimation>()) own->Restart();
    if (auto* collider = peel.GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
}

// Two stages after a slip: at 2 s the lose pose is taken back, and at 3.4 s the lock is lifted and
// the step can move the runner again.
engine::Routine RunnerBase::Recover() {
    auto& skid = Yielders::Get(kSkidSeconds);
    co_await skid;
    if (aniPlayer) aniPlayer->SetIsNotLose();
    auto& rest = Yielders::Get(kRecoverSeconds);
    co_await rest;
    isStopBanana = false;
}

void RunnerBase::MoveOnto(engine::GameObject& trap) {
    const engine::Vector3 at = trap.transform()->position();
    engine::DOMove(transform(), {at.x, at.y, transform()->position().z}, kTrapMoveSeconds);
    if (auto* chong = trap.GetComponent<TrapChong>()) chong->RotateTrap();
    if (auto* collider = trap.GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
}

// ---- the player's runner ----

engine::Vector2 PlayerMove::Stick() const {
    if (useStickOverride) return stickOverride;
    return joystick ? joystick->Direction() : engine::Vector2{};
}

void PlayerMove::FixedUpdate() {
    ProcessInput();
}

void PlayerMove::ProcessInput() {
    GreenRedLightManager* game = greenRedLightManager.get();
    if (!game || game->isDoneGame || isStopBanana || game->isChooseSkin) {
        SetVelocity({});
        return;
    }
    const engine::Vector2 stick = Stick();
    // Two thresholds: 0.1 on either axis counts as moving, and is enough to be caught on red,
    // while the side pose needs more than 0.4 on x. A stick at (0.3, 0.05) therefore runs with the
    // front pose.
    const bool moving = std::abs(stick.x) >= kMovingThreshold || std::abs(stick.y) >= kMovingThreshold;
    if (game->isStopKill) {
        if (game->objTut) game->objTut->SetActive(false);
        if (moving) {
            if (aniPlayer) aniPlayer->EnableAni(true);
            // One shield covers the whole red light: further moving steps just raise the flag
            // again, and the first green step takes the shield off.
            if (!isGameLose && isHaveShield) {
                isShootDead = true;  // the velocity keeps the last green step's
                return;
            }
            if (!isGameLose) {
                game->PlaySound(kClipCaught);
                // Raised before the routine starts, so the next steps skip this branch and Caught
                // is started once.
                isGameLose = true;
                if (aniPlayer) aniPlayer->SetIsRunSide();
                if (game->objEyeRed) game->objEyeRed->SetActive(true);
                minigame::HapticPulse(kPulseMs);
                StartRoutine(Caught());
                return;
            }
        } else if (!isGameLose) {
            if (aniPlayer) aniPlayer->EnableAni(false);  // and the zero stick below stops it
        }
    } else {
        if (isHaveShield && isShootDead) {
            TurnOffShield();
            isShootDead = false;
        }
        if (aniPlayer) aniPlayer->EnableAni(true);
        // The type is stored opposite to the stick: right gives LEFT, left gives RIGHT. SlidePeel
        // reads it the same way, so both must change together.
        if (stick.x > kSideThreshold) {
            Face(false);
            if (aniPlayer) aniPlayer->SetIsRunSide();
            type = TypePlayer::LEFT;
        } else if (stick.x < -kSideThreshold) {
            Face(true);
            if (aniPlayer) aniPlayer->SetIsRunSide();
            type = TypePlayer::RIGHT;
        } else if (moving) {
            if (aniPlayer) aniPlayer->SetIsRunFront();
            if (game->objTut) game->objTut->SetActive(false);
            type = TypePlayer::TOP;
        } else if (aniPlayer) {
            aniPlayer->SetIsIdle();
        }
    }
    moveDirection = Normalised(stick);
    SetVelocity({moveDirection.x * moveSpeed, moveDirection.y * moveSpeed});
}

// Spreads the loss over half a second: the run pose from ProcessInput holds for 0.25 s, the lose
// pose for another 0.25 s, then the manager is told.
engine::Routine PlayerMove::Caught() {
    auto& first = Yielders::Get(0.25f);
    co_await first;
    if (fxDead) fxDead->Play();
    if (aniPlayer) aniPlayer->SetIsLose();
    auto& second = Yielders::Get(0.25f);
    co_await second;
    if (greenRedLightManager) greenRedLightManager->LoseGame();
    SetVelocity({});
}

void PlayerMove::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()) return;
    Hit(*other->gameObject());
}

void PlayerMove::Hit(engine::GameObject& piece) {
    GreenRedLightManager* game = greenRedLightManager.get();
    if (!game) return;
    if (piece.CompareTag("Finish")) {
        game->WinGame();
    } else if (piece.CompareTag("Shape")) {
        if (!isStopBanana) StartRoutine(TeleportThrough(engine::Ref<engine::GameObject>(&piece)));
    } else if (piece.CompareTag("Missile")) {
        // The pull onto the trap happens with or without a shield; DeadTrap then decides between
        // spending the shield and losing.
        MoveOnto(piece);
        DeadTrap();
    } else if (piece.CompareTag("Fruit")) {
        if (isHaveShield) return;
        SlidePeel(piece, kClipPlayerSkid);
        StopBanana();
        StartRoutine(Recover());
    } else if (piece.CompareTag("Wall")) {
        // The shield is asked first and breaks the wall, even during a skid or jump. Without one,
        // a runner already held by isStopBanana passes the wall unharmed.
        if (isHaveShield) {
            TurnOffShield();
            piece.SetActive(false);
        } else if (!isStopBanana) {
            isStopBanana = true;
            SetVelocity({});
            if (pointPlayer) pointPlayer->gameObject()->SetActive(false);
            isGameLose = true;
            game->LoseGame();
        }
    } else if (piece.CompareTag("SugarCandy")) {
        // With no rewarded video loaded the pickup stays on the map. Otherwise the shield comes
        // from the reward callback, which may run later, so runner and pickup are held as
        // references and checked there.
        if (!AdManager::HasInstance() || !AdManager::Instance().IsInterstitialLoaded(AdEnums::ShowType::VIDEO_REWARD))
            return;
        engine::Ref<PlayerMove> self(this);
        engine::Ref<engine::GameObject> pickup(&piece);
        TalmorAdManager::ShowAdsReward(
            [self, pickup] {
                if (!self) return;  // the round is gone: nothing to shield
                self->TurnOnShield();
                if (pickup) pickup->SetActive(false);
            },
            "video_item_shield", true);
    }
}

void PlayerMove::StopBanana() {
    if (isHaveShield || isStopBanana) return;
    isStopBanana = true;
    if (aniPlayer) {
        aniPlayer->SetIsRunSide();
        aniPlayer->SetIsLose();
    }
    SetVelocity({});
    minigame::HapticPulse(kPulseMs);
}

// A shield takes the hit and is gone. Otherwise the loss is reported at once, unlike in Caught,
// with the pose frozen as it stood; isGameLose keeps a second hit from reporting it again.
void PlayerMove::DeadTrap() {
    if (isHaveShield) {
        TurnOffShield();
        return;
    }
    if (isGameLose) return;
    isGameLose = true;
    if (fxDead) fxDead->Play();
    if (aniPlayer) aniPlayer->EnableAni(false);
    SetVelocity({});
    if (joystick) joystick->SetInteractable(false);
    if (greenRedLightManager) greenRedLightManager->LoseGame();
    minigame::HapticPulse(kPulseMs);
}

// Differs from the other losses: a shield does not help, and LoseGame is not called here. It sets
// isDoneGame itself, which makes ProcessInput hold the runner still.
void PlayerMove::DeadTime() {
    if (isGameLose) return;
    GreenRedLightManager* game = greenRedLightManager.get();
    if (game) game->PlaySound(kClipCaught);
    isGameLose = true;
    if (fxDead) fxDead->Play();
    if (aniPlayer) {
        aniPlayer->SetIsRunSide();
        aniPlayer->SetIsLose();
    }
    SetVelocity({});
    if (game && game->objEyeRed) game->objEyeRed->SetActive(true);
    if (joystick) joystick->SetInteractable(false);
    if (game) game->isDoneGame = true;
    minigame::HapticPulse(kPulseMs);
}

void PlayerMove::TurnOnShield() {
    if (isHaveShield) return;
    if (greenRedLightManager) greenRedLightManager->PlaySound(kClipTele);
    isHaveShield = true;
    if (objShield) objShield->SetActive(true);
    if (greenRedLightManager && greenRedLightManager->btnShield)
        greenRedLightManager->btnShield->gameObject()->SetActive(false);
}

void PlayerMove::TurnOffShield() {
    isHaveShield = false;
    if (objShield) objShield->SetActive(false);
    if (greenRedLightManager && greenRedLightManager->btnShield && !greenRedLightManager->isChallenge)
        greenRedLightManager->btnShield->gameObject()->SetActive(true);
}

// ---- the bots ----

void BotMove::FixedUpdate() {
    GreenRedLightManager* game = Game();
    if (!game || isStopWin || isStopBanana || game->isChooseSkin) {
        SetVelocity({});
        return;
    }
    // Returning before ProcessRandom also pauses the heading's timer, so on green the bot goes on
    // with the heading it had.
    if (game->isStopKill) {
        SetVelocity({});
        if (aniPlayer) aniPlayer->EnableAni(false);
        return;
    }
    if (aniPlayer) {
        aniPlayer->EnableAni(true);
        if (moveX < -0.75f) {
            Face(true);
            aniPlayer->SetIsRunSide();
        } else if (moveX > 0.75f) {
            Face(false);
            aniPlayer->SetIsRunSide();
        } else {
            aniPlayer->SetIsRunFront();
        }
    }
    ProcessRandom();
    moveDirection = Normalised({moveX, moveY});
    SetVelocity({moveDirection.x * moveSpeed, moveDirection.y * moveSpeed});
}

// timeRandom starts at -1, so the first free step draws a heading, kept for 0.5 to 2 s. A drawn
// moveY is at least 0.75, so the bot keeps gaining height: moveX 1 with moveY 0.75 normalises to
// (0.8, 0.6), or (2, 1.5) at moveSpeed 2.5.
void BotMove::ProcessRandom() {
    if (timeRandom < 0) {
        timeRandom = engine::Random::Range(0.5f, 2.f);
        moveX = engine::Random::Range(-1.f, 1.f);
        moveY = engine::Random::Range(0.75f, 3.f);
    } else {
        timeRandom -= engine::Time::fixedDeltaTime;
    }
}

void BotMove::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()) return;
    engine::GameObject& piece = *other->gameObject();
    if (piece.CompareTag("Finish")) {
        if (isStopWin) return;
        isStopWin = true;
        if (aniPlayer) aniPlayer->SetIsWin();
    } else if (piece.CompareTag("Shape")) {
        if (!isStopBanana) StartRoutine(TeleportThrough(engine::Ref<engine::GameObject>(&piece)));
    } else if (piece.CompareTag("Missile")) {
        if (Game()) Game()->PlaySound(kClipBotTrap);
        MoveOnto(piece);
        DeadTrap();
        // A kinematic body is not moved by forces or pushes, so other bodies cannot shove the bot
        // off the trap.
        if (rb) rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    } else if (piece.CompareTag("Fruit")) {
        SlidePeel(piece, kClipBotSkid);
        StopBanana();
        StartRoutine(Recover());
    } else if (piece.CompareTag("Wall")) {
        if (isStopBanana) return;
        isStopBanana = true;
        SetVelocity({});
        gameObject()->SetActive(false);
    }
}

void BotMove::StopBanana() {
    if (isStopBanana) return;
    isStopBanana = true;
    if (aniPlayer) {
        aniPlayer->SetIsRunSide();
        aniPlayer->SetIsLose();
    }
    SetVelocity({});
    minigame::HapticPulse(kPulseMs);
}

void BotMove::DeadTrap() {
    if (isStopBanana) return;
    isStopBanana = true;  // for good: nothing recovers a bot from a trap
    if (fxDead) fxDead->Play();
    if (aniPlayer) aniPlayer->EnableAni(false);
    SetVelocity({});
}
