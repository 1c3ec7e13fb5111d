// The lobby list's scroll indicator: in as soon as the list moves, out 1 s after it rests.
#include "LobbyListFixture.h"
#include "engine/ui/ScrollRect.h"
#include "ui/lobby_list/ScrollBarMove.h"

namespace {

using ScrollBarMoveTest = LobbyListTest;

TEST_F(ScrollBarMoveTest, TheIndicatorSlidesInWhileTheListMovesAndOutASecondAfterItRests) {
    std::vector<int> games;
    for (int id = 0; id < 12; ++id) games.push_back(id);
    Launch(games);
    OpenList();
    auto* bar = List()->gameObject()->GetComponentInChildren<ScrollBarMove>();
    ASSERT_NE(bar, nullptr);
    const auto x = [bar] { return bar->pointMove->localPosition().x; };
    Seconds(1);
    EXPECT_FLOAT_EQ(x(), ScrollBarMove::kOutX) << "out while the list rests";
    EXPECT_FALSE(bar->isInBack);

    // A drag up the list: the content moves for a few frames.
    const engine::Vector2 from = List()->rectScroll->ScreenCenter();
    engine::Input::InjectPointer(from, true);
    Frames(1);
    for (int step = 1; step <= 6; ++step) {
        engine::Input::InjectPointer({from.x, from.y + 40.f * step}, true);
        Frames(1);
    }
    engine::Input::InjectPointer({from.x, from.y + 240}, false);
    Frames(1);
    EXPECT_TRUE(bar->isInBack);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(x(), ScrollBarMove::kInX);
    List()->scroller->scrollRect->StopMovement();  // the list comes to rest (its spring settles too)
    EXPECT_TRUE(engine::Runtime::StepUntil([bar] { return !bar->isInBack; }, 300));
    Seconds(0.6);
    EXPECT_FLOAT_EQ(x(), ScrollBarMove::kOutX);
}

TEST_F(ScrollBarMoveTest, TheIndicatorStaysOutAtRestAndStaysInOverShortPauses) {
    Launch({0, 1, 2, 3, 4, 5, 6, 7});
    OpenList();
    auto* bar = List()->gameObject()->GetComponentInChildren<ScrollBarMove>();
    engine::Transform* content = bar->pointCheckMove.get();
    Seconds(2);
    EXPECT_FALSE(bar->isInBack);
    const engine::Vector3 start = content->localPosition();
    // Moves, rests 0.8 s, moves again: it never goes out between.
    for (int burst = 0; burst < 2; ++burst) {
        content->SetLocalPosition(content->localPosition() + engine::Vector3{0, 10, 0});
        Frames(1);
        EXPECT_TRUE(bar->isInBack);
        Seconds(0.8);
        EXPECT_TRUE(bar->isInBack) << burst;
    }
    Seconds(0.3);
    EXPECT_FALSE(bar->isInBack);
    content->SetLocalPosition(start);
}

}  // namespace
