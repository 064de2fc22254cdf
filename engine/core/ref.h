#pragma once
// Weak references to scene objects and components. A Ref answers null once its target has been
// destroyed, so nothing that outlives an object (delayed calls, tasks, cached singletons, fields
// pointing into another scene) can reach freed memory.
#include <memory>

namespace engine::core {

// Base of everything a Ref can point at: owns the token whose expiry marks destruction.
class LiveObject {
public:
    LiveObject() = default;
    LiveObject(const LiveObject&) : LiveObject() {}  // a copy is a new object with its own life
    LiveObject& operator=(const LiveObject&) { return *this; }
    virtual ~LiveObject() = default;

    std::weak_ptr<const void> lifeToken() const { return life_; }

protected:
    // Called first thing in destruction so that Refs are already null while teardown runs.
    void endLife() { life_.reset(); }

private:
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = target->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine::core
