#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/ComponentType.h"
#include "engine/Routine.h"

namespace engine {

class Collider;
class Component;
class Host;
class Node;

namespace detail {
template <class T>
T* ComponentAs(Component& c);
template <class T>
T* LiveComponentAs(Component& c);
}  // namespace detail

// Behaviour attached to a node. The host calls the lifecycle in this order:
// Awake once (when the node is first active), OnEnable/OnDisable on every
// switch, Start once before the first Update, then Update/LateUpdate each
// frame while active and enabled, OnDestroy when the node goes away.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node* GetNode() const { return node_; }
    Host* GetHost() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    inline bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // Background (true) and foreground (false), and quit.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Routines: the first step runs inside StartRoutine. Returns false (and
    // runs nothing) when the component is not active and enabled.
    // The name is copied into storage the scheduler reuses.
    bool StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Delayed calls by name, in scaled game time.
    void Invoke(std::string_view name, double delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    std::weak_ptr<const void> Life() const { return life_; }

private:
    friend class Node;
    friend class Host;
    friend class ComponentTypes;
    template <class T>
    friend T* detail::ComponentAs(Component& c);
    template <class T>
    friend T* detail::LiveComponentAs(Component& c);

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
    bool destroyed_ = false;
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);
    std::shared_ptr<int> life_;
    ComponentType* type_ = nullptr;  // set when attached
    std::size_t typeSlot_ = static_cast<std::size_t>(-1);
};

namespace detail {
// dynamic_cast<T*>, answered from the component's type record.
template <class T>
T* ComponentAs(Component& c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return &c;
    } else {
        ComponentType* type = c.type_;
        if (!type) return dynamic_cast<T*>(&c);
        const std::ptrdiff_t offset = type->Offset(&CastTo<T>, &c);
        if (offset == ComponentType::kNoCast) return nullptr;
        return static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(&c) + offset));
    }
}
// The same for a component not destroyed yet (null otherwise).
template <class T>
T* LiveComponentAs(Component& c) {
    return c.destroyed_ ? nullptr : ComponentAs<T>(c);
}
}  // namespace detail

}  // namespace engine

#include "engine/Node.h"

namespace engine {
inline bool Component::IsActiveAndEnabled() const {
    return node_ && !destroyed_ && enabled_ && node_->ActiveInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}
}  // namespace engine
