#include "ui/UIController.h"

#include <memory>
#include <string>

#include "core/EnumNames.h"
#include "core/GameSession.h"
#include "core/KeyBindings.h"
#include "core/QXUtil.h"
#include "core/SoundKeys.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "engine/Host.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_Foothold.h"
#include "services/GameServiceManager.h"
#include "ui/DeathMusicDip.h"
#include "ui/FocusNavigator.h"
#include "ui/InGameUI_DeathScene.h"
#include "ui/ScreenStandIns.h"
#include "ui/UI_PlayGamesBoard.h"
#include "ui/UI_PlayGamesSignIn.h"

namespace glumhop {

namespace {
// The bonus-life boost: one free revive a run.
constexpr int kBonusLifeBoost = 2;

// Lives in the GameSession, not in the controller, so the static accessors below reach it without
// an instance. They return references, through which callers can also write.
struct UIControllerShared {
    bool isCurrentDeathScene = false;
    UIController::GameOverFlags gameOver;
    bool introSkipped = false;
};

// Matches anywhere in the name, so InGameUI_Pause passes as well as UI_Main.
bool IsScreen(TemplateName name) {
    return EnumName(name).find("UI_") != std::string_view::npos;
}

void SetShown(engine::Node* node, bool shown) {
    if (!node) return;
    // Labels whose text was set when the screen was made follow a text size
    // chosen since.
    if (shown) QXUtil::ApplyTextSize(node);
    node->SetActive(shown);
}
}  // namespace

bool& UIController::isCurrentDeathScene() {
    return GameSession::Current().Get<UIControllerShared>().isCurrentDeathScene;
}

UIController::GameOverFlags& UIController::gameOverFlags() {
    return GameSession::Current().Get<UIControllerShared>().gameOver;
}

bool& UIController::introSkipped(engine::Host& host) {
    return GameSession::Of(host).Get<UIControllerShared>().introSkipped;
}

void UIController::Awake() {
    // Whatever opens the screens also lets the keyboard reach their buttons.
    if (!GetNode()->GetComponent<FocusNavigator>()) GetNode()->AddComponent<FocusNavigator>();
    // Whoever ends the run also turns the music down for the death.
    if (!GetNode()->GetComponent<DeathMusicDip>()) GetNode()->AddComponent<DeathMusicDip>();
    // Each kind here has its case in HandleGameEvent; a new case needs its kind added to this list
    // as well.
    for (GameEventType kind :
         {GameEventType::ChangeState, GameEventType::OnClickButton_GameStart,
          GameEventType::Dead_Character, GameEventType::View_UI, GameEventType::Close_UI,
          GameEventType::DeathScene_Start, GameEventType::DeathScene_End,
          GameEventType::InGame_Pause, GameEventType::Complete_Tutorial,
          GameEventType::Choose_Revive, GameEventType::GameOver_MainAnimation_Start,
          GameEventType::UI_View_Complete, GameEventType::UI_Hide})
        RegisterGameEvent(kind);
    SetNextRound();
    SetBlur(false);
    // The alert stays shown from now on, never stacked.
    SetShown(GetObject(TemplateName::UI_AlertMessage), true);
    SetShown(InGameUI_Combo, false);
    if (auto* tables = TableManager::Instance())
        tables->GetConstraints("rate_app_count", apprateUI_ViewCount, 5);
}

void UIController::Start() {
    StartRoutine("StartSequence", StartSequence());
}

engine::Routine UIController::StartSequence() {
    SetShown(touchedPanel, false);
    QXUtil::Send<GameEventType::PlaySound>(std::string(sound_key::kTitleTap));
    SetShown(GetObject(TemplateName::UI_Title), true);
    // The answer may come after this screen is gone (a scene load).
    auto signedIn = std::make_shared<bool>(false);
    // The answer's value is ignored, so a sign-in answered with false goes on to the game too. The
    // lambda holds its own share of the flag, so a late answer writes to live memory even when the
    // routine is gone.
    if (GameServiceManager* gsm = GameServiceManager::Instance()) {
        gsm->Login([signedIn](bool) { *signedIn = true; });
    } else {
        *signedIn = true;
    }
    while (!*signedIn) co_await engine::NextFrame{};
    SetShown(GetObject(TemplateName::UI_Title), false);
    QXUtil::Send<GameEventType::PlaySound>(std::string(sound_key::kLobbyMusic));
    // The intro is activated without being stacked. Its Close_UI later sets isIntroEnd and puts
    // the lobby at the bottom of the stack.
    engine::Node* intro =
        DataManager::GetData().commonInfo.GetViewIntro() && !introSkipped(*GetHost())
            ? GetObject(TemplateName::UI_Intro)
            : nullptr;
    if (intro) {
        intro->SetActive(true);
    } else {
        // Without the intro's screen the first start goes to the lobby.
        ViewUI(TemplateName::UI_Main);
        // From here the back and pause keys act on the game; before it back sends Intro_Escape and
        // pause does nothing.
        isIntroEnd = true;
    }
    co_await engine::NextFrame{};
    QXUtil::Send<GameEventType::OnView_Main>();
}

// Returns the cached screen or makes it, so a lookup can have the side effect of instantiating. A
// null result is not cached: a template that loads later is found on the next call.
engine::Node* UIController::GetObject(TemplateName name) {
    auto it = objectDict.find(name);
    if (it == objectDict.end()) {
        engine::Node* parent = nullptr;
        // Names from 100 up share one parent; a lower one needs its case below, or it has no
        // parent and yields null.
        if (static_cast<int>(name) >= 100) {
            parent = UI_BaseParent;
        } else {
            switch (name) {
                case TemplateName::InGameUI_NextRound:
                    parent = InGameUI_NextRound;
                    break;
                case TemplateName::InGameUI_Main:
                    parent = InGameUI_Main;
                    break;
                case TemplateName::InGameUI_DeathScene:
                    parent = InGameUI_DeathScene;
                    break;
                case TemplateName::InGameUI_Pause:
                    parent = InGameUI_Pause;
                    break;
                case TemplateName::InGameUI_Tutorial:
                    parent = InGameUI_Tutorial;
                    break;
                case TemplateName::InGameUI_ViewAds:
                    parent = InGameUI_ViewAds;
                    break;
                default:
                    break;
            }
        }
        if (!parent) return nullptr;
        auto* bundles = AssetBundleManager::Instance();
        auto tmpl = bundles ? bundles->Load_Template(name) : nullptr;
        engine::Node* made = nullptr;
        if (tmpl) {
            made = tmpl->Instantiate(parent);
            // Drawn by the camera that draws its parent.
            if (made) made->SetLayerRecursively(parent->Layer());
        } else if (name == TemplateName::UI_Main) {
            made = screen_stand_ins::MakeLobbyStartButton(*parent);
        }
        if (!made) return nullptr;
        it = objectDict.emplace(name, made).first;
    }
    if (!it->second) return nullptr;
    // Done on cached screens too, so one that was moved goes back to its parent's origin at each
    // lookup.
    it->second->SetLocalPosition({0.0f, 0.0f, 0.0f});
    return it->second;
}

// Hiding goes through GetObject as well, so a screen not made yet is instantiated just to be
// hidden.
void UIController::Show(TemplateName name, bool shown) {
    SetShown(GetObject(name), shown);
}

void UIController::SetBlur(bool isEnable) {
    // The game has no blur filter; the dimming overlay alone marks a dialog.
    SetShown(shadowObj, isEnable);
}

void UIController::SetNextRound() {
    // The banner shows and hides itself as the stages change; it is only
    // made sure to exist here.
    GetObject(TemplateName::InGameUI_NextRound);
}

void UIController::ViewUI(TemplateName name) {
    if (!IsScreen(name)) return;
    // While the death scene flag is set, the currency screen and the game-over screen replace each
    // other outside the normal push, so going back and forth does not grow the stack.
    if (isCurrentDeathScene()) {
        if (name == TemplateName::UI_Currency) {
            Show(TemplateName::UI_Currency, true);
            Show(TemplateName::UI_GameOver, false);
            return;
        }
        if (name == TemplateName::UI_GameOver) {
            // The lobby is put underneath although it is not shown, so that CloseUI later pops
            // UI_GameOver and finds UI_Main to show.
            stackWindows = {TemplateName::UI_Main, TemplateName::UI_GameOver};
            Show(TemplateName::UI_Currency, false);
            Show(TemplateName::UI_GameOver, true);
            return;
        }
    }
    stackWindows.push_back(name);
    if (stackWindows.size() < 2) {
        SetBlur(false);
    } else {
        SetBlur(true);
        // Hiding comes before showing, so a name pushed on top of itself still ends up shown. With
        // {UI_Main} and UI_Currency pushed, the blur goes on, UI_Main is hidden and UI_Currency
        // shown.
        Show(stackWindows[stackWindows.size() - 2], false);
    }
    Show(stackWindows.back(), true);
}

void UIController::CloseUI(TemplateName name) {
    if (!IsScreen(name)) return;
    // In the death scene the currency screen is not pushed, so leaving it means showing the
    // game-over screen again, not popping.
    if (name == TemplateName::UI_Currency && isCurrentDeathScene()) {
        ViewUI(TemplateName::UI_GameOver);
        return;
    }
    if (name == TemplateName::UI_Intro) {
        isIntroEnd = true;
        Show(TemplateName::UI_Intro, false);
        ViewUI(TemplateName::UI_Main);
        return;
    }
    // Resumes what OnChangeState held back: the death scene is shown when the rating dialog
    // closes.
    if (name == TemplateName::UI_RateAPP) {
        SetBlur(false);
        Show(TemplateName::UI_RateAPP, false);
        Show(TemplateName::InGameUI_DeathScene, true);
        return;
    }
    // A close outside Init is dropped, which is why the end of a run must bring the state back to
    // Init before it sends Close_UI.
    if (currentState != GameState::Init || stackWindows.empty()) return;
    // The top screen is the one closed, whatever the name says.
    if (stackWindows.size() >= 2) {
        Show(stackWindows.back(), false);
        Show(stackWindows[stackWindows.size() - 2], true);
        stackWindows.pop_back();
        if (stackWindows.size() == 1) SetBlur(false);
    } else {
        // Closing the lobby asks whether to quit.
        SetBlur(true);
        // Read before the push, since back() then names the quit dialog. That dialog is stacked
        // like the others, so closing it takes the branch above and returns to the lobby.
        const TemplateName lobby = stackWindows.back();
        stackWindows.push_back(TemplateName::UI_GameQuit);
        Show(lobby, false);
        Show(TemplateName::UI_GameQuit, true);
    }
}

void UIController::Update() {
    bool back = false, pause = false;
    const auto& keys = GetHost()->GetInput().Keys();
    if (keys.empty()) return;
    // A screen listening for a key to bind takes every key itself.
    if (UIMaster* top = UIMaster::TopScreen(*GetHost()); top && top->CapturesKeys()) return;
    const KeyBindings& bindings = KeyBindings::Current();
    for (engine::Key k : keys) {
        back = back || bindings.Is(InputAction::Back, k);
        pause = pause || bindings.Is(InputAction::Pause, k);
    }
    if (back) {
        OnBackKey();
    } else if (pause) {
        OnPauseKey();
    }
}

// The pause keys (P and a pad's Start unless rebound) pause and resumes a run, and does nothing else.
void UIController::OnPauseKey() {
    if (!isIntroEnd || waitChooseRevive) return;
    if (currentState != GameState::InPlay_Idle && currentState != GameState::InPlay_Jumping) return;
    if (DataManager::GetData().commonInfo.GetEnableTutorial()) return;
    // The current time scale decides the direction: at 1 this sends true and OnPause sets 0, so
    // the next press sends false and resumes.
    QXUtil::Send<GameEventType::InGame_Pause>(GetHost()->GetTime().timeScale != 0.0f);
}

void UIController::OnBackKey() {
    // The play-games service's own windows take the back key themselves.
    if (GetHost()->FindObjectOfType<UI_PlayGamesSignIn>() ||
        GetHost()->FindObjectOfType<UI_PlayGamesBoard>())
        return;
    if (!isIntroEnd) {
        QXUtil::Send<GameEventType::Intro_Escape>();
        return;
    }
    if (currentState == GameState::Init) {
        // Back is ignored while the game-over animation plays. Otherwise it closes the top screen,
        // and with the lobby alone on the stack that opens the quit dialog.
        if (!gameOverFlags().isMainAnimationPlaying && !stackWindows.empty())
            CloseUI(stackWindows.back());
        return;
    }
    if (DataManager::GetData().commonInfo.GetEnableTutorial()) return;
    // Tested before the play states, so that back declines a pending offer instead of pausing the
    // run behind it.
    if (waitChooseRevive) {
        QXUtil::Send<GameEventType::Choose_Revive>(false);
        return;
    }
    if (currentState == GameState::InPlay_Idle || currentState == GameState::InPlay_Jumping)
        QXUtil::Send<GameEventType::InGame_Pause>(GetHost()->GetTime().timeScale != 0.0f);
}

void UIController::OnPause(bool paused) {
    SetBlur(paused);
    Show(TemplateName::InGameUI_Main, !paused);
    SetShown(touchedPanel, !paused);
    Show(TemplateName::InGameUI_Pause, paused);
    // OnPauseKey and OnBackKey read this scale to tell paused from running, so it has to follow
    // the pause screen.
    GetHost()->SetTimeScale(paused ? 0.0f : 1.0f);
}

void UIController::OnChangeState(const GameStateInfo& info) {
    currentState = info.currentState;
    switch (currentState) {
        case GameState::Init:
            // After a game over the lobby comes back through Close_UI or View_UI, so opening it
            // here as well would stack it twice. Before the intro has ended, StartSequence opens
            // the first screen and nothing happens here.
            if (isGameOver) {
                QXUtil::Send<GameEventType::PlaySound>(std::string(sound_key::kLobbyMusic));
            } else if (isIntroEnd) {
                QXUtil::Send<GameEventType::PlaySound>(std::string(sound_key::kLobbyMusic));
                ViewUI(TemplateName::UI_Main);
            }
            break;
        case GameState::GameOver: {
            isRetryGame = false;
            isReviveItem = false;
            isGameOver = true;
            SetShown(touchedPanel, false);
            Show(TemplateName::InGameUI_Main, false);
            // True means no dialog: the preference is already there or too few runs were played.
            // With apprateUI_ViewCount at 5, a playing count of 4 skips the dialog and 5 lets it
            // through.
            const bool rated =
                QXUtil::Prefs_HasKey(PrefsKey::AppRate) ||
                DataManager::GetData().achievementInfo.GetPlayingCount() < apprateUI_ViewCount;
            engine::Node* rate = rated ? nullptr : GetObject(TemplateName::UI_RateAPP);
            if (rate) {
                // The death scene waits for the dialog's close.
                SetBlur(true);
                rate->SetActive(true);
                break;
            }
            // Without a rate dialog to show, the death scene plays at once.
            if (engine::Node* scene = GetObject(TemplateName::InGameUI_DeathScene))
                scene->SetActive(true);
            else
                screen_stand_ins::EndRunWithoutDeathScene(*this);
        } break;
        case GameState::Ready:
            SetBlur(false);
            SetShown(touchedPanel, true);
            Show(TemplateName::InGameUI_Main, true);
            break;
        case GameState::InPlay_Idle:
            // Without the tutorial's overlay the field stays touchable, so
            // the tutorial's hops can still be made.
            if (info.beforeState == GameState::Ready &&
                DataManager::GetData().commonInfo.GetEnableTutorial())
                if (engine::Node* tutorial = GetObject(TemplateName::InGameUI_Tutorial)) {
                    SetShown(touchedPanel, false);
                    tutorial->SetActive(true);
                }
            break;
        default:
            break;
    }
}

void UIController::OnDeadZone() {
    // A revive needs a normal foothold to return to. With the boost the first death revives at
    // once, the second makes the offer and, once that was accepted, the third ends the run.
    // Without it the first death makes the offer and the second ends the run.
    const engine::Ref<Item_Foothold>& revive = Item_Character::reviveFootholdItem();
    if (revive && revive->IsNormalFoothold()) {
        const bool bonusLife =
            DataManager::GetData().commonInfo.GetUsedBoostItem() == kBonusLifeBoost;
        if (!bonusLife) isReviveItem = true;
        if (bonusLife && !isReviveItem) {
            QXUtil::Send<GameEventType::Resurrection_Character>();
            QXUtil::Send<GameEventType::Fever_End>();
            isReviveItem = true;
            return;
        }
        if (!isRetryGame) {
            QXUtil::Send<GameEventType::Fever_End>();
            // Set before the offer appears, so the pause key is blocked and back counts as a
            // refusal.
            waitChooseRevive = true;
            Show(TemplateName::InGameUI_Main, false);
            if (engine::Node* offer = GetObject(TemplateName::InGameUI_ViewAds))
                offer->SetActive(true);
            else
                screen_stand_ins::DeclineMissingReviveOffer(*this);
            return;
        }
    }
    QXUtil::Send<GameEventType::Request_GameOver>();
    QXUtil::Send<GameEventType::Fever_End>();
}

void UIController::OnChooseRevive(bool accepted) {
    waitChooseRevive = false;
    Show(TemplateName::InGameUI_ViewAds, false);
    QXUtil::Send<GameEventType::Fever_End>();
    if (!accepted) {
        QXUtil::Send<GameEventType::Request_GameOver>();
        return;
    }
    Show(TemplateName::InGameUI_Main, true);
    // Set on acceptance alone; it keeps OnDeadZone from making a second offer in the same run.
    isRetryGame = true;
    QXUtil::Send<GameEventType::Resurrection_Character>();
}

void UIController::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::ChangeState:
            OnChangeState(std::get<0>(ReadEventArgs<GameEventType::ChangeState>(ge)));
            break;
        case GameEventType::OnClickButton_GameStart:
            // Forgets the screens without hiding them, so the next UI_Main pushed is the bottom
            // entry and gets no blur.
            stackWindows.clear();
            QXUtil::Send<GameEventType::Fever_End>();
            break;
        case GameEventType::Dead_Character:
            if (std::get<0>(ReadEventArgs<GameEventType::Dead_Character>(ge)) == DeadType::DeadZone)
                OnDeadZone();
            break;
        case GameEventType::View_UI:
            ViewUI(std::get<0>(ReadEventArgs<GameEventType::View_UI>(ge)));
            break;
        case GameEventType::Close_UI:
            CloseUI(std::get<0>(ReadEventArgs<GameEventType::Close_UI>(ge)));
            break;
        case GameEventType::DeathScene_Start:
            screen_stand_ins::CancelEndRun(*this);
            // Must precede ViewUI, whose game-over branch depends on it; otherwise UI_GameOver
            // would be pushed without the lobby beneath.
            isCurrentDeathScene() = true;
            gameOverFlags().isFirstOpen = true;
            ViewUI(TemplateName::UI_GameOver);
            // Without the game-over screen the death scene still plays to
            // its end before the lobby comes back.
            awaitingDeathSceneEnd_ = false;
            if (!GetObject(TemplateName::UI_GameOver)) {
                // (The death scene raises DeathScene_Start as it is shown,
                // before the screen list holds it.)
                if (GetHost()->FindObjectOfType<glumhop::InGameUI_DeathScene>())
                    awaitingDeathSceneEnd_ = true;
                else
                    screen_stand_ins::CloseMissingGameOver(*this);
            }
            break;
        case GameEventType::DeathScene_End:
            isCurrentDeathScene() = false;
            Show(TemplateName::InGameUI_DeathScene, false);
            // A death scene with nothing to play ends at once.
            if (awaitingDeathSceneEnd_) {
                // Cleared first, so the close is scheduled once, by whichever comes first of this
                // event and GameOver_MainAnimation_Start. False is passed because DeathScene_End
                // has just been raised.
                awaitingDeathSceneEnd_ = false;
                screen_stand_ins::CloseMissingGameOver(*this, false);
            }
            break;
        case GameEventType::InGame_Pause:
            OnPause(std::get<0>(ReadEventArgs<GameEventType::InGame_Pause>(ge)));
            break;
        case GameEventType::Complete_Tutorial:
            SetShown(touchedPanel, true);
            Show(TemplateName::InGameUI_Tutorial, false);
            break;
        case GameEventType::Choose_Revive:
            OnChooseRevive(std::get<0>(ReadEventArgs<GameEventType::Choose_Revive>(ge)));
            break;
        case GameEventType::GameOver_MainAnimation_Start:
            SetBlur(true);
            if (awaitingDeathSceneEnd_) {
                awaitingDeathSceneEnd_ = false;
                screen_stand_ins::CloseMissingGameOver(*this);
            }
            break;
        case GameEventType::UI_View_Complete:
            if (std::get<0>(ReadEventArgs<GameEventType::UI_View_Complete>(ge)) ==
                TemplateName::InGameUI_ViewAds)
                SetBlur(true);
            break;
        case GameEventType::UI_Hide:
            if (std::get<0>(ReadEventArgs<GameEventType::UI_Hide>(ge)) ==
                TemplateName::InGameUI_ViewAds)
                SetBlur(false);
            break;
        default:
            break;
    }
}

}  // namespace glumhop
