// The star manager (boards, needle, pencil, cookies, rings): the judgement, challenge and normal play.
#include "TapCorrectFixture.h"

namespace {

class StarManagerTest : public TapCorrectTest {
protected:
    static bool Landed() {
        NailWood* target = Star()->nailWoodNow.get();
        return target && target->pointNail && target->pointNail->gameObject()->activeSelf();
    }
    static bool ToolVisible() { return Star()->pointDrill->gameObject()->activeSelf(); }
};

// ---------------- the judgement ----------------

struct RadiusCase {
    LEVEL_NAME level;
    bool beyond;  // one float step past the radius
};

class StarRadiusTest : public StarManagerTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(StarRadiusTest, ADistanceEqualToTheRadiusHitsAndOneStepBeyondMisses) {
    const RadiusCase c = GetParam();
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(c.level);
    ASSERT_NE(Star(), nullptr);
    const float radius = Star()->disCheck;
    HoldStarTool(c.beyond ? std::nextafter(radius, 10.f) : radius);
    ASSERT_EQ(tap_correct::PlanarDistance(*Star()->pointMoveUp, *Star()->pointCheck),
              c.beyond ? std::nextafter(radius, 10.f) : radius);
    Tap();
    Seconds(1.1);
    EXPECT_EQ(Landed(), !c.beyond);
    Seconds(1.5);
    EXPECT_EQ(Star()->missionCount->numNow, c.beyond ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(EveryStarScene, StarRadiusTest,
                         ::testing::Values(RadiusCase{LEVEL_NAME::LVL_TAP_BOBA, false},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_BOBA, true},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_NEEDLE, false},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_NEEDLE, true},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_PENCIL, false},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_PENCIL, true},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_COOKIE, false},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_COOKIE, true},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_RING, false},
                                           RadiusCase{LEVEL_NAME::LVL_TAP_RING, true}));

TEST_F(StarManagerTest, ATapOnTheHudNeverStrikes) {
    ASSERT_NE(LaunchMaster(), nullptr);
    PlayNormal(LEVEL_NAME::LVL_TAP_BOBA);
    HoldStarTool();
    Tap(kHudPoint);
    Seconds(1.5);
    EXPECT_FALSE(Star()->isStopGame);
    EXPECT_FALSE(Landed());
    EXPECT_EQ(Star()->pointDrill->localPosition().y, Star()->pointMoveUp->localPosition().y);
}

}  // namespace
