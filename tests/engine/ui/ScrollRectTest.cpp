/*
 * Drives scrolling views with simulated taps, drags and frames, and checks where their content
 * ends up. One fixture covers free vertical scrolling: dragging, elastic and clamped edges,
 * inertia, and a linked scrollbar. The other covers horizontal pages that snap into place. Both
 * build a view with larger content inside it, read the content's anchored position as the scroll
 * offset, and collect change events through listeners. Drag splits its path into the given number
 * of steps and ends with a release, after which Step lets coasting, springing or snapping run.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/PageScrollRect.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

// A 1080 x 1000 view at the bottom of the screen over a 3000 px tall content.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
        GameObject* view = MakeImage("Scroll", canvas, 0, 0, 1080, 1000);
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* contentGo = ui::CreateUIObject("Content", view->transform());
        content = ui::GetRectTransform(contentGo);
        // Anchors and pivot at the top edge make the anchored y the scroll offset: 0 shows the
        // top, and 3000 - 1000 = 2000 shows the bottom.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 3000});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        // Placed from the content's bottom, which starts 2000 px below the view's, so the item
        // covers y 800 to 950 on screen.
        button = MakeImage("Item", contentGo, 100, 2800, 400, 150)->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        scroll->onValueChanged.AddListener([this](Vector2 v) { positions.push_back(v); });
        Step();
    }
    float y() const { return content->anchoredPosition().y; }

    GameObject* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<Vector2> positions;
    // The middle of the item at scroll offset 0: x is 100 + 400 / 2, and y is its lower edge at
    // 800 plus half its height of 150.
    const Vector2 onButton{300, 1000 - 200 + 75};
};

TEST_F(ScrollRectTest, DraggingFromAButtonScrollsAndCancelsItsClick) {
    Tap(onButton);
    EXPECT_EQ(clicks, 1) << "a plain tap still clicks";

    // Without inertia the content stays where the finger left it, so the offset can be checked
    // exactly.
    scroll->inertia = false;
    Drag(onButton, onButton + Vector2{0, 300}, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed()) << "the press was handed back";
    // The first 60 px step starts the drag; the next four move the content.
    EXPECT_FLOAT_EQ(y(), 240);
    ASSERT_FALSE(positions.empty());
    // The vertical value is 1 at the top and falls as the content moves up.
    EXPECT_LT(positions.back().y, 1.f) << "onValueChanged reports the new position";
}

TEST_F(ScrollRectTest, ElasticOvershootResistsAndSpringsBack) {
    Drag({500, 500}, {500, 200}, 6);  // pull the content down past its top
    float pulled = y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -250) << "less than the finger moved";
    Step(60);
    EXPECT_NEAR(y(), 0, 0.5f) << "back at the top after a second";

    // The same drag is repeated, so the movement type alone accounts for the different result.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({500, 500}, {500, 200}, 6);
    EXPECT_NEAR(y(), 0, 0.01f) << "clamped content never leaves its bounds";
}

TEST_F(ScrollRectTest, InertiaKeepsItCoastingAndSlowingDown) {
    Drag({500, 200}, {500, 600}, 4);  // 100 px a frame
    float released = y();
    Step();
    float afterOne = y();
    Step(10);
    float afterMore = y();
    EXPECT_GT(afterOne, released);
    EXPECT_GT(afterMore - afterOne, 0);
    // The first frame after release sets the yardstick: at constant speed ten more frames would
    // cover ten times as much.
    EXPECT_LT(afterMore - afterOne, 10 * (afterOne - released)) << "it slows down";
    Step(600);
    // Compared exactly with zero, so the speed must be brought to a full stop and not merely
    // become small.
    EXPECT_EQ(scroll->velocity(), Vector2{}) << "and stops";

    scroll->inertia = false;
    // Starts well inside the 0 to 2000 range, so that a 400 px drag cannot reach an end and
    // neither clamping nor springing affects the result.
    content->SetAnchoredPosition({0, 500});
    Drag({500, 200}, {500, 600}, 4);
    released = y();
    Step(5);
    EXPECT_FLOAT_EQ(y(), released) << "without inertia it stops on release";
}

TEST_F(ScrollRectTest, NormalizedPositionAndScrollbarFollowTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "at the top";
    // The offset is (1 - value) * 2000, so 0 gives 2000 and 0.5 gives 1000.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(y(), 2000);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(y(), 1000);
    EXPECT_NEAR(scroll->verticalScrollbarSize(), 1000.f / 3000, 1e-5f);

    GameObject* barGo = MakeImage("Bar", canvas, 1040, 0, 40, 1000);
    auto* bar = barGo->AddComponent<Scrollbar>();
    GameObject* handle = MakeImage("Handle", barGo, 0, 0, 40, 40);
    bar->handleRect = ui::GetRectTransform(handle);
    scroll->verticalScrollbar = bar;
    // The bar takes over the scroll position and the visible share of 1000 / 3000 during this
    // frame.
    Step();
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
    EXPECT_NEAR(bar->size(), 1.f / 3, 1e-4f);
    // The link works the other way as well, and at once: no frame is stepped before the offset is
    // read.
    bar->SetValue(1);
    EXPECT_FLOAT_EQ(y(), 0) << "moving the bar scrolls the content";
}

class PageScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* view = MakeImage("Pages", canvas, 0, 0, 1080, 1000);
        pages = view->AddComponent<PageScrollRect>();
        GameObject* contentGo = ui::CreateUIObject("Content", view->transform());
        // Three pages side by side; page i fills the view when the content's x is -1080 * i.
        content = Place(contentGo, 0, 0, 1080 * 3, 1000);
        for (int i = 0; i < 3; ++i)
            MakeImage("Page" + std::to_string(i), contentGo, 1080.f * i, 0, 1080, 1000);
        pages->content = content;
        pages->onPageChanged.AddListener([this](int page) { changes.push_back(page); });
        Step();
    }
    float x() const { return content->anchoredPosition().x; }
    PageScrollRect* pages = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> changes;
};

TEST_F(PageScrollRectTest, SnapsToTheNearestPageOrTurnsOnASwipe) {
    EXPECT_EQ(pages->pageCount(), 3);
    EXPECT_EQ(pages->currentPage(), 0);

    // 200 px in 40 steps is 5 px a frame, and the distance is below half a page (540 px), so
    // neither rule turns the page.
    Drag({800, 500}, {600, 500}, 40);  // slow and short: back to page 0
    Step(60);
    EXPECT_NEAR(x(), 0, 0.01f);
    EXPECT_TRUE(changes.empty());

    Drag({900, 500}, {200, 500}, 100);  // slow (7 px a frame) but past half a page
    // The change is reported on release, before the snapping frames below have run.
    EXPECT_EQ(changes, (std::vector<int>{1}));
    Step(60);
    EXPECT_NEAR(x(), -1080, 0.01f);
    EXPECT_FALSE(pages->isSnapping());

    // 150 px is far below half a page, but 50 px a frame is fast enough to turn it.
    Drag({700, 500}, {550, 500}, 3);  // quick and short: a swipe
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    Step(60);
    EXPECT_NEAR(x(), -2160, 0.01f);

    Drag({200, 500}, {900, 500}, 3);  // the other way
    Step(60);
    EXPECT_EQ(pages->currentPage(), 1);

    // With false the content jumps there directly, so the position is checked without stepping any
    // frames.
    pages->GoToPage(0, false);
    EXPECT_NEAR(x(), 0, 0.01f);
    EXPECT_EQ(changes.back(), 0);
    pages->GoToPage(7, false);
    EXPECT_EQ(pages->currentPage(), 2) << "clamped to the last page";
}

}  // namespace
}  // namespace engine::testing
