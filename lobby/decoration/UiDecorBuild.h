#pragma once
// The build panel: the cells of the chapter's build group (three at most, each with its picture,
// description and price), the chapter's progress and the close button. A cell's Build starts paying;
// the bought cell shows its tick and leaves, the others slide up into the freed places, and a full
// bar hands the chapter over to its gift.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

class ChapterPreviewReward;
class DecorManager;
class ItemDecorBuild;
struct D_ChapterInfo;

class UiDecorBuild : public UICanvas {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kFillSeconds = 0.5f;

    engine::Ref<ChapterPreviewReward> chapterPreviewReward;
    engine::Ref<engine::Button> btnPreviewReward;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtProgress;
    engine::Ref<engine::Image> imgProgressFill;
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Ref<ItemDecorBuild>> arrItems;  // three cells
    std::vector<bool> isDoneArr;
    engine::Ref<engine::RectTransform> pointSpawnStamp;
    engine::Ref<DecorManager> decorManager;  // given by the manager at its start
    engine::Event<bool> OnToggleBtnBuilds;
    std::vector<engine::Ref<engine::RectTransform>> pointMoveUp;  // the three slots, top to bottom

    void Init(DecorManager* manager) { decorManager = manager; }
    void Start() override;
    void Show(bool _isShown, bool isShowAni) override;
    void OnClickBtnPreview();
    void ToggleBtnCloseInteractable(bool isOn);
    void Refresh();
    void CheckFill();
    std::vector<int> GetObjectsToDisplay(int chapterIndex,
                                         const std::vector<std::vector<int>>& unlockOrder) const;
    int GetNumberOfUnlockedObjects() const;
    void SetUpNoAnim();
    void SetUpAnim();
    bool CheckDoneNow() const;
    void PlayAnimDone(int numInArr);
    void OnObjectPurchased(int chapterIndex, int objectIndex, int numInArr);
    // A stamp flies from the spawn point to `pointMove`; `actRotate` runs as it lands.
    void SpawnStampAnim(engine::RectTransform* pointMove, std::function<void()> actRotate);

private:
    const D_ChapterInfo* Chapter() const;
    void OnFillArrived(int built, int total);
    void PlaceCells(bool animated);
    void MoveCell(size_t cell, size_t slot, bool animated);
};
