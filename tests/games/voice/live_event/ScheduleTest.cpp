// The event's window on a set wall clock: the authored start and length, each part overridden by the
// remote values exactly as the remote-configuration file gives them, and the time-left text.
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/util/Log.h"
#include "games/voice/live_event/D_LiveOps.h"
#include "platform/remote_config/RemoteConfigService.h"
#include "services/ServiceFixture.h"
#include "support/ScopedTimeZone.h"

namespace {

// Each case sets a remote-configuration text, an authored length and a wall-clock time, then
// checks whether D_LiveOps is running and what its countdown says. The fixture parses the text as
// the service would, starts the services so the values take effect, and only then asks the event.
// It also collects log lines, since a window that can't be built must be reported once and not on
// each query. Two further tests cover the values used before the configuration is ready and a
// window that spans a clock change.
struct ScheduleCase {
    const char* name;
    const char* remoteFile;  // the --remote-config file's text
    int authoredDayLast;     // 0: the asset's default
    // Year, month, day, hour, minute, second. The start belongs to the window and the end doesn't:
    // 30 days from 15 December end at 14 January 00:00, when the event is already over.
    engine::DateTime now;
    bool running;
    // Time to the end in whole days and hours with minutes dropped, so 1 day 23:59 gives "1d23h".
    // Before the start it still counts to the end: on 20 December, a start on 1 February plus 30
    // days ends on 3 March, 73 days away. It is "0d0h" after the end or when there is no valid
    // window.
    const char* timeLeft;
};

// Authored: 15 December 2026, 00:00.
const ScheduleCase kScheduleCases[] = {
    {"NowAtTheStart", "{}", 30, {2026, 12, 15, 0, 0, 0}, true, "30d0h"},
    {"JustBeforeTheStart", "{}", 30, {2026, 12, 14, 23, 59, 59}, false, "30d0h"},
    {"JustBeforeTheEnd", "{}", 30, {2027, 1, 13, 23, 59, 59}, true, "0d0h"},
    {"NowAtTheEnd", "{}", 30, {2027, 1, 14, 0, 0, 0}, false, "0d0h"},
    {"LongAfterTheEnd", "{}", 30, {2027, 3, 2, 7, 0, 0}, false, "0d0h"},
    {"OneDay23h59mLeft", "{}", 30, {2027, 1, 12, 0, 1, 0}, true, "1d23h"},
    {"FiftyNineMinutesLeft", "{}", 30, {2027, 1, 13, 23, 1, 0}, true, "0d0h"},
    {"NoRemoteValuesTenDaysByDefault", "{}", 0, {2026, 12, 24, 23, 0, 0}, true, "0d1h"},
    {"NoRemoteValuesEndAfterTenDays", "{}", 0, {2026, 12, 25, 0, 0, 0}, false, "0d0h"},
    {"RemoteDayLastZero", R"({"live_ops_dayLast": 0})", 30, {2026, 12, 15, 0, 0, 0}, false, "0d0h"},
    {"RemoteDayLastNegative", R"({"live_ops_dayLast": -3})", 30, {2026, 12, 15, 0, 0, 0}, false, "0d0h"},
    {"Hour24OfDay5BeforeDay6",
     R"({"live_ops_hour": 24, "live_ops_day": 5, "live_ops_dayLast": 2})",
     30,
     {2026, 12, 5, 23, 59, 59},
     false,
     "2d0h"},
    {"Hour24OfDay5IsDay6",
     R"({"live_ops_hour": 24, "live_ops_day": 5, "live_ops_dayLast": 2})",
     30,
     {2026, 12, 6, 0, 0, 0},
     true,
     "2d0h"},
    {"NegativeHourBackIntoNovember",
     R"({"live_ops_day": 1, "live_ops_hour": -2, "live_ops_dayLast": 1})",
     30,
     {2026, 11, 30, 22, 0, 0},
     true,
     "1d0h"},
    {"NegativeHourNotYet",
     R"({"live_ops_day": 1, "live_ops_hour": -2, "live_ops_dayLast": 1})",
     30,
     {2026, 11, 30, 21, 59, 59},
     false,
     "1d0h"},
    {"WholeDateMovedLater",
     R"({"live_ops_year": 2027, "live_ops_month": 2, "live_ops_day": 1, "live_ops_hour": 9})",
     30,
     {2027, 2, 1, 9, 0, 0},
     true,
     "30d0h"},
    {"MovedLaterNotYetRunning",
     R"({"live_ops_year": 2027, "live_ops_month": 2, "live_ops_day": 1})",
     30,
     {2026, 12, 20, 0, 0, 0},
     false,
     "73d0h"},
    {"NonIntegerValuesKeepTheAsset",
     R"({"live_ops_day": 5.5, "live_ops_month": "twelve", "live_ops_dayLast": "1e3"})",
     30,
     {2026, 12, 15, 0, 0, 0},
     true,
     "30d0h"},
    {"MonthZero", R"({"live_ops_month": 0})", 30, {2026, 12, 15, 0, 0, 0}, false, "0d0h"},
    {"ThirtiethOfFebruary",
     R"({"live_ops_month": 2, "live_ops_day": 30})",
     30,
     {2026, 3, 1, 0, 0, 0},
     false,
     "0d0h"},
    {"Year10000", R"({"live_ops_year": 10000})", 30, {2026, 12, 15, 0, 0, 0}, false, "0d0h"},
    {"YearZero", R"({"live_ops_year": 0})", 30, {2026, 12, 15, 0, 0, 0}, false, "0d0h"},
    {"HoursPastYear9999", R"({"live_ops_hour": 2147483647})", 30, {2026, 12, 15, 0, 0, 0}, false, "0d0h"},
    {"HoursBeforeYear1", R"({"live_ops_hour": -2147483648})", 30, {2026, 12, 15, 0, 0, 0}, false, "0d0h"},
    {"EndPastYear9999", R"({"live_ops_dayLast": 2147483647})", 30, {2026, 12, 15, 0, 0, 0}, false, "0d0h"},
};

class LiveEventScheduleTest : public ServiceTest, public ::testing::WithParamInterface<ScheduleCase> {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        // Removed before the base tears down, so nothing logged from there on reaches this
        // fixture.
        engine::Log::SetSink(nullptr);
        ServiceTest::TearDown();
    }
    // A failed ASSERT leaves just this helper; the calling test carries on, with the failure
    // recorded.
    void UseRemoteFile(const std::string& text) {
        std::string error;
        auto values = platform::ParseRemoteValues(text, "remote_config.json", error);
        ASSERT_TRUE(values) << error;
        // Set before the start, because the event keeps its authored values until the
        // configuration has been fetched.
        SetRemote(*values);
        ASSERT_TRUE(StartAndSettle());
    }
    static D_LiveOps Event(int dayLast) {
        D_LiveOps event;
        event.id = "xmas_2026";
        // The order is hour, day, month, year, unlike the year-first order of engine::DateTime.
        event.startDate = {0, 15, 12, 2026};
        // A 0 leaves the default of ten days in place, which the two cases without an authored
        // length depend on.
        if (dayLast) event.dayLast = dayLast;
        return event;
    }
    // Matches part of the message text, so rewording that log line means changing this string too.
    int WindowLogs() const {
        int count = 0;
        for (const std::string& line : logs)
            if (line.find("no real date") != std::string::npos) ++count;
        return count;
    }
    std::vector<std::string> logs;
};

TEST_P(LiveEventScheduleTest, RunsInsideItsWindowAndCountsDownToItsEnd) {
    const ScheduleCase& c = GetParam();
    UseRemoteFile(c.remoteFile);
    const D_LiveOps event = Event(c.authoredDayLast);
    // Set after the services have started, so the queries below see exactly the case's time.
    engine::Clock::SetNow(c.now);
    EXPECT_EQ(event.IsHappening(), c.running);
    EXPECT_EQ(event.GetTimeLeft(), c.timeLeft);
    // Asked every frame, a date that is no real one is still logged once.
    for (int frame = 0; frame < 5; ++frame) {
        event.IsHappening();
        event.GetTimeLeft();
    }
    // GetWindow is empty for dates such as 30 February and for a start or end outside years 1 to
    // 9999. Six rounds of queries must then leave a single line, and a valid window leaves none.
    EXPECT_EQ(WindowLogs(), event.GetWindow() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveEventScheduleTest, ::testing::ValuesIn(kScheduleCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LiveEventRemoteTest : public ServiceTest {};

TEST_F(LiveEventRemoteTest, EachPartFallsBackToTheAssetWhileTheConfigurationIsNotReady) {
    // Just the day and the length are remote; the hour, month and year have to come from the
    // asset.
    SetRemote({{"live_ops_day", "20"}, {"live_ops_dayLast", "3"}});
    D_LiveOps event;
    event.startDate = {6, 15, 12, 2026};
    EXPECT_EQ(event.StartDate().day, 15) << "not fetched yet";
    EXPECT_EQ(event.DayLast(), 10);
    ASSERT_TRUE(StartAndSettle());
    const CustomDate date = event.StartDate();
    // Day 20 comes from the remote values, while 2026, month 12 and hour 6 stay as authored, so
    // each part is overridden on its own.
    EXPECT_EQ((std::vector<int>{date.year, date.month, date.day, date.hour}),
              (std::vector<int>{2026, 12, 20, 6}));
    EXPECT_EQ(event.DayLast(), 3);
}

// Ten days from 12:00 on the 20th of October end at 12:00 on the 30th on the wall clock, although
// summer time ended in between and 241 real hours pass.
TEST_F(LiveEventRemoteTest, AWindowAcrossADaylightSavingChangeEndsAtItsWallClockHour) {
    // Set before any clock call, because turning wall-clock time into Unix time depends on the
    // zone.
    test_support::ScopedTimeZone zone(test_support::ScopedTimeZone::kCentralEurope);
    ASSERT_TRUE(StartAndSettle());
    D_LiveOps event;
    event.startDate = {12, 20, 10, 2026};
    event.dayLast = 10;
    engine::Clock::SetNow({2026, 10, 20, 12, 0, 0});
    // Real time is counted from here, so the later steps move by elapsed seconds and not by
    // calendar date.
    const int64_t startUnix = engine::Clock::NowUnix();
    EXPECT_TRUE(event.IsHappening());

    // 240 hours are ten days of 24 hours, but the clock went back an hour on the way, so it shows
    // 11:00. An end computed as start plus 240 hours would close the event here.
    engine::Clock::SetNowUnix(startUnix + 240 * 3600);
    EXPECT_EQ(engine::Clock::Now().ToString(), "2026-10-30 11:00:00");
    EXPECT_TRUE(event.IsHappening()) << "an hour of the window is left on the wall clock";
    EXPECT_EQ(event.GetTimeLeft(), "0d1h");
    // One second before the end, the event still runs; the next step lands on 12:00:00 and finds
    // it over.
    engine::Clock::SetNowUnix(startUnix + 241 * 3600 - 1);
    EXPECT_TRUE(event.IsHappening());
    engine::Clock::SetNowUnix(startUnix + 241 * 3600);
    EXPECT_EQ(engine::Clock::Now().ToString(), "2026-10-30 12:00:00");
    EXPECT_FALSE(event.IsHappening());
}

}  // namespace
