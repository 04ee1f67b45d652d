#pragma once

#include <string_view>

namespace engine {

class Component;

// The one failure policy of frame code. An exception that leaves a
// component's callback (Start, Update, LateUpdate, a trigger callback, a
// delayed call, an animation event, a button's click) or a routine's step is
// logged as an error naming the call, the component's type and its node path,
// with the exception's message (for a bus error that names the event kind).
// That call, or that routine, ends; the frame and the game go on.
//
// Call from inside a catch block: reports the exception being handled.
void ReportFrameError(std::string_view call, const Component* owner) noexcept;

// Runs `f` under the policy.
template <class F>
void RunGuarded(std::string_view call, const Component* owner, F&& f) {
    try {
        f();
    } catch (...) {
        ReportFrameError(call, owner);
    }
}

}  // namespace engine
