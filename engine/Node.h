#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec3.h"

namespace engine {

class Component;
class Host;
class Scene;

namespace detail {
template <class T>
T* LiveComponentAs(Component& c);
}  // namespace detail

// One object of the scene graph: name, parent and children, local position
// and scale, active flag, tag and layer, and its components.
class Node {
public:
    Node(Host* host, Scene* scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Host* GetHost() const { return host_; }
    Scene* GetScene() const { return scene_; }

    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t i) const { return children_.at(i).get(); }
    Node* AddChild(std::string name);
    // Moves this node under another parent (or to the top of its scene when
    // null). Keeps the local position unless worldPositionStays.
    void SetParent(Node* parent, bool worldPositionStays = false);
    // Finds a descendant by a slash-separated path of names ("Panel/Button").
    Node* Find(std::string_view path) const;
    // Path from the top of the scene ("UI_Main/StartButton").
    std::string Path() const;
    bool IsChildOf(const Node* ancestor) const;

    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 WorldPosition() const;
    void SetWorldPosition(const Vec3& p);
    Vec3 WorldScale() const;
    // Both in one walk up the parents.
    void WorldPositionAndScale(Vec3& position, Vec3& scale) const;
    // Moves along the node's own axes by a world-space distance (no rotations).
    void Translate(const Vec3& worldDelta) { SetWorldPosition(WorldPosition() + worldDelta); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // This node and its whole subtree, so one camera draws all of it.
    void SetLayerRecursively(int layer);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::LiveComponentAs<T>(*c)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = detail::LiveComponentAs<T>(*c)) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Destroys the node and its subtree at the end of the frame.
    void Destroy();
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class Host;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);
    void CallDestroyRecursive();
    std::unique_ptr<Node> DetachChild(Node* child);

    Host* host_;
    Scene* scene_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Vec3 localScale_ = Vec3::One();
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    std::string tag_ = "Untagged";
    int layer_ = 0;
};

}  // namespace engine
