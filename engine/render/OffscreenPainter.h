#pragma once
// The offscreen back end: a software renderer drawing into a plain SDL surface. Needs no display and
// starts no SDL video, so headless runs and tests can take screenshots.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/SdlPainter.h"

struct SDL_Surface;

namespace engine {

// One pixel as stored, 8 bits per channel.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
};

class OffscreenPainter : public SdlPainter {
public:
    // Null when the surface or its renderer cannot be made (the reason is logged).
    static std::unique_ptr<OffscreenPainter> Create(int width, int height);
    ~OffscreenPainter() override;

    // A pixel in screen coordinates (origin bottom left, y up); all zero outside the surface.
    Color32 GetPixel(int x, int y);
    // Writes the surface as a PNG; false (and a log line) when it cannot.
    bool SavePng(const std::string& path);
    SDL_Surface* surface() const { return surface_; }

protected:
    SDL_Surface* SoftwareTarget() override { return surface_; }

private:
    OffscreenPainter(SDL_Surface* surface, SDL_Renderer* renderer);
    SDL_Surface* surface_;
};

}  // namespace engine
