/*
 * Runs a climb in which taps push the animal up to the left or right through rows of obstacles,
 * stacked upwards and recycled once they drop below the screen. LevelController owns the rows, the
 * score and the result; PlayerController turns taps into forces and contacts into checkpoints or a
 * loss; CameraController lifts the view as the animal climbs. The player reaches the level through
 * LevelController::Instance, so taps and contacts do nothing until that is set. isDoneGame goes up
 * with the first win or loss, after which neither taps nor further results are taken.
 */
#include "games/arcade/striking_tiger/StrikingTiger.h"

#include <fmt/format.h>

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "core/pool/SimplePool.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Time.h"
#include "engine/driver/Probes.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "games/common/Counters.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/item_strip/UIChooseItem.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace {
// Where a world point shows on screen, through the camera the player looks through.
engine::Vector3 OnScreen(engine::Vector3 world) {
    // Without a camera the point is (0, 0, 0), which IsObjectBelowScreen does not read as below,
    // so no row is recycled then.
    engine::Camera* camera = minigame::MainCamera();
    return camera ? camera->WorldToScreenPoint(world) : engine::Vector3{};
}
}  // namespace

// ---------------- Obstacle ----------------

void Obstacle::Setup() {
    // Pooled rows pass through here at each spawn, so this must reset what play changed, such as
    // the checkpoint hidden on passing. One draw, x1, places the row: with x1 at -2 and
    // distanceSafe 4 the two main pieces stand at -2 and 2 and the checkpoint at 0. The third
    // piece gets a second draw, relative to x1.
    const float x1 = engine::Random::Range(kFirstHalfMin, kFirstHalfMax);
    if (objObstcle1) objObstcle1->SetLocalPosition({x1, 0, 0});
    if (objObstcle2) objObstcle2->SetLocalPosition({x1 + distanceSafe, 0, 0});
    if (objObstcle3) {
        const engine::Vector3 at = objObstcle3->localPosition();
        objObstcle3->SetLocalPosition({engine::Random::Range(x1 + kThirdFrom, x1 + kThirdTo), at.y, at.z});
    }
    if (objCheckPoint) {
        // The checkpoint fills the gap wherever the draw put it.
        engine::Transform* check = objCheckPoint->transform();
        const engine::Vector3 at = check->localPosition();
        check->SetLocalPosition({x1 + distanceSafe / 2, at.y, at.z});
        objCheckPoint->SetActive(true);
    }
}

bool Obstacle::IsObjectBelowScreen() const {
    return OnScreen(transform()->position()).y < 0;
}

float Obstacle::GapX() const {
    if (objObstcle1 && objObstcle2) return (objObstcle1->position().x + objObstcle2->position().x) / 2;
    return transform()->position().x;
}

namespace StrikingTiger {

// ---------------- LevelController ----------------

void LevelController::Awake() {
    Instance = this;
    engine::Probes::Publish(*this, "score", [this] { return engine::ProbeValue{static_cast<double>(Score())}; });
    engine::Probes::Publish(*this, "player_screen_y", [this] {
        if (!playerController || engine::Screen::height() <= 0) return engine::ProbeValue{0.0};
        return engine::ProbeValue{
            static_cast<double>(OnScreen(playerController->transform()->position()).y / engine::Screen::height())};
    });
    // The gap of the lowest row the animal has not yet climbed through: what the player steers for.
    auto nextGap = [this]() -> const Obstacle* {
        // Rows are listed from bottom to top, so the first match is the lowest. The margin keeps a
        // row current until the animal is 0.2 above it: a row at y 5 counts until the animal
        // reaches 5.2.
        const float y = playerController ? playerController->transform()->position().y : 0;
        for (const auto& row : listObtacles)
            if (row && row->transform()->position().y > y - 0.2f) return row.get();
        return nullptr;
    };
    engine::Probes::Publish(*this, "gap_x", [nextGap] {
        const Obstacle* row = nextGap();
        return engine::ProbeValue{row ? static_cast<double>(row->GapX()) : 0.0};
    });
    // Where the player steers next, from the animal: the next row's gap, or while a row's third piece
    // still lies ahead, the clear side of it.
    engine::Probes::Publish(*this, "gap_dx", [this] {
        if (!playerController) return engine::ProbeValue{0.0};
        const engine::Vector3 at = playerController->transform()->position();
        for (const auto& entry : listObtacles) {
            const Obstacle* row = entry.get();
            if (!row) continue;
            if (row->transform()->position().y > at.y - 0.2f) return engine::ProbeValue{static_cast<double>(row->GapX() - at.x)};
            // Reached for rows already climbed; list order puts their third piece ahead of the
            // next row's gap. The piece is left behind once the animal is 0.3 above it.
            if (!row->objObstcle3 || row->objObstcle3->position().y <= at.y - 0.3f) continue;
            // Past the piece on the side the animal is on.
            const float piece = row->objObstcle3->position().x;
            const float side = at.x < piece ? -1.f : 1.f;
            return engine::ProbeValue{static_cast<double>(piece + side * kClearOfPiece - at.x)};
        }
        return engine::ProbeValue{0.0};
    });
    engine::Probes::Publish(*this, "state", [this] {
        const char* state = isDoneGame                                          ? "over"
                            : playerController && playerController->isStartMove ? "climbing"
                                                                                : "waiting";
        return engine::ProbeValue{std::string(state)};
    });
    engine::Probes::Publish(*this, "target", [this] {
        return engine::ProbeValue{missionCount ? static_cast<double>(missionCount->numMission) : 0.0};
    });
}

void LevelController::Start() {
    if (engine::Camera* camera = minigame::MainCamera()) camera->orthographicSize = kCameraSize;
    SetupLevel();
    const int animals = std::max<int>(1, static_cast<int>(spriteOrigins.size()));
    // Until the first challenge win the target is exactly the first one, whatever range the scene holds.
    if (missionCount && engine::Prefs::GetInt(kWinKey, 0) == 0 && minigame::ModePlayed() == minigame::PlayMode::CHALLENGE)
        missionCount->numMin = missionCount->numMax = kFirstChallengeTarget;
    const minigame::PlayMode mode =
        minigame::StartMode({nullptr, missionCount.get()}, playLog_,
                            {.challengeTarget = true, .onMissionDone = minigame::Bound(*this, &LevelController::WinGame)});
    isChallenge = mode == minigame::PlayMode::CHALLENGE;
    // The climb has no countdown in either mode.
    if (missionTime) missionTime->gameObject()->SetActive(false);
    if (isChallenge) {
        // The campaign's bar across the top holds the level where the target shows: it goes under it.
        if (auto* rect = missionCount ? dynamic_cast<engine::RectTransform*>(missionCount->transform()) : nullptr)
            rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{0, -kChallengeTargetDrop});
        if (uIChooseItem) uIChooseItem->Show(false);
        if (txtHighScores) txtHighScores->gameObject()->SetActive(false);
        indexLvl = minigame::LevelCounter(kLevelKey, animals).Get();
        ChangeAnimal(indexLvl - 1);
        return;
    }
    if (txtHighScores)
        txtHighScores->text = fmt::format("HIGHSCORE: {0}", engine::Prefs::GetInt(kHighscoreKey, 0));
    ChangeAnimal(minigame::ChosenIndex(minigame::StripAxis::HORIZONTAL, animals));
    if (uIChooseItem) uIChooseItem->Init(minigame::Bound(*this, &LevelController::ChangeAnimalChoose));
}

void LevelController::OnDestroy() {
    // Another level may have set Instance in its Awake before this one is destroyed; that entry
    // must not be cleared.
    if (Instance.get() == this) Instance = nullptr;
    playLog_.LogOnLeaving();
}

void LevelController::Update() {
    CheckUpdateObstacle();
}

// Returns null, adding nothing, for an index outside the templates or a prefab that yields no
// Obstacle. A new row goes to the end of listObtacles, and SpawnNewObstacle places it above the
// last one; together they keep the bottom-to-top order that the probes rely on.
Obstacle* LevelController::SpawnRow(int templateIndex, engine::Vector3 position) {
    if (templateIndex < 0 || templateIndex >= static_cast<int>(listPrefabObstacles.size())) return nullptr;
    Obstacle* row = SimplePool::Spawn<Obstacle>(listPrefabObstacles[static_cast<size_t>(templateIndex)], position,
                                                engine::Quaternion::identity());
    if (!row) {
        engine::Log::Error("StrikingTiger: row template '{}' gives no row", listPrefabObstacles[static_cast<size_t>(templateIndex)]);
        return nullptr;
    }
    row->transform()->SetParent(transform(), true);
    row->transform()->SetPosition(position);
    row->Setup();
    listObtacles.emplace_back(row);
    return row;
}

// The first row is template 0 at posStart. If it fails there is no row to stack on, so the level
// stays empty; otherwise up to kRows - 1 more follow.
void LevelController::SetupLevel() {
    listObtacles.clear();
    if (!SpawnRow(0, posStart)) return;
    for (int i = 1; i < kRows; ++i) SpawnNewObstacle();
}

void LevelController::SpawnNewObstacle() {
    if (listObtacles.empty() || !listObtacles.back()) return;
    const int count = std::min<int>(3, static_cast<int>(listPrefabObstacles.size()));
    const engine::Vector3 top = listObtacles.back()->transform()->position();
    SpawnRow(engine::Random::Range(0, count), top + engine::Vector3{0, distanceObstacle, 0});
}

// Recycles at most one row per call, returning right after the erase because the rows behind it
// have shifted down by one. The spawn comes first: appending leaves index i valid, and the old row
// is not yet back in the pool, so it cannot be handed out as its own replacement. The number of
// rows stays the same when the spawn succeeds.
void LevelController::CheckUpdateObstacle() {
    for (size_t i = 0; i < listObtacles.size(); ++i) {
        Obstacle* row = listObtacles[i].get();
        if (!row || !row->IsObjectBelowScreen()) continue;
        SpawnNewObstacle();
        listObtacles.erase(listObtacles.begin() + static_cast<std::ptrdiff_t>(i));
        SimplePool::Despawn(row->gameObject());
        return;
    }
}

int LevelController::Score() const {
    return missionCount ? missionCount->numNow : 0;
}

void LevelController::PlaySound(int clip) {
    if (soundAll) soundAll->PlayFxSound(clip);
}

void LevelController::CheckPoint() {
    if (missionCount) missionCount->CheckMissionDone();
    PlaySound(0);
    minigame::HapticPulse(kCheckPulseMs);
}

void LevelController::ChangeAnimal(int numChange) {
    if (numChange < 0 || numChange >= static_cast<int>(spriteOrigins.size())) {
        engine::Log::Warn("StrikingTiger: no animal {}; keeps its look", numChange);
        return;
    }
    if (spriteAnimal) spriteAnimal->sprite = spriteOrigins[static_cast<size_t>(numChange)];
}

void LevelController::ChangeAnimalChoose() {
    ChangeAnimal(minigame::ChosenIndex(minigame::StripAxis::HORIZONTAL, static_cast<int>(spriteOrigins.size())));
}

// isDoneGame goes up before the delay, so a hit during the cheer cannot turn the win into a loss.
void LevelController::WinGame() {
    if (isDoneGame) return;
    isDoneGame = true;
    minigame::CheerWin(minigame::WinCheer::EMOJI_CHALLENGE_HUD);
    StartRoutine(ShowWin());
}

engine::Routine LevelController::ShowWin() {
    auto& wait = Yielders::Get(kWinSeconds);
    co_await wait;
    minigame::CountFirstPlay();
    if (missionCount) missionCount->gameObject()->SetActive(false);
    if (uIGameWin) uIGameWin->Show(true, true);
    const int animals = std::max<int>(1, static_cast<int>(spriteOrigins.size()));
    // The counter moves on at the win, and Start reads it to dress the next challenge. Setting
    // kWinKey ends the fixed first target that Start applies.
    indexLvl = minigame::LevelCounter(kLevelKey, animals).Advance();
    engine::Prefs::SetInt(kWinKey, 1);
}

void LevelController::LoseGame() {
    // The first result holds: a hit after a challenge win, or a second hit, changes nothing.
    if (isDoneGame) return;
    isDoneGame = true;
    if (playerController) playerController->SetUpLose();
    minigame::HapticPulse(PlayerController::kLosePulseMs);
    PlaySound(1);
    StartRoutine(ShowLose());
}

engine::Routine LevelController::ShowLose() {
    auto& wait = Yielders::Get(kLoseSeconds);
    co_await wait;
    minigame::CountFirstPlay();
    // A challenge loss shows just its screen: the highscore is neither read nor written.
    if (isChallenge) {
        if (uIGameLose) uIGameLose->Show(true);
        co_return;
    }
    const int score = Score();
    // The old best is read before saving, and must be beaten, not equalled: 15 over 12 is stored
    // and shown as (15, 15, true), while 12 over 12 shows (12, 12, false).
    const int best = engine::Prefs::GetInt(kHighscoreKey, 0);
    if (uILoseNormal) uILoseNormal->Show(true);
    if (score > best) {
        engine::Prefs::SetInt(kHighscoreKey, score);
        if (uILoseNormal) uILoseNormal->Init(score, score, true);
    } else if (uILoseNormal) {
        uILoseNormal->Init(score, best, false);
    }
    playLog_.LogEnd();
}

// ---------------- PlayerController ----------------

void PlayerController::Update() {
    Move();
}

void PlayerController::Move() {
    LevelController* level = LevelController::Instance.get();
    if (!level || level->isDoneGame || !minigame::IsTap()) return;
    if (level->txtHighScores) level->txtHighScores->gameObject()->SetActive(false);
    // The body keeps the type it was set up with until the first tap makes it dynamic; from then
    // on gravity and forces can act on it.
    if (!isStartMove) {
        isStartMove = true;
        if (rigiBody) rigiBody->SetBodyType(engine::RigidbodyType2D::Dynamic);
        if (level->objTut) level->objTut->SetActive(false);
        if (level->uIChooseItem) level->uIChooseItem->Show(false);
    }
    engine::Vector2 at = engine::Input::mousePosition();
    // With two or more fingers down the first touch picks the side. The exact middle counts as
    // right: 540 on a width of 1080.
    if (engine::Input::touchCount() >= 2) at = engine::Input::GetTouch(0).position;
    isLeft = at.x < engine::Screen::width() / 2.f;
    if (rigiBody) {
        // Clearing the velocity first makes each tap give the same push, however fast the animal
        // was falling or drifting.
        rigiBody->SetVelocity({0, 0});
        rigiBody->AddForce({isLeft ? -forceX : forceX, forceY}, engine::ForceMode2D::Force);
    }
    level->PlaySound(2);
}

void PlayerController::FixedUpdate() {
    CheckBounds();
}

// Puts the animal back on the left or right screen edge once it has crossed it. The z of the
// screen point carries the depth through the conversion back to world space; the velocity is left
// as it was.
void PlayerController::CheckBounds() {
    engine::Camera* camera = minigame::MainCamera();
    if (!camera) return;
    const engine::Vector3 at = transform()->position();
    const engine::Vector3 seen = camera->WorldToScreenPoint(at);
    const float width = static_cast<float>(engine::Screen::width());
    if (seen.x < 0 || seen.x > width) {
        const engine::Vector3 edge = camera->ScreenToWorldPoint({seen.x < 0 ? 0.f : width, seen.y, seen.z});
        transform()->SetPosition({edge.x, at.y, 0});
    }
    // Out of the view below it is only hidden: the trap under the view ends the run.
    if (seen.y < 0 && picture) picture->SetActive(false);
}

// Throws the animal down and away from the side of the last tap: after a left tap x is drawn from
// 400 to 600, after a right tap from -600 to -400.
void PlayerController::SetUpLose() {
    if (!rigiBody) return;
    const int x = isLeft ? engine::Random::Range(400, 600) : engine::Random::Range(-600, -400);
    const int y = engine::Random::Range(-600, -400);
    rigiBody->AddForce({static_cast<float>(x), static_cast<float>(y)}, engine::ForceMode2D::Force);
}

void PlayerController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    LevelController* level = LevelController::Instance.get();
    if (other && level && other->CompareTag(kObstacleTag)) level->LoseGame();
}

void PlayerController::OnTriggerEnter2D(engine::Collider2D* other) {
    LevelController* level = LevelController::Instance.get();
    if (!other || !level) return;
    engine::GameObject* object = other->gameObject();
    if (object->CompareTag(kCheckTag)) {
        // Switched off so that one pass counts once; Setup switches it on again when the row is
        // reused.
        object->SetActive(false);
        level->CheckPoint();
    } else if (object->CompareTag(kFinishTag)) {
        level->LoseGame();
    }
}

// ---------------- CameraController ----------------

void CameraController::LateUpdate() {
    // Runs in LateUpdate, after the frame's updates have moved things. Once the animal is above
    // offsetY of the screen height (0.5 of 1920 is 960) the view glides by offsetMove over
    // timeMove; isMoveDone blocks a second glide until the first completes. No branch brings the
    // view back when the animal falls.
    engine::Camera* camera = minigame::MainCamera();
    if (!camera) return;
    engine::Transform* view = camera->transform();
    if (player && isMoveDone && camera->WorldToScreenPoint(player->position()).y > offsetY * engine::Screen::height()) {
        isMoveDone = false;
        engine::Ref<CameraController> self(this);
        engine::DOMove(view, view->position() + engine::Vector3{0, offsetMove, 0}, timeMove)
            .SetEase(typeMove)
            .OnComplete([self] {
                if (self) self->isMoveDone = true;
            });
    }
    // Copied on frames without a glide too, so whatever is parented to this object keeps its place
    // in the view.
    transform()->SetPosition(view->position());
}

}  // namespace StrikingTiger
