#pragma once
// Ref<T>: a reference to an object or component that turns null when its target is destroyed.
// Objects and components own a small shared liveness token; a Ref keeps the token and a raw
// pointer, so dereferencing costs one extra load and never touches a destroyed target.
#include <memory>

namespace platform {

// Base of everything a Ref can point at. The token is made on first use.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    ~Trackable() {
        if (alive_) *alive_ = false;
    }
    const std::shared_ptr<bool>& liveness() const {
        if (!alive_) alive_ = std::make_shared<bool>(true);
        return alive_;
    }

protected:
    // Called when the target is logically destroyed (before its memory goes away).
    void mark_destroyed() {
        if (alive_) *alive_ = false;
    }

private:
    mutable std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { reset(other.get()); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        alive_ = target ? static_cast<const Trackable*>(target)->liveness() : nullptr;
    }
    T* get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace platform
