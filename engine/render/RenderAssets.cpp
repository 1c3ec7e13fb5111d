#include "engine/render/RenderAssets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fstream>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/data/DataAssets.h"
#include "engine/render/Textures.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Enough for every size a few screens use at once (with best fit) and tweened sizes; reopening a
// font costs far more than drawing with it.
constexpr size_t kFontCacheCapacity = 96;

struct SpriteInfo {
    bool exists = false;
    int width = 0, height = 0;
};

// Text widths are asked for again and again (best fit tries sizes; many labels share words): one
// shaping per text, size and weight. Cleared whole when full, which a few screens never reach.
constexpr size_t kMeasureCacheCapacity = 8192;

struct FontEntry {
    int key;  // pixels * 2 + bold
    TTF_Font* font;
};

struct MeasureKey {
    std::string text;
    int key;  // as FontEntry's
    bool operator==(const MeasureKey&) const = default;
};
struct MeasureKeyHash {
    size_t operator()(const MeasureKey& k) const {
        return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.key) * 0x9e3779b97f4a7c15ull);
    }
};

struct AssetState {
    std::string dataDirectory;  // empty: the data folder the data assets use
    uint64_t generation = 1;
    std::unordered_map<std::string, SpriteInfo> sprites;
    std::list<FontEntry> fonts;  // most recently used first
    // The font files, read once: every size opens from memory rather than seeking through the file
    // for each glyph. Empty until first needed; they outlive every font opened from them.
    std::vector<unsigned char> fontFiles[2];  // regular, bold
    std::unordered_map<MeasureKey, Vector2, MeasureKeyHash> measured;
    bool ttfReady = false;
    bool fontMissingReported = false;

    ~AssetState() { CloseFonts(); }
    void CloseFonts() {
        for (auto& entry : fonts) TTF_CloseFont(entry.font);
        fonts.clear();
        measured.clear();
        for (auto& file : fontFiles) file.clear();
        if (ttfReady) TTF_Quit();
        ttfReady = false;
    }
};

AssetState& Assets() {
    static AssetState state;
    return state;
}

// The font file's bytes; empty when it cannot be read.
const std::vector<unsigned char>& FontFile(bool bold) {
    std::vector<unsigned char>& file = Assets().fontFiles[bold ? 1 : 0];
    if (file.empty()) {
        std::ifstream in(bold ? kBoldFont : kRegularFont, std::ios::binary | std::ios::ate);
        std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
        if (size > 0) {
            file.resize(static_cast<size_t>(size));
            in.seekg(0);
            if (!in.read(reinterpret_cast<char*>(file.data()), size)) file.clear();
        }
    }
    return file;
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
    if (!file) return Textures::MakeDefined(sprite);  // else no picture: the caller draws the shape instead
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
    const std::vector<unsigned char>& file = FontFile(bold);
    SDL_RWops* source =
        file.empty() ? nullptr : SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, pixels) : nullptr;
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
    auto& measured = Assets().measured;
    MeasureKey key{utf8, pixels * 2 + (bold ? 1 : 0)};
    if (auto found = measured.find(key); found != measured.end()) return found->second * scale;
    TTF_Font* font = Font(pixels, bold);
    if (!font) {
        // Without fonts, keep layouts from collapsing with a rough estimate.
        return Vector2{0.55f * pixels * static_cast<float>(utf8.size()), 1.17f * pixels} * scale;
    }
    int w = 0, h = TTF_FontHeight(font);
    if (!utf8.empty() && TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) w = 0;
    Vector2 size{static_cast<float>(w), static_cast<float>(h)};
    if (measured.size() >= kMeasureCacheCapacity) measured.clear();
    measured.emplace(std::move(key), size);
    return size * scale;
}

void RenderAssets::PicturesChanged() {
    auto& state = Assets();
    state.sprites.clear();
    ++state.generation;
}

void RenderAssets::Reset() {
    auto& state = Assets();
    state.CloseFonts();
    state.sprites.clear();
    state.fontMissingReported = false;
    ++state.generation;
}

}  // namespace engine
