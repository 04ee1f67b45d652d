#include "app/GameBoot.h"

#include "audio/AudioManager.h"
#include "core/CommonInfo.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "core/SharedEnums.h"
#include "core/StateManager.h"
#include "data/DataManager.h"
#include "data/RecordSaver.h"
#include "data/TableManager.h"
#include "data/UserDataContext.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "gameplay/BackGroundManager.h"
#include "gameplay/PlayField.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationManager.h"
#include "templates/GameTemplates.h"
#include "ui/UIController.h"

namespace glumhop {
namespace {

// Why the game cannot start on this host; empty while it can.
struct StartupShared {
    std::string failure;
};

std::string& Failure(engine::Host& host) {
    return GameSession::Of(host).Get<StartupShared>().failure;
}

// Connects the record and the state machine to the loaded tables. The hooks
// keep the lower pieces free of each other; this is the one place that
// knows them all.
void WireDataHooks() {
    auto table = []() -> const TableContext_Data* {
        auto* tables = TableManager::Instance();
        return tables ? tables->GetData().get() : nullptr;
    };
    DataManager::tableSource() = table;
    UserDataContext::tableData() = table;
    DataManager::captionSource() = [](const std::string& key) {
        auto* tables = TableManager::Instance();
        return tables ? tables->GetCaption(key) : key;
    };
    UserDataContext::floatConstraint() = [](const std::string& name, float defaultValue) {
        float value = defaultValue;
        if (auto* tables = TableManager::Instance())
            tables->GetConstraints(name, value, defaultValue);
        return value;
    };
    StateManager::usedItemIndex() = [] { DataManager::GetData().commonInfo.UsedItemIndex(); };
}

// Opens the player's record and loads the sounds once the tables are in, as
// the start-up controller will do after its loading.
class RecordLoader : public engine::Component {
public:
    void Start() override {
        if (!TableManager::Instance()->GetData()) return;
        DataManager::GetData();
        if (auto* audio = GetHost()->FindObjectOfType<AudioManager>())
            if (audio->soundDict.empty()) audio->Init();
        AnalyticsManager::Instance()->Init();
        NotificationManager::Instance()->Init();
    }
};

// The screen manager on the play field's screen tree; its fields are set
// before it wakes.
void AddScreenManager(engine::Scene& scene, engine::Host& host) {
    host.BeginActivationBatch();
    auto* ui = scene.CreateNode("UIController")->AddComponent<UIController>();
    engine::Node* tree = scene.Find("UIRoot/UI");
    auto anchor = [tree](const char* name) { return tree ? tree->Find(name) : nullptr; };
    ui->UI_BaseParent = anchor("UI_BaseParent");
    ui->InGameUI_NextRound = anchor("InGameUI_NextRound");
    ui->InGameUI_Main = anchor("InGameUI_Main");
    ui->InGameUI_DeathScene = anchor("InGameUI_DeathScene");
    ui->InGameUI_Pause = anchor("InGameUI_Pause");
    ui->InGameUI_Tutorial = anchor("InGameUI_Tutorial");
    ui->InGameUI_ViewAds = anchor("InGameUI_ViewAds");
    ui->shadowObj = anchor("Shadow");
    ui->touchedPanel = scene.Find("UIRoot/TouchPanel");
    // The stage banner is laid with the field; it is the overlay of its name.
    if (auto* bg = host.FindObjectOfType<BackGroundManager>())
        if (bg->nextRoundObj) ui->Adopt(TemplateName::InGameUI_NextRound, bg->nextRoundObj);
    host.EndActivationBatch();
}

}  // namespace

const std::string& StartupFailure(engine::Host& host) {
    return Failure(host);
}

void RegisterGameScenes(engine::Host& host, const engine::AtlasRegistry* atlases) {
    RegisterGameTemplates();
    WireDataHooks();
    host.SetLayoutWidth(CommonInfo::LAYOUT_WIDTH);
    // One world unit is half the 9:16 layout on every shape, so the climb
    // and the falls, in world units, play alike on every phone.
    host.SetLayoutUnitsPerWorldUnit(CommonInfo::BASE_SCREEN_HEIGHT * 0.5f);
    // Wider than 3:4 is no phone shape: those screens are classified 9:16
    // and show the 9:16 layout letterboxed.
    host.SetWidestLayout(GameManager::kWidestPortraitAspect,
                         static_cast<float>(CommonInfo::BASE_SCREEN_HEIGHT));
    // The layout height the game reads is the start-up controller's shape.
    // The source is process-wide, so it asks for the host of the frame
    // running rather than keep one that may be gone.
    QXUtil::SetResolutionSource([] {
        const engine::Host* h = engine::Host::Current();
        if (auto* game = h ? h->FindObjectOfType<GameManager>() : nullptr)
            return game->currentResolution;
        if (!h || h->ScreenHeight() <= 0) return ResolutionType::resolution_9v16;
        return GameManager::ResolutionOfAspect(static_cast<float>(h->ScreenWidth()) /
                                               static_cast<float>(h->ScreenHeight()));
    });
    host.RegisterScene("Title", [](engine::Scene&, engine::Host&) {});
    host.RegisterScene("Main", [atlases](engine::Scene& scene, engine::Host& sceneHost) {
        // The start-up controller classifies the screen before anything is
        // laid out; it lives on across scenes.
        // (It may wake only once the scene is whole, so it is asked now.)
        if (!sceneHost.FindObjectOfType<GameManager>())
            scene.CreateNode("GameManager")->AddComponent<GameManager>()->CheckResolution();
        // The table manager first, and the tables loaded now, before anything
        // is laid out: without them a fresh record would be built bare (no
        // character, no quests, the tutorial cleared) and saved over the
        // player's. So on a failed load nothing that plays or touches the
        // record is made.
        auto* tables = scene.CreateNode("TableManager")->AddComponent<TableManager>();
        if (!tables->SetLocalData()) {
            Failure(sceneHost) = tables->LoadError();
            return;
        }
        scene.CreateNode("StateManager")->AddComponent<StateManager>();
        // The sound bank lives on across scenes, like the start-up controller.
        if (!sceneHost.FindObjectOfType<AudioManager>())
            scene.CreateNode("AudioManager")->AddComponent<AudioManager>();
        // The advert façade too; its network starts with the game.
        if (!sceneHost.FindObjectOfType<ADManager>())
            scene.CreateNode("ADManager")->AddComponent<ADManager>()->Init_AdNetwork();
        // Analytics listens from the start, so no run's start goes unseen.
        if (!sceneHost.FindObjectOfType<AnalyticsManager>())
            scene.CreateNode("AnalyticsManager")->AddComponent<AnalyticsManager>();
        if (!sceneHost.FindObjectOfType<NotificationManager>())
            scene.CreateNode("NotificationManager")->AddComponent<NotificationManager>();
        engine::Node* record = scene.CreateNode("UserRecord");
        record->AddComponent<RecordSaver>();
        record->AddComponent<RecordLoader>();
        BuildPlayField(scene, sceneHost, atlases);
        AddScreenManager(scene, sceneHost);
    });
}

const char* FirstSceneName() {
    return "Main";
}

}  // namespace glumhop
