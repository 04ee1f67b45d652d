#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

class Body;

// An axis-aligned trigger box on its node, in the node's local units; the
// node's tag names it to the other side of a contact.
class Collider : public Component {
public:
    struct Bounds {
        float minX, minY, maxX, maxY;
        bool Overlaps(const Bounds& o) const {
            return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
        }
    };

    Collider() = default;
    explicit Collider(Vec3 size_, Vec3 center_ = {}) : size(size_), center(center_) {}

    Vec3 size{1.0f, 1.0f, 0.0f};
    Vec3 center;
    bool isTrigger = true;

    Bounds WorldBounds() const;
    bool CompareTag(std::string_view tag) const;
    // The moving body this collider belongs to (on its node or an ancestor).
    Body* AttachedBody() const { return body_; }
    std::uint32_t Id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    Body* body_ = nullptr;
    std::uint32_t id_ = 0;
    std::size_t slot_ = static_cast<std::size_t>(-1);
};

// Marks a node as moving: only pairs with at least one collider of a body are
// tested, so hundreds of parked colliders cost nothing.
class Body : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
