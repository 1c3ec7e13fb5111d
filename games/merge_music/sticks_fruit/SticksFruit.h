#pragma once
// The sticks fruit puzzle: a row of sticks, each holding a stack of numbered fruits. A tap on a stick
// lifts the run of equal fruits at its top, a tap on another puts the run there; three or more equal
// fruits at a stick's top become one fruit of the next level. Every fourth counted move a new row of
// fruits falls onto all sticks, shown faded one move before. A stick with more than seven fruits loses.
// Normal mode is endless and keeps the best level made; challenge mode asks for one fruit of the
// target level before the countdown ends.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/common/MiniGame.h"

class SoundAll;
class UIGameWin;
class UIGameLose;
class UILoseNormal;
class MissionTime;
class PointerDownRelay;

namespace Game9 {

class FruitGroup;

// A level's look: its picture, and the colour a picture-less fruit is drawn in.
struct LevelLook {
    std::string sprite;
    engine::Color color = engine::Color::white();
};

// The vertical step between stacked fruits and the horizontal step of the falling row, both times the
// screen's factor.
inline constexpr float kFruitStep = 1.3f;
inline constexpr float kRowStep = 1.5f;
inline constexpr int kWarnCount = 7;      // a stack this tall blinks red
inline constexpr int kHighestDrawn = 7;   // numValueMax never above this: new fruits reach level 6
inline constexpr float kMoveSeconds = 0.25f;
inline constexpr float kMergeSlideSeconds = 0.1f;
inline constexpr float kFallBlockSeconds = 0.4f;
inline constexpr float kBlinkSeconds = 0.2f;
inline constexpr float kWinSeconds = 2;
inline constexpr float kLoseSeconds = 1;

// One numbered fruit, taken from the shared pool and given back to it.
class Fruit : public engine::Behaviour {
public:
    int _level = 0;
    std::weak_ptr<FruitGroup> group;
    engine::Vector3 _curPosition, _targetPosition;
    float _totalDistance = 0;
    float _lastDistance = 0;  // covered so far
    float _curMoveTime = 10;  // 10 at rest, 0 to 1 on the way
    bool isMerging = false;   // the fruit a merge levels up
    bool isSliding = false;   // on its way into a merge, out of every stack
    engine::Ref<engine::ParticleSystem> fxSpawn;
    engine::Ref<engine::TweenAnimation> tweenAnimation;
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::TextMesh> textLevel;

    void SetLevel(int level);
    void LevelUp();
    // Sent along an L (x first, then y) in 0.25 s, whatever the distance; arriving, its group merges.
    void SetTargetPosition(engine::Vector3 position);
    void Fade(bool isFade);  // the falling row's preview look, or solid
    void ChangeRed();
    void WarningRed();  // two red blinks
    bool IsRed() const { return red_; }
    bool IsFaded() const { return faded_; }
    bool IsMoving() const { return _curMoveTime <= 1; }
    // Back to a fresh fruit's state when the pool hands it out again.
    void ResetForSpawn();
    void Update() override;

private:
    engine::Routine Blink();
    void Paint();
    bool red_ = false;
    bool faded_ = false;
    engine::RoutineHandle blink_;
};

// An ordered stack of fruits, bottom first: a stick's stack, the lifted run, or the falling row.
class FruitGroup : public std::enable_shared_from_this<FruitGroup> {
public:
    std::vector<engine::Ref<Fruit>> _listFruit;

    // Takes the top run of equal levels out and returns it as a new group, in the same order.
    std::shared_ptr<FruitGroup> PopTopFruits();
    // Appends every fruit of `other` on top; `other` is left empty.
    void AddFruit(FruitGroup& other);
    void AddFruit(Fruit* fruit);
    void MergeFruits();
    void CheckLose();
    // Fruit i at first + up x FruitSize x i, at once or by a move.
    void SetVerticalPosition(engine::Vector3 first, bool forcePosition);
    // Fruit i at first + right x StickOffset x i + up x 0.15, at once or by a move.
    void SetHorizontalPosition(engine::Vector3 first, bool forcePosition);

    int Count();
    int TopLevel();  // -1 when empty
    int TopRun();    // how many equal levels stand at the top
    bool Empty() { return Count() == 0; }

private:
    void Prune();
    void Place(Fruit& fruit, engine::Vector3 at, bool forcePosition);
};

// Positions of fruits in a stack, a lifted run and the falling row.
struct LevelHelper {
    static engine::Vector3 StackPosition(engine::Vector3 first, int index, float fruitSize);
    static engine::Vector3 RowPosition(engine::Vector3 first, int index, float stickOffset);
};

class Stick : public engine::Behaviour {
public:
    int numStick = 0;
    std::shared_ptr<FruitGroup> _group = std::make_shared<FruitGroup>();
    engine::Ref<engine::Transform> firstPoint;  // where the bottom fruit stands
    engine::Ref<engine::Transform> outPoint;    // where a lifted run waits
    engine::Ref<PointerDownRelay> relay;

    void Init(int index);
    void HandleMouseDown();
    void LoseGame();  // every fruit on it turns red
};

class LevelManager : public engine::Behaviour {
public:
    static inline engine::Ref<LevelManager> instance;
    static constexpr const char* kHighscoreKey = "Highscore";
    static constexpr float kCameraSize = 10;
    static constexpr engine::Vector3 kCameraPosition{0, 1, -10};
    // The challenge target when the controller names none (it never does): level 3, shown as 4.
    static constexpr int kDefaultTarget = 3;

    std::vector<engine::Ref<Stick>> _listStick;
    std::string fruitTemplate;
    std::vector<LevelLook> levelSprite;
    engine::Ref<engine::Transform> fallPoint;
    engine::Ref<engine::Transform> fruitHolder;  // the scene's fruits live under it

    std::shared_ptr<FruitGroup> HoldFruitGroup;
    bool isSomeoneClicked = false;
    int numStickTouched = -1;
    std::shared_ptr<FruitGroup> _fallGroup;
    int turnCounter = 0;
    int numValueMax = 2;
    float FruitSize = kFruitStep;
    float StickOffset = kRowStep;

    bool isStopTouch = false;
    bool isDoneGame = false;
    bool isChallenge = false;
    bool isClickTut = false;
    bool isTouchNew = false;

    int numTarget = kDefaultTarget;
    engine::Ref<engine::Image> spriteTarget;
    engine::Ref<engine::Text> textTarget;
    engine::Ref<engine::GameObject> objTarget;
    engine::Ref<engine::Image> spriteHighscore;
    engine::Ref<engine::Text> txtHighscore;
    engine::Ref<engine::GameObject> objHighscore;
    engine::Ref<engine::GameObject> objTut1;
    engine::Ref<engine::GameObject> objTut2;
    engine::Ref<SoundAll> soundAll;  // 0 lift and put, 1 merge, 2 warning
    engine::Ref<MissionTime> missionTime;
    engine::Ref<UIGameWin> uIGameWin;
    engine::Ref<UIGameLose> uIGameLose;
    engine::Ref<UILoseNormal> uILoseNormal;

    // (16/9) / (screen height / screen width): the sticks spread with a wider screen.
    static float ScreenFactor();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CheckCounter();
    void PrepareFall();
    void FallFruit();
    void WinGame();
    void LoseGame();
    void CheckHighscore(int level);
    void TimeDone();
    void CheckValueMax(int n);

    Fruit* SpawnFruit(int level);
    int RandomLevel() const;
    const LevelLook& Look(int level) const;
    void PlayClip(int clip);
    // Fruits on their way, sliding into a merge or waiting to level up.
    int MovingFruits() const;
    std::string State() const;
    // Each stick's levels bottom first, "0,0|1||..." : the board as a player reads it.
    std::string BoardText() const;
    std::string RowText() const;  // the falling row shown, "" when none

private:
    engine::Routine Fall();
    engine::Routine DelayWin();
    engine::Routine DelayLose();
    void ShowLevel(engine::Image* picture, engine::Text* number, int level) const;
    bool won_ = false;
    minigame::EndlessPlayLog endlessLog_;
};

}  // namespace Game9
