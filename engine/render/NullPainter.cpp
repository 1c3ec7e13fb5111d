/*
 * Forwards size queries to Screen and picture and text measurements to RenderAssets, keeping no
 * state of its own, so DrawSprite in the header can report whether a picture exists without
 * drawing it.
 */
#include "engine/render/NullPainter.h"

#include "engine/render/RenderAssets.h"
#include "engine/render/Screen.h"

namespace engine {

int NullPainter::width() const {
    return Screen::width();
}
int NullPainter::height() const {
    return Screen::height();
}
bool NullPainter::HasSprite(const std::string& sprite) {
    return RenderAssets::HasSprite(sprite);
}
Vector2 NullPainter::SpriteSize(const std::string& sprite) {
    return RenderAssets::SpriteSize(sprite);
}
Vector2 NullPainter::MeasureText(const std::string& utf8, float sizePx, bool bold) {
    return RenderAssets::MeasureText(utf8, sizePx, bold);
}

}  // namespace engine
