#include "engine/render/FrameRecorder.h"

#include <algorithm>
#include <cstring>

namespace engine {

void FrameRecorder::Begin(Painter& target) {
    target_ = &target;
    ops_.clear();
    values_.clear();
    counts_.clear();
    stringCount_ = 0;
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
    ops_.push_back(Op::Clear);
    Put(color);
}

void FrameRecorder::FillQuad(const Vector2 corners[4], Color color) {
    ops_.push_back(Op::FillQuad);
    for (int i = 0; i < 4; ++i) Put(corners[i]);
    Put(color);
}

void FrameRecorder::FillRoundedRect(const Rect& rect, float radius, Color color) {
    ops_.push_back(Op::FillRoundedRect);
    Put(rect);
    Put(radius);
    Put(color);
}

void FrameRecorder::FillCircle(Vector2 center, float radius, Color color) {
    ops_.push_back(Op::FillCircle);
    Put(center);
    Put(radius);
    Put(color);
}

void FrameRecorder::FillEllipse(const Rect& bounds, Color color) {
    ops_.push_back(Op::FillEllipse);
    Put(bounds);
    Put(color);
}

void FrameRecorder::FillPolygon(const std::vector<Vector2>& points, Color color) {
    ops_.push_back(Op::FillPolygon);
    counts_.push_back(static_cast<uint32_t>(points.size()));
    for (Vector2 p : points) Put(p);
    Put(color);
}

void FrameRecorder::FillTriangles(const std::vector<Vertex>& vertices, const std::string& sprite) {
    ops_.push_back(Op::FillTriangles);
    counts_.push_back(static_cast<uint32_t>(vertices.size()));
    for (const Vertex& v : vertices) {
        Put(v.position);
        Put(v.color);
        Put(v.uv);
    }
    PutString(sprite);
}

void FrameRecorder::DrawLine(Vector2 a, Vector2 b, float width, Color color) {
    ops_.push_back(Op::DrawLine);
    Put(a);
    Put(b);
    Put(width);
    Put(color);
}

bool FrameRecorder::DrawSprite(const std::string& sprite, const Vector2 corners[4], Color tint, Rect uv) {
    // Without the picture the caller draws its fallback instead, as it would on the real surface.
    if (!HasSprite(sprite)) return false;
    ops_.push_back(Op::DrawSprite);
    for (int i = 0; i < 4; ++i) Put(corners[i]);
    Put(tint);
    Put(uv);
    PutString(sprite);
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
    ops_.push_back(bold ? Op::DrawBoldText : Op::DrawText);
    Put(topLeft);
    Put(sizePx);
    Put(color);
    PutString(utf8);
}

void FrameRecorder::PushClip(const Rect& rect) {
    ops_.push_back(Op::PushClip);
    Put(rect);
}

void FrameRecorder::PopClip() {
    ops_.push_back(Op::PopClip);
}

void FrameRecorder::Replay(Painter& painter) const {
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
    for (Op op : ops_) {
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
