/*
 * Each of the strip's fixed cells is matched by position to one reward of the list, and a cell
 * left without one is hidden.
 */
#include "lobby/decoration/ChapterPreviewReward.h"

#include "lobby/decoration/ItemPreviewReward.h"

void ChapterPreviewReward::Display(const std::vector<InfoChapterReward>& arrInfos) {
    for (size_t i = 0; i < arrItems.size(); ++i) {
        ItemPreviewReward* cell = arrItems[i].get();
        if (!cell) continue;
        // The index is tested first, so no cell reads past the end of the rewards.
        const bool shown = i < arrInfos.size() && cell->Display(arrInfos[i]);
        cell->gameObject()->SetActive(shown);
    }
}

void ChapterPreviewReward::Open(const std::vector<InfoChapterReward>& arrInfos) {
    Display(arrInfos);
    gameObject()->SetActive(true);
}

void ChapterPreviewReward::Close() {
    gameObject()->SetActive(false);
}
