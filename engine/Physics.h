#pragma once

#include <cstdint>
#include <vector>

#include "engine/Collider.h"
#include "engine/Ref.h"

namespace engine {

// Trigger contacts between collider boxes: enter, stay and exit reported to
// the components of both nodes (and of the body a collider belongs to).
class Physics {
public:
    Physics();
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
    using Bounds = Collider::Bounds;
    struct Event {
        Kind kind;
        Ref<Collider> a, b;
    };

    void RefreshBodies();
    // Every collider's world box for this step, and the colliders in order
    // of their boxes' bottoms, to visit only those at a body's height.
    void SweepBoxes();
    static void Deliver(Kind kind, Collider& self, Collider& other);

    std::vector<Collider*> colliders_;
    std::vector<Collider*> bodyColliders_;
    std::vector<Pair> contacts_;
    std::vector<Pair> scratch_;
    std::vector<Event> events_;
    std::vector<Bounds> boxes_;            // by collider slot
    std::vector<std::uint32_t> byBottom_;  // slots, lowest box bottom first
    std::vector<float> keys_;              // by slot: the box's bottom
    std::vector<float> bottoms_;           // the keys in that order
    float tallest_ = 0.0f;
    bool orderDirty_ = true;
    std::uint32_t nextId_ = 1;
    bool bodiesDirty_ = true;
};

}  // namespace engine
