// The shipped game from a fresh install, screen by screen, with the collapsible banner open and
// collapsed: "expect_buttons_clear" passes on every screen (no button under another element, under the
// strip or cut by the open banner), nothing moves when the banner collapses, the room's BUILD is pressed
// without an ad click, and the open banner takes only the presses that begin on it.
#include <map>
#include <sstream>
#include <string>

#include "AppRunner.h"

namespace {

// Path to position, from a "dump_tree" file.
std::map<std::string, std::string> Positions(const std::filesystem::path& file) {
    std::map<std::string, std::string> positions;
    std::istringstream lines(ReadTextFile(file));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(' ');
        const size_t space = line.find(' ', start);
        const size_t pos = line.find("pos=(");
        if (start == std::string::npos || space == std::string::npos || pos == std::string::npos) continue;
        positions[line.substr(start, space - start)] = line.substr(pos, line.find(')', pos) - pos);
    }
    return positions;
}

// On the narrow phone and the tall one.
class ScreensClearSizes : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreensClearSizes, EveryScreenKeepsItsButtonsClearAndNothingMovesWithTheBanner) {
    const auto dir = MakeTempDir("screens-clear");
    const std::string open = (dir / "tree_open.txt").string(),
                      collapsed = (dir / "tree_collapsed.txt").string();
    const std::string script = Script({
        "wait 7",
        "expect_collab_banner enlarged",
        "expect_buttons_clear",
        "dump_tree " + open,
        "screenshot lobby_open",
        "collab_collapse",
        "wait 0.5",
        "expect_collab_banner strip",
        "expect_buttons_clear",
        "dump_tree " + collapsed,
        "screenshot lobby_collapsed",
        // The room: BUILD stands over the tab bar and over the open banner's reach.
        "tap btnHomeDecor",
        "wait 2",
        "expect_buttons_clear",
        "screenshot decor",
        "tap btnBuild",
        "wait 1",
        "expect_ad_clicks 0",
        "expect_active UiDecorBuild/Card/btnClose",
        "expect_buttons_clear",
        "screenshot decor_build",
        "tap UiDecorBuild/Card/btnClose",
        "wait 1",
        "tap btnStory",
        "wait 1",
        "expect_buttons_clear",
        "screenshot decor_chapters",
        "tap UiDecorStory/btnBack",
        "wait 1",
        // The profile, and a game from the list.
        "tap btnAvatar",
        "wait 1",
        "expect_buttons_clear",
        "screenshot profile",
        "tap btnClose",
        "wait 1",
        "tap btnListLevel",
        "wait 1",
        "tap LVL_TAP_NEEDLE",
        "wait 1.5",
        "expect_buttons_clear",
        "screenshot needle",
        "expect_ad_clicks 0",
    });
    ASSERT_EQ(RunShippedAt(dir, script, GetParam()), 0);
    // Collapsing the banner moved nothing the player sees.
    const auto before = Positions(open), after = Positions(collapsed);
    ASSERT_FALSE(before.empty());
    int compared = 0;
    for (const auto& [path, at] : before) {
        if (path.find("NavigationBar/") == std::string::npos &&
            path.find("UIChooseLevel/") == std::string::npos)
            continue;
        ASSERT_TRUE(after.contains(path)) << path;
        EXPECT_EQ(after.at(path), at) << path;
        ++compared;
    }
    EXPECT_GT(compared, 20);
    for (const char* shot :
         {"lobby_open", "lobby_collapsed", "decor", "decor_build", "decor_chapters", "profile", "needle"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensClearSizes, ::testing::Values("540x960", "1080x1920"),
                         [](const auto& info) {
                             return std::string(info.param) == "540x960" ? "Narrow" : "Tall";
                         });

// The open banner lies over the tab bar: a tap there is the ad's (a press on the banner), and after
// the collapse the same tab is where it was and opens its mode.
TEST(ScreensClearScript, TheOpenBannerTakesTheTapsOverItAndTheTabIsWhereItWasOnceCollapsed) {
    const auto dir = MakeTempDir("screens-open-banner");
    ASSERT_EQ(RunShipped(dir, Script({
                                  "wait 7",
                                  "expect_collab_banner enlarged",
                                  "tap_at 180 300",  // the DECOR tab's place, under the open banner
                                  "wait_real 1",
                                  "expect_ad_clicks 1",
                                  "expect_inactive UiLobbyDecoration",
                                  "collab_collapse",
                                  "wait 0.5",
                                  "tap_at 180 300",
                                  "wait 2",
                                  "expect_active UiLobbyDecoration",
                                  "expect_ad_clicks 1",
                              })),
              0);
}

}  // namespace
