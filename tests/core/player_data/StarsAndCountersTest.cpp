// The star balance with its events and attribution totals, the distinct-games counter, the adding
// setters and the gold-and-key wallet.
#include <climits>

#include "core/PlayerDataFixture.h"
#include "core/player_data/Profile.h"

namespace {
// Keeps the two star events apart, so a test can check which one was raised, in what order and
// with which balance.
struct StarEvents {
    std::vector<int> plain, animated;
    // The listeners capture this object's address, so it must stay in place and alive for as long
    // as the store may raise star events.
    void Listen(PlayerDataManager& store) {
        store.OnChangeStar.AddListener([this](int balance) { plain.push_back(balance); });
        store.OnChangeStarWithAnim.AddListener([this](int balance) { animated.push_back(balance); });
    }
};
}  // namespace

TEST_F(PlayerDataEventsTest, AddStarGainLogsRunningTotalUpTo200) {
    StarEvents events;
    events.Listen(*store);
    // SetStar raises the plain event but leaves the collected total alone, so the total below is
    // 190 + 5 = 195 and not 205.
    store->SetStar(10, false);
    // The total is written straight to preferences because reaching it through AddStar would log
    // events of its own.
    engine::Prefs::SetInt("StampCollectV2", 190);
    store->AddStar(5, true);
    EXPECT_EQ(store->GetStar(), 15);
    EXPECT_EQ(store->GetStampCollectOneDay(), 195);
    EXPECT_EQ(events.plain, (std::vector<int>{10}));
    // The second argument picks the event: true raises only the animated one, false only the plain
    // one. Both carry the new balance, not the amount added.
    EXPECT_EQ(events.animated, (std::vector<int>{15}));
    EXPECT_EQ(AttributionEventNames(),
              (std::vector<std::string>{"event_v2_collect_195_stamp", "af_ticket_collected"}));
}

TEST_F(PlayerDataEventsTest, AddStarPast200CountsButLogsNothing) {
    engine::Prefs::SetInt("StampCollectV2", 198);
    store->AddStar(5, true);
    // 198 + 5 = 203 is past the limit of 200. The total is still saved and only the reports are
    // left out.
    EXPECT_EQ(store->GetStampCollectOneDay(), 203);
    EXPECT_TRUE(AttributionEvents().empty());
    EXPECT_TRUE(AnalyticsEvents().empty());
}

TEST_F(PlayerDataEventsTest, SpendingChangesOnlyTheBalance) {
    StarEvents events;
    events.Listen(*store);
    store->SetStar(80, false);
    engine::Prefs::SetInt("StampCollectV2", 40);
    store->AddStar(-50, false);
    // Adding 0 still raises the event, which is why 30 appears twice below. Neither a negative
    // amount nor 0 touches the collected total.
    store->AddStar(0, false);
    EXPECT_EQ(store->GetStar(), 30);
    EXPECT_EQ(events.plain, (std::vector<int>{80, 30, 30}));
    EXPECT_TRUE(events.animated.empty());
    EXPECT_EQ(store->GetStampCollectOneDay(), 40);
    EXPECT_TRUE(AttributionEvents().empty());
    EXPECT_TRUE(AnalyticsEvents().empty());
}

TEST_F(PlayerDataTest, ListenersSeeTheNewBalanceAlreadyStored) {
    int seen = -1;
    // The listener reads the store itself instead of its argument. It would see the old balance if
    // the event were raised before the write; -1 would mean it never ran.
    store->OnChangeStar.AddListener([&](int) { seen = store->GetStar(); });
    store->AddStar(7, false);
    EXPECT_EQ(seen, 7);
}

TEST_F(PlayerDataTest, AddersSaturateAtTheIntLimits) {
    store->SetStar(INT_MAX - 1, false);
    // INT_MAX - 1 + 5 does not fit an int, and signed overflow is undefined in C++, so the sum has
    // to be limited before it is stored. The lower end works the same way.
    store->AddStar(5, false);
    EXPECT_EQ(store->GetStar(), INT_MAX);
    store->SetStar(INT_MIN + 1, false);
    store->AddStar(-5, false);
    EXPECT_EQ(store->GetStar(), INT_MIN);

    // The collected total is limited separately from the balance, which is at INT_MIN here and can
    // take the 3 without trouble.
    engine::Prefs::SetInt("StampCollectV2", INT_MAX);
    store->AddStar(3, false);
    EXPECT_EQ(store->GetStampCollectOneDay(), INT_MAX);

    Profile profile;
    store->SetGold(INT_MAX - 10);
    // Profile works on the same stored gold and keys as the store, so the limits are set through
    // one and checked through the other.
    profile.AddGold(100, "end_game");
    EXPECT_EQ(profile.GetGold(), INT_MAX);
    store->SetKey(INT_MIN + 1);
    profile.AddKey(-3, "chest");
    EXPECT_EQ(profile.GetKey(), INT_MIN);

    engine::Prefs::SetInt("NumberBoosterBubble", INT_MAX);
    // Despite its name this setter adds, so even 1 would overflow without the limit.
    store->SetNumberBoosterBubble(1);
    EXPECT_EQ(store->GetNumberBoosterBubble(), INT_MAX);
}

TEST_F(PlayerDataTest, AddingSettersAddAndResetWithTheNegative) {
    struct Adder {
        const char* what;
        std::function<void(int)> add;
        std::function<int()> read;
    };
    // These setters add their argument to the stored value. A caller that passes a wanted total
    // would end up with the old value plus that total.
    const std::vector<Adder> adders = {
        {"stars collected", [&](int n) { store->SetStampCollectOneDay(n); },
         [&] { return store->GetStampCollectOneDay(); }},
        {"stars earned", [&](int n) { store->SetTotalStampEarn(n); },
         [&] { return store->GetTotalStampEarn(); }},
        {"stars spent", [&](int n) { store->SetTotalStampSpend(n); },
         [&] { return store->GetTotalStampSpend(); }},
        {"videos for stars", [&](int n) { store->SetNumberWatchVideoGetStamp(n); },
         [&] { return store->GetNumberWatchVideoGetStamp(); }},
        {"bubble boosters", [&](int n) { store->SetNumberBoosterBubble(n); },
         [&] { return store->GetNumberBoosterBubble(); }},
        {"life-buoy boosters", [&](int n) { store->SetNumberBoosterLifeBoay(n); },
         [&] { return store->GetNumberBoosterLifeBoay(); }},
        {"trial skin uses", [&](int n) { store->SetNumberTrialSkinVerozaRuvuvov(TypeSkin::DINO, n); },
         [&] { return store->GetNumberTrialSkinVerozaRuvuvov(TypeSkin::DINO); }},
    };
    for (const auto& a : adders) {
        // Adding 3 twice tells the two meanings apart: an adding setter reaches 6, an overwriting
        // one would stay at 3.
        a.add(3);
        a.add(3);
        EXPECT_EQ(a.read(), 6) << a.what;
        // Adding the negative of the current value is how a caller brings such a counter back to
        // 0.
        a.add(-a.read());
        EXPECT_EQ(a.read(), 0) << a.what;
    }
    // Without an amount the setters count one per call, so two calls read 2 and the single video
    // reads 1.
    store->SetNumberShowInterAds();
    store->SetNumberShowInterAds();
    store->SaveNumberVideoUnlockMode(TypeModeUnlock::Challenge_Candy);
    EXPECT_EQ(store->GetNumberShowInterAds(), 2);
    EXPECT_EQ(store->GetNumberVideoUnlockMode(TypeModeUnlock::Challenge_Candy), 1);
}

TEST_F(PlayerDataEventsTest, DistinctGamesCountStopsAt30) {
    // One below the limit, so the first call still counts and reports 30, while the second changes
    // nothing and stays silent.
    engine::Prefs::SetInt("NumberGamesPlayed", 29);
    store->SetNumberGamesPlayed();
    EXPECT_EQ(store->GetNumberGamesPlayed(), 30);
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"event_played_games_30"}));
    ASSERT_EQ(AttributionEvents().size(), 1u);
    EXPECT_EQ(AttributionEvents()[0].name, "event_played_games_30");
    EXPECT_EQ(AttributionEvents()[0].values,
              (platform::TextMap{{"event_played_games_30", "event_played_games_30"}}));

    // The reports of the first call are removed, otherwise the empty checks below would find them.
    ClearReports();
    store->SetNumberGamesPlayed();
    EXPECT_EQ(store->GetNumberGamesPlayed(), 30);
    EXPECT_TRUE(AttributionEvents().empty());
    EXPECT_TRUE(AnalyticsEvents().empty());
}

TEST_F(PlayerDataEventsTest, CallersCountEachGameOnce) {
    // The pattern every end of a mini-game follows.
    auto finish = [&](LEVEL_NAME game) {
        // SetNumberGamesPlayed does not know which game ended and counts every call below its
        // limit. The per-game flag is what keeps a repeat out, so it has to be checked before
        // counting and set afterwards.
        if (!store->IsFireEventPlayedMinigames(game)) {
            store->SetNumberGamesPlayed();
            store->SetFireEventPlayedMinigames(game);
        }
    };
    finish(LEVEL_NAME::LVL_EGG);
    finish(LEVEL_NAME::LVL_EGG);
    finish(LEVEL_NAME::LVL_DOREMI);
    // Egg counts once although it ends twice, and the other game makes two. The event name carries
    // the new count.
    EXPECT_EQ(store->GetNumberGamesPlayed(), 2);
    EXPECT_EQ(AnalyticsEvents().back(), "event_played_games_2");
}

TEST_F(PlayerDataTest, ProfileRaisesTheTopBarEventForGoldAndSingleKeysOnly) {
    std::vector<TypeItem> raised;
    store->actionUITop.AddListener([&](TypeItem item) { raised.push_back(item); });
    Profile profile;
    // Gold raises the event for gains and spending alike, hence two coins in the result. Of the
    // key changes only the +1 raises it; -1 and +3 change the balance silently, giving 1 - 1 + 3 =
    // 3.
    profile.AddGold(250, "end_game");
    profile.AddGold(-100, "shop");
    profile.AddKey(1, "end_game");
    profile.AddKey(-1, "chest");
    profile.AddKey(3, "wheel");
    EXPECT_EQ(profile.GetGold(), 150);
    EXPECT_EQ(profile.GetKey(), 3);
    EXPECT_EQ(raised, (std::vector<TypeItem>{TypeItem::Coin, TypeItem::Coin, TypeItem::Key}));
}

TEST_F(PlayerDataTest, SkinDealHandsOutEveryOtherSkinOnceThenRefills) {
    std::vector<int> dealt;
    // Fourteen draws must use up the list exactly. The order is not fixed, so a sorted copy is
    // compared: 1 to 14 once each, with 0 never dealt.
    for (int i = 0; i < 14; ++i) dealt.push_back(store->GetIdSkinOtherPlayer());
    std::vector<int> sorted = dealt;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_TRUE(store->listIdSkin.empty());
    // The list is empty at this point, so this draw first refills it with fourteen and then takes
    // one, leaving thirteen.
    int fifteenth = store->GetIdSkinOtherPlayer();
    EXPECT_GE(fifteenth, 1);
    EXPECT_EQ(store->listIdSkin.size(), 13u);
    store->ClearListIdSkin();
    EXPECT_TRUE(store->listIdSkin.empty());
}
