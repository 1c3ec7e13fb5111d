#pragma once
// The object model: every scene object and component is an Object with a slot in one table, so that
// a Ref<T> (slot plus generation) can tell at once whether its target still exists.
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {
struct Internals;
}

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    // True from Destroy() until the end of the frame, when the object really goes.
    bool IsDestroyPending() const { return destroyPending_; }

    // The live object in a slot, or null once it has been destroyed (or the slot reused).
    static Object* Lookup(uint32_t slot, uint32_t generation);

protected:
    friend class Runtime;
    friend struct detail::Internals;
    bool destroyPending_ = false;

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A non-owning handle to an Object that reads as null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Assign(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Assign(other.get());
    }
    Ref& operator=(T* target) {
        Assign(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        slot_ = generation_ = 0;
        return *this;
    }

    T* get() const {
        if (slot_ == 0) return nullptr;
        Object* found = Object::Lookup(slot_, generation_);
        return found ? static_cast<T*>(found) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { slot_ = generation_ = 0; }

private:
    void Assign(T* target) {
        if (!target) {
            slot_ = generation_ = 0;
            return;
        }
        const Object* base = target;
        slot_ = base->slot();
        generation_ = base->generation();
    }
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
