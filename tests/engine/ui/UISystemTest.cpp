/*
 * Draws small UI trees into a RecordingPainter and compares the recorded calls with what the
 * hierarchy should give: scale, order, alpha, clipping and text size. Images carry a tag in their
 * red channel, so a list of tags shows the draw order. Several tests also ask EventSystem which
 * element lies under a point, because drawing and hit testing have to agree on order and clipping,
 * yet differ for an invisible group. The painter keeps adding to its calls, so a test clears them
 * before it draws a second time.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RecordingPainter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

using Kind = PaintCall::Kind;

class UISystemTest : public UiTest {
protected:
    // The colour of each drawn quad, in draw order, as the red channel's tag.
    std::vector<float> QuadTags(const RecordingPainter& painter) {
        std::vector<float> out;
        for (auto& c : painter.OfKind(Kind::Quad)) out.push_back(c.color.r);
        return out;
    }
    // The tag replaces the image's colour and comes back unchanged in the recorded quad, which is
    // why QuadTags can be compared with exact floats. The object must already have an Image, as
    // those from MakeImage do.
    static Image* Tagged(GameObject* go, float tag) {
        Image* image = go->GetComponent<Image>();
        image->color = {tag, 1, 1, 1};
        return image;
    }
};

TEST_F(UISystemTest, CanvasIsScaledToFitAndCentred) {
    struct Case {
        int w, h;
        float scale;
        Vector2 offset;
    } cases[] = {
        {1080, 1920, 1.f, {0, 0}},
        {540, 960, 0.5f, {0, 0}},
        {1080, 1080, 0.5625f, {(1080 - 607.5f) / 2, 0}},  // wider: bars left and right
        {1080, 2400, 1.f, {0, 240}},                      // taller: bars above and below
    };
    // The scale is the smaller of w / 1080 and h / 1920, and the space left over is split evenly.
    // For 1080 x 1080 that is min(1, 0.5625), so the canvas is 607.5 wide and starts at x 236.25;
    // for 1080 x 2400 the scale is 1 and (2400 - 1920) / 2 = 240 is left below.
    for (auto& c : cases) {
        UISystem::SetScreenSize(c.w, c.h);
        EXPECT_FLOAT_EQ(UISystem::ScaleFactor(), c.scale) << c.w << "x" << c.h;
        Vector2 origin = UISystem::CanvasToScreen({0, 0});
        EXPECT_NEAR(origin.x, c.offset.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(origin.y, c.offset.y, 1e-3f) << c.w << "x" << c.h;
        Vector2 back = UISystem::ScreenToCanvas(UISystem::CanvasToScreen({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3f);
        EXPECT_NEAR(back.y, 456, 1e-3f);
    }

    // At half scale the box from (100, 200) to (400, 600) lands on (50, 100) to (200, 300). Points
    // 0 and 2 are opposite corners, so together they check both position and size.
    UISystem::SetScreenSize(540, 960);
    GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("Box", canvas, 100, 200, 300, 400);
    RecordingPainter painter;
    UISystem::Draw(painter);
    auto quads = painter.OfKind(Kind::Quad);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].points[0], (Vector2{50, 100}));
    EXPECT_EQ(quads[0].points[2], (Vector2{200, 300}));
}

TEST_F(UISystemTest, CanvasesDrawBySortingOrderThenCreationChildrenInHierarchyOrder) {
    GameObject* top = MakeCanvas("Top", 5);
    GameObject* bottom = MakeCanvas("Bottom", -1);
    GameObject* tie = MakeCanvas("Tie", 5);  // same order as Top, created later: drawn after it
    Tagged(MakeImage("t", top, 0, 0, 10, 10), 0.3f);
    GameObject* parent = MakeImage("b", bottom, 0, 0, 10, 10);
    Tagged(parent, 0.1f);
    Tagged(MakeImage("b.child", parent, 0, 0, 5, 5), 0.2f);
    Tagged(MakeImage("tie", tie, 0, 0, 10, 10), 0.4f);
    GameObject* sibling = MakeImage("t2", top, 0, 0, 10, 10);
    Tagged(sibling, 0.35f);

    RecordingPainter painter;
    UISystem::Draw(painter);
    EXPECT_EQ(QuadTags(painter), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.35f, 0.4f}));

    // Two changes are checked in one draw: t2 moves before t inside Top, giving 0.35 then 0.3, and
    // order 10 moves all of Top behind Tie's 0.4 in the sequence. Bottom's 0.1 and 0.2 stay first.
    sibling->transform()->SetAsFirstSibling();
    top->GetComponent<Canvas>()->sortingOrder = 10;
    painter.calls.clear();
    UISystem::Draw(painter);
    EXPECT_EQ(QuadTags(painter), (std::vector<float>{0.1f, 0.2f, 0.4f, 0.35f, 0.3f}));
}

TEST_F(UISystemTest, NestedCanvasWithOverrideSortingDrawsInItsOwnPlace) {
    GameObject* root = MakeCanvas("Root", 0);
    GameObject* other = MakeCanvas("Other", 3);
    Tagged(MakeImage("other", other, 0, 0, 10, 10), 0.5f);
    GameObject* popup = ui::CreateUIObject("Popup", root->transform());
    ui::StretchToParent(ui::GetRectTransform(popup));
    Canvas* nested = popup->AddComponent<Canvas>();
    nested->sortingOrder = 7;
    Tagged(MakeImage("popup", popup, 0, 0, 10, 10), 0.7f);
    // Added after Popup, so while Popup counts as part of Root its 0.7 is drawn before this 0.1.
    // The nested canvas's order of 7 has no effect until overrideSorting is set.
    Tagged(MakeImage("root", root, 0, 0, 10, 10), 0.1f);

    RecordingPainter painter;
    UISystem::Draw(painter);
    EXPECT_EQ(QuadTags(painter), (std::vector<float>{0.7f, 0.1f, 0.5f}))
        << "without override it is part of Root";

    nested->overrideSorting = true;
    painter.calls.clear();
    UISystem::Draw(painter);
    EXPECT_EQ(QuadTags(painter), (std::vector<float>{0.1f, 0.5f, 0.7f}));
    // The three images overlap at this point, so the hit goes to the one drawn last.
    EXPECT_EQ(EventSystem::ElementUnderPoint({5, 5})->name, "popup");
}

TEST_F(UISystemTest, CanvasGroupAlphaReachesThePainterAndNestedGroupsMultiply) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeImage("Panel", canvas, 0, 0, 500, 500);
    panel->GetComponent<Image>()->color = {1, 1, 1, 0.8f};
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = MakeImage("Inner", panel, 0, 0, 100, 100);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Text* label = ui::CreateUIObject("Label", inner->transform())->AddComponent<Text>();
    label->text = "Hi";

    RecordingPainter painter;
    UISystem::Draw(painter);
    auto quads = painter.OfKind(Kind::Quad);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.4f);   // its own alpha times the group's
    // Inner's own alpha is 1, so the groups alone give 0.5 x 0.5 = 0.25, and the label below gets
    // the same.
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.25f);  // two groups
    auto texts = painter.OfKind(Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FLOAT_EQ(texts[0].color.a, 0.25f);

    // Zero on the outer group is enough to silence the inner image and the label too, since group
    // alphas multiply.
    panel->GetComponent<CanvasGroup>()->alpha = 0;
    painter.calls.clear();
    UISystem::Draw(painter);
    EXPECT_TRUE(painter.calls.empty()) << "an invisible group draws nothing";
    EXPECT_EQ(EventSystem::ElementUnderPoint({50, 50}), label->gameObject()) << "but still takes the pointer";
}

TEST_F(UISystemTest, RectMaskClipsDrawingAndHitTesting) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* viewport = ui::CreateUIObject("Viewport", canvas->transform());
    // The viewport covers 100 to 300 on both axes and has no Image, so it adds clip calls but no
    // quad. Big starts at 100 - 50 = 50 and reaches 1050, so (500, 500) lies inside Big and misses
    // just because of the mask.
    Place(viewport, 100, 100, 200, 200);
    viewport->AddComponent<RectMask2D>();
    GameObject* big = MakeImage("Big", viewport, -50, -50, 1000, 1000);

    RecordingPainter painter;
    UISystem::Draw(painter);
    ASSERT_EQ(painter.calls.size(), 3u);
    EXPECT_EQ(painter.calls[0].kind, Kind::PushClip);
    EXPECT_FLOAT_EQ(painter.calls[0].rect.x, 100);
    EXPECT_FLOAT_EQ(painter.calls[0].rect.width, 200);
    EXPECT_EQ(painter.calls[1].kind, Kind::Quad);
    EXPECT_EQ(painter.calls[2].kind, Kind::PopClip);

    EXPECT_EQ(EventSystem::ElementUnderPoint({150, 150}), big);
    EXPECT_EQ(EventSystem::ElementUnderPoint({500, 500}), nullptr) << "outside the mask nothing is hit";
}

TEST_F(UISystemTest, InactiveAndDisabledThingsAreNeitherDrawnNorHit) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* hidden = MakeImage("Hidden", canvas, 0, 0, 100, 100);
    GameObject* disabled = MakeImage("Disabled", canvas, 0, 0, 100, 100);
    hidden->SetActive(false);
    disabled->GetComponent<Image>()->SetEnabled(false);
    RecordingPainter painter;
    UISystem::Draw(painter);
    EXPECT_TRUE(painter.calls.empty());
    EXPECT_EQ(EventSystem::ElementUnderPoint({50, 50}), nullptr);

    // Hidden is switched on again under an inactive canvas, which shows that its own flag is not
    // enough. The painter needs no clearing here, as the first draw recorded nothing.
    canvas->SetActive(false);
    hidden->SetActive(true);
    UISystem::Draw(painter);
    EXPECT_TRUE(painter.calls.empty()) << "an inactive canvas draws nothing";
}

TEST_F(UISystemTest, TextMetricsComeFromThePainterAndAreRememberedBetweenDraws) {
    UISystem::SetScreenSize(540, 960);
    Vector2 estimate = UISystem::MeasureText("Play", 40, false);
    EXPECT_GT(estimate.x, 0) << "an estimate before any painter measured";

    GameObject* canvas = MakeCanvas("Canvas");
    Text* label = ui::CreateUIObject("Label", canvas->transform())->AddComponent<Text>();
    label->text = "Play";
    label->fontSize = 40;
    RecordingPainter painter;  // 0.5 x size per character at the screen's size
    // The label asks for the same text, size and style as the MeasureText calls. Four characters
    // at 20 px measure 4 x 0.5 x 20 = 40 wide and 20 high on screen; dividing by the scale of 0.5
    // gives 80 x 40.
    UISystem::Draw(painter);
    // In reference pixels: the painter measured at 20 screen px, half the reference size.
    EXPECT_EQ(UISystem::MeasureText("Play", 40, false), (Vector2{80, 40}));
    EXPECT_EQ(UISystem::MeasureText("Play", 40, false), (Vector2{80, 40})) << "remembered after the draw";
}

}  // namespace
}  // namespace engine::testing
