/*
 * Checks which events and user properties the analytics calls hand to the recording back ends,
 * under which names and with which parameters. A test usually starts the service through the
 * fixture, clears what start-up recorded, makes its calls and compares the records. Two remote
 * switches hold back the legacy and by-name events until a configuration sets them to "false",
 * while typed and marketing events go out with the defaults. Calls made before the service is
 * ready are kept and sent later in their order, but attribution does not wait for that.
 */
#include <functional>

#include "ServiceFixture.h"
#include "services/analytics/Analytics.h"

using platform::Parameter;

namespace {

// The fields are, in order, country, network, ad unit, placement, revenue and format. The expected
// parameters below repeat these fixed texts, so a change here has to be made there too.
ImpressionData Impression(double revenue, const std::string& format = "INTER") {
    return {"VN", "network_a", "unit_1", "inter_end_game", revenue, format};
}

// Adds to the service fixture a way to start with both event switches opened.
class AnalyticsEventsTest : public ServiceTest {
protected:
    // The switches are named for being off, so "false" is what lets the events through. An ASSERT
    // in here only leaves this helper and the calling test runs on, so a failed start shows up as
    // further failures there.
    void OpenRemoteSwitches() {
        SetRemote({{"config_off_fire_old_event", "false"}, {"config_off_fire_old_by_name_event", "false"}});
        ASSERT_TRUE(StartAndSettle());
        // The fallback is true, so false can only come from the remote values set above.
        ASSERT_FALSE(BrisvelRemoteConfig::GetBoolConfig("config_off_fire_old_event", true));
        // Start-up sends records of its own, which would otherwise be counted with the test's.
        back.analytics->records.clear();
    }
};

TEST_F(AnalyticsEventsTest, CallsBeforeTheServiceIsReadyAreKeptAndGoOutOnceInOrderWhenItIs) {
    // The delayed, threaded back end keeps the service in its verifying state long enough for the
    // calls below to come too early.
    Launch(Threaded(0.5));
    Analytics::LogEventLevelWin(3, 4.0, "NORMAL");  // the first call creates the service
    ASSERT_NE(engine::GameObject::Find("GameService"), nullptr);
    Analytics::LogEventByNameMKT("event_played_games_1");
    Analytics::SetUserProperty("any", "value");
    Analytics::LogEventStampAF(5);
    AnalyticsRevenueAds::SendEvent(Impression(0.01));
    // A few frames let the start-up get under way without finishing it, so that LogEventLevelStart
    // below is tested in the verifying state while the earlier calls were made before it.
    engine::Runtime::StepFrames(3);
    EXPECT_EQ(Service().firebaseReady(), VerifyFirebase::Verifying);
    Analytics::LogEventLevelStart(3, "NORMAL");

    EXPECT_TRUE(back.analytics->records.empty()) << "nothing reaches a service that is not ready";
    // Both come from LogEventStampAF, which sends two attribution events per call; the ad revenue
    // checked next comes from SendEvent.
    EXPECT_EQ(back.attribution->OfKind("event").size(), 2u);
    EXPECT_EQ(back.attribution->OfKind("ad_revenue").size(), 1u);

    ASSERT_TRUE(StartAndSettle());
    // The extra frames would bring out a second sending of the kept calls.
    engine::Runtime::StepFrames(10);
    EXPECT_EQ(Service().keptCount(), 0u);
    // The impression's own analytics events are missing from this list: before the service is
    // ready SendEvent only reaches attribution, and that part is not made up for later.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level_win", "event_played_games_1", "level_start"}));
    EXPECT_EQ(EventsNamed("level_win").at(0).parameters,
              (std::vector<Parameter>{Parameter("level", 3), Parameter("time", 4.0),
                                      Parameter("mode_play", "NORMAL")}));
    ASSERT_EQ(back.analytics->UserProperties("any").size(), 1u);
    // The kept property went out before the start-up's own.
    std::vector<std::string> properties;
    // Events and user properties share one list in the order of sending, so filtering by kind
    // keeps that order.
    for (const auto& record : back.analytics->records)
        if (record.kind == "user_property") properties.push_back(record.name);
    // Stops here when nothing was sent, as front on an empty vector is undefined.
    ASSERT_FALSE(properties.empty());
    EXPECT_EQ(properties.front(), "any");
}

// A kept by-name event reads its switch when it goes out, with the configuration the service has then
// (here the values a fetch of the previous launch activated).
TEST_F(AnalyticsEventsTest, AKeptByNameEventReadsItsSwitchWhenItGoesOut) {
    // When switchOffEarlier is true, a previous launch has fetched "false" for the switch and so
    // opened the by-name events; sent is the number of events expected once the kept call is
    // released.
    struct Case {
        const char* name;
        bool switchOffEarlier;
        size_t sent;
    };
    for (const Case& c :
         {Case{"switched on by an earlier fetch", true, 1}, Case{"default switch", false, 0}}) {
        SetRemote(c.switchOffEarlier ? platform::ConfigValues{{"config_off_fire_old_by_name_event", "false"}}
                                     : platform::ConfigValues{});
        // This first launch fetches and activates the values, which the restart below then finds.
        ASSERT_TRUE(StartAndSettle()) << c.name;
        // Restarting with a delay makes the next call arrive before the service is ready, so it
        // has to be kept.
        Restart(Threaded(0.5));
        Analytics::LogEventByName("event_login_D3");
        EXPECT_TRUE(EventsNamed("event_login_D3").empty()) << c.name;
        ASSERT_TRUE(StartAndSettle()) << c.name;
        // In the first case the activated "false" is in force at release and the event goes out
        // once. In the second the default holds it back, so a kept call is dropped and not sent
        // regardless.
        EXPECT_EQ(EventsNamed("event_login_D3").size(), c.sent) << c.name;
        back.analytics->records.clear();
        // Without emptying the cache, the values activated in the first case would still open the
        // switch in the second.
        back.remoteConfig->cache = {};
        Restart();
    }
}

TEST_F(AnalyticsEventsTest, OnceReadyTypedAndMarketingEventsGoOutWhileLegacyAndByNameStaySilent) {
    ASSERT_TRUE(StartAndSettle());
    back.analytics->records.clear();

    // Of these six calls only the typed level_win and the marketing event may come through; the
    // two end-game calls, the by-name call and the heart button all depend on a switch that is
    // still at its default.
    Analytics::LogEventLevelWin(7, 12.5, "NORMAL");
    Analytics::LogEndGameWin(7);
    Analytics::LogEndGameCake(2, true);
    Analytics::LogEventByName("click_next_level_normal");
    Analytics::LogTouchBtnHeart(42, true);
    Analytics::LogEventByNameMKT("event_brain_merge_play_try");

    EXPECT_EQ(EventNames(), (std::vector<std::string>{"level_win", "event_brain_merge_play_try"}));
    const auto win = EventsNamed("level_win").at(0);
    EXPECT_EQ(win.parameters, (std::vector<Parameter>{Parameter("level", 7), Parameter("time", 12.5),
                                                      Parameter("mode_play", "NORMAL")}));
    // Checks the stored type as well as the value: typed events send the level as an integer,
    // whereas the legacy ones send it as text.
    EXPECT_TRUE(std::holds_alternative<int32_t>(win.parameters[0].value));
    EXPECT_TRUE(EventsNamed("event_brain_merge_play_try").at(0).parameters.empty());
}

TEST_F(AnalyticsEventsTest, TypedEventsCarryTheirParametersInOrder) {
    ASSERT_TRUE(StartAndSettle());
    struct Case {
        std::function<void()> call;
        std::string name;
        std::vector<Parameter> parameters;
    };
    // Each call is wrapped in a lambda so that it runs after the records are cleared. For show_ad
    // the location is the impression's placement, the source its network and the value its
    // revenue. For the stamps the arguments are volume, position and total: spending 10 with 40 as
    // the total gives volume 10 and total 40.
    const std::vector<Case> cases = {
        {[] { Analytics::LogEventLevelStart(4, "CHALLENGE"); },
         "level_start",
         {Parameter("level", 4), Parameter("mode_play", "CHALLENGE")}},
        {[] { Analytics::LogEventLevelLose(5, 30.25, "LVL_DOREMI_TAP"); },
         "level_lose",
         {Parameter("level", 5), Parameter("time", 30.25), Parameter("mode_play", "LVL_DOREMI_TAP")}},
        {[] { Analytics::LogEventShowAds("CHALLENGE", Impression(0.002)); },
         "show_ad",
         {Parameter("location", "inter_end_game"), Parameter("mode_play", "CHALLENGE"),
          Parameter("source", "network_a"), Parameter("type", "INTER"), Parameter("value", 0.002)}},
        {[] { Analytics::LogEventSpendStamp(10, "open_blind_bag", 40); },
         "spend",
         {Parameter("currency", "stamp"), Parameter("volume", 10), Parameter("position", "open_blind_bag"),
          Parameter("total", 40)}},
        {[] { Analytics::LogEventEarnStamp(3, "LVL_DOREMI", 63); },
         "earn",
         {Parameter("currency", "stamp"), Parameter("volume", 3), Parameter("position", "LVL_DOREMI"),
          Parameter("total", 63)}},
        {[] { Analytics::LogEventUnlockChapter(2); }, "unlock_chapter", {Parameter("chapter", 2)}},
        {[] { Analytics::LogEventUnlockItem(2, "sofa"); },
         "unlock_item",
         {Parameter("chapter", 2), Parameter("item_id", "sofa")}},
        {[] { Analytics::LogEventWatchVideo("x3_gold"); },
         "event_watch_video",
         {Parameter("watch_video", "x3_gold")}},
    };
    for (const auto& c : cases) {
        back.analytics->records.clear();
        c.call();
        // An assert, because the next lines index the first record; it also catches a call that
        // sends more than one event.
        ASSERT_EQ(back.analytics->records.size(), 1u) << c.name;
        EXPECT_EQ(back.analytics->records[0].name, c.name);
        EXPECT_EQ(back.analytics->records[0].parameters, c.parameters) << c.name;
    }
}

TEST_F(AnalyticsEventsTest, WithTheSwitchesOffLegacyEventsCarryTheLegacyNumberAndTextLevel) {
    OpenRemoteSwitches();
    struct Case {
        std::function<void()> call;
        std::string name;  // empty: nothing is sent
        Parameter parameter;
    };
    // The level is expected as text, so 7 becomes "7". The result, win or lose, is part of the
    // name, except where a song type picks "voice" instead. The values made with static_cast lie
    // outside the handled types and must send nothing, not even an event with a partial name. The
    // endless score is the one name that ends in an underscore without the number.
    const std::vector<Case> cases = {
        {[] { Analytics::LogEndGameWin(7); }, "level_win_200028", Parameter("level", "7")},
        {[] { Analytics::LogEndGameLose(8); }, "level_lose_200028", Parameter("level", "8")},
        {[] { Analytics::LogEndGameGeneral(3, true, "press"); }, "level_win_press_200028",
         Parameter("level", "3")},
        {[] { Analytics::LogEndGameGeneral(3, false, "press"); }, "level_lose_press_200028",
         Parameter("level", "3")},
        {[] { Analytics::LogEndGameCake(1, false); }, "level_lose_cake_200028", Parameter("level", "1")},
        {[] { Analytics::LogEndGameRedLight(2, true); }, "level_win_red_200028", Parameter("level", "2")},
        {[] { Analytics::LogEndGameDoRe(4, TypeLevelDoReMi::SING_NORMAL); }, "level_voice_dore_200028",
         Parameter("level", "4")},
        {[] { Analytics::LogEndGameDoRe(4, TypeLevelDoReMi::TAP_HOLD); }, "level_win_dore_200028",
         Parameter("level", "4")},
        {[] { Analytics::LogEndGameDoRe(4, TypeLevelDoReMi::KARAOKE); }, "level_voice_kara_200028",
         Parameter("level", "4")},
        {[] { Analytics::LogEndGameDoRe(4, static_cast<TypeLevelDoReMi>(3)); }, "", Parameter("level", "")},
        {[] { Analytics::LogEndGameVerozaRuvuvov(SC_TypeLevel::VOICE, 5, true); },
         "level_win_verozaRuvuvov_voice_200028", Parameter("level", "5")},
        {[] { Analytics::LogEndGameVerozaRuvuvov(SC_TypeLevel::TAP, 5, false); },
         "level_lose_verozaRuvuvov_tap_200028", Parameter("level", "5")},
        {[] { Analytics::LogEndGameVerozaRuvuvov(static_cast<SC_TypeLevel>(2), 5, true); }, "",
         Parameter("level", "")},
        {[] { Analytics::LogEndGameStickBridges(SC_TypeLevel::TAP, 6, true); },
         "level_win_stickBridges_tap_200028", Parameter("level", "6")},
        {[] { Analytics::LogEndGameStickBridges(SC_TypeLevel::VOICE, 6, false); },
         "level_lose_stickBridges_voice_200028", Parameter("level", "6")},
        {[] { Analytics::LogEndGameStickBridges(static_cast<SC_TypeLevel>(-1), 6, true); }, "",
         Parameter("level", "")},
        {[] { Analytics::LogEndgameLevelToiletPicking(1, true); }, "level_win_toiletPicking_200028",
         Parameter("level", "1")},
        {[] { Analytics::LogEndgameLevelCrazyToilet(1, false); }, "level_lose_crazyToilet_200028",
         Parameter("level", "1")},
        {[] { Analytics::LogEndGameAnimalSounds(9, true); }, "level_win_animal_sounds_200028",
         Parameter("level", "9")},
        {[] { Analytics::LogEndGameConnectDot(9, false); }, "level_lose_con_200028", Parameter("level", "9")},
        {[] { Analytics::LogEndGameCatRotate(2, true); }, "level_win_cat_rotate_200028",
         Parameter("level", "2")},
        {[] { Analytics::LogEndGameCarControl(2, false); }, "level_lose_car_control_200028",
         Parameter("level", "2")},
        {[] { Analytics::LogEndGameAnimalControl(2, true); }, "level_win_animal_control_200028",
         Parameter("level", "2")},
        {[] { Analytics::LogEndGameOneLine(PackType::Expert, 12); }, "lvl_win_1line_Expert_200028",
         Parameter("level", "12")},
        {[] { Analytics::LogEndlessScoreStickBridges(42); }, "level_endless_stickBridges_score_",
         Parameter("level", "42")},
        {[] { Analytics::LogStickBridgeChooseInstrument(TypeInstrument::HARP); },
         "stickBridge_choose_instrument_200028", Parameter("choose_instrument", "HARP")},
        {[] { Analytics::LogVerozaRuvuvovChooseSkin(TypeSkin::OWL); }, "verozaRuvuvov_choose_skin_200028",
         Parameter("chooseSkin", "OWL")},
    };
    for (const auto& c : cases) {
        back.analytics->records.clear();
        c.call();
        if (c.name.empty()) {
            // The message is only evaluated when the check fails, so the first record is read only
            // if there is one.
            EXPECT_TRUE(back.analytics->records.empty()) << back.analytics->records[0].name;
            continue;
        }
        ASSERT_EQ(back.analytics->records.size(), 1u) << c.name;
        EXPECT_EQ(back.analytics->records[0].name, c.name);
        // Compares the whole list, so an additional parameter fails as well as a wrong one.
        EXPECT_EQ(back.analytics->records[0].parameters, std::vector<Parameter>{c.parameter}) << c.name;
    }
}

TEST_F(AnalyticsEventsTest, WithTheByNameSwitchOffBareAndHeartEventsGoOut) {
    OpenRemoteSwitches();
    // With the switch opened, the name given is sent unchanged. The heart events build theirs from
    // the flag, "no" or "yes", and a level type; the number 42 does not appear in it.
    Analytics::LogEventByName("play_mode_challenge");
    Analytics::LogTouchBtnHeart(42, false);
    Analytics::LogTouchBtnHeart(42, true);
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"play_mode_challenge", "love_no_LVL_DOREMI", "love_yes_LVL_DOREMI"}));
}

TEST_F(AnalyticsEventsTest, StampAttributionSendsTheCollectEventAndTheTicketValue) {
    Analytics::LogEventStampAF(15);  // no gate: the service has not even started
    const auto events = back.attribution->OfKind("event");
    // One call gives two events: the first has the amount in its name and repeats that name as key
    // and value, the second has a fixed name and carries the amount as the text "15".
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "event_v2_collect_15_stamp");
    EXPECT_EQ(events[0].values,
              (platform::TextMap{{"event_v2_collect_15_stamp", "event_v2_collect_15_stamp"}}));
    EXPECT_EQ(events[1].name, "af_ticket_collected");
    EXPECT_EQ(events[1].values, (platform::TextMap{{"af_value", "15"}}));
}

}  // namespace
