/*
 * Implements the part of a component that talks to its host: switching on and off, routines and
 * delayed calls. The host is reached through the node, so without one the stop, cancel and invoke
 * calls do nothing and the queries return false.
 */
#include "engine/Component.h"

#include <spdlog/spdlog.h>

#include "engine/Host.h"

namespace engine {

// Only the lifetime of this int matters: Life() hands out weak pointers to it, so holders can
// notice that the component is gone.
Component::Component() : life_(std::make_shared<int>(0)) {}
Component::~Component() {
    // Keeps the type's instance list free of dangling pointers; does nothing if the component was
    // already taken out.
    ComponentTypes::Remove(this);
}

Host* Component::GetHost() const {
    return node_ ? node_->GetHost() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // On an inactive node only the flag changes, and the host is not told.
    if (!node_ || !node_->ActiveInHierarchy()) return;
    if (enabled)
        GetHost()->ComponentActivated(this);
    else
        GetHost()->ComponentDeactivated(this, false);
}

bool Component::StartRoutine(std::string_view name, Routine routine) {
    if (!IsActiveAndEnabled()) {
        spdlog::warn("routine '{}' not started: its node '{}' is inactive", name,
                     node_ ? node_->Path() : std::string{});
        return false;
    }
    return GetHost()->Routines().Start(this, name, std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    if (Host* h = GetHost()) h->Routines().Stop(this, name);
}

void Component::StopAllRoutines() {
    if (Host* h = GetHost()) h->Routines().StopAll(this);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    const Host* h = GetHost();
    // The cast is needed only to reach Routines() from a const method.
    return h && const_cast<Host*>(h)->Routines().IsRunning(this, name);
}

void Component::Invoke(std::string_view name, double delaySeconds, std::function<void()> call) {
    if (Host* h = GetHost()) h->AddInvoke(this, name, delaySeconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    if (Host* h = GetHost()) h->CancelInvokes(this, name, false);
}

void Component::CancelInvoke() {
    if (Host* h = GetHost()) h->CancelInvokes(this, {}, true);
}

bool Component::IsInvoking(std::string_view name) const {
    const Host* h = GetHost();
    return h && h->IsInvoking(this, name);
}

}  // namespace engine
