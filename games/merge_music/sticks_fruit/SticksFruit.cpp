/*
 * Runs a stacking puzzle in which one tap lifts the run of equal fruits off the top of a stick and
 * the next tap drops it on a stick. Placing a stack sends its fruits travelling; each landing
 * calls back into its group, which merges a top run of three or more into one fruit of the next
 * level, or else checks the height for a warning or a loss. Completed moves are counted, and after
 * enough of them a waiting row falls, one fruit to a stick, and goes through the same landing
 * path. Fruits, groups and sticks reach sizes, looks, sounds and the end-of-game flags through
 * LevelManager::instance, so the manager must be set before fruits are spawned or placed.
 */
#include "games/merge_music/sticks_fruit/SticksFruit.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "core/pool/SimplePool.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Time.h"
#include "engine/driver/Probes.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "ui/InputRelays.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionTime.h"

namespace Game9 {
namespace {
using engine::Color;
using engine::Vector3;

constexpr Color kRed{1, 0, 0, 1};
constexpr float kFadedAlpha = 0.7f;
constexpr int kFadedOrder = 19;  // the number one above
constexpr int kSolidOrder = 21;
constexpr float kRowLift = 0.15f;
constexpr int kMergePulseMs = 40;
constexpr int kWarnPulseMs = 50;
constexpr int kMergeRun = 3;

// Null while no manager is alive, so callers test the result or fall back to default looks and
// steps.
LevelManager* Manager() {
    return LevelManager::instance.get();
}
}  // namespace

// ---------------- Fruit ----------------

void Fruit::ResetForSpawn() {
    // A pooled fruit comes back with the state of its last use, so the blink, group link, flags
    // and scale are all cleared. A _curMoveTime of 10 means at rest: a trip runs from 0 to 1.
    blink_.Stop();
    group.reset();
    isMerging = false;
    isSliding = false;
    red_ = false;
    faded_ = false;
    _curMoveTime = 10;
    _totalDistance = _lastDistance = 0;
    transform()->SetLocalScale({1, 1, 1});
}

void Fruit::SetLevel(int level) {
    _level = level;
    Paint();
}

// Called once per merge. A fruit of level 1 becomes 2 and passes 3 to CheckValueMax, which widens
// the range of later draws. Levels rise one at a time, so testing for equality with numTarget
// catches the merge that reaches it.
void Fruit::LevelUp() {
    const int old = _level;
    SetLevel(_level + 1);
    LevelManager* manager = Manager();
    if (manager) manager->CheckValueMax(old + 2);
    if (fxSpawn) fxSpawn->Play();
    if (!manager) return;
    if (manager->isChallenge) {
        if (_level == manager->numTarget) manager->WinGame();
    } else {
        manager->CheckHighscore(_level);
    }
}

// Derives the whole look from _level, red_ and faded_, so those can change in any order as long as
// Paint follows. Red replaces the level's colour but keeps the fade, and the number drawn is one
// higher than the stored level.
void Fruit::Paint() {
    LevelManager* manager = Manager();
    const LevelLook look = manager ? manager->Look(_level) : LevelLook{};
    Color color = red_ ? kRed : look.color;
    if (faded_) color.a = kFadedAlpha;
    if (_renderer) {
        _renderer->sprite = look.sprite;
        _renderer->color = color;
        _renderer->sortingOrder = faded_ ? kFadedOrder : kSolidOrder;
    }
    if (textLevel) {
        textLevel->text = std::to_string(_level + 1);
        textLevel->color.a = faded_ ? kFadedAlpha : 1;
        textLevel->sortingOrder = (faded_ ? kFadedOrder : kSolidOrder) + 1;
    }
}

// Takes a world position and starts a trip by setting _curMoveTime to 0; Update does the moving.
void Fruit::SetTargetPosition(Vector3 position) {
    // Travelled in the parent's space, so a board that is refitted meanwhile carries the fruit along.
    engine::Transform* parent = transform()->parent();
    _curPosition = transform()->localPosition();
    _targetPosition = parent ? parent->InverseTransformPoint(position) : position;
    _totalDistance = std::fabs(position.x - _curPosition.x) + std::fabs(position.y - _curPosition.y);
    _lastDistance = 0;
    _curMoveTime = 0;
}

void Fruit::Update() {
    if (!IsMoving()) return;
    // Time is kept as a share of the trip, so near and far targets both take kMoveSeconds.
    _curMoveTime += engine::Time::deltaTime / kMoveSeconds;
    const float share = std::min(_curMoveTime, 1.f);
    _lastDistance = _totalDistance * share;
    // Along x first, then up or down.
    const float dx = _targetPosition.x - _curPosition.x;
    // The distance covered is spent on x until dx is used up, and the rest goes to y. With
    // _totalDistance 7, dx 3 and dy -4, half the time gives 3.5: 3 along x, then 0.5 down.
    const float alongX = std::min(_lastDistance, std::fabs(dx));
    const float alongY = _lastDistance - alongX;
    const float dy = _targetPosition.y - _curPosition.y;
    Vector3 at = _curPosition;
    at.x += dx < 0 ? -alongX : alongX;
    at.y += dy < 0 ? -alongY : alongY;
    if (_curMoveTime < 1) {
        transform()->SetLocalPosition(at);
        return;
    }
    // Landing sets the exact target, so no rounding is left over, and marks the fruit at rest
    // before the group looks for merges. A fruit lifted in the hand lands the same way, with the
    // held group doing the check.
    transform()->SetLocalPosition(_targetPosition);
    _curMoveTime = 10;
    if (auto stack = group.lock()) stack->MergeFruits();
}

void Fruit::Fade(bool isFade) {
    faded_ = isFade;
    Paint();
}

// Stops the blink first; a blink still running could paint the fruit back to its normal colour.
void Fruit::ChangeRed() {
    blink_.Stop();
    red_ = true;
    Paint();
}

// A new warning replaces a running blink, so two routines never toggle red_ against each other.
void Fruit::WarningRed() {
    blink_.Stop();
    blink_ = StartRoutine(Blink());
}

// Waits, turns red, waits, turns back, twice over.
engine::Routine Fruit::Blink() {
    for (int blink = 0; blink < 2; ++blink) {
        auto& beforeRed = Yielders::Get(kBlinkSeconds);
        co_await beforeRed;
        red_ = true;
        Paint();
        auto& whileRed = Yielders::Get(kBlinkSeconds);
        co_await whileRed;
        LevelManager* manager = Manager();
        red_ = manager && manager->isDoneGame;  // an ended game leaves it red
        Paint();
    }
}

// ---------------- FruitGroup ----------------

void FruitGroup::Prune() {
    // Drops references whose fruit no longer exists. Methods that read the back of the list go
    // through Count, and so through here, first.
    std::erase_if(_listFruit, [](const engine::Ref<Fruit>& fruit) { return !fruit; });
}

int FruitGroup::Count() {
    Prune();
    return static_cast<int>(_listFruit.size());
}

// Gives -1 for an empty stack, since 0 is a real level.
int FruitGroup::TopLevel() {
    return Count() == 0 ? -1 : _listFruit.back()->_level;
}

// Length of the equal run at the top: levels 0,2,2 give 2, and 2,0,2 give 1.
int FruitGroup::TopRun() {
    if (Count() == 0) return 0;
    const int level = _listFruit.back()->_level;
    int run = 0;
    for (auto it = _listFruit.rbegin(); it != _listFruit.rend() && (*it)->_level == level; ++it) ++run;
    return run;
}

// Moves the top run into a new group, keeping its order from bottom to top; an empty stack yields
// an empty group. Fruits hold their group weakly, so the caller must keep the returned pointer or
// their landings will find no group to notify.
std::shared_ptr<FruitGroup> FruitGroup::PopTopFruits() {
    auto run = std::make_shared<FruitGroup>();
    const int count = TopRun();
    run->_listFruit.assign(_listFruit.end() - count, _listFruit.end());
    _listFruit.resize(_listFruit.size() - static_cast<size_t>(count));
    for (auto& fruit : run->_listFruit) fruit->group = run;
    return run;
}

void FruitGroup::AddFruit(FruitGroup& other) {
    // Adding a group to itself would grow the list while it is being walked, then clear it.
    if (&other == this) return;
    other.Prune();
    for (auto& fruit : other._listFruit) AddFruit(fruit.get());
    // Emptied so that a fruit sits in one group's list at a time.
    other._listFruit.clear();
}

// Puts the fruit on top and points it at this group, which must be owned by a shared_ptr for
// weak_from_this to work. The fruit is not taken out of an earlier group's list; that is up to the
// caller. Null is ignored, so a failed spawn can be passed straight in.
void FruitGroup::AddFruit(Fruit* fruit) {
    if (!fruit) return;
    fruit->group = weak_from_this();
    _listFruit.emplace_back(fruit);
}

void FruitGroup::Place(Fruit& fruit, Vector3 at, bool forcePosition) {
    // A forced placement jumps and stays at rest, so no landing follows and no merge or height
    // check is triggered.
    if (forcePosition) {
        fruit.transform()->SetPosition(at);
        fruit._curMoveTime = 10;
        return;
    }
    fruit.SetTargetPosition(at);
}

// Unforced, this sends every fruit of the stack on a trip, including those already in place. Their
// landings are what start the merge and height checks after a drop or a fall.
void FruitGroup::SetVerticalPosition(Vector3 first, bool forcePosition) {
    Prune();
    const float size = Manager() ? Manager()->FruitSize : kFruitStep;
    // A copy: a fruit placed at once may not merge, but a later Place must not see the list move.
    const auto fruits = _listFruit;
    for (size_t i = 0; i < fruits.size(); ++i)
        if (fruits[i]) Place(*fruits[i], LevelHelper::StackPosition(first, static_cast<int>(i), size), forcePosition);
}

void FruitGroup::SetHorizontalPosition(Vector3 first, bool forcePosition) {
    Prune();
    const float offset = Manager() ? Manager()->StickOffset : kRowStep;
    const auto fruits = _listFruit;
    for (size_t i = 0; i < fruits.size(); ++i)
        if (fruits[i]) Place(*fruits[i], LevelHelper::RowPosition(first, static_cast<int>(i), offset), forcePosition);
}

// Levels 1,1,0,0,0 have a run of 3, so the fruit at index 2 stays and the two above slide into it.
// It becomes level 1, the stack reads 1,1,1, and the next pass merges that into one fruit of level
// 2.
void FruitGroup::MergeFruits() {
    if (Count() == 0) return;
    const int run = TopRun();
    // Height is judged only when nothing can merge, so a stack that is too tall but ends in a run
    // of three gets to shrink first.
    if (run < kMergeRun) {
        CheckLose();
        return;
    }
    if (LevelManager* manager = Manager()) manager->PlayClip(1);
    minigame::HapticPulse(kMergePulseMs);
    const size_t lowestAt = _listFruit.size() - static_cast<size_t>(run);
    engine::Ref<Fruit> lowest = _listFruit[lowestAt];
    lowest->isMerging = true;
    std::vector<engine::Ref<Fruit>> sliding(_listFruit.begin() + static_cast<long>(lowestAt) + 1, _listFruit.end());
    // The upper fruits leave the list at once, before their slide. Several fruits may land in the
    // same frame, and the later calls then find a run of one instead of merging the same fruits
    // again.
    _listFruit.resize(lowestAt + 1);
    // Every fruit of the scene shares the fruits' holder: the slide is in its space.
    const Vector3 into = lowest->transform()->localPosition();
    // Shared by all the slides of this merge: the first to arrive raises the level, the others
    // only return to the pool. Without it a run of four would go up three levels.
    auto arrived = std::make_shared<bool>(false);
    for (auto& fruit : sliding) {
        fruit->group.reset();
        fruit->isSliding = true;
        // Ends any trip under way, so Update does not write positions against the tween.
        fruit->_curMoveTime = 10;
        engine::Ref<Fruit> slider = fruit;
        engine::DOLocalMove(fruit->transform(), into, kMergeSlideSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([slider, lowest, arrived] {
                if (Fruit* gone = slider.get()) {
                    gone->isSliding = false;
                    SimplePool::Despawn(gone->gameObject());
                }
                if (*arrived) return;
                *arrived = true;
                Fruit* kept = lowest.get();
                if (!kept) return;
                // However long the run, one level up; the stack then looks again, so merges cascade.
                kept->LevelUp();
                if (kept->tweenAnimation) kept->tweenAnimation->Restart();
                kept->isMerging = false;
                // The group is read on arrival, not captured at the start, because the kept fruit
                // may have been lifted or moved to another stick during the slide.
                if (auto stack = kept->group.lock()) stack->MergeFruits();
            });
    }
}

// Above kWarnCount the game is lost; exactly at it the stack blinks as a warning. Every landing
// fruit can end up here, so isTouchNew, set again by a lifting tap, limits the sound and the blink
// to once.
void FruitGroup::CheckLose() {
    LevelManager* manager = Manager();
    if (!manager) return;
    const int count = Count();
    if (count > kWarnCount) {
        if (manager->isTouchNew) {
            manager->isTouchNew = false;
            manager->PlayClip(2);
        }
        manager->LoseGame();
        return;
    }
    if (count != kWarnCount || manager->isDoneGame || !manager->isTouchNew) return;
    manager->isTouchNew = false;
    manager->PlayClip(2);
    minigame::HapticPulse(kWarnPulseMs);
    for (auto& fruit : _listFruit) fruit->WarningRed();
}

// ---------------- LevelHelper ----------------

Vector3 LevelHelper::StackPosition(Vector3 first, int index, float fruitSize) {
    // Index 0 sits on `first`; with a fruit size of 0.5, index 2 is 1 unit higher.
    return first + Vector3{0, 1, 0} * (fruitSize * static_cast<float>(index));
}

Vector3 LevelHelper::RowPosition(Vector3 first, int index, float stickOffset) {
    return first + Vector3{1, 0, 0} * (stickOffset * static_cast<float>(index)) + Vector3{0, kRowLift, 0};
}

// ---------------- Stick ----------------

void Stick::Init(int index) {
    numStick = index;
    _group = std::make_shared<FruitGroup>();
    if (!relay) relay = GetComponent<PointerDownRelay>();
    // The listener holds a checked reference, so a tap reported after the stick is gone does
    // nothing.
    engine::Ref<Stick> self(this);
    if (relay)
        relay->AddListener([self] {
            if (self) self->HandleMouseDown();
        });
}

// Taps come in pairs: one lifts, the next drops, with isSomeoneClicked telling them apart. A lift
// from stick 0 dropped on stick 2 counts as a move; dropped back on stick 0 it does not. Levels
// are not compared, so a run can go on top of any fruit.
void Stick::HandleMouseDown() {
    LevelManager* m = Manager();
    if (!m || m->isStopTouch || m->isDoneGame || !firstPoint || !outPoint) return;
    // Read before the drop adds anything, so dropping on a bare stick plays no sound.
    const bool empty = _group->Empty();
    if (!m->isSomeoneClicked) {
        if (!m->isClickTut) {
            m->isClickTut = true;
            if (m->objTut1) m->objTut1->SetActive(false);
            if (m->objTut2) m->objTut2->SetActive(true);
        }
        m->isTouchNew = true;
        m->PlayClip(0);
        // Tapping an empty stick lifts nothing and leaves isSomeoneClicked false, so the next tap
        // is again a lift.
        if (!empty) {
            m->isSomeoneClicked = true;
            m->HoldFruitGroup = _group->PopTopFruits();
            m->HoldFruitGroup->SetVerticalPosition(outPoint->position(), false);
        }
        m->numStickTouched = numStick;
        return;
    }
    if (m->objTut2) m->objTut2->SetActive(false);
    if (!empty) m->PlayClip(0);
    m->isSomeoneClicked = false;
    if (m->HoldFruitGroup) _group->AddFruit(*m->HoldFruitGroup);
    m->HoldFruitGroup.reset();
    // Places the whole stack, not just the newcomers; the landings then look for merges.
    _group->SetVerticalPosition(firstPoint->position(), false);
    if (numStick == m->numStickTouched) return;  // put back where it came from: not a move
    ++m->turnCounter;
    m->CheckCounter();
}

void Stick::LoseGame() {
    for (auto& fruit : _group->_listFruit)
        if (fruit) fruit->ChangeRed();
}

// ---------------- LevelManager ----------------

float LevelManager::ScreenFactor() {
    // Board scale relative to a 16:9 portrait screen: 1080x1920 gives 1, and the taller 1080x2400
    // gives 0.8. The floor of 1 keeps a zero size from causing a division by zero.
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    const float height = static_cast<float>(std::max(1, engine::Screen::height()));
    return 1.7777778f / (height / width);
}

void LevelManager::Awake() {
    instance = this;
    engine::Probes::Publish(*this, "state", [this] { return engine::ProbeValue{State()}; });
    engine::Probes::Publish(*this, "moving",
                            [this] { return engine::ProbeValue{static_cast<double>(MovingFruits())}; });
    engine::Probes::Publish(*this, "lifted", [this] { return engine::ProbeValue{isSomeoneClicked ? 1.0 : 0.0}; });
    engine::Probes::Publish(*this, "blocked", [this] { return engine::ProbeValue{isStopTouch ? 1.0 : 0.0}; });
    engine::Probes::Publish(*this, "turn", [this] { return engine::ProbeValue{static_cast<double>(turnCounter)}; });
    engine::Probes::Publish(*this, "best", [] {
        return engine::ProbeValue{static_cast<double>(engine::Prefs::GetInt(kHighscoreKey, 0))};
    });
    engine::Probes::Publish(*this, "board", [this] { return engine::ProbeValue{BoardText()}; });
    engine::Probes::Publish(*this, "row", [this] { return engine::ProbeValue{RowText()}; });
    engine::Probes::Publish(*this, "red", [this] {
        int red = 0;
        for (auto& stick : _listStick)
            if (stick)
                for (auto& fruit : stick->_group->_listFruit) red += fruit && fruit->IsRed() ? 1 : 0;
        return engine::ProbeValue{static_cast<double>(red)};
    });
    // Names follow the list index: stick0_height, stick0_top and so on. An empty or missing stick
    // reports height 0 and top -1.
    for (size_t i = 0; i < _listStick.size(); ++i) {
        engine::Ref<Stick> stick = _listStick[i];
        const std::string name = "stick" + std::to_string(i);
        engine::Probes::Publish(*this, name + "_height", [stick] {
            return engine::ProbeValue{stick ? static_cast<double>(stick->_group->Count()) : 0.0};
        });
        engine::Probes::Publish(*this, name + "_top", [stick] {
            return engine::ProbeValue{stick ? static_cast<double>(stick->_group->TopLevel()) : -1.0};
        });
    }
}

void LevelManager::Start() {
    if (engine::Camera* camera = minigame::MainCamera()) {
        camera->orthographicSize = kCameraSize;
        camera->transform()->SetLocalPosition(kCameraPosition);
    }
    // Without these parts the board cannot be filled, so taps are blocked and no play mode is
    // started.
    if (_listStick.empty() || fruitTemplate.empty() || levelSprite.empty() || !fallPoint) {
        engine::Log::Error("Game9::LevelManager '{}': the scene lacks its sticks, fruit or level pictures",
                           gameObject()->name);
        isStopTouch = true;
        return;
    }
    const minigame::PlayMode mode = minigame::StartMode(
        {missionTime.get(), nullptr}, endlessLog_,
        minigame::StartOptions{.hideCountdownInNormal = true, .onTimeUp = minigame::Bound(*this, &LevelManager::TimeDone)});
    isChallenge = mode == minigame::PlayMode::CHALLENGE;
    if (isChallenge) {
        GameManager* controller = minigame::Controller();
        const int asked = controller ? controller->GetValueLevel() : -1;
        // An asked level of -1 means none was given. The target counts from 0 like _level, so 5 is
        // shown as 6.
        numTarget = asked != -1 ? asked : kDefaultTarget;
        if (objHighscore) objHighscore->SetActive(false);
        if (objTarget) objTarget->SetActive(true);
        ShowLevel(spriteTarget.get(), textTarget.get(), numTarget);
    } else {
        if (objTarget) objTarget->SetActive(false);
        if (objHighscore) objHighscore->SetActive(true);
        ShowLevel(spriteHighscore.get(), txtHighscore.get(), engine::Prefs::GetInt(kHighscoreKey, 0));
    }
    const float f = ScreenFactor();
    // Stack and row positions are computed in world units, so the steps must shrink by the same
    // factor as the board, and before any fruit is placed.
    transform()->SetLocalScale(transform()->localScale() * f);
    numValueMax = 2;
    FruitSize = kFruitStep * f;
    StickOffset = kRowStep * f;
    // Must hold before the spawns below: painting and placing read the looks and sizes through it.
    instance = this;
    for (size_t i = 0; i < _listStick.size(); ++i) {
        Stick* stick = _listStick[i].get();
        if (!stick) continue;
        stick->Init(static_cast<int>(i));
        // Two equal fruits stay one short of a merge, and the forced placement triggers no checks.
        for (int n = 0; n < 2; ++n) stick->_group->AddFruit(SpawnFruit(0));
        stick->_group->SetVerticalPosition(stick->firstPoint->position(), true);
    }
}

void LevelManager::ShowLevel(engine::Image* picture, engine::Text* number, int level) const {
    const LevelLook& look = Look(level);
    if (picture) {
        picture->sprite = look.sprite;
        picture->color = look.color;
    }
    if (number) number->text = std::to_string(level + 1);
}

const LevelLook& LevelManager::Look(int level) const {
    static const LevelLook none;
    if (levelSprite.empty()) return none;
    const int count = static_cast<int>(levelSprite.size());
    // Levels beyond the last picture start over: with 10 looks, level 12 uses index 2. Adding
    // count again keeps a negative level in range, so -1 gives 9.
    return levelSprite[static_cast<size_t>(((level % count) + count) % count)];
}

int LevelManager::RandomLevel() const {
    return engine::Random::Range(0, std::max(1, numValueMax));
}

// Can return null when the pool gives nothing. The reset comes before SetLevel, which paints from
// the red and faded flags. The position is left to the caller.
Fruit* LevelManager::SpawnFruit(int level) {
    Fruit* fruit = SimplePool::Spawn<Fruit>(fruitTemplate);
    if (!fruit) return nullptr;
    if (fruitHolder) fruit->transform()->SetParent(fruitHolder.get(), false);
    fruit->ResetForSpawn();
    fruit->SetLevel(level);
    return fruit;
}

void LevelManager::PlayClip(int clip) {
    if (soundAll) soundAll->PlayFxSound(clip);
}

// Walks the holder instead of the sticks, because sliding and lifted fruits are in no stick's
// list. A merge of three counts as 3: two sliding and one merging.
int LevelManager::MovingFruits() const {
    if (!fruitHolder) return 0;
    int moving = 0;
    for (Fruit* fruit : fruitHolder->gameObject()->GetComponentsInChildren<Fruit>(false))
        if (fruit->IsMoving() || fruit->isSliding || fruit->isMerging) ++moving;
    return moving;
}

namespace {
// Stored levels from bottom to top, such as "0,0,3"; the numbers drawn on the fruits are one
// higher.
std::string LevelsText(const FruitGroup& group) {
    std::string text;
    for (auto& fruit : group._listFruit)
        if (fruit) text += (text.empty() ? "" : ",") + std::to_string(fruit->_level);
    return text;
}
}  // namespace

// Sticks are split by bars and an empty one leaves its place blank, so "0,0||1" is three sticks
// with the middle one bare.
std::string LevelManager::BoardText() const {
    std::string text;
    for (size_t i = 0; i < _listStick.size(); ++i) {
        if (i > 0) text += "|";
        if (_listStick[i]) text += LevelsText(*_listStick[i]->_group);
    }
    return text;
}

std::string LevelManager::RowText() const {
    return _fallGroup ? LevelsText(*_fallGroup) : std::string{};
}

// Any end that did not go through WinGame reads as "lose", running out of time included.
std::string LevelManager::State() const {
    if (!isDoneGame) return "playing";
    return won_ ? "win" : "lose";
}

// The limit only grows, and not past kHighestDrawn: at 2, a call with 3 raises it to 3 if the cap
// allows, and a later call with 2 changes nothing.
void LevelManager::CheckValueMax(int n) {
    numValueMax = std::max(numValueMax, std::min(n, kHighestDrawn));
}

// The first two moves do nothing here, the third shows the coming row, and the fourth drops it.
void LevelManager::CheckCounter() {
    if (turnCounter == 3) PrepareFall();
    if (turnCounter >= 4) FallFruit();
}

// Draws one fruit per stick and shows them faded. They are placed by force, so the waiting row
// neither merges nor counts as a stack.
void LevelManager::PrepareFall() {
    _fallGroup = std::make_shared<FruitGroup>();
    for (size_t i = 0; i < _listStick.size(); ++i) {
        Fruit* fruit = SpawnFruit(RandomLevel());
        if (!fruit) continue;
        fruit->Fade(true);
        _fallGroup->AddFruit(fruit);
    }
    _fallGroup->SetHorizontalPosition(fallPoint->position(), true);
}

void LevelManager::FallFruit() {
    StartRoutine(Fall());
}

engine::Routine LevelManager::Fall() {
    // Taps stay blocked during the wait, so nothing is lifted while the row is being handed out.
    isStopTouch = true;
    auto& block = Yielders::Get(kFallBlockSeconds);
    co_await block;
    isStopTouch = isDoneGame;  // a loss meanwhile keeps the taps blocked
    turnCounter = 0;
    if (!_fallGroup) co_return;
    auto row = _fallGroup;
    // Cleared before the hand-out, so the row text goes empty and the next cycle starts with a new
    // group.
    _fallGroup.reset();
    // Fruit i falls on stick i: the list is read as it stands, a gone fruit leaving its stick without one.
    const auto fruits = row->_listFruit;
    row->_listFruit.clear();
    for (size_t i = 0; i < fruits.size() && i < _listStick.size(); ++i) {
        Fruit* fruit = fruits[i].get();
        Stick* stick = _listStick[i].get();
        if (!fruit || !stick) continue;
        fruit->Fade(false);
        stick->_group->AddFruit(fruit);
    }
    // All the stacks are sent to their places, and the landings decide on merges, warnings or a
    // loss.
    for (auto& stick : _listStick)
        if (stick) stick->_group->SetVerticalPosition(stick->firstPoint->position(), false);
}

void LevelManager::CheckHighscore(int level) {
    // Only a strictly higher level is saved and shown; equalling the best changes nothing.
    if (level <= engine::Prefs::GetInt(kHighscoreKey, 0)) return;
    engine::Prefs::SetInt(kHighscoreKey, level);
    ShowLevel(spriteHighscore.get(), txtHighscore.get(), level);
    minigame::CountFirstPlay();
}

void LevelManager::WinGame() {
    if (isDoneGame) return;
    // Set before anything else, so a merge or loss still in progress cannot end the game a second
    // time. It also makes the sticks refuse taps.
    isDoneGame = true;
    won_ = true;
    if (missionTime) {
        missionTime->SetStopTime();
        missionTime->gameObject()->SetActive(false);
    }
    minigame::CheerWin();
    StartRoutine(DelayWin());
}

engine::Routine LevelManager::DelayWin() {
    auto& beforeScreen = Yielders::Get(kWinSeconds);
    co_await beforeScreen;
    if (uIGameWin) uIGameWin->Show(true, true);
}

void LevelManager::LoseGame() {
    // Every landing fruit of an overfull stack can call this; only the first call gets through.
    if (isDoneGame) return;
    isDoneGame = true;
    StartRoutine(DelayLose());
    if (missionTime) missionTime->SetStopTime();
    // Fall copies isDoneGame into this flag when its wait ends, so a fall already under way does
    // not open the taps again.
    isStopTouch = true;
    for (auto& stick : _listStick)
        if (stick) stick->LoseGame();
}

engine::Routine LevelManager::DelayLose() {
    auto& beforeScreen = Yielders::Get(kLoseSeconds);
    co_await beforeScreen;
    if (isChallenge) {
        if (uIGameLose) uIGameLose->Show(true);
    } else if (uILoseNormal) {
        uILoseNormal->Show(true);
    }
}

void LevelManager::TimeDone() {
    // From here on taps are refused, and WinGame and LoseGame return at once.
    isDoneGame = true;
}

void LevelManager::OnDestroy() {
    // Cleared only if it still points here, since another manager's Awake may already have taken
    // it over.
    if (instance.get() == this) instance = nullptr;
    endlessLog_.LogOnLeaving();
}

}  // namespace Game9
