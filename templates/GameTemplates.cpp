#include "templates/GameTemplates.h"

#include "data/TemplateRegistry.h"
#include "templates/CharacterTemplate.h"
#include "templates/FootholdTemplate.h"
#include "templates/HomingCoinTemplate.h"
#include "templates/InGameUI_MainTemplate.h"
#include "templates/InGameUI_PauseTemplate.h"
#include "templates/InGameUI_TutorialTemplate.h"
#include "templates/NextRoundTemplate.h"

namespace glumhop {

void RegisterGameTemplates() {
    TemplateRegistry& registry = TemplateRegistry::Instance();
    registry.Register(TemplateName::Item_Foothold, &FootholdTemplate::Build);
    registry.Register(TemplateName::Item_Character, &CharacterTemplate::Build);
    registry.Register(TemplateName::InGameUI_NextRound, &NextRoundTemplate::Build);
    registry.Register(TemplateName::InGameEffect_Homing_Coin, &HomingCoinTemplate::Build);
    registry.Register(TemplateName::InGameUI_Main, &InGameUI_MainTemplate::Build);
    registry.Register(TemplateName::InGameUI_Pause, &InGameUI_PauseTemplate::Build);
    registry.Register(TemplateName::InGameUI_Tutorial, &InGameUI_TutorialTemplate::Build);
}

}  // namespace glumhop
