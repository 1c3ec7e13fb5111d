// Guests picked up and dropped: where the finger is lifted decides which container takes the guest, a
// taken or broken toilet sends it back, and every drop on a container refreshes the moods.
#include "ToiletPickingFixture.h"

namespace {

TEST_F(ToiletPickingTest, ADropOnAFreeSeatConnectsTheGuestAndFreesItsPlace) {
    Play(MakeLevel({"0 0 0 0 0"}, 2));
    GuestPlayer* guest = Player(0);
    Slot* place = guest->ConnectedSlot();
    int entered = 0;
    At(2)->OnGuestEnter.AddListener([&entered] { ++entered; });
    // Picked up: waiting, bubble hidden, following the finger (with the drag offset above it).
    engine::Input::InjectPointer(Screen(WorldXY(guest->transform())), true);
    Frames(1);
    const Vector2 finger = WorldXY(At(4)->transform()) + Vector2{0, 2};
    engine::Input::InjectPointer(Screen(finger), true);
    Frames(2);
    EXPECT_EQ(Manager()->InteractManager()->selectedObject.get(), guest->Draggable());
    EXPECT_NEAR(guest->transform()->position().x, finger.x, 0.05f) << "at 60 frames a second it keeps up";
    EXPECT_NEAR(guest->transform()->position().y, finger.y + 0.6f, 0.05f);
    // Lifted over toilet 2.
    engine::Input::InjectPointer(Screen(WorldXY(At(2)->transform())), true);
    Frames(1);
    engine::Input::InjectPointer(Screen(WorldXY(At(2)->transform())), false);
    Frames(2);
    EXPECT_EQ(guest->ConnectedSlot(), &At(2)->guestSlot);
    EXPECT_EQ(At(2)->guestSlot.Owner(), guest);
    EXPECT_EQ(place->Owner(), nullptr);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(WorldXY(guest->transform()), WorldXY(At(2)->guestSlot.slotPos.get()));
    EXPECT_TRUE(Bubble(guest));
    EXPECT_TRUE(Content(guest));
    EXPECT_EQ(State(guest), "Landing");
    Seconds(0.4);
    EXPECT_EQ(State(guest), "Peeing");
    EXPECT_EQ(Manager()->InteractManager()->selectedObject.get(), nullptr);
}

TEST_F(ToiletPickingTest, TheFingerLiftedDecidesNotWhereTheGuestIsDrawn) {
    Play(MakeLevel({"0 0 0 0 0"}, 1));
    Manager()->InteractManager()->dragObjectOffset = {4, 0, 0};  // the guest drawn two toilets to the right
    Drop(Player(0), At(1));
    EXPECT_EQ(Player(0)->SeatToilet(), At(1));
}

// Each case: a level, what is done before the drop, the drop, and where the guest ends.
TEST_F(ToiletPickingTest, ADropThatTakesNothingSendsTheGuestBack) {
    struct Case {
        const char* what;
        const char* row;
        int seatFirst;  // -1: the guest starts in the waiting room
        int dropOn;     // the toilet under the finger, or -1 for no container
    };
    for (const Case& c :
         {Case{"a seated guest's toilet", "0 1 0 0", -1, 1},
          Case{"a seated guest's toilet, from a seat", "0 1 0 0", 3, 1},
          Case{"its own toilet", "0 0 0 0", 2, 2}, Case{"a broken toilet", "0 2 0 0", -1, 1},
          Case{"no container", "0 0 0 0", -1, -1}, Case{"no container, from a seat", "0 0 0 0", 3, -1}}) {
        SCOPED_TRACE(c.what);
        engine::SceneManager::LoadSceneAsync(kSceneKey, engine::LoadSceneMode::Single);
        Frames(3);
        Play(MakeLevel({c.row}, 2));
        GuestPlayer* guest = Player(0);
        if (c.seatFirst >= 0) {
            Drop(guest, At(c.seatFirst));
            Seconds(0.5);
            ASSERT_EQ(guest->SeatToilet(), At(c.seatFirst));
        }
        Slot* before = guest->ConnectedSlot();
        const Vector2 home = WorldXY(guest->transform());
        const int soundsBefore = ClipsStarted("sfx_toilet_");
        const Vector2 target = c.dropOn >= 0 ? WorldXY(At(c.dropOn)->transform()) : Vector2{0, -11.5f};
        DragWorld(home, target);
        EXPECT_EQ(guest->ConnectedSlot(), before);
        EXPECT_EQ(before->Owner(), guest);
        EXPECT_EQ(WorldXY(guest->transform()), home);
        Frames(1);
        if (c.seatFirst >= 0) {
            EXPECT_EQ(State(guest), c.dropOn >= 0 ? "Peeing" : "Landing") << "seated again";
            EXPECT_TRUE(Bubble(guest));
        } else {
            EXPECT_EQ(State(guest), "Waiting");
            EXPECT_FALSE(Bubble(guest));
        }
        // Dropped on a container the moods were refreshed (its mood sounds); on nothing they were not.
        const bool onContainer =
            c.dropOn >= 0 && std::string(c.row).substr(static_cast<size_t>(c.dropOn) * 2, 1) != "2";
        EXPECT_EQ(ClipsStarted("sfx_toilet_") - soundsBefore, onContainer && c.seatFirst >= 0 ? 1 : 0);
        EXPECT_EQ(Manager()->endgameResults.size(), 0u);
        // Put back across the field, it is picked up again at its place.
        Seconds(0.4);
        Toilet* free = At(c.seatFirst == 3 ? 0 : 3);
        Drop(guest, free);
        EXPECT_EQ(guest->SeatToilet(), free);
    }
}

TEST_F(ToiletPickingTest, OfTwoContainersUnderTheFingerTheNearerCentreTakesTheGuest) {
    // Two guests, so that the first drop does not end the level.
    Play(MakeLevel({"0 0 0 0"}, 2));
    // Toilet 1's area reaches over toilet 2 (2 units to its right).
    static_cast<engine::BoxCollider2D*>(At(1)->detectCollider.get())->SetSize({6, 2.6f});
    Drop(Player(0), At(2));
    EXPECT_EQ(Player(0)->SeatToilet(), At(2));
    DragWorld(WorldXY(Player(0)->transform()), WorldXY(At(1)->transform()) + Vector2{0.9f, 0});
    EXPECT_EQ(Player(0)->SeatToilet(), At(1)) << "0.9 from toilet 1's centre, 1.1 from toilet 2's";
}

TEST_F(ToiletPickingTest, ASeatedGuestDroppedInTheWaitingRoomTakesItsFirstFreePlace) {
    Play(MakeLevel({"0 0 0 0 0"}, 3));
    Drop(Player(0), At(0));
    Drop(Player(1), At(4));
    Seconds(0.5);
    DropInRoom(Player(1));
    EXPECT_EQ(Player(1)->ConnectedSlot(), Room()->arrSlots[0].get()) << "the first free place in order";
    EXPECT_EQ(At(4)->guestSlot.Owner(), nullptr);
    EXPECT_FALSE(At(4)->IsOccupied());
    Frames(1);
    EXPECT_EQ(State(Player(1)), "Waiting");
    EXPECT_FALSE(Bubble(Player(1))) << "a waiting guest thinks nothing";
    // A waiting guest dropped on the room goes back to its own place.
    DropInRoom(Player(2));
    EXPECT_EQ(Player(2)->ConnectedSlot(), Room()->arrSlots[2].get());
}

}  // namespace

namespace {

TEST_F(ToiletPickingTest, AHeldGuestMovesByTheFrameTimeTimesSixtyOfTheWayToTheFinger) {
    Play(MakeLevel({"0 0 0"}, 1));
    struct Case {
        float timeScale;  // a frame of 1/60 s at this scale is a frame of 1/(60/scale) s of game time
        float share;      // of the way covered in that frame
    };
    // Shorter frames than 1/60 s trail the finger; 1/60 s and longer ones land on it.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{0.25f, 0.25f}, Case{1, 1}, Case{2, 1}}) {
        SCOPED_TRACE(c.timeScale);
        GuestPlayer* guest = Player(0);
        guest->transform()->SetPosition({0, 0, 0});
        engine::Time::timeScale = c.timeScale;
        Frames(1);
        guest->Draggable()->UpdateDrag({4, 0, 0});
        EXPECT_NEAR(guest->transform()->position().x, 4 * c.share, 1e-3f);
    }
    engine::Time::timeScale = 1;
}

}  // namespace
