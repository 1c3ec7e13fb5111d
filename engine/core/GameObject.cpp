/*
 * Keeps the object tree: game objects held by the runtime state, each owning its components, with
 * transforms linked by plain pointers. Transforms store local values, and world values are worked
 * out by walking up the parents on each call. Creation attaches a transform, registers the object
 * as a root and only then moves it under a parent. Changes of activity, enabling or parent store
 * the new state before detail::RefreshSubtree runs, while pose changes go through Changed(), whose
 * counter feeds FrameChanges. Destruction is handed to Runtime.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/FrameChanges.h"
#include "engine/core/HierarchyPlace.h"
#include "engine/core/RuntimeState.h"
#include "engine/core/Scene.h"
#include "engine/util/Log.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

// ---------------- Behaviour ----------------

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    FrameChanges::Note();
    if (gameObject_) detail::RefreshSubtree(gameObject_);
}

// False for a behaviour not attached to an object; that test must precede activeInHierarchy(),
// which needs the object.
bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsDestroyPending();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return routines::Start(this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    routines::StopAllOwnedBy(this);
}

namespace {
// Both parameters are taken by value so that they live in the coroutine's own frame; references
// could dangle by the time the wait ends.
Routine DelayedCall(float seconds, std::function<void()> call) {
    WaitForSeconds wait(seconds);
    co_await wait;
    call();
}
}  // namespace

RoutineHandle Behaviour::Invoke(float seconds, std::function<void()> call) {
    return StartRoutine(DelayedCall(seconds, std::move(call)));
}

// ---------------- Transform ----------------

Transform::Transform() = default;
Transform::~Transform() = default;

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

// Stores the local position that position() will turn back into p under the present parent, so a
// later move of the parent carries this transform along.
void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Changed();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Solves parent * local = q for local, hence the inverse on the left; quaternion products do not
// commute.
void Transform::SetRotation(Quaternion q) {
    localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q;
    Changed();
}

// Scales multiply axis by axis up the chain, without regard to rotations between the levels.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

// Undoes TransformPoint in reverse order: offset, rotation, then scale. With position 10, scale 2
// and no rotation, world x 14 gives (14 - 10) / 2 = 2. An axis whose scale is practically zero
// yields 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = lossyScale();
    Vector3 v = rotation().Inverse() * (world - position());
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

namespace {
uint64_t hierarchyVersion = 1;
}

uint64_t Transform::HierarchyVersion() {
    return hierarchyVersion;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    // A cycle would make each loop that climbs parent_ to null, such as root() or
    // activeInHierarchy(), run forever.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Warn("SetParent: '{}' cannot become a child of its own descendant", gameObject()->name);
        return;
    }
    // The world pose has to be read while parent_ is still the old parent, since it is computed
    // through it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    // A transform is listed in exactly one place, its parent's children or the root list, so it
    // leaves the old one before entering the new.
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        Runtime::UnregisterRoot(gameObject());
    }
    parent_ = newParent;
    ++hierarchyVersion;
    if (parent_) {
        parent_->children_.push_back(this);
        detail::SetSceneRecursive(gameObject(), parent_->gameObject()->sceneId());
    } else {
        Runtime::RegisterRoot(gameObject());
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? parent_->rotation().Inverse() * worldRot : worldRot;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. Where the parent's
        // axis is practically zero no quotient exists, and the world value is kept as the local
        // one.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    Changed();
    detail::RefreshSubtree(gameObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto& roots = Runtime::Roots();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    const auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The index counts places after this transform has been taken out: in A, B, C, moving A to 2
// leaves B, C and inserts at the end, giving B, C, A. Clamping comes after the removal, so
// out-of-range values land at either end.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    Changed();
}

void Transform::SetAsLastSibling() {
    // Larger than any real child count, so the clamp turns it into the end of the list.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Each part takes the first child of that name not awaiting destruction, with no backtracking to a
// later namesake. For "b/c" the first pass matches "b" and sets start to 2, the second matches "c"
// and stops. An empty path looks for a child with an empty name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto* child : current->children_)
            if (child->gameObject()->name == part && !child->gameObject()->IsDestroyPending()) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

std::string Transform::HierarchyPath() const {
    std::string path = gameObject()->name;
    for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject()->name + "/" + path;
    return path;
}

// ---------------- GameObject ----------------

namespace detail {

GameObject* Internals::NewGameObject(const std::string& name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name = name;
    State().objects.emplace(go, std::move(owned));
    return go;
}

void Internals::AttachTransform(GameObject* go, std::unique_ptr<Transform> t) {
    t->gameObject_ = go;
    go->transform_ = t.get();
    // The transform goes to the front of the components, which own it; transform_ is only a
    // shortcut to it.
    go->components_.insert(go->components_.begin(), std::move(t));
}

void Internals::FinishCreate(GameObject* go, Transform* parent) {
    go->sceneId_ = parent ? parent->gameObject()->sceneId() : SceneForNewObject();
    // Registered as a root even when a parent is given, because SetParent takes a parentless
    // transform out of the root list. Passing false keeps the fresh local values.
    Runtime::RegisterRoot(go);
    if (parent) go->transform()->SetParent(parent, false);
}

// Appends parents before their children, in sibling order. An object awaiting destruction, or an
// inactive one when those are not wanted, cuts off its whole subtree.
void CollectSubtree(const Transform* root, bool includeInactive, std::vector<GameObject*>& out) {
    if (!root) return;
    GameObject* go = root->gameObject();
    if (go->IsDestroyPending()) return;
    if (!includeInactive && !go->activeInHierarchy()) return;
    out.push_back(go);
    for (auto* child : root->children()) CollectSubtree(child, includeInactive, out);
}

// Fills place with 1-based positions from the root down: the second child of the first root gives
// 1, 2. Compared lexicographically, places follow depth-first order, a parent ahead of its
// descendants.
void HierarchyPlace(const Transform* t, std::vector<size_t>& place) {
    place.clear();
    for (; t->parent(); t = t->parent()) {
        const auto& siblings = t->parent()->children();
        place.push_back(
            1 + static_cast<size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    const auto& roots = Runtime::Roots();
    place.push_back(
        1 + static_cast<size_t>(std::find(roots.begin(), roots.end(), t->gameObject()) - roots.begin()));
    std::reverse(place.begin(), place.end());
}

void AllObjects(bool includeInactive, std::vector<GameObject*>& out) {
    auto roots = Runtime::Roots();  // copy: callers may create objects
    for (auto* root : roots) CollectSubtree(root->transform(), includeInactive, out);
}

}  // namespace detail

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return CreateWith<Transform>(name, parent);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    FrameChanges::Note();
    detail::RefreshSubtree(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    FrameChanges::Note();
    Component* raw = component.get();
    // Stored and registered before waking, so the component is already found by GetComponent when
    // its callbacks run; raw stays usable after the move.
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        Runtime::RegisterBehaviour(b);
        if (activeInHierarchy()) detail::WakeBehaviour(b);
    }
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    if (nameOrPath.find('/') != std::string::npos) {
        size_t slash = nameOrPath.find('/');
        std::string rootName = nameOrPath.substr(0, slash);
        // Several roots may share the name: if the path fails or ends at an inactive object under
        // one, the next is tried.
        for (auto* root : Runtime::Roots()) {
            if (root->name != rootName || !root->activeInHierarchy() || root->IsDestroyPending()) continue;
            if (Transform* t = root->transform()->Find(nameOrPath.substr(slash + 1));
                t && t->gameObject()->activeInHierarchy())
                return t->gameObject();
        }
        return nullptr;
    }
    std::vector<GameObject*> all;
    detail::AllObjects(false, all);
    for (auto* go : all)
        if (go->name == nameOrPath) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& wanted) {
    std::vector<GameObject*> all, out;
    detail::AllObjects(false, all);
    for (auto* go : all)
        if (go->tag == wanted) out.push_back(go);
    return out;
}

// ---------------- destruction ----------------

void Destroy(Object* object) {
    if (object) Runtime::ScheduleDestroy(object);
}

void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0) return Destroy(object);
    // A delayed destroy rides on a routine of a tiny helper object kept with the scene of the target.
    struct DelayedDestroyer : Behaviour {};
    auto* helper = GameObject::Create("__DelayedDestroy");
    auto* d = helper->AddComponent<DelayedDestroyer>();
    // The Ref tells the callback whether the target has gone in the meantime; the helper is
    // destroyed in either case.
    Ref<Object> target(object);
    d->Invoke(delaySeconds, [target, helper] {
        if (auto* t = target.get()) Destroy(t);
        Destroy(helper);
    });
}

void DestroyImmediate(Object* object) {
    if (object) Runtime::DestroyNow(object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Given a child, the whole tree is kept, since the scene id is set from its root down.
    GameObject* root = object->transform()->root()->gameObject();
    detail::SetSceneRecursive(root, SceneManager::kDontDestroyOnLoadScene);
}

}  // namespace engine
