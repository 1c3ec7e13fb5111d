// The second network's collapsible banner in the real app: the lobby list forces a request when it
// opens; the banner comes up enlarged over the bottom of the lobby and a tap on its collapse button
// turns it into a strip, and the lobby beneath does not take that tap. The black strip beside it stays
// hidden.
#include "AppRunner.h"

namespace {

TEST(CollabBannerScript, TheLobbyListBringsACollapsibleBannerThatTheCollapseButtonShrinks) {
    auto dir = MakeTempDir("collab");
    // The collapse button's centre at the default density: 996 x 572 canvas pixels from the bottom left.
    AppRun run = RunAppScript(dir,
                              "wait 7\n"
                              "expect_active UiController/UIChooseLevel\n"
                              "expect_active GameManager/AdmobMediationController\n"
                              "expect_inactive BlackBorderBanner/borderBanner\n"
                              "expect_collab_banner enlarged\n"
                              "screenshot lobby_collapsible_banner\n"
                              "tap_at 996 572\n"
                              "wait 0.2\n"
                              "expect_collab_banner strip\n"
                              "expect_active UiController/UIChooseLevel\n"  // the tap was the banner's alone
                              "screenshot lobby_collapsed_banner\n",
                              "", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"lobby_collapsible_banner", "lobby_collapsed_banner"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

}  // namespace
