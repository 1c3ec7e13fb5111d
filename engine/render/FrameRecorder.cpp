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

Rect Widen(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

Rect Union(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

// The whole pixels a rectangle touches, within the screen.
Rect PixelsOf(const Rect& r, const Rect& screen) {
    Rect in = Rect::Intersect(r, screen);
    float x0 = std::floor(in.x), y0 = std::floor(in.y);
    return {x0, y0, std::ceil(in.xMax()) - x0, std::ceil(in.yMax()) - y0};
}

bool Empty(const Rect& r) {
    return !(r.width > 0) || !(r.height > 0);
}

bool Near(const Rect& a, const Rect& b) {
    return a.x - kMergeGap < b.xMax() && b.x - kMergeGap < a.xMax() && a.y - kMergeGap < b.yMax() &&
           b.y - kMergeGap < a.yMax();
}

// Joins areas that overlap or nearly touch until none do; true when anything was joined.
bool MergeNear(std::vector<Rect>& areas) {
    bool mergedAny = false;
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

void FrameRecorder::Begin(Painter& target) {
    target_ = &target;
    ops_.clear();
    values_.clear();
    counts_.clear();
    stringCount_ = 0;
    calls_.clear();
    clips_.clear();
}

Rect FrameRecorder::Screen() const {
    return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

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

void FrameRecorder::Touches(Rect shape, bool wholeOnly) {
    Call& call = calls_.back();
    // A shape with coordinates that are not numbers may touch anything.
    bool finite = std::isfinite(shape.x) && std::isfinite(shape.y) && std::isfinite(shape.width) &&
                  std::isfinite(shape.height);
    if (!finite) shape = Screen();
    call.bounds = Rect::Intersect(Widen(shape, kBoundsMargin), call.clip);
    call.wholeOnly = wholeOnly;
}

void FrameRecorder::PutString(const std::string& s) {
    if (stringCount_ < strings_.size())
        strings_[stringCount_] = s;
    else
        strings_.push_back(s);
    ++stringCount_;
}

bool FrameRecorder::SameAs(const FrameRecorder& other) const {
    // Bit for bit: the same bits draw the same pixels.
    bool sameValues = values_.size() == other.values_.size() &&
                      (values_.empty() || std::memcmp(values_.data(), other.values_.data(),
                                                      values_.size() * sizeof(float)) == 0);
    if (!sameValues || ops_ != other.ops_ || counts_ != other.counts_ || stringCount_ != other.stringCount_)
        return false;
    return std::equal(strings_.begin(), strings_.begin() + static_cast<std::ptrdiff_t>(stringCount_),
                      other.strings_.begin());
}

void FrameRecorder::Clear(Color color) {
    Start(Op::Clear);
    Put(color);
    // The whole screen, whatever clip is open.
    calls_.back().bounds = Screen();
}

void FrameRecorder::FillQuad(const Vector2 corners[4], Color color) {
    Start(Op::FillQuad);
    for (int i = 0; i < 4; ++i) Put(corners[i]);
    Put(color);
    Touches(BoundsOf(corners, 4));
}

void FrameRecorder::FillRoundedRect(const Rect& rect, float radius, Color color) {
    Start(Op::FillRoundedRect);
    Put(rect);
    Put(radius);
    Put(color);
    Touches(rect);
}

void FrameRecorder::FillCircle(Vector2 center, float radius, Color color) {
    Start(Op::FillCircle);
    Put(center);
    Put(radius);
    Put(color);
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
    counts_.push_back(static_cast<uint32_t>(points.size()));
    for (Vector2 p : points) Put(p);
    Put(color);
    Touches(BoundsOf(points.data(), points.size()));
}

void FrameRecorder::FillTriangles(const std::vector<Vertex>& vertices, const std::string& sprite) {
    Start(Op::FillTriangles);
    counts_.push_back(static_cast<uint32_t>(vertices.size()));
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
    Touches(Widen(BoundsOf(ends, 2), std::fabs(width)));
}

bool FrameRecorder::DrawSprite(const std::string& sprite, const Vector2 corners[4], Color tint, Rect uv) {
    // Without the picture the caller draws its fallback instead, as it would on the real surface.
    if (!HasSprite(sprite)) return false;
    Start(Op::DrawSprite);
    for (int i = 0; i < 4; ++i) Put(corners[i]);
    Put(tint);
    Put(uv);
    PutString(sprite);
    Touches(BoundsOf(corners, 4), true);
    return true;
}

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
    Touches(Widen({topLeft.x, topLeft.y - size.y, size.x, size.y}, pad), scale != 1);
}

void FrameRecorder::PushClip(const Rect& rect) {
    Start(Op::PushClip);
    Put(rect);
    clips_.push_back(Rect::Intersect(calls_.back().clip, rect));
}

void FrameRecorder::PopClip() {
    Start(Op::PopClip);
    if (!clips_.empty()) clips_.pop_back();
}

bool FrameRecorder::SameCall(size_t index, const FrameRecorder& other, size_t otherIndex) const {
    if (ops_[index] != other.ops_[otherIndex]) return false;
    const Call &a = calls_[index], &b = other.calls_[otherIndex];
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

std::vector<Rect> FrameRecorder::ChangedAreas(const FrameRecorder& previous) const {
    Rect screen = Screen();
    std::vector<Rect> areas;
    auto add = [&](const Call& call) {
        if (!Empty(call.bounds)) areas.push_back(PixelsOf(call.bounds, screen));
    };
    size_t n = calls_.size(), m = previous.calls_.size();
    if (n == m) {
        // Call by call: where both frames make the same call, it draws the same either way.
        for (size_t i = 0; i < n; ++i)
            if (!SameCall(i, previous, i)) {
                add(calls_[i]);
                add(previous.calls_[i]);
            }
    } else {
        // Calls came or went: the same calls at the start and at the end, everything between changed.
        size_t head = 0;
        while (head < n && head < m && SameCall(head, previous, head)) ++head;
        size_t tail = 0;
        while (tail < n - head && tail < m - head && SameCall(n - 1 - tail, previous, m - 1 - tail)) ++tail;
        for (size_t i = head; i < n - tail; ++i) add(calls_[i]);
        for (size_t i = head; i < m - tail; ++i) add(previous.calls_[i]);
    }
    areas.erase(std::remove_if(areas.begin(), areas.end(), Empty), areas.end());
    if (areas.empty()) return areas;
    // A call drawn only whole is drawn entirely inside one area: each area that cuts one takes it in.
    for (bool grown = true; grown;) {
        grown = MergeNear(areas);
        for (const FrameRecorder* frame : {this, &previous})
            for (const Call& call : frame->calls_) {
                if (!call.wholeOnly || Empty(call.bounds)) continue;
                Rect whole = PixelsOf(call.bounds, screen);
                for (Rect& area : areas)
                    if (area.Overlaps(whole) &&
                        !(area.x <= whole.x && area.y <= whole.y && area.xMax() >= whole.xMax() &&
                          area.yMax() >= whole.yMax())) {
                        area = Union(area, whole);
                        grown = true;
                    }
            }
        if (areas.size() > kMaxAreas) return {screen};
    }
    float covered = 0;
    for (const Rect& area : areas) covered += area.width * area.height;
    if (covered > kFullScreenShare * screen.width * screen.height) return {screen};
    return areas;
}

void FrameRecorder::Replay(Painter& painter) const {
    ReplayCalls(painter, nullptr);
}

void FrameRecorder::ReplayArea(SdlPainter& painter, const Rect& area) const {
    painter.SetDrawArea(&area);
    ReplayCalls(painter, &area);
    painter.SetDrawArea(nullptr);
}

void FrameRecorder::ReplayCalls(Painter& painter, const Rect* area) const {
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
    for (size_t i = 0; i < ops_.size(); ++i) {
        Op op = ops_[i];
        const Call& call = calls_[i];
        // Calls that cannot touch the area are passed over; clips always count.
        if (area && op != Op::PushClip && op != Op::PopClip && !call.bounds.Overlaps(*area)) continue;
        value = call.value;
        count = call.count;
        text = call.text;
        switch (op) {
            case Op::Clear:
                painter.Clear(color());
                break;
            case Op::FillQuad: {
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
            case Op::PushClip:
                painter.PushClip(rect());
                break;
            case Op::PopClip:
                painter.PopClip();
                break;
        }
    }
}

}  // namespace engine
