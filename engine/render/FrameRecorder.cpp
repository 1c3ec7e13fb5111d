/*
 * Stores a frame's drawing calls as flat data, so that two frames can be compared and one of them
 * replayed later, whole or only where it changed. Begin resets the record; each drawing call then
 * goes through Start, which notes where its numbers, counts and strings begin, and Touches or a
 * direct assignment notes the pixels it may reach. An opaque fill of the whole screen moves
 * visibleFrom_, and comparing and replaying start from there. ChangedAreas turns the difference
 * between two records into rectangles, and ReplayArea draws one of them, leaving out calls hidden
 * under later opaque ones. ReplayCalls reads the numbers back in the order they were stored, so
 * the two sides must change together.
 */
#include "engine/render/FrameRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/RenderAssets.h"
#include "engine/render/SdlPainter.h"

namespace engine {
namespace {

// Rasterisers round to pixel centres and text to whole pixels: a call never reaches further than
// this past its shape.
constexpr float kBoundsMargin = 2;
// Merging areas closer than this costs less than drawing the calls across both twice.
constexpr float kMergeGap = 16;
// Past this many separate areas, or this share of the screen, one full picture is cheaper.
constexpr size_t kMaxAreas = 12;
constexpr float kFullScreenShare = 0.6f;

// No points give a zero rectangle at the origin, and one point gives a zero-sized rectangle at
// that point. Touches gives such a rectangle its size through the margin.
Rect BoundsOf(const Vector2* points, size_t count) {
    if (count == 0) return {};
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y);
        y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A negative amount shrinks the rectangle, as OpaqueCore does with -1. The size may then drop
// below zero, which Empty reports as empty.
Rect Widen(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// A zero-sized rectangle still stretches the result to its position. FillTriangles uses this to
// add vertices as points; ChangedAreas has to drop empty areas before merging for the same reason.
Rect Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// The whole pixels a rectangle touches, within the screen.
Rect PixelsOf(const Rect& r, const Rect& screen) {
    // Low edges round down and high edges round up: x from 10.3 to 15.5 becomes 10 to 16, a width
    // of 6.
    Rect in = Rect::Intersect(r, screen);
    float x0 = std::floor(in.x), y0 = std::floor(in.y);
    return {x0, y0, std::ceil(in.xMax()) - x0, std::ceil(in.yMax()) - y0};
}

// Written as negated comparisons so that a size that is not a number counts as empty too.
bool Empty(const Rect& r) {
    return !(r.width > 0) || !(r.height > 0);
}

// With the gap of 16, spans 0 to 100 and 110 to 150 are near, since 110 - 16 = 94 is below 100. A
// span starting at 116 is not, since the comparison is strict. Both axes have to pass.
bool Near(const Rect& a, const Rect& b) {
    return a.x - kMergeGap < b.xMax() && b.x - kMergeGap < a.xMax() && a.y - kMergeGap < b.yMax() &&
           b.y - kMergeGap < a.yMax();
}

// Joins areas that overlap or nearly touch until none do; true when anything was joined.
bool MergeNear(std::vector<Rect>& areas) {
    bool mergedAny = false;
    // The search starts over after each join, because the larger area may now reach one that was
    // already passed. Each join removes an area, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i)
            for (size_t j = i + 1; j < areas.size(); ++j)
                if (Near(areas[i], areas[j])) {
                    areas[i] = Union(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = mergedAny = true;
                    break;
                }
    }
    return mergedAny;
}

}  // namespace

// The strings themselves are kept and only their count goes back to zero, so PutString can write
// into storage from the last frame. The target is not drawn on here; it answers the sprite and
// text questions while recording, so it has to outlive that.
void FrameRecorder::Begin(Painter& target) {
    target_ = &target;
    ops_.clear();
    values_.clear();
    counts_.clear();
    stringCount_ = 0;
    calls_.clear();
    images_.clear();
    clips_.clear();
    visibleFrom_ = 0;
}

Rect FrameRecorder::Screen() const {
    return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

// Has to come before the call's Put, PutString and Touches, since it saves the positions where
// their data will begin. No end is stored: it is the next call's start. The bounds stay empty
// until filled in, which is how PushClip and PopClip remain without any.
void FrameRecorder::Start(Op op) {
    ops_.push_back(op);
    Rect clip = clips_.empty() ? Screen() : clips_.back();
    calls_.push_back({static_cast<uint32_t>(values_.size()),
                      static_cast<uint32_t>(counts_.size()),
                      static_cast<uint32_t>(stringCount_),
                      {},
                      clip,
                      false});
}

// Works on the call that Start added last. The flag wholeOnly marks a call that must not be split
// between redrawn areas; ChangedAreas grows an area around it instead.
void FrameRecorder::Touches(Rect shape, bool wholeOnly) {
    Call& call = calls_.back();
    // A shape with coordinates that are not numbers may touch anything.
    bool finite = std::isfinite(shape.x) && std::isfinite(shape.y) && std::isfinite(shape.width) &&
                  std::isfinite(shape.height);
    if (!finite) shape = Screen();
    // The margin comes before the cut, so it cannot reach past the open clip: a shape from 10 to
    // 20 gets bounds from 8 to 22, or 8 to 20 under a clip ending at 20.
    call.bounds = Rect::Intersect(Widen(shape, kBoundsMargin), call.clip);
    call.wholeOnly = wholeOnly;
}

void FrameRecorder::CoversIfOpaque(Vector2 corner, Vector2 opposite, Color color) {
    // The painter fills an upright rectangle opaque when its alpha rounds to a whole byte, on the
    // pixels whose centres it holds. A clip still open may end after it; a cover must not hide its start.
    auto edge = [](float v) { return std::ceil(std::clamp(v, -1e7f, 1e7f) - 0.5f); };
    // An alpha of 0.999 gives 254.7 and rounds to 255, so it is opaque; 0.998 gives 254.5 less a
    // little and rounds to 254, so it is not.
    bool opaque = color.a > 0 && std::lround(std::min(color.a, 1.f) * 255.f) == 255;
    bool all = edge(std::min(corner.x, opposite.x)) <= 0 && edge(std::max(corner.x, opposite.x)) >= width() &&
               edge(std::min(corner.y, opposite.y)) <= 0 && edge(std::max(corner.y, opposite.y)) >= height();
    // From here on the earlier calls stay in the record but are neither compared nor replayed;
    // PrepareHiddenTexts still reads them.
    if (opaque && all && clips_.empty()) visibleFrom_ = calls_.size() - 1;
}

// Slots past stringCount_ may hold text from an earlier frame, so the end of this frame's strings
// is stringCount_ and not the size of strings_.
void FrameRecorder::PutString(const std::string& s) {
    if (stringCount_ < strings_.size())
        strings_[stringCount_] = s;
    else
        strings_.push_back(s);
    ++stringCount_;
}

bool FrameRecorder::SameAs(const FrameRecorder& other) const {
    // Bit for bit, from the first call that shows on: the same bits draw the same pixels.
    size_t n = calls_.size() - visibleFrom_;
    // Equal lengths are settled before any contents, because the three-argument std::equal and
    // memcmp read the other side without checking its end.
    if (n != other.calls_.size() - other.visibleFrom_) return false;
    // Also keeps the next line from indexing a call that does not exist.
    if (n == 0) return true;
    const Call &first = calls_[visibleFrom_], &otherFirst = other.calls_[other.visibleFrom_];
    // Lengths are counted from the first showing call, so two frames that differ only beneath
    // their covers can still be the same. Clips need no comparison of their own: no clip is open
    // at that call, and the later pushes and pops are compared as calls.
    size_t values = values_.size() - first.value, counts = counts_.size() - first.count,
           texts = stringCount_ - first.text;
    if (values != other.values_.size() - otherFirst.value ||
        counts != other.counts_.size() - otherFirst.count || texts != other.stringCount_ - otherFirst.text)
        return false;
    if (!std::equal(ops_.begin() + static_cast<std::ptrdiff_t>(visibleFrom_), ops_.end(),
                    other.ops_.begin() + static_cast<std::ptrdiff_t>(other.visibleFrom_)))
        return false;
    // Comparing bytes tells 0 from -0 and lets a value that is not a number equal itself. The
    // check for zero values avoids taking the address of an element past the end.
    if (values &&
        std::memcmp(&values_[first.value], &other.values_[otherFirst.value], values * sizeof(float)) != 0)
        return false;
    if (!std::equal(counts_.begin() + first.count, counts_.end(), other.counts_.begin() + otherFirst.count))
        return false;
    return std::equal(strings_.begin() + first.text, strings_.begin() + first.text + texts,
                      other.strings_.begin() + otherFirst.text);
}

void FrameRecorder::Clear(Color color) {
    Start(Op::Clear);
    Put(color);
    // The whole screen, whatever clip is open.
    calls_.back().bounds = Screen();
    // A clear counts as a cover whatever its alpha. With a clip open it does not, because replay
    // would then begin after the PushClip and still meet its PopClip.
    if (clips_.empty()) visibleFrom_ = calls_.size() - 1;
}

void FrameRecorder::FillQuad(const Vector2 corners[4], Color color) {
    Start(Op::FillQuad);
    for (int i = 0; i < 4; ++i) Put(corners[i]);
    Put(color);
    Touches(BoundsOf(corners, 4));
    // Upright as the painter tells it: the first and third corners span the rectangle.
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-3f; };
    const Vector2 &a = corners[0], &b = corners[1], &d = corners[2], &e = corners[3];
    // The corners run around the quad, so its first side may be horizontal or vertical; each half
    // of the test takes one of the two. Slanted quads are not considered as covers.
    bool upright = (near(a.y, b.y) && near(d.y, e.y) && near(a.x, e.x) && near(b.x, d.x)) ||
                   (near(a.x, b.x) && near(d.x, e.x) && near(a.y, e.y) && near(b.y, d.y));
    if (upright) CoversIfOpaque(a, d, color);
}

void FrameRecorder::FillRoundedRect(const Rect& rect, float radius, Color color) {
    Start(Op::FillRoundedRect);
    Put(rect);
    Put(radius);
    Put(color);
    Touches(rect);
    // Corners too small to round are filled square.
    if (rect.width > 0 && rect.height > 0 &&
        !(std::clamp(radius, 0.f, std::min(rect.width, rect.height) / 2) >= 0.5f))
        CoversIfOpaque({rect.x, rect.y}, {rect.xMax(), rect.yMax()}, color);
}

void FrameRecorder::FillCircle(Vector2 center, float radius, Color color) {
    Start(Op::FillCircle);
    Put(center);
    Put(radius);
    Put(color);
    // A negative radius is measured by its size, so the bounds keep a positive width.
    float r = std::fabs(radius);
    Touches({center.x - r, center.y - r, 2 * r, 2 * r});
}

void FrameRecorder::FillEllipse(const Rect& bounds, Color color) {
    Start(Op::FillEllipse);
    Put(bounds);
    Put(color);
    Touches(bounds);
}

void FrameRecorder::FillPolygon(const std::vector<Vector2>& points, Color color) {
    Start(Op::FillPolygon);
    // The number of points is stored apart from the floats, so that replay knows how many to read
    // before the colour and SameCall notices a change in the number.
    counts_.push_back(static_cast<uint32_t>(points.size()));
    for (Vector2 p : points) Put(p);
    Put(color);
    Touches(BoundsOf(points.data(), points.size()));
}

void FrameRecorder::FillTriangles(const std::vector<Vertex>& vertices, const std::string& sprite) {
    Start(Op::FillTriangles);
    counts_.push_back(static_cast<uint32_t>(vertices.size()));
    // Starting from the first vertex, and not from a zero rectangle, keeps the union from being
    // stretched to the origin.
    Rect bounds = vertices.empty() ? Rect{} : BoundsOf(&vertices[0].position, 1);
    for (const Vertex& v : vertices) {
        Put(v.position);
        Put(v.color);
        Put(v.uv);
        bounds = Union(bounds, {v.position.x, v.position.y, 0, 0});
    }
    PutString(sprite);
    Touches(bounds, !sprite.empty());
}

void FrameRecorder::DrawLine(Vector2 a, Vector2 b, float width, Color color) {
    Start(Op::DrawLine);
    Put(a);
    Put(b);
    Put(width);
    Put(color);
    Vector2 ends[2] = {a, b};
    // Half the width reaches the line's long sides; taking the full width leaves room for its ends
    // as well.
    Touches(Widen(BoundsOf(ends, 2), std::fabs(width)));
}

bool FrameRecorder::DrawSprite(const std::string& sprite, const Vector2 corners[4], Color tint, Rect uv) {
    // Without the picture the caller draws its fallback instead, as it would on the real surface.
    if (!HasSprite(sprite)) return false;
    // Recording starts only after the sprite is known to exist, so a refused call leaves nothing
    // behind and the caller's fallback takes its place in the order.
    Start(Op::DrawSprite);
    for (int i = 0; i < 4; ++i) Put(corners[i]);
    Put(tint);
    Put(uv);
    PutString(sprite);
    Touches(BoundsOf(corners, 4), true);
    return true;
}

// Answered by the real painter while recording, like SpriteSize and MeasureText, because callers
// choose and place their drawing by the answers. With no target the answer is false, or a zero
// size.
bool FrameRecorder::HasSprite(const std::string& sprite) {
    return target_ && target_->HasSprite(sprite);
}

Vector2 FrameRecorder::SpriteSize(const std::string& sprite) {
    return target_ ? target_->SpriteSize(sprite) : Vector2{};
}

Vector2 FrameRecorder::MeasureText(const std::string& utf8, float sizePx, bool bold) {
    return target_ ? target_->MeasureText(utf8, sizePx, bold) : Vector2{};
}

void FrameRecorder::DrawText(const std::string& utf8, Vector2 topLeft, float sizePx, Color color, bool bold) {
    // Boldness is part of the operation, so frames that differ only in weight compare as different
    // without an extra value. DrawTextQuad stores it as a float instead.
    Start(bold ? Op::DrawBoldText : Op::DrawText);
    Put(topLeft);
    Put(sizePx);
    Put(color);
    PutString(utf8);
    Vector2 size = MeasureText(utf8, sizePx, bold);
    // Glyphs may reach a little past the measured box; a scaled-up text is resampled as a picture.
    float pad = 0.25f * std::fabs(size.y);
    float scale = 1;
    RenderAssets::FontPixels(sizePx, &scale);
    // Heights grow upward, so the text box hangs below its top left corner. A text 40 high is
    // padded by 10 on each side, and Touches adds its margin of 2.
    Touches(Widen({topLeft.x, topLeft.y - size.y, size.x, size.y}, pad), scale != 1);
}

void FrameRecorder::DrawTextQuad(const std::string& utf8, const Vector2 corners[4], float sizePx, Color color,
                                 bool bold) {
    Start(Op::DrawTextQuad);
    for (int i = 0; i < 4; ++i) Put(corners[i]);
    Put(sizePx);
    Put(color);
    Put(bold ? 1.f : 0.f);
    PutString(utf8);
    Touches(BoundsOf(corners, 4), true);  // a picture laid on triangles: drawn whole
}

void FrameRecorder::DrawScreenImage(const ScreenImage& image) {
    // A picture of another size than the screen is left out of the record entirely.
    if (!image.pixels || image.width != width() || image.height != height()) return;
    Start(Op::DrawScreenImage);
    // The stamp stands for the pixels: the same stamp, the same picture.
    counts_.insert(counts_.end(),
                   {static_cast<uint32_t>(image.stamp), static_cast<uint32_t>(image.stamp >> 32),
                    static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height),
                    image.opaque ? 1u : 0u, static_cast<uint32_t>(images_.size())});
    // Its place in images_ was stored just before as the sixth count, so the push has to follow.
    // That place is compared too: the same picture counts as the same call only when as many
    // pictures were recorded before it.
    images_.push_back(image.pixels);
    calls_.back().bounds = Rect::Intersect(Screen(), calls_.back().clip);
    if (image.opaque && clips_.empty()) visibleFrom_ = calls_.size() - 1;
}

void FrameRecorder::PushClip(const Rect& rect) {
    Start(Op::PushClip);
    Put(rect);
    // The call itself keeps the clip that was open before it; calls after it get the overlap of
    // that clip and the new rectangle, so a nested clip can only narrow.
    clips_.push_back(Rect::Intersect(calls_.back().clip, rect));
}

void FrameRecorder::PopClip() {
    Start(Op::PopClip);
    // A pop with no clip open is still recorded and replayed, but leaves the stack here as it is.
    if (!clips_.empty()) clips_.pop_back();
}

bool FrameRecorder::SameCall(size_t index, const FrameRecorder& other, size_t otherIndex) const {
    if (ops_[index] != other.ops_[otherIndex]) return false;
    const Call &a = calls_[index], &b = other.calls_[otherIndex];
    // A call's data ends where the next call's begins, or at the frame's total for the last one. A
    // FillQuad takes 8 corner floats and 4 colour floats, so a call starting at 0 is followed by
    // one starting at 12.
    auto end = [](const FrameRecorder& r, size_t i, auto field, size_t total) {
        return i + 1 < r.calls_.size() ? r.calls_[i + 1].*field : total;
    };
    size_t valuesA = end(*this, index, &Call::value, values_.size()) - a.value;
    size_t valuesB = end(other, otherIndex, &Call::value, other.values_.size()) - b.value;
    size_t countsA = end(*this, index, &Call::count, counts_.size()) - a.count;
    size_t countsB = end(other, otherIndex, &Call::count, other.counts_.size()) - b.count;
    size_t textsA = end(*this, index, &Call::text, stringCount_) - a.text;
    size_t textsB = end(other, otherIndex, &Call::text, other.stringCount_) - b.text;
    if (valuesA != valuesB || countsA != countsB || textsA != textsB) return false;
    // Bit for bit, the clip included: the same bits draw the same pixels.
    if (std::memcmp(&a.clip, &b.clip, sizeof(Rect)) != 0) return false;
    if (valuesA && std::memcmp(&values_[a.value], &other.values_[b.value], valuesA * sizeof(float)) != 0)
        return false;
    if (!std::equal(counts_.begin() + a.count, counts_.begin() + a.count + countsA,
                    other.counts_.begin() + b.count))
        return false;
    return std::equal(strings_.begin() + a.text, strings_.begin() + a.text + textsA,
                      other.strings_.begin() + b.text);
}

// An empty result means nothing changed. A changed call adds its bounds from both frames, since
// the place it left needs repainting as much as the place it now fills.
std::vector<Rect> FrameRecorder::ChangedAreas(const FrameRecorder& previous) const {
    Rect screen = Screen();
    std::vector<Rect> areas;
    auto add = [&](const Call& call) {
        if (!Empty(call.bounds)) areas.push_back(PixelsOf(call.bounds, screen));
    };
    // Only the calls that show count: what a frame draws under its opaque cover never reaches the screen.
    size_t from = visibleFrom_, previousFrom = previous.visibleFrom_;
    size_t n = calls_.size() - from, m = previous.calls_.size() - previousFrom;
    auto same = [&](size_t i, size_t j) { return SameCall(from + i, previous, previousFrom + j); };
    if (n == m) {
        // Call by call: where both frames make the same call, it draws the same either way.
        for (size_t i = 0; i < n; ++i)
            if (!same(i, i)) {
                add(calls_[from + i]);
                add(previous.calls_[previousFrom + i]);
            }
    } else {
        // Calls came or went: the same calls at the start and at the end, everything between changed.
        size_t head = 0;
        while (head < n && head < m && same(head, head)) ++head;
        // The tail stops at the head, so no call is matched twice. From A B C to A X B C the head
        // is 1 and the tail 2, leaving only X as changed. From A A to A the head is 1 and the tail
        // 0, leaving the second A of the previous frame.
        size_t tail = 0;
        while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
        for (size_t i = head; i < n - tail; ++i) add(calls_[from + i]);
        for (size_t i = head; i < m - tail; ++i) add(previous.calls_[previousFrom + i]);
    }
    // Bounds that are not empty can still lie off the screen and become empty once cut to it; they
    // must go before Union could stretch an area toward them.
    areas.erase(std::remove_if(areas.begin(), areas.end(), Empty), areas.end());
    if (areas.empty()) return areas;
    // A call drawn only whole is drawn entirely inside one area: each area that cuts one takes it in.
    for (bool grown = true; grown;) {
        // Repeated until a pass changes nothing, as a joined area may cut another picture, and one
        // grown around a picture may come near another area.
        grown = MergeNear(areas);
        for (const FrameRecorder* frame : {this, &previous})
            for (size_t i = frame->visibleFrom_; i < frame->calls_.size(); ++i) {
                const Call& call = frame->calls_[i];
                if (!call.wholeOnly || Empty(call.bounds)) continue;
                Rect whole = PixelsOf(call.bounds, screen);
                for (Rect& area : areas)
                    if (area.Overlaps(whole) &&
                        !(area.x <= whole.x && area.y <= whole.y && area.xMax() >= whole.xMax() &&
                          area.yMax() >= whole.yMax())) {
                        // An area from 0 to 50 that cuts a picture from 40 to 120 becomes 0 to
                        // 120. A picture that lies fully inside, or does not overlap, leaves the
                        // area alone.
                        area = Union(area, whole);
                        grown = true;
                    }
            }
        if (areas.size() > kMaxAreas) return {screen};
    }
    // The loop above ends only when no two areas are near each other, so the sum counts no pixel
    // twice. On a screen of 1000 by 2000, more than about 1,200,000 pixels lead to one full
    // picture.
    float covered = 0;
    for (const Rect& area : areas) covered += area.width * area.height;
    if (covered > kFullScreenShare * screen.width * screen.height) return {screen};
    return areas;
}

// Goes through the texts beneath the cover, which replay passes over, and hands them to the
// painter ahead of time. Only those for which PrepareText returns true count toward the limit, so
// the work can be spread over several calls.
size_t FrameRecorder::PrepareHiddenTexts(SdlPainter& painter, size_t most) const {
    size_t made = 0;
    for (size_t i = 0; i < visibleFrom_ && made < most; ++i) {
        if (ops_[i] != Op::DrawText && ops_[i] != Op::DrawBoldText) continue;
        // These positions follow the order of the Put calls in DrawText; a change there has to be
        // made here too.
        const float* v = &values_[calls_[i].value];  // top left, size, colour
        if (painter.PrepareText(strings_[calls_[i].text], v[2], {v[3], v[4], v[5], v[6]},
                                ops_[i] == Op::DrawBoldText))
            ++made;
    }
    return made;
}

void FrameRecorder::Replay(Painter& painter) const {
    ReplayCalls(painter, nullptr, visibleFrom_, calls_.size());
}

// Positions count from the first showing call and are cut to the number showing, so an end that is
// too large means the rest of the frame. Clips opened before the part are not opened again, which
// makes the ends found by ClipFreeStart the fitting places to split.
void FrameRecorder::ReplayPart(Painter& painter, size_t begin, size_t end) const {
    size_t showing = showingCalls();
    ReplayCalls(painter, nullptr, visibleFrom_ + std::min(begin, showing),
                visibleFrom_ + std::min(end, showing));
}

size_t FrameRecorder::SameStart(const FrameRecorder& other) const {
    size_t n = calls_.size() - visibleFrom_, m = other.calls_.size() - other.visibleFrom_, same = 0;
    while (same < n && same < m && SameCall(visibleFrom_ + same, other, other.visibleFrom_ + same)) ++same;
    return same;
}

// Finds the longest start of at most the given length that leaves no clip open. For fill, push,
// fill, pop, fill, a limit of 3 gives 1, since the clip is still open there, and a limit of 4
// gives 4.
size_t FrameRecorder::ClipFreeStart(size_t calls) const {
    size_t last = 0, depth = 0, end = std::min(visibleFrom_ + calls, calls_.size());
    for (size_t i = visibleFrom_; i < end; ++i) {
        if (ops_[i] == Op::PushClip) ++depth;
        if (ops_[i] == Op::PopClip && depth > 0) --depth;
        if (depth == 0) last = i + 1 - visibleFrom_;
    }
    return last;
}

namespace {

// The same alpha rule as in CoversIfOpaque; the two have to stay in step.
bool OpaqueColor(const float* rgba) {
    return rgba[3] > 0 && std::lround(std::min(rgba[3], 1.f) * 255.f) == 255;
}

// Whether a point is inside a convex polygon or on its edge (either winding).
bool InConvex(const Vector2* p, size_t n, Vector2 q, float turn) {
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = p[i], b = p[(i + 1) % n];
        float cross = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        // Multiplying by the turn makes the inside positive for either winding. The small
        // tolerance lets points on an edge pass despite rounding.
        if (cross * turn < -1e-3f) return false;
    }
    return true;
}

// The sign of a polygon's turns when it is convex (and has area), else 0.
float ConvexTurn(const Vector2* p, size_t n) {
    float turn = 0;
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // Corners on a straight line and repeated points turn nowhere, so they neither set the
        // sign nor spoil it. A shape made only of such corners ends with 0.
        if (std::fabs(cross) < 1e-4f) continue;
        float sign = cross > 0 ? 1.f : -1.f;
        if (turn != 0 && sign != turn) return 0;
        turn = sign;
    }
    return turn;
}

}  // namespace

// A polygon's corners where the painter fills it: cut to whole pixels toward 0 on its y-down surface
// (every pixel whose centre the cut shape holds is painted); false when one lies off the surface's
// positive side, where that cut rounds the other way.
bool FrameRecorder::RasterCorners(const Vector2* points, size_t count, std::vector<Vector2>& out) const {
    const float h = static_cast<float>(height());
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
        float x = points[i].x, down = h - points[i].y;
        // The negated form also refuses coordinates that are not numbers.
        if (!(x >= 0 && x < 1e6f && down >= 0 && down < 1e6f)) return false;
        // On a surface 100 high, the point (10.7, 30.4) lies 69.6 down; it is cut to 10 and 69,
        // which gives (10, 31) with heights growing upward again.
        out[i] = {std::floor(x), h - std::floor(down)};
    }
    return true;
}

// Gives a rectangle the call surely fills opaque, or an empty one when none is known. Where the
// bounds may be too large, this may only be too small: VisibleIn drops calls that lie behind it,
// so a pixel too many would leave a hole in the picture.
Rect FrameRecorder::OpaqueCore(size_t index) const {
    const Call& call = calls_[index];
    const float* v = &values_[call.value];
    Rect core;
    switch (ops_[index]) {
        case Op::FillQuad: {
            if (!OpaqueColor(v + 8)) return {};
            const Vector2 corners[4] = {{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}};
            auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-3f; };
            const Vector2 &a = corners[0], &b = corners[1], &d = corners[2], &e = corners[3];
            bool upright = (near(a.y, b.y) && near(d.y, e.y) && near(a.x, e.x) && near(b.x, d.x)) ||
                           (near(a.x, b.x) && near(d.x, e.x) && near(a.y, e.y) && near(b.y, d.y));
            if (!upright) return {};
            core = BoundsOf(corners, 4);
            break;
        }
        case Op::FillRoundedRect: {
            if (!OpaqueColor(v + 5)) return {};
            Rect r{v[0], v[1], v[2], v[3]};
            if (!(r.width > 0) || !(r.height > 0)) return {};
            float radius = std::clamp(v[4], 0.f, std::min(r.width, r.height) / 2);
            // The band between the corners, a pixel in from every side for the painter's rounding.
            core = Widen({r.x, r.y + radius, r.width, r.height - 2 * radius}, -1);
            break;
        }
        case Op::FillPolygon: {
            size_t n = counts_[call.count];
            if (n < 3 || !OpaqueColor(v + 2 * n)) return {};
            std::vector<Vector2> corners;
            if (!RasterCorners(reinterpret_cast<const Vector2*>(v), n, corners)) return {};
            const Vector2* p = corners.data();
            float turn = ConvexTurn(p, n);
            if (turn == 0) return {};
            Rect box = BoundsOf(p, n);
            // The full-width band of the box inside the shape (a card's face between its round corners).
            for (float inset = 0.5f; inset < box.height / 2; inset *= 1.5f) {
                // Insets grow from 0.5 to 0.75, 1.125 and on, so the first band that fits is the
                // tallest one tried. The shape is convex, so four corners inside prove the whole
                // band inside.
                Rect band{box.x, box.y + inset, box.width, box.height - 2 * inset};
                if (InConvex(p, n, {band.x, band.y}, turn) && InConvex(p, n, {band.xMax(), band.y}, turn) &&
                    InConvex(p, n, {band.x, band.yMax()}, turn) && InConvex(p, n, {band.xMax(), band.yMax()}, turn)) {
                    core = band;
                    break;
                }
            }
            break;
        }
        default:
            return {};
    }
    if (Empty(core)) return {};
    // An open clip cuts the cover (a pixel off its rounded edge), or nothing of it is certain.
    Rect clip = call.clip;
    if (clip.x > 0 || clip.y > 0 || clip.xMax() < static_cast<float>(width()) ||
        clip.yMax() < static_cast<float>(height()))
        clip = Widen(clip, -1);
    return Rect::Intersect(core, clip);
}

// Tighter than the recorded bounds, which carry the margin. For two equal quads from 10 to 50, the
// lower one's bounds reach from 8 to 52 and would stick out from under the upper one; without the
// margin it is seen to be hidden.
Rect FrameRecorder::PaintedBounds(size_t index) const {
    const Call& call = calls_[index];
    const float* v = &values_[call.value];
    switch (ops_[index]) {
        case Op::FillQuad:
            return Rect::Intersect(BoundsOf(reinterpret_cast<const Vector2*>(v), 4), call.clip);
        case Op::FillPolygon: {
            std::vector<Vector2> corners;
            if (!RasterCorners(reinterpret_cast<const Vector2*>(v), counts_[call.count], corners)) return call.bounds;
            return Rect::Intersect(BoundsOf(corners.data(), corners.size()), call.clip);
        }
        default:
            return call.bounds;
    }
}

// Gives one rectangle per call, counted from begin: the area itself when the call is drawn uncut,
// a smaller one when only that part shows, an empty one when it is hidden. Only calls within the
// given range can act as covers.
std::vector<Rect> FrameRecorder::VisibleIn(const Rect& area, size_t begin, size_t end) const {
    std::vector<Rect> visible(end - begin, area);
    // The latest covers in the area, nearest first; a few are enough for a pile of cards.
    constexpr size_t kMostCovers = 16;
    std::vector<Rect> covers;
    auto floorInt = [](float v) { return static_cast<long>(std::floor(std::clamp(v, -1e7f, 1e7f))); };
    auto ceilInt = [](float v) { return static_cast<long>(std::ceil(std::clamp(v, -1e7f, 1e7f))); };
    // Runs from the last call to the first, because later calls lie on top: when a call is tested,
    // the covers hold only calls drawn after it.
    for (size_t i = end; i-- > begin;) {
        Op op = ops_[i];
        // These keep the full area and do not act as covers. PopClip and DrawScreenImage store no
        // floats, so they must not reach the helpers below, which take the address of a call's
        // first float.
        if (op == Op::PushClip || op == Op::PopClip || op == Op::DrawScreenImage) continue;
        const Call& call = calls_[i];
        if (!call.bounds.Overlaps(area)) continue;
        if (!covers.empty()) {
            // The rows and columns of pixels whose centres the call may paint in the area.
            Rect b = Rect::Intersect(PaintedBounds(i), area);
            // Edges from 10 to 20 give rows 10 to 19, both ends included.
            long r0 = ceilInt(b.y - 0.5f), r1 = floorInt(b.yMax() - 0.5f);
            long c0 = ceilInt(b.x - 0.5f), c1 = floorInt(b.xMax() - 0.5f);
            // Only plain fills may be cut; a picture or a text is drawn in the area whole or not at all.
            bool cuttable = !call.wholeOnly && (op == Op::FillQuad || op == Op::FillRoundedRect ||
                                                op == Op::FillCircle || op == Op::FillEllipse ||
                                                op == Op::FillPolygon || op == Op::DrawLine);
            bool cut = false;
            for (const Rect& c : covers) {
                if (Empty(b) || r0 > r1 || c0 > c1) break;
                // The rows and columns whose centres lie inside the cover.
                long ra = floorInt(c.y - 0.5f) + 1, rb = ceilInt(c.yMax() - 0.5f) - 1;
                long ca = floorInt(c.x - 0.5f) + 1, cb = ceilInt(c.xMax() - 0.5f) - 1;
                bool allColumns = ca <= c0 && cb >= c1, allRows = ra <= r0 && rb >= r1;
                if (allColumns && allRows) {
                    r1 = r0 - 1;
                    break;
                }
                if (!cuttable) continue;
                // A cut is made only where the cover spans the call in one direction and hides one
                // of its ends, so that the rest stays a rectangle. Rows 10 to 40 under a cover of
                // rows 5 to 25 leave 26 to 40; a cover of rows 20 to 25 would leave two pieces and
                // cuts nothing.
                if (allColumns && ra <= r0 && rb >= r0) r0 = rb + 1, cut = true;
                else if (allColumns && ra <= r1 && rb >= r1) r1 = ra - 1, cut = true;
                else if (allRows && ca <= c0 && cb >= c0) c0 = cb + 1, cut = true;
                else if (allRows && ca <= c1 && cb >= c1) c1 = ca - 1, cut = true;
            }
            if (Empty(b) || r0 > r1 || c0 > c1) {
                visible[i - begin] = {};
                continue;
            }
            if (cut)
                visible[i - begin] = {static_cast<float>(c0), static_cast<float>(r0), static_cast<float>(c1 - c0 + 1),
                                      static_cast<float>(r1 - r0 + 1)};
        }
        // Added only after the call's own test, so that a call cannot hide itself.
        Rect core = OpaqueCore(i);
        if (!Empty(core) && core.Overlaps(area)) {
            // New covers go in front, so a full list gives up the one found first, which is the
            // latest drawn.
            if (covers.size() == kMostCovers) covers.pop_back();
            covers.insert(covers.begin(), core);
        }
    }
    return visible;
}

// Applies the same tests as ReplayCalls does for an area, so the cost of drawing it can be known
// beforehand. Pushes and pops are replayed too but not counted.
size_t FrameRecorder::CallsDrawnIn(const Rect& area) const {
    std::vector<Rect> visible = VisibleIn(area, visibleFrom_, calls_.size());
    size_t drawn = 0;
    for (size_t i = visibleFrom_; i < calls_.size(); ++i)
        if (ops_[i] != Op::PushClip && ops_[i] != Op::PopClip && calls_[i].bounds.Overlaps(area) &&
            !Empty(visible[i - visibleFrom_]))
            ++drawn;
    return drawn;
}

// The painter holds a draw area only for the length of this replay; it is taken away again before
// returning.
void FrameRecorder::ReplayArea(SdlPainter& painter, const Rect& area) const {
    painter.SetDrawArea(&area);
    ReplayCalls(painter, &area, visibleFrom_, calls_.size());
    painter.SetDrawArea(nullptr);
}

void FrameRecorder::ReplayCalls(Painter& painter, const Rect* area, size_t begin, size_t end) const {
    // Set anew from each call's saved positions, so calls that are passed over do not put the
    // reading out of step.
    size_t value = 0, count = 0, text = 0;
    auto f = [&] { return values_[value++]; };
    auto v2 = [&] {
        Vector2 v{values_[value], values_[value + 1]};
        value += 2;
        return v;
    };
    auto color = [&] {
        Color c{values_[value], values_[value + 1], values_[value + 2], values_[value + 3]};
        value += 4;
        return c;
    };
    auto rect = [&] {
        Rect r{values_[value], values_[value + 1], values_[value + 2], values_[value + 3]};
        value += 4;
        return r;
    };
    std::vector<Vector2> points;
    std::vector<Vertex> vertices;
    const std::vector<Rect> visible = area ? VisibleIn(*area, begin, end) : std::vector<Rect>{};
    for (size_t i = begin; i < end; ++i) {
        Op op = ops_[i];
        const Call& call = calls_[i];
        // Calls that cannot touch the area, or that a later call covers there, are passed over; clips
        // always count.
        if (area && op != Op::PushClip && op != Op::PopClip && !call.bounds.Overlaps(*area)) continue;
        // A call cut to the part of the area it still shows in is drawn inside a clip of that part.
        const Rect* part = nullptr;
        if (area && op != Op::PushClip && op != Op::PopClip) {
            const Rect& v = visible[i - begin];
            if (Empty(v)) continue;
            if (v.x != area->x || v.y != area->y || v.width != area->width || v.height != area->height) part = &v;
        }
        // Opened inside whatever clip the frame has open and closed right after the call. Pushes
        // and pops of the frame itself get no such part, as the extra pop would close the wrong
        // clip.
        if (part) painter.PushClip(*part);
        value = call.value;
        count = call.count;
        text = call.text;
        switch (op) {
            case Op::Clear:
                painter.Clear(color());
                break;
            case Op::FillQuad: {
                // Braces are evaluated from left to right, so the corners come back in order. The
                // order of function arguments is not fixed, which is why no painter call below
                // reads the same cursor twice among its arguments.
                Vector2 corners[4] = {v2(), v2(), v2(), v2()};
                painter.FillQuad(corners, color());
                break;
            }
            case Op::FillRoundedRect: {
                Rect r = rect();
                float radius = f();
                painter.FillRoundedRect(r, radius, color());
                break;
            }
            case Op::FillCircle: {
                Vector2 centre = v2();
                float radius = f();
                painter.FillCircle(centre, radius, color());
                break;
            }
            case Op::FillEllipse: {
                Rect r = rect();
                painter.FillEllipse(r, color());
                break;
            }
            case Op::FillPolygon: {
                points.resize(counts_[count++]);
                for (Vector2& p : points) p = v2();
                painter.FillPolygon(points, color());
                break;
            }
            case Op::FillTriangles: {
                vertices.resize(counts_[count++]);
                for (Vertex& v : vertices) {
                    v.position = v2();
                    v.color = color();
                    v.uv = v2();
                }
                painter.FillTriangles(vertices, strings_[text++]);
                break;
            }
            case Op::DrawLine: {
                Vector2 a = v2(), b = v2();
                float width = f();
                painter.DrawLine(a, b, width, color());
                break;
            }
            case Op::DrawSprite: {
                Vector2 corners[4] = {v2(), v2(), v2(), v2()};
                Color tint = color();
                painter.DrawSprite(strings_[text++], corners, tint, rect());
                break;
            }
            case Op::DrawText:
            case Op::DrawBoldText: {
                Vector2 topLeft = v2();
                float size = f();
                painter.DrawText(strings_[text++], topLeft, size, color(), op == Op::DrawBoldText);
                break;
            }
            case Op::DrawTextQuad: {
                Vector2 corners[4] = {v2(), v2(), v2(), v2()};
                float size = f();
                Color tint = color();
                bool bold = f() != 0;
                painter.DrawTextQuad(strings_[text++], corners, size, tint, bold);
                break;
            }
            case Op::PushClip:
                painter.PushClip(rect());
                break;
            case Op::PopClip:
                painter.PopClip();
                break;
            case Op::DrawScreenImage: {
                // The counts are the stamp's low and high halves, the width, the height, the
                // opaque flag and the place in images_, in the order DrawScreenImage stored them.
                const uint32_t* n = &counts_[count];
                ScreenImage image{images_[n[5]], static_cast<int>(n[2]), static_cast<int>(n[3]),
                                  n[0] | static_cast<uint64_t>(n[1]) << 32, n[4] != 0};
                painter.DrawScreenImage(image);
                break;
            }
        }
        if (part) painter.PopClip();
    }
}

}  // namespace engine
