#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "core/QXUtil.h"
#include "core/SharedEnums.h"
#include "core/Singleton.h"
#include "engine/Routine.h"
#include "engine/Vec3.h"

namespace engine {
class Atlas;
class Node;
class TextureWidget;
class Widget;
}  // namespace engine

namespace glumhop {

// The play field's cameras and backgrounds: the zoomed lobby view, the
// zoom-out that opens a run, the steady climb that pushes the player up, the
// follow of a high jump, the stage count with its banner, the leapfrogging
// background strips and the stage-art cross-fade. Also keeps the pool of
// homing coins and looks atlases up by name.
//
// Camera positions are local positions in layout units under the UI root;
// the climb is a translation in world units (half the layout height each).
class BackGroundManager : public EventSingleton<BackGroundManager>, public AtlasLookup {
public:
    BackGroundManager();

    // Scene data, wired by the play field.
    std::vector<const engine::Atlas*> atlases;
    engine::Node* movingCamera = nullptr;
    engine::Node* slowMovingCamera = nullptr;
    engine::Node* fixedCamera = nullptr;
    engine::Node* feverFixedCamera = nullptr;
    std::vector<engine::Node*> backgroundObjs;
    std::vector<engine::Node*> slowBackgroundObjs;
    std::vector<engine::Widget*> slowBG_A;
    std::vector<engine::Widget*> slowBG_B;
    std::vector<engine::Widget*> slowBG_C;
    engine::Node* bottomGuidePosition = nullptr;
    engine::Node* slowBottomGuidePosition = nullptr;
    engine::Node* startSmoothPoint = nullptr;
    engine::Node* moveCameraTopAnchor = nullptr;
    engine::Widget* widgetMainA = nullptr;
    engine::Widget* widgetMainB = nullptr;
    engine::TextureWidget* mainTextureA1 = nullptr;
    engine::TextureWidget* mainTextureA2 = nullptr;
    engine::TextureWidget* mainTextureB1 = nullptr;
    engine::TextureWidget* mainTextureB2 = nullptr;
    std::vector<engine::Widget*> widget_bgObjects;
    std::vector<std::string> bgAList;  // texture names, per stage
    std::vector<std::string> bgBList;
    engine::Node* homingParents = nullptr;
    engine::Node* nextRoundObj = nullptr;
    engine::Node* LoadingObj = nullptr;

    // State.
    float cameraSpeed = 0.0f;
    int currentStage = 1;
    std::vector<engine::Node*> movingBGs;
    std::vector<engine::Node*> tempBucket;
    std::vector<engine::Node*> slowMovingBGs;
    std::vector<engine::Node*> slowTempBucket;
    float slowSpeed = 0.5f;
    // How far the slow layer's camera moves per unit of the field's: slowSpeed,
    // or none with reduced motion.
    float SlowLayerSpeed() const;
    float smoothSpeed = 0.2f;
    engine::Node* character = nullptr;
    engine::Vec3 firstCameraPosition{};
    float cameraOrthSize = 0.5f;
    GameState currentState = GameState::Init;
    bool isInit_HomingCoin = false;
    std::vector<engine::Node*> homingCoins;
    bool isResurrection = false;
    bool isInGamePause = false;

    void Init();
    void SetLobbyCamera();
    void SetNextRoundObj(bool isEnable);
    void ActiveMovingCamera(bool isEnable);
    void StopAllCoroutine_Custom();
    const engine::Atlas* GetAtlas(AtlasName _name) const;
    const engine::Atlas* GetAtlas(std::string_view atlasName) const override;
    void CreateHomingCoins();
    void StartHomingCoin(const engine::Vec3& pos);

    // How many background strips (a multiple of three, the slow art's
    // period) keep a screen of layout height `layoutHeight` covered while
    // they leapfrog, and where the lowest one starts so the first view is
    // covered down to its bottom edge.
    static int StripCount(float layoutHeight);
    static float FirstStripY(float layoutHeight);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void HandleGameEvent(GameEvent& ge) override;

private:
    void OnChangeState(GameState previous, GameState next);
    void OnGrounded(int number);
    void RestartMove();
    void LayOutStrips();
    void SetCameraSizes(float size);
    void SetCameraPositions(const engine::Vec3& pos);
    void SetLetterbox(int stageIndex);
    bool Tutorial() const;
    engine::Node* Character();

    engine::Routine ZoomOut();
    engine::Routine StartMove();
    engine::Routine FollowCharacter_SmoothMove();
    engine::Routine BackgroundChange();
    engine::Routine BackgroundChange_Slow();
    engine::Routine ChangeBackGround();
};

}  // namespace glumhop
