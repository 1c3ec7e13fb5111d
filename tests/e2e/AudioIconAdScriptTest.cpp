// The real app with a player past level 1 and a short audio-ad interval: reopening the lobby list
// shows the speaker tile at the lobby's icon anchor, and the tile goes once its audio has played.
#include <SDL.h>
#include <SDL_image.h>

#include <optional>

#include "AppRunner.h"
#include "engine/prefs/Prefs.h"

namespace {

struct Rgb {
    int r, g, b;
};

// A pixel of a saved picture, from its top-left corner.
std::optional<Rgb> PixelAt(const std::filesystem::path& png, int x, int y) {
    SDL_Surface* decoded = IMG_Load(png.string().c_str());
    if (!decoded) return std::nullopt;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(decoded);
    if (!rgb) return std::nullopt;
    std::optional<Rgb> pixel;
    if (x >= 0 && y >= 0 && x < rgb->w && y < rgb->h) {
        const auto* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
        pixel = Rgb{p[0], p[1], p[2]};
    }
    SDL_FreeSurface(rgb);
    return pixel;
}

bool IsTile(const Rgb& c) {
    return c.b > 130 && c.r > 60 && c.r < 130 && c.g < 80;
}

TEST(AudioIconAdScript, ReopeningTheListShowsTheSpeakerTileAtTheLobbyAnchor) {
    auto dir = MakeTempDir("audio-icon");
    {
        auto prefs = engine::MakeSqlitePrefs((dir / "prefs.sqlite3").string());
        prefs->Write("_PLAYER_LEVEL_CURRENT_LEVEL", engine::PrefType::Int, "1");  // shown as level 2
    }
    std::ofstream(dir / "remote_config.json") << R"({"config_capping_time_odee_ads_tm1": 8})";
    // The list opens with the lobby, before the anchor is handed over and within the interval; it opens
    // again when the player comes back from a game. A player past level 1 is told of the decoration
    // mode first.
    AppRun run = RunAppScript(dir,
                              "wait 11.5\n"
                              "tap UiPopupNewMode/Card/btnConfirm\n"
                              "wait 0.5\n"
                              "screenshot lobby_first\n"
                              "tap LVL_TAP_BOBA\n"
                              "wait 1.5\n"
                              "tap btnHome\n"
                              "wait 1.5\n"
                              "screenshot lobby_audio_icon\n"
                              "wait 20\n"
                              "screenshot lobby_audio_icon_played\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The anchor: 140 x 140 reference pixels centred at (108, 1651) of 1080 x 1920, halved in the
    // picture; a point inside it, left of the speaker.
    constexpr int kX = 26, kY = 134;
    const auto first = PixelAt(dir / "shots" / "lobby_first.png", kX, kY);
    const auto shown = PixelAt(dir / "shots" / "lobby_audio_icon.png", kX, kY);
    const auto played = PixelAt(dir / "shots" / "lobby_audio_icon_played.png", kX, kY);
    ASSERT_TRUE(first && shown && played);
    EXPECT_FALSE(IsTile(*first));
    EXPECT_TRUE(IsTile(*shown)) << shown->r << "," << shown->g << "," << shown->b;
    EXPECT_FALSE(IsTile(*played));
}

}  // namespace
