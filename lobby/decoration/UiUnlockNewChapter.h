#pragma once
// The screen that announces the next chapter once one is complete; Continue loads it and gives the
// mode back to the player.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

class DecorManager;

class UiUnlockNewChapter : public UICanvas {
public:
    static constexpr const char* kInterNewChapter = "inter_show_new_chap_decor";

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtChapterName;  // "CHAPTER 2: SUNNY GARDEN"
    engine::Ref<engine::Button> btnConfirm;
    int chapterIndex = -1;                   // the chapter it will open
    engine::Ref<DecorManager> decorManager;  // given by the manager at its start

    void Start() override;
    void Init(DecorManager* manager) { decorManager = manager; }
    void SetChapterIndex(int index);
    void OnClickBtnContinue();
    void OnLoadChapterDone();
};
