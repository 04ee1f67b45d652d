/*
 * Sends, after a delay, the events that an absent screen would have sent, and builds a bare lobby
 * node. The delayed calls are scheduled on the owner component. UIController calls these functions
 * and also handles the events they send, so the flow returns to it as if the screen had been
 * there.
 */
#include "ui/ScreenStandIns.h"

#include "core/CommonInfo.h"
#include "core/GameEventHandler.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/Component.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace glumhop::screen_stand_ins {

namespace {
// The lobby hides itself as a run starts, however it was started.
class LobbyStandIn : public GameEventHandler {
public:
    void Awake() override { RegisterGameEvent(GameEventType::ChangeState); }
    void HandleGameEvent(GameEvent& ge) override {
        if (ge.event_type != GameEventType::ChangeState) return;
        if (std::get<0>(ReadEventArgs<GameEventType::ChangeState>(ge)).currentState ==
            GameState::Ready)
            GetNode()->SetActive(false);
    }
};
}  // namespace

void EndRunWithoutDeathScene(engine::Component& owner) {
    owner.Invoke("EndRunWithoutDeathScene", kScreenSeconds, [] {
        QXUtil::Send<GameEventType::DeathScene_End>();
        QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_Main);
    });
}

void CancelEndRun(engine::Component& owner) {
    // The name must match the string given to Invoke above, or the pending end of the run is not
    // stopped.
    owner.CancelInvoke("EndRunWithoutDeathScene");
}

void CloseMissingGameOver(engine::Component& owner, bool endDeathScene) {
    owner.Invoke("CloseMissingGameOver", kScreenSeconds, [endDeathScene] {
        // UIController::CloseUI ignores the close while the state is not Init, so DeathScene_End,
        // which brings Init back, has to go first.
        if (endDeathScene) QXUtil::Send<GameEventType::DeathScene_End>();
        QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_GameOver);
    });
}

void DeclineMissingReviveOffer(engine::Component& owner) {
    owner.Invoke("DeclineMissingReviveOffer", 0.0,
                 [] { QXUtil::Send<GameEventType::Choose_Revive>(false); });
}

engine::Node* MakeLobbyStartButton(engine::Node& parent) {
    engine::Host* host = parent.GetHost();
    engine::Node* lobby = parent.AddChild("UI_Main");
    engine::Node* start = lobby->AddChild("StartButton");
    auto* box = start->AddComponent<engine::Widget>();
    box->width = CommonInfo::LAYOUT_WIDTH;
    box->height = host ? host->LayoutHeight() : 1280.0f;
    box->alpha = 0.0f;
    box->depth = 100;
    lobby->AddComponent<LobbyStandIn>();
    start->AddComponent<engine::Button>()->AddOnClick([] {
        // Stage info is initialised before the start event goes out, so the event's handlers find
        // it ready.
        DataManager::GetData().commonInfo.InitStageInfo();
        QXUtil::Send<GameEventType::OnClickButton_GameStart>();
    });
    // Set after the children are added, so the layer reaches the button too.
    lobby->SetLayerRecursively(parent.Layer());
    // Handed over hidden; UIController::Show activates it.
    lobby->SetActive(false);
    return lobby;
}

}  // namespace glumhop::screen_stand_ins
