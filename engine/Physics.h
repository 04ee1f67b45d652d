#pragma once

#include <cstdint>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Collider;

// Trigger contacts between collider boxes: enter, stay and exit reported to
// the components of both nodes (and of the body a collider belongs to).
class Physics {
public:
    void Add(Collider* c);
    // A collider switched off leaves its contacts silently, without an exit.
    void Remove(Collider* c);
    void BodiesChanged() { bodiesDirty_ = true; }
    void Step();

    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t ContactCount() const { return contacts_.size(); }
    bool InContact(const Collider* a, const Collider* b) const;

private:
    struct Pair {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Ref<Collider> a, b;
    };

    void RefreshBodies();
    static void Deliver(Kind kind, Collider& self, Collider& other);

    std::vector<Collider*> colliders_;
    std::vector<Collider*> bodyColliders_;
    std::vector<Pair> contacts_;
    std::vector<Pair> scratch_;
    std::vector<Event> events_;
    std::uint32_t nextId_ = 1;
    bool bodiesDirty_ = true;
};

}  // namespace engine
