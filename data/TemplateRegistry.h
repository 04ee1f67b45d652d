#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/SharedEnums.h"

namespace engine {
class Node;
}

namespace glumhop {

// The game's object templates: one builder per TemplateName that fills a
// fresh node with its tree of children and components. The builders add
// components of the layers above, so they are registered from there
// (RegisterGameTemplates in templates/); this side only finds and builds.
class TemplateRegistry {
public:
    using Builder = std::function<void(engine::Node& root)>;

    // An object template: instantiating it builds a new tree in a parent.
    class Template {
    public:
        Template(TemplateName name, Builder builder) : name_(name), builder_(std::move(builder)) {}
        TemplateName Name() const { return name_; }
        // Components wake only once the whole tree is built.
        engine::Node* Instantiate(engine::Node* parent) const;

    private:
        TemplateName name_;
        Builder builder_;
    };

    static TemplateRegistry& Instance();

    // Replaces any builder already registered for the name.
    void Register(TemplateName name, Builder builder);
    // Null for a name with no builder.
    std::shared_ptr<const Template> Find(TemplateName name) const;

private:
    TemplateRegistry();
    std::map<TemplateName, Builder> builders_;
};

}  // namespace glumhop
