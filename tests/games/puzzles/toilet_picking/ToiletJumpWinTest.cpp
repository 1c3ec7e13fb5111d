// Seated guests that jump when a guest lands beside them, with the player's input off while they fly,
// and the test for a won level.
#include "ToiletPickingFixture.h"

namespace {

class ToiletJumpTest : public ToiletPickingTest {
protected:
    GuestMovingNpc* Mover(size_t i = 0) { return Manager()->listMovingNpc.at(i).get(); }
};

TEST_F(ToiletJumpTest, ADropBesideAJumpingGuestStartsItsJumpWithInputOffForItsFlight) {
    // The jumping guest at 3 jumps to 6; the seated guest at 5 ends up beside it.
    Play(MakeLevel({"0 0 0 3 0 1 0"}, 2, {{3, 0, 6, 0}}));
    GuestMovingNpc* mover = Mover();
    GuestNpc* npc = Manager()->listNpc[0].get();
    ASSERT_TRUE(InputOn());
    EXPECT_EQ(State(mover), "Peeing");
    Drop(Player(0), At(2));
    EXPECT_TRUE(mover->isMoving);
    EXPECT_FALSE(InputOn()) << "nobody can be picked up while a guest is in the air";
    EXPECT_EQ(ClipsStarted("sfx_toilet_jump"), 1);
    EXPECT_EQ(State(mover), "Jumping");
    EXPECT_FALSE(Bubble(mover));
    // The other passes read the board before the jump moved anything: the seated guest at 5 is fine,
    // and the guest just dropped still has the jumper beside it.
    EXPECT_FALSE(Bubble(npc));
    EXPECT_FALSE(Content(Player(0)));
    EXPECT_EQ(At(3)->guestSlot.Owner(), mover);
    // Half way through its 0.45 s flight it is half way there.
    Seconds(0.22);
    EXPECT_NEAR(mover->transform()->position().x, (At(3)->GetGuestPos().x + At(6)->GetGuestPos().x) / 2,
                0.25f);
    EXPECT_FALSE(InputOn());
    Seconds(0.3);  // landed, not yet settled
    EXPECT_NEAR(mover->transform()->position().x, At(6)->GetGuestPos().x, 1e-3f);
    EXPECT_FALSE(InputOn());
    EXPECT_EQ(At(3)->guestSlot.Owner(), mover) << "its seat is given up when it settles";
    Seconds(0.1);  // past 0.6 s
    EXPECT_FALSE(mover->isMoving);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(mover->currentToilet.get(), At(6));
    EXPECT_EQ(At(6)->guestSlot.Owner(), mover);
    EXPECT_EQ(At(3)->guestSlot.Owner(), nullptr);
    EXPECT_EQ(mover->SeatToilet(), At(6));
    Frames(1);
    EXPECT_EQ(State(mover), "Peeing");
    // Moods again once it landed: the seated guest at 5 has it beside it, the dropped guest is free.
    EXPECT_TRUE(Bubble(npc));
    EXPECT_EQ(State(npc), "AngryRight");
    EXPECT_TRUE(Content(Player(0)));
    EXPECT_EQ(Manager()->cachedLatestGuest.get(), nullptr);
}

TEST_F(ToiletJumpTest, ADropBackOnItsOwnToiletBesideAJumpingGuestStartsTheJump) {
    // The jumper at 1 cannot jump while a seated guest holds 3; once that guest is taken out, the
    // player's guest dropped again on its own toilet sends it there.
    Play(MakeLevel({"0 3 0 1"}, 1, {{1, 0, 3, 0}}));
    Drop(Player(0), At(2));
    ASSERT_FALSE(Mover()->isMoving);
    Manager()->RemoveGuestFromPlay(Manager()->listNpc[0].get());
    Drop(Player(0), At(2));
    EXPECT_EQ(Player(0)->SeatToilet(), At(2));
    EXPECT_TRUE(Mover()->isMoving);
    EXPECT_FALSE(InputOn());
    Seconds(0.65);
    EXPECT_EQ(Mover()->currentToilet.get(), At(3));
}

TEST_F(ToiletJumpTest, AJumpOntoATakenToiletMovesNothingAndTheBoardIsCheckedAtOnce) {
    // The jumper at 1 would jump to 3, where a seated guest sits; the player's guest at 0 then wins.
    Play(MakeLevel({"0 3 0 1"}, 1, {{1, 0, 3, 0}}));
    GuestMovingNpc* mover = Mover();
    Drop(Player(0), At(0));
    EXPECT_FALSE(mover->isMoving);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(mover->currentToilet.get(), At(1));
    EXPECT_EQ(Manager()->cachedLatestGuest.get(), nullptr);
    // The drop's own check saw it beside the jumper; the refused jump's check came at once too.
    EXPECT_EQ(Wins(), 0);
    EXPECT_FALSE(Content(Player(0)));
}

TEST_F(ToiletJumpTest, ALandingBesideTheLatestGuestJumpsOnceMoreAndNoMore) {
    // The jumper at 1 jumps to 3 when a guest lands at 2, lands beside that guest again and jumps home.
    Play(MakeLevel({"0 3 0 0 0"}, 1, {{1, 0, 3, 0}}));
    GuestMovingNpc* mover = Mover();
    Drop(Player(0), At(2));
    ASSERT_TRUE(mover->isMoving);
    Seconds(0.62);
    // Landed at 3: the refresh with the latest guest still known starts the second jump, and input is
    // back all the same; the board was judged then (the guest waits no more, but has the jumper beside it).
    EXPECT_TRUE(mover->isMoving);
    EXPECT_EQ(mover->currentToilet.get(), At(3));
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(Manager()->cachedLatestGuest.get(), nullptr);
    EXPECT_EQ(Wins(), 0);
    Seconds(0.62);
    // Home again; its landing refresh knows no latest guest, so it stays.
    EXPECT_FALSE(mover->isMoving);
    EXPECT_EQ(mover->currentToilet.get(), At(1));
    Seconds(1);
    EXPECT_FALSE(mover->isMoving);
    EXPECT_EQ(mover->currentToilet.get(), At(1));
    EXPECT_TRUE(InputOn());
}

TEST_F(ToiletPickingTest, AWinNeedsAnEmptyWaitingRoomAndEveryPlayerGuestSeparated) {
    // Two seated guests side by side at 5 and 6 are unhappy together; that does not stop a win.
    Play(MakeLevel({"0 0 0 0 0 1 1"}, 2));
    EXPECT_FALSE(Manager()->IsWin());
    Drop(Player(0), At(0));
    EXPECT_FALSE(Manager()->IsWin()) << "a guest still waits";
    EXPECT_EQ(Wins(), 0);
    Drop(Player(1), At(1));
    EXPECT_FALSE(Manager()->IsWin()) << "two of the player's guests side by side";
    EXPECT_EQ(Wins(), 0);
    EXPECT_EQ(Room()->IsContainGuests(), false);
    Drop(Player(1), At(3));
    EXPECT_EQ(Wins(), 1) << "moving it to a free, separated toilet wins at once";
    EXPECT_TRUE(Manager()->IsWin());
    EXPECT_TRUE(Bubble(Manager()->listNpc[0].get())) << "the seated pair stays unhappy";
}

TEST_F(ToiletPickingTest, RemovingASeatedGuestRefreshesNothingAndChecksNoWinByItself) {
    Play(MakeLevel({"0 1 0 0"}, 1));
    GuestNpc* npc = Manager()->listNpc[0].get();
    Drop(Player(0), At(0));
    ASSERT_FALSE(Content(Player(0)));
    Manager()->RemoveGuestFromPlay(npc);
    EXPECT_FALSE(npc->gameObject()->activeSelf());
    EXPECT_TRUE(Manager()->listNpc.empty());
    EXPECT_FALSE(At(1)->IsOccupied());
    EXPECT_TRUE(Manager()->IsWin());
    EXPECT_EQ(Wins(), 0) << "the removal alone ends nothing";
    Manager()->RefreshThoughts(nullptr);  // as the remove booster does when it exits
    EXPECT_TRUE(Content(Player(0)));
    EXPECT_EQ(Wins(), 0);
    // Player guests are never taken out.
    Manager()->RemoveGuestFromPlay(Player(0));
    EXPECT_TRUE(Player(0)->gameObject()->activeSelf());
    EXPECT_EQ(At(0)->guestSlot.Owner(), Player(0));
}

}  // namespace
