/*
 * Runs a One Line level from loading to the win. StartNewGame reads the level text and BuildBoard
 * spawns the cells; pointer events then grow, step back or cut the stroke until CheckWin finds no
 * open cell left. The win sequence plays, a delayed call raises the level and StartNewGame runs
 * again. The stroke lives in three places that must change together: listCurrentBlocks in order,
 * each cell's next link and fill, and currentBlock as its head. The shared game state gates input,
 * so a won board ignores touches.
 */
#include "games/puzzles/one_line/OneLineGameplayControl.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager/GameManager.h"
#include "core/helpers/TalmorExtensions.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/util/Random.h"
#include "games/common/MiniGame.h"
#include "games/puzzles/one_line/OneLineAudioManager.h"
#include "games/puzzles/one_line/OneLineBlock.h"
#include "games/puzzles/one_line/OneLineLevelText.h"
#include "games/puzzles/one_line/OneLinePool.h"
#include "games/puzzles/one_line/OneLineWindows.h"
#include "games/puzzles/one_line/OnelineGameManager.h"
#include "games/puzzles/one_line/WindowManager.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiController.h"
#include "ui/hud/UIInGame.h"

using OneLine = OnelineGame::GameManager;
using LineState = OnelineGame::GameState;

namespace {

constexpr float kFingerDelay = 0.5f;     // seconds before the hand sets off
constexpr float kFingerLoop = 4;         // seconds of one walk along the solution
constexpr float kWinPopupDelay = 2;      // seconds from the overlay to the next level
constexpr float kLineEndStep = 0.05f;    // seconds between the stroke cells' end marks
constexpr float kWallTweenStep = 0.01f;  // seconds between the walls' win tweens

::GameManager* Controller() {
    return ::GameManager::Instance.get();
}

OnelineGame::AudioManager* Audio() {
    return OnelineGame::AudioManager::instance.get();
}

void PlayNote() {
    if (OnelineGame::AudioManager* audio = Audio()) audio->PlaySoundPipe();
}

void ActiveBtnExit(bool isActive) {
    if (GW_GAME_PLAY::instance) GW_GAME_PLAY::instance->ActiveBtnExit(isActive);
}

// Flat distance between cell centres; depth is left out.
float Distance(const OneLineBlock* a, const OneLineBlock* b) {
    const engine::Vector3 pa = a->transform()->position(), pb = b->transform()->position();
    return std::hypot(pa.x - pb.x, pa.y - pb.y);
}

}  // namespace

// The order matters: the cell template is registered before the pool preloads cells from it, and
// the holder exists before they are placed under it.
void OneLineGameplayControl::Awake() {
    instance = this;
    OneLineBlock::RegisterTemplate();
    holder_ = engine::GameObject::Create("Cells", transform());
    OnelineGame::SimplePool::Preload(blockPrefap, kPreloadedCells, holder_->transform());
    if (inputHandler) {
        inputHandler->pointerDownAction.AddListener(
            this, [this](const PointerEventData& e) { HandlePointerDown(e); });
        inputHandler->dragAction.AddListener(this, [this](const PointerEventData& e) { HandleDrag(e); });
        inputHandler->pointerUpAction.AddListener(this,
                                                  [this](const PointerEventData& e) { HandlePointerUp(e); });
    }
}

// In the level editor the board opens empty at the set size; otherwise each enable starts a fresh
// game at the current level.
void OneLineGameplayControl::OnEnable() {
    if (!isLevelEditor) {
        StartNewGame();
        return;
    }
    BuildEmptyBoard(boardW, boardH);
    OneLine::gameState = LineState::PLAYING;
}

// Returns the cells to the pool and drops whatever was under way, so that nothing acts on the
// board while it is disabled.
void OneLineGameplayControl::OnDisable() {
    ClearBoard();
    // The win sequence and a due advance go with the board.
    StopAllRoutines();
    winPending_ = false;
    isDraging = false;
    HideFinger();
}

void OneLineGameplayControl::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// Picks the level file for a level number. With 15 levels, level 16 draws Range(1, 16), which is 1
// to 15. With 100 levels, level 101 draws Range(20, 100), so the easy first ones are left out.
int OneLineGameplayControl::LevelToLoad(int currentLevel, int levelsCount) {
    if (currentLevel <= levelsCount) return currentLevel;
    // Past the authored levels the counter goes on while the board repeats one of the later levels.
    const int first = levelsCount > 20 ? 20 : 1;
    return engine::Random::Range(first, levelsCount > 20 ? levelsCount : levelsCount + 1);
}

// Taking the first colour after a shuffle is a random pick. An empty list keeps the colour already
// set.
void OneLineGameplayControl::DrawLevelColor() {
    TalmorExtensions::Shuffle(listBlockColorType);
    if (!listBlockColorType.empty()) currentBlockColorType = listBlockColorType[0];
}

// Resets the stroke, hints and hand, then loads and builds the current level. The colour is drawn
// before the board is built because each cell reads it in Reset. With no level text it reports the
// missing level and stops, with the board cleared and the game state unchanged.
void OneLineGameplayControl::StartNewGame() {
    if (OnelineGame::AudioManager* audio = Audio()) audio->SetupSound();
    listCurrentBlocks.clear();
    DrawLevelColor();
    HideFinger();
    hintList.clear();
    hintCount = 0;
    isDraging = false;
    ClearBoard();
    Analytics::LogEventLevelStart(OneLine::currentLevel, OneLine::LevelEventName());
    if (::GameManager* controller = Controller()) controller->SetupStartCountTime();
    // Only the choice of file uses this number. The analytics and the stored progress keep
    // currentLevel, which goes on counting past the authored levels.
    int number = OneLine::currentLevel;
    const GameTypeModule* firstType = OneLine::gameTypeConfig && !OneLine::gameTypeConfig->listGames.empty()
                                          ? &OneLine::gameTypeConfig->listGames[0]
                                          : nullptr;
    const int pack = static_cast<int>(OneLine::currentPackType);
    if (firstType && pack < static_cast<int>(firstType->levelPacks.size()))
        number = LevelToLoad(number, firstType->levelPacks[pack].LevelsCount);
    const std::string text = OneLine::LoadLevel(OneLine::currentPackName, number);
    if (text.empty()) {
        if (onLevelMissing) onLevelMissing();
        return;
    }
    BuildBoard(text, OneLine::LevelPath(OneLine::currentGameName, OneLine::currentPackName, number));
    if (GW_GAME_PLAY::instance) GW_GAME_PLAY::instance->InitInfo();
    // The hand follows hintList, so this has to come after BuildBoard has filled it.
    if (OneLine::currentPackType == PackType::Beginner && OneLine::currentLevel == 1) ShowFinger();
    winPending_ = false;
    OneLine::gameState = LineState::PLAYING;
}

// ---- the stroke

bool OneLineGameplayControl::RaycastBlock(const PointerEventData& pointerEventData, int& chosen) {
    // Turns the screen position into a world point and collects the colliders there; chosen
    // becomes an index into hitResult, or -1 when no cell was hit.
    chosen = -1;
    engine::Camera* camera = minigame::MainCamera();
    if (!camera) return false;
    const engine::Vector3 world =
        camera->ScreenToWorldPoint({pointerEventData.position.x, pointerEventData.position.y, 0});
    // The buffer is reused for each event. Clearing it keeps a collider from an earlier touch from
    // being picked up by CellAt.
    hitResult.fill(nullptr);
    const int count =
        engine::Physics2D::OverlapPoint({world.x, world.y}, hitResult, engine::kAllLayers, camera);
    chosen = ChooseHit(std::span<engine::Collider2D* const>(hitResult.data(), static_cast<size_t>(count)));
    return chosen >= 0;
}

// Of several cells under the finger, takes the one nearest the head, which is the likeliest next
// step. If the finger is on the edge between cells at distances 1 and 2, the first is chosen. On a
// tie the later hit wins; with no head all distances are 0, so the last cell does.
int OneLineGameplayControl::ChooseHit(std::span<engine::Collider2D* const> hits) const {
    int chosen = -1;
    float nearest = 0;
    for (int i = 0; i < static_cast<int>(hits.size()); ++i) {
        OneLineBlock* cell = hits[i] ? hits[i]->GetComponent<OneLineBlock>() : nullptr;
        if (!cell) continue;
        const float distance = currentBlock ? Distance(cell, currentBlock.get()) : 0.f;
        if (chosen < 0 || distance <= nearest) {
            chosen = i;
            nearest = distance;
        }
    }
    return chosen;
}

// The range and null checks make -1 and an empty slot both come back as no cell.
OneLineBlock* OneLineGameplayControl::CellAt(int chosen) const {
    if (chosen < 0 || chosen >= kHitBufferSize || !hitResult[chosen]) return nullptr;
    return hitResult[chosen]->GetComponent<OneLineBlock>();
}

// The common end of StepBack and Cut: the new head must have no onward link, or its line would
// still point at a cell no longer in the stroke.
void OneLineGameplayControl::BecomeHead(OneLineBlock* hit) {
    hit->SetNextBlock(nullptr);
    currentBlock = hit;
    PlayNote();
}

// Undoes one step when the finger is on the cell just before the head. In a stroke A, B, C a touch
// on B empties C, takes it off the list and makes B the head. A cell whose link doesn't lead to
// the head is refused.
bool OneLineGameplayControl::StepBack(OneLineBlock* hit) {
    OneLineBlock* head = currentBlock.get();
    if (!head || !(hit->isFilled() || hit->isWall()) || hit->nextBlock() != head) return false;
    std::erase_if(listCurrentBlocks,
                  [head](const engine::Ref<OneLineBlock>& cell) { return cell.get() == head; });
    head->SetIsFilled(false);
    BecomeHead(hit);
    return true;
}

// Shortens the stroke to the touched cell. In A, B, C, D a touch on B empties C and D and makes B
// the head. The head itself is refused, as there is nothing after it to remove.
bool OneLineGameplayControl::Cut(OneLineBlock* hit) {
    if (!(hit->isFilled() || hit->isWall()) || hit == currentBlock.get()) return false;
    const auto found =
        std::find_if(listCurrentBlocks.begin(), listCurrentBlocks.end(),
                     [hit](const engine::Ref<OneLineBlock>& cell) { return cell.get() == hit; });
    if (found == listCurrentBlocks.end()) return false;
    for (auto it = found + 1; it != listCurrentBlocks.end(); ++it) {
        OneLineBlock* cell = it->get();
        if (!cell) continue;
        cell->SetIsFilled(false);
        if (OneLineBlock* next = cell->nextBlock()) {
            next->SetIsFilled(false);
            cell->SetNextBlock(nullptr);
        }
    }
    // The list is trimmed only after the loop, because erasing inside it would invalidate the
    // iterator.
    listCurrentBlocks.erase(found + 1, listCurrentBlocks.end());
    BecomeHead(hit);
    return true;
}

// Adds an open, unfilled neighbour to the stroke. List, link, head and fill are all updated before
// CheckWin, which counts unfilled cells and starts a sequence that copies the list.
bool OneLineGameplayControl::Extend(OneLineBlock* hit) {
    OneLineBlock* head = currentBlock.get();
    if (!head || hit->isWall() || hit->isFilled()) return false;
    // Cell centres lie on whole or half units, so the exact comparisons below need no tolerance.
    const engine::Vector3 at = hit->transform()->position(), from = head->transform()->position();
    // A side neighbour only: one unit away along a row or a column, never across a corner.
    if (Distance(hit, head) > 1.0f || (at.x != from.x && at.y != from.y)) return false;
    listCurrentBlocks.emplace_back(hit);
    head->SetNextBlock(hit);
    currentBlock = hit;
    hit->SetIsFilled(true);
    PlayNote();
    const engine::Ref<OneLineBlock> end = hit;
    // The end marker is passed as a callback because it should show only if this step wins.
    CheckWin([end] {
        if (end && end->objBlockEnd) end->objBlockEnd->SetActive(true);
    });
    return true;
}

void OneLineGameplayControl::HandlePointerDown(const PointerEventData& pointerEventData) {
    if (OneLine::gameState != LineState::PLAYING) return;
    // Set even when the press misses the board, so a drag that begins outside can slide onto the
    // stroke.
    isDraging = true;
    int chosen = -1;
    if (!RaycastBlock(pointerEventData, chosen)) return;
    OneLineBlock* hit = CellAt(chosen);
    // The first move that applies ends the chain, so a touch makes one change and one pulse. The
    // cell before the head is taken by StepBack before Cut sees it.
    if (hit && (StepBack(hit) || Cut(hit) || Extend(hit))) minigame::HapticPulse(kPulseMilliseconds);
}

void OneLineGameplayControl::HandleDrag(const PointerEventData& pointerEventData) {
    if (OneLine::gameState != LineState::PLAYING || !isDraging) return;
    int chosen = -1;
    if (!RaycastBlock(pointerEventData, chosen)) return;
    OneLineBlock* hit = CellAt(chosen);
    // A drag only steps back or extends: sliding over the stroke must not cut it.
    if (hit && (StepBack(hit) || Extend(hit))) minigame::HapticPulse(kPulseMilliseconds);
}

void OneLineGameplayControl::HandlePointerUp(const PointerEventData&) {
    // After a win the flag is left alone here; StartNewGame clears it.
    if (OneLine::gameState == LineState::PLAYING) isDraging = false;
}

int OneLineGameplayControl::OpenCellsLeft() const {
    return static_cast<int>(std::count_if(
        listBlocks.begin(), listBlocks.end(),
        [](const engine::Ref<OneLineBlock>& cell) { return cell && !cell->isWall() && !cell->isFilled(); }));
}

// ---- the win

void OneLineGameplayControl::CheckWin(const std::function<void()>& actWin) {
    // A board with no cells has none left open either, so it is ruled out first and can't count as
    // a win.
    if (listBlocks.empty() || OpenCellsLeft() > 0) return;
    HideFinger();
    if (actWin) actWin();
    ActiveBtnExit(false);
    // From here on the pointer handlers return at once, so the stroke stays as it is while the win
    // plays.
    OneLine::gameState = LineState::WIN;
    winPending_ = true;
    if (OnelineGame::AudioManager* audio = Audio()) audio->PlaySound(AudioClipType::LevelSuccess);
    for (size_t k = 0; k < listBlocks.size(); ++k) {
        OneLineBlock* cell = listBlocks[k].get();
        if (!cell || !cell->isWall() || !cell->ani) continue;
        // The delay follows the cell's place on the board, so the walls ripple from the top left:
        // the wall at index 12 starts after 0.12 seconds.
        cell->ani->delay = static_cast<float>(k) * kWallTweenStep;
        cell->ani->tween().SetDelay(cell->ani->delay);
        cell->ani->Restart();
    }
    ::GameManager* controller = Controller();
    // The clock is stopped before TimePlay is read for the log.
    if (controller) controller->StopStartCountTime();
    Analytics::LogEventLevelWin(OneLine::currentLevel, controller ? controller->TimePlay : 0,
                                OneLine::LevelEventName());
    if (controller && controller->uiController && controller->uiController->UIEmoji)
        controller->uiController->UIEmoji->TurnOnEmoji();
    StartRoutine(WinSequence());
}

engine::Routine OneLineGameplayControl::WinSequence() {
    // The sequence runs over many frames, so it works on its own copy of the stroke.
    const std::vector<engine::Ref<OneLineBlock>> stroke = listCurrentBlocks;
    // The pulse lasts as long as the end marks take to run along the stroke, plus 0.4 seconds:
    // five cells give 0.4 + 4 * 0.05 = 0.6. Both callers of CheckWin put at least one cell in the
    // stroke, so size() - 1 doesn't wrap.
    const float time = 0.4f + kLineEndStep * static_cast<float>(stroke.size() - 1);
    for (const auto& cell : stroke)
        if (cell) cell->PlayAniWin(time);
    for (const auto& cell : stroke) {
        if (cell) cell->PlayAniLineEnd();
        co_await engine::WaitForSeconds(kLineEndStep);
    }
    ::GameManager* controller = Controller();
    if (controller && controller->uiController && controller->uiController->UIEmoji)
        controller->uiController->UIEmoji->FadeImg();
    WindowManager::OpenMoreWindow(WindowName::GW_NEXT_PUZZLE);
    // The handle is kept so that ShowWinPopupNow can tell whether an advance is due and bring it
    // forward.
    winPopupDue_ = Invoke(kWinPopupDelay, [this] { ShowWinPopup(); });
}

void OneLineGameplayControl::ShowWinPopupNow() {
    // Works only while the advance is waiting; before that or after it, a call does nothing, so a
    // level can't be skipped twice.
    if (!winPopupDue_.IsRunning()) return;
    ShowWinPopup();
}

void OneLineGameplayControl::ShowWinPopup() {
    // When the advance was brought forward, the delayed call must not come as well and raise the
    // level a second time.
    winPopupDue_.Stop();
    ::GameManager* controller = Controller();
    const PackType pack = OneLine::currentPackType;
    // A star takes three wins in Beginner, two in Medium and one in the other packs. The count is
    // shared between packs: from 0, two Beginner wins and then one Medium win make 3, which meets
    // Medium's 2 and earns a star. Packs that give a star for each win leave the count alone.
    const int winsPerStar = pack == PackType::Beginner ? 3 : pack == PackType::Medium ? 2 : 1;
    bool award = winsPerStar == 1;
    if (!award && ++numWin >= winsPerStar) {
        numWin = 0;
        award = true;
    }
    if (award && controller) controller->AddStarToRighSideFullAnim(controller->CurrentMinigamePlaying);
    TalmorAdManager::ShowInterstitialInGame("inter_in_game_oneline");
    WindowManager::CloseWindow(WindowName::GW_NEXT_PUZZLE);
    // The last level's emoji goes with its overlay: the next level's label lies beneath it.
    if (controller && controller->uiController && controller->uiController->UIEmoji)
        controller->uiController->UIEmoji->HideEmoji();
    // Logged before the counter rises, so it names the level just won. The new number is then
    // saved before StartNewGame loads it.
    Analytics::LogEndGameOneLine(pack, OneLine::currentLevel);
    ++OneLine::currentLevel;
    GameDefine::SaveCurrentLevel(pack, OneLine::currentLevel);
    StartNewGame();
    ActiveBtnExit(true);
    minigame::CountFirstPlay();
}

// ---- hints

void OneLineGameplayControl::Hint() {
    // Replaces the player's stroke with the first part of the solution. Without a solution there
    // is nothing to show.
    if (hintList.empty()) return;
    // All open cells are emptied first, since the player's stroke may have taken another way than
    // the solution.
    for (const auto& cell : listBlocks) {
        if (!cell || cell->isWall()) continue;
        cell->SetIsFilled(false);
        cell->SetNextBlock(nullptr);
    }
    OneLineBlock* start = hintList[0].get();
    start->SetIsFilled(true);
    currentBlock = start;
    listCurrentBlocks.assign(1, hintList[0]);
    // Each hint shows hintStep more links than the last: with a step of 4 the first reveals 4
    // links and the second 8. The loop stops one short of the list's end because it reads the cell
    // at i + 1.
    const int reveal = hintStep * (hintCount + 1);
    for (int i = 0; i < reveal && i < static_cast<int>(hintList.size()) - 1; ++i) {
        OneLineBlock* next = hintList[i + 1].get();
        hintList[i]->SetNextBlock(next);
        next->SetIsFilled(true);
        currentBlock = next;
        listCurrentBlocks.emplace_back(next);
    }
    ++hintCount;
    // The revealed part may reach the last cell, which wins the level just as a drawn stroke
    // would.
    CheckWin(nullptr);
}

// Stops the hint button's pulse while a press is held, but only on an odd step. The scale is put
// back to 1 so that the pause doesn't leave the button at an in-between size.
void OneLineGameplayControl::OnStepCompleteScaleHints() {
    ++step;
    if (!isPauseHints || step % 2 == 0) return;
    GW_GAME_PLAY* play = GW_GAME_PLAY::instance.get();
    if (!play || !play->TweenHints) return;
    play->TweenHints->Pause();
    play->TweenHints->transform()->SetLocalScale({1, 1, 1});
}

// Starts the hint pulse after the player has been idle for longer than kIdleBeforePulse. Each
// release restarts the count, and time passes only while the level is in play and no drag is on.
void OneLineGameplayControl::UpdateHintPulse() {
    if (engine::Input::GetMouseButtonDown(0)) isPauseHints = true;
    if (engine::Input::GetMouseButtonUp(0)) {
        isPlayingHints = false;
        isPauseHints = false;
        timeShowHints = 0;
        step = 0;
    }
    if (OneLine::gameState != LineState::PLAYING || isDraging) return;
    timeShowHints += engine::Time::deltaTime;
    if (timeShowHints <= kIdleBeforePulse || isPlayingHints) return;
    // The flag lets the tween restart once per idle spell; without it the pulse would begin again
    // in each frame.
    isPlayingHints = true;
    if (GW_GAME_PLAY* play = GW_GAME_PLAY::instance.get(); play && play->TweenHints)
        play->TweenHints->Restart();
}

// ---- the tutorial hand

void OneLineGameplayControl::ShowFinger() {
    // Needs a built board, since the hand starts on the first cell of the solution.
    if (!finger || hintList.empty() || !hintList[0]) return;
    fingerTime_ = 0;
    finger->transform()->SetPosition(hintList[0]->transform()->position());
    finger->SetActive(true);
}

void OneLineGameplayControl::HideFinger() {
    if (finger) finger->SetActive(false);
}

// Places the hand by the time passed, not by adding small moves, so the frame rate doesn't change
// its path.
void OneLineGameplayControl::MoveFinger() {
    fingerTime_ += engine::Time::deltaTime;
    std::vector<engine::Vector3> points;
    for (const auto& cell : hintList)
        if (cell) points.push_back(cell->transform()->position());
    if (points.empty()) return;
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).Length();
    // On five cells in a row the total is 4. At a finger time of 2 seconds, 1.5 are running, so
    // along is 1.5 / 4 * 4 = 1.5: the first link uses up 1 and the hand stands halfway along the
    // second.
    const float running = fingerTime_ - kFingerDelay;
    // One even walk from the start cell to the last, then again from the start.
    float along = running <= 0 || total <= 0 ? 0 : std::fmod(running, kFingerLoop) / kFingerLoop * total;
    engine::Vector3 at = points[0];
    for (size_t i = 1; i < points.size(); ++i) {
        const float length = (points[i] - points[i - 1]).Length();
        if (along <= length) {
            at = points[i - 1] + (points[i] - points[i - 1]) * (length > 0 ? along / length : 0);
            break;
        }
        along -= length;
        at = points[i];
    }
    // The hand keeps its own depth, so it isn't moved to that of the cells.
    finger->transform()->SetPosition({at.x, at.y, finger->transform()->position().z});
}

void OneLineGameplayControl::Update() {
    UpdateHintPulse();
    if (finger && finger->activeSelf()) MoveFinger();
}

// Gives the cells back to the pool. The stroke and hint lists are not touched here; StartNewGame
// and BuildBoard clear those.
void OneLineGameplayControl::ClearBoard() {
    for (const engine::Ref<OneLineBlock>& cell : listBlocks)
        if (cell) OnelineGame::SimplePool::Despawn(cell->gameObject());
    listBlocks.clear();
}

void OneLineGameplayControl::SpawnCells(int width, int height) {
    ClearBoard();
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            // Centres the board on the origin with row 0 at the top. For 3 by 2 the first cell is
            // at (-1, 0.5) and the last, with id 5, at (1, -0.5).
            const engine::Vector3 position{j - width / 2.f + 0.5f, height / 2.f - 0.5f - i, 0};
            engine::GameObject* object =
                OnelineGame::SimplePool::Spawn(blockPrefap, position, engine::Quaternion::identity());
            OneLineBlock* cell = object ? object->GetComponent<OneLineBlock>() : nullptr;
            // A cell that can't be spawned is left out, which makes the list shorter than the
            // board; BuildBoard checks for that.
            if (!cell) continue;
            cell->id = i * width + j;
            object->name = "block_" + std::to_string(i) + "_" + std::to_string(j);
            listBlocks.emplace_back(cell);
            // A pooled cell brings its old state along, so all of it is set anew. Each cell starts
            // as a wall, and the builders open the ones they need.
            cell->SetIsWall(true);
            cell->SetIsFilled(false);
            cell->SetNextBlock(nullptr);
            cell->Reset();
        }
    }
}

// Builds the board from a level text and returns false if the text can't be read or a cell is
// missing. An unreadable text leaves an empty board.
bool OneLineGameplayControl::BuildBoard(const std::string& text, const std::string& source) {
    const std::optional<OneLineLevelText> level = OneLineLevelText::Read(text, source);
    if (!level) {
        ClearBoard();
        return false;
    }
    // A new board starts a new stroke: the cells of the last one go back to the pool.
    listCurrentBlocks.clear();
    hintList.clear();
    currentBlock = nullptr;
    SpawnCells(level->width, level->height);
    // The path's numbers index listBlocks directly, which is right only if each cell stands at its
    // own id.
    if (static_cast<int>(listBlocks.size()) != level->width * level->height) return false;
    // The solution path also defines the board: its cells are opened and the rest stay walls. Its
    // first cell becomes the filled start of the stroke, with the dot, and the whole path is kept
    // for hints and the hand.
    for (size_t k = 0; k < level->path.size(); ++k) {
        OneLineBlock* cell = listBlocks[level->path[k]].get();
        cell->SetIsWall(false);
        hintList.emplace_back(cell);
        if (k > 0) continue;
        cell->SetIsFilled(true);
        currentBlock = cell;
        cell->startBlockDot->SetActive(true);
        listCurrentBlocks.emplace_back(cell);
    }
    CalcCamera(level->width, level->height);
    return true;
}

// Opens each cell and sets no start, path or head.
void OneLineGameplayControl::BuildEmptyBoard(int width, int height) {
    SpawnCells(width, height);
    for (const engine::Ref<OneLineBlock>& cell : listBlocks) cell->SetIsWall(false);
    CalcCamera(width, height);
}

void OneLineGameplayControl::CalcCamera(int col, int row) {
    engine::Camera* camera = minigame::MainCamera();
    if (!camera) return;
    // A board taller than wide is fitted by its rows alone: 5 by 7 gives a size of 7. Square and
    // wider boards go by the screen's shape below.
    if (col < row) {
        camera->orthographicSize = static_cast<float>(row);
        return;
    }
    // At least 1, so that a screen with no width yet doesn't cause a division by zero.
    const int width = std::max(1, engine::Screen::width());
    // The division is in whole numbers: 6 columns on a 1080 by 1920 screen give 11520 / 2160 = 5,
    // plus 1 for a margin, so 6.
    camera->orthographicSize = static_cast<float>(col * engine::Screen::height() / (2 * width) + 1);
}
