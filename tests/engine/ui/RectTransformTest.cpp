/*
 * Checks how a RectTransform turns anchors, pivot, size and anchored position into corners on the
 * canvas, and how those values change when the rect is resized, moved, reparented, turned or
 * scaled. The tests share a fixture with a 1000 x 800 parent whose bottom-left corner lies at the
 * canvas origin, so parent coordinates and canvas pixels are the same numbers. Each test sets
 * layout values on a child and reads back corners, offsets or position. Corner 0 is the
 * bottom-left and corner 2 the top-right of the unrotated rect, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

// Compares within a thousandth of a pixel, since anchor fractions such as 0.1 are not exact in
// floating point. The label tells which case or corner failed.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class RectTransformTest : public UiTest {
protected:
    void SetUp() override {
        // The base set-up runs first, before any canvas or object is created.
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        parent = ui::CreateUIObject("Parent", canvas->transform());
        parentRt = Place(parent, 0, 0, 1000, 800);
    }
    GameObject* canvas = nullptr;
    GameObject* parent = nullptr;
    RectTransform* parentRt = nullptr;
};

// A row holds the five layout inputs followed by the two corners they must produce. The other
// expected values, such as the offsets, are derived from these in the test.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 bottomLeft, topRight;  // canvas px; the parent spans (0,0)-(1000,800)
};

// The size is the anchor span plus sizeDelta, and the pivot sits at anchoredPosition from the
// matching point within the span. In "anchor span" the anchors cover x 100 to 300 and y 160 to
// 320, so the size is 220 x 170. The centred pivot lands at (200 + 10, 240), which puts the
// corners at (100, 155) and (320, 325).
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRect) {
    // clang-format off
    const AnchorCase cases[] = {
        // name                      anchorMin      anchorMax      pivot          anchoredPos  sizeDelta    bottomLeft   topRight
        {"centred point",            {0.5f, 0.5f},  {0.5f, 0.5f},  {0.5f, 0.5f},  {0, 0},      {100, 50},   {450, 375},  {550, 425}},
        {"bottom-left",              {0, 0},        {0, 0},        {0, 0},        {10, 20},    {100, 50},   {10, 20},    {110, 70}},
        {"top-right, pivot there",   {1, 1},        {1, 1},        {1, 1},        {-10, -20},  {100, 50},   {890, 730},  {990, 780}},
        {"full stretch",             {0, 0},        {1, 1},        {0.5f, 0.5f},  {0, 0},      {0, 0},      {0, 0},      {1000, 800}},
        {"stretch with insets",      {0, 0},        {1, 1},        {0.5f, 0.5f},  {0, 0},      {-40, -20},  {20, 10},    {980, 790}},
        {"top bar",                  {0, 1},        {1, 1},        {0.5f, 1},     {0, -10},    {-20, 100},  {10, 690},   {990, 790}},
        {"left pivot",               {0.25f, 0.5f}, {0.25f, 0.5f}, {0, 0.5f},     {5, 0},      {100, 40},   {255, 380},  {355, 420}},
        {"anchor span",              {0.1f, 0.2f},  {0.3f, 0.4f},  {0.5f, 0.5f},  {10, 0},     {20, 10},    {100, 155},  {320, 325}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each case gets a new child, so no anchor or pivot value carries over from the case
        // before.
        RectTransform* rt = ui::GetRectTransform(ui::CreateUIObject(c.name, parent->transform()));
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);

        Vector2 corners[4];
        rt->GetWorldCorners(corners);
        ExpectNear(corners[0], c.bottomLeft, std::string(c.name) + " bottom-left");
        ExpectNear(corners[2], c.topRight, std::string(c.name) + " top-right");
        ExpectNear(rt->size(), c.topRight - c.bottomLeft, std::string(c.name) + " size");
        // The offsets are the corners' distances from their anchors.
        Vector2 anchorMinPos{1000 * c.anchorMin.x, 800 * c.anchorMin.y};
        Vector2 anchorMaxPos{1000 * c.anchorMax.x, 800 * c.anchorMax.y};
        ExpectNear(rt->offsetMin(), c.bottomLeft - anchorMinPos, std::string(c.name) + " offsetMin");
        ExpectNear(rt->offsetMax(), c.topRight - anchorMaxPos, std::string(c.name) + " offsetMax");
        // The transform's world position is the pivot, in canvas pixels.
        Vector2 pivotPos = c.bottomLeft + Vector2::Scale(c.topRight - c.bottomLeft, c.pivot);
        // For "top bar" the pivot (0.5, 1) of the rect (10,690)-(990,790) is (500, 790). World and
        // canvas pixels can be compared directly because the parent starts at the origin.
        ExpectNear(rt->position(), pivotPos, std::string(c.name) + " position");
    }
}

TEST_F(RectTransformTest, OffsetsSetTheCornersDirectly) {
    RectTransform* rt = ui::GetRectTransform(ui::CreateUIObject("Panel", parent->transform()));
    rt->SetAnchors({0, 0}, {1, 1});
    // An off-centre pivot shows that the offsets fix the corners wherever the pivot is.
    rt->SetPivot({0.3f, 0.7f});
    rt->SetOffsetMin({15, 25});
    // Setting one offset must leave the opposite corner alone; the checks of both corners and both
    // offsets below would catch the second call disturbing the first. The top-right is (1000 - 35,
    // 800 - 45).
    rt->SetOffsetMax({-35, -45});
    Vector2 corners[4];
    rt->GetWorldCorners(corners);
    ExpectNear(corners[0], {15, 25}, "bottom-left");
    ExpectNear(corners[2], {965, 755}, "top-right");
    ExpectNear(rt->offsetMin(), {15, 25}, "offsetMin reads back");
    ExpectNear(rt->offsetMax(), {-35, -45}, "offsetMax reads back");
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsGrowsAroundThePivot) {
    RectTransform* point = Place(ui::CreateUIObject("Point", parent->transform()), 100, 100, 100, 40);
    point->SetPivot({0.25f, 0});
    // Read after SetPivot, so the comparison below covers the resize alone. With a pivot at a
    // quarter of the width, growing from 100 to 200 px adds 25 px on the left and 75 px on the
    // right.
    Vector2 pivotBefore = point->position();
    point->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 200);
    ExpectNear(point->position(), pivotBefore, "the pivot stays");
    EXPECT_FLOAT_EQ(point->size().x, 200);

    RectTransform* stretched = ui::GetRectTransform(ui::CreateUIObject("Stretched", parent->transform()));
    ui::StretchToParent(stretched);
    // With spread anchors the wanted size has to be turned into a sizeDelta: 600 - 800 = -200. The
    // centred pivot shares the loss, so the bottom edge rises by 100.
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 600);
    EXPECT_FLOAT_EQ(stretched->size().y, 600);
    EXPECT_FLOAT_EQ(stretched->sizeDelta().y, -200);  // the anchors span 800
    Vector2 corners[4];
    stretched->GetWorldCorners(corners);
    ExpectNear(corners[0], {0, 100}, "centred pivot: shrinks from both ends");
}

TEST_F(RectTransformTest, InsetFromParentEdgeAnchorsToThatEdge) {
    RectTransform* rt = ui::GetRectTransform(ui::CreateUIObject("Row", parent->transform()));
    // Each call settles one axis and must leave the other as it was. The top edge is at 800 - 30 =
    // 770 and the bottom 120 lower at 650; the right edge is at 1000 - 50 = 950 and the left 300
    // further in at 650.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 120);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 50, 300);
    Vector2 corners[4];
    rt->GetWorldCorners(corners);
    ExpectNear(corners[2], {950, 770}, "top-right");
    ExpectNear(corners[0], {650, 650}, "bottom-left");
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionStayInStep) {
    RectTransform* rt = Place(ui::CreateUIObject("Box", parent->transform()), 100, 200, 50, 50);
    Vector3 local = rt->localPosition();
    // Moves relative to the current local position, so the test does not depend on where the local
    // origin lies: (100 + 30, 200 - 10) gives (130, 190).
    rt->SetLocalPosition({local.x + 30, local.y - 10, 0});
    ExpectNear(rt->anchoredPosition(), {130, 190}, "a local move moves the anchored position");
    rt->SetPosition({500, 500, 0});
    ExpectNear(rt->anchoredPosition(), {500, 500}, "a world move too (pivot at the bottom-left)");

    RectTransform* stretched = ui::GetRectTransform(ui::CreateUIObject("Fill", parent->transform()));
    ui::StretchToParent(stretched);
    // The corners are read right after the parent shrinks, with no layout pass asked for in
    // between, so the child's getters must already take the new size into account. Its centred
    // pivot moves to half of 600 x 400.
    parentRt->SetSizeDelta({600, 400});
    Vector2 corners[4];
    stretched->GetWorldCorners(corners);
    ExpectNear(corners[2], {600, 400}, "a stretched child follows its parent's size");
    ExpectNear(stretched->position(), {300, 200}, "and its transform position follows too");
}

TEST_F(RectTransformTest, ReparentingKeepsLayoutOrWorldPosition) {
    GameObject* other = ui::CreateUIObject("Other", canvas->transform());
    // The new parent's origin differs from the old one's by (200, 300), which is the amount that
    // separates the two ways of reparenting below.
    Place(other, 200, 300, 400, 400);
    RectTransform* keepLayout = Place(ui::CreateUIObject("A", parent->transform()), 10, 10, 20, 20);
    // With false the anchored position survives and the world position shifts: (10 + 200, 10 +
    // 300).
    keepLayout->SetParent(other->transform(), false);
    ExpectNear(keepLayout->anchoredPosition(), {10, 10}, "local values kept");
    ExpectNear(keepLayout->position(), {210, 310}, "so it moves with the new parent");

    RectTransform* keepWorld = Place(ui::CreateUIObject("B", parent->transform()), 10, 10, 20, 20);
    // With true the world position survives, so the anchored position takes up the difference: (10
    // - 200, 10 - 300).
    keepWorld->SetParent(other->transform(), true);
    ExpectNear(keepWorld->position(), {10, 10}, "world position kept");
    ExpectNear(keepWorld->anchoredPosition(), {-190, -290}, "anchored position adapts");
}

TEST_F(RectTransformTest, UIUnderAPlainRootLaysOutInTheRectAboveIt) {
    // A template's root has a plain transform; the UI built under it uses the rect above it.
    GameObject* root = GameObject::Create("PopupRoot");
    RectTransform* fill = ui::GetRectTransform(ui::CreateUIObject("Fill", root->transform()));
    ui::StretchToParent(fill);
    // The child was stretched while no rect was above it, so its size can be settled only once the
    // root hangs under the parent.
    root->transform()->SetParent(parent->transform(), false);
    UISystem::ResolveLayout();  // the move is noticed at the next layout pass
    Vector2 corners[4];
    fill->GetWorldCorners(corners);
    ExpectNear(corners[0], {0, 0}, "fills the parent: bottom-left");
    ExpectNear(corners[2], {1000, 800}, "fills the parent: top-right");
    // Once the link to the rect above is known, a later resize reaches the child without another
    // explicit layout pass.
    parentRt->SetSizeDelta({500, 400});
    fill->GetWorldCorners(corners);
    ExpectNear(corners[2], {500, 400}, "and follows its size");
}

TEST_F(RectTransformTest, RotationAndScaleTurnTheCornersAndTheHitArea) {
    GameObject* box = MakeImage("Box", parent, 400, 400, 200, 100);
    RectTransform* rt = ui::GetRectTransform(box);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({500, 450});  // centre stays at (500, 450)
    // A quarter turn takes an offset (x, y) from the centre to (-y, x). The scaled bottom-left
    // offset (-200, -50) becomes (50, -200), which from (500, 450) is (550, 250).
    rt->SetLocalEulerAngles({0, 0, 90});
    rt->SetLocalScale({2, 1, 1});
    Vector2 corners[4];
    rt->GetWorldCorners(corners);
    // 400 x 100 after scaling, turned upright: 100 wide, 400 tall around the centre.
    ExpectNear(corners[0], {550, 250}, "bottom-left after the turn");
    ExpectNear(corners[2], {450, 650}, "top-right after the turn");
    EXPECT_EQ(EventSystem::ElementUnderPoint({500, 640}), box);  // inside the turned rect only
    // This point lies within the scaled box if the turn were ignored (x 300 to 700), but outside
    // the turned one (x 450 to 550), so hit testing has to apply the rotation. Neither the parent
    // nor the canvas counts as a hit here.
    EXPECT_EQ(EventSystem::ElementUnderPoint({650, 450}), nullptr);
}

TEST_F(RectTransformTest, RootCanvasCoversTheReferenceRectangle) {
    RectTransform* rt = ui::GetRectTransform(canvas);
    Vector2 corners[4];
    rt->GetWorldCorners(corners);
    ExpectNear(corners[0], {0, 0}, "bottom-left");
    ExpectNear(corners[2], {1080, 1920}, "top-right");
    ExpectNear(rt->position(), {540, 960}, "the canvas pivot sits at its centre");
}

}  // namespace
}  // namespace engine::testing
