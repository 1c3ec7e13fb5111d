#pragma once
// The decoration mode's panel over the chapter's room: the chapter's build progress, the Build button
// with its badge, the Story button that opens the chapter list, a button that hides every button to
// look at the room, and Back after viewing a completed chapter.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/decoration/DecorData.h"
#include "ui/UICanvas.h"

class DecorManager;

class UiLobbyDecoration : public UICanvas {
public:
    std::vector<engine::Ref<engine::GameObject>> objDecorTut;  // nothing reads them
    engine::Ref<engine::GameObject> notiBuild;
    engine::Ref<engine::Text> txtProgressBuild;
    engine::Ref<engine::Image> imgProgressBuild;
    engine::Ref<engine::Button> btnBuild;
    engine::Ref<engine::Button> btnStory;
    engine::Ref<engine::Button> btnBackToStory;
    engine::Ref<engine::Button> btnTurnOffUi;
    float checkTime = 0;
    float checkTimer = 0.1f;  // seconds between refreshes
    engine::Ref<DecorManager> decorManager;
    bool isInit = false;
    bool isUiOn = true;

    void Init(DecorManager* manager);
    void Start() override;
    void Update() override;
    void Show(bool _isShown, bool isShowAni) override;
    void Refresh();
    void ToggleInteractable(bool isOn);
    void ToggleBtnBackToStory(bool isOn);
    void OnClickBtnBuild();
    void OnClickBtnStory();
    void OnClickBtnBackToStory();
    void OnClickBtnTurnOffUi();
    int GetNumberOfUnlockedObjects() const;
    bool CheckBuildNotification(const D_ChapterInfo& dataChapter) const;
    std::vector<int> GetObjectsToDisplay(int chapterIndex,
                                         const std::vector<std::vector<int>>& unlockOrder) const;

private:
    const D_ChapterInfo* CurrentChapter() const;
    bool IsChapterComplete() const;
    // Build is offered while the chapter has something left, and only once the build panel exists.
    bool IsBuildOffered() const;
    void ShowBars(bool isOn);
};
