#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace engine {

class Collider;
class Host;
class Node;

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
    bool IsActiveAndEnabled() const;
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
    bool StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Delayed calls by name, in scaled game time.
    void Invoke(std::string name, double delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    std::weak_ptr<const void> Life() const { return life_; }

private:
    friend class Node;
    friend class Host;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
    bool destroyed_ = false;
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);
    std::shared_ptr<int> life_;
};

}  // namespace engine

#include "engine/Node.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}
}  // namespace engine
