// What the shipped game tells a player, from a fresh install, on the narrow phone and the tall one: a
// video frame asks before its video starts, the settings' links say when no browser opened them, the
// blind bags' tutorial hand points at the X1 bag and an X10 the stars do not cover says why the shop
// opened, the solitaire's leaderboard says it stays empty, and the favourites' hint fits its pill.
// SEROLIN_KEEP_SHOTS=DIR keeps the screenshots.
#include <algorithm>
#include <filesystem>
#include <string>

#include "AppRunner.h"
#include "LobbySteps.h"
#include "SolitaireSteps.h"
#include "engine/prefs/Prefs.h"
#include "platform/analytics/AnalyticsService.h"

namespace {

constexpr const char* kFrameVideo = "_video_reward_unlock_avatar";

// How many rewarded videos the app showed for `placement`, by its analytics log.
long VideosShown(const std::filesystem::path& dir, const std::string& placement) {
    const auto records = platform::ReadAnalyticsLog((dir / "analytics.jsonl").string());
    return std::count_if(records.begin(), records.end(), [&](const platform::AnalyticsRecord& r) {
        if (r.name != "show_ad") return false;
        return std::any_of(r.parameters.begin(), r.parameters.end(), [&](const platform::Parameter& p) {
            return p.name == "location" && p.value == decltype(p.value){placement};
        });
    });
}

class PlayerNoticesScript : public ::testing::TestWithParam<const char*> {
protected:
    std::string Size() const { return GetParam(); }
    void ExpectShots(const std::filesystem::path& dir, std::initializer_list<const char*> shots) {
        for (const char* shot : shots)
            EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    }
};

// The FRAME tab's video frame (7) shows no video mark: its tap opens a prompt, NO THANKS starts no
// video, WATCH starts one that gives the frame. Then, from the win screen's settings, OUR PAGE and OUR
// VIDEOS say that no browser opened them (a headless run has none).
TEST_P(PlayerNoticesScript, AVideoFrameAsksFirstAndTheLinksSayWhenNoBrowserOpens) {
    const auto dir = MakeTempDir("notices-frame");
    ASSERT_EQ(RunShippedAt(dir,
                           Script({"wait 7", "tap btnAvatar", "wait 0.6", "tap btnTabFrame", "wait 0.3",
                                   "tap ItemChooseFrames7", "wait 0.5", "expect_active FrameVideoPrompt",
                                   "expect_text FrameVideoPrompt/Card/txtTitle \"WATCH A VIDEO?\"",
                                   "expect_buttons_clear", "screenshot frame_prompt",
                                   "tap FrameVideoPrompt/Card/btnNoThanks", "wait 0.5",
                                   "expect_inactive FrameVideoPrompt", "expect_active UiChooseAvatar",
                                   "screenshot frame_no_thanks"}),
                           Size()),
              0);
    EXPECT_EQ(VideosShown(dir, kFrameVideo), 0) << "no video before the player's yes";

    ASSERT_EQ(
        RunShippedAt(
            dir,
            Script({"ad_close 15", "wait 3", "tap btnAvatar", "wait 0.6", "tap btnTabFrame", "wait 0.3",
                    "tap ItemChooseFrames7", "wait 0.5", "tap FrameVideoPrompt/Card/btnWatch", "wait_real 6",
                    "ad_close", "wait 1", "expect_pref _FRAME_7_UNLOCKED 1",
                    "expect_pref _CURRENT_FRAME_EQUIPPED 7", "expect_inactive FrameVideoPrompt",
                    "expect_active ItemChooseFrames7/chosenHolder", "screenshot frame_watched",
                    "tap btnClose", "wait 0.5"}) +
                kWinChallengeByTimedTap.substr(0, kWinChallengeByTimedTap.find("tap UIGameWin/btnHome")) +
                Script({"tap UIGameWin/btnSetting", "wait 1", "expect_active uISetting",
                        "tap uISetting/Card/btnFB", "wait 0.5",
                        "expect_text uiPopupNoti/Holder/imgBg/txtDisplay \"NO BROWSER TO OPEN OUR PAGE\"",
                        "screenshot no_browser_page", "wait 3", "tap uISetting/Card/btnTK", "wait 0.5",
                        "expect_text uiPopupNoti/Holder/imgBg/txtDisplay \"NO BROWSER TO OPEN OUR VIDEOS\"",
                        "screenshot no_browser_videos"}),
            Size()),
        0);
    EXPECT_EQ(VideosShown(dir, kFrameVideo), 1);
    ExpectShots(dir,
                {"frame_prompt", "frame_no_thanks", "frame_watched", "no_browser_page", "no_browser_videos"});
}

// A player at display level 4 with 50 stars (the two keys the app writes on the way there): the
// tutorial's filled hand stands under the X1 bag, pointing up at it; X10 costs 95, so the stamp shop
// opens saying why, and no toast lies over its buttons.
TEST_P(PlayerNoticesScript, TheBagsHandPointsAtX1AndAnX10TheStarsDoNotCoverSaysWhy) {
    const auto dir = MakeTempDir("notices-bags");
    ASSERT_EQ(RunShippedAt(dir, "wait 7\n", Size()), 0);
    {
        auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
        prefs->Write("_PLAYER_LEVEL_CURRENT_LEVEL", engine::PrefType::Int, "3");
        prefs->Write("_STAR_AMOUNT", engine::PrefType::Int, "50");
    }
    ASSERT_EQ(RunShippedAt(
                  dir,
                  kRelaunchToBlindBags +
                      Script({"expect_active UIBlindBag", "expect_active objTutHand/Bubble",
                              "expect_text objTutHand/Bubble/txtTap TAP!", "expect_buttons_clear",
                              "screenshot bags_hand", "tap btnStampOpenX10", "wait 0.6",
                              "expect_active PopupShopStamp",
                              "expect_text PopupShopStamp/Card/txtBody \"X10 needs 95 stars and you have 50. "
                              "Watch a video for more!\"",
                              "expect_inactive uiPopupNoti", "expect_pref _STAR_AMOUNT 50",
                              "expect_buttons_clear", "screenshot bags_x10_short",
                              "tap PopupShopStamp/Card/btnClose", "wait 1", "tap btnShopStamp", "wait 1",
                              "expect_text PopupShopStamp/Card/txtBody \"Watch a video, get stars! Up to 3 "
                              "videos a day.\"",
                              "screenshot shop_plain"}),
                  Size()),
              0);
    ExpectShots(dir, {"bags_hand", "bags_x10_short", "shop_plain"});
}

// The solitaire's LEADERBOARD says that the board stays empty (nothing in the game records a score on
// it) and closes; the deal that follows shows the corner suits at this screen's size.
TEST_P(PlayerNoticesScript, TheSolitaireLeaderboardSaysItStaysEmpty) {
    const auto dir = MakeTempDir("notices-soli");
    ASSERT_EQ(
        RunShippedAt(dir,
                     "wait 7\n" + solitaire_steps::kTapTile + solitaire_steps::kUnlockByVideos +
                         solitaire_steps::kOpenGame +
                         Script({"wait_probe state = Home", "tap SoliHome/btnLeaderboard", "wait 1",
                                 "expect_text labelEmpty \"THIS VERSION KEEPS NO SCORES HERE: THE BOARD "
                                 "STAYS EMPTY\"",
                                 "expect_buttons_clear", "screenshot soli_leaderboard",
                                 "tap PopupLeaderboard/Card/btnClose", "wait 1", "expect_inactive labelEmpty",
                                 "tap SoliHome/btnNewMatch", "wait_probe state = Playing",
                                 "tap objTutUI/card/btnCloseTut", "wait 1", "tap_at 87 1440",  // the stock
                                 "wait 1.5", "screenshot soli_corner_suits"}),
                     Size()),
        0);
    ExpectShots(dir, {"soli_leaderboard", "soli_corner_suits"});
}

// A heart tapped in a tap game: the favourites' hint shows whole in its pill, above the banner.
TEST_P(PlayerNoticesScript, TheFavouritesHintShowsWholeInItsPill) {
    const auto dir = MakeTempDir("notices-favourite");
    ASSERT_EQ(
        RunShippedAt(dir,
                     Script({"wait 7", "collab_collapse", "wait 0.5", "tap LVL_TAP_NEEDLE", "wait 1.5",
                             "tap UIInGameNormal/objLeftSide/btnHeart", "wait 0.3",
                             "expect_active UIInGameNormal/txtMoveTopList",
                             "expect_text UIInGameNormal/txtMoveTopList/Text \"Favourites move to the top of "
                             "the list!\"",
                             "expect_buttons_clear", "screenshot favourites_hint"}),
                     Size()),
        0);
    ExpectShots(dir, {"favourites_hint"});
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayerNoticesScript, ::testing::Values("540x960", "1080x1920"),
                         [](const auto& info) {
                             return std::string(info.param).substr(0, 3) == "540" ? "Narrow" : "Tall";
                         });

}  // namespace
