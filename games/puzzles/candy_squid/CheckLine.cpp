/*
 * Runs a game in which the player drags a needle over a candy to break its outer pieces off.
 * NeedleMovement turns pointer movement into needle movement, CheckLine samples the needle's path
 * for hits and misses, and checkpoint colliders touched by the needle release pieces. Once all
 * outer pieces are off the game is won; a lost sample or a run-out timer loses it. ShowCandy
 * starts a round and SlideIn opens it to play, while isStopTouch and isDoneGame hold off input and
 * a second ending. The campaign, classic and challenge ways share this round but keep separate
 * progress in Prefs.
 */
#include "games/puzzles/candy_squid/CheckLine.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/PlayerLevelDataManager.h"
#include "core/pool/SimplePool.h"
#include "core/sound/SoundAll.h"
#include "engine/core/Time.h"
#include "engine/driver/Probes.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/util/Log.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/InputRelays.h"
#include "ui/hud/UIInGame.h"
#include "ui/UiController.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionTime.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr engine::Color kDotHit{0, 1, 0, 1};
constexpr engine::Color kDotMiss{1, 0.4f, 0, 1};
constexpr engine::Color kDotLost{1, 0, 0, 1};
// A win takes 0.25 + 1.25 = 1.5 seconds from the last piece to the next screen or candy. A loss
// uses its 0.25 twice, once before the crack and once after it.
constexpr float kWinFirstWait = 0.25f, kWinSecondWait = 1.25f;
constexpr float kLoseWait = 0.25f;

// Easing that starts at 0, ends at 1 and overshoots on the way. At t = 0.5, u is -0.5 and the
// result is about 1 - 0.338 + 0.425 = 1.088, so callers must accept shares above 1.
float OutBack(float t) {
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

// Without a camera the raw screen position is returned, so distances are then in pixels. Otherwise
// z is flattened to 0 so that pointer steps stay in the plane of the candy.
engine::Vector3 PointerWorld() {
    engine::Camera* camera = minigame::MainCamera();
    const Vector2 screen = engine::Input::mousePosition();
    if (!camera) return {screen.x, screen.y, 0};
    Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 10});
    world.z = 0;
    return world;
}
}  // namespace

// Both lists must have the same length because CheckLine sizes isCheckPoint from one and
// isFragmentMove from the other and passes the two together to PiecesToBreak. An empty candy is
// refused: with no checkpoint to touch, CheckTouch would not run and the round could not be won.
bool CandyPrefab::IsWellFormed() const {
    return !listFragmentOut.empty() && listFragmentOut.size() == fragmentCheckPoint.size();
}

// ---------------- NeedleMovement ----------------

void NeedleMovement::Start() {
    for (auto& relay : downRelays)
        if (relay) relay->AddListener([this] { HandleDown(); });
    for (auto& relay : dragRelays)
        if (relay) relay->AddListener([this] { HandleDrag(); });
}

// The release is polled here rather than taken from a relay. Once held_ is false, the next drag
// without a press takes a new anchor instead of using an old lastPointer.
void NeedleMovement::Update() {
    if (!engine::Input::GetMouseButton(0)) held_ = false;
}

// Anchors the pointer for the drag that follows. The first press also dismisses the tutorial
// picture for this round, but the lasting mark that it was completed is written in WinSequence.
void NeedleMovement::HandleDown() {
    lastPointer = PointerWorld();
    held_ = true;
    CheckLine* line = checkLine.get();
    if (line && line->isStartTut) {
        line->isStartTut = false;
        if (line->objTut) line->objTut->SetActive(false);
    }
}

void NeedleMovement::HandleDrag() {
    CheckLine* line = checkLine.get();
    const Vector3 pointer = PointerWorld();
    // A held press whose first frame went elsewhere starts here, so the needle never jumps.
    if (!held_) {
        HandleDown();
        return;
    }
    // The anchor keeps following the pointer while the needle is locked. If the pointer goes from
    // x = 0 to 3 during the lock and then to 3.1, the needle moves 0.1 after unlocking, not 3.1.
    if (line && line->isStopTouch) {
        lastPointer = pointer;
        return;
    }
    // The needle moves by the pointer's change, not to the pointer itself, so the finger may rest
    // beside it. A pointer going from x = 2 to 2.5 moves a needle at x = -1 to -0.5.
    const Vector3 step = pointer - lastPointer;
    transform()->SetPosition(transform()->position() + step);
    lastPointer = pointer;
    minigame::HapticPulse(20);
}

// ---------------- CheckLine ----------------

candy::RandomBag& CheckLine::ListLevelRandomCandy() {
    static candy::RandomBag bag;  // lives as long as the app
    return bag;
}

// Scale that fits the root to the screen's width, with 16:9 portrait as 1. A 1080 by 2400 screen
// has a ratio of 2.222 and gets 0.8; 1536 by 2048 gets 1.333. Sizes are raised to at least 1 to
// avoid dividing by zero.
float CheckLine::ScreenFactor() {
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    const float height = static_cast<float>(std::max(1, engine::Screen::height()));
    return 1.7777778f / (height / width);
}

// Makes this object the current Instance before publishing its probes. They are given functions
// instead of values, so a reading is worked out from the state at the time it is asked for.
void CheckLine::Awake() {
    Instance = this;
    engine::Probes::Publish(*this, "way", [this] { return engine::ProbeValue{Way()}; });
    engine::Probes::Publish(*this, "state", [this] { return engine::ProbeValue{State()}; });
    engine::Probes::Publish(*this, "ready", [this] { return engine::ProbeValue{Ready() ? 1.0 : 0.0}; });
    engine::Probes::Publish(*this, "misses",
                            [this] { return engine::ProbeValue{static_cast<double>(misses.misses())}; });
    engine::Probes::Publish(*this, "pieces_left",
                            [this] { return engine::ProbeValue{static_cast<double>(PiecesLeft())}; });
    engine::Probes::Publish(*this, "candy_level",
                            [this] { return engine::ProbeValue{static_cast<double>(indexLvl)}; });
}

// Hooks up the buttons and the needle, then picks the opening way. ModePlayed comes first, so a
// campaign run overrides the mode held by the controller; after that a classic or challenge mode
// already set there skips the chooser. With neither, the chooser is shown and the in-game canvas
// and timer are hidden.
void CheckLine::Start() {
    if (btnBack) {
        btnBack->onClick.AddListener([this] { OnClickBtnBack(); });
        btnBack->gameObject()->SetActive(false);
    }
    if (btnClassic) btnClassic->onClick.AddListener([this] { OnClickClassic(); });
    if (btnChallenge) btnChallenge->onClick.AddListener([this] { OnClickChallenge(); });
    if (root) {
        const float scale = ScreenFactor();
        root->SetLocalScale({scale, scale, 1});
    }
    // Gives Update a starting point to measure from; SlideIn sets it again once the needle stands
    // on a candy.
    if (needleTransform) lastPos = needleTransform->position();
    if (needleTrigger) needleTrigger->AddListener([this](engine::Collider2D* other) { NeedleTriggerEnter(other); });
    GameManager* controller = minigame::Controller();
    if (controller) {
        if (controller->MINIGAME_CURRENT_MODE == MINIGAME_CURRENT_MODE::CLASSIC)
            currentGameModeCandy = GameModeCandy::Classic;
        else if (controller->MINIGAME_CURRENT_MODE == MINIGAME_CURRENT_MODE::CHALLENGE)
            currentGameModeCandy = GameModeCandy::Challenge;
    }
    if (minigame::ModePlayed() == minigame::PlayMode::CHALLENGE) {
        InitChallengeMode();
    } else if (currentGameModeCandy == GameModeCandy::Challenge) {
        InitChallengeModeCandy();
    } else if (currentGameModeCandy == GameModeCandy::Classic) {
        InitClassicMode();
    } else {
        ShowChooser(true);
        if (canvasInGame) canvasInGame->SetActive(false);
        if (missionTime) missionTime->gameObject()->SetActive(false);
    }
}

// Hiding the chooser also puts the game in the InGame state, while showing it leaves the state as
// it was. With no chooser object nothing happens here, which is why the Init methods set InGame
// themselves.
void CheckLine::ShowChooser(bool shown) {
    if (!uIChooseMode) return;
    uIChooseMode->SetActive(shown);
    if (shown && objLock) objLock->SetActive(!IsUnlockModeChallenge());
    if (!shown) currentGameState = Game2::GameState::InGame;
}

// Either route is enough: a displayed level of at least challengeUnlockLevel, or three counted
// videos. A player below that level with 3 videos gets in; with 2 the lock stays.
bool CheckLine::IsUnlockModeChallenge() const {
    const std::optional<int> shown = PlayerLevelDataManager::RunningDisplayLevel();
    if (shown && *shown >= challengeUnlockLevel) return true;
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) return false;
    return data->GetNumberVideoUnlockMode(TypeModeUnlock::Challenge_Candy) >= 3;
}

void CheckLine::OnClickClassic() {
    currentGameModeCandy = GameModeCandy::Classic;
    if (GameManager* controller = minigame::Controller())
        controller->MINIGAME_CURRENT_MODE = MINIGAME_CURRENT_MODE::CLASSIC;
    InitClassicMode();
    ShowChooser(false);
}

// While the mode is locked, the popup receives OpenModeChallenge as its callback, so opening the
// mode is left to the popup. Without a controller or its UI the click has no effect.
void CheckLine::OnClickChallenge() {
    if (IsUnlockModeChallenge()) {
        OpenModeChallenge();
        return;
    }
    GameManager* controller = minigame::Controller();
    UiController* ui = controller ? controller->UiController() : nullptr;
    if (!ui) return;
    ui->OpenPopupUnlockMode(TypeModeUnlock::Challenge_Candy, this, [this] { OpenModeChallenge(); });
}

void CheckLine::OpenModeChallenge() {
    currentGameModeCandy = GameModeCandy::Challenge;
    if (GameManager* controller = minigame::Controller())
        controller->MINIGAME_CURRENT_MODE = MINIGAME_CURRENT_MODE::CHALLENGE;
    InitChallengeModeCandy();
    ShowChooser(false);
}

// The flag read here is set in WinSequence, so a player who loses or leaves before a first win
// gets the tutorial again.
void CheckLine::CheckShowTut() {
    if (engine::Prefs::GetInt(kTutCandySquid, 0) == 0) {
        isStartTut = true;
        if (objTut) objTut->SetActive(true);
    }
}

// Opens the campaign round. isChallenge marks it for the rest of the class: the win and loss
// sequences, the cheer and the back button test it, ahead of currentGameModeCandy where both
// matter.
void CheckLine::InitChallengeMode() {
    CheckShowTut();
    if (textLevel) textLevel->gameObject()->SetActive(false);
    misses.SetLimit(kTimedMisses);
    currentGameState = Game2::GameState::InGame;
    isChallenge = true;
    indexLvl = LoadCurrentLevelChallenge();
    // Campaign levels count from 1 and the list from 0, so level 3 shows candyOrigins[2].
    ShowCandy(candyOrigins[static_cast<size_t>(indexLvl - 1)], -1, false);
    if (objTut && indexLvl != 1) objTut->SetActive(false);
    ShowChooser(false);
    if (canvasInGame) canvasInGame->SetActive(true);
    minigame::StartMode({missionTime.get(), nullptr}, endlessLog_, minigame::Bound(*this, &CheckLine::LoseGame));
}

// Opens classic play, which has no timer. listLevelCurrentNormal holds candy numbers, while
// indexLevelCurrent and its saved value are positions in that list; the two must not be mixed up.
void CheckLine::InitClassicMode() {
    CheckShowTut();
    if (textLevel) textLevel->gameObject()->SetActive(false);
    if (btnBack) btnBack->gameObject()->SetActive(true);
    currentGameState = Game2::GameState::InGame;
    misses.SetLimit(kClassicMisses);
    listLevelCurrentNormal.clear();
    // Leaves out candies marked as needing a video; a candy past the end of candyNeedsVideo counts
    // as free. Marks of {false, true, false} for three candies give the list {0, 2}, so position 1
    // means candy 2.
    for (size_t i = 0; i < candyOrigins.size(); ++i)
        if (i >= candyNeedsVideo.size() || !candyNeedsVideo[i]) listLevelCurrentNormal.push_back(static_cast<int>(i));
    if (listLevelCurrentNormal.empty()) listLevelCurrentNormal.push_back(0);
    // The saved position can fall outside the list, for example after the list has become shorter.
    // It is then put back to 0 in Prefs too, before it is used as an index.
    indexLevelCurrent = engine::Prefs::GetInt(kIndexRockSugar, 0);
    if (indexLevelCurrent < 0 || indexLevelCurrent >= static_cast<int>(listLevelCurrentNormal.size())) {
        indexLevelCurrent = 0;
        engine::Prefs::SetInt(kIndexRockSugar, 0);
    }
    ChangeCandy(listLevelCurrentNormal[static_cast<size_t>(indexLevelCurrent)]);
    if (missionTime) missionTime->gameObject()->SetActive(false);
    if (canvasInGame) canvasInGame->SetActive(true);
}

// Opens the timed challenge. Its level number may run past the end of candyChallengeMode, so the
// label shows the level reached while SetupLevelChallengeCandy decides which candy stands for it.
void CheckLine::InitChallengeModeCandy() {
    if (objTut) objTut->SetActive(false);
    if (btnBack) btnBack->gameObject()->SetActive(true);
    misses.SetLimit(kTimedMisses);
    if (textLevel) textLevel->gameObject()->SetActive(true);
    currentGameState = Game2::GameState::InGame;
    indexLvl = LoadCurrentLevelChallengeCandy();
    SetupLevelChallengeCandy(indexLvl - 1);
    if (textLevel) textLevel->text = "LEVEL " + std::to_string(indexLvl);
    ShowChooser(false);
    if (canvasInGame) canvasInGame->SetActive(true);
    if (missionTime) {
        missionTime->gameObject()->SetActive(true);
        missionTime->Init();
        // The game opens its own lose screen when the time runs out; the countdown's would lie over it.
        missionTime->SetNoLoseScreen();
        missionTime->ActionLoseGame.AddListener(this, [this] { LoseGame(); });
    }
}

// Takes a candy number, not a position in listLevelCurrentNormal. The tutorial picture belongs to
// candy 0 and is hidden for other numbers; a number outside the list shows candy 0.
void CheckLine::ChangeCandy(int numCandy) {
    if (numCandy != 0 && objTut) objTut->SetActive(false);
    if (numCandy < 0 || numCandy >= static_cast<int>(candyOrigins.size())) numCandy = 0;
    ShowCandy(candyOrigins[static_cast<size_t>(numCandy)], isChallenge ? -1 : numCandy, true);
}

// Takes the level counted from 0. With 10 candies, level 10 arrives as 9 and shows the last one;
// level 11 arrives as 10 and uses the saved random candy. That draw is kept in Prefs, so retrying
// the level shows the same candy until it is won.
void CheckLine::SetupLevelChallengeCandy(int currentLvl) {
    int used = currentLvl;
    if (currentLvl >= static_cast<int>(candyChallengeMode.size())) {
        if (GetCurrentLevelChallengeRandomCandy() < 0) SaveLevelChallengeRandomCandy(GetLevelRandom());
        used = GetCurrentLevelChallengeRandomCandy();
    }
    used = std::clamp(used, 0, static_cast<int>(candyChallengeMode.size()) - 1);
    ShowCandy(candyChallengeMode[static_cast<size_t>(used)], used + 1, false);
}

// With candyPrefab null, Update, NeedleTriggerEnter and DoMove return early, so nothing works on
// the old candy until ShowCandy sets a new one.
void CheckLine::ClearCandy() {
    if (candyPrefab) engine::Destroy(candyPrefab->gameObject());
    candyPrefab = nullptr;
    if (PrefabStorage* storage = PrefabStorage::Instance()) storage->DestroyAll();
}

// Replaces the current candy and prepares a fresh round. Both flags are set first, so the needle
// is locked and neither a win nor a loss can begin until ResetNewCake clears them at the end of
// the slide. If the template is unusable, the method returns with the flags still set and no
// candy.
void CheckLine::ShowCandy(const std::string& templateName, int logLevel, bool showBack) {
    ClearCandy();
    isStopTouch = true;
    isDoneGame = true;
    engine::GameObject* made = engine::Templates::Instantiate(templateName, root.get());
    CandyPrefab* candy = made ? made->GetComponent<CandyPrefab>() : nullptr;
    if (!candy || !candy->IsWellFormed()) {
        engine::Log::Error("candy {} has no well-formed CandyPrefab", templateName);
        if (made) engine::Destroy(made);
        return;
    }
    candyPrefab = candy;
    // An inactive needle makes Update return, so no samples are taken while the candy moves.
    if (needleTransform) needleTransform->gameObject()->SetActive(false);
    made->transform()->SetLocalPosition({kSlideFrom, 0, 0});
    // The marks are sized afresh for this candy, since CheckTouch, DoLose and NeedleTriggerEnter
    // use them with the same indexes as its lists.
    isCheckPoint.assign(candy->fragmentCheckPoint.size(), false);
    isFragmentMove.assign(candy->listFragmentOut.size(), false);
    misses.Clear();
    StartRoutine(SlideIn(candy));
    (void)logLevel;
    if (showBack && btnBack && !isChallenge) btnBack->gameObject()->SetActive(true);
}

// Moves the candy to the centre and then opens the round. The candy can be destroyed or replaced
// during a wait, so the reference is tested after each frame and compared with candyPrefab at the
// end; a stale slide must not unlock the needle for a newer candy.
engine::Routine CheckLine::SlideIn(engine::Ref<CandyPrefab> candy) {
    float t = 0;
    while (candy && t < kSlideSeconds) {
        co_await engine::NextFrame();
        if (!candy) co_return;
        t += engine::Time::deltaTime;
        const float share = std::min(1.f, t / kSlideSeconds);
        // The offset shrinks from kSlideFrom to 0, and because OutBack passes 1 the candy goes
        // slightly beyond the centre first. Halfway through the time it stands at about -0.088
        // times kSlideFrom.
        candy->transform()->SetLocalPosition({kSlideFrom * (1 - OutBack(share)), 0, 0});
    }
    if (!candy || candy != candyPrefab) co_return;
    candy->transform()->SetLocalPosition({0, 0, 0});
    // Colliders without a body are laid afresh where the candy now lies: moved with their parent they
    // could otherwise stay partly where the slide began.
    for (engine::Collider2D* collider : candy->gameObject()->GetComponentsInChildren<engine::Collider2D>(false)) {
        collider->SetEnabled(false);
        collider->SetEnabled(true);
    }
    if (renderNeedle) renderNeedle->color = {1, 1, 1, 0};
    if (needleTransform) {
        needleTransform->gameObject()->SetActive(true);
        // The needle is placed before lastPos is read. In the other order, the jump to the start
        // point would count as a stroke and could record a sample.
        if (candy->pointNeedle) needleTransform->SetPosition(candy->pointNeedle->position());
        lastPos = needleTransform->position();
    }
    ResetNewCake();
}

void CheckLine::ResetNewCake() {
    isStopTouch = false;
    isDoneGame = false;
}

// Takes a sample once the needle is more than offset away from the last one, so resting costs no
// misses. One long step in a single frame still gives one sample, at its end point.
void CheckLine::Update() {
    if (currentGameState != Game2::GameState::InGame || !needleTransform || !candyPrefab) return;
    if (!needleTransform->gameObject()->activeInHierarchy()) return;
    newPos = needleTransform->position();
    if ((newPos - lastPos).Length() > offset) CheckRay();
}

// Tests the point under the needle against colliders on sugarLayer; the shift turns the layer
// number into a mask, so layer 3 becomes 8. The result goes to the miss counter, whose answer
// colours the dot and, when it is LOST, ends the round.
void CheckLine::CheckRay() {
    const Vector3 at = needleTransform ? needleTransform->position() : Vector3{};
    const bool hit = engine::Physics2D::OverlapPoint({at.x, at.y}, 1 << sugarLayer) != nullptr;
    engine::GameObject* dot = SimplePool::Spawn(kDotTemplate, at, engine::Quaternion::identity());
    // Restarts the distance measurement; without this, Update would sample on each frame after the
    // first stroke.
    lastPos = at;
    const candy::Sample sample = misses.Record(hit);
    engine::Color color = sample == candy::Sample::HIT ? kDotHit : sample == candy::Sample::MISS ? kDotMiss : kDotLost;
    if (dot)
        if (auto* sprite = dot->GetComponentInChildren<engine::SpriteRenderer>()) sprite->color = color;
    if (sample == candy::Sample::LOST) LoseGame();
}

// Ignores touches while the needle is locked or the round is over, and colliders that are not
// checkpoints of this candy. A matched checkpoint is switched off so that it is counted once, and
// its index is marked for CheckTouch.
void CheckLine::NeedleTriggerEnter(engine::Collider2D* collider) {
    if (isStopTouch || isDoneGame || !candyPrefab || !collider) return;
    auto& points = candyPrefab->fragmentCheckPoint;
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i].get() != collider) continue;
        collider->gameObject()->SetActive(false);
        isCheckPoint[i] = true;
        CheckTouch();
        return;
    }
}

// PiecesToBreak has to mark the pieces it returns in isFragmentMove, because nothing else here
// sets those marks. The win test below and PiecesLeft both depend on them.
void CheckLine::CheckTouch() {
    for (int piece : candy::PiecesToBreak(isCheckPoint, isFragmentMove)) {
        DoMove(candyPrefab->listFragmentOut[static_cast<size_t>(piece)].get());
        if (soundAll) soundAll->PlayFxSound(0);
        minigame::HapticPulse(10);
    }
    if (std::all_of(isFragmentMove.begin(), isFragmentMove.end(), [](bool b) { return b; })) WinGame();
}

int CheckLine::PiecesLeft() const {
    return static_cast<int>(std::count(isFragmentMove.begin(), isFragmentMove.end(), false));
}

// Sends a piece straight out from the candy's centre. With the centre at (0, 0), a piece at (3, 4)
// is 5 away, so its direction is (0.6, 0.8) and a moveLength of 2 takes it to (4.2, 5.6).
void CheckLine::DoMove(engine::Transform* piece) {
    if (!piece || !candyPrefab) return;
    const Vector3 centre = candyPrefab->centerPoint ? candyPrefab->centerPoint->position() : Vector3{};
    Vector3 direction = piece->position() - centre;
    direction.z = 0;
    const float length = direction.Length();
    // A piece lying on the centre has no direction, so it fades in place instead of causing a
    // division by zero.
    direction = length < 0.00001f ? Vector3{} : direction * (1 / length);
    StartRoutine(Fly(piece, piece->position() + direction * moveLength));
}

// Moves the piece at an even speed while fading it: at half of moveTime it is midway with an alpha
// of 0.5. The candy may be cleared during the flight, so the piece is tested again after each
// wait.
engine::Routine CheckLine::Fly(engine::Ref<engine::Transform> piece, Vector3 to) {
    const Vector3 from = piece ? piece->position() : Vector3{};
    float t = 0;
    while (piece && t < moveTime) {
        co_await engine::NextFrame();
        if (!piece) co_return;
        t += engine::Time::deltaTime;
        const float share = std::min(1.f, t / moveTime);
        piece->SetPosition(from + (to - from) * share);
        for (auto* sprite : piece->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            sprite->color.a = 1 - share;
    }
}

// Scatters what is left of the candy: the outer pieces not yet broken off and all the inner ones.
// Pieces already marked are skipped, as a second flight would start them from wherever they now
// are.
void CheckLine::DoLose() {
    if (soundAll) soundAll->PlayFxSound(0);
    if (!candyPrefab) return;
    for (size_t i = 0; i < candyPrefab->listFragmentOut.size(); ++i)
        if (!isFragmentMove[i]) DoMove(candyPrefab->listFragmentOut[i].get());
    for (auto& piece : candyPrefab->listFragmentIn) DoMove(piece.get());
    minigame::HapticPulse(70);
}

// isDoneGame is set here and in LoseGame and tested by both, so the first ending to arrive is the
// one that counts. The back button is hidden so that the candy cannot be cleared by it during the
// sequence.
void CheckLine::WinGame() {
    if (isDoneGame) return;
    isDoneGame = true;
    StartRoutine(WinSequence());
    if (missionTime) {
        missionTime->SetStopTime();
        missionTime->gameObject()->SetActive(false);
    }
    if (objTut2) objTut2->SetActive(false);
    if (btnBack) btnBack->gameObject()->SetActive(false);
    minigame::CheerWin(currentGameModeCandy == GameModeCandy::Classic && !isChallenge
                           ? minigame::WinCheer::EMOJI_CHALLENGE_HUD
                           : minigame::WinCheer::EMOJI_BOTH_HUDS);
}

// Plays out the win after the last piece has started to fly. The needle stays movable for the
// first wait, and the lasting tutorial mark is written here for all three ways.
engine::Routine CheckLine::WinSequence() {
    co_await engine::WaitForSeconds(kWinFirstWait);
    isStopTouch = true;
    if (PrefabStorage* storage = PrefabStorage::Instance()) storage->DestroyAll();
    co_await engine::WaitForSeconds(kWinSecondWait);
    engine::Prefs::SetInt(kTutCandySquid, 1);
    if (isChallenge) {
        if (uIGameWin) uIGameWin->Show(true, true);
        int next = indexLvl + 1;
        // The campaign starts over after its last candy: with 12 candies, winning level 12 saves 1
        // instead of 13.
        if (next > static_cast<int>(candyOrigins.size())) next = 1;
        SaveLevelChallenge(next);
    } else if (currentGameModeCandy == GameModeCandy::Classic) {
        SetupWinClassicMode();
    } else {
        if (needleTransform) needleTransform->gameObject()->SetActive(false);
        if (uIGameWin) uIGameWin->Show(true, true);
        SaveLevelChallengeCandy(indexLvl + 1);
        // The level must be raised before SetupNewLevelRandomCandy, which decides from indexLvl
        // whether the coming level needs a random candy.
        ++indexLvl;
        SetupNewLevelRandomCandy();
    }
}

// Classic play goes straight on to the next candy without a win screen. The result is logged
// before the position is raised, so it names the candy position just won. In a list of two,
// position 0 leads to 1 and position 1 back to 0.
void CheckLine::SetupWinClassicMode() {
    minigame::CountFirstPlay();
    Analytics::LogEndGameCake(indexLevelCurrent, true);
    ++indexLevelCurrent;
    if (indexLevelCurrent >= static_cast<int>(listLevelCurrentNormal.size())) indexLevelCurrent = 0;
    engine::Prefs::SetInt(kIndexRockSugar, indexLevelCurrent);
    ChangeCandy(listLevelCurrentNormal[static_cast<size_t>(indexLevelCurrent)]);
    GameManager* controller = minigame::Controller();
    if (controller && controller->uiController && controller->uiController->UIEmoji)
        controller->uiController->UIEmoji->HideEmoji();
    TalmorAdManager::ShowInterstitialInGame("inter_ingame_cake");
    if (controller) {
        controller->AddStarToRighSideFullAnim(controller->CurrentMinigamePlaying);
        // Stores the candy number, not the list position, because Reset reads it back as a candy
        // number.
        controller->numChooseHorizontal = listLevelCurrentNormal[static_cast<size_t>(indexLevelCurrent)];
    }
}

// Reached from a lost sample and from the timer, which may both fire. Calls in the lobby or after
// an ending are dropped, so one loss sequence runs per round.
void CheckLine::LoseGame() {
    if (currentGameState == Game2::GameState::Lobby || isDoneGame) return;
    if (missionTime) missionTime->SetStopTime();
    isDoneGame = true;
    // A back press during the crack would take the candy away from under it.
    if (btnBack) btnBack->gameObject()->SetActive(false);
    StartRoutine(LoseSequence());
}

// The second wait lets the pieces start to scatter before the lose screen covers them.
engine::Routine CheckLine::LoseSequence() {
    co_await engine::WaitForSeconds(kLoseWait);
    isStopTouch = true;
    DoLose();
    co_await engine::WaitForSeconds(kLoseWait);
    if (isChallenge) {
        if (uIGameLose) uIGameLose->Show(true);
    } else if (currentGameModeCandy == GameModeCandy::Classic) {
        if (uILoseNormal) uILoseNormal->Show(true);
        Analytics::LogEndGameCake(indexLevelCurrent, false);
    } else if (uILoseNormal) {
        uILoseNormal->Show(true);
    }
}

// Shows the picked candy again and works out its position in the classic list. With the list {0,
// 2}, picking candy 2 gives position 1; a candy not in the list gives position 0, though the
// picked candy is still shown.
void CheckLine::Reset() {
    GameManager* controller = minigame::Controller();
    const int picked = controller ? controller->numChooseHorizontal : 0;
    ChangeCandy(picked);
    const auto it = std::find(listLevelCurrentNormal.begin(), listLevelCurrentNormal.end(), picked);
    indexLevelCurrent = it == listLevelCurrentNormal.end() ? 0 : static_cast<int>(it - listLevelCurrentNormal.begin());
    engine::Prefs::SetInt(kIndexRockSugar, indexLevelCurrent);
}

// Returns to the chooser. The Lobby state makes Update stop sampling and LoseGame ignore a late
// call, and ClearCandy ends a slide still in progress because its reference no longer matches.
void CheckLine::OnClickBtnBack() {
    currentGameModeCandy = GameModeCandy::None;
    if (GameManager* controller = minigame::Controller())
        controller->MINIGAME_CURRENT_MODE = MINIGAME_CURRENT_MODE::NONE;
    currentGameState = Game2::GameState::Lobby;
    if (uIChooseMode) {
        uIChooseMode->SetActive(true);
        if (objLock) objLock->SetActive(!IsUnlockModeChallenge());
    }
    if (canvasInGame) canvasInGame->SetActive(false);
    if (missionTime) missionTime->SetStopTime();
    ClearCandy();
    if (needleTransform) needleTransform->gameObject()->SetActive(false);
    if (btnBack) btnBack->gameObject()->SetActive(false);
}

// Clears Instance only if it still points here, so a newer CheckLine that has already taken it
// over is left in place.
void CheckLine::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

int CheckLine::GetLevelRandom() {
    return ListLevelRandomCandy().Draw(static_cast<int>(candyChallengeMode.size()), random);
}

// Draws a new random candy after a win, replacing the saved one, so the next level past the fixed
// list does not repeat the saved choice by default.
void CheckLine::SetupNewLevelRandomCandy() {
    if (indexLvl >= static_cast<int>(candyChallengeMode.size())) SaveLevelChallengeRandomCandy(GetLevelRandom());
}

int CheckLine::LoadCurrentLevelChallenge() const {
    const int stored = engine::Prefs::GetInt(kLevelSugarCandy, 1);
    if (stored < 1 || stored > static_cast<int>(candyOrigins.size())) {
        engine::Log::Warn("currentLevelSugarCandy {} outside the candies; candy 1", stored);
        return 1;
    }
    return stored;
}

// Only the lower bound is enforced, because levels beyond the candy list are valid here and use a
// random candy.
int CheckLine::LoadCurrentLevelChallengeCandy() const {
    return std::max(1, engine::Prefs::GetInt(kLevelChallengeCandy, 1));
}

// A stored -1 means no candy has been drawn yet and is passed on for the caller to handle. Other
// values outside the list are replaced by a draw that is saved at once, so the next read returns
// the same candy.
int CheckLine::GetCurrentLevelChallengeRandomCandy() {
    const int stored = engine::Prefs::GetInt(kLevelChallengeRandom, -1);
    if (stored >= static_cast<int>(candyChallengeMode.size()) || stored < -1) {
        engine::Log::Warn("CurrentLevelChallengeRandomCandy {} outside the candies; a fresh one", stored);
        const int fresh = GetLevelRandom();
        SaveLevelChallengeRandomCandy(fresh);
        return fresh;
    }
    return stored;
}

void CheckLine::SaveLevelChallenge(int lvl) const { engine::Prefs::SetInt(kLevelSugarCandy, lvl); }
void CheckLine::SaveLevelChallengeCandy(int lvl) const { engine::Prefs::SetInt(kLevelChallengeCandy, lvl); }
void CheckLine::SaveLevelChallengeRandomCandy(int lvl) const { engine::Prefs::SetInt(kLevelChallengeRandom, lvl); }

// The campaign is tested first because isChallenge marks it independently of currentGameModeCandy,
// which may hold another mode at the same time.
std::string CheckLine::Way() const {
    if (isChallenge) return "campaign";
    if (currentGameModeCandy == GameModeCandy::Classic) return "classic";
    if (currentGameModeCandy == GameModeCandy::Challenge) return "challenge";
    return "none";
}

std::string CheckLine::State() const {
    return currentGameState == Game2::GameState::Lobby ? "Lobby" : "InGame";
}

