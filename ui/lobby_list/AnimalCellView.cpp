#include "ui/lobby_list/AnimalCellView.h"

#include "ui/lobby_list/ItemChooseLevel.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {
// A row count set for another order than the one shown (the order changed since) must not reach past
// its end: such a place shows no tile.
void Fill(ItemChooseLevel* item, int place, int length) {
    if (!item) return;
    const bool inOrder = place < length;
    item->gameObject()->SetActive(inOrder);
    if (inOrder) item->Init(place);
}
}  // namespace

void AnimalCellView::SetData(int data) {
    const int length = uiChooseLevel ? static_cast<int>(uiChooseLevel->ListLevelChoose.size()) : 0;
    Fill(itemLevel1.get(), 2 * data, length);
    Fill(itemLevel2.get(), 2 * data + 1, length);
}
