/*
 * Keeps one builder per template name and makes node trees from them. Registering a name again
 * replaces its builder, and Find returns null for an unknown name or an empty builder.
 */
#include "data/TemplateRegistry.h"

#include "engine/Host.h"
#include "engine/Node.h"

namespace glumhop {

TemplateRegistry& TemplateRegistry::Instance() {
    static TemplateRegistry registry;
    return registry;
}

TemplateRegistry::TemplateRegistry() = default;

void TemplateRegistry::Register(TemplateName name, Builder builder) {
    builders_[name] = std::move(builder);
}

std::shared_ptr<const TemplateRegistry::Template> TemplateRegistry::Find(TemplateName name) const {
    const auto it = builders_.find(name);
    if (it == builders_.end() || !it->second) return nullptr;
    return std::make_shared<const Template>(name, it->second);
}

engine::Node* TemplateRegistry::Template::Instantiate(engine::Node* parent) const {
    engine::Host* host = parent ? parent->GetHost() : nullptr;
    if (!host) return nullptr;
    // The batch stays open while the root is created and the builder fills it, so the tree is
    // complete before the batch ends.
    host->BeginActivationBatch();
    const std::string name(EnumName(name_));
    engine::Node* root = parent ? parent->AddChild(name) : host->CreateNode(name);
    builder_(*root);
    host->EndActivationBatch();
    return root;
}

}  // namespace glumhop
