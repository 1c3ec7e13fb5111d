#pragma once
// Scene objects, transforms and behaviours.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Behaviour;

namespace detail {
struct Internals;  // the runtime's access to private object state
}

class ILayoutElement;

// The engine's own kinds of component that its per-frame passes (layout, UI drawing and hit tests,
// world drawing) look for: a flag test, where a dynamic_cast over every component of every node
// costs more than the pass itself.
enum class ComponentKind : uint32_t {
    Behaviour = 1u << 0,
    RectTransform = 1u << 1,
    Graphic = 1u << 2,
    CanvasGroup = 1u << 3,
    RectMask2D = 1u << 4,
    Canvas = 1u << 5,
    LayoutGroup = 1u << 6,
    ContentSizeFitter = 1u << 7,
    WorldRenderer = 1u << 8,
};

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // Component lookups forwarded to the owning object.
    template <class T>
    T* GetComponent() const;

    bool Is(ComponentKind kind) const { return (kinds_ & static_cast<uint32_t>(kind)) != 0; }
    // The component as T when it is of that kind (T is the class the kind names), else null.
    template <class T>
    T* As(ComponentKind kind) {
        return Is(kind) ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* As(ComponentKind kind) const {
        return Is(kind) ? static_cast<const T*>(this) : nullptr;
    }
    // The component's layout sizes, for components that have them (texts, images, layout groups).
    virtual const ILayoutElement* AsLayoutElement() const { return nullptr; }

protected:
    friend class GameObject;
    friend class Runtime;
    friend struct detail::Internals;
    // Each engine class marks its own kind in its constructor.
    void MarkKind(ComponentKind kind) { kinds_ |= static_cast<uint32_t>(kind); }
    GameObject* gameObject_ = nullptr;

private:
    uint32_t kinds_ = 0;
};

// A component with a life cycle. Order within a frame: see Runtime.
class Behaviour : public Component {
public:
    Behaviour() { MarkKind(ComponentKind::Behaviour); }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // These do nothing and note that they were reached, so the frame stops calling them on a
    // behaviour that does not have its own; an override never calls them.
    virtual void Update() { noCalls_ |= kNoUpdate; }
    virtual void FixedUpdate() { noCalls_ |= kNoFixedUpdate; }
    virtual void LateUpdate() { noCalls_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Lower runs first (Awake, OnEnable, Start, Update ...); ties keep creation order.
    virtual int ExecutionOrder() const { return 0; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();
    // A one-shot delayed call in game time; Stop() on the handle cancels it.
    RoutineHandle Invoke(float seconds, std::function<void()> call);

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool live() const { return live_; }
    // The frame's calls this behaviour has shown it has nothing for (the bits below).
    static constexpr uint8_t kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4, kNoStart = 8;
    uint8_t callsWithNothing() const { return noCalls_; }

private:
    friend class GameObject;
    friend class Runtime;
    friend struct detail::Internals;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    uint8_t noCalls_ = 0;
    bool live_ = false;  // OnEnable has been called and OnDisable not yet
    uint64_t creationSeq_ = 0;
};

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // Local pose relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Changed();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Changed();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Changed();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World pose.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; false keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();  // drawn last: brought to front
    void SetAsFirstSibling();
    Transform* Find(const std::string& path) const;  // a child path "a/b/c", inactive children included
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;
    // The path from the root, "Root/child/grandchild".
    std::string HierarchyPath() const;

    // Bumped on every pose or hierarchy change (lets caches and layouts notice).
    uint64_t version() const { return version_; }
    // Bumped whenever any transform anywhere changes parent.
    static uint64_t HierarchyVersion();
    // Bumped on any transform's change: lets physics skip its sync when nothing moved.
    static uint64_t changeCount() { return changeCount_; }

protected:
    virtual void OnTransformChanged() {}
    void Changed() {
        ++version_;
        ++changeCount_;
        OnTransformChanged();
    }

private:
    friend class GameObject;
    friend class Runtime;
    friend struct detail::Internals;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t version_ = 0;
    static inline uint64_t changeCount_ = 0;
};

class GameObject : public Object {
public:
    // A new object in the active scene (or under a parent, in the parent's scene).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // The same with a transform of a derived type (the UI's rect transform).
    template <class TransformType>
    static GameObject* CreateWith(const std::string& name, Transform* parent = nullptr);

    Transform* transform() const { return transform_; }
    std::string tag = "Untagged";
    int layer = 0;
    int sceneId() const { return sceneId_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool CompareTag(const std::string& t) const { return tag == t; }

    // An active object by name or by path from its root ("Canvas/Panel/btnHome").
    static GameObject* Find(const std::string& nameOrPath);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Runtime;
    friend class Transform;
    friend struct detail::Internals;
    GameObject() = default;
    void Attach(std::unique_ptr<Component> component);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    int sceneId_ = 0;
};

// Deferred destruction: the object is readable until the end of the frame, then goes with its children.
void Destroy(Object* object);
void Destroy(Object* object, float delaySeconds);
void DestroyImmediate(Object* object);
// Keeps a root object (and its subtree) across single-mode scene loads.
void DontDestroyOnLoad(GameObject* object);

// Every active, enabled component of a type across the loaded scenes, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

// ---- template definitions ----

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

namespace detail {
struct Internals {
    static void AttachTransform(GameObject* go, std::unique_ptr<Transform> t);
    static GameObject* NewGameObject(const std::string& name);
    static void FinishCreate(GameObject* go, Transform* parent);
    static void SetLive(Behaviour* b, bool live) { b->live_ = live; }
    static void SetSceneId(GameObject* go, int id) { go->sceneId_ = id; }
    static void SetPending(Object* o) { o->destroyPending_ = true; }
};
void CollectSubtree(const Transform* root, bool includeInactive, std::vector<GameObject*>& out);
void AllObjects(bool includeInactive, std::vector<GameObject*>& out);
}  // namespace detail

template <class TransformType>
GameObject* GameObject::CreateWith(const std::string& name, Transform* parent) {
    GameObject* go = detail::Internals::NewGameObject(name);
    detail::Internals::AttachTransform(go, std::make_unique<TransformType>());
    detail::Internals::FinishCreate(go, parent);
    return go;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    detail::CollectSubtree(transform_, includeInactive, all);
    for (auto* go : all)
        if (auto* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    detail::CollectSubtree(transform_, includeInactive, all);
    std::vector<T*> out;
    for (auto* go : all)
        for (auto* t : go->GetComponents<T>()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (auto* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<GameObject*> all;
    detail::AllObjects(includeInactive, all);
    std::vector<T*> out;
    for (auto* go : all)
        for (auto* t : go->GetComponents<T>()) {
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !static_cast<Behaviour*>(t)->enabled()) continue;
            }
            out.push_back(t);
        }
    return out;
}

}  // namespace engine
