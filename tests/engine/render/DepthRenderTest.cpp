// Lit meshes, culling, near-plane cuts and one depth order for meshes, sprites, text and particles,
// drawn by the scanline rasteriser of a depth-buffered camera onto the offscreen surface.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "RenderTestUtil.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/DataAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/FrameUpdater.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Models.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sky.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Textures.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

// Each pair of these colours differs by more than 100 in at least one channel, so no pixel can
// pass for two of them at the tolerances used here.
const Color kBack = Color::FromHex(0x101820);
const Color kRed = Color::FromHex(0xC02020);
const Color kGreen = Color::FromHex(0x20C040);
const Color kBlue = Color::FromHex(0x2040D0);
const Color kYellow = Color::FromHex(0xE0D020);

// Sets up an offscreen surface of 180 by 320 pixels and a perspective camera at z = -10 looking
// along +z. With a 60 degree field, one unit at depth d covers about 277 / d pixels (160 / tan
// 30), so at the origin a unit is about 28 pixels and the middle of the picture is pixel (90,
// 160). Rows count from the bottom.
class DepthRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // A failure here ends SetUp with camera still null. GoogleTest then skips the test body,
        // so the tests can use camera unchecked.
        ASSERT_TRUE(Renderer::InitOffscreen(180, 320));
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->projection = CameraProjection::Perspective;
        camera->fieldOfView = 60;
        camera->backgroundColor = kBack;
        camera->depthBuffer = true;
    }
    void TearDown() override {
        // The scene's objects go before the renderer and its assets, the reverse of the order in
        // which SetUp made them.
        Runtime::Reset();
        Renderer::Shutdown();
        RenderAssets::Reset();
    }

    MeshRenderer* MakeMesh(const char* name, std::shared_ptr<Mesh> mesh, Vector3 position, Color color) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->mesh = std::move(mesh);
        renderer->color = color;
        return renderer;
    }
    Light* MakeLight(Vector3 euler) {
        GameObject* go = GameObject::Create("Sun");
        go->transform()->SetRotation(Quaternion::Euler(euler));
        return go->AddComponent<Light>();
    }
    // Each call renders the whole scene again, so changes made to objects since the last call show
    // up. Tests that read several pixels of one picture keep the returned reference instead of
    // calling again.
    OffscreenPainter& Shot() {
        Renderer::Render();
        return *Renderer::offscreen();
    }
    // Where a world point lands on screen, in whole pixels.
    std::pair<int, int> PixelOf(Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        // The cast drops the fraction, so a pixel is named by its lower left corner. The depth is
        // dropped too: a point behind the camera still yields a pair, and callers must pass points
        // in front.
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }
    Color32 At(Vector3 world) {
        auto [x, y] = PixelOf(world);
        return Shot().GetPixel(x, y);
    }
    // Pixels of a colour inside a screen rectangle.
    int Count(int x0, int y0, int x1, int y1, Color color, int tolerance = 24) {
        // Renders once, then scans columns x0 to x1 - 1 and rows y0 to y1 - 1. An empty or
        // reversed rectangle gives 0, so a check for zero only means something when its corners
        // are in order.
        OffscreenPainter& painter = Shot();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += render_test::Near(painter.GetPixel(x, y), Color32::From(color), tolerance);
        return n;
    }
    Camera* camera = nullptr;
};

Color Scaled(Color c, float k) {
    // Clamps each channel at 1, so a light above full brightness saturates instead of overflowing,
    // and leaves the result opaque whatever alpha came in.
    return {std::min(c.r * k, 1.f), std::min(c.g * k, 1.f), std::min(c.b * k, 1.f), 1};
}

// Every primitive's faces wind to face outwards, its normals agree, and its bounds hold it.
TEST(MeshPrimitives, FacesPointOutwardsAndBoundsHoldThem) {
    // One primitive with its expected half size and a rule for finding a point on its inner side.
    // A face is wound correctly when its normal points away from that point.
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vector3 extent;  // half the expected bounds' size
        // The point a face's outside faces away from (the centre, or the tube's centre for the torus).
        std::function<Vector3(Vector3)> inside;
    };
    auto centre = [](Vector3) { return Vector3{}; };
    auto axis = [](Vector3 p) { return Vector3{0, p.y, 0}; };
    const Case cases[] = {
        {"box", Mesh::Box({2, 4, 6}), {1, 2, 3}, centre},
        {"plane",
         Mesh::Plane({4, 2}, 3, 2),
         {2, 0, 1},
         [](Vector3 p) {
             // A plane has no inside, so the reference is one unit straight below each face. The
             // test then asks simply that the normal points up.
             return p - Vector3{0, 1, 0};
         }},
        {"sphere", Mesh::Sphere(1.5f, 12, 8), {1.5f, 1.5f, 1.5f}, centre},
        {"cylinder", Mesh::Cylinder(1, 3, 8), {1, 1.5f, 1}, centre},
        {"cone",
         Mesh::Cone(1, 2, 8),
         {1, 1, 1},
         [](Vector3) {
             // The cone spans y from -1 to 1, so this point lies within it, halfway between the
             // base and the middle. A point inside a convex body is behind all of its faces.
             return Vector3{0, -0.5f, 0};
         }},
        {"capsule", Mesh::Capsule(0.5f, 3, 12), {0.5f, 1.5f, 0.5f}, axis},
        {"torus",
         Mesh::Torus(2, 0.5f, 16, 8),
         {2.5f, 0.5f, 2.5f},
         [](Vector3 p) {
             // The centre of a torus lies outside its tube, so the nearest point on the ring of
             // radius 2 is used. The surface comes no closer to the axis than 1.5, so the vector
             // being normalised is never zero.
             return Vector3{p.x, 0, p.z}.Normalized() * 2;
         }},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        // The loop below indexes normals with the position indices and steps through triangles in
        // threes, so these sizes must hold before it runs.
        ASSERT_EQ(m.normals.size(), m.positions.size()) << c.name;
        ASSERT_EQ(m.uvs.size(), m.positions.size()) << c.name;
        ASSERT_EQ(m.triangles.size() % 3, 0u) << c.name;
        int inward = 0, normalsDisagree = 0, faces = 0;
        for (size_t t = 0; t < m.triangles.size(); t += 3) {
            Vector3 a = m.positions[m.triangles[t]], b = m.positions[m.triangles[t + 1]],
                    d = m.positions[m.triangles[t + 2]];
            // The order of the corners decides which way this normal points; swapping two of them
            // flips it. Its length is twice the triangle's area, which is what the next check uses
            // to find collapsed faces.
            Vector3 n = Vector3::Cross(b - a, d - a);
            if (n.Length() < 1e-6f) continue;  // a pole's sliver
            ++faces;
            Vector3 mid = (a + b + d) / 3;
            // Zero counts as a failure too, so a face seen exactly edge-on from its inner point is
            // not let through.
            inward += Vector3::Dot(n, mid - c.inside(mid)) <= 0;
            // The sum stands for the average direction of the three corner normals. Smooth shapes
            // have a different normal at each corner, so only the overall side is compared with
            // the winding.
            Vector3 shared =
                m.normals[m.triangles[t]] + m.normals[m.triangles[t + 1]] + m.normals[m.triangles[t + 2]];
            normalsDisagree += Vector3::Dot(n, shared) <= 0;
        }
        // Without this, an empty mesh or one made only of slivers would pass, since both counters
        // would stay at 0.
        EXPECT_GT(faces, 0) << c.name;
        EXPECT_EQ(inward, 0) << c.name << ": faces wound inwards";
        EXPECT_EQ(normalsDisagree, 0) << c.name << ": normals against the winding";
        // Walks the three axes through pointers to members. The bounds must be symmetric about the
        // origin: the torus reaches 2 + 0.5 = 2.5 in x and z, and 0.5 in y.
        for (float Vector3::*axisOf : {&Vector3::x, &Vector3::y, &Vector3::z}) {
            EXPECT_NEAR(m.bounds.max.*axisOf, c.extent.*axisOf, 1e-3f) << c.name;
            EXPECT_NEAR(m.bounds.min.*axisOf, -(c.extent.*axisOf), 1e-3f) << c.name;
        }
    }
}

TEST_F(DepthRenderTest, LitFacesFollowTheLightAndMeshesWithoutLightKeepTheirColours) {
    auto* box = MakeMesh("Box", Mesh::Box({4, 4, 4}), {0, 0, 0}, Color::gray());
    // With no light the face is drawn in its own colour.
    EXPECT_PIXEL(Shot(), 90, 160, Color::gray());
    Light::SetAmbient({0.2f, 0.2f, 0.2f, 1});
    Light* sun = MakeLight({0, 0, 0});  // shining along +z, straight onto the face the camera sees
    sun->intensity = 0.6f;
    struct Case {
        Vector3 euler;
        float light;  // ambient plus how squarely the sun meets the face
    };
    // The light is 0.2 ambient plus 0.6 times the cosine of the turn: 0.2 + 0.6 * 0.5 = 0.5 at 60
    // degrees. At 180 the cosine is -1, but light from behind adds nothing, so the ambient 0.2
    // remains.
    const Case cases[] = {{{0, 0, 0}, 0.8f}, {{0, 60, 0}, 0.5f}, {{0, 90, 0}, 0.2f}, {{0, 180, 0}, 0.2f}};
    for (const Case& c : cases) {
        sun->transform()->SetRotation(Quaternion::Euler(c.euler));
        SCOPED_TRACE(testing::Message() << "sun turned " << c.euler.y);
        EXPECT_PIXEL(Shot(), 90, 160, Scaled(Color::gray(), c.light));
    }
    // Unlit materials ignore the light.
    box->material().unlit = true;
    EXPECT_PIXEL(Shot(), 90, 160, Color::gray());
}

TEST_F(DepthRenderTest, BackFacesAreCulledUnlessTwoSided) {
    struct Case {
        float turn;  // about x: -90 faces the camera, 90 shows its back
        bool twoSided;
        bool shows;
    };
    const Case cases[] = {{-90, false, true}, {90, false, false}, {90, true, true}};
    for (const Case& c : cases) {
        auto* plane = MakeMesh("Plane", Mesh::Plane({6, 6}), {0, 0, 0}, kRed);
        // An unturned plane faces up. Turning it -90 degrees about x points its normal to -z,
        // where the camera is, and +90 points it away.
        plane->transform()->SetRotation(Quaternion::Euler(c.turn, 0, 0));
        plane->material().twoSided = c.twoSided;
        EXPECT_EQ(render_test::Near(Shot().GetPixel(90, 160), Color32::From(kRed)), c.shows)
            << "turned " << c.turn << (c.twoSided ? ", two-sided" : "");
        // Each case removes its plane, or a visible one would still cover the pixel when the next
        // case is read.
        DestroyImmediate(plane->gameObject());
    }
    // Painted without a depth buffer, the back face is culled all the same.
    camera->depthBuffer = false;
    auto* plane = MakeMesh("Plane", Mesh::Plane({6, 6}), {0, 0, 0}, kRed);
    plane->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    EXPECT_PIXEL(Shot(), 90, 160, kBack);
    plane->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));
    EXPECT_PIXEL(Shot(), 90, 160, kRed);
}

TEST_F(DepthRenderTest, AGroundAcrossTheNearPlaneFillsTheBottomRows) {
    camera->transform()->SetPosition({0, 1, 0});
    // The view looks 20 degrees down with a half field of 30, so the lowest ray falls at 50
    // degrees and meets the ground about 0.84 units ahead. The road has to be cut at the near
    // plane, not dropped for its hidden corners, to cover row 0.
    camera->transform()->SetRotation(Quaternion::Euler(20, 0, 0));
    // One quad reaching from behind the camera far ahead: two of its corners are behind it.
    auto* road = MakeMesh("Road", Mesh::Plane({8, 200}), {0, 0, 90}, kGreen);
    for (bool depth : {true, false}) {
        camera->depthBuffer = depth;
        OffscreenPainter& shot = Shot();
        SCOPED_TRACE(depth ? "depth" : "painted");
        for (int x : {10, 90, 170}) {
            EXPECT_PIXEL(shot, x, 0, kGreen);
        }
        // The top row looks 10 degrees above the horizon, so however far the road reaches it
        // cannot appear there.
        EXPECT_PIXEL(shot, 90, 319, kBack);
    }
    // A picture and a text lying on the ground the same way are cut at the near plane too.
    DestroyImmediate(road->gameObject());
    camera->depthBuffer = true;
    // Both check colours are the same green, so the result does not depend on which check the cut
    // picture shows at a pixel.
    ASSERT_TRUE(Textures::Define("test_green", {TexturePattern::Checks, 4, 4, 1, kGreen, kGreen}));
    GameObject* mat = GameObject::Create("Mat");
    mat->transform()->SetPosition({0, 0, 90});
    mat->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    auto* picture = mat->AddComponent<SpriteRenderer>();
    picture->sprite = "test_green";
    // Laid flat, the picture covers the same 8 by 200 strip as the road did, from z = -10 to z =
    // 190, and so passes under and behind the camera too.
    picture->size = {8, 200};
    for (int x : {10, 90, 170}) {
        EXPECT_PIXEL(Shot(), x, 0, kGreen);
    }
}

TEST_F(DepthRenderTest, ABoxHalfSunkIntoAPlaneShowsItsUpperHalf) {
    camera->transform()->SetPosition({0, 2, -10});
    camera->transform()->SetRotation(Quaternion::Euler(10, 0, 0));
    MakeMesh("Ground", Mesh::Plane({40, 40}), {0, 0, 0}, kGreen);
    MakeMesh("Box", Mesh::Box({2, 2, 2}), {0, 0, 0}, kRed);
    // From a height of 2 the line to (0, 0.7, -1) stays above the ground until it meets the box.
    // The line to y = -0.7 crosses y = 0 at about z = -3.3, well before the box's front face at z
    // = -1.
    EXPECT_PIXEL(Shot(), PixelOf({0, 0.7f, -1}).first, PixelOf({0, 0.7f, -1}).second, kRed);
    // Where the front face's lower half would show, the ground is in front of it.
    EXPECT_PIXEL(Shot(), PixelOf({0, -0.7f, -1}).first, PixelOf({0, -0.7f, -1}).second, kGreen);
}

TEST_F(DepthRenderTest, ANearerSphereHidesABoxInEitherCreationOrder) {
    for (bool sphereFirst : {true, false}) {
        // Collects what each pass makes so that it can be destroyed at the end, which keeps the
        // second creation order free of the first pass's objects.
        std::vector<GameObject*> made;
        auto sphere = [&] {
            made.push_back(MakeMesh("Sphere", Mesh::Sphere(2), {0, 0, 0}, kYellow)->gameObject());
        };
        auto box = [&] {
            made.push_back(MakeMesh("Box", Mesh::Box({6, 6, 1}), {0, 0, 3}, kBlue)->gameObject());
        };
        if (sphereFirst) {
            sphere();
            box();
        } else {
            box();
            sphere();
        }
        OffscreenPainter& shot = Shot();
        SCOPED_TRACE(sphereFirst ? "sphere made first" : "box made first");
        EXPECT_PIXEL(shot, 90, 160, kYellow);
        // The probe lands near column 147, just past the sphere's outline at about 146.6 (2 /
        // sqrt(96) * 277 from the middle). Moving it inwards would hit the sphere.
        EXPECT_PIXEL(shot, PixelOf({2.6f, 0, 2.5f}).first, 160, kBlue);
        for (GameObject* go : made) DestroyImmediate(go);
    }
}

TEST_F(DepthRenderTest, SpritesAndTextBetweenTwoBoxesShowBetweenThem) {
    // The far box fills the view; the near one covers the left half; between them, a sprite and a text.
    MakeMesh("Far", Mesh::Box({30, 30, 1}), {0, 0, 8}, kBlue);
    MakeMesh("Near", Mesh::Box({6, 20, 1}), {-3, 0, -2}, kGreen);
    GameObject* card = GameObject::Create("Card");
    card->transform()->SetPosition({0, 3, 3});
    auto* sprite = card->AddComponent<SpriteRenderer>();
    sprite->size = {10, 2};
    sprite->color = kRed;
    // The lowest order here would put the sprite under both boxes if the order came first. It
    // still has to show over the far box because it is nearer.
    sprite->sortingOrder = -100;  // the order breaks ties only
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetPosition({0, -3, 3});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "HHHHHHHH";
    text->size = 1.5f;
    text->bold = true;
    text->color = kYellow;
    // Right of the near box: both show over the far box; behind the near box: neither.
    auto [rightX, spriteY] = PixelOf({2.5f, 3, 3});
    EXPECT_PIXEL(Shot(), rightX, spriteY, kRed);
    auto [leftX, leftY] = PixelOf({-2.5f, 3, 3});
    EXPECT_PIXEL(Shot(), leftX, leftY, kGreen);
    auto [textLeft, textBottom] = PixelOf({-4, -3.8f, 3});
    auto [textRight, textTop] = PixelOf({4, -2.2f, 3});
    // Only the column is needed: the near box ends at x = 0, which projects to the middle column
    // at any depth.
    auto [nearEdge, unused] = PixelOf({0, 0, -2});
    (void)unused;
    // Two columns are left out on each side of the box's edge, so a rounded edge pixel cannot
    // decide either count.
    EXPECT_GT(Count(nearEdge + 2, textBottom, textRight, textTop, kYellow), 20);
    EXPECT_EQ(Count(textLeft, textBottom, nearEdge - 2, textTop, kYellow), 0);
    // A text turned edge-on to the camera shows nothing.
    label->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // The rows are widened by 20 each way and all columns are searched, so the text cannot pass by
    // having moved a little.
    EXPECT_EQ(Count(0, textBottom - 20, 180, textTop + 20, kYellow), 0);
    // Turned a little, it shows narrower.
    label->transform()->SetRotation(Quaternion::Euler(0, 60, 0));
    // At 60 degrees the text's width shrinks to half, hence the lower threshold, but it still has
    // to reach past the box's edge.
    EXPECT_GT(Count(nearEdge, textBottom - 20, 180, textTop + 20, kYellow), 5);
}

TEST_F(DepthRenderTest, ARendererWithDepthTestOffDrawsAfterEverythingInItsOrder) {
    MakeMesh("Box", Mesh::Box({8, 8, 1}), {0, 0, 0}, kBlue);
    auto sprite = [](const char* name, Color color, int order) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({0, 0, 6});  // behind the box
        auto* s = go->AddComponent<SpriteRenderer>();
        s->size = {2, 2};
        s->color = color;
        s->sortingOrder = order;
        return s;
    };
    SpriteRenderer* hidden = sprite("Hidden", kGreen, 0);
    EXPECT_PIXEL(Shot(), 90, 160, kBlue);
    // The sprite stays where it is, behind the box; only the test is dropped, so it is painted
    // over whatever the depth pass left.
    hidden->depthTest = false;  // over the box now
    EXPECT_PIXEL(Shot(), 90, 160, kGreen);
    SpriteRenderer* later = sprite("Later", kYellow, 1);
    later->depthTest = false;
    EXPECT_PIXEL(Shot(), 90, 160, kYellow);  // the higher order last
    // Lowering the order puts this one before the other sprite without the test. Both sit at the
    // same place, so the one drawn last is the one seen.
    later->sortingOrder = -1;
    EXPECT_PIXEL(Shot(), 90, 160, kGreen);
}

TEST_F(DepthRenderTest, ParticlesBehindABoxAreHidden) {
    MakeMesh("Box", Mesh::Box({8, 8, 1}), {0, 0, 0}, kBlue);
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform()->SetPosition({0, 0, 4});
    auto* system = sparks->AddComponent<ParticleSystem>();
    system->shape = ParticleShape::Box;
    // A flat sheet at depth 14, reaching about 139 pixels above and below the middle. The box's
    // front edges reach only about 117, which leaves strips where particles can show.
    system->boxSize = {14, 14, 0};
    system->startSpeed = 0;
    system->startSize = 0.6f;
    system->startLifetime = 100;
    system->startColor = ParticleColor(kYellow);
    system->look = ParticleLook::Square;
    // A fixed seed gives the same 200 places on each run, so the threshold below cannot fail by
    // chance.
    system->useAutoRandomSeed = false;
    system->randomSeed = 7;
    sparks->AddComponent<ParticleSystemRenderer>();
    // Emits by hand and steps no frame. With a start speed of 0 the particles stay where they were
    // placed when the picture is drawn.
    system->Emit(200);
    // Measured on the front face at z = -0.5 and kept 0.2 units inside its edges, so only pixels
    // that the box covers are counted.
    auto [x0, y0] = PixelOf({-3.8f, -3.8f, -0.5f});
    auto [x1, y1] = PixelOf({3.8f, 3.8f, -0.5f});
    EXPECT_EQ(Count(x0, y0, x1, y1, kYellow), 0);
    EXPECT_GT(Count(0, 0, 180, 320, kYellow), 50);  // the ones beside the box show
}

TEST_F(DepthRenderTest, TheCheckedRoadsEdgesFallOnTheRowsPerspectivePredicts) {
    ASSERT_TRUE(Textures::Define("test_road", {TexturePattern::Checks, 16, 16, 2, Color::white(), kRed}));
    camera->transform()->SetPosition({0, 2, -1});
    camera->transform()->SetRotation(Quaternion::Euler(15, 0, 0));
    auto* road = MakeMesh("Road", Mesh::Plane({4, 40}), {0, 0, 20}, Color::white());
    road->material().SetTexture("_BaseMap", "test_road");
    // Ten repeats over 40 units make 4 units each, and a repeat holds two checks. The road starts
    // at z = 0, so the edges fall on even z.
    road->material().SetTextureScale("_BaseMap", {1, 10});  // one check every 2 units along the road
    // The checks change colour at z = 2, 4, 6 ... along the road's middle line (x = 1 is inside a column).
    for (float z : {2.f, 4.f, 8.f, 14.f}) {
        // Samples 0.15 units before and after the edge. A texture stretched evenly across the
        // screen instead of by depth would put the edge on another row, and both samples would
        // fall in the same check.
        Vector3 before = camera->WorldToScreenPoint({1, 0, z - 0.15f});
        Vector3 after = camera->WorldToScreenPoint({1, 0, z + 0.15f});
        Color32 below = Shot().GetPixel(static_cast<int>(before.x), static_cast<int>(before.y));
        Color32 above = Shot().GetPixel(static_cast<int>(after.x), static_cast<int>(after.y));
        EXPECT_FALSE(render_test::Near(below, above, 40)) << "no edge at z " << z;
        bool belowRed = render_test::Near(below, Color32::From(kRed), 8);
        bool aboveRed = render_test::Near(above, Color32::From(kRed), 8);
        // Exactly one side must be red. This rules out a difference caused by one sample falling
        // on the background or both on mixed colours.
        EXPECT_NE(belowRed, aboveRed) << "at z " << z;
    }
}

TEST_F(DepthRenderTest, TilingOneByFourRepeatsFourTimes) {
    ASSERT_TRUE(Textures::Define("test_halves", {TexturePattern::Checks, 8, 8, 2, kRed, kBlue}));
    auto* wall = MakeMesh("Wall", Mesh::Plane({8, 16}), {0, 0, 5}, Color::white());
    wall->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));
    wall->material().SetTexture("_MainTex", "test_halves");
    // The wall is 16 units high, so four repeats of two checks make bands 2 units high. The column
    // at x = -2 runs down the middle of the left half and never touches the border between the two
    // columns of checks.
    wall->material().SetTextureScale("_MainTex", {1, 4});
    auto [x, unused] = PixelOf({-2, 0, 5});
    (void)unused;
    // Stops 0.1 units short of both ends, so the background above and below the wall is not taken
    // for a change of colour.
    auto [x2, bottom] = PixelOf({-2, -7.9f, 5});
    auto [x3, top] = PixelOf({-2, 7.9f, 5});
    (void)x2;
    (void)x3;
    OffscreenPainter& shot = Shot();
    int changes = 0;
    // The first row sets the starting colour, so only real transitions are counted: eight bands
    // have seven borders between them.
    bool wasRed = render_test::Near(shot.GetPixel(x, bottom), Color32::From(kRed));
    for (int y = bottom; y <= top; ++y) {
        bool red = render_test::Near(shot.GetPixel(x, y), Color32::From(kRed));
        changes += red != wasRed;
        wasRed = red;
    }
    EXPECT_EQ(changes, 7);  // eight bands: each of four repeats is half red, half blue
}

TEST_F(DepthRenderTest, ASharedMaterialsChangeShowsOnBothRenderersACopysOnOne) {
    Material shared("Paint");
    shared.SetColor("_BaseColor", kRed);
    auto* left = MakeMesh("Left", Mesh::Box({3, 3, 1}), {-2.5f, 0, 0}, Color::white());
    auto* right = MakeMesh("Right", Mesh::Box({3, 3, 1}), {2.5f, 0, 0}, Color::white());
    left->sharedMaterial = &shared;
    right->sharedMaterial = &shared;
    EXPECT_PIXEL(Shot(), PixelOf({-2.5f, 0, -0.5f}).first, 160, kRed);
    // Changes the material itself, not the renderers. Both boxes must follow, which shows that
    // they read it when drawn and hold no copy from when it was assigned.
    shared.SetColor("_BaseColor", kBlue);
    EXPECT_PIXEL(Shot(), PixelOf({-2.5f, 0, -0.5f}).first, 160, kBlue);
    EXPECT_PIXEL(Shot(), PixelOf({2.5f, 0, -0.5f}).first, 160, kBlue);
    // Asking for material() instead of sharedMaterial gives this renderer its own copy. From here
    // on it no longer follows the shared one, as the yellow change below shows.
    right->material().SetColor("_BaseColor", kGreen);  // a copy of its own
    EXPECT_PIXEL(Shot(), PixelOf({-2.5f, 0, -0.5f}).first, 160, kBlue);
    EXPECT_PIXEL(Shot(), PixelOf({2.5f, 0, -0.5f}).first, 160, kGreen);
    shared.SetColor("_BaseColor", kYellow);
    EXPECT_PIXEL(Shot(), PixelOf({-2.5f, 0, -0.5f}).first, 160, kYellow);
    EXPECT_PIXEL(Shot(), PixelOf({2.5f, 0, -0.5f}).first, 160, kGreen);
}

TEST_F(DepthRenderTest, GeneratedChecksAndAPictureFileOfTheSameNameWins) {
    render_test::ScratchData data;
    Renderer::SetDataDirectory(data.root.string());
    ASSERT_TRUE(Textures::Define("board", {TexturePattern::Checks, 8, 8, 2, kRed, kBlue}));
    EXPECT_TRUE(RenderAssets::HasSprite("board"));
    for (bool depth : {true, false}) {
        camera->depthBuffer = depth;
        camera->projection = CameraProjection::Orthographic;
        // The board covers columns 50 to 130 and rows 120 to 200, so the four probes sit in the
        // middle of its quarters.
        camera->orthographicSize = 16;  // 10 pixels a unit
        GameObject* go = GameObject::Create("Board");
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->sprite = "board";
        sprite->size = {8, 8};
        OffscreenPainter& shot = Shot();
        // The first colour at the bottom left, alternating by quarter.
        EXPECT_PIXEL(shot, 70, 140, kRed);
        EXPECT_PIXEL(shot, 110, 140, kBlue);
        EXPECT_PIXEL(shot, 70, 180, kBlue);
        EXPECT_PIXEL(shot, 110, 180, kRed);
        // Removed before the next pass, or two boards would lie on the same spot.
        DestroyImmediate(go);
    }
    // All four pixels are kGreen's value, so one probe is enough. The same probe was red while the
    // generated checks were in use.
    data.WriteSprite("board", 2, 2, [](int, int) { return SDL_Color{0x20, 0xC0, 0x40, 255}; });
    Renderer::SetDataDirectory(data.root.string());
    GameObject* go = GameObject::Create("Board");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->sprite = "board";
    sprite->size = {8, 8};
    EXPECT_PIXEL(Shot(), 70, 140, kGreen);
}

TEST_F(DepthRenderTest, SkyRowsARunTimeSwitchAndTheSkyGivenBackOnUnload) {
    camera->clearFlags = CameraClearFlags::Sky;
    EXPECT_PIXEL(Shot(), 90, 300, kBack);  // no sky set: the background colour
    // The first colour belongs at the top and the second at the bottom, with an even mix on the
    // middle row. This sky is set for scene id 0 and stays underneath the loaded scene's sky later
    // on.
    Sky::Set(SkyLook::Gradient(kBlue, kYellow), 0);
    for (bool depth : {true, false}) {
        camera->depthBuffer = depth;
        OffscreenPainter& shot = Shot();
        EXPECT_TRUE(render_test::Near(shot.GetPixel(90, 319), Color32::From(kBlue), 6)) << depth;
        EXPECT_TRUE(render_test::Near(shot.GetPixel(90, 0), Color32::From(kYellow), 6)) << depth;
        EXPECT_TRUE(
            render_test::Near(shot.GetPixel(5, 160), Color32::From(Color::Lerp(kYellow, kBlue, 0.5f)), 6));
    }
    // The sky is tied to the scene's own id, which is what lets it go when that scene is unloaded.
    SceneManager::RegisterScene("Night", [](Scene& scene) { Sky::Set(SkyLook::Solid(kRed), scene.id); });
    auto load = SceneManager::LoadSceneAsync("Night");
    // Loading is asynchronous: the result may be read only after a frame has been stepped. The
    // same holds for the unload below.
    Runtime::StepFrames(1);
    ASSERT_TRUE(load->succeeded());
    EXPECT_PIXEL(Shot(), 90, 160, kRed);
    // Uses the same id as the scene's loader did, so it replaces the red sky, and unloading the
    // scene removes this one as well.
    Sky::Set(SkyLook::Solid(kGreen), load->sceneId());  // switched at run time
    EXPECT_PIXEL(Shot(), 90, 160, kGreen);
    SceneManager::UnloadSceneAsync(load->sceneId());
    Runtime::StepFrames(1);
    EXPECT_TRUE(render_test::Near(Shot().GetPixel(90, 319), Color32::From(kBlue), 6));
}

TEST_F(DepthRenderTest, AStillFrameDrawsTheSamePictureAndAMovedOneDiffers) {
    auto* box = MakeMesh("Box", Mesh::Box({3, 3, 3}), {0, 0, 0}, kRed);
    // Keeps the pixels as a list of their own. The next Shot() draws again, so a reference to the
    // painter could not be compared with an earlier picture.
    std::vector<uint32_t> first = render_test::Pixels(Shot());
    EXPECT_EQ(render_test::Pixels(Shot()), first);
    box->transform()->SetPosition({1, 0, 0});
    EXPECT_NE(render_test::Pixels(Shot()), first);
}

// Sprites keep their 2D meaning under either camera: a pivot at the foot, a tiled picture repeating
// along the size, and turned about y, mirrored (never culled).
TEST_F(DepthRenderTest, SpritePivotTilingAndMirroringUnderEitherCamera) {
    ASSERT_TRUE(Textures::Define("test_stripes", {TexturePattern::Stripes, 8, 8, 2, kRed, kBlue}));
    camera->projection = CameraProjection::Orthographic;
    camera->orthographicSize = 16;  // 10 pixels a unit: world (x, y) at pixel (90 + 10x, 160 + 10y)
    GameObject* go = GameObject::Create("Stick");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->color = kGreen;
    sprite->size = {2, 4};
    // The pivot in the middle of the lower edge puts the object's position at the foot: the stick
    // covers columns 80 to 100 and rows 160 to 200.
    sprite->pivot = {0.5f, 0};
    for (bool depth : {false, true}) {
        SCOPED_TRACE(depth ? "depth" : "painted");
        camera->depthBuffer = depth;
        // The end of the pass leaves the sprite with a picture and turned round. These resets,
        // with the colour and size restored at the bottom of the loop, give the second camera the
        // same start.
        sprite->sprite.clear();
        sprite->tiled = false;
        go->transform()->SetRotation(Quaternion::identity());
        OffscreenPainter& stick = Shot();
        EXPECT_PIXEL(stick, 90, 162, kGreen);  // grows up from its foot
        EXPECT_PIXEL(stick, 90, 198, kGreen);
        EXPECT_PIXEL(stick, 90, 157, kBack);
        // Tiled: a picture of a red and a blue stripe every 1 unit across a 4-unit sprite.
        sprite->sprite = "test_stripes";
        sprite->color = Color::white();
        sprite->size = {4, 2};
        sprite->tiled = true;
        sprite->tileSize = {1, 2};
        OffscreenPainter& tiles = Shot();
        // The sprite starts at column 70 and a tile is 10 pixels wide, 5 red and then 5 blue.
        // Offsets 2 and 7 fall in the middle of each stripe, for example columns 82 and 87 in the
        // second tile.
        for (int i = 0; i < 4; ++i) {
            EXPECT_PIXEL(tiles, 70 + 10 * i + 2, 170, kRed);
            EXPECT_PIXEL(tiles, 70 + 10 * i + 7, 170, kBlue);
        }
        // Untiled and turned half round about y: blue on the left now.
        sprite->tiled = false;
        // One picture now spans all 40 pixels, red on the left half and blue on the right. The
        // half turn swaps them, and the sprite must still be drawn although its back is towards
        // the camera.
        go->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
        OffscreenPainter& mirrored = Shot();
        EXPECT_PIXEL(mirrored, 75, 170, kBlue);
        EXPECT_PIXEL(mirrored, 105, 170, kRed);
        sprite->color = kGreen;
        sprite->size = {2, 4};
    }
}

// Whole renderers outside the view are skipped by their bounds, and a mesh across the far plane is
// cut there; one across a screen edge still shows its part.
TEST_F(DepthRenderTest, BoundsCullingAndTheFarPlane) {
    camera->farClipPlane = 30;
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 size;
        Vector3 probe;  // a world point on the box's front face
        bool shows;
    };
    // The first two boxes must be drawn and the last two must not. The second spans x from 3 to 7
    // while the view ends near 4.7 at its depth. The hidden ones are 30 units wide, so missing the
    // view sideways cannot be why they stay unseen.
    const Case cases[] = {
        {"in view", {0, 0, 5}, {4, 4, 1}, {0, 0, 4.5f}, true},
        {"across the right edge", {5, 0, 5}, {4, 4, 1}, {4, 0, 4.5f}, true},
        {"past the far plane", {0, 0, 40}, {30, 30, 1}, {0, 0, 39.5f}, false},
        {"behind the camera", {0, 0, -20}, {30, 30, 1}, {0, 0, -20.5f}, false},
    };
    for (bool depth : {true, false}) {
        camera->depthBuffer = depth;
        for (const Case& c : cases) {
            auto* box = MakeMesh(c.what, Mesh::Box(c.size), c.position, kRed);
            box->material().unlit = true;
            Bounds bounds;
            ASSERT_TRUE(box->WorldBounds(bounds));
            // Checks the bounds test on its own, before the picture. A wrong skip and a wrong draw
            // can then be told apart when a case fails.
            EXPECT_EQ(camera->View().MayShow(bounds), c.shows) << c.what;
            if (c.shows) {
                auto [x, y] = PixelOf(c.probe);
                EXPECT_TRUE(render_test::Near(Shot().GetPixel(std::min(x, 179), y), Color32::From(kRed)))
                    << c.what << (depth ? " (depth)" : " (painted)");
            } else {
                EXPECT_EQ(Count(0, 0, 180, 320, kRed), 0) << c.what;
            }
            DestroyImmediate(box->gameObject());
        }
    }
    // A long box from near to far: drawn up to the far plane, not past it.
    camera->farClipPlane = 12;
    // The far plane now cuts the floor at z = -10 + 12 = 2. The floor runs on to z = 30, so the
    // second probe at z = 4 is empty only if the cut is made. The loop above left the depth buffer
    // off, so this is the painted path.
    camera->transform()->SetPosition({0, 3, -10});
    auto* floor = MakeMesh("Floor", Mesh::Plane({4, 40}), {0, 0, 10}, kRed);
    floor->material().unlit = true;
    Vector3 inside = camera->WorldToScreenPoint({0, 0, 1.5f});  // 11.5 along the view, just inside
    Vector3 beyond = camera->WorldToScreenPoint({0, 0, 4});
    EXPECT_PIXEL(Shot(), static_cast<int>(inside.x), static_cast<int>(inside.y), kRed);
    EXPECT_PIXEL(Shot(), static_cast<int>(beyond.x), static_cast<int>(beyond.y), kBack);
}

// The 3D emitter shapes: a ball throwing outwards, a cone throwing up within its angle.
TEST(ParticleShapes3D, SphereAndConeThrowWhereTheySay) {
    // This test does not use the fixture, so it clears the runtime itself, here and at the end.
    Runtime::Reset();
    GameObject* go = GameObject::Create("Sparks");
    auto* system = go->AddComponent<ParticleSystem>();
    system->useAutoRandomSeed = false;
    system->randomSeed = 9;
    system->startSpeed = 1;
    system->radius = 2;
    system->shape = ParticleShape::Sphere;
    system->Emit(300);
    float farthestZ = 0;
    for (const Particle& p : system->particles()) {
        EXPECT_LE(p.position.Length(), 2.0001f);
        EXPECT_NEAR(p.velocity.Length(), 1, 1e-3f);
        // Very close to the centre the outward direction is poorly defined, so those particles are
        // left out of the direction check.
        if (p.position.Length() > 0.2f) {
            EXPECT_GT(Vector3::Dot(p.position, p.velocity), 0);
        }
        farthestZ = std::max(farthestZ, std::fabs(p.position.z));
    }
    EXPECT_GT(farthestZ, 1) << "the ball has depth, not a flat disc";
    // Drops the ball's particles, so the second loop measures only those thrown by the cone.
    system->Clear();
    system->shape = ParticleShape::Cone3D;
    system->angle = 20;
    system->Emit(300);
    float spreadZ = 0;
    for (const Particle& p : system->particles()) {
        EXPECT_NEAR(p.position.y, 0, 1e-4f);
        EXPECT_LE(Vector2(p.position.x, p.position.z).Length(), 2.0001f);
        // The tilt is the angle between the velocity and straight up. Rounding can push the
        // quotient slightly past 1, where acos would return NaN, so it is clamped first.
        float tilt = std::acos(std::clamp(p.velocity.y / p.velocity.Length(), -1.f, 1.f)) * kRad2Deg;
        EXPECT_LE(tilt, 20.01f);
        // A flat fan would satisfy the angle limit as well; only some speed along z tells a cone
        // from it.
        spreadZ = std::max(spreadZ, std::fabs(p.velocity.z));
    }
    EXPECT_GT(spreadZ, 0.1f) << "the cone spreads in depth too";
    Runtime::Reset();
}

// Through the window's recorder: a still 3D frame draws nothing, a moved one is drawn whole and
// looks as a frame drawn straight does.
TEST_F(DepthRenderTest, TheFrameUpdaterSkipsAStill3DFrameAndDrawsAMovedOne) {
    auto* box = MakeMesh("Box", Mesh::Box({3, 3, 3}), {0, 0, 0}, kRed);
    MakeLight({30, 20, 0});
    // A separate surface stands in for the window, so the direct renders by Shot() can be compared
    // with it without touching what the updater has drawn.
    auto window = OffscreenPainter::Create(180, 320);
    ASSERT_TRUE(window);
    FrameRecorder recording;
    FrameUpdater updater;
    // One turn of the window's loop: the scene is recorded, and then the updater decides whether
    // the recording has to be drawn. The recording is begun afresh each time, while the updater
    // lives across calls because it compares with the frame before.
    auto frame = [&] {
        recording.Begin(*window);
        Renderer::RenderFrame(recording);
        return updater.Draw(recording, *window, [&] {
            window->BeginFrame();
            return true;
        });
    };
    EXPECT_TRUE(frame().drawn);
    EXPECT_EQ(render_test::Pixels(*window), render_test::Pixels(Shot()));
    EXPECT_FALSE(frame().drawn) << "a still frame";
    box->transform()->SetRotation(Quaternion::Euler(0, 20, 0));
    FrameUpdater::Update moved = frame();
    EXPECT_TRUE(moved.drawn);
    EXPECT_EQ(render_test::Pixels(*window), render_test::Pixels(Shot()));
    // The moved frame has become the one to compare with, so repeating it draws nothing again.
    EXPECT_FALSE(frame().drawn);
}

// Models written to a scratch data folder, read back through the data assets.
class ModelTest : public DepthRenderTest {
protected:
    void SetUp() override {
        // The base goes first because it resets the runtime and makes the camera; the model folder
        // has to exist before WriteModel opens a file in it.
        DepthRenderTest::SetUp();
        std::filesystem::create_directories(data.root / "models");
        engine::SetDataDirectory(data.root.string());
    }
    void TearDown() override {
        engine::SetDataDirectory("");
        // A test's log sink refers to that test's local variables, which are gone by now. It is
        // removed before the base tears down, so that no later log line can reach it.
        Log::SetSink(nullptr);
        DepthRenderTest::TearDown();
    }
    void WriteModel(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete when a test registers the model.
        std::ofstream(data.root / "models" / (name + ".json")) << text;
    }
    // GoogleTest makes a new fixture object for each test, so each test has a scratch folder of
    // its own, and it lasts until after TearDown.
    render_test::ScratchData data;
};

TEST_F(ModelTest, AClipTurnsAModelsPartAboutXByItsPath) {
    WriteModel("gate", R"({"parts": [
        {"name": "frame", "position": [0, 0, 2], "children": [
            {"name": "door", "primitive": "box", "size": [4, 4, 0.2], "color": "#C02020", "unlit": true}]}]})");
    ASSERT_TRUE(Models::Register("gate"));
    GameObject* gate = Templates::Instantiate("Models/gate");
    ASSERT_NE(gate, nullptr);
    Transform* door = gate->transform()->Find("frame/door");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->gameObject()->GetComponent<MeshRenderer>(), nullptr);
    auto clip = ParseClip(nlohmann::json::parse(R"({"duration": 1, "curves": [
        {"path": "frame/door", "property": "eulerAngles", "keys": [
            {"time": 0, "x": 0, "y": 0, "z": 0}, {"time": 1, "x": 90, "y": 0, "z": 0}]}]})"),
                          "test clip");
    ASSERT_NE(clip, nullptr);
    // The door's front face is at z = 2 - 0.1 = 1.9. The probe is halfway up its upper half.
    auto [x, y] = PixelOf({0, 1, 1.9f});
    struct Case {
        float time;
        float angle;
        bool upperHalfShows;
    };
    // At 45 degrees the door's top edge is 1.41 high at depth 13.41, a ratio of 0.105, which is
    // still above the probe's 1 / 11.9 = 0.084, so red shows. At 90 degrees the door lies flat,
    // only 0.2 thick, and the probe sees past it.
    for (Case c : {Case{0, 0, true}, Case{0.5f, 45, true}, Case{1, 90, false}}) {
        ClipPose pose;
        pose.Add(*clip, c.time, 1);
        // The clip's path "frame/door" is looked up from the transform given here, so it has to be
        // the gate's root.
        pose.Apply(*gate->transform());
        EXPECT_LT(Quaternion::Angle(door->localRotation(), Quaternion::Euler(c.angle, 0, 0)), 0.05f)
            << "at " << c.time;
        EXPECT_EQ(render_test::Near(Shot().GetPixel(x, y), Color32::From(kRed)), c.upperHalfShows)
            << "at " << c.time << ": " << render_test::Describe(Shot().GetPixel(x, y)) << " at " << x << ","
            << y;
    }
}

TEST_F(ModelTest, ClipsMoveScaleAndTintPartsIn3DAndTheFlatCurvesKeepTheirMeaning) {
    WriteModel("piece", R"({"parts": [{"name": "body", "primitive": "box", "color": "#FFFFFF",
                                       "position": [1, 2, 3], "scale": [1, 1, 1]}]})");
    ASSERT_TRUE(Models::Register("piece"));
    GameObject* piece = Templates::Instantiate("Models/piece");
    Transform* body = piece->transform()->Find("body");
    auto clip = ParseClip(nlohmann::json::parse(R"({"duration": 1, "curves": [
        {"path": "body", "property": "position3D", "keys": [{"time": 0, "x": 0, "y": 0, "z": 0}, {"time": 1, "x": 2, "y": 4, "z": 6}]},
        {"path": "body", "property": "scale3D", "keys": [{"time": 0, "x": 1, "y": 1, "z": 1}, {"time": 1, "x": 3, "y": 1, "z": 5}]},
        {"path": "body", "property": "materialColor", "keys": [{"time": 0, "color": "#000000"}, {"time": 1, "color": "#FF0000"}]}]})"),
                          "test clip");
    ASSERT_NE(clip, nullptr);
    ClipPose pose;
    // Samples halfway between the two keys. Scale runs from (1, 1, 1) to (3, 1, 5) and gives (2,
    // 1, 3), and black to red gives a red of 0.5.
    pose.Add(*clip, 0.5f, 1);
    pose.Apply(*piece->transform());
    EXPECT_EQ(body->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(body->localScale(), (Vector3{2, 1, 3}));
    Color tint = body->gameObject()->GetComponent<MeshRenderer>()->material().mainColor();
    EXPECT_NEAR(tint.r, 0.5f, 1e-3f);
    EXPECT_NEAR(tint.g, 0, 1e-3f);
    // The flat position curve still moves x and y only.
    auto flat = ParseClip(nlohmann::json::parse(R"({"duration": 1, "curves": [
        {"path": "body", "property": "position", "keys": [{"time": 0, "x": 7, "y": 8}]}]})"),
                          "flat clip");
    ASSERT_NE(flat, nullptr);
    ClipPose flatPose;
    flatPose.Add(*flat, 0, 1);
    flatPose.Apply(*piece->transform());
    // x and y come from the curve's only key, while z keeps the 3 that the body already had.
    EXPECT_EQ(body->localPosition(), (Vector3{7, 8, 3}));
}

TEST_F(ModelTest, ABadFieldIsReportedWithItsFileAndField) {
    std::vector<std::string> lines;
    // Collects log lines into the local list. The lambda holds a reference to it, so the sink must
    // not be used once this test has returned.
    Log::SetSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
    struct Case {
        const char* part;
        const char* expected;  // in the report, besides the file
    };
    const Case cases[] = {
        {R"({"name": "a", "rotation": [0, "x", 0]})", "'rotation'"},
        {R"({"name": "a", "primitive": "pyramid"})", "primitive"},
        {R"({"name": "a", "colour": "#FFFFFF"})", "'colour'"},
        {R"({"name": "a", "color": "red"})", "'color'"},
        {R"({"name": "a", "primitive": "sphere", "radius": -1})", "'radius'"},
        {R"({"primitive": "box"})", "'name'"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own file, bad0 to bad5, so a refused model cannot be confused with an
        // earlier one.
        std::string name = "bad" + std::to_string(n++);
        WriteModel(name, std::string(R"({"parts": [)") + c.part + "]}");
        // Cleared after the file is written and before it is registered, so a report from an
        // earlier case cannot satisfy this one.
        lines.clear();
        EXPECT_FALSE(Models::Register(name)) << c.part;
        bool named = false;
        // One line has to name both the file and the field. Two separate lines with one each do
        // not count.
        for (const std::string& line : lines)
            named = named || (line.find("models/" + name + ".json") != std::string::npos &&
                              line.find(c.expected) != std::string::npos);
        EXPECT_TRUE(named) << c.part << " was not reported with its file and field";
        // A refused model must leave no template behind, not even one built from the parts that
        // could be read.
        EXPECT_FALSE(Templates::Has("Models/" + name));
    }
    // A good one beside them is built with its look.
    WriteModel("good", R"({"parts": [{"name": "ball", "primitive": "sphere", "radius": 1, "color": "#20C040",
                                       "twoSided": true, "texture": "dots", "tiling": [2, 3]}]})");
    ASSERT_TRUE(Models::Register("good"));
    GameObject* good = Templates::Instantiate("Models/good");
    auto* ball = good->transform()->Find("ball")->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->material().mainColor(), Color::FromHex(0x20C040));
    EXPECT_TRUE(ball->material().twoSided);
    // The file's "tiling" arrives as the scale of the material's "_BaseMap" texture, x first.
    EXPECT_EQ(ball->material().GetTextureScale("_BaseMap"), (Vector2{2, 3}));
}

}  // namespace
