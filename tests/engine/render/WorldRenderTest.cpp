// World objects through cameras onto the offscreen surface: shapes, order, visibility, hit tests.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

const Color kSky = Color::FromHex(0x102030);

// 180 x 320 pixels and 10 pixels per world unit: world (x, y) lands on pixel (90 + 10x, 160 + 10y).
class WorldRenderTest : public ::testing::Test {
protected:
    // Settings are cleared before the surface and camera are made, so each test starts from the
    // default layers and one tagged camera. The 180 x 320 size and the camera's height together
    // give the 10 pixels per unit that the pixel sums below depend on.
    void SetUp() override {
        Runtime::Reset();
        SortingLayers::Reset();
        ASSERT_TRUE(Renderer::InitOffscreen(180, 320));
        camera = MakeCamera("Main Camera", {0, 0, -10});
        camera->gameObject()->tag = "MainCamera";
    }
    // The runtime, renderer, layers and assets are process-wide, so whatever a test changed in
    // them is put back here before the next one starts.
    void TearDown() override {
        Runtime::Reset();
        Renderer::Shutdown();
        SortingLayers::Reset();
        RenderAssets::Reset();
    }

    Camera* MakeCamera(const char* name, Vector3 position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* c = go->AddComponent<Camera>();
        // This is half the visible height: 320 pixels over 32 units gives 10 pixels per unit. The
        // width then shows world x from -9 to 9 around the camera.
        c->orthographicSize = 16;
        c->backgroundColor = kSky;
        return c;
    }
    // The position is in world space even with a parent: a child placed at x 5 under a parent at x
    // -5 shows up at pixel 140, not 90. The size is in world units before the transform's scale.
    SpriteRenderer* MakeSprite(const char* name, Vector3 position, Color color, Vector2 size = {4, 4},
                               Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(position);
        auto* s = go->AddComponent<SpriteRenderer>();
        s->color = color;
        s->size = size;
        return s;
    }
    // Draws a fresh frame and hands out the renderer's own surface, not a copy. A test can keep
    // the reference, call Renderer::Render() after a change and read the new picture through it.
    OffscreenPainter& Shot() {
        Renderer::Render();
        return *Renderer::offscreen();
    }

    // Set anew by SetUp for each test; the component belongs to its game object, so nothing here
    // deletes it.
    Camera* camera = nullptr;
};

struct ShapeCase {
    const char* name;
    SpriteShape shape;
    Vector2 inside, outside;  // world points around a 6 x 4 sprite at the origin
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class FallbackShapes : public WorldRenderTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(FallbackShapes, SpriteWithoutPictureIsItsShapeInItsColour) {
    const auto& c = GetParam();
    SpriteRenderer* s = MakeSprite("shape", {0, 0, 0}, Color::FromHex(0x22CC66), {6, 4});
    // No picture of this name has been supplied, which is what makes the renderer fall back to the
    // shape.
    s->sprite = "no_such_picture";
    s->shape = c.shape;
    s->cornerRadius = 1.5f;
    // Only the polygon case uses these points. The notch's left edge runs from (0, 0) to (-3, 2):
    // at x -2.5 it is at about y 1.67, so (-2.5, 1.5) is filled, while (0, 1) lies in the open
    // notch.
    s->points = {{-3, -2}, {3, -2}, {3, 2}, {0, 0}, {-3, 2}};  // a notch from the top down to the centre
    auto& shot = Shot();
    EXPECT_PIXEL(shot, static_cast<int>(90 + 10 * c.inside.x), static_cast<int>(160 + 10 * c.inside.y),
                 s->color);
    EXPECT_PIXEL(shot, static_cast<int>(90 + 10 * c.outside.x), static_cast<int>(160 + 10 * c.outside.y),
                 kSky);
    // Half of the 6 unit width is 30 pixels, so 35 is outside for each of the shapes.
    EXPECT_PIXEL(shot, 90 + 35, 160, kSky);  // beyond the sprite's size
}

// The point (-2.8, 1.8) is filled in the plain rectangle but cut off in the rounded one: it is
// about 1.84 from the corner's centre (-1.5, 0.5), more than the radius 1.5. The circle is
// stretched to the sprite's size: (2.5, 0.2) gives (2.5/3)² + (0.2/2)² = 0.70, inside, and (2.5,
// 1.6) gives 1.33, outside.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FallbackShapes,
    ::testing::Values(ShapeCase{"rectangle", SpriteShape::Rectangle, {-2.8f, 1.8f}, {0, 2.3f}},
                      ShapeCase{"rounded", SpriteShape::RoundedRectangle, {-2.8f, 0}, {-2.8f, 1.8f}},
                      ShapeCase{"circle", SpriteShape::Circle, {2.5f, 0.2f}, {2.5f, 1.6f}},
                      ShapeCase{"polygon", SpriteShape::Polygon, {-2.5f, 1.5f}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldRenderTest, SpriteFollowsItsTransform) {
    SpriteRenderer* s = MakeSprite("box", {3, -5, 0}, Color::red(), {2, 2});
    s->transform()->SetLocalScale({2, 1, 1});  // 4 x 2 world units
    auto& shot = Shot();
    // The centre is at pixel (120, 110) and the scaled box reaches 20 pixels sideways and 10 up or
    // down. So 18 across and 8 up is still red, while 22 across or 12 up is sky.
    EXPECT_PIXEL(shot, 90 + 30 + 18, 160 - 50 + 8, Color::red());
    EXPECT_PIXEL(shot, 90 + 30 + 22, 160 - 50, kSky);
    EXPECT_PIXEL(shot, 90 + 30, 160 - 50 + 12, kSky);

    s->transform()->SetEulerAngles({0, 0, 90});  // now 2 x 4
    // The quarter turn swaps the reaches to 10 sideways and 20 up, so 18 up turns red and 18
    // across turns to sky. The same surface is drawn again, so shot needs no refresh.
    Renderer::Render();
    EXPECT_PIXEL(shot, 90 + 30, 160 - 50 + 18, Color::red());
    EXPECT_PIXEL(shot, 90 + 30 + 18, 160 - 50, kSky);
}

TEST_F(WorldRenderTest, PictureIsPreferredOverTheShapeAndFlips) {
    render_test::ScratchData data;
    // Two texels, red then blue, are stretched over the 4 x 4 sprite, so each colour fills 20
    // pixels on its side of the centre. A white tint leaves them as they are.
    data.WriteSprite("left_red", 2, 1, [](int x, int) {
        return x == 0 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255};
    });
    Renderer::SetDataDirectory(data.root.string());
    SpriteRenderer* s = MakeSprite("pic", {0, 0, 0}, Color::white(), {4, 4});
    s->sprite = "left_red";
    s->shape = SpriteShape::Circle;  // not used: the picture exists
    auto& shot = Shot();
    EXPECT_PIXEL(shot, 90 - 19, 160 + 19, Color::red());  // the corner a circle would leave empty
    EXPECT_PIXEL(shot, 90 + 15, 160, Color::blue());
    s->flipX = true;
    Renderer::Render();
    EXPECT_PIXEL(shot, 90 - 15, 160, Color::blue());
    EXPECT_PIXEL(shot, 90 + 15, 160, Color::red());
}

// Three overlapping sprites at the same spot; which one is on top?
struct OrderCase {
    const char* name;
    const char* layers[3];
    int orders[3];
    int onTop;  // index in creation order
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawOrder : public WorldRenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, LayerThenOrderThenHierarchy) {
    const auto& c = GetParam();
    // Layers are listed from back to front, so Foreground is painted last.
    SortingLayers::Set({"Background", "Default", "Foreground"});
    const Color colours[3] = {Color::red(), Color::green(), Color::blue()};
    // The three sprites cover the same square, so the centre pixel shows whichever was painted
    // last.
    for (int i = 0; i < 3; ++i) {
        SpriteRenderer* s = MakeSprite("s", {0, 0, 0}, colours[i]);
        s->sortingLayer = c.layers[i];
        s->sortingOrder = c.orders[i];
    }
    EXPECT_PIXEL(Shot(), 90, 160, colours[c.onTop]);
}

// Layer is compared first, then order, then place in the hierarchy. Foreground with order -100
// still covers Default with order 60, and Default with 0 covers Background with 9. The unknown
// layer counts as Default, where its order 1 beats the second sprite's 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(
        OrderCase{"hierarchy_last_on_top", {"Default", "Default", "Default"}, {0, 0, 0}, 2},
        OrderCase{"order_beats_hierarchy", {"Default", "Default", "Default"}, {5, 0, 0}, 0},
        OrderCase{"negative_order_goes_below", {"Default", "Default", "Default"}, {0, 0, -1}, 1},
        OrderCase{"layer_beats_order", {"Foreground", "Default", "Default"}, {-100, 50, 60}, 0},
        OrderCase{"background_below_default", {"Default", "Background", "Background"}, {0, 9, 9}, 0},
        OrderCase{"unknown_layer_is_default", {"Nowhere", "Default", "Background"}, {1, 0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldRenderTest, HierarchyOrderIsDepthFirstWithRootsInCreationOrder) {
    // root A (red) with child A1 (green); root B (blue) created after. Depth first: A, A1, B.
    SpriteRenderer* a = MakeSprite("A", {0, 0, 0}, Color::red(), {8, 8});
    MakeSprite("A1", {0, 0, 0}, Color::green(), {6, 6}, a->transform());
    MakeSprite("B", {0, 0, 0}, Color::blue(), {2, 2});
    auto& shot = Shot();
    // The squares reach 40, 30 and 10 pixels from the centre, so each sample finds a different top
    // sprite: B at 0, A1 at 25 and A at 35, beyond A1's edge.
    EXPECT_PIXEL(shot, 90, 160, Color::blue());
    EXPECT_PIXEL(shot, 90 + 25, 160, Color::green());
    EXPECT_PIXEL(shot, 90 + 35, 160, Color::red());
    // A later sibling index draws later.
    SpriteRenderer* a2 = MakeSprite("A2", {0, 0, 0}, Color::yellow(), {7, 7}, a->transform());
    // As first sibling, A2 is painted after its parent A but before A1. It reaches 35 pixels, so
    // A1 still covers it at 25, and at 33 it shows above A.
    a2->transform()->SetAsFirstSibling();
    Renderer::Render();
    EXPECT_PIXEL(shot, 90 + 25, 160, Color::green());
    EXPECT_PIXEL(shot, 90 + 33, 160, Color::yellow());
}

TEST_F(WorldRenderTest, InactiveAndDisabledAreNotDrawn) {
    SpriteRenderer* parentSprite = MakeSprite("parent", {-5, 0, 0}, Color::red(), {2, 2});
    SpriteRenderer* child = MakeSprite("child", {5, 0, 0}, Color::green(), {2, 2}, parentSprite->transform());
    SpriteRenderer* disabled = MakeSprite("disabled", {0, 8, 0}, Color::blue(), {2, 2});
    // Only the renderer component is switched off here; its object stays active.
    disabled->SetEnabled(false);
    auto& shot = Shot();
    EXPECT_PIXEL(shot, 90 - 50, 160, Color::red());
    EXPECT_PIXEL(shot, 90 + 50, 160, Color::green());
    EXPECT_PIXEL(shot, 90, 160 + 80, kSky);

    parentSprite->gameObject()->SetActive(false);  // takes the child with it
    Renderer::Render();
    EXPECT_PIXEL(shot, 90 - 50, 160, kSky);
    EXPECT_PIXEL(shot, 90 + 50, 160, kSky);

    parentSprite->gameObject()->SetActive(true);
    child->gameObject()->SetActive(false);
    // Destroy is deferred, and no frame is stepped before the render below, so this checks the
    // time between the request and the actual removal. The parent is active again, so its absence
    // can't come from SetActive.
    Destroy(parentSprite);  // a pending destroy is gone already for drawing
    Renderer::Render();
    EXPECT_PIXEL(shot, 90 - 50, 160, kSky);
}

TEST_F(WorldRenderTest, ACameraDrawsOnlyTheLayersOfItsMask) {
    SpriteRenderer* card = MakeSprite("card", {-5, 0, 0}, Color::red(), {2, 2});
    SpriteRenderer* mark = MakeSprite("mark", {5, 0, 0}, Color::green(), {2, 2}, card->transform());
    card->gameObject()->layer = 9;
    // The mask has one bit per layer. Clearing bit 9 hides the card, while the mark still has its
    // default layer and stays visible although its parent is hidden.
    camera->cullingMask = ~(1 << 9);
    auto& shot = Shot();
    EXPECT_PIXEL(shot, 90 - 50, 160, kSky);
    EXPECT_PIXEL(shot, 90 + 50, 160, Color::green());  // a child answers for its own layer

    mark->gameObject()->layer = 9;
    Renderer::Render();
    EXPECT_PIXEL(shot, 90 + 50, 160, kSky);
    // In -1 each bit is set, so both sprites are drawn again without changing their layers.
    camera->cullingMask = -1;
    Renderer::Render();
    EXPECT_PIXEL(shot, 90 - 50, 160, Color::red());
    EXPECT_PIXEL(shot, 90 + 50, 160, Color::green());
}

TEST_F(WorldRenderTest, WithoutACameraTheScreenIsDarkGrey) {
    MakeSprite("unseen", {0, 0, 0}, Color::red());
    // Switching off the camera's object leaves no active camera, so neither the sprite nor the sky
    // colour is painted.
    camera->gameObject()->SetActive(false);
    auto& shot = Shot();
    EXPECT_PIXEL(shot, 90, 160, Renderer::kNoCameraBackground);
    EXPECT_PIXEL(shot, 5, 5, Renderer::kNoCameraBackground);
}

TEST_F(WorldRenderTest, CamerasDrawByDepthAndAnOverlayCameraKeepsWhatIsBelow) {
    MakeSprite("world", {0, 0, 0}, Color::red(), {4, 4});
    // At x 100 this camera sees x 91 to 109, and the main one sees -9 to 9, so neither sees the
    // other's sprite. The hud at 105 is 5 units from the overlay's centre and lands on pixel 140.
    Camera* overlay = MakeCamera("overlay", {100, 0, -10});  // looks at another part of the world
    overlay->depth = 1;
    overlay->clearFlags = CameraClearFlags::Nothing;
    MakeSprite("hud", {100 + 5, 0, 0}, Color::green(), {2, 2});
    auto& shot = Shot();
    // The main camera has depth 0 or at least below 1, so it paints first; the overlay clears
    // nothing and adds the green square over the finished picture.
    EXPECT_PIXEL(shot, 90, 160, Color::red());
    EXPECT_PIXEL(shot, 90 + 50, 160, Color::green());

    overlay->clearFlags = CameraClearFlags::SolidColor;  // now it hides the main camera
    Renderer::Render();
    EXPECT_PIXEL(shot, 90, 160, kSky);
    EXPECT_PIXEL(shot, 90 + 50, 160, Color::green());
    overlay->depth = -1;  // drawn first, then painted over by the main camera
    Renderer::Render();
    EXPECT_PIXEL(shot, 90, 160, Color::red());
    EXPECT_PIXEL(shot, 90 + 50, 160, kSky);
}

TEST_F(WorldRenderTest, ScreenLayersDrawAfterTheWorldInTheirOrder) {
    MakeSprite("world", {0, 0, 0}, Color::red(), {4, 4});
    // Builds a layer callback that fills a 20 x 20 pixel square with its left edge at x. Colour
    // and x are captured by value, because the callback runs long after this call has returned.
    auto square = [](Color c, float x) {
        return [c, x](Painter& p) {
            Vector2 q[4] = {{x, 150}, {x + 20, 150}, {x + 20, 170}, {x, 170}};
            p.FillQuad(q, c);
        };
    };
    // Added first but with the highest order, so it must still be painted last. The returned id is
    // kept for the removal below.
    int overlay = Renderer::AddScreenLayer(100, square(Color::blue(), 80));
    Renderer::AddScreenLayer(0, square(Color::green(), 80));
    Renderer::AddScreenLayer(0, square(Color::yellow(), 85));  // same order: after the green one
    auto& shot = Shot();
    // Blue and green span x 80 to 100 and yellow 85 to 105. Pixel 90 lies under all three and
    // shows blue, and 102 is yellow alone. With blue gone, 82 shows green and 90 shows yellow over
    // green.
    EXPECT_PIXEL(shot, 90, 160, Color::blue());
    EXPECT_PIXEL(shot, 102, 160, Color::yellow());
    Renderer::RemoveScreenLayer(overlay);
    Renderer::Render();
    EXPECT_PIXEL(shot, 82, 160, Color::green());
    EXPECT_PIXEL(shot, 90, 160, Color::yellow());
}

// The app's own picture of its screen (the win screen's photo) leaves out the device's views over it.
TEST_F(WorldRenderTest, APictureBelowTheDeviceLayersLeavesThemOut) {
    auto square = [](Color c) {
        return [c](Painter& p) {
            Vector2 q[4] = {{80, 150}, {100, 150}, {100, 170}, {80, 170}};
            p.FillQuad(q, c);
        };
    };
    Renderer::AddScreenLayer(0, square(Color::green()));
    Renderer::AddScreenLayer(Renderer::kDeviceLayerOrder, square(Color::blue()));
    EXPECT_PIXEL(Shot(), 90, 160, Color::blue());
    // A separate painter of the screen's size, so the renderer's own surface isn't touched. Its
    // frame has to be begun by hand before RenderFrame draws into it.
    auto own = OffscreenPainter::Create(Screen::width(), Screen::height());
    ASSERT_TRUE(own);
    own->BeginFrame();
    // The limit is exclusive: a layer whose order equals kDeviceLayerOrder is left out, while the
    // one at order 0 is drawn.
    Renderer::RenderFrame(*own, Renderer::kDeviceLayerOrder);
    EXPECT_PIXEL(*own, 90, 160, Color::green());
}

TEST_F(WorldRenderTest, AScreenLayerMayRemoveItselfWhileDrawing) {
    int calls = 0, id = 0;
    // The id is captured by reference because it gets its value only after AddScreenLayer returns;
    // a copy would hold 0. The list of layers therefore changes while the renderer is walking it,
    // and the second render must not call the layer again.
    id = Renderer::AddScreenLayer(0, [&](Painter&) {
        ++calls;
        Renderer::RemoveScreenLayer(id);
    });
    Renderer::Render();
    Renderer::Render();
    EXPECT_EQ(calls, 1);
}

TEST_F(WorldRenderTest, ObjectsUnderAreFrontToBack) {
    SortingLayers::Set({"Default", "Top"});
    // The squares reach 50, 10 and 20 pixels from the centre for back, top and middle. The circle
    // is centred on pixel (130, 200) with a radius of 10.
    SpriteRenderer* back = MakeSprite("back", {0, 0, 0}, Color::red(), {10, 10});
    SpriteRenderer* top = MakeSprite("top", {0, 0, 0}, Color::green(), {2, 2});
    top->sortingLayer = "Top";
    SpriteRenderer* middle = MakeSprite("middle", {0, 0, 0}, Color::blue(), {4, 4});
    SpriteRenderer* ring = MakeSprite("round", {4, 4, 0}, Color::white(), {2, 2});
    ring->shape = SpriteShape::Circle;
    MakeSprite("hidden", {0, 0, 0}, Color::white(), {10, 10})->gameObject()->SetActive(false);

    auto names = [](const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (auto* go : objects) out.push_back(go->name);
        return out;
    };
    using Names = std::vector<std::string>;
    // Hit tests take screen pixels and need no rendered frame: nothing has been drawn in this
    // test. The inactive object covers this point too but isn't listed.
    EXPECT_EQ(names(Renderer::ObjectsUnder({90, 160})), (Names{"top", "middle", "back"}));
    EXPECT_EQ(names(Renderer::ObjectsUnder({90 + 15, 160})), (Names{"middle", "back"}));
    EXPECT_EQ(names(Renderer::ObjectsUnder({90 + 40, 160 + 40})), (Names{"round", "back"}));
    // Seen from the circle's centre this point is (9, 9), about 12.7 pixels away, so it is inside
    // the sprite's square but outside the circle. Hit tests follow the drawn shape.
    EXPECT_EQ(names(Renderer::ObjectsUnder({90 + 49, 160 + 49})),
              (Names{"back"}));  // the circle's empty corner
    EXPECT_TRUE(Renderer::ObjectsUnder({5, 5}).empty());
    // Order counts only within a layer: 10 keeps middle in front of back but not of top. Raising
    // back to 20 then puts it in front of middle, still behind top.
    middle->sortingOrder = 10;  // above "top"? no: layers come first
    EXPECT_EQ(names(Renderer::ObjectsUnder({90, 160})), (Names{"top", "middle", "back"}));
    back->sortingOrder = 20;
    EXPECT_EQ(names(Renderer::ObjectsUnder({90, 160})), (Names{"top", "back", "middle"}));
}

// Drawing follows the scene's order, not the order the renderers were made in: an object's own
// renderers in their component order before its children's, a renderer moved under a later root
// after that root's earlier children, and a destroyed renderer gone from the draw.
TEST_F(WorldRenderTest, DrawOrderFollowsTheSceneAsItChanges) {
    auto names = [](const std::vector<GameObject*>& objects) {
        std::vector<std::string> out;
        for (auto* go : objects) out.push_back(go->name);
        return out;
    };
    using Names = std::vector<std::string>;
    SpriteRenderer* moved = MakeSprite("moved", {0, 0, 0}, Color::white());  // made first, moved last
    SpriteRenderer* root = MakeSprite("root", {0, 0, 0}, Color::red());
    SpriteRenderer* child = MakeSprite("child", {0, 0, 0}, Color::green(), {4, 4}, root->transform());
    MakeSprite("grandchild", {0, 0, 0}, Color::blue(), {4, 4}, child->transform());
    SpriteRenderer* later = MakeSprite("later", {0, 0, 0}, Color::yellow());
    // A second renderer on the root object draws after its first and before its children.
    auto* second = root->gameObject()->AddComponent<SpriteRenderer>();
    second->size = {4, 4};
    // Front to back is the reverse of drawing order; an object is named once, for its front-most renderer.
    EXPECT_EQ(names(Renderer::ObjectsUnder({90, 160})),
              (Names{"later", "grandchild", "child", "root", "moved"}));

    // Reparenting appends moved as root's last child, so the drawing order becomes root, child,
    // grandchild, moved, later. A whole subtree is finished before the next sibling, which is why
    // moved comes after grandchild.
    moved->transform()->SetParent(root->transform());
    EXPECT_EQ(names(Renderer::ObjectsUnder({90, 160})),
              (Names{"later", "moved", "grandchild", "child", "root"}));
    // As first child it is drawn straight after root's own renderers, before child and grandchild.
    moved->transform()->SetAsFirstSibling();
    EXPECT_EQ(names(Renderer::ObjectsUnder({90, 160})),
              (Names{"later", "grandchild", "child", "moved", "root"}));

    // Takes the grandchild with it and acts at once, so the next hit test sees neither without a
    // frame in between.
    DestroyImmediate(child->gameObject());
    EXPECT_EQ(names(Renderer::ObjectsUnder({90, 160})), (Names{"later", "moved", "root"}));
    // The root's own two renderers: the first red underneath, the second white on top, in the picture.
    DestroyImmediate(later->gameObject());
    DestroyImmediate(moved->gameObject());
    // Shrunk to reach 10 pixels, the second renderer leaves the first, reaching 20, visible at 15.
    second->size = {2, 2};
    auto& shot = Shot();
    EXPECT_PIXEL(shot, 90, 160, Color::white());
    EXPECT_PIXEL(shot, 90 + 15, 160, Color::red());
}

TEST_F(WorldRenderTest, ObjectsUnderFollowsRotationAndCameraMoves) {
    SpriteRenderer* bar = MakeSprite("bar", {0, 0, 0}, Color::white(), {10, 1});
    bar->transform()->SetEulerAngles({0, 0, 90});  // now vertical
    // Turned, the bar is 10 pixels wide and 100 high: 40 up is a hit and 40 to the right is a
    // miss.
    EXPECT_EQ(Renderer::ObjectsUnder({90, 160 + 40}).size(), 1u);
    EXPECT_TRUE(Renderer::ObjectsUnder({90 + 40, 160}).empty());
    // The camera goes 4 units left, so the bar at world x 0 appears 40 pixels right of the centre,
    // where the last test missed.
    camera->transform()->SetPosition({-4, 0, -10});  // the bar moves right on the screen
    EXPECT_EQ(Renderer::ObjectsUnder({90 + 40, 160}).size(), 1u);
}

TEST_F(WorldRenderTest, PerspectiveCameraShrinksWithDistanceAndPaintsFarFirst) {
    camera->projection = CameraProjection::Perspective;
    camera->fieldOfView = 90;  // half the screen height = depth: at depth 16, 10 px per unit
    camera->transform()->SetPosition({0, 0, 0});
    MakeSprite("near", {0, 0, 16}, Color::red(), {2, 2});
    MakeSprite("far", {0, 0, 32}, Color::green(), {8, 8});  // 40 px across
    // The camera sits at z 0 and looks along positive z. This sprite is large enough to cover the
    // screen, so it would show at once if depth behind the camera weren't rejected, in drawing and
    // in hit tests alike.
    MakeSprite("behind", {0, 0, -5}, Color::blue(), {100, 100});
    auto& shot = Shot();
    // At depth 16 near reaches 10 pixels from the centre; at depth 32 a unit is only 5 pixels, so
    // far reaches 20. Hence red at 0, green at 15 and sky at 25.
    EXPECT_PIXEL(shot, 90, 160, Color::red());  // nearer, though created first
    EXPECT_PIXEL(shot, 90 + 15, 160, Color::green());
    EXPECT_PIXEL(shot, 90 + 25, 160, kSky);
    auto under = Renderer::ObjectsUnder({90, 160});
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under[0]->name, "near");
    EXPECT_EQ(under[1]->name, "far");
}

TEST_F(WorldRenderTest, LineFollowsItsPointsWithItsWidth) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->points = {{-5, -5}, {5, -5}, {5, 5}};
    line->width = 1;
    line->color = Color::yellow();
    auto& shot = Shot();
    // Width 1 means 5 pixels to each side of the path. The corner point is at pixel (140, 110), so
    // (144, 106) lies in the outer corner that two plain strips would leave open, and y 102 is 8
    // below the line.
    EXPECT_PIXEL(shot, 90, 160 - 50, Color::yellow());
    EXPECT_PIXEL(shot, 90 + 50, 160, Color::yellow());
    EXPECT_PIXEL(shot, 90 + 54, 160 - 54, Color::yellow());  // the mitred corner is closed
    EXPECT_PIXEL(shot, 90, 160 - 58, kSky);
    EXPECT_PIXEL(shot, 90, 160, kSky);

    // The points now count from the object, which is moved up 10 units: the lower edge goes from y
    // -5 to 5, pixel 210. The loop joins (5, 5) back to (-5, -5), passing local (0, 0), which is
    // pixel 260.
    line->useWorldSpace = false;
    line->transform()->SetPosition({0, 10, 0});
    line->loop = true;
    Renderer::Render();
    EXPECT_PIXEL(shot, 90, 160 + 50, Color::yellow());
    EXPECT_PIXEL(shot, 90, 160 + 100, Color::yellow());  // the closing diagonal
    EXPECT_PIXEL(shot, 90, 160 - 50, kSky);
}

TEST_F(WorldRenderTest, MeshTrianglesUseTheirVertexColours) {
    auto* mesh = GameObject::Create("mesh")->AddComponent<MeshRenderer>();
    mesh->transform()->SetPosition({0, -4, 0});
    mesh->vertices = {{-6, 0}, {6, 0}, {6, 6}, {-6, 6}};
    mesh->colors = {Color::red(), Color::red(), Color::red(), Color::red()};
    // The two good triangles split the rectangle along the diagonal from vertex 0 to vertex 2.
    // Index 99 is beyond the four vertices and must not keep the others from being drawn.
    mesh->triangles = {0, 1, 2, 0, 2, 3, 0, 1, 99};  // the last one is broken and skipped
    auto& shot = Shot();
    // The mesh covers world y -4 to 2. Both red samples lie on the shared diagonal, so they also
    // show that no gap opens between the triangles; 25 pixels up is past the top edge at 20.
    EXPECT_PIXEL(shot, 90 - 50, 160 - 35, Color::red());
    EXPECT_PIXEL(shot, 90 + 50, 160 + 15, Color::red());
    EXPECT_PIXEL(shot, 90, 160 + 25, kSky);
    // Red vertices times a tint with alpha 0 come out fully transparent, so the sky shows through.
    mesh->color = Color{1, 1, 1, 0};  // the tint multiplies
    Renderer::Render();
    EXPECT_PIXEL(shot, 90, 160 - 10, kSky);
}

TEST_F(WorldRenderTest, TextMeshDrawsAroundItsAnchor) {
    auto* text = GameObject::Create("label")->AddComponent<TextMesh>();
    text->text = "HI";
    text->size = 4;  // 40 px
    text->color = Color::white();
    // Counts pixels in columns x0 up to, but not including, x1 that differ from the sky by more
    // than the tolerance of 8. Exact glyph shapes don't matter, only on which side of the anchor
    // the ink falls.
    auto count = [](OffscreenPainter& shot, int x0, int x1) {
        int n = 0;
        for (int y = 100; y < 220; ++y)
            for (int x = x0; x < x1; ++x)
                if (!render_test::Near(shot.GetPixel(x, y), Color32::From(kSky), 8)) ++n;
        return n;
    };
    auto& shot = Shot();
    // By default the text spreads to both sides of its anchor at pixel 90, so each half has ink.
    int left = count(shot, 0, 90), right = count(shot, 90, 180);
    EXPECT_GT(left, 50);
    EXPECT_GT(right, 50);
    text->alignment = TextAlign::MiddleLeft;  // starts at the anchor
    Renderer::Render();
    // The two columns before the anchor are left out of the check, as slack for soft glyph edges.
    EXPECT_EQ(count(shot, 0, 88), 0);
    EXPECT_GT(count(shot, 90, 180), 100);
}

// Without a depth buffer a turned text still turns with its object: half round about z it reads
// upside down, tipped back about x it flattens, edge-on it shows nothing.
TEST_F(WorldRenderTest, TextMeshTurnsWithItsObject) {
    auto* text = GameObject::Create("label")->AddComponent<TextMesh>();
    text->text = "HI";
    text->size = 4;  // 40 px
    text->color = Color::white();
    struct Ink {
        // The starting values lie beyond any real row, so the first ink pixel replaces both. Here
        // top is the smallest y and bottom the largest; only the span between them is used.
        int pixels = 0, top = 1 << 30, bottom = -1;
        std::vector<uint8_t> mask;
    };
    // Renders anew on each call, so it measures the text in its present rotation. The mask keeps
    // one flag per pixel, row by row, so two pictures can be compared for shape.
    auto ink = [this] {
        auto& shot = Shot();
        Ink found;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                bool on = !render_test::Near(shot.GetPixel(x, y), Color32::From(kSky), 8);
                found.mask.push_back(on);
                if (!on) continue;
                ++found.pixels;
                found.top = std::min(found.top, y);
                found.bottom = std::max(found.bottom, y);
            }
        return found;
    };
    Ink upright = ink();
    ASSERT_GT(upright.pixels, 100);
    // A tilt about x scales the height by its cosine: 60 degrees gives 0.5 and 90 gives 0. Half a
    // turn about z keeps the height, so there the mask has to show the change.
    struct Case {
        const char* turn;
        Vector3 euler;
        float heightShare;  // of the upright text's ink, about
    } cases[] = {
        {"half round about z", {0, 0, 180}, 1},
        {"tipped back 60 degrees about x", {60, 0, 0}, 0.5f},
        {"edge-on", {90, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        text->transform()->SetEulerAngles(c.euler);
        Ink turned = ink();
        // Without ink the row limits still hold their starting values, so this case is settled
        // before a height is computed from them.
        if (c.heightShare == 0) {
            EXPECT_EQ(turned.pixels, 0) << c.turn;
            continue;
        }
        ASSERT_GT(turned.pixels, 30) << c.turn;
        EXPECT_NE(turned.mask, upright.mask) << c.turn;
        // Both rows are part of the text, hence the + 1. The 0.2 margin allows for rounding to
        // whole pixels.
        float share = static_cast<float>(turned.bottom - turned.top + 1) /
                      static_cast<float>(upright.bottom - upright.top + 1);
        EXPECT_NEAR(share, c.heightShare, 0.2f) << c.turn;
    }
    text->transform()->SetEulerAngles({0, 0, 0});
    EXPECT_EQ(ink().mask, upright.mask) << "upright again, drawn as before";
}

TEST_F(WorldRenderTest, ParticlesFlyFallFadeAndRepeatWithTheirSeed) {
    auto burst = [](uint32_t seed) {
        GameObject* go = GameObject::Create("burst");
        // The object stays inactive while it is set up, so the system wakes with its seed and
        // settings already in place.
        go->SetActive(false);
        ParticleSystem* p = AddWorldParticles(go);
        p->useAutoRandomSeed = false;
        p->randomSeed = seed;
        p->playOnAwake = false;
        // With no steady rate and no play on awake, particles come only from Emit, which makes the
        // counts below exact.
        p->rateOverTime = 0;
        p->shape = ParticleShape::Point;
        p->simulationSpace = ParticleSpace::World;
        p->startSpeed = {1.5f, 3};
        p->gravityModifier = 20 / 9.81f;
        p->startLifetime = 0.5f;
        p->startColor = Color::red();
        p->colorOverLifetime = Gradient::FadeOut();
        p->startSize = 1;
        go->SetActive(true);
        return p;
    };
    ParticleSystem* a = burst(7);
    Runtime::StepFrames(1);
    a->Emit(40);
    EXPECT_EQ(a->particleCount(), 40);
    // Six frames make 0.1 s, so a frame is 1/60 s. The 0.5 s lifetime is 30 frames, and the 30
    // further steps below bring the age to 36 frames, past the end.
    Runtime::StepFrames(6);  // 0.1 s
    auto& shot = Shot();
    int lit = 0, below = 0, above = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 180; ++x)
            if (shot.GetPixel(x, y).r > 100) {
                ++lit;
                (y < 160 ? below : above)++;
            }
    // The sky's red is only 16, so the threshold of 100 picks out particles alone. They start at
    // row 160 and y points up, so more lit pixels below that row means that gravity has won over
    // the starting speeds.
    EXPECT_GT(lit, 40);
    EXPECT_GT(below, above);  // gravity
    Runtime::StepFrames(30);  // past the lifetime
    EXPECT_EQ(a->particleCount(), 0);

    // The same seed throws the same burst.
    ParticleSystem* b = burst(7);
    ParticleSystem* c = burst(7);
    // Both bursts are emitted in the same frame and then stepped together, so they have the same
    // age throughout.
    b->Emit(40);
    c->Emit(40);
    Runtime::StepFrames(3);
    Renderer::Render();
    OffscreenPainter& first = *Renderer::offscreen();
    std::vector<Color32> pixelsB;
    // The bursts overlap, so each is drawn alone by hiding the other. No frame is stepped between
    // the renders; otherwise the second picture would show older particles. Every third pixel of
    // the middle row is compared, 60 in all.
    c->gameObject()->SetActive(false);
    Renderer::Render();
    for (int x = 0; x < 180; x += 3) pixelsB.push_back(first.GetPixel(x, 160));
    c->gameObject()->SetActive(true);
    b->gameObject()->SetActive(false);
    Renderer::Render();
    for (int x = 0, i = 0; x < 180; x += 3, ++i) EXPECT_EQ(first.GetPixel(x, 160), pixelsB[i]) << x;
}

TEST_F(WorldRenderTest, ScreenshotWritesThePicture) {
    render_test::ScratchData data;
    MakeSprite("box", {0, 0, 0}, Color::red());
    auto path = (data.root / "frame.png").string();
    ASSERT_TRUE(Renderer::Screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 180);
    EXPECT_EQ(loaded->h, 320);
    SDL_FreeSurface(loaded);

    // Switching to no back end leaves no picture to save, so Screenshot reports failure. The
    // screen size and text measuring go on working, so layout code can run without drawing.
    Renderer::InitNone();
    EXPECT_FALSE(Renderer::Screenshot(path + ".none"));
    EXPECT_EQ(Renderer::painter().width(), 180);  // the none painter still reports the screen
    EXPECT_GT(Renderer::painter().MeasureText("abc", 20).x, 0);
}

}  // namespace
