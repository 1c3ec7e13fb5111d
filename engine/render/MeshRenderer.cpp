#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace engine {

void MeshRenderer::Draw(const CameraView& view, Painter& painter) {
    if (triangles.size() < 3 || vertices.empty()) return;
    WorldPose pose = WorldPose::Of(*transform());
    std::vector<Vector3> projected(vertices.size());  // screen x, y and depth
    for (size_t i = 0; i < vertices.size(); ++i)
        projected[i] = view.ViewToScreen(view.ToView(pose.Apply(vertices[i])));

    struct Face {
        int first;  // index into triangles
        float depth;
    };
    std::vector<Face> faces;
    faces.reserve(triangles.size() / 3);
    bool badIndex = false;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        int count = static_cast<int>(vertices.size());
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            badIndex = true;
            continue;
        }
        if (!view.InFront(projected[a].z) || !view.InFront(projected[b].z) || !view.InFront(projected[c].z))
            continue;
        faces.push_back({static_cast<int>(t), projected[a].z + projected[b].z + projected[c].z});
    }
    if (badIndex && !reportedBadIndex_)
        Log::Warn("MeshRenderer '{}': triangle indices out of range were skipped", gameObject()->name);
    reportedBadIndex_ = reportedBadIndex_ || badIndex;
    if (view.projection == CameraProjection::Perspective)
        std::stable_sort(faces.begin(), faces.end(),
                         [](const Face& x, const Face& y) { return x.depth > y.depth; });

    std::vector<Vertex> out;
    out.reserve(faces.size() * 3);
    for (const Face& face : faces)
        for (int k = 0; k < 3; ++k) {
            int index = triangles[face.first + k];
            Color vertexColor = index < static_cast<int>(colors.size()) ? colors[index] : Color::white();
            out.push_back({{projected[index].x, projected[index].y}, vertexColor * color, {}});
        }
    painter.FillTriangles(out);
}

}  // namespace engine
