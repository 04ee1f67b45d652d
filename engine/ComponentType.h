#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;

// Lookups by type without a dynamic_cast per component: every concrete
// component type gets one record per host, which remembers for each type
// asked for whether (and at which offset) its objects convert to it, and
// lists the live objects of that type. A most-derived type fixes the layout
// of its bases, so one dynamic_cast per pair of types answers for all objects.
namespace detail {
// Converts to the asked type; its address is the asked type's key.
using CastFn = void* (*)(Component*);
template <class T>
void* CastTo(Component* c) {
    return const_cast<void*>(static_cast<const void*>(dynamic_cast<T*>(c)));
}
}  // namespace detail

class ComponentType {
public:
    static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;

    explicit ComponentType(const std::type_info& type) : type_(&type) {}
    const std::type_info& Type() const { return *type_; }

    // The offset from a Component* of this type to its T part, or kNoCast.
    std::ptrdiff_t Offset(detail::CastFn cast, Component* sample) {
        for (const auto& [fn, offset] : casts_)
            if (fn == cast) return offset;
        return Learn(cast, sample);
    }
    // Live (attached) objects of exactly this type, in no set order.
    const std::vector<Component*>& Instances() const { return instances_; }

private:
    friend class ComponentTypes;
    std::ptrdiff_t Learn(detail::CastFn cast, Component* sample);

    const std::type_info* type_;
    std::vector<std::pair<detail::CastFn, std::ptrdiff_t>> casts_;
    std::vector<Component*> instances_;
};

// One host's records, and per asked type the records that convert to it.
class ComponentTypes {
public:
    ComponentTypes() = default;
    ~ComponentTypes();
    ComponentTypes(const ComponentTypes&) = delete;
    ComponentTypes& operator=(const ComponentTypes&) = delete;

    void Add(Component* c);
    // Takes a component out of its type's list (its record stays).
    static void Remove(Component* c);

    struct Match {
        ComponentType* type;
        std::ptrdiff_t offset;
    };
    // The concrete types seen so far whose objects convert to the asked type.
    const std::vector<Match>& Matching(detail::CastFn cast);

private:
    struct Matches {
        std::size_t typesSeen = 0;
        std::vector<Match> list;
        // Types seen while they had no object to learn from.
        std::vector<ComponentType*> unknown;
    };
    std::unordered_map<const std::type_info*, std::unique_ptr<ComponentType>> byType_;
    std::vector<ComponentType*> types_;  // in the order first seen
    std::unordered_map<detail::CastFn, Matches> matches_;
};

}  // namespace engine
