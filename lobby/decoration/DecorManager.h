#pragma once
// The lobby's decoration mode: which chapter to show when the tab opens, loading its room behind the
// cover and letting it go again, the mode's panels and the tap handler, and the progress questions the
// panels and the tab bar ask. It plugs itself into the tab bar (LobbyModes) when it has chapters.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "lobby/decoration/ChapterController.h"
#include "lobby/decoration/DecorData.h"
#include "lobby/decoration/InteractManager.h"

class UiLobbyDecoration;
class UiDecorBuild;
class UiDecorStory;
class UiUnlockNewChapter;
class UiNotEnoughStars;
class UiPopupChapterReward;
class UiOpenChapterReward;
struct StoryChapter;

class DecorManager : public engine::Behaviour {
public:
    static inline engine::Ref<DecorManager> Instance;

    engine::Ref<LobbyDecoration::InteractManager> interactManager;
    engine::Ref<engine::Transform> chapterContainer;
    std::shared_ptr<const D_DecorGeneral> dataGeneral;  // read at creation when not given
    engine::Ref<::UiLobbyDecoration> UiLobbyDecoration;
    engine::Ref<::UiDecorBuild> UiDecorBuild;
    engine::Ref<::UiDecorStory> UiDecorStory;
    engine::Ref<::UiUnlockNewChapter> UiUnlockNewChapter;
    engine::Ref<::UiNotEnoughStars> UiNotEnoughStars;
    engine::Ref<::UiPopupChapterReward> UiPopupChapterReward;
    engine::Ref<::UiOpenChapterReward> UiOpenChapterReward;
    engine::Ref<engine::ParticleSystem> fxFireworks;
    engine::Ref<ChapterController> currentChapter;
    std::shared_ptr<const D_ChapterInfo> currentChapterInfo;
    int indexChapter = 0;
    std::function<void()> actLoadChapterDone;

    const D_DecorGeneral* DataGeneral() const { return dataGeneral.get(); }
    ChapterController* Chapter() const { return currentChapter.get(); }

    // The mode has chapters to show; without any it stays out of the tab bar.
    bool HasChapters() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializeUi();
    void Toggle(bool isOn);
    void DisableUi();
    // Chooses the chapter to show and loads it.
    void Initialize();
    void ChangeChapter(int index, std::function<void()> ActChapterDone);
    void UnloadChapter();
    void LoadChapter(const std::string& chapter);
    void OnLoadChapterCompleted(engine::AsyncOperation& handle);
    void ToggleInteractableUi(bool isOn);
    void EnableFireworks();
    void DisableFireworks();

    bool IsAllChapterUnlocked() const;
    bool IsAllObjectsUnlocked(int index) const;
    int GetLatestUnlockedChapterIndex(const std::vector<std::shared_ptr<D_ChapterInfo>>& chapters) const;
    int GetNextChapter() const;
    std::vector<int> GetObjectsToDisplay(int chapterIndex,
                                         const std::vector<std::vector<int>>& unlockOrder) const;
    bool IsAbleToUnlockAtLeastOneObject(int chapterIndex) const;
    // The ids 0..N-1 of the chapter that have their record and are built (what the progress bars count).
    static int CountBuiltObjects(const D_ChapterInfo& chapter);
    // Waits that long in game time on the manager (dropped when the mode is hidden), then calls back.
    void DelayedCall(float delayTime, std::function<void()> callBack);

    // True for any stored value other than 0 ("DECOR_NEW_VERSION" followed by the version).
    static bool IsNewVersion(int version);
    static void SetNewVersion(int version);

    // What the tab bar's story badge looks at: each chapter with the objects of its build group.
    std::vector<StoryChapter> StoryChapters() const;
    // The avatars and frames of every completed chapter, for a chapter finished in a run that closed
    // before its gift was prepared; what is owned already is left as it is.
    void GrantMissedChapterRewards() const;
    // A load is between its cover opening and its room arriving.
    bool IsLoadingChapter() const { return isLoading_; }

private:
    const D_ChapterInfo* ChapterAt(int index) const;
    void RegisterWithTabBar();
    // A room still on its way is dropped when it arrives, and the cover it raised comes down.
    void DropPendingLoad();
    void ReturnToList();
    engine::Routine Delayed(float delayTime, std::function<void()> callBack);

    int loadTicket_ = 0;
    bool isLoading_ = false;
    bool registeredMode_ = false;
};
