/*
 * Maps template names to the functions that build them. The constructor lists the built-in
 * builders, Find wraps one in a Template, and Instantiate runs it on a new child node.
 */
#include "templates/TemplateRegistry.h"

#include "engine/Host.h"
#include "engine/Node.h"
#include "templates/CharacterTemplate.h"
#include "templates/FootholdTemplate.h"
#include "templates/HomingCoinTemplate.h"
#include "templates/NextRoundTemplate.h"

namespace glumhop {

TemplateRegistry& TemplateRegistry::Instance() {
    // Made on the first call, so the built-in builders are listed before a caller can register or
    // find one.
    static TemplateRegistry registry;
    return registry;
}

// Builders are listed here rather than self-registered: object files of a
// static library that nothing references are dropped by the linker.
TemplateRegistry::TemplateRegistry() {
    builders_[TemplateName::Item_Foothold] = &FootholdTemplate::Build;
    builders_[TemplateName::Item_Character] = &CharacterTemplate::Build;
    builders_[TemplateName::InGameUI_NextRound] = &NextRoundTemplate::Build;
    builders_[TemplateName::InGameEffect_Homing_Coin] = &HomingCoinTemplate::Build;
}

void TemplateRegistry::Register(TemplateName name, Builder builder) {
    // Replaces an earlier builder of the same name, built-in ones included.
    builders_[name] = std::move(builder);
}

std::shared_ptr<const TemplateRegistry::Template> TemplateRegistry::Find(TemplateName name) const {
    const auto it = builders_.find(name);
    // An empty builder counts as not found, so a Template from here has something to call.
    if (it == builders_.end() || !it->second) return nullptr;
    return std::make_shared<const Template>(name, it->second);
}

engine::Node* TemplateRegistry::Template::Instantiate(engine::Node* parent) const {
    // The host comes from the parent, so a null parent, or one without a host, gives nullptr.
    engine::Host* host = parent ? parent->GetHost() : nullptr;
    if (!host) return nullptr;
    host->BeginActivationBatch();
    const std::string name(EnumName(name_));
    engine::Node* root = parent ? parent->AddChild(name) : host->CreateNode(name);
    builder_(*root);
    host->EndActivationBatch();
    return root;
}

}  // namespace glumhop
