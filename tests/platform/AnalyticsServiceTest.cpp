#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/util/TestSupport.h"
#include "platform/analytics/AnalyticsService.h"

namespace {

using platform::AnalyticsService;
using platform::DependencyStatus;
using platform::Parameter;

// Each test gets a freshly reset runtime, its own queue and a recording sink that is shared with
// the services it makes, so the records can be read while a service lives and after it has gone.
class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        queueOwner = std::make_unique<platform::MainThreadQueue>();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // The service gets the queue by reference, so the queue must outlive it. It does here: the
    // services are locals of the test body, while the queue belongs to the fixture.
    std::unique_ptr<AnalyticsService> Make(platform::AnalyticsStandIn settings) {
        return std::make_unique<AnalyticsService>(sink, settings, *queueOwner, "instance-1");
    }
    // Made after the runtime reset, which would drop its frame-loop hook.
    std::unique_ptr<platform::MainThreadQueue> queueOwner;
    std::shared_ptr<platform::RecordingAnalyticsSink> sink =
        std::make_shared<platform::RecordingAnalyticsSink>();
};

TEST_F(AnalyticsServiceTest, EverythingIsDroppedUntilTheCheckSucceedsOnItsWorkerThread) {
    platform::AnalyticsStandIn settings;
    settings.dependencyLatencySeconds = 0.5;
    auto service = Make(settings);
    // Atomic because the callback runs on the worker thread while the test reads these from the
    // main one.
    std::atomic<int> completions{0};
    std::atomic<bool> onWorker{false};
    const auto mainThread = std::this_thread::get_id();
    service->CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        onWorker = std::this_thread::get_id() != mainThread;
        if (status == DependencyStatus::Available) ++completions;
    });
    EXPECT_FALSE(service->LogEvent("early"));
    EXPECT_FALSE(service->SetUserProperty("p", "v"));
    EXPECT_FALSE(service->SetAnalyticsCollectionEnabled(true));
    // Just short of the 0.5 s latency, so the check must still be pending.
    engine::Runtime::StepSeconds(0.45);
    EXPECT_EQ(completions.load(), 0);  // the latency is on the monotonic clock, not on real time
    ASSERT_TRUE(engine::Runtime::StepUntil([&] { return completions.load() == 1; }));
    EXPECT_TRUE(onWorker);
    EXPECT_TRUE(service->DependenciesAvailable());

    EXPECT_TRUE(service->LogEvent("level_win", {Parameter("level", 7), Parameter("time", 1.5)}));
    EXPECT_TRUE(service->SetAnalyticsCollectionEnabled(false));
    EXPECT_FALSE(service->LogEvent("while_off"));
    // Accepted although collection is off: switching it off stops events, not settings.
    EXPECT_TRUE(service->SetSessionTimeoutDuration(1800));
    EXPECT_FALSE(service->LogEvent(""));
    // The event, the collection switch and the session timeout. The refused calls before, between
    // and after them left no record.
    ASSERT_EQ(sink->records.size(), 3u);
    EXPECT_EQ(sink->records[0].name, "level_win");
    EXPECT_EQ(sink->records[1].kind, "collection_enabled");
    EXPECT_EQ(sink->records[2].value, "1800");
}

// Two ways to fail. A result other than Available still reaches the callback but leaves the
// service closed; a throwing check raises its exception out of the call itself and does not run
// the callback.
TEST_F(AnalyticsServiceTest, AnUnavailableOrThrowingCheckNeverOpensTheService) {
    platform::AnalyticsStandIn unavailable;
    unavailable.dependencyResult = DependencyStatus::UnavailableMissing;
    auto service = Make(unavailable);
    std::atomic<bool> done{false};
    service->CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        EXPECT_EQ(status, DependencyStatus::UnavailableMissing);
        done = true;
    });
    ASSERT_TRUE(engine::Runtime::StepUntil([&] { return done.load(); }));
    EXPECT_FALSE(service->LogEvent("x"));

    platform::AnalyticsStandIn throwing;
    throwing.dependencyCheckThrows = true;
    auto other = Make(throwing);
    EXPECT_THROW(other->CheckAndFixDependenciesAsync([](DependencyStatus) { FAIL(); }), std::runtime_error);
    // Both services write to the same sink, so this covers them together.
    EXPECT_TRUE(sink->records.empty());
}

TEST_F(AnalyticsServiceTest, APendingCheckEndsWithoutCallingBackWhenTheServiceGoes) {
    platform::AnalyticsStandIn settings;
    settings.dependencyLatencySeconds = 10;
    auto service = Make(settings);
    std::atomic<bool> called{false};
    service->CheckAndFixDependenciesAsync([&](DependencyStatus) { called = true; });
    engine::Runtime::StepFrames(2);
    service.reset();  // joins the worker
    // Past the 10 s latency, so a check that had outlived its service would have called back by
    // now.
    engine::Runtime::StepSeconds(11);
    EXPECT_FALSE(called);
}

TEST_F(AnalyticsServiceTest, TheInstanceIdAnswersOnALaterFrameOnceAvailable) {
    platform::AnalyticsStandIn settings;
    // The check finishes inside the call, so the service is open as soon as
    // CheckAndFixDependenciesAsync returns. A null callback is accepted.
    settings.synchronous = true;
    auto service = Make(settings);
    // Asked for before the check, so it ends as faulted. Opening the service afterwards does not
    // rescue it.
    auto early = service->GetAnalyticsInstanceIdAsync();
    service->CheckAndFixDependenciesAsync(nullptr);
    auto late = service->GetAnalyticsInstanceIdAsync();
    // Even with the id already known, the task completes on a later frame and not within the call.
    EXPECT_FALSE(late.IsCompleted());
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(early.IsFaulted());
    ASSERT_EQ(late.Status(), platform::TaskStatus::Completed);
    EXPECT_EQ(late.Result(), "instance-1");
}

TEST(AnalyticsFileSinkTest, TypedParametersRoundTripThroughTheLogFile) {
    engine::testing::TempDir dir;
    const std::string path = dir / "analytics.jsonl";
    {
        // The sink lives in its own block, so it is destroyed before the log is read.
        platform::AnalyticsFileSink sink(path);
        platform::AnalyticsRecord event;
        event.time = "2026-12-01 10:00:00";
        event.kind = "event";
        event.name = "level_win";
        // An integer, a fraction, a string and a double with a whole value. The last is the
        // delicate one, because written as plain 3 it would be read back as an integer.
        event.parameters = {Parameter("level", 7), Parameter("time", 12.5), Parameter("mode_play", "NORMAL"),
                            Parameter("whole", 3.0)};
        sink.Write(event);
        platform::AnalyticsRecord property;
        property.kind = "user_property";
        property.name = "install_version";
        property.value = "1.0.66";
        sink.Write(property);
    }
    const auto records = platform::ReadAnalyticsLog(path);
    ASSERT_EQ(records.size(), 2u);
    // The test never sets a sequence; the number is given when the record is written, starting at
    // 1.
    EXPECT_EQ(records[0].sequence, 1);
    EXPECT_EQ(records[0].time, "2026-12-01 10:00:00");
    EXPECT_EQ(records[0].parameters,
              (std::vector<Parameter>{Parameter("level", 7), Parameter("time", 12.5),
                                      Parameter("mode_play", "NORMAL"), Parameter("whole", 3.0)}));
    EXPECT_TRUE(std::holds_alternative<double>(records[0].parameters[3].value));  // 3.0 stays a double
    EXPECT_EQ(records[1].kind, "user_property");
    EXPECT_EQ(records[1].value, "1.0.66");
}

}  // namespace
