/*
 * Runs a one-cut minigame in two forms: halving an item, or cutting meat to a target weight. Start
 * picks the item or target and listens to the slicer, StartCut stops the moving knife, and the
 * slice event stores the two pieces and calls Endgame. Measuring moves the pieces with tweens,
 * counts the figures up on screen and ends in Decide, which calls WinGame or LoseGame. isCutMeat
 * selects the form throughout. The flags isCutDone, measuring_, decided_ and isGameDone are only
 * ever set here, never cleared, which keeps late callbacks from acting twice.
 */
#include "games/arcade/cut_half/Cut50Manager.h"

#include <cmath>
#include <fmt/format.h>

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "core/scene_components/Movers.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Scene.h"
#include "engine/driver/Probes.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/physics/Slicer2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "games/arcade/cut_half/LinearController.h"
#include "games/common/Counters.h"
#include "services/analytics/Analytics.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/item_strip/UIChooseItem.h"
#include "ui/mission/MissionTime.h"

engine::Ref<Cut50Manager> Cut50Manager::Ins;

namespace {
using engine::Vector2;
using engine::Vector3;

// For the halves these add up: 0.5 s apart, 0.5 s pause and 0.5 s turning put the texts 1.5 s
// after measuring begins, and the count takes 1 s more before the verdict.
constexpr float kMoveSeconds = 0.5f, kTurnDelay = 0.5f, kTurnSeconds = 0.5f, kCountSeconds = 1;
constexpr float kTextLift = 1;

engine::Collider2D* ColliderOf(engine::GameObject* piece) {
    return piece ? piece->GetComponent<engine::Collider2D>() : nullptr;
}

// A missing piece or body weighs 0, so it is shown as a figure of 0.
double MassOf(engine::GameObject* piece) {
    auto* body = piece ? piece->GetComponent<engine::RigidBody2D>() : nullptr;
    return body ? static_cast<double>(body->mass()) : 0.0;
}

// The pieces are moved by the measuring's tweens, not by the world: they hold still, and each turns
// about its own middle.
void Settle(engine::GameObject* piece, bool recentre) {
    if (auto* body = piece->GetComponent<engine::RigidBody2D>()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        // A kinematic body ignores forces but still follows its velocity, so speed left over from
        // the slice would pull against the tweens.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    auto* collider = piece->GetComponent<engine::PolygonCollider2D>();
    auto* look = piece->GetComponent<engine::SlicePieceRenderer>();
    // The weight version passes false: its piece slides without turning, so the old pivot will do.
    if (!recentre || !collider || collider->points().empty()) return;
    // The middle is the plain average of the corners, not the centre of area. Corners (0,0),
    // (2,0), (2,2), (0,2) give (1,1), and the points become -1 to 1 on both axes.
    Vector2 middle{0, 0};
    for (Vector2 p : collider->points()) middle = middle + p;
    middle = middle * (1.f / static_cast<float>(collider->points().size()));
    std::vector<Vector2> moved;
    for (Vector2 p : collider->points()) moved.push_back(p - middle);
    collider->SetPoints(moved);
    if (look) {
        // The drawn outline and its picture move by the same amount as the collider, or the look
        // would part from the shape being measured.
        look->points = moved;
        look->pictureRect.x -= middle.x;
        look->pictureRect.y -= middle.y;
    }
    // Moves the transform by the amount taken off the points, scaled and rotated into the parent's
    // space, so the piece stays where it was on screen. With the middle at (1,1), a scale of 2 and
    // no rotation, the position shifts by (2,2).
    engine::Transform* t = piece->transform();
    const Vector3 scale = t->localScale();
    t->SetLocalPosition(t->localPosition() + t->localRotation() * Vector3{middle.x * scale.x, middle.y * scale.y, 0});
}

std::vector<Vector2> WorldOutline(engine::GameObject* item) {
    std::vector<Vector2> world;
    if (!item) return world;
    for (Vector2 p : engine::Slicer2D::LocalOutline(item)) {
        const Vector3 w = item->transform()->TransformPoint(p);
        world.push_back({w.x, w.y});
    }
    return world;
}
}  // namespace

// The result is truncated, not rounded. The slack is added first so that a mass which is a whole
// percent, but computes a hair below it, doesn't lose a full point.
int Cut50Manager::PercentOf(double mass) {
    return static_cast<int>(std::trunc(mass * 100.0 + kMeasureSlack));
}

int Cut50Manager::WholeKilograms(double mass) {
    return static_cast<int>(std::trunc(mass + kMeasureSlack));
}

void Cut50Manager::Awake() {
    Ins = this;
    engine::Probes::Publish(*this, "state", [this] { return engine::ProbeValue{State()}; });
    engine::Probes::Publish(*this, "knife_x", [this] {
        return engine::ProbeValue{pointKnife ? static_cast<double>(pointKnife->position().x) : 0.0};
    });
    engine::Probes::Publish(*this, "knife_y", [this] {
        return engine::ProbeValue{pointKnife ? static_cast<double>(pointKnife->position().y) : 0.0};
    });
    engine::Probes::Publish(*this, "left_percent",
                            [this] { return engine::ProbeValue{static_cast<double>(shownLeft)}; });
    engine::Probes::Publish(*this, "weight", [this] { return engine::ProbeValue{static_cast<double>(shownWeight)}; });
    // The halves have no drawn target, so the middle of the winning range stands for it.
    engine::Probes::Publish(*this, "target", [this] {
        return engine::ProbeValue{static_cast<double>(isCutMeat ? numTarget : (kWinLow + kWinHigh) / 2)};
    });
    engine::Probes::Publish(*this, "aim", [this] { return engine::ProbeValue{AimValue()}; });
    // Truncation makes any weight from n up to n + 1 count as n, so the best aim is the middle of
    // that span: with a target of 7 the gap is 0 at 7.5. The halves aim for 50 exactly.
    engine::Probes::Publish(*this, "aim_gap", [this] {
        const double aim = AimValue();
        return engine::ProbeValue{isCutMeat ? std::abs(aim - (numTarget + 0.5)) : std::abs(aim - 50.0)};
    });
    engine::Probes::Publish(*this, "item", [this] {
        return engine::ProbeValue{static_cast<double>(isCutMeat ? 0 : (isChallenge ? indexLvl - 1 : ItemShown()))};
    });
}

void Cut50Manager::OnDestroy() {
    // Cleared only while it still points here, so destroying an old manager can't wipe the
    // reference to a newer one.
    if (Ins.get() == this) Ins = nullptr;
    playLog_.LogOnLeaving();
}

std::vector<int> Cut50Manager::UnlockedItems() const {
    return minigame::UnlockedList(kIndexKey, static_cast<int>(objCutOrigins.size()), uIChooseItem.get()).items();
}

// The item is worked out before StartMode because the start is logged with its level. isChallenge
// is taken from StartMode's answer, and placing the item and the strip come after that.
void Cut50Manager::Start() {
    if (missionTime) missionTime->numTime = numTime;
    const bool challenge = minigame::ModePlayed() == minigame::PlayMode::CHALLENGE;
    int item = 0;
    if (!isCutMeat) {
        if (challenge) {
            indexLvl = LoadCurrentLevelChallenge();
            // Challenge levels count from 1 and items from 0, so level 1 places item 0.
            item = indexLvl - 1;
        } else {
            listLevelCurrentNormal = UnlockedItems();
            const minigame::UnlockedList unlocked(kIndexKey, static_cast<int>(objCutOrigins.size()),
                                                  uIChooseItem.get());
            item = unlocked.Current();
            // The stored number is a position in the unlocked list, not an item number. One that
            // no longer fits the list falls back to 0.
            const int stored = engine::Prefs::GetInt(kIndexKey, 0);
            indexLevelCurrent =
                stored >= 0 && stored < static_cast<int>(listLevelCurrentNormal.size()) ? stored : 0;
        }
    }
    // The halves' normal start is logged with the item placed; the weight version logs level 0.
    const minigame::PlayMode mode =
        minigame::StartMode({missionTime.get(), nullptr}, playLog_,
                            {.level = isCutMeat ? 0 : item + 1,
                             .hideCountdownInNormal = true,
                             .finiteNormal = true,
                             .onTimeUp = minigame::Bound(*this, &Cut50Manager::LoseTime)});
    isChallenge = mode == minigame::PlayMode::CHALLENGE;
    if (!isCutMeat) {
        if (isChallenge) {
            if (uIChooseItem) {
                engine::Transform* parent = uIChooseItem->transform()->parent();
                // Hides the panel two levels above the strip when there is one, else the strip
                // alone; items can't be chosen in a challenge.
                engine::Transform* panel = parent ? parent->parent() : nullptr;
                (panel ? panel->gameObject() : uIChooseItem->gameObject())->SetActive(false);
            }
        } else if (uIChooseItem) {
            uIChooseItem->Init(minigame::Bound(*this, &Cut50Manager::ChangeItemChoose));
        }
        // Passes false because StartMode has already logged this start; true would log it a second
        // time in normal play.
        PlaceItem(item, false);
        if (!isChallenge) {
            // Set before ResetUI, and read again by EventLevel to name the level in the end logs.
            if (GameManager* controller = minigame::Controller()) controller->numChooseHorizontal = item;
            if (uIChooseItem) uIChooseItem->ResetUI();
        }
    }
    if (engine::Prefs::GetInt(kTutKey, 0) == 0) {
        if (objTut) objTut->SetActive(true);
        isTut = true;
    } else if (objTut) {
        objTut->SetActive(false);
    }
    if (isCutMeat) {
        // The target is kept in the prefs until a win sets it back to 0, so a player who loses or
        // leaves meets the same weight again. Zero means none is stored and draws a new one
        // without a warning.
        const int stored = engine::Prefs::GetInt(kTargetKey, 0);
        if (stored >= kTargetLow && stored <= kTargetHigh) {
            numTarget = stored;
        } else {
            if (stored != 0)
                engine::Log::Warn("{} is {}, no target of {} to {} kg: a new one is drawn", kTargetKey, stored,
                                  kTargetLow, kTargetHigh);
            // Range leaves out its upper end, so the 1 is added to make kTargetHigh itself
            // possible.
            numTarget = engine::Random::Range(kTargetLow, kTargetHigh + 1);
            engine::Prefs::SetInt(kTargetKey, numTarget);
        }
        if (txtTarget) txtTarget->text = fmt::format("{}KG", numTarget);
    }
    if (slicer)
        slicer->eventHandler.sliceEvent.AddListener(this, [this](const Linear::SliceOutcome& outcome) {
            if (objAll1 || isGameDone) return;  // only the first two pieces of the cut are measured
            // A cut that missed, or left the item whole, gives fewer than two pieces and loses at
            // once, without measuring.
            if (outcome.pieces.size() < 2) {
                LoseGame();
                return;
            }
            objAll1 = outcome.pieces[0];
            objAll2 = outcome.pieces[1];
            Endgame();
        });
}

int Cut50Manager::ItemShown() const {
    return shownItem_;
}

void Cut50Manager::PlaceItem(int n, bool logStart) {
    // An index out of range falls back to the first item. With no items at all that index is
    // invalid too, so the empty check has to follow.
    if (n < 0 || n >= static_cast<int>(objCutOrigins.size())) {
        engine::Log::Warn("Cut50Manager: no item {} among {}: item 1 is placed", n + 1, objCutOrigins.size());
        n = 0;
    }
    if (objCutOrigins.empty()) return;
    if (objCut) engine::Destroy(objCut.get());
    objCut = engine::Templates::Instantiate(objCutOrigins[static_cast<size_t>(n)], transform());
    shownItem_ = n;
    // Changing the item in normal play counts as a new start: the play clock restarts and level n
    // + 1 is logged.
    if (!logStart || minigame::ModePlayed() != minigame::PlayMode::NORMAL) return;
    if (GameManager* controller = minigame::Controller()) {
        controller->SetupStartCountTime();
        Analytics::LogEventLevelStart(n + 1, minigame::ModeName());
    }
}

void Cut50Manager::ChangeItem(int n) {
    // Once the knife has been released the item must stay, since the slicer and the measuring work
    // on it.
    if (isCutDone) return;
    PlaceItem(n, true);
}

void Cut50Manager::ChangeItemChoose() {
    const int chosen = minigame::ChosenIndex(minigame::StripAxis::HORIZONTAL, static_cast<int>(objCutOrigins.size()));
    ChangeItem(chosen);
    listLevelCurrentNormal = UnlockedItems();
    // Saves the choice as its position in the unlocked list, the form Start reads back. With items
    // 0, 3 and 5 unlocked, choosing 3 stores 1.
    for (size_t i = 0; i < listLevelCurrentNormal.size(); ++i)
        if (listLevelCurrentNormal[i] == chosen) {
            indexLevelCurrent = static_cast<int>(i);
            engine::Prefs::SetInt(kIndexKey, indexLevelCurrent);
        }
}

int Cut50Manager::LoadCurrentLevelChallenge() const {
    return minigame::LevelCounter(kLevelKey, static_cast<int>(objCutOrigins.size()), 1).Get();
}

void Cut50Manager::SaveLevelChallenge(int lvl) const {
    engine::Prefs::SetInt(kLevelKey, lvl);
}

void Cut50Manager::TurnOffTut() {
    if (!isTut) return;
    isTut = false;
    if (objTut) objTut->SetActive(false);
}

void Cut50Manager::StartCut() {
    // From here State reports "measuring", AimValue gives 0 and ChangeItem refuses to act, even
    // though the pieces don't exist until the slice event arrives.
    isCutDone = true;
    if (isCutMeat && moveUpDown) moveUpDown->SetStopMove(true);
    if (!isCutMeat && moveLeftRight) moveLeftRight->SetStopMove(true);
    // The knife is punched along its cut: sideways for the level cut through the meat, downwards
    // for the upright one.
    if (knifeBlade)
        engine::DOPunchPosition(knifeBlade.get(), isCutMeat ? Vector3{-0.8f, 0, 0} : Vector3{0, -0.8f, 0}, 0.3f, 4);
    if (objDash) objDash->SetActive(false);
    if (soundAll) soundAll->PlayFxSound(0);
    minigame::HapticPulse(kCutVibrationMs);
}

void Cut50Manager::Endgame() {
    if (measuring_ || !objAll1 || !objAll2) return;
    measuring_ = true;
    // The pieces are judged where the cut left them, before they are set up to be moved.
    engine::Physics2D::SyncTransforms();
    if (isCutMeat)
        MeasureWeight();
    else
        MeasureHalves();
}

void Cut50Manager::MeasureHalves() {
    // The collider point closest to a spot far to the left stands for the piece's left edge, and
    // the two edges decide which piece is which.
    const Vector2 farLeft{-100, 0};
    const float reach1 = ColliderOf(objAll1.get())->ClosestPoint(farLeft).x;
    const float reach2 = ColliderOf(objAll2.get())->ClosestPoint(farLeft).x;
    // After the swap objAll1 is the left piece. The directions of the move and turn, and the
    // percentage shown as left, depend on it.
    if (LeftPiece(reach1, reach2) == 1) std::swap(objAll1, objAll2);
    Settle(objAll1.get(), true);
    Settle(objAll2.get(), true);
    engine::Transform* left = objAll1->transform();
    engine::Transform* right = objAll2->transform();
    engine::DOLocalMove(left, {-kSpread, 0, 0}, kMoveSeconds)
        .SetRelative()
        .OnComplete([left] { engine::DOLocalRotate(left, {0, 0, 90}, kTurnSeconds).SetDelay(kTurnDelay); });
    // The manager may be destroyed before the tweens end, so the callback holds a Ref and tests it
    // instead of using a bare this.
    engine::Ref<Cut50Manager> self(this);
    engine::DOLocalMove(right, {kSpread, 0, 0}, kMoveSeconds).SetRelative().OnComplete([self, right] {
        engine::DOLocalRotate(right, {0, 0, -90}, kTurnSeconds).SetDelay(kTurnDelay).OnComplete([self] {
            if (self) self->ShowTexts(self->objAll1.get(), self->objAll2.get());
        });
    });
}

void Cut50Manager::ShowTexts(engine::GameObject* first, engine::GameObject* second) {
    if (!first || !second) return;
    // The tweens have moved and turned the pieces since the last sync, and the search for their
    // tops below asks the colliders.
    engine::Physics2D::SyncTransforms();
    auto place = [](engine::TextMesh* text, engine::GameObject* piece) {
        if (!text) return;
        const Vector3 at = piece->transform()->position();
        const float top = ColliderOf(piece)->ClosestPoint({at.x, 100}).y;
        text->transform()->SetPosition({at.x, top + kTextLift, -1});
    };
    place(txt1.get(), first);
    place(txt2.get(), second);
    const int percent = PercentOf(MassOf(first));
    SetPercentReward(percent, txt1.get());
    // Taken as the remainder so the two texts add up to 100. Truncating both masses could show 49
    // and 50 for a cut of 49.4 and 50.6.
    SetPercentReward(100 - percent, txt2.get());
}

void Cut50Manager::SetPercentReward(int percent, engine::TextMesh* text) {
    if (!text) return;
    text->gameObject()->SetActive(true);
    text->text = "0%";
    engine::Ref<engine::TextMesh> shown(text);
    engine::Ref<Cut50Manager> self(this);
    const bool first = text == txt1.get();
    // The running value is shared by the getter and setter, which outlive this call; a local float
    // would be gone by the first tick.
    auto count = std::make_shared<float>(0.f);
    engine::Tween tween =
        engine::Tweens::To<float>(
            text, [count] { return *count; },
            [count, shown](float v) {
                *count = v;
                if (shown) shown->text = fmt::format("{}%", static_cast<int>(v));
            },
            static_cast<float>(percent), kCountSeconds)
            .OnComplete([self, shown, percent, first] {
                // The count shows truncated values on the way, so the exact figure is written once
                // more at the end.
                if (shown) shown->text = fmt::format("{}%", percent);
                if (!self) return;
                if (first) self->shownLeft = percent;
                // Both texts get here, each with its own percentage; whichever count finishes
                // first settles the game and Decide ignores the other.
                self->Decide(IsHalfWin(percent));
            });
    (first ? count1_ : count2_) = tween;
}

void Cut50Manager::MeasureWeight() {
    const Vector2 farBelow{0, -100};
    const float low1 = ColliderOf(objAll1.get())->ClosestPoint(farBelow).y;
    const float low2 = ColliderOf(objAll2.get())->ClosestPoint(farBelow).y;
    // The lower piece is the one weighed, matching AimValue, which measures the area below the
    // knife.
    const bool firstIsLower = LowerPiece(low1, low2) == 0;
    engine::GameObject* lower = firstIsLower ? objAll1.get() : objAll2.get();
    const float low = firstIsLower ? low1 : low2;
    Settle(objAll1.get(), false);
    Settle(objAll2.get(), false);
    engine::Ref<Cut50Manager> self(this);
    engine::Ref<engine::GameObject> piece(lower);
    // Drops the piece by the distance from its lowest point to the floor: with a low of -1 and a
    // floor of -3 it moves by -2. The upper piece stays where it is.
    engine::DOLocalMove(lower->transform(), {0, -(low - kMeatFloor), 0}, kMoveSeconds)
        .SetRelative()
        .SetEase(engine::Ease::InCubic)
        .OnComplete([self, piece] {
            if (self && piece) self->SetPercentReward2(WholeKilograms(MassOf(piece.get())), self->txt1.get());
        });
}

void Cut50Manager::SetPercentReward2(int value, engine::TextMesh* text) {
    if (!text) return;
    text->gameObject()->SetActive(true);
    text->text = "0";
    engine::Ref<engine::TextMesh> shown(text);
    engine::Ref<Cut50Manager> self(this);
    auto count = std::make_shared<float>(0.f);
    count1_ = engine::Tweens::To<float>(
                  text, [count] { return *count; },
                  [count, shown](float v) {
                      *count = v;
                      if (shown) shown->text = fmt::format("{}", static_cast<int>(v));
                  },
                  static_cast<float>(value), kCountSeconds)
                  .OnComplete([self, shown, value] {
                      if (shown) shown->text = fmt::format("{}", value);
                      if (!self) return;
                      self->shownWeight = value;
                      // The win needs the exact whole number of kilograms; there is no range as
                      // there is for the halves.
                      const bool win = value == self->numTarget;
                      // Checked before Decide, which sets these flags itself; afterwards the
                      // butcher would never be told of the win.
                      if (win && !self->decided_ && !self->isGameDone && self->aniButcher)
                          self->aniButcher->SetBool("isWin", true);
                      self->Decide(win);
                  });
}

void Cut50Manager::Decide(bool win) {
    if (decided_) return;
    decided_ = true;
    if (win)
        WinGame();
    else
        LoseGame();
}

int Cut50Manager::EventLevel() const {
    if (isCutMeat) return 0;
    GameManager* controller = minigame::Controller();
    return controller ? controller->numChooseHorizontal + 1 : 1;
}

void Cut50Manager::WinGame() {
    // LoseTime sets the same flag, so a time-up during measuring stands and a good cut counted
    // later can't turn it into a win.
    if (isGameDone) return;
    isGameDone = true;
    minigame::CountFirstPlay();
    if (missionTime) {
        missionTime->SetStopTime();
        missionTime->gameObject()->SetActive(false);
    }
    if (minigame::Controller()) minigame::CheerWin(minigame::WinCheer::EMOJI_BOTH_HUDS);
    if (isCutMeat) {
        // Zero makes the next Start draw a new target.
        engine::Prefs::SetInt(kTargetKey, 0);
        engine::Prefs::SetInt(kTutKey, 1);
    } else if (!isChallenge) {
        const int count = static_cast<int>(listLevelCurrentNormal.size());
        // Moves on to the next unlocked item and wraps round: with three unlocked, position 2 goes
        // to 0. An empty list gives 0 and avoids dividing by zero.
        indexLevelCurrent = count > 0 ? (indexLevelCurrent + 1) % count : 0;
        engine::Prefs::SetInt(kIndexKey, indexLevelCurrent);
    } else {
        // Challenge levels run from 1 to the number of items, so winning the last one goes back to
        // 1, not 0.
        indexLvl = indexLvl + 1 > static_cast<int>(objCutOrigins.size()) ? 1 : indexLvl + 1;
        SaveLevelChallenge(indexLvl);
    }
    StartRoutine(OpenWin());
}

engine::Routine Cut50Manager::OpenWin() {
    auto& wait = Yielders::Get(kWinScreenSeconds);
    co_await wait;
    if (uIGameWin) uIGameWin->Show(true, true);
    if (!isChallenge) playLog_.LogEnd(EventLevel());
}

void Cut50Manager::LoseGame() {
    if (isGameDone) return;
    isGameDone = true;
    minigame::CountFirstPlay();
    // The countdown would tick on under the lose screen and open one of its own.
    if (missionTime) missionTime->SetStopTime();
    StartRoutine(OpenLose());
}

engine::Routine Cut50Manager::OpenLose() {
    auto& wait = Yielders::Get(kLoseScreenSeconds);
    co_await wait;
    // A challenge shows its own screen and leaves here, before the logging for normal play.
    if (isChallenge) {
        if (uIGameLose) uIGameLose->Show(true);
        co_return;
    }
    if (GameManager* controller = minigame::Controller();
        controller && minigame::ModePlayed() == minigame::PlayMode::NORMAL) {
        controller->StopStartCountTime();
        Analytics::LogEventLevelLose(EventLevel(), controller->TimePlay, minigame::ModeName());
    }
    if (uILoseNormal) uILoseNormal->Show(true);
}

void Cut50Manager::LoseTime() {
    isGameDone = true;
}

std::string Cut50Manager::State() const {
    if (isGameDone) return "over";
    return isCutDone ? "measuring" : "aiming";
}

double Cut50Manager::AimValue() const {
    // Measures the cut the knife would make at its present height or position, so it has no
    // meaning once the cut is made.
    if (!pointKnife || isCutDone) return 0;
    engine::GameObject* item = isCutMeat ? meat.get() : objCut.get();
    const std::vector<Vector2> world = WorldOutline(item);
    // Also covers a missing item, whose outline comes back empty; `item` is used without a check
    // further down.
    if (world.size() < 3) return 0;
    const Vector3 k = pointKnife->position();
    std::vector<Vector2> above, below;
    const Vector2 a = isCutMeat ? Vector2{-20, k.y} : Vector2{k.x, -5};
    const Vector2 b = isCutMeat ? Vector2{20, k.y} : Vector2{k.x, 5};
    engine::geometry::SplitByLine(world, a, b, above, below);
    const double whole = engine::geometry::PolygonArea(world);
    if (whole <= 0) return 0;
    auto* slicable = item->GetComponent<engine::Slicable2D>();
    const double mass = slicable ? slicable->mass : 1.0;
    // Left of an upright line going up is its left side; left of a level line going right is above.
    if (isCutMeat) return mass * engine::geometry::PolygonArea(below) / whole;
    // The share of the area left of the knife, times the mass and 100: with mass 1 and 3 of 4 area
    // units on the left it gives 75. The meat's figure above is in kilograms, so a mass of 40 with
    // a quarter below gives 10.
    return 100.0 * mass * engine::geometry::PolygonArea(above) / whole;
}
