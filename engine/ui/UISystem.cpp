/*
 * Each draw or hit test resolves layout, then walks the sorted canvases depth first into a flat
 * list of graphics, each with the matrix, alpha, raycast flag and clip gathered on the way down to
 * it. Draw runs through that list forwards and Raycast backwards, so the two agree on what lies on
 * top. State shared between calls sits in one object reached through S(). Sizes the painter
 * reports during Draw are kept there, so layout run between draws can still use them.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawnSprites.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Each measure in turn gets a number of its own, never reused (texts keep layouts keyed by it).
uint64_t nextMetricsVersion = 1;

// Reset() assigns a fresh one of these, so a new field returns to its default there without
// further code.
struct UIState {
    int width = 1080, height = 1920;
    std::vector<Ref<Canvas>> canvases;
    Painter* painter = nullptr;
    std::function<Vector2(const std::string&)> spriteQuery;
    UISystem::TextMeasurer textMeasurer;
    std::unordered_map<std::string, Vector2> spriteSizes;
    std::unordered_map<std::string, Vector2> textSizes;
    // Numbered from the start, so a state made by Reset() never shares a version with the one
    // before it.
    uint64_t measurerVersion = nextMetricsVersion++;
    const Painter* measuringPainter = nullptr;  // the last painter that measured while drawing
    // Stays 0 until the first Draw, which numbers its painter before any layout can ask for the
    // version.
    uint64_t painterVersion = 0;
    bool textCaching = true;
};

// Never destroyed: canvases may unregister during static destruction at exit.
UIState& S() {
    static UIState* state = new UIState();
    return *state;
}

// What a node inherits from the nodes above it.
struct NodeState {
    Affine2 toCanvas;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool hasClip = false;
    Rect clip;  // canvas space
};

// The node state is a copy that already includes the graphic's own node, so a group or mask beside
// a graphic affects that graphic too.
struct Element {
    Graphic* graphic;
    NodeState node;
    Canvas* canvas;
};

// The upright box around four corners. A turned rectangle gets a box larger than itself: a 100 x
// 100 square at 45 degrees gives about 141 x 141, and a mask clips to that box.
Rect Bounds(const Vector2 corners[4]) {
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i].x);
        x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        y1 = std::max(y1, corners[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// One pass over a node's components (the transform, always first, is skipped): they are few, and
// this runs for every node at every draw and hit test.
void ApplyNode(Transform* t, NodeState& st, std::vector<Graphic*>* graphics) {
    // The parent's matrix stands on the left, so a point goes through the node's own matrix first
    // and its ancestors' after.
    st.toCanvas = st.toCanvas * ui::LocalMatrixOf(t);
    GameObject* go = t->gameObject();
    bool masked = false;
    for (auto& owned : go->components()) {
        Component* c = owned.get();
        if (c == t || c->IsDestroyPending()) continue;
        if (auto* graphic = c->As<Graphic>(ComponentKind::Graphic)) {
            // The list is null when only the inherited state is wanted, as for the nodes above a
            // nested canvas.
            if (graphics && graphic->enabled()) graphics->push_back(graphic);
        } else if (auto* group = c->As<CanvasGroup>(ComponentKind::CanvasGroup)) {
            if (!group->enabled()) continue;
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The clamp keeps a group from
            // making its content more opaque than its parent allows.
            st.alpha *= std::clamp(group->alpha, 0.f, 1.f);
            // Once a group turns this off, no group further down can turn it on again.
            st.blocksRaycasts = st.blocksRaycasts && group->blocksRaycasts;
        } else if (auto* mask = c->As<RectMask2D>(ComponentKind::RectMask2D)) {
            masked = masked || mask->enabled();
        }
    }
    auto* rt = t->As<RectTransform>(ComponentKind::RectTransform);
    // The clip is worked out after the loop, so the order of components does not matter. A mask on
    // a node without a RectTransform has no effect.
    if (masked && rt) {
        Vector2 corners[4];
        rt->GetLocalCorners(corners);
        for (auto& c : corners) c = st.toCanvas.Apply(c);
        Rect bounds = Bounds(corners);
        // A nested mask can only narrow the clip. The first one has nothing to intersect with, as
        // the clip means nothing until hasClip is set.
        st.clip = st.hasClip ? Rect::Intersect(st.clip, bounds) : bounds;
        st.hasClip = true;
    }
}

// The first Canvas component decides. The answer has to agree with the SortsOnItsOwn test in
// SortedCanvases: a canvas skipped here but not listed there would not be drawn, and one accepted
// by both would be drawn twice.
bool StartsOwnBatch(const GameObject* go) {
    for (auto& owned : go->components())
        if (auto* canvas = owned->As<Canvas>(ComponentKind::Canvas))
            return canvas->enabled() && canvas->overrideSorting && !canvas->IsDestroyPending();
    return false;
}

// The state comes by value, so what one child adds never reaches its siblings.
void Visit(Transform* t, NodeState st, Canvas* canvas, std::vector<Element>& out,
           std::vector<Graphic*>& scratch) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->IsDestroyPending()) return;
    scratch.clear();
    ApplyNode(t, st, &scratch);
    // Scratch is emptied into the output before the descent, because each child clears the same
    // vector.
    for (Graphic* graphic : scratch) out.push_back({graphic, st, canvas});
    for (Transform* child : t->children()) {
        if (StartsOwnBatch(child->gameObject())) continue;  // drawn in its own place
        Visit(child, st, canvas, out, scratch);
    }
}

// A nested canvas with its own sorting still inherits the groups, masks and pose above it.
NodeState StateAbove(Canvas* canvas) {
    NodeState st;
    Transform* root = canvas->rootCanvas()->transform();
    // A root canvas has nothing above it and starts from the default state.
    if (root == canvas->transform()) return st;
    std::vector<Transform*> chain;
    for (Transform* t = canvas->transform()->parent(); t; t = t->parent()) {
        chain.push_back(t);
        if (t == root) break;
    }
    // The chain was gathered upwards but has to be applied from the root down, since each matrix
    // and clip builds on its parent's. For root > panel > popup it holds panel, root and is read
    // backwards. The canvas's own node is left out because Visit applies it.
    for (size_t i = chain.size(); i-- > 0;) ApplyNode(chain[i], st, nullptr);
    return st;
}

// The position in this list is the drawIndex of a hit. The pointers are raw, so the list is built
// anew for each use and not stored.
std::vector<Element> CollectElements() {
    std::vector<Element> out;
    std::vector<Graphic*> scratch;
    for (Canvas* canvas : UISystem::SortedCanvases())
        Visit(canvas->transform(), StateAbove(canvas), canvas, out, scratch);
    return out;
}

// The matrix form of CanvasToScreen: scale first, then offset. The two must stay in step or hits
// would miss what is drawn.
Affine2 CanvasToScreenMatrix() {
    float s = UISystem::ScaleFactor();
    return Affine2::Translate(UISystem::CanvasOffset()) * Affine2::Scale(s, s);
}

}  // namespace

// ---------------- screen ----------------

void UISystem::SetScreenSize(int width, int height) {
    // A zero size would make the scale 0, and ScreenToCanvas divides by it.
    if (width <= 0 || height <= 0) {
        Log::Warn("UISystem::SetScreenSize: ignoring {}x{}", width, height);
        return;
    }
    S().width = width;
    S().height = height;
}

int UISystem::screenWidth() {
    return S().width;
}
int UISystem::screenHeight() {
    return S().height;
}

float UISystem::ScaleFactor() {
    return std::min(S().width / ui::kReferenceWidth, S().height / ui::kReferenceHeight);
}

// Half of the space left over on each axis. A 1620 x 1920 screen has scale 1, so the offset is
// (270, 0).
Vector2 UISystem::CanvasOffset() {
    float s = ScaleFactor();
    return {(S().width - ui::kReferenceWidth * s) * 0.5f, (S().height - ui::kReferenceHeight * s) * 0.5f};
}

Vector2 UISystem::CanvasToScreen(Vector2 p) {
    return CanvasOffset() + p * ScaleFactor();
}

Vector2 UISystem::ScreenToCanvas(Vector2 p) {
    return (p - CanvasOffset()) / ScaleFactor();
}

Rect UISystem::CanvasRectToScreen(const Rect& r) {
    Vector2 lo = CanvasToScreen({r.x, r.y});
    float s = ScaleFactor();
    return {lo.x, lo.y, r.width * s, r.height * s};
}

void UISystem::Reset() {
    // Taken out before the assignment wipes it. Canvases register while enabled, so a dropped one
    // would stay unknown until enabled again.
    auto canvases = std::move(S().canvases);
    S() = UIState();
    S().canvases = std::move(canvases);  // live canvases stay registered
}

// ---------------- canvases ----------------

void UISystem::RegisterCanvas(Canvas* canvas) {
    auto& list = S().canvases;
    if (std::find(list.begin(), list.end(), canvas) == list.end()) list.emplace_back(canvas);
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    // Entries whose canvas is already gone are swept out along the way.
    std::erase_if(S().canvases, [canvas](const Ref<Canvas>& r) { return !r || r.get() == canvas; });
}

std::vector<Canvas*> UISystem::SortedCanvases() {
    auto& list = S().canvases;
    std::erase_if(list, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> out;
    for (auto& ref : list) {
        Canvas* c = ref.get();
        if (c->isActiveAndEnabled() && c->rectTransform() && c->SortsOnItsOwn()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // Creation order breaks ties, so a canvas that is disabled and enabled again keeps its
        // place although it rejoins at the end of the list.
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
    return out;
}

// ---------------- layout, drawing, hit testing ----------------

void UISystem::ResolveLayout() {
    // Nested canvases with their own sorting are in this list too; they are passed over because
    // they lie within a root's subtree.
    for (Canvas* canvas : SortedCanvases())
        if (canvas->isRootCanvas()) ui::layout::Resolve(canvas->rectTransform());
}

void UISystem::ResolveLayout(RectTransform* subtree) {
    ui::layout::Resolve(subtree);
}

void UISystem::Draw(Painter& painter) {
    auto& s = S();
    Painter* previous = s.painter;
    s.painter = &painter;
    // A different painter may measure differently, so it gets a new version and texts stop
    // trusting layouts kept under the old one.
    if (s.measuringPainter != &painter) {
        s.measuringPainter = &painter;
        s.painterVersion = nextMetricsVersion++;
    }
    // Has to follow the painter assignment above, so that text measured during layout is measured
    // by this painter.
    ResolveLayout();
    auto elements = CollectElements();
    Affine2 toScreen = CanvasToScreenMatrix();
    float scale = ScaleFactor();
    for (auto& e : elements) {
        if (e.node.alpha <= 0) continue;
        if (e.node.hasClip) {
            // Skipped before PushClip, so pushes and pops stay paired.
            if (e.node.clip.width <= 0 || e.node.clip.height <= 0) continue;
            painter.PushClip(CanvasRectToScreen(e.node.clip));
        }
        UIDrawContext ctx{painter, toScreen * e.node.toCanvas, e.node.alpha, scale};
        e.graphic->Draw(ctx);
        if (e.node.hasClip) painter.PopClip();
    }
    s.painter = previous;
}

std::vector<UIRaycastHit> UISystem::Raycast(Vector2 screenPoint) {
    ResolveLayout();
    auto elements = CollectElements();
    Vector2 p = ScreenToCanvas(screenPoint);
    std::vector<UIRaycastHit> hits;
    for (size_t i = elements.size(); i-- > 0;) {
        const Element& e = elements[i];
        Graphic* g = e.graphic;
        // Group alpha is not tested here: a fully faded group can still be hit until its
        // blocksRaycasts is off.
        if (!g->raycastTarget || !e.node.blocksRaycasts) continue;
        if (e.node.hasClip && !e.node.clip.Contains(p)) continue;
        if (!g->HitTest(p, e.node.toCanvas)) continue;
        hits.push_back({g, g->gameObject(), e.canvas, e.canvas->sortingOrder, static_cast<int>(i)});
    }
    return hits;
}

// ---------------- metrics ----------------

Painter* UISystem::currentPainter() {
    return S().painter;
}

Vector2 UISystem::MeasureText(const std::string& utf8, float sizeRef, bool bold) {
    if (sizeRef <= 0) return {0, 0};
    auto& s = S();
    // An injected measurer overrides everything and its answers are not remembered.
    if (s.textMeasurer) return s.textMeasurer(utf8, sizeRef, bold);
    std::string key;
    key.reserve(utf8.size() + 16);
    key += bold ? 'b' : 'r';
    key.append(reinterpret_cast<const char*>(&sizeRef), sizeof sizeRef);  // the exact size, cheaply
    key += '|';
    key += utf8;
    if (s.painter) {
        float scale = ScaleFactor();
        // Measured at the real pixel size, then converted back: at scale 0.5 a size of 40 is
        // measured at 20, and a width of 100 pixels becomes 200 reference pixels.
        Vector2 measured = s.painter->MeasureText(utf8, sizeRef * scale, bold) / scale;
        if (s.textSizes.size() > 20000) s.textSizes.clear();  // counters change every frame: keep it bounded
        // While drawing, the table is only written; it is read by calls made between draws.
        s.textSizes[key] = measured;
        return measured;
    }
    if (auto it = s.textSizes.find(key); it != s.textSizes.end()) return it->second;
    // No painter has measured this yet: an estimate close to a sans-serif font.
    float perGlyph = sizeRef * (bold ? 0.6f : 0.55f);
    // Five regular characters at size 40 come to 0.55 * 40 * 5 = 110 wide and 46.8 high.
    return {perGlyph * static_cast<float>(utf8::CountCodePoints(utf8)), sizeRef * 1.17f};
}

void UISystem::SetTextMeasurer(TextMeasurer measurer) {
    S().textMeasurer = std::move(measurer);
    S().measurerVersion = nextMetricsVersion++;
}

void UISystem::SetTextCaching(bool on) {
    S().textCaching = on;
}

// Tests the sources in the same order as MeasureText, and the two must change together, or a
// version would name the wrong measure.
uint64_t UISystem::TextMetricsVersion() {
    auto& s = S();
    if (!s.textCaching) return 0;
    if (s.textMeasurer) return s.measurerVersion;
    if (s.painter) return s.painterVersion;
    return 0;
}

void UISystem::SetSpriteSizeQuery(std::function<Vector2(const std::string&)> query) {
    S().spriteQuery = std::move(query);
}

Vector2 UISystem::SpriteSize(const std::string& sprite) {
    auto& s = S();
    if (sprite.empty()) return {0, 0};
    if (s.spriteQuery) return s.spriteQuery(sprite);
    if (DrawnSprites::Has(sprite)) return DrawnSprites::Size(sprite);
    if (s.painter) return s.spriteSizes[sprite] = s.painter->SpriteSize(sprite);
    // Looked up with find, so asking for an unknown sprite adds no entry.
    auto it = s.spriteSizes.find(sprite);
    return it == s.spriteSizes.end() ? Vector2{0, 0} : it->second;
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const ResetHook kUISystemReset{ResetStage::Engine, "ui", [] { UISystem::Reset(); }};
}  // namespace

}  // namespace engine
