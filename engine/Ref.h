#pragma once

#include <memory>

namespace engine {

// A non-owning reference to a component that knows when the component has
// been destroyed, so a cached pointer never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : ptr_(p), life_(p ? p->Life() : std::weak_ptr<const void>{}) {}  // NOLINT

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref{}; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
