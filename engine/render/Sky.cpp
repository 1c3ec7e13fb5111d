/*
 * Keeps a list of skies, one per scene id, and paints the one set last. Set replaces a scene's
 * entry and moves it to the end; Current first drops entries whose scene has unloaded, so the sky
 * set before comes back by itself. Both Paint methods ask Current and fall back to the caller's
 * colour: one draws through a Painter with y up, the other writes a RasterTarget's pixels
 * directly, row 0 at the top.
 */
#include "engine/render/Sky.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/FrameChanges.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Painter.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTextures.h"

namespace engine {
namespace {

struct Entry {
    int sceneId;
    SkyLook look;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

bool Loaded(int sceneId) {
    return sceneId <= 0 || SceneManager::GetScene(sceneId) != nullptr;
}

const ResetHook kSkyReset{ResetStage::Engine, "sky", [] { Sky::Reset(); }};

}  // namespace

void Sky::Set(const SkyLook& look, int sceneId) {
    auto& entries = Entries();
    // The old entry goes even when the look is the same, so setting a sky again makes it the
    // current one.
    std::erase_if(entries, [&](const Entry& e) { return e.sceneId == sceneId; });
    entries.push_back({sceneId, look});
    FrameChanges::Note();
}

const SkyLook* Sky::Current() {
    auto& entries = Entries();
    // Unloaded scenes are dropped here, on asking. The pointer returned leads into the list, so a
    // later Set, Reset or Current may leave it dangling.
    std::erase_if(entries, [](const Entry& e) { return !Loaded(e.sceneId); });
    return entries.empty() ? nullptr : &entries.back().look;
}

void Sky::Paint(Painter& painter, Color fallback) {
    const SkyLook* look = Current();
    if (!look) {
        painter.Clear(fallback);
        return;
    }
    const float w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
    const Vector2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    switch (look->kind) {
        case SkyKind::Color:
            painter.Clear(look->top);
            break;
        case SkyKind::Gradient: {
            painter.Clear(look->bottom);
            // Two triangles sharing the diagonal from corner 0 to corner 2; y is up, so corners 0
            // and 1 take the bottom colour.
            std::vector<Vertex> quad = {{corners[0], look->bottom, {}}, {corners[1], look->bottom, {}},
                                        {corners[2], look->top, {}},    {corners[0], look->bottom, {}},
                                        {corners[2], look->top, {}},    {corners[3], look->top, {}}};
            painter.FillTriangles(quad);
            break;
        }
        case SkyKind::Picture:
            painter.Clear(look->top);
            painter.DrawSprite(look->picture, corners, Color::white());
            break;
    }
}

void Sky::Paint(RasterTarget& target, Color fallback) {
    const SkyLook* look = Current();
    if (!look || look->kind == SkyKind::Color) {
        target.Clear(PackArgb(look ? look->top : fallback) | 0xFF000000u);
        return;
    }
    if (look->kind == SkyKind::Gradient) {
        target.Clear(0xFF000000u);
        uint32_t* pixels = target.pixels();
        const int w = target.width(), h = target.height();
        for (int row = 0; row < h; ++row) {
            // Row 0 is the top, sampled at the row's centre: with h = 4 the rows get t = 0.875,
            // 0.625, 0.375 and 0.125.
            float t = (static_cast<float>(h - row) - 0.5f) / static_cast<float>(std::max(h, 1));
            uint32_t c = PackArgb(Color::Lerp(look->bottom, look->top, t)) | 0xFF000000u;
            std::fill(pixels + static_cast<size_t>(row) * w, pixels + static_cast<size_t>(row + 1) * w, c);
        }
        return;
    }
    target.Clear(PackArgb(look->top) | 0xFF000000u);
    const RasterTexture* picture = RenderTextures::Picture(look->picture);
    if (!picture) return;
    // Nearest pixel of the picture for each screen pixel, row by row.
    uint32_t* pixels = target.pixels();
    const int w = target.width(), h = target.height();
    for (int row = 0; row < h; ++row) {
        // Whole-number scaling: a picture 2 high on a screen 4 high gives its rows 0, 0, 1, 1.
        int ty = std::min(picture->height - 1, row * picture->height / std::max(h, 1));
        const uint32_t* from = picture->pixels + static_cast<size_t>(ty) * picture->width;
        uint32_t* to = pixels + static_cast<size_t>(row) * w;
        for (int x = 0; x < w; ++x) {
            uint32_t texel = from[std::min(picture->width - 1, x * picture->width / std::max(w, 1))];
            // Either way the pixel is written opaque with the texel's own colour; nothing is
            // blended with the clear colour.
            to[x] = (texel >> 24) == 255 ? texel : 0xFF000000u | texel;
        }
    }
}

void Sky::Reset() {
    Entries().clear();
}

}  // namespace engine
