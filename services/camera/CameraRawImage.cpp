/*
 * Draws one of three things: a tinted rectangle without a feed, black before the first picture, or
 * the feed's triangles stretched over the rectangle.
 */
#include "services/camera/CameraRawImage.h"

#include "engine/ui/RectTransform.h"

void CameraRawImage::Draw(engine::UIDrawContext& ctx) {
    engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    const engine::Rect r = rt->rect();
    const engine::Color tint = DrawColor(ctx);
    engine::Vector2 corners[4];
    ctx.Corners(r, corners);
    if (!texture) {
        ctx.painter.FillQuad(corners, tint);
        return;
    }
    std::vector<engine::Vertex> picture = texture->Picture();
    if (picture.empty()) {
        ctx.painter.FillQuad(corners, engine::Color{0, 0, 0, tint.a});
        return;
    }
    // Picture positions are fractions of the rectangle: with r.x = 10 and a width of 200, x = 0.5
    // lands at 110.
    for (auto& vertex : picture) {
        vertex.position = ctx.Point({r.x + vertex.position.x * r.width, r.y + vertex.position.y * r.height});
        vertex.color = vertex.color * tint;
    }
    ctx.painter.FillTriangles(picture);
}
