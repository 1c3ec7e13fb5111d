/*
 * Runs the remote configuration service over a JSON source file and a cache file, on a frame loop
 * that the tests step by hand. A fetch and an activation each return a task that completes while
 * frames are stepped, so values become active only after a fetch, a frame, an activation and
 * another frame. Building a second service over the same two files plays the part of the next
 * launch. The temporary directory belongs to one test, so each test begins without a cache.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/util/TestSupport.h"
#include "platform/remote_config/RemoteConfigService.h"

namespace {

using platform::ConfigValues;

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        queueOwner = std::make_unique<platform::MainThreadQueue>();
        // A fixed wall clock lets a test compare the recorded fetch time with an exact number.
        engine::Clock::SetNowUnix(1800000000);
    }
    void TearDown() override { engine::Runtime::Reset(); }
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before the next step reads it.
    void WriteSource(const std::string& text) { std::ofstream(source, std::ios::binary) << text; }
    // Each call makes a new backend on the same source and cache paths, so a later service finds
    // what an earlier one stored. The queue is passed by reference and has to outlive the service.
    std::unique_ptr<platform::RemoteConfigService> Make(platform::RemoteConfigStandIn settings = {}) {
        return std::make_unique<platform::RemoteConfigService>(
            std::make_shared<platform::FileRemoteConfigBackend>(source, dir / "remote_config_cache.json"),
            settings, *queueOwner);
    }
    // Expiry is the age in seconds up to which an earlier fetch is still good enough; 0 goes to
    // the source. The activation waits for the frame after the fetch, because before it there is
    // nothing new to activate.
    void FetchAndActivate(platform::RemoteConfigService& service, double expiry = 0) {
        service.FetchAsync(expiry);
        engine::Runtime::StepFrames(1);
        service.ActivateAsync();
        engine::Runtime::StepFrames(1);
    }
    engine::testing::TempDir dir;
    // Initialised from dir, so it must stay declared below it: members are built in the order of
    // declaration.
    std::string source = dir / "remote_config.json";
    // Made after the runtime reset, which would drop its frame-loop hook.
    std::unique_ptr<platform::MainThreadQueue> queueOwner;
};

TEST_F(RemoteConfigServiceTest, NumbersAndBooleansInTheSourceAreHandedOverAsText) {
    WriteSource(R"({"capping": 30, "ratio": 0.5, "off": false, "big": 99999999999, "name": "spring",
                    "list": [1, 2], "nothing": null})");
    auto service = Make();
    FetchAndActivate(*service);
    // The list is written back as compact JSON without its space, the null entry is left out, and
    // 99999999999 doesn't fit in 32 bits, so it shows that large whole numbers survive.
    const ConfigValues expected{{"capping", "30"},      {"ratio", "0.5"},   {"off", "false"},
                                {"big", "99999999999"}, {"name", "spring"}, {"list", "[1,2]"}};
    EXPECT_EQ(service->ActiveValues(), expected);
    EXPECT_EQ(service->GetValue("off")->BooleanValue(), false);
    // Text that is no boolean gives no value at all, which a caller can tell apart from false.
    EXPECT_EQ(service->GetValue("name")->BooleanValue(), std::nullopt);
    EXPECT_FALSE(service->GetValue("nothing"));
}

TEST_F(RemoteConfigServiceTest, ActiveValuesPersistAcrossLaunchesAndOnlyANewFetchActivates) {
    WriteSource(R"({"a": "1"})");
    {
        // This service is gone at the end of the block, so whatever the next one knows must come
        // from the cache file.
        auto service = Make();
        FetchAndActivate(*service);
        auto again = service->ActivateAsync();
        engine::Runtime::StepFrames(1);
        EXPECT_FALSE(again.Result());  // nothing new to activate
    }
    WriteSource(R"({"a": "2"})");
    auto next = Make();
    EXPECT_EQ(next->GetValue("a")->text, "1");  // active from the last launch before any fetch
    EXPECT_EQ(next->Info().fetchTime, 1800000000);
    FetchAndActivate(*next, 3600);  // within the hour: from the cache
    EXPECT_EQ(next->GetValue("a")->text, "1");
    // The source has held "2" since before this service was made; only an expiry of 0 gets past
    // the cached fetch to read it.
    FetchAndActivate(*next, 0);
    EXPECT_EQ(next->GetValue("a")->text, "2");
}

// A source of 100,000 keys goes through fetch, activation, the cache file and the next launch whole (an
// ordered cache took minutes of frozen frames here; a map takes well under a second).
TEST_F(RemoteConfigServiceTest, AHundredThousandKeysRoundTripThroughTheCache) {
    constexpr int kKeys = 100000;
    std::string text = "{";
    // Builds {"k0":0,"k1":1,...}: the test on i puts a comma before each entry except the first.
    for (int i = 0; i < kKeys; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    WriteSource(text + "}");
    {
        auto service = Make();
        FetchAndActivate(*service);
        EXPECT_EQ(service->ActiveValues().size(), static_cast<size_t>(kKeys));
    }
    auto next = Make();
    // Stops the test on a short cache, since the lines below dereference the values they look up.
    ASSERT_EQ(next->ActiveValues().size(), static_cast<size_t>(kKeys));
    EXPECT_EQ(next->GetValue("k0")->text, "0");
    EXPECT_EQ(next->GetValue("k99999")->text, "99999");
}

TEST_F(RemoteConfigServiceTest, FailedThrottledAndPendingFetchesReportThemselves) {
    WriteSource(R"({"a": "1"})");
    struct Case {
        platform::FetchMode mode;
        platform::TaskStatus task;
        platform::LastFetchStatus status;
        platform::FetchFailureReason reason;
    };
    // In the Pending case the task itself completes while the fetch status stays Pending, so a
    // completed task is no proof that values have arrived.
    const Case cases[] = {
        {platform::FetchMode::Failure, platform::TaskStatus::Faulted, platform::LastFetchStatus::Failure,
         platform::FetchFailureReason::Error},
        {platform::FetchMode::Throttled, platform::TaskStatus::Faulted, platform::LastFetchStatus::Failure,
         platform::FetchFailureReason::Throttled},
        {platform::FetchMode::Pending, platform::TaskStatus::Completed, platform::LastFetchStatus::Pending,
         platform::FetchFailureReason::None},
    };
    for (const auto& c : cases) {
        platform::RemoteConfigStandIn settings;
        settings.fetch = c.mode;
        settings.throttleSeconds = 600;
        auto service = Make(settings);
        auto fetch = service->FetchAsync(0);
        engine::Runtime::StepFrames(1);
        EXPECT_EQ(fetch.Status(), c.task);
        EXPECT_EQ(service->Info().lastFetchStatus, c.status);
        EXPECT_EQ(service->Info().lastFetchFailureReason, c.reason);
        if (c.mode == platform::FetchMode::Throttled) {
            // The end of the throttle is a wall-clock time: now plus the 600 seconds set above.
            EXPECT_EQ(service->Info().throttledEndTime, engine::Clock::NowUnix() + 600);
        }
        service->ActivateAsync();
        engine::Runtime::StepFrames(1);
        // The source is valid in all three cases, so empty values after an activation show that a
        // fetch which didn't succeed leaves nothing to activate.
        EXPECT_TRUE(service->ActiveValues().empty());
    }
}

TEST_F(RemoteConfigServiceTest, AMissingOrMalformedSourceIsAFailedFetch) {
    for (const char* text : {"", "[1, 2]", "{\"a\": "}) {
        // The empty string stands for a missing source: no file is written. It has to be the first
        // entry, because the later ones leave their file in place.
        if (*text) WriteSource(text);
        auto service = Make();
        engine::testing::LogCapture logs;
        auto fetch = service->FetchAsync(0);
        engine::Runtime::StepFrames(1);
        EXPECT_TRUE(fetch.IsFaulted()) << text;
        EXPECT_EQ(service->Info().lastFetchFailureReason, platform::FetchFailureReason::Error);
        EXPECT_NE(logs.Text().find("remote_config"), std::string::npos) << logs.Text();
    }
}

// A source that is not a configuration is an error, not a warning; one too large is refused before it
// is read (it would be copied whole into the cache); one nested too deep is refused by name.
TEST_F(RemoteConfigServiceTest, AnUnusableSourceIsAnErrorAndNothingOfItIsKept) {
    // The x's alone fill the limit and the JSON around them adds nine bytes, so the text is only
    // just too large.
    const std::string huge =
        "{\"a\": \"" + std::string(platform::FileRemoteConfigBackend::kMaxSourceBytes, 'x') + "\"}";
    // The brackets balance, so this is well-formed JSON and can be refused only for its 50000
    // levels.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    struct Case {
        const char* what;
        // A reference spares copying the huge text; the strings it refers to are locals that
        // outlive the cases.
        const std::string& text;
        const char* said;
    };
    const std::string list = "[1, 2]", number = "7";
    const Case cases[] = {
        {"a list", list, "must hold one JSON object"},
        {"a number", number, "must hold one JSON object"},
        {"too large", huge, "more than the 4194304 a remote configuration may hold"},
        {"nested too deep", deep, "JSON nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSource(c.text);
        auto service = Make();
        engine::testing::LogCapture logs;
        auto fetch = service->FetchAsync(0);
        engine::Runtime::StepFrames(1);
        EXPECT_TRUE(fetch.IsFaulted());
        // One entry must have both the Error level and the expected words; the same words at
        // another level don't count.
        bool errorSaid = false;
        for (const auto& entry : logs.entries)
            errorSaid |=
                entry.level == engine::Log::Level::Error && entry.message.find(c.said) != std::string::npos;
        EXPECT_TRUE(errorSaid) << logs.Text().substr(0, 1000);
        for (const auto& entry : logs.entries)
            EXPECT_NE(entry.level, engine::Log::Level::Warn) << entry.message;
        // A message that quoted the huge or the deep source would run far past this length.
        EXPECT_LT(logs.Text().size(), 2000u);
        EXPECT_TRUE(service->ActiveValues().empty());
    }
    // Opening at the end makes tellg give the file size. Where no cache was written it gives -1,
    // which passes the check as well.
    std::ifstream cache(dir / "remote_config_cache.json", std::ios::binary | std::ios::ate);
    EXPECT_LT(static_cast<long>(cache.tellg()), 10000L) << "nothing of them reached the cache";
}

TEST_F(RemoteConfigServiceTest, CompletionsWaitForTheLatencyOnTheMonotonicClock) {
    WriteSource(R"({"a": "1"})");
    platform::RemoteConfigStandIn settings;
    settings.latencySeconds = 1;
    auto service = Make(settings);
    auto defaults = service->SetDefaultsAsync({{"d", "x"}});
    // With a latency of 1 s, 0.95 s is too early and 0.95 + 0.1 = 1.05 s is enough; the margins
    // keep the result clear of frame rounding.
    engine::Runtime::StepSeconds(0.95);
    EXPECT_FALSE(defaults.IsCompleted());
    engine::Runtime::StepSeconds(0.1);
    EXPECT_TRUE(defaults.IsCompleted());
    // Defaults are readable without any fetch or activation, and are marked as such.
    EXPECT_EQ(service->GetValue("d")->source, platform::ValueSource::Default);
}

}  // namespace
