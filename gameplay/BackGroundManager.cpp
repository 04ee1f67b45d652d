/*
 * Turns game events into camera motion and background changes: HandleGameEvent updates a little
 * state and starts or stops routines, which then work frame by frame. Init puts everything back to
 * the lobby view and stage 1, and ZoomOut opens the view. After that StartMove and
 * FollowCharacter_SmoothMove hand the moving camera to each other, so that one of them drives it
 * at a time. OnGrounded supplies the climb speed and the stage that later work reads. The strip
 * routines run beside all this, watching the guide nodes, and ChangeBackGround fades the art when
 * its own event comes.
 */
#include "gameplay/BackGroundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AccessSettings.h"
#include "core/CommonInfo.h"
#include "core/GameEventLayout.h"
#include "core/NodeHelpers.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Widget.h"
#include "gameplay/InGameEffect_HomingCoin.h"
#include "gameplay/Item_Character.h"
#include "gameplay/PlayerController.h"

namespace glumhop {

namespace {

// Routines are started and stopped by these names, so a start and its stop must use the same
// constant.
constexpr const char* kZoomOut = "ZoomOut";
constexpr const char* kStartMove = "StartMove";
constexpr const char* kFollow = "FollowCharacter_SmoothMove";
constexpr const char* kStrips = "BackgroundChange";
constexpr const char* kSlowStrips = "BackgroundChange_Slow";
constexpr const char* kStageArt = "ChangeBackGround";

const engine::Vec3 kHomingParkPosition{2000.0f, 0.0f, 0.0f};

// Widget alpha and colour alpha are one value to the stage art: the colour
// keeps its tint, the alpha is the fade.
void SetAlpha(engine::Widget* w, float a) {
    if (w) w->alpha = a;
}
void SetFade(engine::Widget* w, float a) {
    if (!w) return;
    // Unlike SetAlpha, a fade also puts the tint back to white.
    w->color = engine::Color::White();
    w->alpha = a;
}
// Null for an index outside the list, which SetAlpha and SetFade skip; art lists of different
// lengths can therefore share one loop.
engine::Widget* At(const std::vector<engine::Widget*>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)]
                                                               : nullptr;
}
void SetTexture(engine::TextureWidget* w, const std::vector<std::string>& list, int i) {
    if (w && i >= 0 && static_cast<std::size_t>(i) < list.size())
        w->textureName = list[static_cast<std::size_t>(i)];
}

}  // namespace

BackGroundManager::BackGroundManager() = default;

void BackGroundManager::Awake() {
    for (GameEventType type :
         {GameEventType::ChangeState, GameEventType::OnGroundedCharacter, GameEventType::Touched,
          GameEventType::Dead_Character, GameEventType::Resurrection_Character,
          GameEventType::DeathScene_Start, GameEventType::ChangeBackGround,
          GameEventType::CloseNextRound, GameEventType::Create_CharacterItem,
          GameEventType::Start_HomingCoin, GameEventType::InGame_Pause,
          GameEventType::LoadingUIControl, GameEventType::GameOver_MainAnimation_Start,
          GameEventType::Fever_Start, GameEventType::Fever_End})
        RegisterGameEvent(type);
    // This object serves atlas lookups from here until OnDestroy takes the pointer back, so no
    // lookup is left pointing at a destroyed manager.
    QXUtil::SetAtlasLookup(this);

    SetAlpha(widgetMainA, 1.0f);
    SetAlpha(widgetMainB, 0.0f);
    SetTexture(mainTextureA1, bgAList, 0);
    SetTexture(mainTextureA2, bgBList, 0);
}

void BackGroundManager::Start() {
    if (LoadingObj) LoadingObj->SetActive(false);
}

void BackGroundManager::OnDestroy() {
    QXUtil::SetAtlasLookup(nullptr);
    GameEventHandler::OnDestroy();
}

void BackGroundManager::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::ChangeState: {
            const auto [info] = ReadEventArgs<GameEventType::ChangeState>(ge);
            OnChangeState(info.beforeState, info.currentState);
            break;
        }
        case GameEventType::OnGroundedCharacter:
            OnGrounded(std::get<0>(ReadEventArgs<GameEventType::OnGroundedCharacter>(ge)));
            break;
        case GameEventType::Touched:
            // Death stopped the climb; after a resurrection it waits for the first touch, and the
            // flag is cleared so that later touches don't restart it.
            if (isResurrection) {
                isResurrection = false;
                RestartMove();
            }
            // In the tutorial a touch starts the climb and the next landing stops it again in
            // OnGrounded.
            if (Tutorial()) RestartMove();
            break;
        case GameEventType::Dead_Character:
            StopAllCoroutine_Custom();
            break;
        case GameEventType::Resurrection_Character:
            isResurrection = true;
            break;
        case GameEventType::DeathScene_Start:
            Init();
            break;
        case GameEventType::ChangeBackGround:
            // A fade still under way is stopped first, or two of them would write the same alphas.
            StopRoutine(kStageArt);
            StartRoutine(kStageArt, ChangeBackGround());
            break;
        case GameEventType::CloseNextRound:
            SetNextRoundObj(false);
            break;
        case GameEventType::Create_CharacterItem:
            CreateHomingCoins();
            break;
        case GameEventType::Start_HomingCoin: {
            const auto [x, y, z] = ReadEventArgs<GameEventType::Start_HomingCoin>(ge);
            StartHomingCoin({x, y, z});
            break;
        }
        case GameEventType::InGame_Pause:
            isInGamePause = std::get<0>(ReadEventArgs<GameEventType::InGame_Pause>(ge));
            break;
        case GameEventType::LoadingUIControl:
            if (LoadingObj)
                LoadingObj->SetActive(
                    std::get<0>(ReadEventArgs<GameEventType::LoadingUIControl>(ge)));
            break;
        default:
            break;
    }
}

void BackGroundManager::OnChangeState(GameState previous, GameState next) {
    // Set before any routine starts, because StartMove and FollowCharacter_SmoothMove test it to
    // tell whether the character is jumping.
    currentState = next;
    if (next == GameState::Init || next == GameState::GameOver) Init();
    if (next == GameState::Ready) {
        isResurrection = false;
        StartRoutine(kZoomOut, ZoomOut());
    }
    // The climb begins with the run itself, not with the zoom-out; the tutorial leaves it to the
    // first touch.
    if (previous == GameState::Ready && next == GameState::InPlay_Idle && !Tutorial())
        RestartMove();
}

void BackGroundManager::OnGrounded(int number) {
    if (number > 0) {
        auto* tables = TableManager::Instance();
        if (auto row = tables ? tables->GetSetFootholdNodes(number) : nullptr) {
            // The speed follows the row landed on, up or down, while the stage below can only
            // rise. At stage 1, landing on a row of stage 2 shows the banner and sends Next_Stage
            // once; falling back to a stage 1 row changes the speed alone.
            cameraSpeed = row->camera_speed;
            if (row->stage > currentStage) {
                currentStage = row->stage;
                SetNextRoundObj(true);
                QXUtil::Send<GameEventType::Next_Stage>(currentStage);
            }
        }
    }
    if (Tutorial()) StopRoutine(kStartMove);
}

void BackGroundManager::RestartMove() {
    StopRoutine(kStartMove);
    StartRoutine(kStartMove, StartMove());
}

bool BackGroundManager::Tutorial() const {
    return DataManager::GetData().commonInfo.GetEnableTutorial();
}

// Looked up on first need and then kept; still null while there is no character instance, so
// callers must check.
engine::Node* BackGroundManager::Character() {
    if (!character)
        if (Item_Character* c = PlayerController::charInstanceObj().Get()) character = c->GetNode();
    return character;
}

void BackGroundManager::Init() {
    // Comes first, since LayOutStrips and the last line start fresh routines that this would
    // otherwise stop. The zoom must also be read before the camera position is worked out, and the
    // stage set before ChangeBackGround reads it.
    StopAllRoutines();
    auto* tables = TableManager::Instance();
    if (tables) {
        if (auto row = tables->GetSetFootholdNodes(1)) cameraSpeed = row->camera_speed;
        tables->GetConstraints("camera_zoom_size", cameraOrthSize, 0.5f);
    }
    currentStage = 1;
    // Lowers the camera so the zoomed view shares its bottom edge with the full one. With a layout
    // 1280 high and a zoom of 0.5, y is -320: the view is 640 high and spans -640 to 0, and -640
    // is also the bottom of the whole layout.
    firstCameraPosition = {0.0f, QXUtil::GetLayoutHeight() * (1.0f - cameraOrthSize) * -0.5f, 0.0f};
    SetLobbyCamera();
    LayOutStrips();
    SetNextRoundObj(false);
    StartRoutine(kStageArt, ChangeBackGround());
}

// `size` is the zoom: 1 shows the whole layout.
void BackGroundManager::SetCameraSizes(float size) {
    const float full = GetHost()->FullViewSize();
    // The fever camera is not resized here, though SetCameraPositions moves it with the others.
    for (engine::Node* n : {movingCamera, slowMovingCamera, fixedCamera})
        if (auto* cam = n ? n->GetComponent<engine::Camera>() : nullptr)
            cam->orthographicSize = size * full;
}

void BackGroundManager::SetCameraPositions(const engine::Vec3& pos) {
    for (engine::Node* n : {movingCamera, slowMovingCamera, fixedCamera, feverFixedCamera})
        if (n) n->SetLocalPosition(pos);
}

void BackGroundManager::SetLobbyCamera() {
    SetCameraSizes(cameraOrthSize);
    SetCameraPositions(firstCameraPosition);
}

void BackGroundManager::SetNextRoundObj(bool isEnable) {
    if (!nextRoundObj) return;
    // The banner's own space: the top anchor's world position taken back
    // through the banner's scale, so it lands at the top of the view.
    if (moveCameraTopAnchor) {
        const engine::Vec3 w = moveCameraTopAnchor->WorldPosition();
        const engine::Vec3 s = nextRoundObj->WorldScale();
        // An axis with zero scale keeps its world value instead of dividing by zero.
        auto back = [](float v, float scale) { return scale != 0.0f ? v / scale : v; };
        nextRoundObj->SetLocalPosition({back(w.x, s.x), back(w.y, s.y), back(w.z, s.z)});
    }
    nextRoundObj->SetActive(isEnable);
}

void BackGroundManager::ActiveMovingCamera(bool isEnable) {
    if (movingCamera) movingCamera->SetActive(isEnable);
}

// Stops the camera and strip routines but leaves the stage-art fade running, so a fade begun
// before a death still reaches its end.
void BackGroundManager::StopAllCoroutine_Custom() {
    for (const char* name : {kStartMove, kFollow, kSlowStrips, kStrips, kZoomOut})
        StopRoutine(name);
}

const engine::Atlas* BackGroundManager::GetAtlas(AtlasName _name) const {
    return GetAtlas(EnumName(_name));
}

const engine::Atlas* BackGroundManager::GetAtlas(std::string_view atlasName) const {
    // An empty name never matches, even an atlas that has no name; null entries are skipped and
    // the first match wins.
    if (atlasName.empty()) return nullptr;
    for (const engine::Atlas* a : atlases)
        if (a && a->name == atlasName) return a;
    return nullptr;
}

void BackGroundManager::CreateHomingCoins() {
    // The pool is built once. The flag is set only at the end, so a call that finds no template or
    // no parent leaves it clear and the next event tries again.
    if (isInit_HomingCoin) return;
    homingCoins.clear();
    auto tmpl =
        AssetBundleManager::Instance()->Load_Template(TemplateName::InGameEffect_Homing_Coin);
    if (!tmpl || !homingParents) return;
    for (int i = 1; i <= CommonInfo::HOMINGCOIN_CREATE_COUNT; ++i) {
        engine::Node* coin = tmpl->Instantiate(homingParents);
        homingCoins.push_back(coin);
        if (auto* effect = coin->GetComponent<InGameEffect_HomingCoin>()) effect->Init(i);
        coin->SetLocalPosition(kHomingParkPosition);
        coin->SetName("homing_coin_" + std::to_string(i));
        coin->SetActive(false);
    }
    isInit_HomingCoin = true;
}

// Takes the first idle coin of the pool. When all are in flight the request is dropped; the pool
// does not grow. The position is set before activation, so a coin is not active at its parking
// place.
void BackGroundManager::StartHomingCoin(const engine::Vec3& pos) {
    for (engine::Node* coin : homingCoins) {
        if (!coin || coin->ActiveSelf()) continue;
        coin->SetLocalPosition(pos);
        coin->SetActive(true);
        return;
    }
}

int BackGroundManager::StripCount(float layoutHeight) {
    // Just before a leapfrog the view's bottom is at the second strip's
    // middle; the strips above it must reach the view's top.
    const float step = static_cast<float>(CommonInfo::BASE_SCREEN_HEIGHT);
    const int needed = 2 + static_cast<int>(std::ceil((layoutHeight - step / 2.0f) / step));
    // Rounds up to a multiple of three, with three as the least. A layout one step high needs 2 +
    // ceil(0.5) = 3 strips and gets 3; one two steps high needs 2 + ceil(1.5) = 4 and gets 6.
    return std::max(3, (needed + 2) / 3 * 3);
}

float BackGroundManager::FirstStripY(float layoutHeight) {
    const float step = static_cast<float>(CommonInfo::BASE_SCREEN_HEIGHT);
    // Strips are placed by their middles. For a layout 1.5 steps high the first middle is at -0.25
    // step, so its lower edge is at -0.75 step, just the bottom of the view. A layout no higher
    // than one step starts at 0.
    return std::min(0.0f, (step - layoutHeight) / 2.0f);
}

void BackGroundManager::LayOutStrips() {
    const float step = static_cast<float>(CommonInfo::BASE_SCREEN_HEIGHT);
    const float first = FirstStripY(QXUtil::GetLayoutHeight());
    // The working order is rebuilt from the wired list, which is never reordered, so each Init
    // undoes all earlier leapfrogging.
    auto lay = [step, first](std::vector<engine::Node*>& order,
                             const std::vector<engine::Node*>& strips) {
        order.clear();
        for (std::size_t i = 0; i < strips.size(); ++i) {
            // A null strip still takes its place, which keeps the heights of the others right;
            // Leapfrog then leaves that whole order alone.
            order.push_back(strips[i]);
            if (strips[i])
                strips[i]->SetLocalPosition({0.0f, first + static_cast<float>(i) * step, 0.0f});
        }
    };
    lay(movingBGs, backgroundObjs);
    lay(slowMovingBGs, slowBackgroundObjs);
    StartRoutine(kStrips, BackgroundChange());
    StartRoutine(kSlowStrips, BackgroundChange_Slow());
}

// --- routines ---------------------------------------------------------------------

engine::Routine BackGroundManager::ZoomOut() {
    // Start values are copied, so the path stays fixed for the whole zoom. Halfway, from a zoom of
    // 0.5, the size is 0.75 and the camera has half its way left to the origin.
    const float size0 = cameraOrthSize;
    const float size1 = 1.0f;
    const engine::Vec3 pos0 = firstCameraPosition;
    const engine::Vec3 pos1{};
    constexpr float kLength = 2.0f;
    float t = 0.0f;
    while (true) {
        const float f = std::clamp(t / kLength, 0.0f, 1.0f);
        SetCameraSizes(size0 + (size1 - size0) * f);
        SetCameraPositions(pos0 + (pos1 - pos0) * f);
        co_await engine::EndOfFrame{};
        // Tested after the wait, so the full view has had its own frame before the guide's anchor
        // is switched on and the end of the zoom is announced.
        if (t >= kLength) {
            if (bottomGuidePosition)
                if (auto* anchor = bottomGuidePosition->GetComponent<engine::Anchor>())
                    anchor->SetEnabled(true);
            QXUtil::Send<GameEventType::EndofZoomout>();
            co_return;
        }
        // Twice the frame time over a length of two: one second of game time.
        t = std::min(t + 2.0f * FrameTime(*this), kLength);
    }
}

engine::Routine BackGroundManager::StartMove() {
    Character();
    while (true) {
        // The hand-over needs both a jump under way and the character above the smooth point. It
        // ends this routine, or both would move the camera. Without a character or a smooth point
        // the steady climb simply goes on.
        if (character && startSmoothPoint &&
            QXUtil::GetPosWorld(startSmoothPoint).y < QXUtil::GetPosWorld(character).y &&
            currentState == GameState::InPlay_Jumping) {
            StartRoutine(kFollow, FollowCharacter_SmoothMove());
            co_return;
        }
        // A pause holds the climb, not the routine, so it carries on by itself afterwards. At
        // speed 0.2 a frame of 0.02 s moves the field camera by 0.004 and the slow one, at 0.5, by
        // 0.002.
        if (!isInGamePause) {
            const float dt = FrameTime(*this);
            if (movingCamera) movingCamera->Translate({0.0f, cameraSpeed * dt, 0.0f});
            if (slowMovingCamera)
                slowMovingCamera->Translate({0.0f, cameraSpeed * SlowLayerSpeed() * dt, 0.0f});
        }
        co_await engine::NextFrame{};
    }
}

// With reduced motion the slow layer stays put on the screen: no drift
// against the field.
float BackGroundManager::SlowLayerSpeed() const {
    return AccessSettings::ReducedMotion() ? 0.0f : slowSpeed;
}

engine::Routine BackGroundManager::FollowCharacter_SmoothMove() {
    Character();
    if (!character || !movingCamera) co_return;
    // The distance between camera and character at the take-over is kept as the goal, so the view
    // does not jump when following begins.
    const float offset = movingCamera->LocalPosition().y - character->LocalPosition().y;
    engine::Vec3 before = movingCamera->LocalPosition();
    while (true) {
        // Strictly above, as StartMove tests strictly below: at equal heights neither routine
        // gives way, so they don't pass the camera back and forth.
        if (!startSmoothPoint ||
            QXUtil::GetPosWorld(startSmoothPoint).y > QXUtil::GetPosWorld(character).y ||
            currentState != GameState::InPlay_Jumping) {
            if (!Tutorial()) StartRoutine(kStartMove, StartMove());
            co_return;
        }
        const float goal = character->LocalPosition().y + offset;
        const float cameraY = movingCamera->LocalPosition().y;
        // Closes a fixed share of the gap each frame: at 0.2 a gap of 100 shrinks to 80, then to
        // 64 if the character stays put. The clamp keeps the camera from passing its goal.
        const float y = cameraY + (goal - cameraY) * std::clamp(smoothSpeed, 0.0f, 1.0f);
        // Never down: a falling character is left to the dead zone.
        if (before.y <= y) {
            movingCamera->SetLocalPosition({0.0f, y, 0.0f});
            if (slowMovingCamera)
                slowMovingCamera->SetLocalPosition(
                    {0.0f, slowMovingCamera->LocalPosition().y + (y - before.y) * SlowLayerSpeed(),
                     0.0f});
            // Moved on only when the camera moved, so the slow layer's step is measured from the
            // last height really taken.
            before = movingCamera->LocalPosition();
        }
        co_await engine::NextFrame{};
    }
}

namespace {
// The lowest strip goes on top once the guide has passed the middle of the
// second lowest.
void Leapfrog(engine::Node* guide, std::vector<engine::Node*>& order,
              std::vector<engine::Node*>& bucket) {
    if (!guide || order.size() < 3) return;
    for (engine::Node* n : order)
        if (!n) return;
    // Order runs from lowest to highest. With strips at 0, 1 and 2 steps, a guide reaching 1 sends
    // the lowest to 3, and the order becomes 1, 2, 3. At most one strip moves per call.
    if (guide->WorldPosition().y < order[1]->WorldPosition().y) return;
    const float step = static_cast<float>(CommonInfo::BASE_SCREEN_HEIGHT);
    order[0]->SetLocalPosition({0.0f, order.back()->LocalPosition().y + step, 0.0f});
    // Built in the bucket because a vector can't be assigned from a range of itself; the caller
    // keeps the bucket, so its storage is reused.
    bucket.assign(order.begin() + 1, order.end());
    bucket.push_back(order[0]);
    order = bucket;
}
}  // namespace

engine::Routine BackGroundManager::BackgroundChange() {
    while (true) {
        Leapfrog(bottomGuidePosition, movingBGs, tempBucket);
        co_await engine::NextFrame{};
    }
}

engine::Routine BackGroundManager::BackgroundChange_Slow() {
    while (true) {
        Leapfrog(slowBottomGuidePosition, slowMovingBGs, slowTempBucket);
        co_await engine::NextFrame{};
    }
}

void BackGroundManager::SetLetterbox(int stageIndex) {
    auto* cam = fixedCamera ? fixedCamera->GetComponent<engine::Camera>() : nullptr;
    if (!cam || bgAList.empty()) return;
    // Stages beyond the list keep its last texture: with five names, index 7 becomes 4.
    cam->letterboxTexture = bgAList[static_cast<std::size_t>(
        std::clamp(stageIndex, 0, static_cast<int>(bgAList.size()) - 1))];
}

engine::Routine BackGroundManager::ChangeBackGround() {
    // Copied, so a stage gained during the fade doesn't change the pictures this fade is working
    // on.
    const int s = currentStage;
    const int count = static_cast<int>(widget_bgObjects.size());
    // The window around the layout takes the sky of the stage coming in.
    SetLetterbox(s - 1);
    // Gives one picture full alpha and all others none, which also clears whatever an interrupted
    // fade left half visible.
    auto stageAlphas = [this, count](int shown) {
        for (int i = 0; i < count; ++i) {
            const float a = i == shown ? 1.0f : 0.0f;
            for (const auto* list : {&widget_bgObjects, &slowBG_A, &slowBG_B, &slowBG_C})
                SetAlpha(At(*list, i), a);
        }
    };
    // The first stage has nothing to fade from and is set at once.
    if (s < 2) {
        SetAlpha(widgetMainA, 1.0f);
        SetAlpha(widgetMainB, 0.0f);
        SetTexture(mainTextureA1, bgAList, 0);
        SetTexture(mainTextureA2, bgBList, 0);
        stageAlphas(0);
        co_return;
    }
    // Capped by the number of pictures, so the indices stay inside the list: stage 3 of five fades
    // picture 1 out and 2 in. An empty list gives -2 and -1, for which At returns null.
    const int m = std::min(count, s);
    const int out = m - 2;
    const int in = m - 1;
    stageAlphas(out);

    engine::Widget* mainOut = nullptr;
    engine::Widget* mainIn = nullptr;
    if (static_cast<int>(bgAList.size()) >= s && static_cast<int>(bgBList.size()) >= s) {
        // The two layers take turns. At stage 2, A holds index 0 and fades out while B brings in
        // 1; at stage 3, B keeps 1 and fades out while A brings in 2. The visible layer thus never
        // swaps its texture in view.
        const bool even = s % 2 == 0;
        // The layer showing the old stage keeps it and fades out; the other
        // takes the new stage and fades in.
        SetTexture(mainTextureA1, bgAList, even ? s - 2 : s - 1);
        SetTexture(mainTextureA2, bgBList, even ? s - 2 : s - 1);
        SetTexture(mainTextureB1, bgAList, even ? s - 1 : s - 2);
        SetTexture(mainTextureB2, bgBList, even ? s - 1 : s - 2);
        mainOut = even ? widgetMainA : widgetMainB;
        mainIn = even ? widgetMainB : widgetMainA;
    }

    constexpr float kFade = 1.0f;
    float t = 0.0f;
    while (true) {
        const float f = std::clamp(t / kFade, 0.0f, 1.0f);
        const float fadingOut = 1.0f - f;
        const float fadingIn = f;
        SetFade(mainOut, fadingOut);
        SetFade(mainIn, fadingIn);
        for (const auto* list : {&widget_bgObjects, &slowBG_A, &slowBG_B, &slowBG_C}) {
            SetFade(At(*list, out), fadingOut);
            SetFade(At(*list, in), fadingIn);
        }
        // Exact equality is enough, since min returns kFade itself at the end; the last pass has
        // then already written alphas of exactly 0 and 1.
        if (t == kFade) co_return;
        co_await engine::NextFrame{};
        t = std::min(t + FrameTime(*this), kFade);
    }
}

}  // namespace glumhop
