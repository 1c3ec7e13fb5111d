// The app closes cleanly (exit 0, no sanitizer report) while something covers the game: the services
// shut down in the reverse order of their start and tell nobody once shutdown began.
#include <regex>

#include "AppRunner.h"

namespace {

const std::regex kSanitizerReport("AddressSanitizer|LeakSanitizer|runtime error:");

struct Cover {
    const char* name;
    const char* script;
    const char* options;
    bool testApp;
    bool secondLaunch;  // the cover is the app-open ad of a second launch
};

TEST(ExitWhileCovered, EachCoverUpAtExitClosesCleanly) {
    const Cover covers[] = {
        {"interstitial", "wait_real 2\ntap btnShowInter\nframes 3\nexpect_text txtState \"paused\"\n",
         "--scene AdsTest", true, false},
        {"rewarded video", "wait_real 2\ntap btnShowVideo\nframes 3\n", "--scene AdsTest", true, false},
        {"app-open ad", "wait_real 3\n", "", false, true},
        {"collapsible banner", "ad_close 15\nwait_real 3\nexpect_active NavigationBar/btnListLevel\n", "",
         false, true},
        {"notification permission",
         "permission ask notifications\nwait_real 2\ntap btnNotificationPermission\nframes 2\n",
         "--scene AdsTest", true, false},
    };
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.name);
        auto dir = MakeTempDir(std::string("covered-") + (cover.secondLaunch ? "second" : "first"));
        if (cover.secondLaunch) {
            ASSERT_EQ(RunAppScript(dir, "wait 8\n", "", cover.testApp).exitCode, 0);
        }
        const AppRun run = RunAppScript(dir, cover.script, cover.options, cover.testApp);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_FALSE(std::regex_search(run.output, kSanitizerReport)) << run.output;
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
