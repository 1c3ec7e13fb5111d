// The settings popup in the real app: opened from the win screen, music switched off, and still off
// (stored, and labelled so) when the app starts again on the same data directory.
#include "AppRunner.h"
#include "app/test_scenes/TestScenes.h"
#include "core/catalogue/DataLevel.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/Prefs.h"

namespace {
// From the splash to the lobby, into a test game, won, until the win screen takes taps. From the
// second launch on the splash shows an app-open ad first, which holds game time until it is closed.
std::string ToWinScreen(bool isRelaunch) {
    // The ternary is wrapped in std::string because its two branches are plain character pointers,
    // which + cannot join to the literal after them. On a relaunch the ad is closed first and the
    // shorter wait follows, as game time stood still behind it. The text ends with a newline, so
    // callers append their own steps directly, and its last step checks that the settings button
    // is there before they tap it.
    return std::string(isRelaunch ? "ad_close 15\nwait 3\n" : "wait 7\n") +
           "expect_active UiController/UIChooseLevel\n"
           "play_game " +
           std::to_string(ToInt(kTestGameA)) +
           "\n"
           "wait 1.5\n"
           "tap TestGame/Canvas/btnWin\n"
           "wait 2.6\n"
           "expect_active UIGameWin/btnSetting\n";
}
// Both launches read the music state from this label. It is a plain pointer, so it can join a
// script only where a std::string, such as the result of ToWinScreen, already stands to its left.
constexpr const char* kMusicLabel = "uISetting/Card/btnMusic/Text";
}  // namespace

// The stored value is 0 for off and 1 for on. Each launch checks both the label and the
// preference, so a switch that changes only the picture or only the store fails.
TEST(SettingsScript, MusicSwitchedOffInTheSettingsStaysOffAfterARestart) {
    auto dir = MakeTempDir("settings-music");
    // Nothing is written to the folder beforehand, so the three ON labels are the defaults of a
    // new install.
    AppRun first = RunAppScript(dir, ToWinScreen(false) +
                                         "tap UIGameWin/btnSetting\n"
                                         "wait 0.5\n"
                                         "expect_active UiController/uISetting\n"
                                         "expect_text " +
                                         kMusicLabel +
                                         " ON\n"
                                         "expect_text uISetting/Card/btnSound/Text ON\n"
                                         "expect_text uISetting/Card/btnVibration/Text ON\n"
                                         "screenshot settings_from_win\n"
                                         "tap uISetting/Card/btnMusic\n"
                                         "wait 0.2\n"
                                         "expect_text " +
                                         kMusicLabel +
                                         " OFF\n"
                                         "expect_pref MusicSetting 0\n"
                                         "screenshot settings_music_off\n"
                                         "tap uISetting/Card/btnClose\n"
                                         "wait 0.5\n"
                                         "expect_inactive UiController/uISetting\n");
    // The second launch depends on the value stored by this one, so a failure here ends the test.
    ASSERT_EQ(first.exitCode, 0) << first.output;

    // The preference is checked before any other step, so the 0 must come from the first launch
    // and not from a tap in this one. Sound still reads ON, which shows that only music was stored
    // as off. The last tap must then go from OFF to ON and store 1, so the button works from the
    // loaded state.
    AppRun second = RunAppScript(dir, "expect_pref MusicSetting 0\n" + ToWinScreen(true) +
                                          "tap UIGameWin/btnSetting\n"
                                          "wait 0.5\n"
                                          "expect_text " +
                                          kMusicLabel +
                                          " OFF\n"
                                          "expect_text uISetting/Card/btnSound/Text ON\n"
                                          "screenshot settings_after_restart\n"
                                          "tap uISetting/Card/btnMusic\n"
                                          "wait 0.2\n"
                                          "expect_text " +
                                          kMusicLabel +
                                          " ON\n"
                                          "expect_pref MusicSetting 1\n");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    // Both launches write into the same shots folder, so the first one's two pictures must still
    // be there beside the second's.
    for (const char* shot : {"settings_from_win", "settings_music_off", "settings_after_restart"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

// The fourth normal win offers the rate popup; five stars and confirm run the review under the cover.
TEST(SettingsScript, TheRatePopupOnTheFourthWinRunsTheReviewAndCloses) {
    auto dir = MakeTempDir("settings-rate");
    // The count goes into the database inside the run's own data directory, and it must be there
    // before the app starts.
    engine::Prefs::Use(engine::MakeSqlitePrefs(engine::PrefsDatabasePath(dir.string())));
    // The script wins one game, so 3 stored wins become 4 and the popup is due.
    engine::Prefs::SetInt("winNormal", 3);          // a returning player with three normal wins
    engine::Prefs::Use(engine::MakeMemoryPrefs());  // closes the database before the app opens it
    const std::string card = "PopupRateGame/Canvas/Card/";
    // The player has past wins, but this is still the first launch on this folder, so no app-open
    // ad is expected and false is passed. The popup opens without a tap. Its no-thanks button is
    // hidden until a star is chosen, which the two-star tap shows, and the five-star tap then
    // replaces that choice. Two frames after confirm the cover and the popup are both up; 1.5
    // seconds later both are gone and the win screen remains.
    AppRun run = RunAppScript(dir, ToWinScreen(false) +
                                       "expect_pref showRate 1\n"
                                       "expect_active " +
                                       card +
                                       "btnConfirm\n"
                                       "expect_inactive " +
                                       card +
                                       "btnNoThanks\n"
                                       "screenshot rate_open\n"
                                       "tap " +
                                       card +
                                       "Stars/btnStar2\n"
                                       "expect_active " +
                                       card +
                                       "btnNoThanks\n"
                                       "screenshot rate_two_stars\n"
                                       "tap " +
                                       card +
                                       "Stars/btnStar5\n"
                                       "tap " +
                                       card +
                                       "btnConfirm\n"
                                       "frames 2\n"
                                       "expect_active WaitingCanvas\n"
                                       "expect_active PopupRateGame\n"
                                       "wait 1.5\n"
                                       "expect_inactive WaitingCanvas\n"
                                       "expect_inactive PopupRateGame\n"
                                       "expect_active UIGameWin/objUI\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"rate_open", "rate_two_stars"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}
