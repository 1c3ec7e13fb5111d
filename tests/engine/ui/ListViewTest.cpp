/*
 * Checks that a ListView keeps views just for the rows in view and reuses them as the content
 * scrolls. The fixture builds a masked, vertical ScrollRect 950 px high with a ListView whose
 * factory counts the views it builds, while Rows supplies the count, sizes and texts. ReloadData
 * makes the list take up a changed source; after that a test moves the content and runs Step to
 * let the list catch up. ExpectRowsMatchTheScroll works out the visible rows independently and
 * compares them with the list's. The content's anchored y is the distance scrolled from the top.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

// Rows of 100 px (every tenth 150 px when `uneven`), each showing its index.
class Rows : public ListViewDataSource {
public:
    // A test may change this between reloads; the list is told through ReloadData.
    int count = 1000;
    bool uneven = false;
    int filled = 0;
    int RowCount() override { return count; }
    float RowSize(int row) override { return uneven && row % 10 == 0 ? 150.f : 100.f; }
    // A view may have shown another row before, so the text is set on every call. The counter
    // shows how often the list asks for a fill.
    void RowView(int row, GameObject& view) override {
        ++filled;
        view.GetComponentInChildren<Text>()->text = std::to_string(row);
    }
};

GameObject* BuildRow(Transform* parent) {
    GameObject* row = ui::CreateUIObject("Row", parent);
    row->AddComponent<Image>();
    GameObject* label = ui::CreateUIObject("Label", row->transform());
    label->AddComponent<Text>();
    return row;
}

class ListViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* view = MakeImage("List", canvas, 0, 100, 1080, 950);
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = ui::GetRectTransform(ui::CreateUIObject("Content", view->transform()));
        scroll->content = content;
        list = view->AddComponent<ListView>();
        list->rowFactory = [this](Transform* parent) {
            ++built;
            return BuildRow(parent);
        };
        list->SetDataSource(&rows);
    }
    // Every shown row has its view where it belongs and shows its own index; the rows are exactly
    // those in view.
    void ExpectRowsMatchTheScroll() {
        float top = content->anchoredPosition().y;
        int first = -1, last = -1;
        for (int r = 0; r < rows.count; ++r) {
            float rowTop = list->RowOffset(r), rowBottom = list->RowOffset(r + 1);
            // The last row has no successor whose offset could mark its end, so the content's
            // height does.
            if (r == rows.count - 1) rowBottom = content->size().y;
            // Both comparisons are strict, so a row that merely touches an edge is out: at scroll
            // 100, row 0 ends exactly at the top and row 1 is the first.
            if (rowBottom > std::max(0.f, top) && rowTop < top + 950) {
                if (first < 0) first = r;
                last = r;
            }
        }
        auto shown = list->VisibleRows();
        ASSERT_EQ(static_cast<int>(shown.size()), last - first + 1) << "at scroll " << top;
        for (size_t i = 0; i < shown.size(); ++i) {
            auto [row, view] = shown[i];
            EXPECT_EQ(row, first + static_cast<int>(i));
            EXPECT_EQ(view->GetComponentInChildren<Text>()->text, std::to_string(row));
            // Rows hang down from the top of the content, hence the negative offset.
            EXPECT_FLOAT_EQ(ui::GetRectTransform(view)->anchoredPosition().y, -list->RowOffset(row));
        }
    }
    Rows rows;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    ListView* list = nullptr;
    int built = 0;
};

TEST_F(ListViewTest, BuildsOnlyTheRowsInViewAndReusesThemOverAThousandRows) {
    list->ReloadData();
    EXPECT_FLOAT_EQ(content->size().y, 100000);
    EXPECT_EQ(list->VisibleRows().size(), 10u) << "950 px show ten rows, the last in part";
    ExpectRowsMatchTheScroll();

    // 950 px hold at most ten whole rows and part of an eleventh: visible rows plus one.
    const int maxViews = static_cast<int>(std::ceil(950 / 100.f)) + 1;
    // A step of 97 lands at changing distances from the row edges and, being shorter than a row,
    // skips none. At scroll 97, for example, rows 0 to 10 all show in part or whole, which takes
    // the full eleven views.
    for (float y = 0; y <= 100000 - 950; y += 97) {
        content->SetAnchoredPosition({0, y});
        Step();
        ExpectRowsMatchTheScroll();
        ASSERT_LE(built, maxViews) << "at scroll " << y;
    }
    EXPECT_EQ(built, maxViews);
    EXPECT_EQ(list->createdViewCount(), built);
    // This also means that a row staying in view is not filled again on each scroll step.
    EXPECT_EQ(rows.filled, 1000) << "each row filled once, as it came into view";
}

TEST_F(ListViewTest, DraggingScrollsTheRows) {
    list->ReloadData();
    Drag({500, 200}, {500, 900}, 7);
    Step(30);
    // A loose bound for 700 px of pointer travel; the helper then checks the rows at whatever
    // position the scroll came to.
    EXPECT_GT(content->anchoredPosition().y, 500);
    ExpectRowsMatchTheScroll();
}

TEST_F(ListViewTest, ReloadGoesToTheTopOrKeepsThePositionAndJumpToRowScrolls) {
    list->ReloadData();
    list->JumpToRow(500);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 50000);
    EXPECT_EQ(list->VisibleRows().front().first, 500);
    ExpectRowsMatchTheScroll();

    rows.count = 800;
    // With true the scroll position is kept: 800 rows are 80000 px high, so 50000 is still within
    // reach.
    list->ReloadData(true);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 50000);
    ExpectRowsMatchTheScroll();

    // Twenty rows make 2000 px, so the furthest scroll is 2000 - 950 = 1050 and the old position
    // is pulled back to it.
    rows.count = 20;
    list->ReloadData(true);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2000 - 950) << "kept as far as the shorter list allows";
    ExpectRowsMatchTheScroll();

    // Row 19 starts at 1900, past that furthest scroll, so the jump stops at 1050.
    list->JumpToRow(19);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2000 - 950) << "the last row cannot reach the top";

    list->ReloadData();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    ExpectRowsMatchTheScroll();

    rows.count = 0;
    list->ReloadData();
    EXPECT_TRUE(list->VisibleRows().empty());
}

TEST_F(ListViewTest, RowsOfDifferentSizesAndViewsFromATemplate) {
    int templateBuilds = 0;
    Templates::Register("ScoreRow", [&templateBuilds](GameObject& root) {
        ++templateBuilds;
        GameObject* label = ui::CreateUIObject("Label", root.transform());
        ui::StretchToParent(ui::GetRectTransform(label));
        label->AddComponent<Text>();
    });
    // The factory is cleared so that the views have to come from the named template.
    list->rowFactory = nullptr;
    list->rowTemplate = "ScoreRow";
    rows.uneven = true;
    list->ReloadData();
    EXPECT_EQ(templateBuilds, list->createdViewCount());
    // Row 0 takes 150 and rows 1 to 9 take 900, so row 10 starts at 1050.
    EXPECT_FLOAT_EQ(list->RowOffset(10), 1050);
    EXPECT_FLOAT_EQ(content->size().y, 100 * 150.f + 900 * 100.f);
    // The scrolls at 1000 and 1040 lie just before the tall row 10; at 5555 the first row in view
    // is 52, which spans 5500 to 5600.
    for (float y : {0.f, 1000.f, 1040.f, 5555.f}) {
        content->SetAnchoredPosition({0, y});
        Step();
        ExpectRowsMatchTheScroll();
    }
    // The label under the template's plain root fills the row the list gave the holder.
    GameObject* row = list->VisibleRows().front().second;
    Vector2 rowCorners[4], labelCorners[4];
    ui::GetRectTransform(row)->GetWorldCorners(rowCorners);
    ui::GetRectTransform(row->GetComponentInChildren<Text>()->gameObject())->GetWorldCorners(labelCorners);
    // Corners 0 and 2 are opposite, so if both agree the label covers exactly the row.
    EXPECT_EQ(labelCorners[0], rowCorners[0]);
    EXPECT_EQ(labelCorners[2], rowCorners[2]);
}

TEST_F(ListViewTest, WithoutRowViewsNothingIsShownAndNothingBreaks) {
    list->rowFactory = nullptr;
    list->rowTemplate = "NoSuchRow";
    list->ReloadData();
    EXPECT_TRUE(list->VisibleRows().empty());
    list->rowTemplate = "";
    // The factory does return an object here, but one with a plain Transform that the list cannot
    // place.
    list->rowFactory = [](Transform* parent) { return GameObject::Create("Plain", parent); };
    list->ReloadData();
    EXPECT_TRUE(list->VisibleRows().empty()) << "a row view without a RectTransform is refused";
    // Refused views are not counted as created.
    EXPECT_EQ(list->createdViewCount(), 0);
    Step();
}

// A data source that is also a component, so it is destroyed together with its game object while
// the list still refers to it.
class OwnedRows : public Behaviour, public Rows {};

TEST_F(ListViewTest, ADestroyedDataSourceIsDroppedSafely) {
    GameObject* owner = GameObject::Create("Screen");
    auto* source = owner->AddComponent<OwnedRows>();
    list->SetDataSource(source);
    list->ReloadData();
    // Makes sure the list was really showing rows from this source before it goes away.
    ASSERT_FALSE(list->VisibleRows().empty());
    DestroyImmediate(owner);
    EXPECT_EQ(list->dataSource(), nullptr);
    // Moves far enough that new rows would have to be filled, which would need the source.
    content->SetAnchoredPosition({0, 3000});
    Step();  // no call into the destroyed source
    list->ReloadData();
    EXPECT_TRUE(list->VisibleRows().empty());
}

}  // namespace
}  // namespace engine::testing
