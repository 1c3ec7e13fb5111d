// The flying chicken in the shipped app, headless, from a fresh install: the lobby tile, the sing-to-fly
// prompt and the permission dialog answered; a flight by `mic` levels up to the ceiling, the glide, the
// landing with the egg and the score screen with the best stored and the run logged as a win at level 0;
// the replay's skin chooser and a long run that pays the stars; a refused permission with its warning
// and the tap that asks again; no microphone at all; and a microphone fed by a WAV of tone bursts.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/prefs/Prefs.h"
#include "platform/analytics/AnalyticsService.h"

namespace {

std::vector<platform::AnalyticsRecord> Named(const std::filesystem::path& dir, const std::string& name) {
    std::vector<platform::AnalyticsRecord> found;
    for (const auto& record : platform::ReadAnalyticsLog((dir / "analytics.jsonl").string()))
        if (record.name == name) found.push_back(record);
    return found;
}

template <class T>
T Parameter(const platform::AnalyticsRecord& record, const std::string& name, T fallback) {
    for (const auto& p : record.parameters)
        if (p.name == name && std::holds_alternative<T>(p.value)) return std::get<T>(p.value);
    return fallback;
}

int StoredInt(const std::filesystem::path& dir, const std::string& key) {
    auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
    engine::PrefType type;
    std::string raw;
    return prefs->Read(key, type, raw) ? std::atoi(raw.c_str()) : -1;
}

void KeepShots(const std::filesystem::path& dir) {
    const char* keep = std::getenv("SEROLIN_KEEP_SHOTS");
    if (!keep || !std::filesystem::exists(dir / "shots")) return;
    std::filesystem::create_directories(keep);
    for (const auto& shot : std::filesystem::directory_iterator(dir / "shots"))
        std::filesystem::copy_file(shot.path(), std::filesystem::path(keep) / shot.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

// From the lobby, with the banner collapsed and the list dragged slowly up to the chicken's row (a slow
// drag stops where it lets go, however many games follow).
const std::vector<std::string> kToTheTile = {"wait 7", "collab_collapse", "wait 0.5", "scroll_to LVL_CHICKEN_FLY", "tap LVL_CHICKEN_FLY", "wait 2"};

std::vector<std::string> Then(std::vector<std::string> steps, const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

}  // namespace

TEST(FlyingChickenScript, FlyGlideLandAndBeatTheBestThenTheChooserAndAStarRun) {
    const auto dir = MakeTempDir("flying-chicken");
    const std::string script = Script(Then(
        kToTheTile,
        {"expect_probe state = waiting", "expect_active btnSingToFly", "expect_buttons_clear",
         "screenshot chicken_prompt",
         // The dialog waits for the player's answer (the game's clock stands still under it).
         "permission ask microphone", "tap btnSingToFly", "wait_real 0.5", "expect_probe state = permission",
         "screenshot chicken_dialog", "permission answer allow", "wait 0.5", "expect_probe state = grounded",
         "expect_inactive btnSingToFly", "expect_probe height = 0", "mic 0.02", "wait 0.5",
         "expect_probe height = 0",  // a murmur below a thirtieth moves nothing
         // Loud: up to the ceiling, then the wobble there.
         "mic 0.2", "wait_probe height >= 3.6", "expect_probe state = flying", "screenshot chicken_climb",
         "wait 1.2", "expect_probe height > 3.6", "expect_probe height < 3.9", "screenshot chicken_wobble",
         // Quiet: the glide down and the landing with the egg.
         "mic 0", "wait 0.3", "expect_probe height < 3.6", "expect_probe state = flying", "screenshot chicken_glide",
         "wait_probe state = landed", "wait 0.4", "expect_active Egg", "screenshot chicken_landing",
         "expect_probe score > 4", "expect_probe score < 20", "wait 1.2", "expect_active UILoseHighscore/Card",
         "expect_active objectNewBest", "expect_pref TutChickenFly 1", "expect_buttons_clear",
         "screenshot chicken_score",
         // The replay opens the chooser: the first pick is free, and the chosen chicken flies a long run.
         "tap UILoseHighscore/Card/btnKeepGoing", "wait 2", "expect_probe state = choosing",
         "screenshot chicken_chooser", "tap btnSkinOne", "wait 1.5", "expect_probe state = waiting",
         "tap btnSingToFly", "wait 0.3", "expect_probe state = grounded", "mic 0.3", "wait 8.5", "mic 0",
         "wait_probe state = landed", "expect_probe score >= 20", "screenshot chicken_star_run", "wait 1.9",
         "expect_active UILoseHighscore/Card", "expect_pref _STAR_AMOUNT 5",
         // The stars land in the top bar, which holds the screen's buttons until they are in.
         "wait 1.5", "tap UILoseHighscore/Card/btnNoThanks",
         "wait 2", "expect_active UIChooseLevel"}));
    ASSERT_EQ(RunShipped(dir, script), 0);
    KeepShots(dir);
    for (const char* shot : {"chicken_prompt", "chicken_dialog", "chicken_climb", "chicken_wobble", "chicken_glide",
                             "chicken_landing", "chicken_score", "chicken_chooser", "chicken_star_run"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;

    const auto wins = Named(dir, "level_win");
    ASSERT_EQ(wins.size(), 2u);
    for (const auto& win : wins) {
        EXPECT_EQ(Parameter<int32_t>(win, "level", -1), 0);
        EXPECT_EQ(Parameter<std::string>(win, "mode_play", ""), "LVL_CHICKEN_FLY");
        EXPECT_GT(Parameter<double>(win, "time", 0), 1.0);
    }
    const auto starts = Named(dir, "level_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(Parameter<int32_t>(starts[0], "level", -1), 0);
    EXPECT_GE(StoredInt(dir, "Highscore_Chic_Fly"), 20) << "the long run is the new best";
}

TEST(FlyingChickenScript, ARefusalWarnsATapAsksOnceAndWithoutAMicrophoneTheChickenStaysDown) {
    const auto dir = MakeTempDir("flying-chicken-refused");
    const std::string script = Script(Then(
        kToTheTile,
        {"permission deny microphone", "tap btnSingToFly", "wait 1.2", "expect_probe state = permission",
         "expect_active warningMessage", "expect_buttons_clear", "screenshot chicken_warning", "mic 0.3", "wait 0.5",
         "expect_probe height = 0",  // refused means silence
         // A tap on the prompt reaches the prompt and the game's press handler: one dialog opens.
         "mic 0", "permission ask microphone", "tap btnSingToFly", "wait_real 0.5", "permission answer allow",
         "wait 0.5", "expect_probe state = grounded", "expect_inactive warningMessage",
         // The selfie button opens the front camera beside the game and closes it again.
         "permission grant camera", "tap btnCamera", "wait_real 1", "wait 0.3", "expect_active imgCam",
         "expect_buttons_clear", "screenshot chicken_selfie", "tap btnCamera", "wait 0.3",
         "expect_inactive imgCam", "mic 0.3", "wait 0.5", "expect_probe height > 1",
         "mic 0", "wait_probe state = landed", "wait 2", "tap UILoseHighscore/Card/btnKeepGoing", "wait 2",
         "mic none", "expect_probe state = waiting", "tap btnSingToFly", "wait 0.5",
         "expect_probe state = grounded", "wait 2", "expect_probe height = 0", "expect_probe mic = 0",
         "screenshot chicken_no_mic", "tap btnHome", "wait 2", "expect_active UIChooseLevel"}));
    ASSERT_EQ(RunShipped(dir, script), 0);
    KeepShots(dir);
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "chicken_warning.png"));
    EXPECT_EQ(Named(dir, "level_win").size(), 1u) << "the run without a microphone never ends";
}

TEST(FlyingChickenScript, AWavOfToneBurstsAndPausesFliesAndLands) {
    const auto dir = MakeTempDir("flying-chicken-wav");
    // 0.5 s of silence, two seconds of syllables (0.25 s of tone, 0.05 s of pause: under the grace), then
    // silence long enough to glide down and land.
    constexpr int kRate = 44100;
    std::vector<int16_t> samples;
    auto add = [&](double seconds, double amplitude) {
        const int n = static_cast<int>(seconds * kRate);
        for (int i = 0; i < n; ++i)
            samples.push_back(static_cast<int16_t>(amplitude * 32767 * std::sin(2 * 3.14159265 * 330 * i / kRate)));
    };
    add(0.5, 0);
    for (int i = 0; i < 7; ++i) {
        add(0.25, 0.5);
        add(0.05, 0);
    }
    add(6, 0);
    engine::testing::WriteWav(dir / "bursts.wav", kRate, 1, samples);
    std::ofstream(dir / "platform_settings.json")
        << R"({"microphone": {"source": "wav", "wav_file": "bursts.wav"}, "permissions": {"granted": ["microphone"]}})";
    const std::string script = Script(Then(
        kToTheTile, {"tap btnSingToFly", "wait 0.3", "expect_probe state = grounded", "wait_probe height > 2 4",
                     "screenshot chicken_wav_flight", "wait_probe state = landed 8", "expect_probe score > 2",
                     "wait 1.6", "expect_active UILoseHighscore/Card"}));
    ASSERT_EQ(RunShipped(dir, script), 0);
    KeepShots(dir);
    EXPECT_EQ(Named(dir, "level_win").size(), 1u);
}
