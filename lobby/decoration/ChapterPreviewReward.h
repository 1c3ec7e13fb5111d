#pragma once
// The build panel's strip that shows what the chapter's gift holds.
#include <vector>

#include "engine/core/GameObject.h"
#include "lobby/decoration/DecorData.h"

class ItemPreviewReward;

class ChapterPreviewReward : public engine::Behaviour {
public:
    std::vector<engine::Ref<ItemPreviewReward>> arrItems;

    // Cell i shows reward i when there is one it can show, else it is hidden.
    void Display(const std::vector<InfoChapterReward>& arrInfos);
    void Open(const std::vector<InfoChapterReward>& arrInfos);
    void Close();
    bool IsOpen() const { return gameObject()->activeSelf(); }
};
