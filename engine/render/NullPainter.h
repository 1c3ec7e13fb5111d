#pragma once
// The "none" back end: draws nothing, but measures text and knows pictures like the real ones, so
// layouts come out the same in headless runs without a surface.
#include "engine/render/Painter.h"

namespace engine {

class NullPainter : public Painter {
public:
    int width() const override;  // the Screen's size
    int height() const override;
    void Clear(Color) override {}
    void FillQuad(const Vector2[4], Color) override {}
    void FillRoundedRect(const Rect&, float, Color) override {}
    void FillCircle(Vector2, float, Color) override {}
    void FillEllipse(const Rect&, Color) override {}
    void FillPolygon(const std::vector<Vector2>&, Color) override {}
    void FillTriangles(const std::vector<Vertex>&, const std::string& = {}) override {}
    void DrawLine(Vector2, Vector2, float, Color) override {}
    bool DrawSprite(const std::string& sprite, const Vector2[4], Color, Rect = {0, 0, 1, 1}) override {
        return HasSprite(sprite);
    }
    bool HasSprite(const std::string& sprite) override;
    Vector2 SpriteSize(const std::string& sprite) override;
    Vector2 MeasureText(const std::string& utf8, float sizePx, bool bold = false) override;
    void DrawText(const std::string&, Vector2, float, Color, bool = false) override {}
    void PushClip(const Rect&) override {}
    void PopClip() override {}
};

}  // namespace engine
