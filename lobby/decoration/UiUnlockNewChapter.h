#pragma once
// The screen that opens the next chapter once one is complete; it comes with the chapter rewards.
#include "engine/core/GameObject.h"
#include "ui/UICanvas.h"

class DecorManager;

class UiUnlockNewChapter : public UICanvas {
public:
    engine::Ref<DecorManager> decorManager;  // given by the manager at its start
    int chapterIndex = -1;                   // the chapter it will open

    void SetChapterIndex(int index) { chapterIndex = index; }
};
