#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Collider.h"
#include "engine/FrameErrors.h"
#include "engine/Node.h"

namespace engine {
namespace {
std::uint64_t PairKey(const Collider* a, const Collider* b) {
    std::uint64_t x = a->Id(), y = b->Id();
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}
Body* FindBody(const Node* n) {
    for (; n; n = n->Parent())
        if (auto* b = n->GetComponent<Body>(); b && b->IsActiveAndEnabled()) return b;
    return nullptr;
}
}  // namespace

Physics::Physics() {
    // Room for a busy field's colliders and contacts from the start: the
    // lists then never grow during play.
    constexpr std::size_t kColliders = 256, kContacts = 128;
    colliders_.reserve(kColliders);
    bodyColliders_.reserve(kColliders);
    contacts_.reserve(kContacts);
    scratch_.reserve(kContacts);
    events_.reserve(kContacts);
    boxes_.reserve(kColliders);
    byBottom_.reserve(kColliders);
    keys_.reserve(kColliders);
    bottoms_.reserve(kColliders);
}

void Physics::Add(Collider* c) {
    if (c->slot_ != static_cast<std::size_t>(-1)) return;
    if (c->id_ == 0) c->id_ = nextId_++;
    c->slot_ = colliders_.size();
    colliders_.push_back(c);
    bodiesDirty_ = true;
    orderDirty_ = true;
}

void Physics::Remove(Collider* c) {
    if (c->slot_ == static_cast<std::size_t>(-1)) return;
    const std::size_t slot = c->slot_;
    colliders_[slot] = colliders_.back();
    colliders_[slot]->slot_ = slot;
    colliders_.pop_back();
    c->slot_ = static_cast<std::size_t>(-1);
    std::erase_if(contacts_, [c](const Pair& p) { return p.a == c || p.b == c; });
    bodiesDirty_ = true;
    orderDirty_ = true;
}

bool Physics::InContact(const Collider* a, const Collider* b) const {
    const std::uint64_t key = PairKey(a, b);
    return std::binary_search(contacts_.begin(), contacts_.end(), Pair{key, nullptr, nullptr});
}

void Physics::RefreshBodies() {
    bodyColliders_.clear();
    for (Collider* c : colliders_) {
        c->body_ = FindBody(c->GetNode());
        if (c->body_) bodyColliders_.push_back(c);
    }
    bodiesDirty_ = false;
}

void Physics::SweepBoxes() {
    const std::size_t n = colliders_.size();
    boxes_.resize(n);
    tallest_ = 0.0f;
    keys_.resize(n);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        const Bounds& box = boxes_[i] = colliders_[i]->WorldBounds();
        // A NaN edge meets nothing (Overlaps says so); it sorts first.
        const bool nan = std::isnan(box.minY) || std::isnan(box.maxY);
        keys_[i] = nan ? -kInf : box.minY;
        const float height = box.maxY - box.minY;
        if (!nan) tallest_ = std::isnan(height) ? kInf : std::max(tallest_, height);
    }
    auto lower = [this](std::uint32_t a, std::uint32_t b) { return keys_[a] < keys_[b]; };
    if (orderDirty_) {
        byBottom_.resize(n);
        for (std::size_t i = 0; i < n; ++i) byBottom_[i] = static_cast<std::uint32_t>(i);
        std::sort(byBottom_.begin(), byBottom_.end(), lower);
        orderDirty_ = false;
    } else {
        // Boxes move little between steps: the last order is nearly sorted.
        for (std::size_t i = 1; i < n; ++i) {
            const std::uint32_t slot = byBottom_[i];
            std::size_t j = i;
            for (; j > 0 && lower(slot, byBottom_[j - 1]); --j) byBottom_[j] = byBottom_[j - 1];
            byBottom_[j] = slot;
        }
    }
    bottoms_.resize(n);
    for (std::size_t i = 0; i < n; ++i) bottoms_[i] = keys_[byBottom_[i]];
}

void Physics::Step() {
    if (bodiesDirty_) RefreshBodies();
    scratch_.clear();
    SweepBoxes();
    for (Collider* b : bodyColliders_) {
        const Bounds& bb = boxes_[b->slot_];
        // A box that reaches bb's bottom starts at most the tallest box's
        // height below it (widened a little against rounding).
        const float reach = tallest_ + (std::fabs(bb.minY) + tallest_) * 1e-5f + 1e-6f;
        const auto first =
            std::lower_bound(bottoms_.begin(), bottoms_.end(), bb.minY - reach) - bottoms_.begin();
        const auto last =
            std::upper_bound(bottoms_.begin(), bottoms_.end(), bb.maxY) - bottoms_.begin();
        for (auto k = first; k < last; ++k) {
            const std::uint32_t slot = byBottom_[static_cast<std::size_t>(k)];
            Collider* o = colliders_[slot];
            if (o == b || o->body_ == b->body_) continue;
            // Two body colliders meet once, from the lower id's side.
            if (o->body_ && o->id_ < b->id_) continue;
            if (bb.Overlaps(boxes_[slot])) scratch_.push_back({PairKey(b, o), b, o});
        }
    }
    std::sort(scratch_.begin(), scratch_.end());

    // Merge the old and new contact lists into enter / stay / exit.
    events_.clear();
    auto oldIt = contacts_.begin();
    auto newIt = scratch_.begin();
    while (oldIt != contacts_.end() || newIt != scratch_.end()) {
        if (newIt == scratch_.end() || (oldIt != contacts_.end() && oldIt->key < newIt->key)) {
            events_.push_back({Kind::Exit, oldIt->a, oldIt->b});
            ++oldIt;
        } else if (oldIt == contacts_.end() || newIt->key < oldIt->key) {
            events_.push_back({Kind::Enter, newIt->a, newIt->b});
            ++newIt;
        } else {
            events_.push_back({Kind::Stay, newIt->a, newIt->b});
            ++oldIt;
            ++newIt;
        }
    }
    contacts_.swap(scratch_);

    // A callback may switch either side of a later event off, or of this one
    // half-way through it: a collider switched off leaves silently, so from
    // then on neither side hears of that contact, exits included.
    auto live = [](const Ref<Collider>& r) {
        const Collider* c = r.Get();
        return c && c->IsActiveAndEnabled();
    };
    for (std::size_t i = 0; i < events_.size(); ++i) {
        Event& e = events_[i];
        if (!live(e.a) || !live(e.b)) continue;
        Deliver(e.kind, *e.a.Get(), *e.b.Get());
        if (live(e.a) && live(e.b)) Deliver(e.kind, *e.b.Get(), *e.a.Get());
    }
}

void Physics::Deliver(Kind kind, Collider& self, Collider& other) {
    auto send = [&](Node* n) {
        // Index loop: a callback may add components to its own node.
        for (std::size_t i = 0; i < n->Components().size(); ++i) {
            if (!self.IsActiveAndEnabled() || !other.IsActiveAndEnabled()) return;
            Component* c = n->Components()[i].get();
            if (c->IsDestroyed()) continue;
            try {
                switch (kind) {
                    case Kind::Enter:
                        c->OnTriggerEnter(other);
                        break;
                    case Kind::Stay:
                        c->OnTriggerStay(other);
                        break;
                    case Kind::Exit:
                        c->OnTriggerExit(other);
                        break;
                }
            } catch (...) {
                ReportFrameError(kind == Kind::Enter  ? "OnTriggerEnter"
                                 : kind == Kind::Stay ? "OnTriggerStay"
                                                      : "OnTriggerExit",
                                 c);
            }
        }
    };
    Node* own = self.GetNode();
    send(own);
    if (Body* body = self.AttachedBody(); body && body->GetNode() != own) send(body->GetNode());
}

}  // namespace engine
