/*
 * Turns SDL surfaces into packed ARGB arrays and keeps them in one state shared by the whole
 * process. Pictures are found by name and thrown out together when the data generation moves;
 * texts sit in a list with an index beside it, and the two must change together. Returned pointers
 * are borrowed and hold only until their entry is dropped, evicted or reset.
 */
#include "engine/render/RenderTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/RenderAssets.h"

namespace engine {
namespace {

// The texture points into the pixel vector beside it, so a copy would still point at the
// original's pixels.
struct Owned {
    std::vector<uint32_t> pixels;
    RasterTexture texture;
};

// Copies a picture into ARGB rows; null for none.
std::unique_ptr<Owned> Decode(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The surface passed in is consumed here, even when the conversion failed.
    SDL_FreeSurface(surface);
    if (!argb || argb->w <= 0 || argb->h <= 0) {
        if (argb) SDL_FreeSurface(argb);
        return nullptr;
    }
    auto out = std::make_unique<Owned>();
    out->pixels.resize(static_cast<size_t>(argb->w) * argb->h);
    bool opaque = true;
    for (int y = 0; y < argb->h; ++y) {
        // Source rows lie pitch bytes apart, while the output is packed: at width 3 and pitch 16,
        // row 1 starts at byte 16 but at output index 3.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            uint32_t p = row[x];
            opaque = opaque && (p >> 24) == 255;
            out->pixels[static_cast<size_t>(y) * argb->w + x] = p;
        }
    }
    out->texture = {out->pixels.data(), argb->w, argb->h, opaque};
    SDL_FreeSurface(argb);
    return out;
}

struct TextKey {
    std::string text;
    int key;
    bool operator==(const TextKey&) const = default;
};
struct TextKeyHash {
    size_t operator()(const TextKey& k) const {
        return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.key) * 0x9e3779b97f4a7c15ull);
    }
};

struct State {
    uint64_t generation = 0;
    std::unordered_map<std::string, std::unique_ptr<Owned>> pictures;  // null: none
    using TextList = std::list<std::pair<TextKey, std::unique_ptr<Owned>>>;
    TextList texts;  // most recently used first
    std::unordered_map<TextKey, TextList::iterator, TextKeyHash> textIndex;
};

State& Textures() {
    static State state;
    return state;
}

const ResetHook kRenderTexturesReset{ResetStage::Engine, "render textures", [] { RenderTextures::Reset(); }};

}  // namespace

const RasterTexture* RenderTextures::Picture(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& state = Textures();
    if (state.generation != RenderAssets::DataGeneration()) {
        state.pictures.clear();
        state.generation = RenderAssets::DataGeneration();
    }
    auto it = state.pictures.find(name);
    // A missing picture is stored as null, so it is not looked for again until the pictures are
    // cleared.
    if (it == state.pictures.end())
        it = state.pictures.emplace(name, Decode(RenderAssets::LoadSprite(name))).first;
    return it->second ? &it->second->texture : nullptr;
}

const RasterTexture* RenderTextures::Text(const std::string& utf8, int pixels, bool bold) {
    if (utf8.empty()) return nullptr;
    auto& state = Textures();
    // Size and weight share one integer: size 24 gives 48 regular and 49 bold.
    TextKey key{utf8, pixels * 2 + (bold ? 1 : 0)};
    if (auto found = state.textIndex.find(key); found != state.textIndex.end()) {
        // Splicing relinks the node, so the indexed iterator and pointers already handed out stay
        // valid.
        state.texts.splice(state.texts.begin(), state.texts, found->second);
        return &found->second->second->texture;
    }
    TTF_Font* font = RenderAssets::Font(pixels, bold);
    if (!font) return nullptr;
    auto made = Decode(TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!made) return nullptr;
    state.texts.emplace_front(key, std::move(made));
    state.textIndex[key] = state.texts.begin();
    // The index entry goes first because its key is read from the list's last node. The new text
    // is at the front, so it is not the one evicted.
    while (state.texts.size() > kTextCapacity) {
        state.textIndex.erase(state.texts.back().first);
        state.texts.pop_back();
    }
    return &state.texts.front().second->texture;
}

void RenderTextures::Reset() {
    auto& state = Textures();
    state.pictures.clear();
    state.texts.clear();
    state.textIndex.clear();
}

}  // namespace engine
