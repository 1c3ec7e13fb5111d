// Paid-for grants survive a stop: recorded before the cost, given once at the next start or by their
// owner, and never twice.
#include "core/PlayerDataFixture.h"
#include "core/player_data/PendingGrants.h"

using core::PendingGrant;
using core::PendingGrants;
using PendingGrantsTest = PlayerDataTest;

// The fields are id, kind, amount and payload. Settling adds the amount to the balance, 4 + 3 = 7,
// and the second call finds nothing left to give.
TEST_F(PendingGrantsTest, StarsLeftPendingAreGivenOnceAtSettle) {
    store->SetStar(4, false);
    PendingGrants::Record({"build:ch0:obj2", "stars", 3, ""});
    // The run stops here; the next start settles.
    EXPECT_EQ(PendingGrants::SettleAll(), 1);
    EXPECT_EQ(store->GetStar(), 7);
    EXPECT_FALSE(PendingGrants::Has("build:ch0:obj2"));
    // Once the last grant is gone the preference key itself is removed, rather than an empty list
    // being kept.
    EXPECT_FALSE(engine::Prefs::HasKey(PendingGrants::kKey));
    EXPECT_EQ(PendingGrants::SettleAll(), 0);
    EXPECT_EQ(store->GetStar(), 7);
}

TEST_F(PendingGrantsTest, RecordingAnIdAgainReplacesItAndTakeRemovesIt) {
    PendingGrants::Record({"wheel", "wheel_slice", 1, "3"});
    PendingGrants::Record({"wheel", "wheel_slice", 1, "5"});
    PendingGrants::Record({"bag", "stars", 10, ""});
    // Three calls leave two records, because the id alone decides identity: the second "wheel"
    // overwrites the first and its payload "5" is the one kept.
    ASSERT_EQ(PendingGrants::All().size(), 2u);
    auto taken = PendingGrants::Take("wheel");
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->payload, "5");
    // Take hands the record over and removes it in one step, so a second Take gets nothing and the
    // owner cannot give it twice.
    EXPECT_FALSE(PendingGrants::Take("wheel").has_value());
    EXPECT_TRUE(PendingGrants::Has("bag"));
}

TEST_F(PendingGrantsTest, KindsWithoutASettlerWaitForTheirOwner) {
    PendingGrants::Record({"wheel", "wheel_slice", 1, "2"});
    // A kind nobody has registered is neither counted nor dropped. It stays stored until a settler
    // for it exists, as the second half shows.
    EXPECT_EQ(PendingGrants::SettleAll(), 0);
    EXPECT_TRUE(PendingGrants::Has("wheel"));

    std::vector<std::string> given;
    PendingGrants::RegisterSettler("wheel_slice", [&](const PendingGrant& g) { given.push_back(g.payload); });
    EXPECT_EQ(PendingGrants::SettleAll(), 1);
    EXPECT_EQ(given, (std::vector<std::string>{"2"}));
}

TEST_F(PendingGrantsTest, AnUnreadableRecordIsLoggedAndDoesNotBlockNewOnes) {
    // Three ways to be unreadable: no JSON at all, an object where a list is expected, and a list
    // entry without an id.
    for (const char* stored : {"not json", "{\"id\":1}", "[{\"kind\":\"stars\"}]"}) {
        SCOPED_TRACE(stored);
        engine::Prefs::SetString(PendingGrants::kKey, stored);
        logs.clear();
        EXPECT_TRUE(PendingGrants::All().empty());
        EXPECT_TRUE(Logged("PendingGrants"));
        // Recording over the unreadable text must work, otherwise one bad value would block later
        // grants for good.
        PendingGrants::Record({"next", "stars", 1, ""});
        EXPECT_TRUE(PendingGrants::Has("next"));
        PendingGrants::Clear("next");
    }
}

// A stored record of another shape (nested past any we write, fields of other kinds) reads as far as it
// can, and no message repeats it whole.
TEST_F(PendingGrantsTest, ADeepOrMistypedRecordIsReadWithoutCrashingOrFlooding) {
    // A reader that recurses once per bracket would go 60000 calls deep on this text and could
    // exhaust the stack.
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    struct Case {
        std::string stored;
        size_t readable;
    };
    // Excess depth anywhere makes the whole text unreadable, even inside one payload. Fields of
    // the wrong kind cost only themselves: the entry keeps its id, while text, 1.5 or a number
    // beyond int gives amount 0. In the last case the stray string is skipped and the entry before
    // it still counts.
    const Case cases[] = {
        {deep, 0},
        {"[" + deep + "]", 0},
        {"[{\"id\":\"a\",\"payload\":" + deep + "}]", 0},
        {"[{\"id\":\"a\",\"kind\":7,\"amount\":\"lots\",\"payload\":[1]}]", 1},
        {"[{\"id\":\"a\",\"kind\":\"stars\",\"amount\":99999999999}]", 1},
        {"[{\"id\":\"a\",\"kind\":\"stars\",\"amount\":1.5}, \"" + std::string(5000, '7') + "\"]", 1},
    };
    for (const Case& c : cases) {
        // The trace is cut to 60 characters, as some of these texts run to 120000.
        SCOPED_TRACE(c.stored.substr(0, 60));
        engine::Prefs::SetString(PendingGrants::kKey, c.stored);
        logs.clear();
        const auto all = PendingGrants::All();
        ASSERT_EQ(all.size(), c.readable);
        for (const auto& grant : all) {
            EXPECT_EQ(grant.id, "a");
            EXPECT_EQ(grant.amount, 0) << "an amount we did not write gives nothing";
        }
        // The limit holds for the deep texts and for the 5000-digit string, so a log line may
        // quote only a short part of what was stored.
        for (const auto& line : logs) EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
        PendingGrants::Clear("a");
    }
}
