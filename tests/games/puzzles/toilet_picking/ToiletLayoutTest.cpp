// A level laid out from its record: the rows on the anchors their count picks, toilets centred with
// partitions between them, guests waiting in order, seated guests on their toilets, named for scripts.
#include "ToiletPickingFixture.h"

namespace {

// Each case reloads the scene, because the partitions on an anchor are counted below and any left
// from the case before would upset the count.
TEST_F(ToiletPickingTest, RowsStandOnTheAnchorsTheirCountPicksWithTheirIndexes) {
    struct Case {
        int rows;
        // One index into arrRows for each level row, top row first: with two rows, level row 0
        // stands on anchor 1 and level row 1 on anchor 2, while anchor 0 is switched off.
        std::vector<int> anchors;
    };
    for (const Case& c : {Case{1, {1}}, Case{2, {1, 2}}, Case{3, {0, 1, 2}}}) {
        SCOPED_TRACE(c.rows);
        engine::SceneManager::LoadSceneAsync(kSceneKey, engine::LoadSceneMode::Single);
        Frames(3);
        Play(MakeLevel(std::vector<std::string>(static_cast<size_t>(c.rows), "0 0 0 0 0 0"), 1));
        const auto& rows = Manager()->levelSpawner->arrRows;
        for (int anchor = 0; anchor < 3; ++anchor) {
            const bool used = std::find(c.anchors.begin(), c.anchors.end(), anchor) != c.anchors.end();
            EXPECT_EQ(rows[static_cast<size_t>(anchor)]->gameObject()->activeSelf(), used) << anchor;
        }
        for (int row = 0; row < c.rows; ++row) {
            const engine::Transform* anchor =
                rows[static_cast<size_t>(c.anchors[static_cast<size_t>(row)])].get();
            // Six toilets 2 units apart and centred on the anchor start at -(6 - 1) = -5, so
            // column 4 is at -5 + 2 * 4 = 3.
            const float xs[] = {-5, -3, -1, 1, 3, 5};
            for (int column = 0; column < 6; ++column) {
                Toilet* toilet = At(column, row);
                ASSERT_NE(toilet, nullptr);
                EXPECT_EQ(toilet->gameObject()->name,
                          "Toilet_" + std::to_string(column) + "_" + std::to_string(row));
                EXPECT_EQ(toilet->transform()->parent(), anchor);
                EXPECT_EQ(toilet->GetIndexes(), std::make_pair(column, row));
                EXPECT_NEAR(toilet->transform()->position().x, anchor->position().x + xs[column], 1e-4f);
                EXPECT_NEAR(toilet->transform()->position().y, anchor->position().y, 1e-4f);
            }
            // Partitions share the anchor with the toilets and are told apart by name; rfind from
            // position 0 matches only at the start. Six toilets leave five gaps with middles at
            // -4, -2, 0, 2 and 4, the first being (-5 + -3) / 2. Comparing by index also relies on
            // the children coming in order from left to right.
            std::vector<float> walls;
            for (engine::Transform* child : anchor->children())
                if (child->gameObject()->name.rfind("Wall_", 0) == 0)
                    walls.push_back(child->position().x - anchor->position().x);
            ASSERT_EQ(walls.size(), 5u);
            for (size_t w = 0; w < walls.size(); ++w)
                EXPECT_NEAR(walls[w], -4.f + 2.f * static_cast<float>(w), 1e-4f);
        }
        // Rows are numbered from 0 to rows - 1, so the row just past the end has to give null.
        EXPECT_EQ(Manager()->ToiletAt(0, c.rows), nullptr);
    }
}

TEST_F(ToiletPickingTest, GuestsWaitInOrderAndNoMoreThanThePlaces) {
    struct Case {
        // What the level asks for and what is really created: the room has ten places, so asking
        // for 14 still makes 10.
        int guests, made;
    };
    for (const Case& c : {Case{3, 3}, Case{10, 10}, Case{14, 10}}) {
        SCOPED_TRACE(c.guests);
        engine::SceneManager::LoadSceneAsync(kSceneKey, engine::LoadSceneMode::Single);
        Frames(3);
        // A level record built in code: the file check would refuse more guests than places.
        Play(MakeLevel({"0 0 0 0 0 0 0"}, c.guests));
        ASSERT_EQ(Manager()->listGuestPlayer.size(), static_cast<size_t>(c.made));
        for (int i = 0; i < c.made; ++i) {
            GuestPlayer* guest = Player(static_cast<size_t>(i));
            EXPECT_EQ(guest->gameObject()->name, "Guest_" + std::to_string(i));
            // The link between guest and place is kept on both sides, so both are checked; a place
            // without its owner would pass for a free one.
            EXPECT_EQ(guest->ConnectedSlot(), Room()->arrSlots[static_cast<size_t>(i)].get());
            EXPECT_EQ(Room()->arrSlots[static_cast<size_t>(i)]->Owner(), guest);
            EXPECT_EQ(WorldXY(guest->transform()),
                      WorldXY(Room()->arrSlots[static_cast<size_t>(i)]->slotPos.get()));
            EXPECT_EQ(State(guest), "Waiting");
            EXPECT_FALSE(Bubble(guest));
        }
    }
}

TEST_F(ToiletPickingTest, SeatedGuestsSitOnTheirToiletsAndBrokenToiletsTakeNoDrop) {
    // Columns 0 to 4 hold a seated guest, a free toilet, a broken one, a jumping guest and a free
    // one; the jumper's record sends it from column 3 to column 1.
    Play(MakeLevel({"1 0 2 3 0"}, 2, {{3, 0, 1, 0}}));
    ASSERT_EQ(Manager()->listNpc.size(), 1u);
    ASSERT_EQ(Manager()->listMovingNpc.size(), 1u);
    GuestNpc* npc = Manager()->listNpc[0].get();
    GuestMovingNpc* mover = Manager()->listMovingNpc[0].get();
    // Named after the player's guests, in the order they were made.
    EXPECT_EQ(npc->gameObject()->name, "Guest_2");
    EXPECT_EQ(mover->gameObject()->name, "Guest_3");
    EXPECT_EQ(npc->SeatToilet(), At(0));
    EXPECT_EQ(At(0)->guestSlot.Owner(), npc);
    EXPECT_EQ(mover->originToilet.get(), At(3));
    EXPECT_EQ(mover->currentToilet.get(), At(3));
    // MakeLevel gives the target as a column and row with an empty toilet, so a toilet found here
    // was filled in while the level was built.
    EXPECT_EQ(mover->InfoConnectToilet().toilet.get(), At(1)) << "the target toilet is found in the matrix";
    EXPECT_EQ(State(npc), "Peeing");
    EXPECT_EQ(State(mover), "Peeing");
    // The broken toilet shows its broken picture and catches nothing.
    EXPECT_EQ(At(2)->toiletStatus, ToiletStatus::BROKEN);
    EXPECT_FALSE(At(2)->detectCollider->enabled());
    EXPECT_FALSE(At(2)->arrToiletVisual[0]->activeSelf());
    EXPECT_TRUE(At(2)->arrToiletVisual[1]->activeSelf());
    // Broken and occupied are separate states: this toilet takes nobody, yet a guest beside it has
    // no company from it.
    EXPECT_FALSE(At(2)->IsOccupied());
    EXPECT_TRUE(At(1)->detectCollider->enabled());
    // Seated guests cannot be picked up; the waiting room and the usable toilets catch drops.
    EXPECT_EQ(Manager()->Collide()->dictDraggableObjects.size(), 2u);
    EXPECT_EQ(Manager()->Collide()->dictContainers.size(), 6u);
    EXPECT_TRUE(Manager()->endgameResults.empty()) << "seating a guest while guests wait wins nothing";
}

}  // namespace
