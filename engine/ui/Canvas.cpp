#include "engine/ui/Canvas.h"

#include "engine/input/EventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
uint64_t nextCanvasOrder = 1;
}

Canvas::Canvas() : creationOrder_(nextCanvasOrder++) {
    MarkKind(ComponentKind::Canvas);
}

RectTransform* Canvas::rectTransform() const {
    return ui::GetRectTransform(gameObject());
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* found = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return const_cast<Canvas*>(found);
}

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
    if (rectTransform()) UISystem::RegisterCanvas(this);
    EventSystem::EnsureInstalled();  // a canvas on screen means the pointer must reach it
}

void Canvas::OnDisable() {
    UISystem::UnregisterCanvas(this);
}

namespace {
uint64_t groupsCreatedOrDestroyed = 0;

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

uint64_t CanvasGroup::GroupsVersion() {
    return groupsCreatedOrDestroyed + Transform::HierarchyVersion();
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* group = c->As<CanvasGroup>(ComponentKind::CanvasGroup); group && Blocks(group))
                return false;
    return true;
}

std::vector<Ref<CanvasGroup>> CanvasGroup::GroupsAbove(const GameObject* go) {
    std::vector<Ref<CanvasGroup>> groups;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* group = c->As<CanvasGroup>(ComponentKind::CanvasGroup)) groups.emplace_back(group);
    return groups;
}

}  // namespace engine
