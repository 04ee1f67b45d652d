/*
 * Keeps a tree of nodes in which parents own their children and nodes own their components.
 * Positions and scales are stored relative to the parent, and world values are worked out on
 * request by walking up the parents. Changes to the active flag or the parent update the tree
 * first and only then hand the affected components to the host, which the nodes also use for
 * destruction, component lookup by type and scratch storage.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Host.h"
#include "engine/Physics.h"

namespace engine {

Node::Node(Host* host, Scene* scene, std::string name)
    : host_(host), scene_(scene), name_(std::move(name)) {}

// Lifecycle callbacks have run by the time a node is deleted (Host destroys
// through DestroyNodeNow); the destructor only frees memory.
Node::~Node() {
    children_.clear();
    // The type registry holds raw pointers, so each component leaves it before its memory is
    // freed.
    for (auto& c : components_) ComponentTypes::Remove(c.get());
    components_.clear();
}

Node* Node::AddChild(std::string name) {
    auto child = std::make_unique<Node>(host_, scene_, std::move(name));
    child->parent_ = this;
    // A new child has no components to notify, so the flag is copied without PropagateActive.
    child->activeInHierarchy_ = activeInHierarchy_;
    Node* raw = child.get();
    children_.push_back(std::move(child));
    return raw;
}

// Hands ownership to the caller, or null when the node is not a direct child. The scene pointer
// and active flag keep their old values; SetParent corrects them.
std::unique_ptr<Node> Node::DetachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (!parent_) return;  // a scene root never moves
    if (!parent) parent = scene_->Root();
    // Moving a node below itself would cut the subtree off from the root and leave it owning
    // itself.
    if (parent == parent_ || parent == this || parent->IsChildOf(this)) return;
    // Read while the old parents are still linked; the matching local position is computed once
    // the new parent is set.
    const Vec3 world = WorldPosition();
    std::unique_ptr<Node> self = parent_->DetachChild(this);
    parent->children_.push_back(std::move(self));
    parent_ = parent;
    if (scene_ != parent->scene_) {
        // Walk the subtree so every node knows its new scene.
        std::vector<Node*> stack{this};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            n->scene_ = parent->scene_;
            for (auto& c : n->children_) stack.push_back(c.get());
        }
    }
    if (worldPositionStays) SetWorldPosition(world);
    // Colliders in the subtree may now belong to another body, or to none.
    host_->GetPhysics().BodiesChanged();
    // Comes last because the callbacks it can trigger must see the new parent, scene and position.
    const bool now = parent->activeInHierarchy_ && activeSelf_;
    if (now != activeInHierarchy_) PropagateActive(now);
}

// Takes the first child with a matching name at each level and never backtracks to a later
// namesake. An empty path returns this node, and so does the end of "Panel/" return Panel.
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : n->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        n = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

std::string Node::Path() const {
    if (!parent_) return {};
    std::vector<const Node*> chain;
    // Stops before the scene root, so the root's name is left out and the result can be passed to
    // Find on that root.
    for (const Node* n = this; n->parent_; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

Vec3 Node::WorldPosition() const {
    Vec3 p = localPosition_;
    // With local x 2 under a parent at x 10 with scale 3, the result is 10 + 2 * 3 = 16.
    for (const Node* n = parent_; n; n = n->parent_)
        p = n->localPosition_ + p.Scaled(n->localScale_);
    return p;
}

Vec3 Node::WorldScale() const {
    Vec3 s = localScale_;
    for (const Node* n = parent_; n; n = n->parent_) s = s.Scaled(n->localScale_);
    return s;
}

void Node::WorldPositionAndScale(Vec3& position, Vec3& scale) const {
    Vec3 p = localPosition_;
    Vec3 s = localScale_;
    for (const Node* n = parent_; n; n = n->parent_) {
        p = n->localPosition_ + p.Scaled(n->localScale_);
        s = s.Scaled(n->localScale_);
    }
    position = p;
    scale = s;
}

void Node::SetWorldPosition(const Vec3& p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    const Vec3 origin = parent_->WorldPosition();
    const Vec3 scale = parent_->WorldScale();
    // An axis with zero scale has no inverse, so its local coordinate becomes 0. Otherwise this
    // undoes WorldPosition: (16 - 10) / 3 = 2.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    localPosition_ = {safeDiv(p.x - origin.x, scale.x), safeDiv(p.y - origin.y, scale.y),
                      safeDiv(p.z - origin.z, scale.z)};
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active || destroyPending_) return;
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool now = parentActive && active;
    // Under an inactive parent only activeSelf_ changes; it takes effect when the parent is
    // switched on.
    if (now != activeInHierarchy_) PropagateActive(now);
}

void Node::PropagateActive(bool nowActive) {
    // First settle the whole subtree's flags, so a callback sees a consistent
    // hierarchy; then call the components in tree order.
    // The host's scratch lists keep their storage between calls. The walk
    // runs no callback, so only the component list is shared with a nested
    // call (from a callback below): this call keeps to its own part of it.
    std::vector<Node*>& stack = host_->activeWalk_;
    auto& comps = host_->activeComponents_;
    const std::size_t base = comps.size();
    stack.clear();
    stack.push_back(this);
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->activeInHierarchy_ = nowActive;
        for (auto& c : n->components_) comps.emplace_back(c.get());
        // Pushed in reverse so the first child is popped first. Children switched off themselves
        // are skipped, as their subtrees are inactive either way.
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
            if ((*it)->activeSelf_) stack.push_back(it->get());
    }
    const std::size_t end = comps.size();
    for (std::size_t i = base; i < end; ++i) {
        Component* c = comps[i].Get();
        // An earlier callback may have destroyed this component or toggled its node again, in
        // which case a nested call has already dealt with it.
        if (!c || c->destroyed_ || c->node_->activeInHierarchy_ != nowActive) continue;
        if (nowActive)
            host_->ComponentActivated(c);
        else
            host_->ComponentDeactivated(c, true);
    }
    // Drops only this call's entries, so an outer call's indices stay valid.
    comps.resize(base);
}

void Node::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    host_->componentTypes_.Add(raw);
    components_.push_back(std::move(c));
    // Runs after registration and storing, so code called from here can already find the
    // component. On an inactive node this waits for PropagateActive.
    if (activeInHierarchy_) host_->ComponentActivated(raw);
}

void Node::Destroy() {
    host_->QueueDestroy(this);
}

void Node::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& child : children_) child->SetLayerRecursively(layer);
}

}  // namespace engine
