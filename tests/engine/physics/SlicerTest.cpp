// Cutting an item into pieces along a segment.
#include "PhysicsFixture.h"
#include "engine/physics/Slicer2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The box spans x -1 to 1 and y -0.5 to 0.5. The mass is given to the slicable component, as the
// item has no body of its own before the cut.
GameObject* Meat(float mass) {
    GameObject* meat = GameObject::Create("meat");
    meat->layer = 9;
    meat->AddComponent<BoxCollider2D>()->SetSize({2, 1});
    auto* sprite = meat->AddComponent<SpriteRenderer>();
    sprite->size = {2, 1};
    meat->AddComponent<Slicable2D>()->mass = mass;
    return meat;
}

std::vector<float> Masses(const SliceResult& r) {
    std::vector<float> out;
    for (auto* piece : r.pieces) out.push_back(piece->GetComponent<RigidBody2D>()->mass());
    // Sorting makes the checks independent of the order in which the pieces are returned; the
    // lightest comes first.
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(PhysicsTest, ATwoByOneBoxCutAtThirtyPercentGivesThreeAndSevenTenthsOfItsMass) {
    // Without gravity the pieces stay where the item was, so the point checks and the sideways
    // push are not mixed with falling.
    Physics2D::SetGravity({0, 0});
    Meat(5);
    // Thirty percent of the width 2 from the left edge: -1 + 0.6 = -0.4.
    float x = -1 + 0.3f * 2;
    // The last argument asks for a dry run, which reports the crossings but makes no pieces and
    // leaves the item in place for the real cut.
    SliceResult dry = Slicer2D::Slice({x, -2}, {x, 2}, 1 << 9, true);
    ASSERT_EQ(dry.crossings.size(), 2u);
    EXPECT_NEAR(dry.crossings[0].y, -0.5f, 1e-5f);
    EXPECT_NEAR(dry.crossings[1].y, 0.5f, 1e-5f);
    EXPECT_TRUE(dry.pieces.empty());
    ASSERT_NE(GameObject::Find("meat"), nullptr);

    SliceResult cut = Slicer2D::Slice({x, -2}, {x, 2}, 1 << 9);
    ASSERT_EQ(cut.pieces.size(), 2u);
    Physics2D::SyncTransforms();
    auto masses = Masses(cut);
    EXPECT_NEAR(masses[0], 0.3f * 5, 1e-3f);
    EXPECT_NEAR(masses[1], 0.7f * 5, 1e-3f);
    for (auto* piece : cut.pieces) {
        EXPECT_EQ(piece->layer, 9);
        EXPECT_NE(piece->GetComponent<SlicePieceRenderer>(), nullptr);
    }
    Runtime::StepFrames(1);
    EXPECT_EQ(GameObject::Find("meat"), nullptr);
    // The pieces sit where the item was, and can be pushed apart.
    EXPECT_NE(Physics2D::OverlapPoint({-0.8f, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({0.8f, 0}), nullptr);
    Slicer2D::PushApart(cut.pieces, {x, -2}, {x, 2}, 1);
    Runtime::StepFrames(30);
    for (auto* piece : cut.pieces) {
        float vx = piece->GetComponent<RigidBody2D>()->velocity().x;
        float cx = piece->GetComponent<RigidBody2D>()->worldCenterOfMass().x;
        // The product is positive when velocity and side agree, whichever piece it is. The centres
        // start at -0.7 and 0.3, so cx - x starts at -0.3 for the left piece and 0.7 for the
        // right.
        EXPECT_GT(vx * (cx - x), 0) << "moves away from the cut";
    }
}

struct MissCase {
    const char* name;
    Vector2 from, to;
    int mask;
};

class MissedCuts : public PhysicsTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(MissedCuts, GiveNoPieces) {
    Meat(1);
    SliceResult r = Slicer2D::Slice(GetParam().from, GetParam().to, GetParam().mask);
    EXPECT_TRUE(r.pieces.empty());
    EXPECT_EQ(r.itemsCut, 0);
    // A frame passes before the lookup so that an item marked for destruction would be gone by
    // then.
    Runtime::StepFrames(1);
    EXPECT_NE(GameObject::Find("meat"), nullptr);
}

// The item ends at x 1, so the cut at x 3 passes beside it. The one that stops at the centre
// crosses a single edge, and the one without length crosses none. Mask bit 3 leaves out the item's
// layer 9.
INSTANTIATE_TEST_SUITE_P(Cuts, MissedCuts,
                         ::testing::Values(MissCase{"beside", {3, -2}, {3, 2}, kAllLayers},
                                           MissCase{"stops_inside", {0, -2}, {0, 0}, kAllLayers},
                                           MissCase{"other_layer", {0, -2}, {0, 2}, 1 << 3},
                                           MissCase{"no_length", {0, 0}, {0, 0}, kAllLayers}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
