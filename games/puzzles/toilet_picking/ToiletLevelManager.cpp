/*
 * Runs a round of a toilet seating puzzle from start panel to end screen. StartLevel builds the
 * board through StartLevelAt, during which the spawner's events reach the Register methods and
 * fill the guest lists and toilet matrix. RefreshThoughts reads that shared board to set moods and
 * start jumps, CheckWin judges it, and Endgame closes the round with a win or a revive offer.
 * While isGameDone is set, further ends are ignored and landings are not judged, until Revive or a
 * new StartLevel clears it. Awake must attach the spawner's listeners before a level is built.
 */
#include "games/puzzles/toilet_picking/ToiletLevelManager.h"

#include <algorithm>
#include <string>

#include "core/game_manager/GameManager.h"
#include "core/helpers/InputHandler.h"
#include "core/helpers/PavlekStringHelper.h"
#include "core/sound/SoundManager.h"
#include "engine/driver/Probes.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "games/common/LevelTimer.h"
#include "games/common/MiniGame.h"
#include "games/common/UiRevive.h"
#include "games/puzzles/toilet_picking/CollideHandler.h"
#include "games/puzzles/toilet_picking/Guest.h"
#include "games/puzzles/toilet_picking/InteractManager.h"
#include "games/puzzles/toilet_picking/LevelSpawner.h"
#include "games/puzzles/toilet_picking/Toilet.h"
#include "games/puzzles/toilet_picking/ToiletBoosters.h"
#include "games/puzzles/toilet_picking/ToiletPick_SoundStorage.h"
#include "games/puzzles/toilet_picking/ToiletRoundUi.h"
#include "games/puzzles/toilet_picking/WaitingRoom.h"
#include "services/ads/ReruAdsController.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/UiBuild.h"
#include "ui/UiController.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameNormal.h"

void ToiletLevelManager::Awake() {
    LevelManager::Awake();
    Instance = this;
    // The spawner reports what it makes only through these events, so they are wired before
    // StartLevelAt can run; a toilet or guest announced with no listener would be missing from the
    // matrix and lists.
    if (levelSpawner) {
        levelSpawner->OnRegisterToilet.AddListener(
            this, [this](const InfoToiletSlot& info) { RegisterToilet(info); });
        levelSpawner->OnRegisterContainer.AddListener(
            this, [this](engine::Collider2D* collider, IContainer* container) {
                RegisterContainer(collider, container);
            });
        levelSpawner->OnRegisterGuest.AddListener(this, [this](Guest* guest) { RegisterGuest(guest); });
    }
    if (levelTimer) levelTimer->OnTimesUp.AddListener(this, [this] { TimesUp(); });
    if (uiRevive) {
        uiRevive->OnRevive.AddListener(this, [this] { Revive(); });
        uiRevive->OnLose.AddListener(this, [this] { ReviveTimeOut(); });
    }
    if (uiIngame) UiBuild::OnClick(uiIngame->btnBack, this, &ToiletLevelManager::OnClickBtnBack);
    if (uiLobby) {
        // The callback holds a Ref and tests it at each call instead of capturing this bare.
        // StartLevelAt and Endgame do the same for the callbacks they hand out.
        engine::Ref<ToiletLevelManager> self(this);
        uiLobby->onPlay = [self] {
            if (self) self->StartLevel();
        };
        UiBuild::OnClick(uiLobby->btnPlay, uiLobby.get(), &ToiletPicking::UiLobby::OnClickBtnPlay);
    }
    if (engine::Camera* camera = minigame::MainCamera()) camera->transform()->SetPosition(defaultCamPos);
    PublishProbes();
}

namespace {
UiController* Ui() {
    GameManager* controller = minigame::Controller();
    return controller ? controller->uiController.get() : nullptr;
}
void ShowNormalHud(bool isShown) {
    if (UiController* ui = Ui(); ui && ui->UIInGameNormal) ui->UIInGameNormal->Show(isShown, true);
}
}  // namespace

void ToiletLevelManager::Start() {
    LevelManager::Start();
    // Once everything has woken: a replay (the tap mode kept from the last start) plays at once; the
    // lobby's list resets the mode, so a visit from the tile opens the start panel.
    GameManager* controller = minigame::Controller();
    if (controller && controller->MINIGAME_CURRENT_MODE == MINIGAME_CURRENT_MODE::TAP)
        StartLevel();
    else if (uiLobby)
        uiLobby->Show(true, true);
    if (ReruAdsController* icon = ReruAdsController::Instance.get()) icon->PlayIconAd();
}

void ToiletLevelManager::Update() {
    if (!levelTimer) return;
    levelTimer->UpdateTimer();
    // The clock's count can dip below zero on its last step, so the display is held at 0.
    if (uiIngame) uiIngame->DisplayTimer(std::max(levelTimer->CountTime(), 0.f));
}

void ToiletLevelManager::OnDestroy() {
    // Cleared only while it still points here: if another manager has already woken and taken
    // Instance, this one's destruction must not wipe it.
    if (Instance.get() == this) Instance = nullptr;
    LevelManager::OnDestroy();
}

int ToiletLevelManager::GetLevel() const {
    return std::max(0, PavlekDataManager::GetLevel(kGameName));
}

void ToiletLevelManager::SetLevel(int level) const {
    PavlekDataManager::SetLevel(kGameName, level);
}

// Clears the previous end first, because Endgame does nothing while isGameDone is set. The board
// is built before the boosters are initialized and the clock starts, so the level's time is not
// counting during the build.
void ToiletLevelManager::StartLevel() {
    started_ = true;
    isGameDone = false;
    shown_ = LevelResult::NotDecided;
    if (soundStorage) {
        if (SoundManager* sound = SoundManager::Instance(); sound && soundStorage->bgm)
            sound->PlayBGMIng(soundStorage->bgm);
        soundStorage->PlayOnce(soundStorage->flush);
    }
    GameManager* controller = minigame::Controller();
    if (controller) controller->MINIGAME_CURRENT_MODE = MINIGAME_CURRENT_MODE::TAP;
    levelIndex = GetLevel();
    // Both hints are set at every start, so at most one is on: index 0 shows the first, index 1
    // the second, and from index 2 both are switched off.
    ShowTutorialOf(0, levelIndex == 0);
    ShowTutorialOf(1, levelIndex == 1);
    StartLevelAt(levelIndex);
    if (boosterController) boosterController->Initialize();
    if (uiIngame) {
        uiIngame->Show(true, true);
        uiIngame->ToggleBooster(true);
        uiIngame->DisplayLevel("LEVEL " + std::to_string(levelIndex + 1));
    }
    // Falls back to 120 seconds, the same as the data's own default, when there is no spawner or
    // general data.
    const float seconds =
        levelSpawner && levelSpawner->dataGeneral ? levelSpawner->dataGeneral->timeEachLevel : 120;
    if (levelTimer) levelTimer->StartCounting(seconds);
    if (uiIngame) uiIngame->DisplayTimer(seconds);
    if (controller) {
        controller->SetupStartCountTime();
        Analytics::LogEventLevelStart(levelIndex + 1, minigame::ModeName());
    }
}

void ToiletLevelManager::ShowTutorialOf(int index, bool isOn) {
    // An index other than 0 or 1 finds no hint and does nothing, which lets Endgame pass
    // levelIndex here for a level of any number.
    ToiletTutorial* tutorial = index == 0 ? firstTutorial.get() : index == 1 ? secondTutorial.get() : nullptr;
    if (tutorial) tutorial->ToggleTutorial(isOn);
}

void ToiletLevelManager::StartLevelAt(int levelIndex) {
    if (!levelSpawner) return;
    levelSpawner->InitializeData(levelIndex);
    // InitializeData must come first, since it chooses the record read here. With no record the
    // method returns before touching the lists or the matrix.
    const D_ToiletLevel* level = levelSpawner->dataLevel;
    if (!level) return;
    listGuestPlayer.clear();
    listNpc.clear();
    listMovingNpc.clear();
    // Sized before SpawnLevel because RegisterToilet drops a toilet whose indexes fall outside the
    // matrix. A level of 6 columns and 3 rows gives 6 vectors of 3 null entries, each filled as
    // its toilet is registered.
    matrixToilet.assign(static_cast<size_t>(level->lvlColumn),
                        std::vector<engine::Ref<Toilet>>(static_cast<size_t>(level->lvlRow)));
    cachedLatestGuest = nullptr;
    // Must precede SpawnLevel: the spawn files its containers and draggable guests with the
    // collide handler, and those entries belong in the tables readied here.
    if (interactManager) interactManager->Init();
    engine::Ref<ToiletLevelManager> self(this);
    // The spawner gets two callbacks, one that judges the board and one that refreshes the moods
    // for the guest it is given. That guest becomes the latest one, the only guest whose arrival
    // can set off a jump.
    levelSpawner->SpawnLevel(
        [self] {
            if (self) self->CheckWin();
        },
        [self](Guest* guest) {
            if (self) self->RefreshThoughts(guest);
        });
    // Runs after the whole layout exists, since a jump target may be any toilet in the matrix. The
    // mover knows its target by column and row; ToiletAt turns these into the toilet, or null if
    // they lie outside.
    for (auto& mover : listMovingNpc) {
        if (!mover) continue;
        InfoToiletSlot target = mover->InfoConnectToilet();
        mover->SetConnectToilet(ToiletAt(target.columnIndex, target.rowIndex));
        mover->OnMoveDone.AddListener(this, [this] { CheckWhenAllDone(); });
        mover->OnToggleInteractable.AddListener(this, [this](bool isOn) {
            if (interactManager) interactManager->ToggleInputHandler(isOn);
        });
    }
    // With no latest guest this pass sets the first moods and starts no jump, even if a mover
    // begins with a neighbour.
    RefreshThoughts(nullptr);
}

void ToiletLevelManager::Endgame(LevelResult levelResult) {
    // The first end wins: time running out after a win, or a second win check, changes nothing.
    // Revive lowers the flag, so a revived level can add a second entry to endgameResults, for
    // example Lose and then Win.
    if (isGameDone) return;
    isGameDone = true;
    endgameResults.push_back(levelResult);
    if (levelTimer) levelTimer->StopCounting();
    if (interactManager) interactManager->ToggleInputHandler(false);
    ShowNormalHud(false);
    ShowTutorialOf(levelIndex, false);
    // A loss stops here with the revive offer. The lose screen and the loss event wait for
    // ReviveTimeOut, because a revived level has not been lost yet.
    if (levelResult == LevelResult::Lose) {
        if (uiRevive) uiRevive->Show(true, true);
        return;
    }
    engine::Ref<ToiletLevelManager> self(this);
    if (engine::Camera* camera = minigame::MainCamera())
        engine::DOMove(camera->transform(), endgameCamPos, kGlideSeconds)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([self] {
                if (!self) return;
                if (UiController* ui = Ui(); ui && ui->UIEmoji) ui->UIEmoji->TurnOnEmoji();
            });
    // Timed apart from the camera's glide, so the win screen opens even when there is no main
    // camera. With one, the emoji comes as the 0.5 s glide ends and the screen at 2 s.
    StartRoutine(WinScreenAfter(kWinScreenSeconds));
    if (uiIngame) uiIngame->Show(false, true);
}

// Logging the win and storing the next level happen in ShowUiEndgame, so they too wait for this
// delay.
engine::Routine ToiletLevelManager::WinScreenAfter(float seconds) {
    auto wait = engine::WaitForSeconds(seconds);
    co_await wait;
    ShowUiEndgame(LevelResult::Win);
}

void ToiletLevelManager::ShowUiEndgame(LevelResult levelResult) {
    const bool isWin = levelResult == LevelResult::Win;
    Analytics::LogEndgameLevelToiletPicking(levelIndex, isWin);
    const int level = levelIndex + 1;
    shown_ = levelResult;
    GameManager* controller = minigame::Controller();
    if (isWin) {
        if (controller) {
            controller->StopStartCountTime();
            Analytics::LogEventLevelWin(level, controller->TimePlay, minigame::ModeName());
        }
        // The 1-based number of the level just won is also the 0-based index of the next. Winning
        // index 0 logs level 1 and stores 1, so the next StartLevel plays index 1 and shows "LEVEL
        // 2".
        SetLevel(level);
        if (uiGameWin) uiGameWin->Show(true, true);
        return;
    }
    if (uiLoseNormal) uiLoseNormal->Show(true);
    if (controller) {
        controller->StopStartCountTime();
        Analytics::LogEventLevelLose(level, controller->TimePlay, minigame::ModeName());
    }
}

void ToiletLevelManager::TimesUp() {
    Endgame(LevelResult::Lose);
}

void ToiletLevelManager::Revive() {
    const float more = levelSpawner && levelSpawner->dataGeneral ? levelSpawner->dataGeneral->timeToAdd : 60;
    if (levelTimer) {
        levelTimer->AddTime(more);
        levelTimer->ResumeCounting();
    }
    if (interactManager) interactManager->ToggleInputHandler(true);
    ShowNormalHud(true);
    // Lowered before CheckWin below, which could not end the level while the flag stands.
    isGameDone = false;
    // A jump that landed under the offer was not judged: the board is judged now.
    bool moving = false;
    for (const auto& mover : listMovingNpc) moving = moving || (mover && mover->isMoving);
    // With a guest still in the air the check is left to CheckWhenAllDone, which runs at the
    // landing and now finds isGameDone cleared.
    if (!moving) CheckWin();
}

void ToiletLevelManager::ReviveTimeOut() {
    ShowUiEndgame(LevelResult::Lose);
}

// Leaves the stored level as it is and logs neither a win nor a loss, so a level left midway is
// the one played at the next visit.
void ToiletLevelManager::OnClickBtnBack() {
    GameManager* controller = minigame::Controller();
    if (controller) controller->isPlaying = 0;
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->StopFxSound2();
    if (controller) controller->LoadHome();
    if (sound) sound->PlaySoundButton();
    TalmorAdManager::ShowInterstitial(kHomePlacement, true);
}

// The order of the tests decides when several hold. A win reads "won" from Endgame on, before its
// screen opens, whereas a loss reads "revive" while the offer stands and "lost" once shown_ is
// set. A jump is named ahead of an active booster.
std::string ToiletLevelManager::StateName() const {
    if (!started_) return "lobby";
    if (shown_ == LevelResult::Win ||
        (isGameDone && !endgameResults.empty() && endgameResults.back() == LevelResult::Win))
        return "won";
    if (shown_ == LevelResult::Lose) return "lost";
    if (isGameDone) return "revive";
    for (const auto& mover : listMovingNpc)
        if (mover && mover->isMoving) return "jumping";
    if (boosterController && boosterController->currentBooster) return "booster";
    return "playing";
}

void ToiletLevelManager::RegisterToilet(const InfoToiletSlot& info) {
    // Indexes are checked as signed numbers before the cast to size_t, which would turn -1 into a
    // huge index.
    if (info.columnIndex < 0 || info.columnIndex >= static_cast<int>(matrixToilet.size())) return;
    auto& column = matrixToilet[static_cast<size_t>(info.columnIndex)];
    if (info.rowIndex < 0 || info.rowIndex >= static_cast<int>(column.size())) return;
    column[static_cast<size_t>(info.rowIndex)] = info.toilet;
}

void ToiletLevelManager::RegisterContainer(engine::Collider2D* collider, IContainer* container) {
    if (CollideHandler* collide = Collide()) collide->AddContainer(collider, container);
}

void ToiletLevelManager::RegisterGuest(Guest* guest) {
    if (!guest) return;
    switch (guest->Type()) {
        case TypeGuest::Player:
            // The cast guards against a guest whose Type does not match its class; such a guest is
            // not filed. Only player guests are added here as drag objects, and only if they have
            // a draggable.
            if (auto* player = dynamic_cast<GuestPlayer*>(guest)) {
                listGuestPlayer.emplace_back(player);
                if (CollideHandler* collide = Collide(); collide && player->Draggable())
                    collide->AddDragObject(player->Draggable()->detectCollider.get(), player->Draggable());
            }
            break;
        case TypeGuest::Npc:
            if (auto* npc = dynamic_cast<GuestNpc*>(guest)) listNpc.emplace_back(npc);
            break;
        case TypeGuest::MovingNpc:
            if (auto* mover = dynamic_cast<GuestMovingNpc*>(guest)) listMovingNpc.emplace_back(mover);
            break;
    }
}

// Null means either outside the matrix or a place with no toilet registered. IsRightSlot leans on
// this to ask for neighbours past the ends of a row.
Toilet* ToiletLevelManager::ToiletAt(int column, int row) const {
    if (column < 0 || column >= static_cast<int>(matrixToilet.size())) return nullptr;
    const auto& rows = matrixToilet[static_cast<size_t>(column)];
    if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
    return rows[static_cast<size_t>(row)].get();
}

ToiletPick_SoundStorage* ToiletLevelManager::SoundStorage() const {
    return soundStorage.get();
}

ToiletPicking::InteractManager* ToiletLevelManager::InteractManager() const {
    return interactManager.get();
}

CollideHandler* ToiletLevelManager::Collide() const {
    return interactManager ? interactManager->collideHandler.get() : nullptr;
}

// True when the toilet is occupied and neither side neighbour in its row is; other rows do not
// count. Both outputs are reset first and then name the occupied neighbours. False with both null
// therefore means the toilet itself is empty, so callers wanting a mood pass a guest's own seat.
bool ToiletLevelManager::IsRightSlot(const Toilet& toilet, Toilet*& leftToilet, Toilet*& rightToilet) const {
    leftToilet = nullptr;
    rightToilet = nullptr;
    if (!toilet.IsOccupied()) return false;
    bool right = true;
    for (int side : {-1, 1}) {
        // For column 0 the left side asks for column -1, gets null and counts as free. With
        // columns 2 and 3 of a row occupied, each spoils the other; with 2 and 4 occupied and 3
        // empty, both are right.
        Toilet* neighbour = ToiletAt(toilet.columnIndex + side, toilet.rowIndex);
        if (!neighbour || !neighbour->IsOccupied()) continue;
        (side < 0 ? leftToilet : rightToilet) = neighbour;
        right = false;
    }
    return right;
}

bool ToiletLevelManager::IsComingGuestHere(const Toilet* toilet, const Guest* latestGuest) const {
    return latestGuest && toilet && toilet->IsOccupied() && toilet->guestSlot.Owner() == latestGuest;
}

// Sets every guest's mood from the board and starts the jumps caused by the latest arrival. That
// guest is cached so CheckWhenAllDone can repeat the pass after the landing; null refreshes moods
// without any jump.
void ToiletLevelManager::RefreshThoughts(Guest* latestGuest) {
    cachedLatestGuest = latestGuest;
    // Every pass reads the board as it is now: a jump started here moves its guest only later.
    const auto moversNow = listMovingNpc;
    // Walks a copy, so a change to listMovingNpc made while Move runs cannot break the loop.
    for (const auto& mover : moversNow) {
        if (!mover) continue;
        mover->ToggleThinking(false);
        Toilet* seat = mover->SeatToilet();
        if (!latestGuest || !seat) continue;
        Toilet *left = nullptr, *right = nullptr;
        IsRightSlot(*seat, left, right);
        // An occupied neighbour alone is not enough: it must hold the guest who has just arrived.
        // Otherwise a mover beside a long-seated guest would jump at every refresh.
        if (IsComingGuestHere(left, latestGuest) || IsComingGuestHere(right, latestGuest)) mover->Move();
    }
    for (const auto& player : listGuestPlayer) {
        if (!player) continue;
        if (Toilet* seat = player->SeatToilet()) {
            Toilet *left = nullptr, *right = nullptr;
            // The second argument is true for the latest guest alone, which sets the new arrival
            // apart from guests being shown their mood again.
            player->ToggleAprrove(IsRightSlot(*seat, left, right), player.get() == latestGuest);
        } else {
            player->ToggleThinking(false);
        }
    }
    for (const auto& npc : listNpc) {
        if (!npc) continue;
        Toilet* seat = npc->SeatToilet();
        if (!seat) continue;
        Toilet *left = nullptr, *right = nullptr;
        if (IsRightSlot(*seat, left, right)) {
            if (npc->Anim()) npc->Anim()->TogglePeeing();
            npc->ToggleThinking(false);
            continue;
        }
        npc->ToggleThinking(true);
        npc->ToggleAprrove(false, false);
        // Each crowded side is reported separately, so a guest with occupied toilets on both sides
        // triggers the event twice, once per direction.
        if (left) npc->OnTriggerAngry.Invoke(TypeDir::Left);
        if (right) npc->OnTriggerAngry.Invoke(TypeDir::Right);
    }
}

// Won when the waiting room is empty and each seated player guest has free sides. A level's own
// guest never fails the test by its own seat, yet still spoils a player guest sitting beside it.
bool ToiletLevelManager::IsWin() const {
    if (levelSpawner && levelSpawner->waitingRoom && levelSpawner->waitingRoom->IsContainGuests())
        return false;
    // StartLevelAt gives the columns equal length, so the first one stands for all; an empty
    // matrix gives 0 rows and skips the loop.
    const int rows = matrixToilet.empty() ? 0 : static_cast<int>(matrixToilet.front().size());
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < static_cast<int>(matrixToilet.size()); ++column) {
            Toilet* toilet = ToiletAt(column, row);
            if (!toilet || !toilet->IsOccupied()) continue;
            Guest* owner = toilet->guestSlot.Owner();
            if (!owner || !owner->IsPlayer()) continue;  // seated guests of the level are not judged
            Toilet *left = nullptr, *right = nullptr;
            if (!IsRightSlot(*toilet, left, right)) return false;
        }
    return true;
}

void ToiletLevelManager::CheckWin() {
    if (IsWin()) Endgame(LevelResult::Win);
}

// Called at each landing, but goes on only when no mover is left in the air, so several jumps from
// one drop are judged once, together.
void ToiletLevelManager::CheckWhenAllDone() {
    for (const auto& mover : listMovingNpc)
        if (mover && mover->isMoving) return;
    // While a result stands the board is left as it is: the revive judges it.
    if (isGameDone) return;
    RefreshThoughts(cachedLatestGuest.get());
    // Shown even when that refresh started another jump: the board is judged at once all the same.
    if (interactManager) interactManager->ToggleInputHandler(true);
    // Forgetting the guest ends the chain: if the refresh above started one more jump, its landing
    // refreshes with null and starts no other, unless a new drop has set a latest guest meanwhile.
    cachedLatestGuest = nullptr;
    CheckWin();
}

// Removes one of the level's own guests; null and player guests are ignored. When the guest was
// not jumping, this method neither refreshes the moods nor checks for a win.
void ToiletLevelManager::RemoveGuestFromPlay(Guest* guest) {
    if (!guest || guest->IsPlayer()) return;
    // Taken out in the air: its jump stops and seats no one, and the board is judged as after a jump.
    auto* mover = dynamic_cast<GuestMovingNpc*>(guest);
    // Read before StopJump, which may change isMoving; the last step still needs to know that a
    // jump was cut short.
    const bool wasJumping = mover && mover->isMoving;
    if (wasJumping) mover->StopJump();
    std::erase_if(listNpc, [guest](const engine::Ref<GuestNpc>& npc) { return npc.get() == guest; });
    std::erase_if(listMovingNpc,
                  [guest](const engine::Ref<GuestMovingNpc>& mover) { return mover.get() == guest; });
    // The slot is emptied only if this guest still owns it, so another guest seated there since is
    // not turned out.
    if (Slot* slot = guest->ConnectedSlot(); slot && slot->Owner() == guest) slot->SetSlotOwner(nullptr);
    guest->gameObject()->SetActive(false);
    // Comes after the guest has left listMovingNpc and its slot, so the refresh and win check see
    // the board without it.
    if (wasJumping) CheckWhenAllDone();
}

void ToiletLevelManager::PublishProbes() {
    // What a player sees: how many guests still wait, how many of theirs sit well, whether a seated
    // guest is in the air, whether guests can be picked up, and how the level ended.
    engine::Probes::Publish(*this, "state", [this]() -> engine::ProbeValue { return StateName(); });
    engine::Probes::Publish(*this, "time_left", [this]() -> engine::ProbeValue {
        return static_cast<double>(levelTimer ? std::max(levelTimer->CountTime(), 0.f) : 0.f);
    });
    engine::Probes::Publish(*this, "waiting", [this]() -> engine::ProbeValue {
        int waiting = 0;
        for (const auto& player : listGuestPlayer)
            if (player && !player->SeatToilet()) ++waiting;
        return static_cast<double>(waiting);
    });
    // Together with the waiting and content counts this covers each player guest once: no seat, a
    // seat with an occupied neighbour, or a seat with free sides.
    engine::Probes::Publish(*this, "unhappy", [this]() -> engine::ProbeValue {
        int unhappy = 0;
        for (const auto& player : listGuestPlayer) {
            Toilet* seat = player ? player->SeatToilet() : nullptr;
            Toilet *left = nullptr, *right = nullptr;
            if (seat && !IsRightSlot(*seat, left, right)) ++unhappy;
        }
        return static_cast<double>(unhappy);
    });
    engine::Probes::Publish(*this, "level",
                            [this]() -> engine::ProbeValue { return static_cast<double>(levelIndex + 1); });
    engine::Probes::Publish(*this, "guests_waiting", [this]() -> engine::ProbeValue {
        int waiting = 0;
        for (const auto& player : listGuestPlayer)
            if (player && !player->SeatToilet()) ++waiting;
        return static_cast<double>(waiting);
    });
    engine::Probes::Publish(*this, "guests_content", [this]() -> engine::ProbeValue {
        int content = 0;
        for (const auto& player : listGuestPlayer) {
            Toilet* seat = player ? player->SeatToilet() : nullptr;
            Toilet *left = nullptr, *right = nullptr;
            if (seat && IsRightSlot(*seat, left, right)) ++content;
        }
        return static_cast<double>(content);
    });
    engine::Probes::Publish(*this, "jumping", [this]() -> engine::ProbeValue {
        int moving = 0;
        for (const auto& mover : listMovingNpc)
            if (mover && mover->isMoving) ++moving;
        return static_cast<double>(moving);
    });
    engine::Probes::Publish(*this, "input", [this]() -> engine::ProbeValue {
        InputHandler* relay = interactManager ? interactManager->inputHandler.get() : nullptr;
        return relay && relay->gameObject()->activeInHierarchy() ? 1.0 : 0.0;
    });
    // Reads the last recorded end, so after a revive it stays "lose" until another end is added;
    // "state" tells whether play has resumed.
    engine::Probes::Publish(*this, "result", [this]() -> engine::ProbeValue {
        if (endgameResults.empty()) return std::string("playing");
        return std::string(endgameResults.back() == LevelResult::Win ? "win" : "lose");
    });
}

LevelTimer* ToiletLevelManager::Timer() const {
    return levelTimer.get();
}
