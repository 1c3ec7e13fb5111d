#include "engine/render/RenderAssets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <list>
#include <unordered_map>
#include <utility>

#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Tweened text sizes would otherwise open a font per frame.
constexpr size_t kFontCacheCapacity = 48;

struct SpriteInfo {
    bool exists = false;
    int width = 0, height = 0;
};

struct FontEntry {
    int key;  // pixels * 2 + bold
    TTF_Font* font;
};

struct AssetState {
    std::string dataDirectory;  // empty: the data folder the data assets use
    uint64_t generation = 1;
    std::unordered_map<std::string, SpriteInfo> sprites;
    std::list<FontEntry> fonts;  // most recently used first
    bool ttfReady = false;
    bool fontMissingReported = false;

    ~AssetState() { CloseFonts(); }
    void CloseFonts() {
        for (auto& entry : fonts) TTF_CloseFont(entry.font);
        fonts.clear();
        if (ttfReady) TTF_Quit();
        ttfReady = false;
    }
};

AssetState& Assets() {
    static AssetState state;
    return state;
}

const SpriteInfo& Lookup(const std::string& sprite) {
    auto& state = Assets();
    auto it = state.sprites.find(sprite);
    if (it != state.sprites.end()) return it->second;
    SpriteInfo info;
    if (SDL_Surface* surface = RenderAssets::LoadSprite(sprite)) {
        info = {true, surface->w, surface->h};
        SDL_FreeSurface(surface);
    }
    return state.sprites.emplace(sprite, info).first->second;
}

}  // namespace

void RenderAssets::SetDataDirectory(const std::string& directory) {
    auto& state = Assets();
    state.dataDirectory = directory;
    state.sprites.clear();
    ++state.generation;
}

const std::string& RenderAssets::DataDirectory() {
    auto& state = Assets();
    if (state.dataDirectory.empty()) state.dataDirectory = engine::DataDirectory();
    return state.dataDirectory;
}
uint64_t RenderAssets::DataGeneration() {
    return Assets().generation;
}

std::string RenderAssets::SpritePath(const std::string& sprite) {
    if (sprite.empty() || sprite.front() == '/' || sprite.find("..") != std::string::npos) return {};
    return DataDirectory() + "/sprites/" + sprite + ".png";
}

SDL_Surface* RenderAssets::LoadSprite(const std::string& sprite) {
    std::string path = SpritePath(sprite);
    if (path.empty()) return nullptr;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;  // no picture: the caller draws the shape instead
    SDL_Surface* surface = IMG_Load_RW(file, 1);
    if (!surface) Log::Warn("sprite {}: cannot decode {}: {}", sprite, path, IMG_GetError());
    return surface;
}

bool RenderAssets::HasSprite(const std::string& sprite) {
    return Lookup(sprite).exists;
}

Vector2 RenderAssets::SpriteSize(const std::string& sprite) {
    const SpriteInfo& info = Lookup(sprite);
    return {static_cast<float>(info.width), static_cast<float>(info.height)};
}

TTF_Font* RenderAssets::Font(int pixels, bool bold) {
    auto& state = Assets();
    pixels = std::clamp(pixels, 1, kMaxFontPixels);
    int key = pixels * 2 + (bold ? 1 : 0);
    for (auto it = state.fonts.begin(); it != state.fonts.end(); ++it)
        if (it->key == key) {
            state.fonts.splice(state.fonts.begin(), state.fonts, it);
            return it->font;
        }
    if (!state.ttfReady) {
        if (TTF_Init() != 0) {
            if (!state.fontMissingReported) Log::Error("text: TTF_Init failed: {}", TTF_GetError());
            state.fontMissingReported = true;
            return nullptr;
        }
        state.ttfReady = true;
    }
    TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixels);
    if (!font) {
        if (!state.fontMissingReported)
            Log::Error("text: cannot open {} ({}); text is not drawn", bold ? kBoldFont : kRegularFont,
                       TTF_GetError());
        state.fontMissingReported = true;
        return nullptr;
    }
    state.fonts.push_front({key, font});
    if (state.fonts.size() > kFontCacheCapacity) {
        TTF_CloseFont(state.fonts.back().font);
        state.fonts.pop_back();
    }
    return font;
}

int RenderAssets::FontPixels(float sizePx, float* scale) {
    if (!(sizePx > 0)) sizePx = 1;  // also catches NaN
    int pixels = std::clamp(static_cast<int>(std::lround(std::min(sizePx, 1e6f))), 1, kMaxFontPixels);
    if (scale) *scale = sizePx > kMaxFontPixels ? sizePx / kMaxFontPixels : 1.f;
    return pixels;
}

Vector2 RenderAssets::MeasureText(const std::string& utf8, float sizePx, bool bold) {
    float scale = 1;
    int pixels = FontPixels(sizePx, &scale);
    TTF_Font* font = Font(pixels, bold);
    if (!font) {
        // Without fonts, keep layouts from collapsing with a rough estimate.
        return Vector2{0.55f * pixels * static_cast<float>(utf8.size()), 1.17f * pixels} * scale;
    }
    int w = 0, h = TTF_FontHeight(font);
    if (!utf8.empty() && TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) w = 0;
    return Vector2{static_cast<float>(w), static_cast<float>(h)} * scale;
}

void RenderAssets::Reset() {
    auto& state = Assets();
    state.CloseFonts();
    state.sprites.clear();
    state.fontMissingReported = false;
    ++state.generation;
}

}  // namespace engine
