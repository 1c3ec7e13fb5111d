/*
 * Draws filled shapes, sprites, text and screen-sized images through an SDL renderer, taking y-up
 * pixel coordinates and flipping them to SDL's y-down ones. Simple shapes become row spans or
 * rectangles, other shapes become triangles. Where the target surface can be reached, translucent
 * fills, triangles and upright sprites are written straight into its pixels; otherwise SDL draws
 * them. Direct writes must flush SDL's queue first, or earlier draws would land on top of later
 * ones. Clips, the draw area, the remembered blend mode and the texture caches live in Impl, and
 * BeginFrame resets all of these but the caches.
 */
#include "engine/render/SdlPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "engine/render/Geometry.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SoftwareFill.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

// Rounds to the nearest step after capping at 1, so 0.5 gives 127.5 and then 128, and 2.0 gives
// 255. The test is written as v > 0 so that negatives and NaN both fall to 0 before the cast.
Uint8 ToByte(float v) {
    return v > 0 ? static_cast<Uint8>(std::lround(std::min(v, 1.f) * 255.f)) : 0;
}  // NaN too
SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Identifies one rendered text picture. Two draws share a texture when text, font size, weight and
// colour agree, whatever their opacity.
struct TextKey {
    std::string text;
    int pixels;
    bool bold;
    uint32_t rgb;  // alpha is applied when drawing, so fades reuse one texture
    bool operator==(const TextKey&) const = default;
};
struct TextKeyHash {
    size_t operator()(const TextKey& k) const {
        size_t h = std::hash<std::string>()(k.text);
        // Packs the small fields into separate bits before hashing: bold in bit 0, the size from
        // bit 1, the colour from bit 20. They do not overlap for sizes below 2^19. The
        // multiplication spreads them over the word before they are mixed with the text's hash.
        return h ^ (std::hash<uint64_t>()((uint64_t(k.rgb) << 20) ^ (uint64_t(k.pixels) << 1) ^ k.bold) *
                    0x9e3779b97f4a7c15ull);
    }
};
// Builds the key from the byte colour, not the float one, so colours that round to the same bytes
// share a picture. Red 255, green 128, blue 0 packs to 0xFF8000; alpha is left out.
TextKey KeyOf(const std::string& utf8, int pixels, bool bold, SDL_Color c) {
    return {utf8, pixels, bold, (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b};
}
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

// SDL's software triangle blitter picks texel floor(u * (w - 1)), so the last column and row never
// show and the others stretch. A copy with the last column and row repeated once makes that exactly
// floor(u * w) of the real picture, still inside the texture at u = 1. Takes ownership of `picture`.
SDL_Surface* PadForSoftwareSampling(SDL_Surface* picture) {
    // Converting to 32 bits per pixel lets the loop below copy whole pixels as Uint32, whatever
    // format the picture came in.
    SDL_Surface* source = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the null check, so the caller's surface is released even when the conversion
    // fails.
    SDL_FreeSurface(picture);
    if (!source) return nullptr;
    SDL_Surface* padded =
        SDL_CreateRGBSurfaceWithFormat(0, source->w + 1, source->h + 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (padded) {
        SDL_LockSurface(source);
        SDL_LockSurface(padded);
        // Both loops run one step past the source, and std::min sends that step back to the last
        // row or column. A picture 4 wide becomes 5 wide, with column 4 a copy of column 3; the
        // blitter's floor(u * (5 - 1)) is then floor(u * 4).
        for (int y = 0; y <= source->h; ++y) {
            const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                               std::min(y, source->h - 1) * source->pitch);
            auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(padded->pixels) + y * padded->pitch);
            for (int x = 0; x <= source->w; ++x) to[x] = from[std::min(x, source->w - 1)];
        }
        SDL_UnlockSurface(padded);
        SDL_UnlockSurface(source);
    }
    // Reached whether or not the padded surface was made; a null result is passed on and the
    // caller has nothing left to free.
    SDL_FreeSurface(source);
    return padded;
}

}  // namespace

// The painter's private state: scratch buffers, clip stack and owned textures. The textures belong
// to the renderer that made them, so they must be released while that renderer still exists.
struct SdlPainter::Impl {
    bool software = false;  // the software renderer samples textures its own way (see above)
    // These three buffers are scratch space, refilled by each shape that uses them and kept
    // between calls so their memory is reused.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<SDL_Rect> rects;
    // Mirrors the renderer's own blend mode so UseColor can skip needless changes. Whatever sets
    // the mode on the renderer must set this too, or a later fill may run with the wrong one.
    SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
    std::vector<Rect> clips;  // each entry already intersected with the ones below (and the area)
    // Set by ApplyClip when the clip in force covers no pixels; drawing methods test it and return
    // early.
    bool clippedAway = false;
    bool hasArea = false;  // SetDrawArea
    // Meaningful only while hasArea is true.
    Rect area;

    // The RenderAssets generation the cached sprites were loaded under; SpriteTexture compares it
    // on each lookup.
    uint64_t dataGeneration = 0;
    std::unordered_map<std::string, SDL_Texture*> sprites;  // null: no such picture
    // The software renderer's pictures as it samples them (see above), for copies done by hand.
    std::unordered_map<std::string, SDL_Surface*> spritePixels;

    using TextList = std::list<std::pair<TextKey, TextTexture>>;
    TextList textLru;  // most recently used first
    // Points into textLru. List iterators survive both insertion and splicing, so an entry can
    // move to the front without its index being touched.
    std::unordered_map<TextKey, TextList::iterator, TextKeyHash> textIndex;
    size_t textCapacity = kDefaultTextCacheCapacity;
    bool textFailureReported = false;
    SDL_Texture* screenImage = nullptr;  // DrawScreenImage's pixels on a renderer we cannot reach
    int screenImageWidth = 0, screenImageHeight = 0;

    ~Impl() { DropAll(); }
    // Leaves the caches empty and the pointer null, so it may run more than once and later draws
    // build what they need again. The text capacity is kept.
    void DropAll() {
        DropSprites();
        if (screenImage) SDL_DestroyTexture(screenImage);
        screenImage = nullptr;
        for (auto& entry : textLru) SDL_DestroyTexture(entry.second.texture);
        textLru.clear();
        textIndex.clear();
    }
    // Textures and their hand-copy surfaces go together, so a sprite is not drawn from new texture
    // data and old pixels.
    void DropSprites() {
        for (auto& [name, texture] : sprites)
            if (texture) SDL_DestroyTexture(texture);
        sprites.clear();
        for (auto& [name, picture] : spritePixels) SDL_FreeSurface(picture);
        spritePixels.clear();
    }
    // Returns the cached texture or loads it now. A change of data generation throws out every
    // sprite first, so a pointer from an earlier call must not be kept across one.
    SDL_Texture* SpriteTexture(SDL_Renderer* renderer, const std::string& sprite) {
        if (dataGeneration != RenderAssets::DataGeneration()) {
            DropSprites();
            dataGeneration = RenderAssets::DataGeneration();
        }
        auto it = sprites.find(sprite);
        // A stored null also ends the search here, which keeps a missing sprite from being loaded
        // again on each draw.
        if (it != sprites.end()) return it->second;
        SDL_Texture* texture = nullptr;
        if (SDL_Surface* surface = RenderAssets::LoadSprite(sprite)) {
            // Padding consumes the loaded surface and may return null, which is why the surface is
            // tested again before a texture is made.
            if (software) surface = PadForSoftwareSampling(surface);
            if (surface) texture = SDL_CreateTextureFromSurface(renderer, surface);
            if (!texture) Log::Warn("sprite {}: cannot make a texture: {}", sprite, SDL_GetError());
            // The surface changes owner here: it stays in spritePixels when the software renderer
            // can use it for direct copies, and is freed otherwise. Freeing a null surface does
            // nothing in SDL.
            if (texture && software && pixels::CanCopyFrom(surface))
                spritePixels.emplace(sprite, surface);
            else
                SDL_FreeSurface(surface);
        }
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        sprites.emplace(sprite, texture);
        return texture;
    }
    // Finds pixels only after SpriteTexture has loaded the sprite; null sends the caller to SDL's
    // own drawing.
    SDL_Surface* SpritePixels(const std::string& sprite) const {
        auto it = spritePixels.find(sprite);
        return it == spritePixels.end() ? nullptr : it->second;
    }
    // Renders a text's texture and keeps it; false (and a warning, once) when it cannot.
    bool RenderText(SDL_Renderer* renderer, TextKey key, SDL_Color c, TextTexture& entry);
    // The text's picture at a font size, from the cache or made now; false when it cannot be made.
    bool TextPicture(SDL_Renderer* renderer, const std::string& utf8, int pixels, bool bold, SDL_Color c,
                     TextTexture& entry) {
        TextKey key = KeyOf(utf8, pixels, bold, c);
        if (auto found = textIndex.find(key); found != textIndex.end()) {
            // Moves the entry to the front without copying it, marking it as most recently used so
            // TrimText reaches it last.
            textLru.splice(textLru.begin(), textLru, found->second);
            entry = found->second->second;
            return true;
        }
        return RenderText(renderer, std::move(key), c, entry);
    }
    // Evicts from the least recently used end. The index entry is erased before pop_back because
    // its key is read from the list node that pop_back destroys.
    void TrimText() {
        while (textLru.size() > textCapacity) {
            SDL_DestroyTexture(textLru.back().second.texture);
            textIndex.erase(textLru.back().first);
            textLru.pop_back();
        }
    }
};

// Puts the renderer into the blend mode that drawBlend starts with, then finds out which drawing
// paths may be used.
SdlPainter::SdlPainter(SDL_Renderer* renderer, int width, int height)
    : impl_(std::make_unique<Impl>()), renderer_(renderer), width_(width), height_(height) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // The flags are read only if the query succeeded; on failure info is unset and the painter
    // treats the renderer as not software.
    impl_->software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
SdlPainter::~SdlPainter() = default;

// The height takes part in every y flip, so clips applied under the old size no longer fit;
// BeginFrame drops them along with the draw area.
void SdlPainter::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
    BeginFrame();
}

// Call before the renderer is destroyed or replaced. Sprites and text are made again when next
// drawn.
void SdlPainter::ReleaseTextures() {
    impl_->DropAll();
}

// Clears leftovers such as a PushClip without its PopClip, and sets the renderer and drawBlend to
// the same mode again in case something else changed the renderer.
void SdlPainter::BeginFrame() {
    impl_->clips.clear();
    impl_->clippedAway = false;
    impl_->hasArea = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    impl_->drawBlend = SDL_BLENDMODE_BLEND;
}

// Limits drawing to an area, or lifts the limit when given null. Open clips are discarded, so set
// the area before pushing clips; a PopClip for an earlier push would find the stack empty and
// warn. The rectangle is copied, so the caller's need not outlive the call.
void SdlPainter::SetDrawArea(const Rect* area) {
    auto& impl = *impl_;
    impl.clips.clear();
    impl.clippedAway = false;
    impl.hasArea = area != nullptr;
    if (area) {
        impl.area = *area;
        ApplyClip(*area);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

// Gives direct access to the target's pixels and fills in where the painter's picture lies on it.
// Null means the pixels cannot be used, and the rectangle must then be ignored.
SDL_Surface* SdlPainter::ScreenPixels(SDL_Rect& screen) {
    SDL_Surface* target = SoftwareTarget();
    if (!target || !pixels::CanBlend(target)) return nullptr;
    // Draws still queued in SDL must reach the surface before anyone reads or overwrites it.
    SDL_RenderFlush(renderer_);
    SDL_RenderGetViewport(renderer_, &screen);
    // The viewport supplies the corner, while the size is the painter's own, so pictures match
    // width_ and height_.
    screen.w = width_;
    screen.h = height_;
    // The whole rectangle must lie on the surface, because callers copy full rows without clipping
    // them to it.
    bool inside = screen.x >= 0 && screen.y >= 0 && screen.x + screen.w <= target->w &&
                  screen.y + screen.h <= target->h && screen.w > 0 && screen.h > 0;
    return inside ? target : nullptr;
}

namespace {
// Keeps the buffer when the size already fits, so a picture reused each frame allocates once. The
// contents are old or uninitialised; the caller has to fill every pixel.
void SizePicture(SdlPainter::Picture& picture, const SDL_Rect& screen) {
    if (picture.pixels && picture.width == screen.w && picture.height == screen.h) return;
    picture.pixels = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(screen.w) * screen.h);
    picture.width = screen.w;
    picture.height = screen.h;
}
}  // namespace

// Makes a screen-sized picture of zero pixels, which is transparent black. False means there is no
// direct pixel access, and the picture is left as it was.
bool SdlPainter::PreparePicture(Picture& picture) {
    SDL_Rect screen;
    if (!ScreenPixels(screen)) return false;
    SizePicture(picture, screen);
    std::memset(picture.pixels.get(), 0, static_cast<size_t>(screen.w) * screen.h * 4);
    return true;
}

bool SdlPainter::CopyPicture(Picture& into) {
    SDL_Rect screen;
    SDL_Surface* target = ScreenPixels(screen);
    if (!target) return false;
    SizePicture(into, screen);
    // Goes row by row because the surface's pitch may be wider than its visible pixels, while a
    // Picture is packed tightly at width * 4 bytes per row.
    for (int row = 0; row < screen.h; ++row)
        std::memcpy(
            &into.pixels[static_cast<size_t>(row) * static_cast<size_t>(screen.w)],
            static_cast<const Uint8*>(target->pixels) + (screen.y + row) * target->pitch + screen.x * 4,
            static_cast<size_t>(screen.w) * 4);
    return true;
}

// Writes the picture back over the whole screen, ignoring clips and the draw area. A picture taken
// at another size is refused rather than scaled.
bool SdlPainter::PastePicture(const Picture& from) {
    SDL_Rect screen;
    SDL_Surface* target = ScreenPixels(screen);
    if (!target || !from.pixels || from.width != screen.w || from.height != screen.h) return false;
    for (int row = 0; row < screen.h; ++row)
        std::memcpy(static_cast<Uint8*>(target->pixels) + (screen.y + row) * target->pitch + screen.x * 4,
                    &from.pixels[static_cast<size_t>(row) * static_cast<size_t>(screen.w)],
                    static_cast<size_t>(screen.w) * 4);
    return true;
}

// ---------------- shapes ----------------

namespace {
// Flips y only: at a screen height of 1920, y = 1900 becomes 20. The texture coordinates pass
// through, so callers flip v themselves.
SDL_Vertex MakeVertex(Vector2 p, float screenHeight, SDL_Color color, float u = 0, float v = 0) {
    return {{p.x, screenHeight - p.y}, color, {u, v}};
}

// The first pixel whose centre is at or past v: a span [a, b) covers pixels PixelEdge(a) .. PixelEdge(b) - 1,
// the same pixels the triangle rasteriser would take.
int PixelEdge(float v) {
    // Pixel 2 has its centre at 2.5, so 2.5 gives 2 and 2.6 gives 3. The clamp comes before the
    // cast because converting a float beyond int's range is undefined.
    return static_cast<int>(std::ceil(std::clamp(v, -1e7f, 1e7f) - 0.5f));
}

// An absolute tolerance in pixels, enough to absorb rounding in computed corners.
bool NearlyEqual(float a, float b) {
    return std::fabs(a - b) <= 1e-3f;
}
}  // namespace

void SdlPainter::UseColor(SDL_Color c) {
    // Blending an opaque colour gives the colour itself; without blending the software renderer is
    // several times faster.
    SDL_BlendMode wanted = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (impl_->drawBlend != wanted) {
        SDL_SetRenderDrawBlendMode(renderer_, wanted);
        impl_->drawBlend = wanted;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

// Screen rows [rowBegin, rowEnd) that the open clip (or the screen) lets through.
void SdlPainter::VisibleRows(int& rowBegin, int& rowEnd) const {
    int low = 0, high = height_;
    // The innermost clip already includes the ones below it and the area, so testing the last one
    // is enough. The result may be an empty range with rowEnd at or below rowBegin, which callers
    // must accept.
    if (!impl_->clips.empty() || impl_->hasArea) {
        const Rect& clip = impl_->clips.empty() ? impl_->area : impl_->clips.back();
        low = PixelEdge(clip.y);
        high = PixelEdge(clip.yMax());
    }
    rowBegin = std::max(rowBegin, low);
    rowEnd = std::min(rowEnd, high);
}

void SdlPainter::FillRoundedSpans(float x0, float y0, float x1, float y1, float rx, float ry, Color color) {
    // One horizontal span per pixel row, merged where rows repeat (the straight middle): every pixel
    // is covered once, so translucent shapes show no seams, and no triangle bounding boxes are walked.
    SDL_Color c = ToSdl(color);
    int rowBegin = PixelEdge(y0), rowEnd = PixelEdge(y1);
    VisibleRows(rowBegin, rowEnd);
    auto& rects = impl_->rects;
    rects.clear();
    int runStart = 0, runLeft = 0, runRight = 0;
    bool inRun = false;
    auto flush = [&](int rowAfterRun) {
        // Rows count upwards but SDL wants the top edge, which is the row after the run. At height
        // 100, rows 10 to 14 flush with 15 and give y = 85, height 5.
        if (inRun)
            rects.push_back({runLeft, height_ - rowAfterRun, runRight - runLeft, rowAfterRun - runStart});
        inRun = false;
    };
    for (int row = rowBegin; row < rowEnd; ++row) {
        float centre = static_cast<float>(row) + 0.5f;
        // How far the row's centre lies inside the bottom or top corner band; zero in the straight
        // middle, where the row keeps its full width.
        float dy = std::max({0.f, (y0 + ry) - centre, centre - (y1 - ry)});
        float dx = 0;
        if (dy > 0 && ry > 0) {
            // The ellipse equation gives the inset. With both radii 10, the bottom row has dy =
            // 9.5 and t = 0.95, so dx is about 6.9; ten rows up it is nearly 0. Capping t at 1
            // keeps the square root's argument from going negative.
            float t = std::min(dy / ry, 1.f);
            dx = rx * (1 - std::sqrt(1 - t * t));
        }
        // Capping one pixel beyond each side keeps the numbers small, and rows that differ only
        // off screen can still merge.
        int left = std::max(PixelEdge(x0 + dx), -1), right = std::min(PixelEdge(x1 - dx), width_ + 1);
        // A row too narrow to hold a pixel centre ends the current run and adds nothing.
        if (right <= left) {
            flush(row);
            continue;
        }
        if (inRun && left == runLeft && right == runRight) continue;
        flush(row);
        inRun = true;
        runStart = row;
        runLeft = left;
        runRight = right;
    }
    // Closes the run that reaches the last row; without it the final rectangle would be lost. It
    // does nothing if no row was visible.
    flush(rowEnd);
    if (rects.empty()) return;
    FillRects(rects.data(), static_cast<int>(rects.size()), c);
}

// Works out, in surface pixels, the region direct writes may touch: viewport, SDL clip and surface
// intersected. False means nothing is visible, so callers stop there instead of falling back to
// SDL.
bool SdlPainter::DirectBounds(SDL_Surface* target, SDL_Rect& viewport, SDL_Rect& bounds) {
    SDL_Rect clip;
    SDL_RenderGetViewport(renderer_, &viewport);
    bounds = viewport;
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_RenderGetClipRect(renderer_, &clip);
        // SDL's clip is relative to the viewport: with the viewport at x = 100, a clip at 20
        // starts at surface column 120.
        clip.x += viewport.x;
        clip.y += viewport.y;
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) return false;
    }
    SDL_Rect surface{0, 0, target->w, target->h};
    return SDL_IntersectRect(&bounds, &surface, &bounds);
}

void SdlPainter::FillRects(const SDL_Rect* rects, int count, SDL_Color c) {
    SDL_Surface* target = nullptr;
    // Only translucent fills look for the surface. An opaque one needs no blending and goes to SDL
    // as a plain fill.
    if (c.a != 255 && (target = SoftwareTarget()))
        SDL_RenderFlush(renderer_);  // what SDL has queued goes first
    if (!target || !pixels::CanBlend(target)) {
        UseColor(c);
        SDL_RenderFillRects(renderer_, rects, count);
        return;
    }
    // SDL's own blended fill costs several times a plain copy of the screen, which makes a fade over
    // a full screen the dearest frame there is; the same sums done here give the same pixels.
    SDL_Rect viewport, bounds;
    if (!DirectBounds(target, viewport, bounds)) return;
    pixels::BlendFill blend(target, c);
    for (int i = 0; i < count; ++i) {
        // The incoming rectangles are relative to the viewport, so they are moved to surface
        // positions and cut to the bounds before any pixel is written.
        SDL_Rect rect{rects[i].x + viewport.x, rects[i].y + viewport.y, rects[i].w, rects[i].h}, in;
        if (SDL_IntersectRect(&rect, &bounds, &in)) blend.Fill(in);
    }
}

void SdlPainter::Clear(Color color) {
    // The whole screen (or draw area), whatever the clip: a clear starts a picture.
    SDL_Color c = ToSdl(color);
    // With blending off, the colour replaces what is there even when it is translucent. drawBlend
    // is updated alongside so the next UseColor sees the true mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    impl_->drawBlend = SDL_BLENDMODE_NONE;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // ApplyClip also recalculates clippedAway, so reapplying the innermost clip at the end
    // restores both SDL's rectangle and that flag.
    if (impl_->hasArea) {
        ApplyClip(impl_->area);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_Rect all{0, 0, width_, height_};
    SDL_RenderFillRect(renderer_, &all);
    // Re-apply the open clip.
    if (!impl_->clips.empty()) ApplyClip(impl_->clips.back());
}

// Takes corners in order around the quad. Upright ones become a single rectangle; others are split
// along the diagonal from corner 0 to corner 2.
void SdlPainter::FillQuad(const Vector2 corners[4], Color color) {
    if (impl_->clippedAway || color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    const Vector2 *a = &corners[0], *b = &corners[1], *d = &corners[2], *e = &corners[3];
    // The two tests cover both ways an upright rectangle can be listed: first edge horizontal, or
    // first edge vertical as after a quarter turn.
    bool rowsFirst = NearlyEqual(a->y, b->y) && NearlyEqual(d->y, e->y) && NearlyEqual(a->x, e->x) &&
                     NearlyEqual(b->x, d->x);
    bool columnsFirst = NearlyEqual(a->x, b->x) && NearlyEqual(d->x, e->x) && NearlyEqual(a->y, e->y) &&
                        NearlyEqual(b->y, d->y);
    if (rowsFirst || columnsFirst) {
        // Upright rectangles (most of a UI) are a plain fill, far cheaper than two triangles.
        int x0 = PixelEdge(std::min(a->x, d->x)), x1 = PixelEdge(std::max(a->x, d->x));
        // Corners 0 and 2 are opposite each other, so their minimum and maximum give the full
        // extent even when the quad is mirrored. Rows are still y-up here; the flip comes when the
        // SDL_Rect is built.
        int y0 = PixelEdge(std::min(a->y, d->y)), y1 = PixelEdge(std::max(a->y, d->y));
        VisibleRows(y0, y1);
        x0 = std::max(x0, -1);
        x1 = std::min(x1, width_ + 1);
        if (x1 <= x0 || y1 <= y0) return;
        SDL_Rect rect{x0, height_ - y1, x1 - x0, y1 - y0};
        FillRects(&rect, 1, c);
        return;
    }
    float h = static_cast<float>(height_);
    SDL_Vertex v[4] = {MakeVertex(corners[0], h, c), MakeVertex(corners[1], h, c),
                       MakeVertex(corners[2], h, c), MakeVertex(corners[3], h, c)};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (FillTrianglesByHand(v, kQuad, 6, c)) return;
    UseColor(c);
    SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuad, 6);
}

// True means the shape is dealt with, including when nothing of it is visible; false tells the
// caller to draw it through SDL. The whole call takes one colour, so shapes with mixed vertex
// colours must not come here. Null indices mean the vertices are used in order, three to a
// triangle.
bool SdlPainter::FillTrianglesByHand(const SDL_Vertex* vertices, const int* indices, int count, SDL_Color c) {
    // SDL's software renderer walks every pixel of a triangle's bounds to find the ones inside; a
    // rounded card's fan of slivers costs it many times the pixels it paints. Row spans paint the same.
    if (!impl_->software) return false;
    SDL_Surface* target = SoftwareTarget();
    if (!target || !pixels::CanBlend(target)) return false;
    SDL_RenderFlush(renderer_);  // what SDL has queued goes first
    SDL_Rect viewport, bounds;
    if (!DirectBounds(target, viewport, bounds)) return true;
    pixels::FillTriangles(target, bounds, vertices, indices, count, viewport.x, viewport.y, c);
    return true;
}

void SdlPainter::FillRoundedRect(const Rect& rect, float radius, Color color) {
    // Written as !(x > 0) so a NaN size is rejected along with zero and negative ones.
    if (impl_->clippedAway || color.a <= 0 || !(rect.width > 0) || !(rect.height > 0)) return;
    // Half the shorter side is the limit, or opposite corners would overlap: a 100 by 40 rectangle
    // asked for radius 30 gets 20.
    float r = std::clamp(radius, 0.f, std::min(rect.width, rect.height) / 2);
    // Corners this small would hardly change a pixel, so the plain rectangle is used; a NaN radius
    // also ends up here.
    if (!(r >= 0.5f)) {
        Vector2 corners[4] = {
            {rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
        FillQuad(corners, color);
        return;
    }
    FillRoundedSpans(rect.x, rect.y, rect.xMax(), rect.yMax(), r, r, color);
}

// A circle is a rounded box whose radius is half its side, so the corner bands meet and no
// straight middle remains.
void SdlPainter::FillCircle(Vector2 center, float radius, Color color) {
    if (impl_->clippedAway || color.a <= 0 || !(radius > 0)) return;
    FillRoundedSpans(center.x - radius, center.y - radius, center.x + radius, center.y + radius, radius,
                     radius, color);
}

// Half the width and half the height serve as separate radii, so the row insets follow an ellipse.
void SdlPainter::FillEllipse(const Rect& bounds, Color color) {
    if (impl_->clippedAway || color.a <= 0 || !(bounds.width > 0) || !(bounds.height > 0)) return;
    FillRoundedSpans(bounds.x, bounds.y, bounds.xMax(), bounds.yMax(), bounds.width / 2, bounds.height / 2,
                     color);
}

void SdlPainter::FillPolygon(const std::vector<Vector2>& points, Color color) {
    if (impl_->clippedAway || color.a <= 0 || points.size() < 3) return;
    // The indices refer to positions in points, so the vertices below must be pushed in that same
    // order. An empty result draws nothing.
    impl_->indices = geometry::Triangulate(points);
    if (impl_->indices.empty()) return;
    SDL_Color c = ToSdl(color);
    float h = static_cast<float>(height_);
    impl_->vertices.clear();
    for (auto& p : points) impl_->vertices.push_back(MakeVertex(p, h, c));
    if (FillTrianglesByHand(impl_->vertices.data(), impl_->indices.data(),
                            static_cast<int>(impl_->indices.size()), c))
        return;
    UseColor(c);
    SDL_RenderGeometry(renderer_, nullptr, impl_->vertices.data(), static_cast<int>(impl_->vertices.size()),
                       impl_->indices.data(), static_cast<int>(impl_->indices.size()));
}

void SdlPainter::FillTriangles(const std::vector<Vertex>& vertices, const std::string& sprite) {
    // Integer division rounds down to whole triangles: 8 vertices give 6.
    size_t count = vertices.size() / 3 * 3;  // a trailing partial triangle is ignored
    if (impl_->clippedAway || count == 0) return;
    // A missing picture leaves the triangles in their vertex colours.
    SDL_Texture* texture = sprite.empty() ? nullptr : impl_->SpriteTexture(renderer_, sprite);
    float h = static_cast<float>(height_);
    impl_->vertices.clear();
    bool opaque = true;
    for (size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        // Picture coordinates are y up like the screen; SDL's start at the top.
        impl_->vertices.push_back(MakeVertex(v.position, h, ToSdl(v.color), v.uv.x, 1.f - v.uv.y));
        // Tested on the converted byte, so an alpha of 0.999 rounds to 255 and counts as opaque.
        opaque = opaque && impl_->vertices.back().color.a == 255;
    }
    // The hand-written fill takes a single colour and no picture, so a texture rules it out at
    // once, and so does the first vertex whose colour differs from vertex 0.
    bool uniform = !texture;
    for (size_t i = 1; uniform && i < count; ++i) {
        const SDL_Color &a = impl_->vertices[i].color, &b = impl_->vertices[0].color;
        uniform = a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
    if (uniform && FillTrianglesByHand(impl_->vertices.data(), nullptr, static_cast<int>(count),
                                       impl_->vertices[0].color))
        return;
    // Untextured and opaque throughout: no blending needed (see UseColor).
    UseColor({255, 255, 255, static_cast<Uint8>(opaque && !texture ? 255 : 0)});
    // With a texture, SDL blends by the texture's own mode, set in SpriteTexture; the mode chosen
    // by UseColor matters for the untextured case.
    SDL_RenderGeometry(renderer_, texture, impl_->vertices.data(), static_cast<int>(count), nullptr, 0);
}

// Turns the line into a quad with square ends that stop at a and b. FillQuad does the clip and
// alpha checks, and draws horizontal and vertical lines as plain rectangles.
void SdlPainter::DrawLine(Vector2 a, Vector2 b, float width, Color color) {
    Vector2 along = b - a;
    float length = along.Length();
    // The length is a divisor below, so a line that is practically a point is dropped.
    if (!(width > 0) || length < 1e-4f) return;
    // The perpendicular is as long as the line itself, hence the division. From (0,0) to (10,0) at
    // width 4 it is (0,10) * 0.2 = (0,2), two pixels to either side.
    Vector2 side = Vector2{-along.y, along.x} * (width / 2 / length);
    Vector2 corners[4] = {a - side, b - side, b + side, a + side};
    FillQuad(corners, color);
}

// ---------------- sprites ----------------

bool SdlPainter::HasSprite(const std::string& sprite) {
    return RenderAssets::HasSprite(sprite);
}
Vector2 SdlPainter::SpriteSize(const std::string& sprite) {
    return RenderAssets::SpriteSize(sprite);
}

bool SdlPainter::DrawSprite(const std::string& sprite, const Vector2 corners[4], Color tint, Rect uv) {
    auto& impl = *impl_;
    SDL_Texture* texture = impl.SpriteTexture(renderer_, sprite);
    // False is returned only when there is no picture. A sprite that is clipped away or fully
    // transparent still returns true, so a caller does not mistake it for a missing one.
    if (!texture) return false;
    if (impl.clippedAway || tint.a <= 0) return true;
    SDL_Color c = ToSdl(tint);
    float h = static_cast<float>(height_);
    // uv is y up (0,0 the picture's bottom left); SDL's texture space starts at the top.
    float u0 = uv.x, u1 = uv.x + uv.width, v0 = 1.f - uv.y, v1 = 1.f - (uv.y + uv.height);
    // Corners run bottom left, bottom right, top right, top left of the picture. For its upper
    // half, uv = (0, 0.5, 1, 0.5), v0 is 0.5 and v1 is 0.
    SDL_Vertex v[4] = {MakeVertex(corners[0], h, c, u0, v0), MakeVertex(corners[1], h, c, u1, v0),
                       MakeVertex(corners[2], h, c, u1, v1), MakeVertex(corners[3], h, c, u0, v1)};
    // Has to follow SpriteTexture, which is what fills in the pixels this copy reads.
    if (CopyUprightSprite(sprite, v, c)) return true;
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, kQuad, 6);
    return true;
}

bool SdlPainter::CopyUprightSprite(const std::string& sprite, const SDL_Vertex corners[4], SDL_Color tint) {
    // SDL's software renderer cuts a quad's corners to whole pixels and walks every pixel of both
    // triangles' bounds; a quad whose cut corners stand upright is the same copy done a row at a time.
    SDL_Surface* picture = impl_->software ? impl_->SpritePixels(sprite) : nullptr;
    if (!picture) return false;
    // Clamps before casting to keep the value within int's range, and cuts towards zero.
    auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
    const SDL_FPoint &a = corners[0].position, &b = corners[1].position, &d = corners[2].position,
                     &e = corners[3].position;
    bool upright = whole(a.y) == whole(b.y) && whole(d.y) == whole(e.y) && whole(a.x) == whole(e.x) &&
                   whole(b.x) == whole(d.x);
    if (!upright) return false;
    // After the flip to y-down, corner 3 holds the top edge and corner 0 the bottom one. The uncut
    // float positions are passed on; the whole numbers above only decide whether the quad is
    // upright.
    pixels::SpritePlace place{a.x,
                              b.x,
                              e.y,
                              a.y,
                              corners[0].tex_coord.x,
                              corners[1].tex_coord.x,
                              corners[3].tex_coord.y,
                              corners[0].tex_coord.y};
    if (!pixels::CanCopy(place)) return false;
    SDL_Surface* target = SoftwareTarget();
    if (!target || !pixels::CanBlend(target)) return false;
    SDL_RenderFlush(renderer_);  // what SDL has queued goes first
    SDL_Rect viewport, bounds;
    if (!DirectBounds(target, viewport, bounds)) return true;
    // The corners are relative to the viewport, so its position is handed over to reach the right
    // surface pixels.
    place.originX = viewport.x;
    place.originY = viewport.y;
    pixels::CopySprite(target, bounds, picture, place, tint);
    return true;
}

// ---------------- text ----------------

Vector2 SdlPainter::MeasureText(const std::string& utf8, float sizePx, bool bold) {
    return RenderAssets::MeasureText(utf8, sizePx, bold);
}

// Expects an entry whose texture is null, since that is how failure is recognised below. On
// success the entry is both returned and cached at the front.
bool SdlPainter::Impl::RenderText(SDL_Renderer* renderer, TextKey key, SDL_Color c, TextTexture& entry) {
    auto& impl = *this;
    TTF_Font* font = RenderAssets::Font(key.pixels, key.bold);
    if (!font) return false;
    // Rendered at full opacity with the colour baked in; the drawing methods add the alpha, which
    // is why the key leaves it out.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (surface) {
        entry = {SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h};
        SDL_FreeSurface(surface);
    }
    // Catches both a failed text surface and a failed texture. Nothing is cached, so a later draw
    // tries again, but the warning is not repeated.
    if (!entry.texture) {
        if (!impl.textFailureReported)
            Log::Warn("text: cannot render \"{}\" at {} px: {}", key.text.substr(0, 40), key.pixels,
                      SDL_GetError());
        impl.textFailureReported = true;
        return false;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    // The list keeps a copy of the key because TrimText needs it to find the index entry. Trimming
    // comes after the insertion and works from the far end, so it removes older texts first.
    impl.textLru.emplace_front(key, entry);
    impl.textIndex.emplace(std::move(key), impl.textLru.begin());
    impl.TrimText();
    return true;
}

// Renders a text ahead of its first draw. True means a new texture was made; false covers text
// already cached, nothing to show, and failure. A full cache is also refused, so preparing does
// not push out texts already there.
bool SdlPainter::PrepareText(const std::string& utf8, float sizePx, Color color, bool bold) {
    auto& impl = *impl_;
    if (utf8.empty() || color.a <= 0 || impl.textLru.size() >= impl.textCapacity) return false;
    // The scale is not needed here, but the size must come from the same function as in DrawText,
    // or the prepared picture would be stored under a key the draw does not look up.
    int pixels = RenderAssets::FontPixels(sizePx, nullptr);
    SDL_Color c = ToSdl(color);
    TextKey key = KeyOf(utf8, pixels, bold, c);
    if (impl.textIndex.count(key)) return false;
    TextTexture entry;
    return impl.RenderText(renderer_, std::move(key), c, entry);
}

void SdlPainter::DrawText(const std::string& utf8, Vector2 topLeft, float sizePx, Color color, bool bold) {
    auto& impl = *impl_;
    if (impl.clippedAway || utf8.empty() || color.a <= 0) return;
    float scale = 1;
    int pixels = RenderAssets::FontPixels(sizePx, &scale);
    SDL_Color c = ToSdl(color);
    TextTexture entry;
    if (!impl.TextPicture(renderer_, utf8, pixels, bold, c, entry)) return;
    // Set on every draw because the cached texture is shared by draws of differing opacity and
    // keeps the last value it was given.
    SDL_SetTextureAlphaMod(entry.texture, c.a);
    // Whole pixels: with linear filtering (the window) text between pixels would blur.
    SDL_FRect target{std::round(topLeft.x), std::round(static_cast<float>(height_) - topLeft.y),
                     std::round(entry.width * scale), std::round(entry.height * scale)};
    SDL_RenderCopyF(renderer_, entry.texture, nullptr, &target);
}

// Stretches the text over any four corners, so sizePx decides how finely the picture is rendered,
// not how large it appears.
void SdlPainter::DrawTextQuad(const std::string& utf8, const Vector2 corners[4], float sizePx, Color color,
                               bool bold) {
    auto& impl = *impl_;
    if (impl.clippedAway || utf8.empty() || color.a <= 0) return;
    int pixels = RenderAssets::FontPixels(sizePx, nullptr);
    SDL_Color c = ToSdl(color);
    TextTexture entry;
    if (!impl.TextPicture(renderer_, utf8, pixels, bold, c, entry)) return;
    // Opacity travels in the vertex colours here, so the shared texture goes back to a neutral
    // value after any earlier DrawText. The vertices are white because the text's colour is
    // already in the picture.
    SDL_SetTextureAlphaMod(entry.texture, 255);
    // The picture's top row at the quad's top (the surface is y down).
    const SDL_FPoint uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] = {{corners[i].x, static_cast<float>(height_) - corners[i].y}, {255, 255, 255, c.a}, uvs[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, entry.texture, quad, 4, indices, 6);
}

void SdlPainter::SetTextCacheCapacity(size_t capacity) {
    // At least one entry must fit: with zero, RenderText would trim the picture it had just made
    // and hand its caller a destroyed texture.
    impl_->textCapacity = std::max<size_t>(capacity, 1);
    impl_->TrimText();
}

size_t SdlPainter::textCacheSize() const {
    return impl_->textLru.size();
}

// ---------------- clipping ----------------

void SdlPainter::PushClip(const Rect& rect) {
    auto& impl = *impl_;
    Rect screen =
        impl.hasArea ? impl.area : Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    // Intersecting with the clip below means a nested clip can narrow the visible region but not
    // widen it. An empty result is pushed too, so that each PopClip still matches its PushClip.
    Rect clip = Rect::Intersect(impl.clips.empty() ? screen : impl.clips.back(), rect);
    impl.clips.push_back(clip);
    ApplyClip(clip);
}

void SdlPainter::ApplyClip(const Rect& clip) {
    auto& impl = *impl_;
    // Edges are rounded rather than sizes, so two clips that share an edge leave neither gap nor
    // overlap. In y the upper edge comes first: at height 1920, a clip from y = 100 to 150 covers
    // SDL rows 1770 to 1820.
    int x0 = static_cast<int>(std::lround(clip.x)), x1 = static_cast<int>(std::lround(clip.xMax()));
    int y0 = static_cast<int>(std::lround(height_ - clip.yMax())),
        y1 = static_cast<int>(std::lround(height_ - clip.y));
    // SDL would read an empty clip as "no clip"; nothing at all is drawn instead.
    impl.clippedAway = x1 <= x0 || y1 <= y0;
    SDL_Rect sdl{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &sdl);
}

void SdlPainter::PopClip() {
    auto& impl = *impl_;
    // An unmatched pop leaves the clip in force as it was.
    if (impl.clips.empty()) {
        Log::Warn("Painter: PopClip without a PushClip");
        return;
    }
    impl.clips.pop_back();
    // Falls back to the next clip, then the draw area, then no clip. ApplyClip recalculates
    // clippedAway in the first two cases; the last has to reset it by hand.
    if (!impl.clips.empty()) {
        ApplyClip(impl.clips.back());
    } else if (impl.hasArea) {
        ApplyClip(impl.area);
    } else {
        impl.clippedAway = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

// ---------------- screen images ----------------

void SdlPainter::DrawScreenImage(const ScreenImage& image) {
    auto& impl = *impl_;
    // The image must match the painter's size exactly; it is not scaled, and a mismatch draws
    // nothing.
    if (!image.pixels || image.width != width_ || image.height != height_ || impl.clippedAway) return;
    Rect clip = !impl.clips.empty() ? impl.clips.back()
                : impl.hasArea      ? impl.area
                                    : Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    // The far edge is clamped to no less than the near one, so an empty clip gives a zero count
    // rather than a negative one that memcpy would read as huge. Rows are counted from the top, so
    // yMax supplies the first.
    int x0 = std::clamp(PixelEdge(clip.x), 0, width_), x1 = std::clamp(PixelEdge(clip.xMax()), x0, width_);
    int row0 = std::clamp(height_ - PixelEdge(clip.yMax()), 0, height_),
        row1 = std::clamp(height_ - PixelEdge(clip.y), row0, height_);
    SDL_Rect screen;
    if (SDL_Surface* target = ScreenPixels(screen)) {
        // Straight into the pixels: opaque rows are copied, translucent pixels laid over.
        for (int row = row0; row < row1; ++row) {
            // Image rows are stored top first and packed at image.width pixels, unlike the
            // surface, which is stepped by its pitch.
            const uint32_t* from = image.pixels + static_cast<size_t>(row) * image.width;
            auto* to = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(target->pixels) +
                                                   (screen.y + row) * target->pitch) +
                       screen.x;
            if (image.opaque) {
                std::memcpy(to + x0, from + x0, static_cast<size_t>(x1 - x0) * 4);
                continue;
            }
            for (int x = x0; x < x1; ++x) {
                uint32_t src = from[x], alpha = src >> 24;
                if (alpha == 255) {
                    to[x] = src;
                } else if (alpha != 0) {
                    // Red and blue are blended together in one word, 16 bits apart, and green
                    // separately. The weights add up to 255, so no channel spills into its
                    // neighbour. Source 200 at alpha 128 over 100 gives (25600 + 12700) >> 8 =
                    // 149. The colour is multiplied by alpha here, so it must not arrive
                    // premultiplied; the destination keeps its own alpha.
                    uint32_t dst = to[x], keep = 255 - alpha;
                    uint32_t rb = (((src & 0xFF00FF) * alpha + (dst & 0xFF00FF) * keep) >> 8) & 0xFF00FF;
                    uint32_t g = (((src & 0xFF00) * alpha + (dst & 0xFF00) * keep) >> 8) & 0xFF00;
                    to[x] = (dst & 0xFF000000u) | rb | g;
                }
            }
        }
        return;
    }
    // The streaming texture is reused until the image size changes. After a failed creation the
    // pointer is null, so the next call tries again.
    if (!impl.screenImage || impl.screenImageWidth != image.width || impl.screenImageHeight != image.height) {
        if (impl.screenImage) SDL_DestroyTexture(impl.screenImage);
        impl.screenImage = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             image.width, image.height);
        impl.screenImageWidth = image.width;
        impl.screenImageHeight = image.height;
        if (!impl.screenImage) {
            Log::Warn("Painter: cannot make the screen image's texture: {}", SDL_GetError());
            return;
        }
    }
    SDL_UpdateTexture(impl.screenImage, nullptr, image.pixels, image.width * 4);
    // Set on each call because one texture serves both opaque and translucent images.
    SDL_SetTextureBlendMode(impl.screenImage, image.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Null rectangles stretch the whole image over the viewport; on this path SDL's clip rectangle
    // does the clipping that the loop above does by hand.
    SDL_RenderCopy(renderer_, impl.screenImage, nullptr, nullptr);
}

}  // namespace engine
