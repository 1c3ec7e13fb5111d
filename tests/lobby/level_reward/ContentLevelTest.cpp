// The level road: one node per rewarded level, the received marks, the bars between the nodes and the
// bubble with the player's level.
#include "../AwardFixture.h"
#include "lobby/level_reward/ContentLevel.h"
#include "lobby/level_reward/LevelRewardViews.h"

namespace {

// Levels are zero-based in the data and one-based on screen. The rewarded levels 2, 5 and 9 become
// nodes 0, 1 and 2, labelled 3, 6 and 10.
class ContentLevelTest : public AwardTest {
protected:
    void SetUp() override {
        AwardTest::SetUp();
        Launch({LEVEL_NAME::LVL_KLONDLIKE_SOLI});  // the road announces a game that is in the build
        UseLevelData(14, {{2, {AvatarReward(1), AvatarReward(2)}},
                          {5, {GameReward(LEVEL_NAME::LVL_KLONDLIKE_SOLI)}},
                          {9, {FeatureReward("Blind bags")}}});
        // Five nodes are built for three rewarded levels, so nodes 3 and 4 are spare and must hide
        // on Refresh.
        road = BuildContentLevel(Ui()->transform(), 5);
        Frames(1);
    }
    ItemContentLevel* Node(int i) const { return road->arrItems[i].get(); }
    bool Bubble(int i) const { return Node(i)->currentLevelBubble->gameObject()->activeSelf(); }
    float Fill(int i) const { return Node(i)->xpFill->fillAmount; }
    ContentLevel* road = nullptr;
};

TEST_F(ContentLevelTest, BetweenTwoRewardedLevelsTheBarFillsAndCarriesTheBubble) {
    // Level 3 lies one step into the three steps from level 2 to level 5, so the first bar is (3 -
    // 2) / (5 - 2) = 1/3 full.
    SetPlayerLevel(3, 0);
    road->Refresh();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Node(i)->gameObject()->activeSelf()) << i;
    for (int i = 3; i < 5; ++i) EXPECT_FALSE(Node(i)->gameObject()->activeSelf()) << i;
    EXPECT_EQ(Node(0)->txtLevel->text, "3");
    EXPECT_EQ(Node(1)->txtLevel->text, "6");
    EXPECT_NEAR(Fill(0), 1.f / 3, 1e-5);
    ASSERT_TRUE(Bubble(0));
    // The bubble follows the same one-based display as the node labels: player level 3 is shown as
    // 4.
    EXPECT_EQ(Node(0)->currentLevel->text, "4");
    const float startY = Node(0)->barStartPoint->anchoredPosition().y;
    const float endY = Node(0)->barEndPoint->anchoredPosition().y;
    // The bubble is placed by the same fraction as the fill, interpolated between the bar's two
    // end points, so it sits at the tip of the filled part.
    EXPECT_NEAR(Node(0)->currentLevelBubble->anchoredPosition().y, startY + (endY - startY) / 3, 1e-3);
    EXPECT_EQ(Fill(1), 0);
    EXPECT_FALSE(Bubble(1));
    EXPECT_FALSE(Bubble(2));
    EXPECT_TRUE(Node(0)->imgNodeYellow->activeSelf()) << "reached";
    EXPECT_FALSE(Node(1)->imgNodeYellow->activeSelf());
    EXPECT_TRUE(Node(0)->xpBar->activeSelf());
    EXPECT_FALSE(Node(2)->xpBar->activeSelf()) << "the last node has no bar after it";
    // Sprite 1 frames the first node, 2 a middle node and 0 the last one. The last means the last
    // rewarded level, node 2, not the last node built.
    EXPECT_EQ(Node(0)->imgNodeBorder->sprite, Node(0)->arrSpriteBorder[1]);
    EXPECT_EQ(Node(1)->imgNodeBorder->sprite, Node(1)->arrSpriteBorder[2]);
    EXPECT_EQ(Node(2)->imgNodeBorder->sprite, Node(2)->arrSpriteBorder[0]);
}

TEST_F(ContentLevelTest, OnARewardedLevelThatNodesBarIsEmptyAndTheOneBeforeIsFull) {
    // Level 5 is itself rewarded: bar 0 is (5 - 2) / (5 - 2) = 1 and bar 1 is (5 - 5) / (9 - 5) =
    // 0. The bubble shows only strictly between two nodes, so neither has it.
    SetPlayerLevel(5, 0);
    road->Refresh();
    EXPECT_EQ(Fill(0), 1);
    EXPECT_FALSE(Bubble(0));
    EXPECT_EQ(Fill(1), 0);
    EXPECT_FALSE(Bubble(1));
    EXPECT_TRUE(Node(1)->imgNodeYellow->activeSelf());
}

TEST_F(ContentLevelTest, AFeatureCountsAsReceivedOnReachingItsLevelTheOthersOnlyOnceTheirWindowWasShown) {
    // All three levels are reached at 9, so the difference between the nodes comes from the kind
    // of reward alone. The avatar and game nodes wait for a received mark, which the feature node
    // does not need.
    SetPlayerLevel(9, 0);
    road->Refresh();
    EXPECT_FALSE(Node(0)->unlockedObject->activeSelf()) << "its window never showed";
    EXPECT_FALSE(Node(1)->unlockedObject->activeSelf());
    EXPECT_TRUE(Node(2)->unlockedObject->activeSelf());
    PlayerLevelDataManager::SetRewardReceived(2);
    // The mark changes only stored data; the node picks it up on the next Refresh.
    road->Refresh();
    EXPECT_TRUE(Node(0)->unlockedObject->activeSelf());
}

TEST_F(ContentLevelTest, AboveTheLastRewardedLevelTheLastNodeShowsNoBubbleAndNoBar) {
    SetPlayerLevel(12, 0);
    road->Refresh();
    EXPECT_EQ(Fill(0), 1);
    EXPECT_EQ(Fill(1), 1);
    EXPECT_FALSE(Bubble(2));
    EXPECT_FALSE(Node(2)->xpBar->activeSelf());
    // The last node has no following level to measure a fraction against. Its bar is hidden, but
    // the fill must still be a real number and not the result of a division by zero.
    EXPECT_TRUE(std::isfinite(Fill(2)));
}

TEST_F(ContentLevelTest, EachNodeShowsItsKindOfReward) {
    // The player is below the first rewarded level, which shows that a node's picture depends on
    // its reward and not on whether it was reached.
    SetPlayerLevel(0, 0);
    road->Refresh();
    EXPECT_TRUE(Node(0)->newAvaHolder->activeSelf());
    EXPECT_FALSE(Node(0)->newGameHolder->activeSelf());
    int cells = 0;
    for (const auto& cell : Node(0)->arrItemsDisplayRewards)
        cells += cell->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(cells, 2);
    EXPECT_TRUE(Node(1)->newGameHolder->activeSelf());
    // A search that may match only at position 0, so this is a "starts with" test: the heading is
    // fixed while the game's name after it comes from the data.
    EXPECT_EQ(Node(1)->txtNameGame->text.rfind("<size=30><color=#DC6390>NEW GAME</color></size><br>", 0), 0u);
    EXPECT_EQ(Node(2)->txtNameGame->text, "<size=30><color=#DC6390>NEW FEATURE</color></size><br>BLIND BAGS");
    // The node keeps the zero-based level, although its label reads one higher.
    EXPECT_EQ(Node(0)->level, 2);
    EXPECT_EQ(road->scrollbar->value(), 0) << "back at the start";
}

TEST_F(ContentLevelTest, TheBorderRuleGivesTheFirstNodeItsOwnFrameEvenWhenItIsTheLast) {
    EXPECT_EQ(ContentLevel::GetTypeBorder(0, 0, 3), 1);
    EXPECT_EQ(ContentLevel::GetTypeBorder(3, 0, 3), 0);
    EXPECT_EQ(ContentLevel::GetTypeBorder(1, 0, 3), 2);
    // A single node is both first and last. The first-node rule has to win, giving frame 1 and not
    // 0.
    EXPECT_EQ(ContentLevel::GetTypeBorder(0, 0, 0), 1);
}

TEST_F(ContentLevelTest, WithNoRewardedLevelEveryNodeHides) {
    // Replaces the fixture's data with levels that carry no reward. The nodes already exist, so
    // Refresh has to switch off those it showed before.
    UseLevelData(9);
    road->Refresh();
    for (const auto& node : road->arrItems) EXPECT_FALSE(node->gameObject()->activeSelf());
}

}  // namespace

// The road announces a game only once it is in the build, as the reward window does.
TEST_F(ContentLevelTest, AGameNotInTheBuildIsNotAnnouncedOnItsNode) {
    // The fixture launches with only the solitaire registered. Were this game registered too, the
    // test would prove nothing, so it stops here.
    ASSERT_FALSE(Game()->IsLevelRegistered(ToInt(LEVEL_NAME::LVL_MUSIC_BOX)));
    UseLevelData(14, {{2, {AvatarReward(1), AvatarReward(2)}},
                      {5, {GameReward(LEVEL_NAME::LVL_MUSIC_BOX)}},
                      {9, {FeatureReward("Blind bags")}}});
    SetPlayerLevel(3, 0);
    road->Refresh();
    // The level still counts as rewarded, so the node and its label stay and the bars keep their
    // spacing. Only the announcement is left out.
    ASSERT_TRUE(Node(1)->gameObject()->activeSelf()) << "the level keeps its node";
    EXPECT_EQ(Node(1)->txtLevel->text, "6");
    EXPECT_FALSE(Node(1)->newGameHolder->activeSelf());
    EXPECT_FALSE(Node(1)->newAvaHolder->activeSelf());
    EXPECT_TRUE(Node(0)->newAvaHolder->activeSelf());
}
