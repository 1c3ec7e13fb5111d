#pragma once
// Triangle meshes shared by renderers: positions, normals, texture coordinates and triangles, with
// their bounds. A front face winds clockwise as seen from in front of it (its normal, the cross of its
// first two edges, points at the viewer). Primitives are centred on the origin, y up.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
    Vector3 min, max;
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    void Encapsulate(Vector3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

class Mesh {
public:
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  // one per position (may be empty)
    std::vector<Vector2> uvs;      // one per position (may be empty); (0,0) the picture's bottom left
    std::vector<int> triangles;    // three position indices per triangle
    Bounds bounds;

    void RecalculateBounds();
    // Each position's normal as the mean of its faces' normals.
    void RecalculateNormals();

    // A box of this size.
    static std::shared_ptr<Mesh> Box(Vector3 size = {1, 1, 1});
    // A flat plane in x-z facing up, cut into segments along x and z.
    static std::shared_ptr<Mesh> Plane(Vector2 size = {1, 1}, int segmentsX = 1, int segmentsZ = 1);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
    // Upright along y, of this height, with `sides` flat sides and closed ends.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int sides = 16);
    // Its base at -height/2, its tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int sides = 16);
    // A cylinder with half-sphere ends; `height` is the whole length, tips included.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 16);
    // A ring round the y axis: `radius` to the tube's centre, `tube` the tube's radius.
    static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.2f, int segments = 24,
                                       int sides = 12);
};

}  // namespace engine
