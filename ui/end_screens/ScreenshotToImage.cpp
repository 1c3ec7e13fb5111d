/*
 * Captures the finished frame, shows it inside a UI image and turns it into PNG bytes. A capture
 * waits for the end of the frame, redraws the scene offscreen, copies the pixels into a shared RGB
 * buffer and hands that on through ActTakePhotoDone; only then are the win screen's top buttons
 * shown and the emoji hidden, so neither change gets into the picture. SnapshotImage reduces a
 * picture once to a grid of mean colours and draws from that grid. The buffer's rows run from the
 * top down while At counts y from the bottom, which is how the grid comes out with its bottom row
 * first.
 */
#include "ui/end_screens/ScreenshotToImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/game_manager/GameManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "ui/UiController.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/hud/UIInGame.h"

// ---------------- the picture ----------------

engine::Color32 ScreenTexture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 255};
    // Flips y into the stored row order. In a picture 10 wide and 4 high, pixel (2, 0) is in
    // stored row 3, so it starts at byte (3 * 10 + 2) * 3 = 96.
    const size_t at = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2], 255};
}

namespace {

// An SDL stream that appends what the PNG writer gives it to a byte vector.
struct ByteSink {
    // Not owned: it points at EncodePng's local result, which has to outlive the stream.
    std::vector<uint8_t>* bytes;
    size_t position = 0;
};

Sint64 SinkSize(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<ByteSink*>(stream->hidden.unknown.data1)->bytes->size());
}

// A target past the end is accepted without growing the vector; the next write does that and
// zero-fills the gap. With 100 bytes stored, RW_SEEK_END and -20 give 80. A negative target fails
// and leaves the position alone.
Sint64 SinkSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    auto* sink = static_cast<ByteSink*>(stream->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink->position)
                                          : static_cast<Sint64>(sink->bytes->size());
    Sint64 target = base + offset;
    if (target < 0) return -1;
    sink->position = static_cast<size_t>(target);
    return target;
}

size_t SinkWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<ByteSink*>(stream->hidden.unknown.data1);
    const size_t length = size * count;
    // Grows only by what is missing, so a write after a seek back overwrites in place: with 100
    // bytes stored, 20 bytes written at 90 resize the vector to 110. The address is taken after
    // the resize, which may move the storage.
    if (sink->bytes->size() < sink->position + length) sink->bytes->resize(sink->position + length);
    if (length > 0) std::memcpy(sink->bytes->data() + sink->position, data, length);
    sink->position += length;
    // SDL expects the number of items written here, not the number of bytes.
    return count;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

// Frees just the stream record from SDL_AllocRW; the sink and its vector belong to EncodePng.
int SinkClose(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

std::vector<uint8_t> EncodePng(const ScreenTexture& texture) {
    std::vector<uint8_t> bytes;
    // SDL gets a bare pointer and cannot know the vector's length, so the size must match exactly:
    // 1920 x 1080 needs 6,220,800 bytes.
    if (texture.empty() || texture.rgb.size() != static_cast<size_t>(texture.width) * texture.height * 3) {
        engine::Log::Error("snapshot: no picture to encode");
        return bytes;
    }
    // SDL only reads the pixels here; the surface does not own them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.rgb.data()), texture.width,
                                           texture.height, 24, texture.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        engine::Log::Error("snapshot: cannot wrap the picture: {}", SDL_GetError());
        return bytes;
    }
    ByteSink sink{&bytes};
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        SDL_FreeSurface(surface);
        engine::Log::Error("snapshot: cannot open a stream: {}", SDL_GetError());
        return bytes;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &sink;
    stream->size = SinkSize;
    stream->seek = SinkSeek;
    stream->read = SinkRead;
    stream->write = SinkWrite;
    stream->close = SinkClose;
    // The last argument makes the writer close the stream, which runs SinkClose, so it is not
    // freed again here. The surface remains ours to free.
    const bool saved = IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        engine::Log::Error("snapshot: cannot encode the picture as PNG: {}", IMG_GetError());
        // Drops a half-written file, so that an empty result is the one failure sign callers have
        // to test.
        bytes.clear();
    }
    return bytes;
}

// ---------------- the capture ----------------

void ScreenshotToImage::CaptureScreenshot() {
    StartRoutine(CaptureAtEndOfFrame());
}

// After the single wait everything runs in one go, in this order: read the screen, hand on the
// picture, then change what is on screen.
engine::Routine ScreenshotToImage::CaptureAtEndOfFrame() {
    auto endOfFrame = engine::WaitForEndOfFrame();
    co_await endOfFrame;
    ReadScreen();
    Sprite sprite;
    // The sprite shares ownership of the texture, so a listener that copies it keeps its picture
    // when the component is destroyed or captures again.
    sprite.texture = screenTexture;
    // A failed capture still hands on an empty sprite: the screen must come up, frame or no picture.
    ActTakePhotoDone.Invoke(sprite);
    if (uIGameWin) uIGameWin->ShowUITop(true);
    GameManager* controller = GameManager::Instance.get();
    if (controller && controller->uiController && controller->uiController->UIEmoji)
        controller->uiController->UIEmoji->HideEmoji();
}

// Draws the frame once more, as the frame loop just did but without the device's views over it (an ad
// is no part of the player's photo), into a surface of our own: the same on every back end.
void ScreenshotToImage::ReadScreen() {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    auto painter = engine::OffscreenPainter::Create(width, height);
    if (!painter) {
        engine::Log::Error("snapshot: no {}x{} surface to capture into", width, height);
        // Drops an earlier picture too, so a failed capture hands on an empty sprite and not an
        // old photo.
        screenTexture.reset();
        return;
    }
    painter->BeginFrame();
    engine::Renderer::RenderFrame(*painter, engine::Renderer::kDeviceLayerOrder);
    // SDL may still hold queued draw commands; without the flush the surface could be read before
    // they are carried out.
    SDL_RenderFlush(painter->sdlRenderer());

    auto texture = std::make_shared<ScreenTexture>();
    texture->width = width;
    texture->height = height;
    texture->rgb.resize(static_cast<size_t>(width) * height * 3);
    SDL_Surface* surface = painter->surface();
    SDL_LockSurface(surface);
    for (int row = 0; row < height; ++row) {
        // The source steps by pitch, since SDL may pad a row, while the copy is packed: at width
        // 100 its row 2 starts at byte 600. Reading Uint32 relies on the surface having 32-bit
        // pixels; SDL_GetRGB then sorts out the channel order.
        const auto* line = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface->pixels) +
                                                           static_cast<size_t>(row) * surface->pitch);
        uint8_t* out = texture->rgb.data() + static_cast<size_t>(row) * width * 3;
        for (int x = 0; x < width; ++x)
            SDL_GetRGB(line[x], surface->format, out + x * 3, out + x * 3 + 1, out + x * 3 + 2);
    }
    SDL_UnlockSurface(surface);
    // Every capture fills a new buffer and publishes it only when complete, so sprites from an
    // earlier one are not altered.
    screenTexture = std::move(texture);
}

void ScreenshotToImage::OnDestroy() {
    screenTexture.reset();
}

// ---------------- the frame that shows it ----------------

void SnapshotImage::SetSprite(const Sprite& sprite) {
    sprite_ = sprite;
    // The averaging is done here, once per picture, and not on each draw. An empty sprite clears
    // the grid, which takes Draw back to the plain image.
    BuildGrid();
}

// Each grid point takes the mean colour of the picture's cell-sized box around it; the painter blends
// between points, so the picture shows smoothly at any frame size for a fixed cost per draw.
void SnapshotImage::BuildGrid() {
    gridColors_.clear();
    gridColumns_ = gridRows_ = 0;
    if (sprite_.empty()) return;
    const ScreenTexture& picture = *sprite_.texture;
    gridColumns_ = std::min(kGridColumns, picture.width);
    // Rows follow the picture's shape: 1080 x 1920 gives 90 columns and 160 rows. A very flat
    // picture, such as 1000 x 2, would round to 0 rows, so at least 1 is kept for the divisions
    // below.
    gridRows_ =
        std::max(1, std::min(picture.height, static_cast<int>(std::lround(static_cast<double>(gridColumns_) *
                                                                          picture.height / picture.width))));
    const double cellWidth = static_cast<double>(picture.width) / gridColumns_;
    const double cellHeight = static_cast<double>(picture.height) / gridRows_;
    gridColors_.reserve(static_cast<size_t>(gridColumns_ + 1) * (gridRows_ + 1));
    for (int j = 0; j <= gridRows_; ++j) {
        // The box is centred on the grid point and cut off at the picture's edge. With 1920 rows
        // of pixels and cells 12 high, point 0 covers 0 to 6, point 1 covers 6 to 18 and point 160
        // covers 1914 to 1920. The y0 + 1 bound keeps at least one pixel in the box, so the count
        // is never zero.
        const int y0 = std::clamp(static_cast<int>((j - 0.5) * cellHeight), 0, picture.height - 1);
        const int y1 = std::clamp(static_cast<int>((j + 0.5) * cellHeight), y0 + 1, picture.height);
        for (int i = 0; i <= gridColumns_; ++i) {
            const int x0 = std::clamp(static_cast<int>((i - 0.5) * cellWidth), 0, picture.width - 1);
            const int x1 = std::clamp(static_cast<int>((i + 0.5) * cellWidth), x0 + 1, picture.width);
            double r = 0, g = 0, b = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    engine::Color32 pixel = picture.At(x, y);
                    r += pixel.r, g += pixel.g, b += pixel.b;
                }
            // Including 255 turns the byte sums straight into 0 to 1: 144 pixels of red 51 sum to
            // 7344, and 7344 / 36720 is 0.2.
            const double count = static_cast<double>(x1 - x0) * (y1 - y0) * 255.0;
            gridColors_.push_back({static_cast<float>(r / count), static_cast<float>(g / count),
                                   static_cast<float>(b / count), 1});
        }
    }
}

void SnapshotImage::Draw(engine::UIDrawContext& ctx) {
    if (gridColors_.empty()) {
        Image::Draw(ctx);
        return;
    }
    const engine::Rect r = DrawRect();
    const engine::Color tint = DrawColor(ctx);
    auto point = [&](int i, int j) {
        return ctx.Point({r.x + r.width * i / gridColumns_, r.y + r.height * j / gridRows_});
    };
    // A grid row holds one point more than there are columns, so with 90 columns point (2, 1) is
    // at index 93.
    auto colour = [&](int i, int j) {
        return gridColors_[static_cast<size_t>(j) * (gridColumns_ + 1) + i] * tint;
    };
    std::vector<engine::Vertex> vertices;
    vertices.reserve(static_cast<size_t>(gridColumns_) * gridRows_ * 6);
    for (int j = 0; j < gridRows_; ++j)
        for (int i = 0; i < gridColumns_; ++i) {
            // Two triangles per cell share the diagonal a to c. Neighbouring cells work out a
            // common corner from the same indices, so position and colour agree and no seam shows.
            engine::Vertex a{point(i, j), colour(i, j), {}}, b{point(i + 1, j), colour(i + 1, j), {}};
            engine::Vertex c{point(i + 1, j + 1), colour(i + 1, j + 1), {}},
                d{point(i, j + 1), colour(i, j + 1), {}};
            vertices.insert(vertices.end(), {a, b, c, a, c, d});
        }
    ctx.painter.FillTriangles(vertices);
}
