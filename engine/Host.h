#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentType.h"
#include "engine/DeviceInfo.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/PointerGesture.h"

namespace engine {

class Animation;
class AudioBackend;
class Button;
class Camera;
class Collider;
class Component;
class Physics;
class Renderer;

// Progress of a scene load. Activation waits while allowSceneActivation is
// false; progress then stops at 0.9 as the engines of this kind do.
struct SceneLoad {
    std::string sceneName;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

enum class ApplicationEvent { Background, Foreground, Quit };

// The game-engine host: owns the scenes, the clock, the random source, input,
// contacts, routines and the backends, and steps one fixed frame at a time.
class Host {
public:
    using SceneBuilder = std::function<void(Scene&, Host&)>;
    using Hook = std::function<void()>;

    explicit Host(std::uint64_t seed = 1);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host on this thread: the one stepping a frame or notifying, else
    // the last one created that is still alive; null when none is. Only for
    // code that has no component or host to reach one through.
    static Host* Current();

    // One frame, in the order written out in Host.cpp.
    void StepFrame();
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) StepFrame();
    }

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    // Loads a scene in place of the active one at the start of the next frame.
    void LoadScene(const std::string& name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    Scene* ActiveScene() const { return activeScene_.get(); }
    Scene* PersistentScene() const { return persistentScene_.get(); }
    // Moves a top-level node into the root that survives scene loads.
    void DontDestroyOnLoad(Node* node);
    // Creates a top-level node in the active scene.
    Node* CreateNode(std::string name);
    // A path whose first name is a top-level node of a loaded scene.
    Node* FindNode(std::string_view path) const;
    // The first in tree order (active scene, then the persistent one) of the
    // components on active nodes; only objects of matching types are looked at.
    template <class T>
    T* FindObjectOfType() const {
        const auto& matches = componentTypes_.Matching(&detail::CastTo<T>);
        std::size_t candidates = 0;
        for (const auto& m : matches) candidates += m.type->Instances().size();
        if (candidates > kFewCandidates) {
            // Many objects of the kind: the first in a walk comes soon.
            for (Scene* s : {activeScene_.get(), persistentScene_.get()})
                if (auto* t = s->Root()->GetComponentInChildren<T>(false)) return t;
            return nullptr;
        }
        Component* best = nullptr;
        std::ptrdiff_t bestOffset = 0;
        for (const auto& m : matches)
            for (Component* c : m.type->Instances())
                if (FindsBefore(c, best)) {
                    best = c;
                    bestOffset = m.offset;
                }
        return best
                   ? static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(best) + bestOffset))
                   : nullptr;
    }
    std::vector<Scene*> LoadedScenes() const;

    // Clock, random source, input, device.
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    void SetTimeScale(float s) { time_.timeScale = s < 0.0f ? 0.0f : s; }
    Random& GetRandom() { return random_; }
    // The run's seed, for streams of random draws the game keeps apart.
    std::uint64_t Seed() const { return seed_; }
    Input& GetInput() { return input_; }
    DeviceInfo& Device() { return device_; }
    const DeviceInfo& Device() const { return device_; }
    RoutineScheduler& Routines() { return scheduler_; }
    Physics& GetPhysics() { return *physics_; }

    // Screen: pixel size as the platform reports it, and the layout width
    // every screen shape shares (the game sets it; until then the screen's
    // own width, so one layout unit is one pixel).
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int w, int h) {
        screenWidth_ = w;
        screenHeight_ = h;
    }
    void SetLayoutWidth(float w) { layoutWidth_ = w; }
    float LayoutWidth() const {
        return layoutWidth_ > 0.0f ? layoutWidth_ : static_cast<float>(screenWidth_);
    }
    // Layout height for the current screen: the layout width, as tall as the
    // shape. A screen wider than the widest layout (see SetWidestLayout)
    // shows that layout letterboxed at its centre instead.
    float LayoutHeight() const {
        if (screenWidth_ <= 0) return static_cast<float>(screenHeight_);
        if (widestAspect_ > 0.0f && screenHeight_ > 0 &&
            static_cast<float>(screenWidth_) > widestAspect_ * static_cast<float>(screenHeight_))
            return widestHeight_;
        return LayoutWidth() * static_cast<float>(screenHeight_) / static_cast<float>(screenWidth_);
    }
    // Screens wider than `aspect` (width / height) get a layout `height` tall;
    // 0 lays every screen out at its own shape.
    void SetWidestLayout(float aspect, float height) {
        widestAspect_ = aspect;
        widestHeight_ = height;
    }
    // Layout units in one world unit under the UI root. The game keeps one
    // ratio on every screen shape so that speeds in world units play alike;
    // unset, one world unit is half the layout height.
    void SetLayoutUnitsPerWorldUnit(float units) { layoutPerWorld_ = units; }
    float LayoutUnitsPerWorldUnit() const {
        return layoutPerWorld_ > 0.0f ? layoutPerWorld_ : LayoutHeight() * 0.5f;
    }
    // The orthographic size at which a camera under the UI root shows the
    // whole layout.
    float FullViewSize() const {
        const float u = LayoutUnitsPerWorldUnit();
        return u > 0.0f ? LayoutHeight() * 0.5f / u : 1.0f;
    }
    int targetFrameRate = 60;
    int vSyncCount = 0;

    // Backends.
    AudioBackend& Audio() { return *audio_; }
    void SetAudioBackend(std::unique_ptr<AudioBackend> backend);
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }

    // Application notifications: components first, then the hooks.
    void NotifyApplication(ApplicationEvent e);
    bool QuitRequested() const { return quitRequested_; }
    // Asks the front end to end the run the normal way (it then notifies Quit).
    void RequestQuit() { quitRequested_ = true; }
    void AddApplicationHook(std::function<void(ApplicationEvent)> hook) {
        appHooks_.push_back(std::move(hook));
    }
    // Runs after every frame, once the frame's work is done.
    void AddEndOfFrameHook(Hook hook) { endOfFrameHooks_.push_back(std::move(hook)); }

    // The state of the game running on this host, opaque to the engine: the
    // game fills it on first use; it outlives the scenes' teardown.
    std::shared_ptr<void>& GameState() { return gameState_; }

    // Registries the components keep up to date as they are switched on/off.
    void RegisterCamera(Camera* c);
    void UnregisterCamera(Camera* c);
    // Cameras sorted by depth, lowest first (of equal depths, the first
    // registered first). A list kept by the host and sorted anew on each
    // call: read it before adding or removing a camera, or copy it.
    const std::vector<Camera*>& Cameras() const;
    void RegisterAnimation(Animation* a);
    void UnregisterAnimation(Animation* a);
    void RegisterButton(Button* b);
    void UnregisterButton(Button* b);
    const std::vector<Button*>& Buttons() const { return buttons_; }

    // Delayed calls (see Component::Invoke).
    void AddInvoke(Component* owner, std::string_view name, double delay,
                   std::function<void()> call);
    void CancelInvokes(const Component* owner, std::string_view name, bool all);
    bool IsInvoking(const Component* owner, std::string_view name) const;

    // Frame phases as names, for tests of the order.
    enum class Phase {
        Physics,
        Input,
        Start,
        Update,
        Routines,
        Animation,
        LateUpdate,
        Audio,
        Render,
        EndOfFrame
    };
    void SetPhaseObserver(std::function<void(Phase)> obs) { phaseObserver_ = std::move(obs); }

    void QueueDestroy(Node* node);
    // While a batch is open, Awake/OnEnable of new components wait until it
    // closes, so a scene or template is whole before its components wake.
    void BeginActivationBatch() { ++batchDepth_; }
    void EndActivationBatch();
    // Destroys every scene now (used at shutdown).
    void UnloadAll();

private:
    friend class Component;
    friend class Node;

    // Up to this many objects of a kind, FindObjectOfType compares their
    // places in the tree instead of walking it.
    static constexpr std::size_t kFewCandidates = 16;
    // Whether c is found by a search of the loaded scenes (an active node,
    // not destroyed) and comes before `best` (when given) in tree order.
    bool FindsBefore(const Component* c, const Component* best) const;
    void ComponentActivated(Component* c);
    void ComponentDeactivated(Component* c, bool nodeSwitchedOff);
    void EnterPhase(Phase p) {
        if (phaseObserver_) phaseObserver_(p);
    }
    void RunStarts();
    void RunInvokes();
    void ProcessSceneLoads();
    void ActivateScene(const std::string& name);
    void FlushDestroys();
    void DestroyNodeNow(Node* node);
    void DestroySceneNodes(Scene& scene);
    void DispatchTaps();
    template <class F>
    void ForEachUpdatable(F&& f);
    void ForEachComponent(const std::function<void(Component&)>& f);

    // Before everything that may hold components, so it is destroyed last.
    mutable ComponentTypes componentTypes_;
    std::shared_ptr<void> gameState_;  // destroyed after the scenes
    Time time_;
    std::uint64_t seed_;
    Random random_;
    Input input_;
    PointerGesture gesture_;
    DeviceInfo device_;
    RoutineScheduler scheduler_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<AudioBackend> audio_;
    Renderer* renderer_ = nullptr;
    int screenWidth_ = 720;
    int screenHeight_ = 1280;
    float layoutWidth_ = 0.0f;
    float widestAspect_ = 0.0f;
    float widestHeight_ = 0.0f;
    float layoutPerWorld_ = 0.0f;

    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::shared_ptr<SceneLoad> pendingLoad_;
    int pendingLoadAge_ = 0;

    std::vector<Component*> updatables_;  // null slots are compacted after each pass
    bool updatablesDirty_ = false;
    int iterating_ = 0;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> startBatch_;  // RunStarts' kept storage
    int batchDepth_ = 0;
    std::vector<Ref<Component>> batched_;
    std::vector<Node*> pendingDestroys_;
    // Scratch of Node::PropagateActive and of the animation phase.
    std::vector<Node*> activeWalk_;
    std::vector<Ref<Component>> activeComponents_;
    std::vector<Ref<Component>> animationPass_;

    struct InvokeEntry {
        Component* owner;
        std::string name;
        double due;
        std::uint64_t registeredFrame;
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<InvokeEntry> invokes_;
    void KeepInvokeName(std::string&& name);
    // Names of spent delayed calls, their storage kept for the next ones.
    std::vector<std::string> spareInvokeNames_;

    std::vector<Camera*> cameras_;
    mutable std::vector<Camera*> sortedCameras_;
    std::vector<Animation*> animations_;
    std::vector<Button*> buttons_;

    std::vector<std::function<void(ApplicationEvent)>> appHooks_;
    std::vector<Hook> endOfFrameHooks_;
    std::function<void(Phase)> phaseObserver_;
    bool quitRequested_ = false;
};

}  // namespace engine
