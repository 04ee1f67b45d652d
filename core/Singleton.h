#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/GameEventHandler.h"
#include "engine/Host.h"
#include "engine/Ref.h"

namespace glumhop {

// The unqualified class name of T ("AudioManager"), used to name the node a
// singleton creates for itself.
template <class T>
std::string TypeNameOf() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    if (const auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

namespace detail {
// Live instance of the running host, else one found among the loaded
// objects, else a new node named after the type carrying a new component.
// The cache is checked against the host: another host alive beside it has
// managers of its own.
template <class T>
T* FindOrCreate(engine::Ref<T>& instance) {
    engine::Host* host = engine::Host::Current();
    if (T* live = instance.Get(); live && live->GetHost() == host) return live;
    if (!host) return nullptr;
    T* found = host->FindObjectOfType<T>();
    if (!found) found = host->CreateNode(TypeNameOf<T>())->template AddComponent<T>();
    instance = found;
    return found;
}
}  // namespace detail

// A manager that listens on the bus, reached through Instance().
template <class T>
class EventSingleton : public GameEventHandler {
public:
    static T* Instance() { return detail::FindOrCreate(_instance); }

protected:
    static inline engine::Ref<T> _instance;
};

// A manager that does not listen on the bus, reached through Instance().
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() { return detail::FindOrCreate(_instance); }

protected:
    static inline engine::Ref<T> _instance;
};

}  // namespace glumhop
