#include "templates/GameTemplates.h"

#include "data/TemplateRegistry.h"
#include "templates/CharacterTemplate.h"
#include "templates/FootholdTemplate.h"
#include "templates/HomingCoinTemplate.h"
#include "templates/NextRoundTemplate.h"
#include "templates/UI_MainTemplate.h"

namespace glumhop {

void RegisterGameTemplates() {
    TemplateRegistry& registry = TemplateRegistry::Instance();
    registry.Register(TemplateName::Item_Foothold, &FootholdTemplate::Build);
    registry.Register(TemplateName::Item_Character, &CharacterTemplate::Build);
    registry.Register(TemplateName::InGameUI_NextRound, &NextRoundTemplate::Build);
    registry.Register(TemplateName::InGameEffect_Homing_Coin, &HomingCoinTemplate::Build);
    registry.Register(TemplateName::UI_Main, &UI_MainTemplate::Build);
}

}  // namespace glumhop
