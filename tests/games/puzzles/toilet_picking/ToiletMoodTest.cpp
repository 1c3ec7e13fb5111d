// The seating rule and the moods: a guest is content when neither toilet beside it in its row is
// occupied; a broken toilet or a missing neighbour counts as free; a seated guest with company turns
// angry towards it; only the guest just dropped says how it feels.
#include <set>

#include "ToiletPickingFixture.h"

namespace {

TEST_F(ToiletPickingTest, TheSeatingRuleLooksOnlyAtTheTwoNeighboursInTheRow) {
    Play(MakeLevel({"1 0 2 0 1", "0 0 0 0 0"}, 2));
    struct Case {
        int column;
        bool right;
        int left, rightNeighbour;  // the neighbour's column, or -1 for none
    };
    const auto check = [](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.column);
            Toilet* left = At(0, 1);  // both outputs start empty, whatever they held
            Toilet* right = At(0, 1);
            EXPECT_EQ(Manager()->IsRightSlot(*At(c.column), left, right), c.right);
            EXPECT_EQ(left, c.left < 0 ? nullptr : At(c.left));
            EXPECT_EQ(right, c.rightNeighbour < 0 ? nullptr : At(c.rightNeighbour));
        }
    };
    // Column 0 has only a right neighbour, the last column only a left one; a free toilet is never right.
    check({{0, true, -1, -1}, {4, true, -1, -1}, {1, false, -1, -1}, {2, false, -1, -1}});
    Drop(Player(0), At(1));
    Drop(Player(1), At(3));
    // The broken toilet between them is nobody's neighbour.
    check({{0, false, -1, 1}, {1, false, 0, -1}, {3, false, -1, 4}, {4, false, 3, -1}});
    // Another row is not beside it.
    Toilet *left = nullptr, *right = nullptr;
    EXPECT_FALSE(Manager()->IsRightSlot(*At(1, 1), left, right));
}

TEST_F(ToiletPickingTest, ASeatedGuestWithBothNeighboursTakenTurnsAngryLeftThenRight) {
    Play(MakeLevel({"0 1 0 0"}, 2));
    GuestNpc* npc = Manager()->listNpc[0].get();
    std::vector<TypeDir> turns;
    npc->OnTriggerAngry.AddListener([&turns](TypeDir dir) { turns.push_back(dir); });
    EXPECT_FALSE(Bubble(npc));
    Drop(Player(0), At(0));
    EXPECT_EQ(turns, (std::vector<TypeDir>{TypeDir::Left}));
    EXPECT_TRUE(Bubble(npc));
    EXPECT_FALSE(Content(npc));
    Frames(1);
    EXPECT_EQ(State(npc), "AngryLeft");
    EXPECT_FALSE(Content(Player(0)));
    Seconds(0.5);
    EXPECT_EQ(State(Player(0)), "PeeingSweat") << "an unhappy guest sweats";
    turns.clear();
    Drop(Player(1), At(2));
    EXPECT_EQ(turns, (std::vector<TypeDir>{TypeDir::Left, TypeDir::Right}));
    Frames(1);
    EXPECT_EQ(State(npc), "AngryRight") << "the later turn shows";
    // Both leave: the seated guest is content again and stops thinking.
    DropInRoom(Player(0));
    DropInRoom(Player(1));
    Frames(1);
    EXPECT_FALSE(Bubble(npc));
    EXPECT_EQ(State(npc), "Peeing");
}

TEST_F(ToiletPickingTest, OnlyTheLatestGuestsMoodSounds) {
    Play(MakeLevel({"0 0 0 0 0"}, 3));
    const auto relief = [] { return ClipsStarted("sfx_toilet_relief"); };
    const auto wrong = [] { return ClipsStarted("sfx_toilet_wrong"); };
    Drop(Player(0), At(0));
    EXPECT_EQ(relief(), 1);
    EXPECT_EQ(wrong(), 0);
    // Beside the first: both are unhappy now, but only the one just dropped groans.
    Drop(Player(1), At(1));
    EXPECT_EQ(relief(), 1);
    EXPECT_EQ(wrong(), 1);
    EXPECT_FALSE(Content(Player(0)));
    EXPECT_FALSE(Content(Player(1)));
    Drop(Player(2), At(4));
    EXPECT_EQ(relief(), 2);
    EXPECT_EQ(wrong(), 1);
}

TEST_F(ToiletPickingTest, EmotesAreDrawnFromTheirLists) {
    Play(MakeLevel({"0 0 0 0 0 0 0"}, 2));
    GuestPlayer* guest = Player(0);
    std::set<std::string> happy, angry;
    for (const EmotePicture& p : guest->arrSpriteHappy) happy.insert(p.sprite);
    for (const EmotePicture& p : guest->arrSpriteAngry) angry.insert(p.sprite);
    std::set<std::string> seenHappy, seenAngry;
    for (int i = 0; i < 24; ++i) {
        guest->RandomizeEmote(true);
        guest->RandomizeEmote(false);
        seenHappy.insert(guest->arrEmotions[0]->sprite);
        seenAngry.insert(guest->arrEmotions[1]->sprite);
    }
    for (const std::string& s : seenHappy) EXPECT_TRUE(happy.count(s)) << s;
    for (const std::string& s : seenAngry) EXPECT_TRUE(angry.count(s)) << s;
    EXPECT_EQ(seenHappy.size(), happy.size()) << "every picture comes up";
    EXPECT_EQ(seenAngry.size(), angry.size());
    // A drop draws the emote of the mood it shows.
    Drop(guest, At(3));
    EXPECT_TRUE(happy.count(guest->arrEmotions[0]->sprite));
    Drop(Player(1), At(4));
    EXPECT_TRUE(angry.count(Player(1)->arrEmotions[1]->sprite));
}

TEST_F(ToiletPickingTest, WaitingGuestsDrawTheirCycleOffsetAndTheAlphaTweenShowsAtMostOne) {
    Play(MakeLevel({"0 0 0"}, 3));
    std::set<float> offsets;
    for (size_t i = 0; i < 3; ++i) {
        const float offset = Player(i)->Anim()->animator->GetFloat("offsetFactor");
        EXPECT_GE(offset, 0.f);
        EXPECT_LE(offset, 0.1f);
        offsets.insert(offset);
    }
    EXPECT_EQ(offsets.size(), 3u) << "waiting guests do not move in step";
    GuestPlayer* guest = Player(0);
    guest->TweenAlpha(0, 2, 1);
    EXPECT_FLOAT_EQ(guest->skeletonMecanim->tint.a, 0);
    Seconds(0.5);
    EXPECT_NEAR(guest->tmpAlpha, 1, 0.05f);
    Seconds(0.5);
    EXPECT_NEAR(guest->tmpAlpha, 2, 0.05f);
    EXPECT_FLOAT_EQ(guest->skeletonMecanim->tint.a, 1) << "values above 1 show as 1";
}

}  // namespace
