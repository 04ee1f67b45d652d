#include "app/GameBoot.h"

#include <chrono>
#include <thread>

#include "audio/AudioManager.h"
#include "core/CommonInfo.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "core/SharedEnums.h"
#include "core/StateManager.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/TemplateRegistry.h"
#include "data/UserDataContext.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIRoot.h"
#include "gameplay/BackGroundManager.h"
#include "gameplay/PlayField.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationManager.h"
#include "templates/GameTemplates.h"
#include "ui/TitleLoadingView.h"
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
    UserDataContext::shopAdTime() = []() -> std::optional<int> {
        const auto& version = GameManager::version();
        return version ? std::optional<int>(version->Shop_Ad_Time) : std::nullopt;
    };
}

// What the start-up controller drives in the layers above it.
void WireStartupHooks() {
    GameManager::Hooks& hooks = GameManager::hooks();
    hooks.initAdverts = [] {
        engine::Host* host = engine::Host::Current();
        if (!host || host->FindObjectOfType<ADManager>()) return;
        host->PersistentScene()
            ->CreateNode("ADManager")
            ->AddComponent<ADManager>()
            ->Init_AdNetwork();
    };
    hooks.subscribeBundles = [](std::function<void(bool)> listener) {
        return AssetBundleManager::OnCompleteAssetBundle().AddListener(std::move(listener));
    };
    hooks.unsubscribeBundles = [](int handle) {
        AssetBundleManager::OnCompleteAssetBundle().RemoveListener(handle);
    };
    hooks.startDownload = [] { AssetBundleManager::Instance()->StartDownload(); };
    hooks.bundleError = []() -> std::string {
        auto* bundles = AssetBundleManager::Instance();
        return bundles ? bundles->LoadError() : std::string();
    };
    hooks.initTables = [](std::string& why) {
        TableManager::SetAssetBundleInit(true);
        TableManager* tables = TableManager::Instance();
        if (tables->Init()) return true;
        why = tables->LoadError();
        return false;
    };
    hooks.initAudio = [] {
        engine::Host* host = engine::Host::Current();
        auto* audio = host->FindObjectOfType<AudioManager>();
        if (!audio)
            audio =
                host->PersistentScene()->CreateNode("AudioManager")->AddComponent<AudioManager>();
        audio->Init();
    };
    // Analytics and the local notifications live in "Main" (they listen to
    // its bus): their inits follow, in this order, as "Main" opens the record
    // (RecordLoader below), and nothing they would see happens before that.
    hooks.initAnalytics = [] {};
    hooks.initNotifications = [] {};
    hooks.countGameOver = [] { ++DataManager::GetData().commonInfo.UserDieCount; };
    hooks.showInterstitial = [] {
        if (auto* ads = ADManager::Instance()) ads->ViewInterstitail();
    };
    hooks.hasRecord = [] { return !DataManager::IsNull(); };
    hooks.saveRecord = [] { DataManager::SetUserData(); };
}

// The launch scene: the title, with the download's progress and the line
// that says the tables did not load, drawn by a camera of its own; and the
// start-up controller, which takes the game on to "Main".
void BuildTitleScene(engine::Scene& scene, engine::Host& host) {
    constexpr int kUILayer = 5;
    host.BeginActivationBatch();
    engine::Node* root = scene.Root()->AddChild("UIRoot");
    root->AddComponent<engine::UIRoot>();
    auto* camera = root->AddChild("UICamera")->AddComponent<engine::Camera>();
    camera->depth = 10.0f;
    camera->cullingMask = 1u << kUILayer;
    // The whole layout of this screen's shape, as the play field's UI camera
    // shows it: the title fills a 3:4 or 9:19.5 screen too.
    camera->orthographicSize = host.FullViewSize();
    engine::Node* ui = root->AddChild("UI");
    if (auto title = TemplateRegistry::Instance().Find(TemplateName::UI_Title))
        title->Instantiate(ui)->SetName("UI_Title");
    engine::Node* loading = ui->AddChild("TitleLoading");
    // Drawn above the title's own panel (its TemplateName value, 2000).
    loading->AddComponent<engine::Panel>()->depth = static_cast<int>(TemplateName::UI_Title) + 1;
    auto* view = loading->AddComponent<TitleLoadingView>();
    const float bottom = -host.LayoutHeight() / 2.0f;

    engine::Node* progress = loading->AddChild("Progress");
    progress->SetLocalPosition({0.0f, bottom + 220.0f, 0.0f});
    auto* track = progress->AddChild("Track")->AddComponent<engine::Sprite>();
    track->atlasName = "Title";
    track->spriteName = "plain";
    track->type = engine::Sprite::Type::Sliced;
    track->width = 520.0f;
    track->height = 28.0f;
    track->color = {0.08f, 0.16f, 0.32f, 0.8f};
    track->depth = 1;
    auto* fill = progress->AddChild("Fill")->AddComponent<engine::Sprite>();
    fill->atlasName = "Title";
    fill->spriteName = "plain";
    fill->type = engine::Sprite::Type::Filled;
    fill->width = 512.0f;
    fill->height = 20.0f;
    fill->color = {1.0f, 0.84f, 0.3f, 1.0f};
    fill->depth = 2;
    auto* bar = progress->AddComponent<engine::ProgressBar>();
    bar->SetForeground(fill);
    engine::Node* bytes = progress->AddChild("Bytes");
    bytes->SetLocalPosition({0.0f, -48.0f, 0.0f});
    auto* bytesLabel = bytes->AddComponent<engine::Label>();
    bytesLabel->width = 520.0f;
    bytesLabel->height = 40.0f;
    bytesLabel->fontSize = 28;
    // Outlined like the failure line, to read over the title's pale sky.
    bytesLabel->effect = engine::Label::Effect::Outline;
    bytesLabel->depth = 3;
    progress->SetActive(false);

    engine::Node* failure = loading->AddChild("Failure");
    failure->SetLocalPosition({0.0f, bottom + 200.0f, 0.0f});
    auto* failureLabel = failure->AddComponent<engine::Label>();
    failureLabel->width = 680.0f;
    failureLabel->height = 48.0f;
    failureLabel->fontSize = 28;
    failureLabel->effect = engine::Label::Effect::Outline;
    failureLabel->depth = 3;
    failure->SetActive(false);

    view->progressBar = bar;
    view->bytesLabel = bytesLabel;
    view->failureLabel = failureLabel;
    ui->SetLayerRecursively(kUILayer);
    scene.CreateNode("GameManager")->AddComponent<GameManager>();
    host.EndActivationBatch();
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

std::string StartupFailure(engine::Host& host) {
    if (!Failure(host).empty()) return Failure(host);
    if (const auto* game = host.FindObjectOfType<GameManager>()) return game->StartupFailure();
    return {};
}

bool IsWaitingOnNetwork(engine::Host& host) {
    const auto* game = host.FindObjectOfType<GameManager>();
    const auto* bundles = host.FindObjectOfType<AssetBundleManager>();
    return (game && game->IsCheckInFlight()) || (bundles && bundles->IsRequestInFlight());
}

void WaitForNetwork(engine::Host& host) {
    while (IsWaitingOnNetwork(host)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void RegisterGameScenes(engine::Host& host, const engine::AtlasRegistry* atlases) {
    RegisterGameTemplates();
    WireDataHooks();
    WireStartupHooks();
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
    host.RegisterScene("Title", BuildTitleScene);
    host.RegisterScene("Main", [atlases](engine::Scene& scene, engine::Host& sceneHost) {
        // The start-up controller classifies the screen before anything is
        // laid out; it lives on across scenes.
        // (It may wake only once the scene is whole, so it is asked now.)
        if (!sceneHost.FindObjectOfType<GameManager>())
            scene.CreateNode("GameManager")->AddComponent<GameManager>()->CheckResolution();
        // The tables before anything is laid out: without them a fresh record
        // would be built bare (no character, no quests, the tutorial cleared)
        // and saved over the player's. So on a failed load nothing that plays
        // or touches the record is made. From the title they are in already;
        // a start straight in "Main" reads the packaged ones.
        auto* tables = sceneHost.FindObjectOfType<TableManager>();
        if (!tables) tables = scene.CreateNode("TableManager")->AddComponent<TableManager>();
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
        // The start-up controller saves it on background and quit.
        scene.CreateNode("UserRecord")->AddComponent<RecordLoader>();
        BuildPlayField(scene, sceneHost, atlases);
        AddScreenManager(scene, sceneHost);
    });
}

const char* FirstSceneName() {
    return "Title";
}

}  // namespace glumhop
