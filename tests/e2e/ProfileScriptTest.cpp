// The profile window in the shipped app, headless, from a fresh install: opened from the top bar's
// avatar, the free frame taken on the FRAME tab, a name typed and kept, the level road looked at (the
// dot goes), then stars from the stamp shop's videos and a campaign win (a timed tap) buy the cheapest
// star avatar, which the top bar shows. A second launch finds the name and the avatar again.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "LobbySteps.h"
#include "platform/analytics/AnalyticsService.h"

namespace {

// The order of the steps carries the test. The level road is visited before the first check that
// the avatar's dot is gone, because that visit is what clears it. The videos bring 15 stars and
// the win adds the rest of the price, after which the dot is back; the purchase takes the stars to
// 0 and the dot goes again. A change to the stars per video, to the win's reward or to the
// avatar's price therefore breaks the check for 0, even if buying still works.
TEST(ProfileScript, AFreshInstallNamesItselfLooksAtTheRoadAndBuysAStarAvatar) {
    // The second launch reuses this directory. It is the only link between the two runs, so
    // whatever the second one finds was stored by the first.
    const auto dir = MakeTempDir("profile");
    // The default name is one character longer than a player may type; it shows whole. The grid is
    // scrolled up to its third row, which the enlarged banner leaves no room for.
    const std::string firstLaunch = Script({
                                        "wait 7",
                                        "expect_active UIChooseLevel",
                                        "expect_active btnAvatar/notiAvatar",
                                        "tap btnAvatar",
                                        "wait 0.6",
                                        "expect_active UiChooseAvatar/Card/btnTabLevel/notiLevel",
                                        "expect_text inputFieldName Player123",
                                        "screenshot profile_open",
                                        "tap btnTabFrame",
                                        "wait 0.3",
                                        "expect_pref _FRAME_9_UNLOCKED 1",
                                        "screenshot profile_frames",
                                        "tap inputFieldName",
                                        "key Backspace",
                                        "key Backspace",
                                        "key Backspace",
                                        "key Backspace",
                                        "key Backspace",
                                        "key Backspace",
                                        "key Backspace",
                                        "key Backspace",
                                        "key Backspace",
                                        "type Zoélie",
                                        "key Return",
                                        "frames 2",
                                        "expect_pref nameUser Zoélie",
                                        "tap btnClose",
                                        "wait 0.5",
                                        "expect_inactive UiChooseAvatar",
                                        "tap btnAvatar",
                                        "wait 0.6",
                                        "expect_text inputFieldName Zoélie",
                                        "tap btnTabLevel",
                                        "wait 0.5",
                                        "expect_pref FIRST_TIME_CHECK_LEVEL 1",
                                        "screenshot profile_level",
                                        "tap btnClose",
                                        "wait 0.5",
                                        "expect_inactive btnAvatar/notiAvatar",
                                        "tap btnShopStamp",
                                        "wait 1",
                                        "tap btnVideo",
                                        "wait_real 6",
                                        "ad_close",
                                        "wait 3",
                                        "tap btnVideo",
                                        "wait_real 6",
                                        "ad_close",
                                        "wait 3",
                                        "tap btnVideo",
                                        "wait_real 6",
                                        "ad_close",
                                        "wait 3",
                                        "expect_pref _STAR_AMOUNT 15",
                                        "tap PopupShopStamp/Card/btnClose",
                                        "wait 1",
                                    }) +
                                    kWinChallengeByTimedTap +
                                    Script({
                                        "screenshot back_home",
                                        "expect_active btnAvatar/notiAvatar",
                                        "collab_collapse",
                                        "wait 0.5",
                                        "tap btnAvatar",
                                        "wait 0.6",
                                        "tap btnTabProfile",
                                        "wait 0.3",
                                        "expect_collab_banner strip",  // one collapse was enough: one banner
                                        "drag 540 1000 540 1200 0.5",
                                        "wait 1",
                                        "screenshot profile_affordable",
                                        "tap ItemChooseAvatar10",
                                        "wait 1",
                                        "expect_pref _STAR_AMOUNT 0",
                                        "expect_pref _AVATAR_10_UNLOCKED 1",
                                        "expect_pref _CURRENT_AVATAR_EQUIPPED 10",
                                        "expect_active ItemChooseAvatar10/chosenHolder",
                                        "screenshot profile_bought",
                                        "tap btnClose",
                                        "wait 0.5",
                                        "expect_inactive btnAvatar/notiAvatar",
                                        "screenshot top_bar_avatar",
                                    });
    // The nine Backspaces match the nine characters of Player123; one fewer would leave a letter
    // in front of the typed name. The new name has an accented letter, so typing, storing and
    // showing it are also tried outside plain ASCII. The run must succeed before the test goes on,
    // since the log and the second launch both depend on what it did.
    ASSERT_EQ(RunShipped(dir, firstLaunch), 0);
    // These names repeat the screenshot steps of the first script and must change along with them.
    // Only the presence of each file is checked, not its picture, and a missing one is reported by
    // name.
    for (const char* shot : {"profile_open", "profile_frames", "profile_level", "back_home",
                             "profile_affordable", "profile_bought", "top_bar_avatar"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;

    // Read before the second launch, so the count below covers the first run alone.
    const auto records = platform::ReadAnalyticsLog((dir / "analytics.jsonl").string());
    // Counts records, not parameters: a spend event adds one however many of its parameters match.
    // The text is wrapped in std::string and then in the parameter's own value type, so that both
    // sides of the comparison have the same type. The position is spelled here as the app logs it;
    // changing the spelling on this side alone would bring the count to 0.
    const auto spends = std::count_if(records.begin(), records.end(), [](const platform::AnalyticsRecord& r) {
        if (r.name != "spend") return false;
        return std::any_of(r.parameters.begin(), r.parameters.end(), [](const platform::Parameter& p) {
            return p.name == "position" && p.value == decltype(p.value){std::string("unlock_avater")};
        });
    });
    // Exactly one: 0 would mean that the purchase went unlogged, 2 that one tap was logged twice.
    // The free frame, taken in the same run, must not add a spend under this position.
    EXPECT_EQ(spends, 1);

    // From the second launch on, the app-open ad comes first.
    const std::string secondLaunch = Script({
        "ad_close 15",
        "wait 3",
        "expect_pref nameUser Zoélie",
        "expect_pref _CURRENT_AVATAR_EQUIPPED 10",
        "tap btnAvatar",
        "wait 0.6",
        "tap btnTabProfile",
        "wait 0.3",
        "expect_text inputFieldName Zoélie",
        "expect_active ItemChooseAvatar10/chosenHolder",
        "expect_inactive UiChooseAvatar/Card/btnTabLevel/notiLevel",
        "screenshot after_restart",
    });
    // The road's dot is checked again because its visit was stored as FIRST_TIME_CHECK_LEVEL in
    // the first run and has to outlast the restart. A failure here does not stop the test, as no
    // later launch builds on this one.
    EXPECT_EQ(RunShipped(dir, secondLaunch), 0);
    // The screenshot is the script's last step, so this file also shows that the second launch got
    // through to its end.
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "after_restart.png"));
}

}  // namespace
