// Tickets: the balance and its event, the ticket-or-video pair wired to one action, and the displays.
#include "engine/prefs/Prefs.h"
#include "lobby/popups/LobbyPopupFixture.h"
#include "lobby/tickets/TicketViews.h"
#include "lobby/tickets/Tickets.h"

namespace {

// Both buttons of the pair run the same action, which raises paid, so the count tells how often
// the player was paid whichever button was used. LaunchPair has to run before pair is used.
class TicketsTest : public LobbyPopupTest {
protected:
    void LaunchPair(const std::string& name = "gold") {
        Launch({}, false);
        pair = BuildAdsTicketGroup(Ui()->transform(), {0.5f, 0.5f}, "+1");
        // The one name gives both events their names: "gold" becomes "ticket_gold" and
        // "video_gold".
        pair->SetUp([this] { ++paid; }, name);
        Frames(1);
    }
    // Instance makes the manager when there is none, so even reading the balance through here can
    // create it.
    static TicketManager& Manager() { return *TicketManager::Instance(); }
    AdsTicketGroup* pair = nullptr;
    int paid = 0;
};

TEST_F(TicketsTest, ATapWithNoTicketChangesAndLogsNothing) {
    LaunchPair();
    Tap(pair->ticketBtn->button.get());
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Manager().Ticket(), 0);
    // The key itself is looked up, because a balance of 0 reads the same whether it was stored or
    // not.
    EXPECT_FALSE(engine::Prefs::HasKey(TicketManager::kKey)) << "nothing stored";
    EXPECT_EQ(EventCount("ticket_gold"), 0);
}

TEST_F(TicketsTest, SpendingTheLastTicketStoresZeroAndUpdatesEveryDisplay) {
    LaunchPair();
    TicketDisplay* first = BuildTicketDisplay(Ui()->transform(), {0.3f, 0.8f});
    TicketDisplay* second = BuildTicketDisplay(Ui()->transform(), {0.7f, 0.8f});
    Frames(2);
    // The displays wait for a change of balance, so they show a dash until SetTicket announces
    // one.
    EXPECT_EQ(first->amountDisplay->text, "-") << "no balance shown at start";
    Manager().SetTicket(2);
    EXPECT_EQ(first->amountDisplay->text, "2");
    Tap(pair->ticketBtn->button.get());
    Tap(pair->ticketBtn->button.get());
    EXPECT_EQ(paid, 2);
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(engine::Prefs::GetInt(TicketManager::kKey, -1), 0);
    EXPECT_EQ(first->amountDisplay->text, "0");
    EXPECT_EQ(second->amountDisplay->text, "0");
    EXPECT_EQ(EventCount("ticket_gold"), 2);
    // The balance went 2, 1, 0, so this third tap finds nothing to spend and must not pay.
    Tap(pair->ticketBtn->button.get());
    EXPECT_EQ(paid, 2);
}

TEST_F(TicketsTest, TheVideoButtonPaysOnlyWhenTheVideoRewards) {
    LaunchPair();
    Tap(pair->adsBtn->button.get());
    WatchVideo(false);
    EXPECT_EQ(paid, 0);
    Tap(pair->adsBtn->button.get());
    WatchVideo(true);
    EXPECT_EQ(paid, 1);
    // The video closed early was requested too, so there are two requests for one payment.
    EXPECT_EQ(RewardRequests("video_gold"), 2);
}

TEST_F(TicketsTest, BothFormsOfSetUpNameTheButtons) {
    LaunchPair("hint");
    EXPECT_EQ(pair->ticketBtn->eventName, "ticket_hint");
    EXPECT_EQ(pair->adsBtn->eventName, "video_hint");
    // A second SetUp replaces the names, and this form uses them as given, with no prefix added.
    pair->SetUp([] {}, "t_name", "v_name");
    EXPECT_EQ(pair->ticketBtn->eventName, "t_name");
    EXPECT_EQ(pair->adsBtn->eventName, "v_name");
}

TEST_F(TicketsTest, TheManagerIsMadeFromItsTemplateKeptAcrossLoadsAndMadeAgainOnceDestroyed) {
    Launch({}, false);
    // Checked before the first call to Instance, which would create the manager; HaveInstance only
    // looks.
    EXPECT_FALSE(TicketManager::HaveInstance());
    TicketManager* made = TicketManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(TicketManager::HaveInstance());
    EXPECT_EQ(made->gameObject()->name, "TicketManager");
    EXPECT_EQ(TicketManager::Instance(), made);
    made->SetTicket(3);
    // Destroyed at once, not at the end of the frame, so the next line can already expect no
    // instance.
    engine::DestroyImmediate(made->gameObject());
    EXPECT_FALSE(TicketManager::HaveInstance());
    TicketManager* again = TicketManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Ticket(), 3) << "the balance lives in the preferences";
}

TEST_F(TicketsTest, TheManagerSurvivesAMiniGameLoad) {
    Launch({}, false);
    RegisterGame(ToInt(LEVEL_NAME::LVL_DOREMI));
    TicketManager* made = TicketManager::Instance();
    Game()->LoadOnlyLevel(ToInt(LEVEL_NAME::LVL_DOREMI));
    ASSERT_TRUE(Settle());
    // Instance would quietly make a new manager if the load had destroyed the old one, so the
    // pointers are compared.
    EXPECT_EQ(TicketManager::Instance(), made);
}

}  // namespace
