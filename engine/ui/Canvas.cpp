/*
 * Places canvases in the hierarchy, the draw order and the world, and answers which CanvasGroups
 * govern an object. Canvases find their root and sorting canvas by walking up the parents, and
 * enter UISystem while enabled. In camera space, points pass through screen pixels between canvas
 * and world, and CanvasWorldPlacement uses the same conversions to pose the holder object.
 */
#include "engine/ui/Canvas.h"

#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Starts at 1 and only grows, so canvases with equal sortingOrder have a fixed order.
uint64_t nextCanvasOrder = 1;
}

Canvas::Canvas() : creationOrder_(nextCanvasOrder++) {
    MarkKind(ComponentKind::Canvas);
}

RectTransform* Canvas::rectTransform() const {
    return ui::GetRectTransform(gameObject());
}

// Disabled canvases above do not count, so the answer can change when an ancestor canvas is
// switched on or off.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

// Keeps walking after a match, so the outermost enabled canvas wins, not the nearest.
Canvas* Canvas::rootCanvas() const {
    const Canvas* found = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return const_cast<Canvas*>(found);
}

// Takes the nearest enabled canvas above that sorts on its own, unlike rootCanvas, which goes to
// the top.
const Canvas* Canvas::sortingCanvas() const {
    if (SortsOnItsOwn()) return this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled() && c->SortsOnItsOwn())
            return c;
    return this;
}

void Canvas::Awake() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        Log::Warn("Canvas '{}' has no RectTransform (create it with ui::CreateUIObject); it is not drawn",
                  gameObject()->name);
        return;
    }
    // The outermost canvas covers the whole reference rectangle.
    if (isRootCanvas()) {
        rt->SetPivot({0.5f, 0.5f});
        ui::StretchToParent(rt);
    }
}

void Canvas::OnEnable() {
    // Without a RectTransform the canvas is never registered, as Awake warned.
    if (rectTransform()) UISystem::RegisterCanvas(this);
    EventSystem::EnsureInstalled();  // a canvas on screen means the pointer must reach it
}

void Canvas::OnDisable() {
    UISystem::UnregisterCanvas(this);
}

// ---------------- camera space ----------------

namespace {
// Null for overlay canvases and also while the camera is missing or inactive; the conversions
// below then work in plain canvas space with a scale of 1.
const Camera* CameraOf(const Canvas& canvas) {
    if (canvas.renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    const Camera* camera = canvas.worldCamera.get();
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}
}  // namespace

Vector3 Canvas::CanvasToWorld(Vector2 canvasPoint) const {
    const Camera* camera = CameraOf(*this);
    if (!camera) return {canvasPoint.x, canvasPoint.y, 0};
    Vector2 screen = UISystem::CanvasToScreen(canvasPoint);
    return camera->View().ScreenToWorldPoint({screen.x, screen.y, planeDistance});
}

Vector2 Canvas::WorldToCanvas(Vector3 worldPoint) const {
    const Camera* camera = CameraOf(*this);
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 screen = camera->View().WorldToScreenPoint(worldPoint);
    return UISystem::ScreenToCanvas({screen.x, screen.y});
}

float Canvas::WorldUnitsPerReferencePixel() const {
    const Camera* camera = CameraOf(*this);
    if (!camera) return 1;
    float pixelsPerUnit = camera->View().PixelsPerUnit(planeDistance);
    // Screen pixels per reference pixel divided by screen pixels per world unit: a scale factor of
    // 2 at 100 pixels per unit gives 0.02.
    return pixelsPerUnit > 0 ? UISystem::ScaleFactor() / pixelsPerUnit : 1;
}

void CanvasWorldPlacement::Place() {
    const Canvas* placed = canvas.get();
    // With no active camera the holder keeps its last pose. The check also guarantees that
    // worldCamera can be dereferenced below.
    if (!placed || !CameraOf(*placed)) return;
    Transform* holder = transform();
    const Quaternion turn = placed->worldCamera->transform()->rotation();
    const Vector3 corner = placed->CanvasToWorld({0, 0});
    const float scale = placed->WorldUnitsPerReferencePixel();
    // Unchanged poses are not written again: every write tells the physics and the layout.
    if (holder->position() != corner) holder->SetPosition(corner);
    if (holder->rotation() != turn) holder->SetRotation(turn);
    if (holder->localScale() != Vector3{scale, scale, scale}) holder->SetLocalScale({scale, scale, scale});
}

GameObject* ui::CreateCameraCanvas(const std::string& name, Camera* camera, float planeDistance,
                                   Transform* parent) {
    // The holder takes the world pose, which leaves the canvas's own transform to the UI layout.
    GameObject* holder = GameObject::Create(name + " World", parent);
    GameObject* go = CreateUIObject(name, holder->transform());
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = planeDistance;
    // Place does nothing until this reference is set.
    holder->AddComponent<CanvasWorldPlacement>()->canvas = canvas;
    return go;
}

namespace {
uint64_t groupsCreatedOrDestroyed = 0;

// A group waiting to be destroyed stops blocking at once, before its destructor runs.
bool Blocks(const CanvasGroup* group) {
    return !group->IsDestroyPending() && group->enabled() && !group->interactable;
}
}  // namespace

CanvasGroup::CanvasGroup() {
    MarkKind(ComponentKind::CanvasGroup);
    ++groupsCreatedOrDestroyed;
}

CanvasGroup::~CanvasGroup() {
    ++groupsCreatedOrDestroyed;
}

// Changes when a group comes or goes or the hierarchy version moves, the two things that can alter
// a GroupsAbove list.
uint64_t CanvasGroup::GroupsVersion() {
    return groupsCreatedOrDestroyed + Transform::HierarchyVersion();
}

// A single blocking group anywhere up the chain is enough. Every component is checked, so several
// groups on one object all count. A null object is allowed.
bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* group = c->As<CanvasGroup>(ComponentKind::CanvasGroup); group && Blocks(group))
                return false;
    return true;
}

// Lists the nearest object's groups first. Disabled groups are included because enabling one does
// not raise the group counter, so callers must check that themselves.
std::vector<Ref<CanvasGroup>> CanvasGroup::GroupsAbove(const GameObject* go) {
    std::vector<Ref<CanvasGroup>> groups;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* group = c->As<CanvasGroup>(ComponentKind::CanvasGroup)) groups.emplace_back(group);
    return groups;
}

}  // namespace engine
