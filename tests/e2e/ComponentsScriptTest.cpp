// The small scene components in the test executable's scene of them, headless: each is made to act as
// a game would (a drag, a button, the time passing) and judged by what it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"

namespace {

// The steps form one chain in a single launch, so moving or dropping one can break those after it.
// The sideways mover's first drag covers 340 pixels and must land between 3.4 and 3.7; the second
// covers 530, which would carry it well past 5, so reading exactly 5 proves the stop. It must
// still read 5 after the upright drag, which shows that the two movers don't share a drag. The
// panel and the tilt are each tapped twice, the second tap having to bring back 0.
TEST(ComponentsScript, EachComponentActsAsItsGamesUseIt) {
    // The run and the screenshot check at the end must use this same folder, since the pictures
    // are looked for in its shots subfolder.
    auto dir = MakeTempDir("components");
    // Waits come in pairs that bracket a delay: the late show is still 0 after 0.3 s and 1 after
    // about 0.6 s, and the hidden object still shows at 1.2 s and is gone by 1.6 s. The pooled
    // object is read about 1.7 s after its tap, when it must be idle instead of active; the second
    // tap must then leave none idle, which shows that the same object was taken again and no new
    // one made.
    const AppRun run = RunAppScript(
        dir,
        Script({
            "frames 3",
            "screenshot components_start",
            // movers: the sideways one follows a drag and stops at x = 5; then the upright one
            "drag 540 1690 880 1690 0.5",
            "expect_probe drag_x > 3.4",
            "expect_probe drag_x < 3.7",
            "drag 540 1690 1070 1690 0.3",
            "expect_probe drag_x = 5",
            "tap btnDragY",
            "drag 98 1440 98 1900 0.4",
            "expect_probe drag_y = 6.4",
            "expect_probe drag_x = 5",
            "tap sidePanel/card/btnMove",
            "wait 0.3",
            "expect_probe panel_x = -246",
            "expect_probe panel_look = panel_left",
            "screenshot components_dragged_slid",
            "tap sidePanel/card/btnMove",
            "wait 0.3",
            "expect_probe panel_x = 0",
            // the headless screen is 9:16: no scaler acts (taller screens: the components' own tests)
            "expect_probe scale_follow = 1",
            "expect_probe scale_screen = 1",
            "expect_probe scale_fruit = 1",
            // tutorial: the hand walks its path and starts over; a delayed show; the blinker; the finger
            "wait_probe hand_at = 1",
            "wait_probe hand_at = 2",
            "wait_probe hand_at = 0",
            "wait_probe hand_at = -1",
            "tap btnTutMove",
            "expect_probe shown_later = 0",
            "wait 0.3",
            "expect_probe shown_later = 0",
            "wait 0.3",
            "expect_probe shown_later = 1",
            "wait_probe blink = 2",
            "wait_probe blink = 1",
            "tap btnFinger",
            "frames 2",
            "expect_probe finger_particles > 0",
            // motion
            "expect_probe rotate_step = 3",
            "expect_probe spinner_step = 2",
            "tap btnShake",
            "frames 3",
            "screenshot components_shaking",
            "wait 0.3",
            "expect_probe camera_x = 0",
            "expect_probe camera_y = 0",
            "tap btnTilt",
            "frames 2",
            "expect_probe camera_tilt = 20",
            "expect_probe billboard_z = 20",
            "screenshot components_tilted",
            "tap btnTilt",
            "frames 2",
            "expect_probe billboard_z = 0",
            "tap btnNudge",
            "expect_probe preset_x = 2.7",
            "expect_probe preset_z_angle = 0",
            "tap btnPreset",
            "expect_probe preset_x = 1.2",
            "expect_probe preset_z_angle = 45",
            "expect_probe follow_z < -9.5",
            "tap btnFollow",
            "wait 3",
            "expect_probe follow_target_z = 5",
            "expect_probe follow_z > -5.1",
            "expect_probe follow_z < -4.9",
            // removal and effects
            "tap btnHide",
            "expect_probe hide_shown = 1",
            "wait 1.2",
            "expect_probe hide_shown = 1",
            "wait 0.4",
            "expect_probe hide_shown = 0",
            "tap btnPool",
            "expect_probe pool_active = 1",
            "tap btnDestroy",
            "expect_probe destroy_exists = 1",
            "tap btnBurst",
            "expect_probe burst_active = 1",
            "expect_probe forward_particles = 0",
            "tap btnForward",
            "frames 1",
            "expect_probe forward_particles > 20",
            "wait 0.3",
            "screenshot components_removal",
            "wait 1.4",
            "expect_probe pool_active = 0",
            "expect_probe pool_idle = 1",
            "expect_probe destroy_exists = 0",
            "expect_probe burst_active = 0",
            "tap btnPool",
            "expect_probe pool_active = 1",
            "expect_probe pool_idle = 0",
            "expect_probe scroll_x > 0",
            // animation
            "expect_probe figures_apart > 0.05",
            "tap btnPulse",
            "frames 2",
            "expect_animation badge Pulse",
            "screenshot components_end",
        }),
        "--scene ComponentsTest");
    // A failed step reaches the test only through the exit code, so the app's output is printed
    // with it. The assert ends the test here, as a script that stopped early would also lack its
    // later pictures.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // These names must match the script's screenshot steps. Only the presence of each picture is
    // checked, not what it shows, and every missing one is reported by name.
    for (const char* shot : {"components_start", "components_dragged_slid", "components_shaking",
                             "components_tilted", "components_removal", "components_end"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

}  // namespace
