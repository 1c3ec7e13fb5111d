// The store stand-in: its review answers on a later frame as the settings say, the store page and
// links, the record of calls, and the "store" settings section.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/util/Log.h"
#include "engine/util/TestSupport.h"
#include "platform/Platform.h"
#include "platform/PlatformPaths.h"
#include "platform/settings/PlatformSettings.h"
#include "platform/store/Store.h"

using namespace platform;

namespace {

// Starts every test from a reset runtime and store with the recording platform in place, and
// collects the log lines in logs so that a test can search them with Logged.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        platform::Platform::UseRecording();
        Store::Reset();
        engine::Log::SetEnabled(true);
        // The sink captures this, so it may only stay installed while the fixture is alive.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        // The sink goes first: it writes into logs, which dies with the fixture, and the resets
        // below could still log.
        engine::Log::SetSink(nullptr);
        engine::Runtime::Reset();
        Store::Reset();
        PlatformSettings::Reset();
        PlatformPaths::Reset();
        platform::Platform::Reset();
    }
    // Matches any part of any line since SetUp. The lines are not cleared in between, so an
    // earlier call in the same test can satisfy a later check.
    bool Logged(const std::string& part) const {
        for (const auto& line : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Frames stepped until the task ended, or -1.
    template <class T>
    static int FramesUntilDone(const Task<T>& task, int limit = 600) {
        // The frame is stepped before the task is looked at, so a task that was already complete
        // gives 1 and the result is never 0. The caller must check IsCompleted itself to show that
        // a task was still pending.
        for (int frame = 1; frame <= limit; ++frame) {
            engine::Runtime::StepFrames(1);
            if (task.IsCompleted()) return frame;
        }
        return -1;
    }
    std::vector<std::string> logs;
};

TEST_F(StoreTest, TheReviewAnswersOnALaterFrameAsTheSettingsSay) {
    struct Case {
        StoreAnswer request, launch;
        TaskStatus requestStatus, launchStatus;
    };
    // Either both steps succeed or exactly one fails, so a failure can be traced to the setting
    // that caused it.
    const Case cases[] = {
        {StoreAnswer::Success, StoreAnswer::Success, TaskStatus::Completed, TaskStatus::Completed},
        {StoreAnswer::Failure, StoreAnswer::Success, TaskStatus::Faulted, TaskStatus::Completed},
        {StoreAnswer::Success, StoreAnswer::Failure, TaskStatus::Completed, TaskStatus::Faulted},
    };
    for (const Case& c : cases) {
        // Puts the request's answer in the tens and the launch's in the units, so that a failed
        // check names its case.
        SCOPED_TRACE(static_cast<int>(c.request) * 10 + static_cast<int>(c.launch));
        Store::Use({c.request, c.launch, 0.5});
        auto request = Store::RequestReview();
        EXPECT_FALSE(request.IsCompleted()) << "never in the calling frame";
        const int requestFrames = FramesUntilDone(request);
        // Half a second in 30 frames means steps of 1/60 second; the upper bound leaves two frames
        // of slack.
        EXPECT_GE(requestFrames, 30);
        EXPECT_LE(requestFrames, 32);
        EXPECT_EQ(request.Status(), c.requestStatus);
        if (request.IsFaulted()) {
            EXPECT_FALSE(request.Error().empty()) << "a failure carries its code";
        }

        // The result is handed on even when the request has faulted. In the second case the launch
        // is set to succeed, yet it must fault because of what it was given.
        auto launch = Store::LaunchReview(request.Result());
        EXPECT_FALSE(launch.IsCompleted());
        // The lower bound also rules out the -1 of a task that never ends, and shows that the
        // launch waits out the same latency as the request, whether it completes or faults.
        EXPECT_GE(FramesUntilDone(launch), 30);
        // A launch without a successful request's information has nothing to show.
        const TaskStatus expectedLaunch = request.IsFaulted() ? TaskStatus::Faulted : c.launchStatus;
        EXPECT_EQ(launch.Status(), expectedLaunch);
    }
}

TEST_F(StoreTest, EveryCallIsRecordedInOrderAndLogged) {
    Store::Use({StoreAnswer::Success, StoreAnswer::Success, 0});
    auto request = Store::RequestReview();
    // With zero latency the task must still end within the limit. The assert stops the test on -1,
    // before the result of an unfinished task is read.
    ASSERT_GT(FramesUntilDone(request), 0);
    EXPECT_EQ(request.Result().requestNumber, 1);
    // No frame is stepped after this and the task is dropped, so the record has to be made by the
    // call itself and not when the review answers.
    Store::LaunchReview(request.Result());
    Store::OpenStorePage("com.example.game");
    Store::OpenUrl("https://serolin.example/page");
    // The launch is recorded with the number of the request it belongs to, here "1" for the first
    // request after the reset.
    const std::vector<StoreCall> expected{{"RequestReview", ""},
                                          {"LaunchReview", "1"},
                                          {"OpenStorePage", "com.example.game"},
                                          {"OpenUrl", "https://serolin.example/page"}};
    EXPECT_EQ(Store::Calls(), expected);
    EXPECT_TRUE(Logged("store: OpenUrl https://serolin.example/page"));
    EXPECT_EQ(Store::StorePageUrl("com.example.game"), "market://details?id=com.example.game");

    Store::ClearCalls();
    EXPECT_TRUE(Store::Calls().empty());
}

TEST_F(StoreTest, AnEmptyAddressOrIdIsRefusedWithALogLine) {
    Store::Use({});
    Store::OpenStorePage("");
    EXPECT_TRUE(Logged("no application id"));
    Store::OpenUrl("");
    EXPECT_TRUE(Logged("no address"));
    EXPECT_EQ(Store::Calls().size(), 2u) << "still recorded";
}

TEST_F(StoreTest, TheGamesAddressesAreSettingsWithOurDefaults) {
    PlatformSettings::UseValues({});
    EXPECT_EQ(StoreLinks::AppId(), "com.tm.minigame.lumora");
    // Searching backwards from position 0 can only match at the start, so this is a "starts with"
    // check: 0 on a match, npos otherwise.
    EXPECT_EQ(StoreLinks::CommunityPageUrl().rfind("https://serolin.example/", 0), 0u);
    EXPECT_EQ(StoreLinks::VideoPageUrl().rfind("https://serolin.example/", 0), 0u);
    EXPECT_NE(StoreLinks::CommunityPageUrl(), StoreLinks::VideoPageUrl());

    PlatformSettings::UseValues({{"StoreAppId", "org.other.app"},
                                 {"CommunityPageUrl", "https://a.example/page"},
                                 {"VideoPageUrl", "https://a.example/videos"}});
    EXPECT_EQ(StoreLinks::AppId(), "org.other.app");
    EXPECT_EQ(StoreLinks::CommunityPageUrl(), "https://a.example/page");
    EXPECT_EQ(StoreLinks::VideoPageUrl(), "https://a.example/videos");
}

TEST_F(StoreTest, SettingsFilesWithThePagesFormerNamesStillGiveTheirAddresses) {
    struct Case {
        const char* label;
        std::map<std::string, std::string> values;
        const char* community;
        const char* video;
    };
    // The values sit in a sorted map. CommunityPageUrl sorts before its former name but
    // VideoPageUrl after its own, so neither "first one wins" nor "last one wins" over the map
    // would pass both checks.
    const Case cases[] = {
        {"former names only",
         {{"FacebookPageUrl", "https://a.example/old-page"},
          {"TiktokPageUrl", "https://a.example/old-videos"}},
         "https://a.example/old-page",
         "https://a.example/old-videos"},
        {"both: the current name wins",
         {{"FacebookPageUrl", "https://a.example/old-page"},
          {"CommunityPageUrl", "https://a.example/page"},
          {"TiktokPageUrl", "https://a.example/old-videos"},
          {"VideoPageUrl", "https://a.example/videos"}},
         "https://a.example/page",
         "https://a.example/videos"},
    };
    for (const Case& c : cases) {
        PlatformSettings::UseValues(c.values);
        EXPECT_EQ(StoreLinks::CommunityPageUrl(), c.community) << c.label;
        EXPECT_EQ(StoreLinks::VideoPageUrl(), c.video) << c.label;
    }
}

TEST(StoreSettingsTest, TheStoreSectionIsReadAndItsMistakesKeepTheDefaults) {
    engine::testing::TempDir dir;
    auto load = [&](const std::string& json) {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before it is read back. Each call replaces the previous content.
        std::ofstream(dir / "platform_settings.json") << json;
        return LoadStoreStandIn(dir / "platform_settings.json");
    };
    StoreStandIn read = load(R"({"store": {"review_request": "failure", "review_launch": "failure",
                                           "latency_seconds": 2}})");
    EXPECT_EQ(read.reviewRequest, StoreAnswer::Failure);
    EXPECT_EQ(read.reviewLaunch, StoreAnswer::Failure);
    EXPECT_DOUBLE_EQ(read.latencySeconds, 2);

    // Compared with a default-constructed value and not with literals, so the test still holds
    // when the defaults change.
    const StoreStandIn defaults;
    // In turn: an unknown answer, a negative latency, a file without the section, and text that is
    // not JSON at all.
    for (const char* json : {R"({"store": {"review_request": "maybe"}})",
                             R"({"store": {"latency_seconds": -1}})", R"({"ads": {}})", "not json"}) {
        SCOPED_TRACE(json);
        StoreStandIn kept = load(json);
        EXPECT_EQ(kept.reviewRequest, defaults.reviewRequest);
        EXPECT_DOUBLE_EQ(kept.latencySeconds, defaults.latencySeconds);
    }
    EXPECT_EQ(LoadStoreStandIn(dir / "missing.json").reviewLaunch, defaults.reviewLaunch);
}

// Without Use, the settings come from the data directory's file the first time the store is used.
TEST_F(StoreTest, TheFirstUseReadsTheDataDirectorysSettings) {
    engine::testing::TempDir dir;
    std::ofstream(dir / "platform_settings.json") << R"({"store": {"review_request": "failure"}})";
    PlatformPaths::SetDataDirectory(dir.Path());
    // SetUp has already reset the store, but the file and directory are only in place now.
    // Resetting again makes the next access, Settings below, read them.
    Store::Reset();
    EXPECT_EQ(Store::Settings().reviewRequest, StoreAnswer::Failure);
}

}  // namespace
