/*
 * Keeps one record per concrete component type, with its live objects and the cast offsets learned
 * so far. Add and Remove maintain the object lists, and Matching answers which types convert to an
 * asked type, extending its cached answer as new types appear.
 */
#include "engine/ComponentType.h"

#include <algorithm>

#include "engine/Component.h"

namespace engine {

// Failed casts are stored too, as kNoCast, so Offset does not repeat the dynamic_cast for that
// pair.
std::ptrdiff_t ComponentType::Learn(detail::CastFn cast, Component* sample) {
    void* part = sample ? cast(sample) : nullptr;
    const std::ptrdiff_t offset =
        part ? static_cast<char*>(part) - reinterpret_cast<char*>(sample) : kNoCast;
    casts_.emplace_back(cast, offset);
    return offset;
}

ComponentTypes::~ComponentTypes() {
    // Components that outlive their host's records forget them.
    for (ComponentType* t : types_)
        for (Component* c : t->instances_) c->type_ = nullptr;
}

void ComponentTypes::Add(Component* c) {
    if (c->type_) return;
    // typeid yields the most-derived type only once construction has finished, so Add must not run
    // from a base constructor.
    const std::type_info& info = typeid(*c);
    auto& slot = byType_[&info];
    if (!slot) {
        slot = std::make_unique<ComponentType>(info);
        types_.push_back(slot.get());
    }
    c->type_ = slot.get();
    c->typeSlot_ = slot->instances_.size();
    slot->instances_.push_back(c);
}

void ComponentTypes::Remove(Component* c) {
    ComponentType* t = c->type_;
    if (!t || c->typeSlot_ >= t->instances_.size() || t->instances_[c->typeSlot_] != c) return;
    Component* last = t->instances_.back();
    // Swap-and-pop removal: taking slot 1 from [a, b, c, d] leaves [a, d, c], with d's slot
    // updated to 1. This is constant time but does not keep order.
    t->instances_[c->typeSlot_] = last;
    last->typeSlot_ = c->typeSlot_;
    t->instances_.pop_back();
    c->typeSlot_ = static_cast<std::size_t>(-1);
    // The record stays: a removed component still answers GetComponent casts.
}

const std::vector<ComponentTypes::Match>& ComponentTypes::Matching(detail::CastFn cast) {
    Matches& m = matches_[cast];
    auto consider = [&](ComponentType* t) {
        if (t->instances_.empty()) {
            m.unknown.push_back(t);
            return;
        }
        const std::ptrdiff_t offset = t->Offset(cast, t->instances_.front());
        if (offset != ComponentType::kNoCast) m.list.push_back({t, offset});
    };
    // Types that had no object earlier are retried first, and leave unknown once an object gives
    // an answer, whether or not it converts.
    if (!m.unknown.empty())
        std::erase_if(m.unknown, [&](ComponentType* t) {
            if (t->instances_.empty()) return false;
            const std::ptrdiff_t offset = t->Offset(cast, t->instances_.front());
            if (offset != ComponentType::kNoCast) m.list.push_back({t, offset});
            return true;
        });
    // typesSeen marks how far into types_ this query has looked, so repeated calls examine just
    // the newcomers.
    for (; m.typesSeen < types_.size(); ++m.typesSeen) consider(types_[m.typesSeen]);
    return m.list;
}

}  // namespace engine
