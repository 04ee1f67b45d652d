#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class Host;

// A loaded scene: a hidden root whose children are the scene's top-level
// objects. Paths start below the root.
class Scene {
public:
    Scene(Host* host, std::string name);
    ~Scene();

    const std::string& Name() const { return name_; }
    Node* Root() const { return root_.get(); }
    Node* CreateNode(std::string name) { return root_->AddChild(std::move(name)); }
    Node* Find(std::string_view path) const { return root_->Find(path); }

private:
    friend class Host;
    std::string name_;
    std::unique_ptr<Node> root_;
};

}  // namespace engine
