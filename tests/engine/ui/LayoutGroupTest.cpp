/*
 * Checks where layout groups put their children and how size fitters size their own object. The
 * fixture makes a 600 x 800 panel whose lower left corner is the canvas origin; y points up, so
 * expected positions start at 800 and go down. A test adds a group, creates children under the
 * panel and calls UISystem::ResolveLayout, and it resolves again after each change to the
 * settings. Results are then read as the children's sizes and top left corners.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

class LayoutGroupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        panel = ui::CreateUIObject("Panel", canvas->transform());
        Place(panel, 0, 0, 600, 800);  // canvas px (0,0)-(600,800)
    }
    // The children are all created at the same spot, so any offset between them comes from the
    // group.
    std::vector<RectTransform*> Children(int n, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            GameObject* child = MakeImage("c" + std::to_string(i), panel, 0, 0, size.x, size.y);
            out.push_back(ui::GetRectTransform(child));
        }
        return out;
    }
    // Top-left corner of a child in canvas px.
    static Vector2 TopLeft(RectTransform* rt) {
        Vector2 c[4];
        rt->GetWorldCorners(c);
        // The corners are indexed so that 3 is the top left; the position checks in these tests
        // rest on that order.
        return c[3];
    }
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(LayoutGroupTest, VerticalStacksDownFromTheTopWithPaddingAndSpacing) {
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the children start 10 from the left and 30 below the
    // top, and 570 x 730 px remain between the paddings.
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    auto kids = Children(3, {100, 50});
    UISystem::ResolveLayout();
    for (int i = 0; i < 3; ++i) {
        // One step is the height of 50 plus the spacing of 5, so the third child's top is at 800 -
        // 30 - 110 = 660.
        EXPECT_EQ(TopLeft(kids[i]), (Vector2{10, 800 - 30 - 55.f * i})) << i;
        EXPECT_EQ(kids[i]->size(), (Vector2{100, 50})) << "sizes untouched without control";
    }

    // Three heights of 50 and two gaps of 5 make the block of 160, so it starts (730 - 160) / 2 =
    // 285 below the top padding; across, (570 - 100) / 2 = 235.
    group->childAlignment = TextAlign::MiddleCenter;
    UISystem::ResolveLayout();
    // The block of 160 px is centred in the 730 px between the paddings; the 100 px children in the 570.
    EXPECT_EQ(TopLeft(kids[0]), (Vector2{10 + 235, 800 - 30 - 285}));

    // The hidden child gives up its height and its gap: the third now sits one step of 55 below
    // the first instead of two.
    kids[1]->gameObject()->SetActive(false);
    UISystem::ResolveLayout();
    EXPECT_FLOAT_EQ(TopLeft(kids[2]).y - TopLeft(kids[0]).y, -55) << "inactive children leave no gap";
}

TEST_F(LayoutGroupTest, HorizontalControlAndExpandShareTheWidth) {
    auto* group = panel->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = true;
    group->spacing = 30;
    auto kids = Children(3, {10, 10});
    // The preferred width replaces the child's own 10 px once the group controls widths.
    for (auto* kid : kids) kid->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 100;
    UISystem::ResolveLayout();
    // 600 - 2 * 30 spacing = 540 shared by three equal flexible children.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(kids[i]->size().x, 180) << i;
        EXPECT_FLOAT_EQ(kids[i]->size().y, 800) << i;
        EXPECT_FLOAT_EQ(TopLeft(kids[i]).x, 210.f * i) << i;
    }

    // With forced expansion off, the two rigid children stay at their preferred 100 and the third
    // gets 540 - 200 = 340.
    group->childForceExpandWidth = false;
    kids[2]->gameObject()->GetComponent<LayoutElement>()->flexibleWidth = 1;
    UISystem::ResolveLayout();
    EXPECT_FLOAT_EQ(kids[0]->size().x, 100);
    EXPECT_FLOAT_EQ(kids[2]->size().x, 340) << "the only flexible child takes the rest";
}

TEST_F(LayoutGroupTest, GridFillsRowsOfCells) {
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto kids = Children(7, {5, 5});
    UISystem::ResolveLayout();
    for (int i = 0; i < 7; ++i) {
        // Cells advance by size plus spacing, 110 across and 100 down. Child 5 is in column 2 of
        // row 1, at (220, 700).
        EXPECT_EQ(TopLeft(kids[i]), (Vector2{110.f * (i % 3), 800 - 100.f * (i / 3)})) << i;
        EXPECT_EQ(kids[i]->size(), (Vector2{100, 80})) << i;
    }

    // Five columns need 5 * 100 + 4 * 10 = 540 px and a sixth would need 650, so child 5 opens the
    // second row.
    grid->constraint = GridLayoutGroup::Constraint::Flexible;  // as many columns as fit: 5
    UISystem::ResolveLayout();
    EXPECT_EQ(TopLeft(kids[5]), (Vector2{0, 700}));
    // Axis 1 is the vertical one: two cells of 80 and one gap of 20.
    EXPECT_FLOAT_EQ(grid->LayoutPreferred(1), 180) << "two rows";
}

TEST_F(LayoutGroupTest, ContentSizeFitterSizesToTheGroupAndToText) {
    RectTransform* rt = ui::GetRectTransform(panel);
    rt->SetPivot({0, 1});  // grows downwards from its top
    rt->SetAnchoredPosition({0, 800});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->padding = {0, 0, 10, 10};
    group->spacing = 4;
    panel->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto kids = Children(4, {100, 50});
    UISystem::ResolveLayout();
    // Paddings, four rows and three gaps add up to 232, well below the panel's first height of
    // 800.
    EXPECT_FLOAT_EQ(rt->size().y, 10 + 4 * 50 + 3 * 4 + 10);
    EXPECT_FLOAT_EQ(TopLeft(rt).y, 800) << "the pivot stays put";

    // A made-up measure keeps the result free of real fonts: half the font size per byte and one
    // line high, so "Hello" at 40 is 0.5 * 40 * 5 = 100 wide and 40 high.
    UISystem::SetTextMeasurer([](const std::string& s, float size, bool) {
        return Vector2{0.5f * size * static_cast<float>(s.size()), size};
    });
    GameObject* label = ui::CreateUIObject("Label", canvas->transform());
    auto* text = label->AddComponent<Text>();
    text->text = "Hello";
    text->fontSize = 40;
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    UISystem::ResolveLayout();
    EXPECT_EQ(ui::GetRectTransform(label)->size(), (Vector2{100, 40}));
}

// ResolveLayout is deliberately not called here, so the hit test has to bring the layout up to
// date itself. The first child covers y 700 to 800 and, after the gap of 10, the second covers 590
// to 690, which holds the tested point at y = 650.
TEST_F(LayoutGroupTest, LayoutIsResolvedBeforeHitTesting) {
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    auto kids = Children(2, {200, 100});
    // Without any draw, the pointer finds the second child where the group puts it.
    EXPECT_EQ(EventSystem::ElementUnderPoint({50, 800 - 150}), kids[1]->gameObject());
}

}  // namespace
}  // namespace engine::testing
