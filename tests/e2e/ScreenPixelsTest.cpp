// The kept text layouts change nothing on screen: the lobby and a tap game, photographed by the real
// app headless, are the same pixel for pixel as with every text laid out anew each frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "app/App.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UISystem.h"
#include "platform/Platform.h"

namespace {

int RunShots(const std::filesystem::path& dir, bool textCaching) {
    std::filesystem::create_directories(dir);
    const auto scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << "frames 30\n"
                                 "screenshot splash\n"
                                 "wait 8\n"
                                 "expect_active UIChooseLevel\n"
                                 "screenshot lobby\n"
                                 "tap LVL_TAP_BOBA\n"
                                 "wait 1.5\n"
                                 "screenshot game\n"
                                 "tap btnHome\n"
                                 "wait 1.5\n"
                                 "screenshot home\n";
    std::vector<std::string> args = {"serolin",  "--headless",          "--seed",     "7",
                                     "--now",    "2026-12-01 10:00:00", "--data-dir", dir.string(),
                                     "--script", scriptFile.string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    AppSetup setup;
    setup.registerExtras = [textCaching] { engine::UISystem::SetTextCaching(textCaching); };
    const int code = RunApp(static_cast<int>(argv.size()), argv.data(), setup);
    engine::UISystem::SetTextCaching(true);
    engine::Runtime::Reset();
    platform::Platform::Reset();
    return code;
}

// The picture as 32-bit pixels, row after row; empty when it cannot be read.
std::vector<uint32_t> Pixels(const std::filesystem::path& png, int& width, int& height) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return {};
    width = argb->w;
    height = argb->h;
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        std::memcpy(&out[static_cast<size_t>(row) * width],
                    static_cast<const uint8_t*>(argb->pixels) + row * argb->pitch, width * 4u);
    SDL_FreeSurface(argb);
    return out;
}

TEST(ScreenPixels, KeptTextLayoutsDrawTheSameAsLayingOutEveryFrame) {
    const auto dir = MakeTempDir("pixels");
    ASSERT_EQ(RunShots(dir / "fresh", false), 0);
    ASSERT_EQ(RunShots(dir / "kept", true), 0);
    for (const char* shot : {"splash", "lobby", "game", "home"}) {
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        auto fresh = Pixels(dir / "fresh" / "shots" / (std::string(shot) + ".png"), w1, h1);
        auto kept = Pixels(dir / "kept" / "shots" / (std::string(shot) + ".png"), w2, h2);
        ASSERT_FALSE(fresh.empty()) << shot;
        ASSERT_EQ(w1, w2) << shot;
        ASSERT_EQ(h1, h2) << shot;
        size_t differing = 0;
        for (size_t i = 0; i < fresh.size(); ++i) differing += fresh[i] != kept[i];
        EXPECT_EQ(differing, 0u) << shot << ": pixels that differ";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
