/*
 * Ties each TemplateName to the static function that builds that object's tree, so that objects
 * can be looked up by name in the TemplateRegistry without their template headers. The same pass
 * installs two hooks that bypass the registry: the presenter for advert breaks and the play-games
 * windows. No object is built here; only function addresses are handed over.
 */
#include "templates/GameTemplates.h"

#include "data/TemplateRegistry.h"
#include "templates/CharacterTemplate.h"
#include "templates/FootholdTemplate.h"
#include "services/LocalAdNetwork.h"
#include "templates/AdvertBreakTemplate.h"
#include "templates/HomingCoinTemplate.h"
#include "templates/InGameUI_DeathSceneTemplate.h"
#include "templates/InGameUI_ViewAdsTemplate.h"
#include "templates/InGameUI_MainTemplate.h"
#include "templates/InGameUI_PauseTemplate.h"
#include "templates/InGameUI_TutorialTemplate.h"
#include "templates/NextRoundTemplate.h"
#include "templates/UI_AlertMessageTemplate.h"
#include "templates/UI_GameOverTemplate.h"
#include "templates/UI_GameQuitTemplate.h"
#include "templates/UI_TitleTemplate.h"
#include "templates/UI_MainTemplate.h"
#include "templates/UI_ChestOddsTemplate.h"
#include "templates/UI_ConfigTemplate.h"
#include "templates/UI_CreditTemplate.h"
#include "templates/UI_IntroTemplate.h"
#include "templates/UI_ControlsTemplate.h"
#include "templates/Item_CharacterListTemplate.h"
#include "templates/UI_ShopTemplate.h"
#include "templates/UI_RateAPPTemplate.h"
#include "templates/UI_QuestTemplate.h"
#include "templates/UI_CurrencyTemplate.h"
#include "templates/PlayGamesTemplates.h"
#include "templates/UI_CloudAlarmTemplate.h"
#include "templates/UI_CloudTemplate.h"

namespace glumhop {

void RegisterGameTemplates() {
    TemplateRegistry& registry = TemplateRegistry::Instance();
    // Each call uses a different key and none depends on another, so the order of the
    // registrations has no effect.
    registry.Register(TemplateName::Item_Foothold, &FootholdTemplate::Build);
    registry.Register(TemplateName::Item_Character, &CharacterTemplate::Build);
    registry.Register(TemplateName::InGameUI_NextRound, &NextRoundTemplate::Build);
    // The enumerator and the class are spelled differently here, so a search for one does not find
    // the other.
    registry.Register(TemplateName::InGameEffect_Homing_Coin, &HomingCoinTemplate::Build);
    registry.Register(TemplateName::InGameUI_DeathScene, &InGameUI_DeathSceneTemplate::Build);
    // This overlay is an ordinary registered template. The break card set up next is handed over
    // as a Present function instead, because the advert network calls it directly.
    registry.Register(TemplateName::InGameUI_ViewAds, &InGameUI_ViewAdsTemplate::Build);
    // The desktop's advert network shows its breaks on this card.
    LocalAdNetwork::SetBreakPresenter(&AdvertBreakTemplate::Present);
    registry.Register(TemplateName::UI_Title, &UI_TitleTemplate::Build);
    registry.Register(TemplateName::UI_GameQuit, &UI_GameQuitTemplate::Build);
    registry.Register(TemplateName::UI_AlertMessage, &UI_AlertMessageTemplate::Build);
    // UI_Main and InGameUI_Main are separate screens with separate builders. The builders are all
    // passed in the same way, so a swapped pair would still compile and only show up as the wrong
    // screen at run time.
    registry.Register(TemplateName::UI_Main, &UI_MainTemplate::Build);
    registry.Register(TemplateName::InGameUI_Main, &InGameUI_MainTemplate::Build);
    registry.Register(TemplateName::InGameUI_Pause, &InGameUI_PauseTemplate::Build);
    registry.Register(TemplateName::InGameUI_Tutorial, &InGameUI_TutorialTemplate::Build);
    registry.Register(TemplateName::UI_GameOver, &UI_GameOverTemplate::Build);
    registry.Register(TemplateName::UI_Config, &UI_ConfigTemplate::Build);
    registry.Register(TemplateName::UI_ChestOdds, &UI_ChestOddsTemplate::Build);
    registry.Register(TemplateName::UI_Credit, &UI_CreditTemplate::Build);
    registry.Register(TemplateName::UI_Intro, &UI_IntroTemplate::Build);
    registry.Register(TemplateName::UI_Controls, &UI_ControlsTemplate::Build);
    registry.Register(TemplateName::Item_CharacterList, &Item_CharacterListTemplate::Build);
    registry.Register(TemplateName::UI_Shop, &UI_ShopTemplate::Build);
    registry.Register(TemplateName::UI_RateAPP, &UI_RateAPPTemplate::Build);
    registry.Register(TemplateName::UI_Quest, &UI_QuestTemplate::Build);
    registry.Register(TemplateName::UI_Currency, &UI_CurrencyTemplate::Build);
    registry.Register(TemplateName::UI_CloudAlarm, &UI_CloudAlarmTemplate::Build);
    // A new template needs its header included above, its own TemplateName and a line in this
    // list.
    registry.Register(TemplateName::UI_Cloud, &UI_CloudTemplate::Build);
    // The desktop's play-games service shows its own windows through these.
    PlayGamesTemplates::Install();
}

}  // namespace glumhop
