/*
 * Turns a mesh or plain arrays into lit, clipped faces and paints them either in order or against
 * a depth buffer. Faces does the shared work: it moves vertices to world and camera space, drops
 * back faces, clips, and gives each face one light colour. Draw then projects the result into a
 * flat triangle list, while DrawDepth rasterizes it face by face. Both fill one static buffer used
 * by all renderers, so one draw must be done with it before another begins.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/DepthCanvas.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTextures.h"
#include "engine/util/Log.h"

namespace engine {

// One triangle after clipping, which may have more than three corners. They are kept in order
// round the edge, so both draw paths can split it as a fan from corner 0.
struct MeshRenderer::Face {
    ViewVertex corners[8];
    int count;
    Color light;  // times each corner's colour
    float depth;  // the mean depth of the whole face, for painting far to near
};

// The copy is taken once: later changes to sharedMaterial, or pointing it elsewhere, no longer
// affect this renderer.
Material& MeshRenderer::material() {
    if (!ownMaterial_) {
        ownMaterial_ = sharedMaterial ? sharedMaterial->Clone() : std::make_unique<Material>();
        if (sharedMaterial) ownMaterial_->name = sharedMaterial->name + " (Instance)";
    }
    return *ownMaterial_;
}

const Material* MeshRenderer::activeMaterial() const {
    if (ownMaterial_) return ownMaterial_.get();
    return sharedMaterial.get();
}

// DrawDepth picks blending and depth writes by this answer, so one see-through vertex or a texture
// not marked opaque switches the whole renderer. Vertex colours count only without a mesh, since a
// mesh ignores them.
bool MeshRenderer::DrawsOpaque() const {
    const Material* m = activeMaterial();
    Color base = color * (m ? m->mainColor() : Color::white());
    if (base.a < 1) return false;
    if (!mesh)
        for (const Color& c : colors)
            if (c.a < 1) return false;
    if (m) {
        const RasterTexture* texture = RenderTextures::Picture(m->mainTexture());
        if (texture && !texture->opaque) return false;
    }
    return true;
}

// Returns false, leaving the output untouched, when there are no points. A mesh's stored bounds
// are used as they are, so RecalculateBounds must follow any edit of its positions.
bool MeshRenderer::WorldBounds(Bounds& bounds) const {
    Bounds local;
    if (mesh) {
        if (mesh->positions.empty()) return false;
        local = mesh->bounds;
    } else {
        if (vertices.empty()) return false;
        local = {vertices.front(), vertices.front()};
        for (const Vector3& v : vertices) local.Encapsulate(v);
    }
    WorldPose pose = WorldPose::Of(*transform());
    // The bits of i choose the corner: 5 is binary 101, so max x, min y, max z. All eight are
    // needed because rotation can make any of them the extreme; the result may be looser than the
    // shape itself.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                       i & 4 ? local.max.z : local.min.z};
        Vector3 world = pose.Apply(corner);
        if (i == 0)
            bounds = {world, world};
        else
            bounds.Encapsulate(world);
    }
    return true;
}

void MeshRenderer::Faces(const CameraView& view, const LightRig& lights, std::vector<Face>& out) {
    const std::vector<Vector3>& positions = mesh ? mesh->positions : vertices;
    const std::vector<int>& indices = mesh ? mesh->triangles : triangles;
    const std::vector<Vector2>* uvs = mesh ? &mesh->uvs : nullptr;
    // Cleared before the early return, so the shared buffer can't show the previous renderer's
    // faces.
    out.clear();
    if (indices.size() < 3 || positions.empty()) return;
    const Material* m = activeMaterial();
    // Plain arrays with no material show both sides, as meshes always did; a shared mesh or any
    // material culls its back faces unless the material is two-sided.
    const bool twoSided = m ? m->twoSided : !mesh;
    const bool lit = lights.any() && !(m && m->unlit);
    Color base = color * (m ? m->mainColor() : Color::white());
    std::string textureProperty;
    Vector2 tiling{1, 1}, offset;
    if (m && !m->mainTexture(&textureProperty).empty()) {
        tiling = m->GetTextureScale(textureProperty);
        offset = m->GetTextureOffset(textureProperty);
    }

    WorldPose pose = WorldPose::Of(*transform());
    const int count = static_cast<int>(positions.size());
    static std::vector<Vector3> world, local;  // kept for the same reason as the faces
    world.resize(positions.size());
    local.resize(positions.size());
    // Each vertex is transformed once, however many triangles use it. World positions serve
    // culling and light, camera positions serve clipping and projection.
    for (size_t i = 0; i < positions.size(); ++i) {
        world[i] = pose.Apply(positions[i]);
        local[i] = view.ToView(world[i]);
    }
    const Vector3 forward = view.rotation * Vector3::forward();
    bool badIndex = false;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            badIndex = true;
            continue;
        }
        // Comes from the winding alone; the mesh's stored normals are not read, so they do not
        // smooth the shading.
        Vector3 normal = Vector3::Cross(world[b] - world[a], world[c] - world[a]);
        // Seen from the side its normal points to, or from behind.
        Vector3 sight = view.projection == CameraProjection::Perspective ? world[a] - view.position : forward;
        // With the camera at z = -5 and a face at the origin whose normal is (0, 0, -1), sight is
        // (0, 0, 5) and the dot is -5: front. Edge-on and zero-area triangles give 0 and count as
        // back.
        bool front = Vector3::Dot(normal, sight) < 0;
        if (!front && !twoSided) continue;
        Face face;
        int corners[3] = {a, b, c};
        ViewVertex v[3];
        for (int k = 0; k < 3; ++k) {
            int i = corners[k];
            Vector2 uv = uvs && i < static_cast<int>(uvs->size()) ? (*uvs)[i] : Vector2{};
            Color vertexColor = !mesh && i < static_cast<int>(colors.size()) ? colors[i] : Color::white();
            v[k] = {local[i], Vector2{uv.x * tiling.x + offset.x, uv.y * tiling.y + offset.y},
                    vertexColor * base};
        }
        face.count = ClipViewTriangle(view, v[0], v[1], v[2], face.corners);
        if (face.count < 3) continue;
        // A back face is lit with its normal flipped, so the side in view gets the light that
        // falls on it.
        face.light = lit ? lights.At((front ? normal : -normal).Normalized()) : Color::white();
        // The sum orders faces just as the mean would. It uses the corners before clipping, so a
        // cut at the near plane does not move a face in the order.
        face.depth = local[a].z + local[b].z + local[c].z;
        out.push_back(face);
    }
    if (badIndex && !reportedBadIndex_)
        Log::Warn("MeshRenderer '{}': triangle indices out of range were skipped", gameObject()->name);
    // Once set the flag stays set, so a bad mesh warns once per renderer rather than every frame.
    reportedBadIndex_ = reportedBadIndex_ || badIndex;
}

namespace {
// The faces of the mesh being drawn, kept from draw to draw: a frame of large meshes would else
// ask the system for fresh pages every time.
template <class Face>
std::vector<Face>& FaceBuffer() {
    // Being a template lets this free function hold the renderer's private Face type, which it
    // could not name itself.
    static std::vector<Face> faces;
    return faces;
}
}  // namespace

void MeshRenderer::Draw(const CameraView& view, Painter& painter) {
    std::vector<Face>& faces = FaceBuffer<Face>();
    Faces(view, Light::Gather(), faces);
    if (faces.empty()) return;
    // Other projections keep the index order. The stable sort does the same for faces of equal
    // depth, so their overlap doesn't flicker.
    if (view.projection == CameraProjection::Perspective)
        std::stable_sort(faces.begin(), faces.end(),
                         [](const Face& x, const Face& y) { return x.depth > y.depth; });
    std::vector<Vertex> out;
    out.reserve(faces.size() * 3);
    // Four corners give the triangles (0, 1, 2) and (0, 2, 3).
    for (const Face& face : faces)
        for (int i = 1; i + 1 < face.count; ++i)
            for (int k : {0, i, i + 1}) {
                const ViewVertex& p = face.corners[k];
                Vector3 s = view.ViewToScreen(p.position);
                Color c = p.color * face.light;
                out.push_back({{s.x, s.y}, c, p.uv});
            }
    painter.FillTriangles(out);
}

void MeshRenderer::DrawDepth(const CameraView& view, DepthCanvas& canvas) {
    std::vector<Face>& faces = FaceBuffer<Face>();
    Faces(view, canvas.lights, faces);
    const Material* m = activeMaterial();
    RasterStyle style;
    style.texture = m ? RenderTextures::Picture(m->mainTexture()) : nullptr;
    style.depthTest = canvas.depthTest;
    const bool opaque = DrawsOpaque();
    style.blend = !opaque;
    // A see-through surface leaves the depth buffer alone, so it does not block what is drawn
    // behind it later.
    style.depthWrite = opaque;
    bool uniform = !mesh && !colors.empty();  // per-vertex colours only come with the arrays
    // Despite the variable's name, true means the corners may differ in colour and carry their
    // own.
    style.vertexColors = uniform;
    const bool perspective = view.projection == CameraProjection::Perspective;
    for (const Face& face : faces) {
        RasterVertex projected[8];
        for (int i = 0; i < face.count; ++i) {
            const ViewVertex& p = face.corners[i];
            Vector3 s = view.ViewToScreen(p.position);
            // The third value, 1/z, varies linearly across the screen, which perspective-correct
            // texturing relies on. The division depends on clipping having removed corners at or
            // behind the camera.
            projected[i] = {s.x,
                            s.y,
                            perspective ? 1.f / p.position.z : 1.f,
                            NearnessOf(view, p.position.z),
                            p.uv.x,
                            p.uv.y,
                            p.color};
        }
        // When all corners share one colour it is folded into the tint with the light; otherwise
        // the tint is the light alone, as the corners bring their colours.
        style.tint = uniform ? face.light : face.corners[0].color * face.light;
        for (int i = 1; i + 1 < face.count; ++i)
            RasterizeTriangle(canvas.target, projected[0], projected[i], projected[i + 1], style);
    }
}

}  // namespace engine
