#include "engine/render/TextMesh.h"

#include <cmath>
#include <vector>

namespace engine {

void TextMesh::Draw(const CameraView& view, Painter& painter) {
    if (text.empty()) return;
    WorldPose pose = WorldPose::Of(*transform());
    Vector3 v = view.ToView(pose.position);
    if (!view.InFront(v.z)) return;
    float sizePx = size * view.PixelsPerUnit(v.z) * std::fabs(pose.scale.y);
    if (!(sizePx >= 1)) return;  // too small to read (and guards NaN)
    Vector3 anchor = view.ViewToScreen(v);

    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    float lineHeight = painter.MeasureText({}, sizePx, bold).y;
    float total = lineHeight * static_cast<float>(lines.size());
    int column = static_cast<int>(alignment) % 3;  // left, centre, right
    int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    float top = row == 0 ? anchor.y : row == 1 ? anchor.y + total / 2 : anchor.y + total;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = painter.MeasureText(lines[i], sizePx, bold).x;
        float x = column == 0 ? anchor.x : column == 1 ? anchor.x - width / 2 : anchor.x - width;
        painter.DrawText(lines[i], {x, top - lineHeight * static_cast<float>(i)}, sizePx, color, bold);
    }
}

}  // namespace engine
