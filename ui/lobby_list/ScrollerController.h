#pragma once
// The data source of the lobby list's recycling view: one row per two tiles, each row an
// AnimalCellView made by `cellViewPrefab` and filled from the displayed order. The game controller sets
// the row count whenever it applies the lobby order.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/ListView.h"

class AnimalCellView;
class ScrollBarMove;

class ScrollerController : public engine::Behaviour, public engine::ListViewDataSource {
public:
    engine::Ref<engine::ListView> scroller;
    // Builds one row view under the list's content.
    std::function<engine::GameObject*(engine::Transform* parent)> cellViewPrefab;
    engine::Ref<ScrollBarMove> scrollBarMove;  // the indicator that shows while the list moves
    float heightSize = 430;                    // row height, reference pixels
    int countSize = 0;                         // rows: two tiles a row

    // Registers as the list's data source and shows the list from the top.
    void Start() override;

    int GetNumberOfCells(engine::ListView* listView) const;
    float GetCellViewSize(engine::ListView* listView, int dataIndex) const;
    // Fills a row view the list took from its recycling store for row `dataIndex`.
    AnimalCellView* GetCellView(engine::ListView* listView, int dataIndex, engine::GameObject& cellView);

    int RowCount() override { return GetNumberOfCells(scroller.get()); }
    float RowSize(int row) override { return GetCellViewSize(scroller.get(), row); }
    void RowView(int row, engine::GameObject& view) override { GetCellView(scroller.get(), row, view); }
};
