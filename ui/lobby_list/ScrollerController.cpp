/*
 * Feeds the recycling list with a row count, one fixed row height and rows that fill themselves
 * from their index.
 */
#include "ui/lobby_list/ScrollerController.h"

#include "ui/lobby_list/AnimalCellView.h"
#include "ui/lobby_list/ScrollBarMove.h"

void ScrollerController::Start() {
    if (!scroller) return;
    if (cellViewPrefab) scroller->rowFactory = cellViewPrefab;
    // The factory and the data source are in place before the reload, which needs both to build
    // rows.
    scroller->SetDataSource(this);
    scroller->ReloadData();
    // Recorded after the reload, so the list's return to the top isn't taken for scrolling.
    if (scrollBarMove) scrollBarMove->Init();
}

int ScrollerController::GetNumberOfCells(engine::ListView* /*listView*/) const {
    return countSize;
}

float ScrollerController::GetCellViewSize(engine::ListView* /*listView*/, int /*dataIndex*/) const {
    return heightSize;
}

AnimalCellView* ScrollerController::GetCellView(engine::ListView* /*listView*/, int dataIndex,
                                                engine::GameObject& cellView) {
    auto* row = cellView.GetComponent<AnimalCellView>();
    if (row) row->SetData(dataIndex);
    return row;
}
