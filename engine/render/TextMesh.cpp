/*
 * Draws text of one or more lines, either flat on screen or laid on the object's plane. Draw
 * paints the lines with plain text calls when the object is unrotated and evenly scaled, and hands
 * other poses to DrawTurned, which projects one quad per line; DrawDepth builds textured quads for
 * a depth canvas instead. All of them split the text with the same helper, take column and row
 * from the alignment's value, and step down from a top edge with y growing upward.
 */
#include "engine/render/TextMesh.h"

#include <cmath>
#include <vector>

#include "engine/render/DepthCanvas.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTextures.h"

namespace engine {
namespace {

// Empty pieces are kept, because callers place lines by index and take the block's height from the
// count: "a\n" gives two lines, the last one empty.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

void TextMesh::DrawDepth(const CameraView& view, DepthCanvas& canvas) {
    if (text.empty()) return;
    WorldPose pose = WorldPose::Of(*transform());
    // Held at the near plane so that an object whose origin is nearer or behind still gets a
    // usable text size; its quads may reach into view.
    float depth = std::max(view.ToView(pose.position).z, view.nearClipPlane);
    // Rendered at about the size it shows at, then laid on the object's plane.
    float sizePx = size * view.PixelsPerUnit(depth) * std::fabs(pose.scale.y);
    if (!(sizePx >= 1) || !(std::fabs(size) > 0)) return;
    int pixels = RenderAssets::FontPixels(sizePx, nullptr);
    // The transform's scale is left out here, since the pose applies it to the corners. With size
    // 2 and 64 pixels, a texture 320 pixels wide spans 10 local units.
    float unit = size / static_cast<float>(pixels);  // local units per text pixel
    std::vector<std::string> lines = Lines(text);
    float lineHeight = RenderAssets::MeasureText({}, static_cast<float>(pixels), bold).y * unit;
    float total = lineHeight * static_cast<float>(lines.size());
    // This relies on the enum running row by row, three columns each: value 5 gives column 2, row
    // 1, so the text ends at the anchor and is centred vertically.
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    float top = row == 0 ? 0 : row == 1 ? total / 2 : total;
    RasterStyle style = canvas.BlendedStyle();
    style.tint = color;
    for (size_t i = 0; i < lines.size(); ++i) {
        const RasterTexture* texture = RenderTextures::Text(lines[i], pixels, bold);
        // A line without a texture is skipped, but the index still advances, so its space stays
        // open.
        if (!texture) continue;
        float width = static_cast<float>(texture->width) * unit,
              height = static_cast<float>(texture->height) * unit;
        float x = column == 0 ? 0 : column == 1 ? -width / 2 : -width;
        float y = top - lineHeight * static_cast<float>(i);
        const Vector3 corners[4] = {pose.Apply({x, y - height, 0}), pose.Apply({x + width, y - height, 0}),
                                    pose.Apply({x + width, y, 0}), pose.Apply({x, y, 0})};
        // Same order as the corners, from bottom left round to top left; the two lists must change
        // together.
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        style.texture = texture;
        canvas.DrawWorldQuad(corners, uvs, style);
    }
}

void TextMesh::Draw(const CameraView& view, Painter& painter) {
    if (text.empty()) return;
    WorldPose pose = WorldPose::Of(*transform());
    Vector3 v = view.ToView(pose.position);
    // Unlike DrawDepth, an origin that is not in front of the camera drops the whole text.
    if (!view.InFront(v.z)) return;
    float sizePx = size * view.PixelsPerUnit(v.z) * std::fabs(pose.scale.y);
    if (!(sizePx >= 1)) return;  // too small to read (and guards NaN)
    const Quaternion& q = pose.rotation;
    // The quaternion's w is not tested, as both 1 and -1 mean no rotation. Mirrored or uneven x
    // and y scales fail the test and go to DrawTurned.
    bool upright = std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f && std::fabs(q.z) < 1e-6f &&
                   pose.scale.x == pose.scale.y && pose.scale.x > 0;
    if (!upright) {
        DrawTurned(view, painter, pose, sizePx);
        return;
    }
    Vector3 anchor = view.ViewToScreen(v);

    std::vector<std::string> lines = Lines(text);
    float lineHeight = painter.MeasureText({}, sizePx, bold).y;
    float total = lineHeight * static_cast<float>(lines.size());
    int column = static_cast<int>(alignment) % 3;  // left, centre, right
    int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    // Three lines of 20 pixels in the middle row start 30 above the anchor, with tops at +30, +10
    // and -10.
    float top = row == 0 ? anchor.y : row == 1 ? anchor.y + total / 2 : anchor.y + total;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = painter.MeasureText(lines[i], sizePx, bold).x;
        float x = column == 0 ? anchor.x : column == 1 ? anchor.x - width / 2 : anchor.x - width;
        painter.DrawText(lines[i], {x, top - lineHeight * static_cast<float>(i)}, sizePx, color, bold);
    }
}

// Turned or stretched: each line laid on the object's x-y plane as a quad, as under a depth buffer,
// so a text turned edge-on shows nothing.
void TextMesh::DrawTurned(const CameraView& view, Painter& painter, const WorldPose& pose, float sizePx) {
    std::vector<std::string> lines = Lines(text);
    // The scale is already inside sizePx, so dividing by it takes the scale out again before the
    // pose puts it back. Size 1 at 50 pixels per unit and y scale 2 gives sizePx 100 and unit
    // 0.01, so a line measuring 300 pixels is 3 local units wide.
    float unit = size / sizePx;  // local units per screen pixel at the text's size
    float lineHeight = painter.MeasureText({}, sizePx, bold).y * unit;
    float total = lineHeight * static_cast<float>(lines.size());
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    float top = row == 0 ? 0 : row == 1 ? total / 2 : total;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        float width = painter.MeasureText(lines[i], sizePx, bold).x * unit;
        float x = column == 0 ? 0 : column == 1 ? -width / 2 : -width;
        float y = top - lineHeight * static_cast<float>(i);
        const Vector3 local[4] = {{x, y - lineHeight, 0}, {x + width, y - lineHeight, 0}, {x + width, y, 0}, {x, y, 0}};
        Vector2 corners[4];
        bool seen = true;
        for (int k = 0; k < 4; ++k) {
            Vector3 at = view.ToView(pose.Apply(local[k]));
            // One corner not in front of the camera drops this whole line rather than clipping it;
            // the other lines are still tested on their own.
            if (!view.InFront(at.z)) seen = false;
            Vector3 screen = view.ViewToScreen(at);
            corners[k] = {screen.x, screen.y};
        }
        if (seen) painter.DrawTextQuad(lines[i], corners, sizePx, color, bold);
    }
}

}  // namespace engine
