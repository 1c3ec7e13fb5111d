/*
 * Runs the decoration mode: it picks the chapter to show, loads its room and connects it to the
 * taps, the panels and the music. Awake reads the data and registers the mode with the lobby,
 * whose hooks then switch it on and off through Toggle. Switching on leads through Initialize and
 * ChangeChapter to LoadChapter, which finishes later in OnLoadChapterCompleted. Since loading is
 * asynchronous, a ticket number tells the latest request from those given up. Progress is read
 * from LobbyDecorDataManager whenever it is needed and not cached here.
 */
#include "lobby/decoration/DecorManager.h"

#include <algorithm>
#include <string>

#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "lobby/LobbyAccess.h"
#include "lobby/decoration/ChapterRoom.h"
#include "lobby/decoration/LobbyDecorDataManager.h"
#include "lobby/decoration/UiDecorBuild.h"
#include "lobby/decoration/UiDecorStory.h"
#include "lobby/decoration/UiLobbyDecoration.h"
#include "lobby/decoration/UiNotEnoughStars.h"
#include "lobby/decoration/UiOpenChapterReward.h"
#include "lobby/decoration/UiPopupChapterReward.h"
#include "lobby/decoration/UiUnlockNewChapter.h"
#include "lobby/navigation/LobbyModes.h"
#include "lobby/navigation/NavigationBar.h"
#include "ui/UiController.h"

namespace {
// Each version has its own key: version 3 is stored under "DECOR_NEW_VERSION3".
std::string NewVersionKey(int version) {
    return "DECOR_NEW_VERSION" + std::to_string(version);
}
using lobby_access::Stars;
using lobby_access::Ui;
// Lets one call serve panels that are not assigned, are already closed or are open; only an open
// one is told to hide.
template <class Screen>
void CloseAtOnce(const engine::Ref<Screen>& screen) {
    if (screen && screen->IsShow()) screen->Show(false, false);
}
}  // namespace

bool DecorManager::IsNewVersion(int version) {
    return engine::Prefs::GetInt(NewVersionKey(version), 0) != 0;
}

void DecorManager::SetNewVersion(int version) {
    engine::Prefs::SetInt(NewVersionKey(version), 1);
}

bool DecorManager::HasChapters() const {
    return dataGeneral && !dataGeneral->GetChapterInfos().empty();
}

// Gives null for an index outside the list as well as for missing data, so callers also use it to
// test an index. The record belongs to dataGeneral.
const D_ChapterInfo* DecorManager::ChapterAt(int index) const {
    if (!dataGeneral || index < 0 || index >= static_cast<int>(dataGeneral->GetChapterInfos().size()))
        return nullptr;
    return dataGeneral->GetChapterInfos()[static_cast<size_t>(index)].get();
}

// ---------------- life ----------------

void DecorManager::Awake() {
    // Data assigned before Awake is kept, and the files are read only when there is none.
    if (!dataGeneral) dataGeneral = LoadDDecorGeneral(LoadRewardTables());
    RegisterChapterRooms(*dataGeneral);
    if (!HasChapters()) return;  // an absent mode spends no flag and takes no tab
    Instance = this;
    // Later chapters open when the one before them is complete. Chapter 0 has none before it, so
    // it is opened here.
    if (!LobbyDecorDataManager::IsChapterUnlocked(0)) LobbyDecorDataManager::SetChapterUnlocked(0);
    RegisterWithTabBar();
}

void DecorManager::Start() {
    // The panels and the interact manager are set up before Toggle(false) switches this object
    // off.
    InitializeUi();
    if (interactManager) interactManager->Init();
    Toggle(false);
}

void DecorManager::OnDestroy() {
    // A manager without chapters left Awake before registering, and must not remove a mode that is
    // not its own.
    if (registeredMode_) LobbyModes::Unregister(TypeMenu::HOME_DECOR);
    // The instance is cleared only if it is still this one, so a manager that has taken its place
    // is left alone.
    if (Instance.get() == this) Instance = nullptr;
}

void DecorManager::RegisterWithTabBar() {
    // The hooks stay with LobbyModes and may be called when this manager is gone, so each one
    // tests the reference before using it.
    engine::Ref<DecorManager> self(this);
    LobbyModeHooks hooks;
    hooks.open = [self] {
        if (self) self->Toggle(true);
    };
    hooks.close = [self] {
        if (self) self->Toggle(false);
    };
    hooks.onListOpened = [self] {
        if (!self) return;
        // The pending load goes first. Otherwise a room still on its way could arrive after the
        // current one was unloaded.
        self->DropPendingLoad();
        self->UnloadChapter();
    };
    hooks.chapters = [self] { return self ? self->StoryChapters() : std::vector<StoryChapter>{}; };
    LobbyModes::Register(TypeMenu::HOME_DECOR, std::move(hooks));
    registeredMode_ = true;
}

void DecorManager::InitializeUi() {
    // Each panel is optional, here and wherever else the manager uses one.
    if (UiLobbyDecoration) UiLobbyDecoration->Init(this);
    if (UiDecorBuild) UiDecorBuild->Init(this);
    if (UiDecorStory) UiDecorStory->decorManager = this;
    if (UiUnlockNewChapter) UiUnlockNewChapter->Init(this);
    if (UiOpenChapterReward) UiOpenChapterReward->Init(this);
}

// Switching off hides the room but does not unload it; that happens when the list opens or another
// chapter is loaded. Switching on activates the objects first, and then grants due rewards and
// chooses a chapter.
void DecorManager::Toggle(bool isOn) {
    if (!isOn) DropPendingLoad();
    gameObject()->SetActive(isOn);
    if (interactManager) {
        interactManager->gameObject()->SetActive(isOn);
        if (interactManager->inputHandler) interactManager->inputHandler->Toggle(isOn);
    }
    if (isOn) {
        GrantMissedChapterRewards();
        Initialize();
    } else {
        DisableUi();
    }
}

// Passes on the rewards of every complete chapter each time the mode opens, which also covers a
// gift that was cut short. No record of what was granted is kept here.
void DecorManager::GrantMissedChapterRewards() const {
    if (!dataGeneral) return;
    for (const auto& chapter : dataGeneral->GetChapterInfos())
        if (IsAllObjectsUnlocked(chapter->chapterIndex))
            GrantChapterRewards(chapter->arrRewards, UiOpenChapterReward::kRewardCells);
}

void DecorManager::DisableUi() {
    CloseAtOnce(UiLobbyDecoration);
    CloseAtOnce(UiDecorBuild);
    CloseAtOnce(UiDecorStory);
    CloseAtOnce(UiUnlockNewChapter);
    CloseAtOnce(UiNotEnoughStars);
    CloseAtOnce(UiPopupChapterReward);
    CloseAtOnce(UiOpenChapterReward);
    // A gift or its fireworks cut short by leaving: the effect stops and the avatar button comes back.
    DisableFireworks();
    if (UiOpenChapterReward) UiOpenChapterReward->ReleaseTopBar();
}

// ---------------- choosing and loading a chapter ----------------

void DecorManager::Initialize() {
    if (!HasChapters()) return;
    const auto& chapters = dataGeneral->GetChapterInfos();
    const int last = static_cast<int>(chapters.size()) - 1;
    // While some chapter is locked, the newest open one is shown, or the next if that one is
    // complete. With chapters 0 and 1 of three open and 1 complete, chapter 2 is opened, stored as
    // current and shown.
    if (!IsAllChapterUnlocked()) {
        const int latest = GetLatestUnlockedChapterIndex(chapters);
        currentChapterInfo = chapters[static_cast<size_t>(latest)];
        if (latest != last && IsAllObjectsUnlocked(latest)) {
            // The chapter after a completed one opens here too (chapters appended by an update).
            const int next = latest + 1;
            engine::Log::Info("DecorManager: chapter {} is complete, chapter {} opens", latest, next);
            LobbyDecorDataManager::SetChapterUnlocked(next);
            LobbyDecorDataManager::SetCurrentChapter(next);
            currentChapterInfo = chapters[static_cast<size_t>(next)];
        }
    } else if (!IsAllObjectsUnlocked(last)) {
        currentChapterInfo = chapters[static_cast<size_t>(last)];
    } else {
        // With everything built there is no next goal, so the player returns to the stored
        // chapter. If the stored index is out of range, the chapter shown before stays.
        const int stored = LobbyDecorDataManager::GetCurrentChapter();
        if (stored >= 0 && stored <= last)
            currentChapterInfo = chapters[static_cast<size_t>(stored)];
        else if (!currentChapterInfo)  // nothing shown before this: the newest chapter
            currentChapterInfo = chapters[static_cast<size_t>(last)];
    }
    ChangeChapter(currentChapterInfo->chapterIndex, nullptr);
}

// The old room is gone before the new one is asked for, so the two are never shown together. A
// callback still waiting from an earlier change is replaced and will not run.
void DecorManager::ChangeChapter(int index, std::function<void()> ActChapterDone) {
    actLoadChapterDone = std::move(ActChapterDone);
    // Must be set before LoadChapter, which takes the chapter's record from this index.
    indexChapter = index;
    UnloadChapter();
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(SoundManager::GameSound::BGM);
    // Both branches of the conditional yield a vector by value, and the reference keeps that
    // temporary alive to the end of the function.
    const auto& templates = dataGeneral ? dataGeneral->GetChapterTemplates() : std::vector<std::string>{};
    LoadChapter(index >= 0 && index < static_cast<int>(templates.size())
                    ? templates[static_cast<size_t>(index)]
                    : std::string{});
}

void DecorManager::UnloadChapter() {
    if (!currentChapter) return;
    engine::GameObject* room = currentChapter->gameObject();
    room->SetActive(false);  // gone from the screen and from the taps this frame
    engine::Templates::ReleaseInstance(room);
    currentChapter = nullptr;
}

void DecorManager::LoadChapter(const std::string& chapter) {
    // Nothing is started here, so the completion callback does not run for a chapter without a
    // room.
    if (chapter.empty() || !ChapterAt(indexChapter)) {
        engine::Log::Info("DecorManager: chapter {} has no room to load", indexChapter);
        return;
    }
    currentChapterInfo = dataGeneral->GetChapterInfos()[static_cast<size_t>(indexChapter)];
    // Only the chapter asked for last may arrive: an earlier one still on its way is let go.
    const int ticket = ++loadTicket_;
    isLoading_ = true;
    engine::Ref<DecorManager> self(this);
    auto startCreating = [self, ticket, chapter] {
        // Tested before creating as well as after, because the loading cover may start this later,
        // when the request is already out of date or the manager gone.
        if (!self || ticket != self->loadTicket_) return;
        engine::AsyncOperationHandle handle =
            engine::Templates::InstantiateAsync(chapter, self->chapterContainer.get());
        handle->Completed([self, ticket](engine::AsyncOperation& done) {
            if (self && ticket == self->loadTicket_) {
                self->OnLoadChapterCompleted(done);
                return;
            }
            // A room that arrives too late has no other owner, so it is released here.
            if (done.result()) engine::Templates::ReleaseInstance(done.result());
        });
    };
    if (UiController* ui = Ui())
        ui->OpenLoading(true, startCreating);
    else
        startCreating();
}

void DecorManager::OnLoadChapterCompleted(engine::AsyncOperation& handle) {
    // Cleared before anything else: if DropPendingLoad is reached from the steps below, it then
    // leaves the cover alone.
    isLoading_ = false;
    ChapterController* chapter =
        handle.succeeded() && handle.result() ? handle.result()->GetComponent<ChapterController>() : nullptr;
    // Covers both a failed creation and a room without a controller, which is what an unreadable
    // room file leaves. The instance is released so that it does not stay in the container.
    if (!chapter) {
        engine::Log::Error("Failed to load asset.");
        if (handle.result()) engine::Templates::ReleaseInstance(handle.result());
        ReturnToList();
        return;
    }
    currentChapter = chapter;
    engine::Vector3 at = chapter->transform()->localPosition();
    // The room is centred across the screen whatever x was authored; y and z are kept.
    chapter->transform()->SetLocalPosition({0, at.y, at.z});
    chapter->Initialize();
    if (interactManager) {
        interactManager->chapterIndex = indexChapter;
        // Taken after the chapter's own Initialize, and before the interact manager's, which works
        // on this chapter's tappables.
        interactManager->arrInteractableObjects = chapter->InteractableObjects();
        interactManager->Initialize();
    }
    if (UiController* ui = Ui()) ui->OpenLoading(false);
    if (SoundManager* sound = SoundManager::Instance(); sound && currentChapterInfo)
        sound->PlayBGMDecor(engine::AudioClip::Load(currentChapterInfo->audioBgm));
    if (UiLobbyDecoration) UiLobbyDecoration->Show(true, true);
    // Comes last, so the callback finds the room, the taps and the main panel in place.
    if (actLoadChapterDone) actLoadChapterDone();
}

// A room that cannot be shown leaves the player in the list rather than under the cover.
void DecorManager::ReturnToList() {
    UiController* ui = Ui();
    if (ui) ui->OpenLoading(false);
    if (ui && ui->NavigationBar) ui->NavigationBar->OnClickBtnNavBar(TypeMenu::LIST_LEVEL);
}

void DecorManager::DropPendingLoad() {
    // The ticket moves on even when nothing is loading, which makes every earlier request stale.
    // The cover is closed only if a load was under way, as it may otherwise be up for another
    // reason.
    ++loadTicket_;
    if (!isLoading_) return;
    isLoading_ = false;
    if (UiController* ui = Ui()) ui->OpenLoading(false);
}

// ---------------- panels and effects ----------------

void DecorManager::ToggleInteractableUi(bool isOn) {
    if (UiLobbyDecoration) UiLobbyDecoration->ToggleInteractable(isOn);
}

void DecorManager::EnableFireworks() {
    if (!fxFireworks) return;
    fxFireworks->gameObject()->SetActive(true);
    fxFireworks->Play();
}

void DecorManager::DisableFireworks() {
    if (fxFireworks) fxFireworks->Stop();
}

void DecorManager::DelayedCall(float delayTime, std::function<void()> callBack) {
    StartRoutine(Delayed(delayTime, std::move(callBack)));
}

// The callback is taken by value, so the coroutine holds its own copy through the wait. A
// reference could outlive what it points to.
engine::Routine DecorManager::Delayed(float delayTime, std::function<void()> callBack) {
    auto wait = engine::WaitForSeconds(delayTime);
    co_await wait;
    if (callBack) callBack();
}

// ---------------- progress ----------------

bool DecorManager::IsAllChapterUnlocked() const {
    // Missing data counts as not unlocked. An empty list would pass the loop and give true, but
    // Initialize has left before asking in that case.
    if (!dataGeneral) return false;
    const int count = static_cast<int>(dataGeneral->GetChapterInfos().size());
    for (int i = 0; i < count; ++i)
        if (!LobbyDecorDataManager::IsChapterUnlocked(i)) return false;
    return true;
}

// Completion is judged by the groups, so a chapter without groups would count as complete. An
// index outside the list never does.
bool DecorManager::IsAllObjectsUnlocked(int index) const {
    const D_ChapterInfo* chapter = ChapterAt(index);
    if (!chapter) return false;
    for (const auto& group : chapter->GetUnlockOrder())
        for (int id : group)
            if (!LobbyDecorDataManager::IsObjectUnlocked(chapter->chapterIndex, id)) return false;
    return true;
}

int DecorManager::GetLatestUnlockedChapterIndex(
    const std::vector<std::shared_ptr<D_ChapterInfo>>& chapters) const {
    // Looks for the first locked chapter and returns the one before it: with 0 and 1 open and 2
    // locked the result is 1. If none is locked it returns 0, so Initialize rules that case out
    // first.
    for (size_t i = 0; i < chapters.size(); ++i)
        if (!LobbyDecorDataManager::IsChapterUnlocked(static_cast<int>(i)))
            return std::max(0, static_cast<int>(i) - 1);  // chapter 0 opens at creation; never before it
    return 0;
}

int DecorManager::GetNextChapter() const {
    // The value -1 stands for no next chapter, either because the last one is shown or because
    // nothing is chosen yet.
    if (!currentChapterInfo || !dataGeneral) return -1;
    const int next = currentChapterInfo->chapterIndex + 1;
    return next < static_cast<int>(dataGeneral->GetChapterInfos().size()) ? next : -1;
}

std::vector<int> DecorManager::GetObjectsToDisplay(int chapterIndex,
                                                   const std::vector<std::vector<int>>& unlockOrder) const {
    // Returns the whole first group that still misses something, built objects included. For the
    // groups {0, 1} and {2} with only 0 built, that is {0, 1}. When all is built the first group
    // is returned, so callers must test each object themselves.
    for (const auto& group : unlockOrder)
        for (int id : group)
            if (!LobbyDecorDataManager::IsObjectUnlocked(chapterIndex, id)) return group;
    return unlockOrder.empty() ? std::vector<int>{} : unlockOrder.front();
}

bool DecorManager::IsAbleToUnlockAtLeastOneObject(int chapterIndex) const {
    const D_ChapterInfo* chapter = ChapterAt(chapterIndex);
    if (!chapter) return false;
    const int stars = Stars();
    for (int id : GetObjectsToDisplay(chapterIndex, chapter->GetUnlockOrder())) {
        const InfoObject* info = chapter->TryGetInfo(id);
        // The test for built objects is needed because the group may hold some, and a complete
        // chapter gives back its first group. Having exactly the price is enough.
        if (info && !LobbyDecorDataManager::IsObjectUnlocked(chapterIndex, id) &&
            info->numberToUnlock <= stars)
            return true;
    }
    return false;
}

// Relies on the ids running from 0 to N-1, which the parser checks.
int DecorManager::CountBuiltObjects(const D_ChapterInfo& chapter) {
    int built = 0;
    for (int id = 0; id < chapter.GetNumberOfObjects(); ++id)
        if (chapter.TryGetInfo(id) && LobbyDecorDataManager::IsObjectUnlocked(chapter.chapterIndex, id))
            ++built;
    return built;
}

std::vector<StoryChapter> DecorManager::StoryChapters() const {
    std::vector<StoryChapter> story;
    if (!dataGeneral) return story;
    // Locked chapters get an entry too, so position i in the result is chapter i. Each one lists
    // just the group now on offer, with its prices and what is already built.
    for (const auto& chapter : dataGeneral->GetChapterInfos()) {
        StoryChapter entry;
        entry.isUnlocked = LobbyDecorDataManager::IsChapterUnlocked(chapter->chapterIndex);
        for (int id : GetObjectsToDisplay(chapter->chapterIndex, chapter->GetUnlockOrder()))
            if (const InfoObject* info = chapter->TryGetInfo(id))
                entry.objects.push_back({info->numberToUnlock,
                                         LobbyDecorDataManager::IsObjectUnlocked(chapter->chapterIndex, id)});
        story.push_back(std::move(entry));
    }
    return story;
}
