/*
 * Builds primitive shapes as indexed triangles and derives bounds and normals from the stored
 * points. Each shape is made of one or more Grid patches, bent by a position and a normal
 * function, plus Cap discs for flat ends. Both helpers append to the mesh they are given, so
 * patches can be combined in one mesh but share no vertices. Finish runs last, because the bounds
 * are taken from the completed positions.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A grid of (columns + 1) x (rows + 1) points from a function of (u, v) in [0, 1]: quads wound so
// that the surface's front faces the side `point` makes them face when u runs right and v up.
void Grid(Mesh& mesh, int columns, int rows, const auto& point, const auto& normal) {
    // Indices start after whatever the mesh already holds, which lets several patches be appended
    // in turn.
    int base = static_cast<int>(mesh.positions.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            // Needs at least one column and one row, or this divides by zero; callers clamp their
            // counts or pass constants. The last column lands exactly on u = 1, so a closed shape
            // repeats its first column there and its texture runs the full width without wrapping
            // back.
            float u = static_cast<float>(i) / static_cast<float>(columns);
            float v = static_cast<float>(j) / static_cast<float>(rows);
            mesh.positions.push_back(point(u, v));
            mesh.normals.push_back(normal(u, v));
            mesh.uvs.push_back({u, v});
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // With 2 columns and base 0, the quad at i = 1, j = 0 has a = 1, b = 2, c = 4, d = 5
            // and gives triangles (1, 4, 5) and (1, 5, 2).
            int a = base + j * (columns + 1) + i, b = a + 1, c = a + columns + 1, d = c + 1;
            // a bottom left, b bottom right, c top left, d top right, seen from the front: clockwise.
            mesh.triangles.insert(mesh.triangles.end(), {a, c, d, a, d, b});
        }
}

// A flat disc (a cap) facing `up` (+1) or down (-1) at height y.
void Cap(Mesh& mesh, float radius, float y, int sides, float up) {
    // The disc has its own rim vertices instead of reusing the wall's, since they need a vertical
    // normal for the edge to stay sharp.
    int centre = static_cast<int>(mesh.positions.size());
    mesh.positions.push_back({0, y, 0});
    mesh.normals.push_back({0, up, 0});
    mesh.uvs.push_back({0.5f, 0.5f});
    // The first rim point is added again at the end, so q = p + 1 needs no wrap-around: 16 sides
    // give 18 vertices and 16 triangles.
    for (int i = 0; i <= sides; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        mesh.positions.push_back({std::cos(a) * radius, y, std::sin(a) * radius});
        mesh.normals.push_back({0, up, 0});
        mesh.uvs.push_back({0.5f + std::cos(a) / 2, 0.5f + std::sin(a) / 2});
    }
    for (int i = 0; i < sides; ++i) {
        int p = centre + 1 + i, q = p + 1;
        // Seen from above, angles grow counter-clockwise (x right, z up the screen).
        if (up > 0)
            mesh.triangles.insert(mesh.triangles.end(), {centre, q, p});
        else
            mesh.triangles.insert(mesh.triangles.end(), {centre, p, q});
    }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starts from a real point, because a default box at the origin would stretch the bounds to
    // include the origin.
    bounds = {positions.front(), positions.front()};
    for (const Vector3& p : positions) bounds.Encapsulate(p);
}

// Sums by index, not by place: points repeated along a seam or a box edge each see only their own
// patch's faces, so the crease there remains.
void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3{});
    int count = static_cast<int>(positions.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // The cross product is left at full length, twice the triangle's area, so a larger face
        // pulls the shared normal further its way.
        Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.Normalized();
}

// Every face has its own four vertices, 24 in all, so that each keeps a flat normal.
std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    auto mesh = std::make_shared<Mesh>();
    Vector3 h = size * 0.5f;
    // Each face: its normal, and its right and up directions as seen from outside.
    struct Face {
        Vector3 normal, right, up;
    };
    // In each row up x right must equal the normal, or Grid's winding would make that face point
    // inwards.
    const Face faces[6] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                           {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                           {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    for (const Face& f : faces) {
        // Scales the unit directions by the half size. For size (2, 4, 6) the first face's bottom
        // left corner is (0, 0, -3) - (1, 0, 0) - (0, 2, 0) = (-1, -2, -3).
        auto scaled = [&](Vector3 v) { return Vector3::Scale(v, h); };
        Grid(
            *mesh, 1, 1,
            [&](float u, float v) {
                return scaled(f.normal) + scaled(f.right) * (2 * u - 1) + scaled(f.up) * (2 * v - 1);
            },
            [&](float, float) { return f.normal; });
    }
    return Finish(mesh);
}

std::shared_ptr<Mesh> Mesh::Plane(Vector2 size, int segmentsX, int segmentsZ) {
    auto mesh = std::make_shared<Mesh>();
    // The lower limit keeps Grid from dividing by zero; the upper one holds the mesh to 1024 x
    // 1024 quads, about 2.1 million triangles. Note that size.y is the extent along z.
    segmentsX = std::clamp(segmentsX, 1, 1024);
    segmentsZ = std::clamp(segmentsZ, 1, 1024);
    Grid(
        *mesh, segmentsX, segmentsZ,
        [&](float u, float v) {
            return Vector3{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y};
        },
        [](float, float) { return Vector3::up(); });
    return Finish(mesh);
}

// The unit normal doubles as the direction from the centre, so a position is just the normal times
// the radius. The bottom and top rows each gather at a pole, where one triangle of every quad
// shrinks to almost nothing.
std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::clamp(segments, 3, 256);
    rings = std::clamp(rings, 2, 256);
    // u runs round with the angle (to the right as seen from outside), v from the south pole up.
    auto normal = [](float u, float v) {
        float a = 2 * kPi * u, b = kPi * (v - 0.5f);
        return Vector3{std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a)};
    };
    Grid(
        *mesh, segments, rings, [&](float u, float v) { return normal(u, v) * radius; }, normal);
    return Finish(mesh);
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int sides) {
    auto mesh = std::make_shared<Mesh>();
    sides = std::clamp(sides, 3, 256);
    auto around = [](float u) {
        float a = 2 * kPi * u;
        return Vector3{std::cos(a), 0, std::sin(a)};
    };
    Grid(
        *mesh, sides, 1,
        [&](float u, float v) {
            return around(u) * radius + Vector3{0, (v - 0.5f) * height, 0};
        },
        [&](float u, float) { return around(u); });
    Cap(*mesh, radius, height / 2, sides, 1);
    Cap(*mesh, radius, -height / 2, sides, -1);
    return Finish(mesh);
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int sides) {
    auto mesh = std::make_shared<Mesh>();
    sides = std::clamp(sides, 3, 256);
    // The side's normal leans up by radius over height: radius 1 and height 2 give (1, 0.5) before
    // normalizing. The floor avoids dividing by a zero height.
    float slope = radius / std::max(height, 1e-6f);
    auto around = [](float u) {
        float a = 2 * kPi * u;
        return Vector3{std::cos(a), 0, std::sin(a)};
    };
    Grid(
        *mesh, sides, 1,
        [&](float u, float v) {
            // The radius shrinks to 0 at v = 1, so the tip is a row of points in one place, each
            // with the normal of its own direction.
            return around(u) * (radius * (1 - v)) + Vector3{0, (v - 0.5f) * height, 0};
        },
        [&](float u, float) {
            return (around(u) + Vector3{0, slope, 0}).Normalized();
        });
    Cap(*mesh, radius, -height / 2, sides, -1);
    return Finish(mesh);
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::clamp(segments, 3, 256);
    // Half the tube's length: radius 0.5 and height 2 give 0.5, putting the tips at 0.5 + 0.5 = 1.
    // A height below twice the radius gives 0 and so a plain sphere, taller than asked.
    float straight = std::max(height - 2 * radius, 0.f) / 2;
    int rings = std::max(segments / 2, 2) * 2;  // even, so the equator splits the two halves
    auto normal = [](float u, float v) {
        float a = 2 * kPi * u, b = kPi * (v - 0.5f);
        return Vector3{std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a)};
    };
    // The lower and upper halves of a sphere pulled apart by the straight part, and the tube between.
    Grid(
        *mesh, segments, rings / 2,
        [&](float u, float v) {
            // Halving v covers only the lower half of the sphere. Each patch still gets uvs from 0
            // to 1, so a picture repeats on each half and on the tube.
            return normal(u, v / 2) * radius - Vector3{0, straight, 0};
        },
        [&](float u, float v) { return normal(u, v / 2); });
    Grid(
        *mesh, segments, rings / 2,
        [&](float u, float v) {
            return normal(u, 0.5f + v / 2) * radius + Vector3{0, straight, 0};
        },
        [&](float u, float v) { return normal(u, 0.5f + v / 2); });
    if (straight > 0)
        Grid(
            *mesh, segments, 1,
            [&](float u, float v) {
                return normal(u, 0.5f) * radius + Vector3{0, (2 * v - 1) * straight, 0};
            },
            [&](float u, float) { return normal(u, 0.5f); });
    return Finish(mesh);
}

std::shared_ptr<Mesh> Mesh::Torus(float radius, float tube, int segments, int sides) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::clamp(segments, 3, 256);
    sides = std::clamp(sides, 3, 256);
    // u round the ring, v round the tube.
    auto normal = [](float u, float v) {
        // The angle runs backwards here and the height term below is negated too. The two
        // reversals cancel in the winding; changing just one would turn the ring inside out.
        float a = -2 * kPi * u, b = 2 * kPi * v;
        Vector3 out{std::cos(a), 0, std::sin(a)};
        return out * std::cos(b) + Vector3{0, std::sin(b), 0} * -1.f;
    };
    auto centre = [&](float u) {
        float a = -2 * kPi * u;
        return Vector3{std::cos(a), 0, std::sin(a)} * radius;
    };
    Grid(
        *mesh, segments, sides, [&](float u, float v) { return centre(u) + normal(u, v) * tube; }, normal);
    return Finish(mesh);
}

}  // namespace engine
