#pragma once
// The base of the components that exist once and are reached through a static Instance.
// A subclass that may create itself names its template and whether it survives scene loads:
//     static inline const SingletonAttribute singletonAttribute{"SoundManager", true};
// Without the attribute the singleton must be placed in a scene.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/util/Log.h"

struct SingletonAttribute {
    std::string Name;            // the template it is created from
    bool IsDontDestroy = false;  // kept across scene loads
};

template <class T>
class Singleton : public engine::Behaviour {
public:
    // The live instance: found in the loaded scenes, or created from the attribute's template; null
    // when neither is possible.
    static T* Instance();
    static void SetInstance(T* value) {
        instance_ = value;
        instantiated_ = value != nullptr;
    }
    static bool Instantiated() { return instantiated_; }

    bool isDestroy = false;  // this copy destroyed itself as a duplicate

    // Subclasses fill OnAwake and Init; an override of Awake or OnDestroy must call this base.
    void Awake() override;
    void OnDestroy() override { instantiated_ = false; }  // the next Instance() searches again
    virtual void OnAwake() {}
    virtual void Init() {}

private:
    static bool IsDuplicate(const T* self);
    static T* CreateFromTemplate(const SingletonAttribute& attribute);
    static std::optional<SingletonAttribute> Attribute() {
        if constexpr (requires { T::singletonAttribute; })
            return T::singletonAttribute;
        else
            return std::nullopt;
    }
    // The class name without its namespaces ("SoundManager").
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string full = status == 0 && name ? name.get() : typeid(T).name();
        size_t colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }

    static inline engine::Ref<T> instance_;
    static inline bool instantiated_ = false;
};

template <class T>
T* Singleton<T>::Instance() {
    if (instantiated_ && instance_) return instance_.get();
    auto attribute = Attribute();
    auto found = engine::FindObjectsOfType<T>();
    T* chosen = nullptr;
    if (!found.empty()) {
        chosen = found.front();
        for (size_t i = 1; i < found.size(); ++i) engine::DestroyImmediate(found[i]->gameObject());
    } else if (attribute && !attribute->Name.empty()) {
        chosen = CreateFromTemplate(*attribute);
    }
    if (!chosen) return nullptr;
    if (attribute && attribute->IsDontDestroy) engine::DontDestroyOnLoad(chosen->gameObject());
    SetInstance(chosen);
    return chosen;
}

template <class T>
T* Singleton<T>::CreateFromTemplate(const SingletonAttribute& attribute) {
    engine::GameObject* object = engine::Templates::Instantiate(attribute.Name);
    if (!object) return nullptr;
    T* component = object->GetComponent<T>();
    if (!component) {
        engine::Log::Error("Singleton: template '{}' has no {} component", attribute.Name, TypeName());
        engine::DestroyImmediate(object);
        return nullptr;
    }
    object->name = TypeName();
    return component;
}

template <class T>
bool Singleton<T>::IsDuplicate(const T* self) {
    if (instantiated_ && instance_ && instance_.get() != self) return true;
    // Copies waking together: the first one found stays.
    auto found = engine::FindObjectsOfType<T>();
    return found.size() > 1 && found.front() != self;
}

template <class T>
void Singleton<T>::Awake() {
    isDestroy = false;
    if (IsDuplicate(static_cast<T*>(this))) {
        isDestroy = true;
        engine::Destroy(gameObject());
    }
    OnAwake();
}
