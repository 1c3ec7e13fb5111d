/*
 * Draws through the SdlPainter base into a surface in memory, then reads it back as single pixels
 * or as a PNG. Create makes the surface and a software renderer on it, and the painter owns both
 * until its destructor. Both ways of reading flush the renderer first, because SDL may hold
 * drawing commands back in a batch.
 */
#include "engine/render/OffscreenPainter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/util/Log.h"

namespace engine {

// Clamps to 0..1 before rounding, so 0.5 becomes 128 and 1.7 becomes 255. Negative values and NaN
// fail the v > 0 test and become 0.
Color32 Color32::From(Color c) {
    auto byte = [](float v) {
        return v > 0 ? static_cast<uint8_t>(std::lround(std::min(v, 1.f) * 255.f)) : uint8_t{0};
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The renderer draws into the surface, so the surface is made first and is freed here if the
// renderer fails. After that the painter owns both.
std::unique_ptr<OffscreenPainter> OffscreenPainter::Create(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("offscreen: bad surface size {}x{}", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error("offscreen: cannot make a {}x{} surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error("offscreen: cannot make a software renderer: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenPainter>(new OffscreenPainter(surface, renderer));
}

OffscreenPainter::OffscreenPainter(SDL_Surface* surface, SDL_Renderer* renderer)
    : SdlPainter(renderer, surface->w, surface->h), surface_(surface) {}

OffscreenPainter::~OffscreenPainter() {
    SDL_Renderer* renderer = sdlRenderer();
    // Textures first (the base's caches), then the renderer, then its surface.
    ReleaseTextures();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface_);
}

Color32 OffscreenPainter::GetPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    SDL_RenderFlush(sdlRenderer());
    // Surface rows run from the top while y counts from the bottom: in a surface 100 high, y = 0
    // reads row 99. The pitch is in bytes, hence the byte pointer for the row step.
    int row = surface_->h - 1 - y;
    SDL_LockSurface(surface_);
    const auto* line = static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(line)[x];
    SDL_UnlockSurface(surface_);
    Color32 out;
    SDL_GetRGBA(value, surface_->format, &out.r, &out.g, &out.b, &out.a);
    return out;
}

bool OffscreenPainter::SavePng(const std::string& path) {
    SDL_RenderFlush(sdlRenderer());
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("screenshot: cannot write {}: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
