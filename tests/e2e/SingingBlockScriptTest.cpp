// The singing block in the shipped app, headless, from a fresh install: the lobby tile and the mode
// chooser; a voice road sung by `mic` levels with a short pause at each new note, a silent gate that
// knocks the road back, the finish and the win screen with the level stored; then the tap mode played
// by press and release against the height probes to its win, with the tutorial key stored.
#include <string>
#include <vector>

#include "AppRunner.h"

namespace {

const std::vector<std::string> kToTheTile = {"wait 7", "collab_collapse", "wait 0.5", "scroll_to LVL_DOREMI", "tap LVL_DOREMI", "wait 2"};

std::vector<std::string> Then(std::vector<std::string> steps, const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// Sing on, after a breath, toward the note the next gate announces.
std::vector<std::string> SingTo(int note) {
    return {"wait_probe target = " + std::to_string(note), "mic 0", "wait 0.1", "mic 0.1",
            "wait_probe height = " + std::to_string(note) + " 2"};
}

// One press: a short rise, then the hold settles on the next note up.
std::vector<std::string> TapUpTo(int note) {
    return {"release", "press_at 540 700", "wait_probe height = " + std::to_string(note) + " 2"};
}

}  // namespace

TEST(SingingBlockScript, SingARoadToItsWinWithAKnockBack) {
    const auto dir = MakeTempDir("singing-block");
    std::vector<std::string> steps = Then(
        kToTheTile, {"expect_probe state = choosing", "expect_active UIChooseModeDoReMi", "expect_buttons_clear",
                     "screenshot doremi_modes", "tap BtnVoice", "wait 0.5", "expect_probe mode = VOICE",
                     "expect_probe state = ready", "expect_active objTapToPlay", "screenshot doremi_voice_ready",
                     // A murmur starts nothing; singing does.
                     "mic 0.005", "wait 0.5", "expect_probe state = ready", "mic 0.1", "wait 0.2",
                     "expect_probe state = playing", "expect_inactive objTapToPlay"});
    steps = Then(steps, SingTo(2));
    steps = Then(steps, {"screenshot doremi_voice_play", "wait_probe next_gate < 1"});
    // Silent at the second gate: the piece drops and the gate pushes the road back.
    steps = Then(steps, {"wait_probe target = 3", "mic 0", "wait_probe next_gate < 1.2", "wait 0.3",
                         "expect_probe next_gate > 4", "expect_probe height = 0", "mic 0.1"});
    steps = Then(steps, SingTo(3));
    steps = Then(steps, SingTo(4));
    steps = Then(steps, {"wait_probe state = won 8", "expect_pref level_doremi_voice 1", "wait 1.7",
                         "expect_active UIGameWin", "screenshot doremi_voice_win"});
    ASSERT_EQ(RunShipped(dir, Script(steps)), 0);
}

TEST(SingingBlockScript, TapAndHoldARoadToItsWinWithTheTutorialKeyStored) {
    const auto dir = MakeTempDir("singing-block-tap");
    std::vector<std::string> steps = Then(
        kToTheTile, {"tap BtnTapTap", "wait 0.5", "expect_probe mode = TAP",
                     // The first tap level opens its tutorial; the game waits under it.
                     "expect_probe state = tutorial", "expect_active objTut", "expect_inactive objTapToPlay",
                     "wait 0.6", "expect_text objTut/txtTut \"TAP TO BRING UP\"", "screenshot doremi_tutorial",
                     "wait 2.5", "expect_text objTut/txtTut \"HOLD TO KEEP HEIGHT\"", "tap btnCloseTut", "wait 0.2",
                     "expect_inactive objTut", "expect_probe state = ready", "expect_active objTapToPlay",
                         "tap_at 540 700", "wait 0.2", "expect_probe state = playing", "press_at 540 700",
                         "wait_probe height = 1 2", "screenshot doremi_tap_play"});
    steps = Then(steps, TapUpTo(2));
    steps = Then(steps, {"wait_probe target = 3"});
    steps = Then(steps, TapUpTo(3));
    steps = Then(steps, {"wait_probe target = 4"});
    steps = Then(steps, TapUpTo(4));
    steps = Then(steps, {"wait_probe state = won 8", "release", "expect_pref TutDoReMi 1", "expect_pref level_doremi 1",
                         "wait 1.7", "expect_active UIGameWin"});
    ASSERT_EQ(RunShipped(dir, Script(steps)), 0);
}
