#include "engine/Host.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <utility>

#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/FrameErrors.h"
#include "engine/HeadlessAudioBackend.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {
// Live hosts in creation order, and the current one (always one of them).
thread_local std::vector<Host*> gLive;
thread_local Host* gCurrent = nullptr;
constexpr double kInvokeEpsilon = 1e-5;

template <class T>
void EraseOne(std::vector<T*>& v, T* x) {
    if (auto it = std::find(v.begin(), v.end(), x); it != v.end()) v.erase(it);
}

// Makes a host current for a scope, then gives the place back to the one
// before it, or to the newest live host if that one has gone meanwhile.
class CurrentScope {
public:
    explicit CurrentScope(Host* host) : saved_(gCurrent) { gCurrent = host; }
    ~CurrentScope() {
        const bool savedLive = std::find(gLive.begin(), gLive.end(), saved_) != gLive.end();
        gCurrent = savedLive ? saved_ : gLive.empty() ? nullptr : gLive.back();
    }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    Host* saved_;
};
}  // namespace

Host::Host(std::uint64_t seed)
    : seed_(seed),
      random_(seed),
      scheduler_(time_),
      physics_(std::make_unique<Physics>()),
      audio_(std::make_unique<HeadlessAudioBackend>()),
      activeScene_(std::make_unique<Scene>(this, "Untitled")),
      persistentScene_(std::make_unique<Scene>(this, "DontDestroyOnLoad")) {
    gLive.push_back(this);
    gCurrent = this;
    // A field's worth of animations: registering one in play never grows it.
    animations_.reserve(512);
}

Host::~Host() {
    {
        // Teardown callbacks see this host, whichever was current.
        CurrentScope current(this);
        UnloadAll();
    }
    EraseOne(gLive, this);
    if (gCurrent == this) gCurrent = gLive.empty() ? nullptr : gLive.back();
}

Host* Host::Current() {
    return gCurrent;
}

// ---------------------------------------------------------------------------
// The frame. This is the one place the order is written down:
//   0. clock: frame count and times advance; a requested scene load activates
//   1. physics: trigger enter / stay / exit
//   2. input: this frame's taps and keys; presses, drags and releases reach
//      the buttons and scroll views under them
//   3. Start of components that have not started
//   4. Update
//   5. delayed calls, then routines waiting for the next frame, seconds
//      (scaled or real) or a condition
//   6. animation players
//   7. LateUpdate
//   8. audio backend bookkeeping
//   9. render
//  10. routines waiting for the end of the frame
//  11. end-of-frame hooks (the preference store's flush), deferred destroys
// ---------------------------------------------------------------------------
void Host::StepFrame() {
    CurrentScope current(this);

    time_.frameCount += 1;
    time_.unscaledDeltaTime = static_cast<float>(Time::kFrameSeconds);
    time_.deltaTime = static_cast<float>(Time::kFrameSeconds * time_.timeScale);
    if (time_.frameCount > 1) {
        time_.time += Time::kFrameSeconds * time_.timeScale;
        time_.unscaledTime += Time::kFrameSeconds;
        time_.realtimeSinceStartup = time_.unscaledTime;
    }
    ProcessSceneLoads();

    EnterPhase(Phase::Physics);
    physics_->Step();

    EnterPhase(Phase::Input);
    input_.BeginFrame();
    DispatchTaps();

    EnterPhase(Phase::Start);
    RunStarts();

    EnterPhase(Phase::Update);
    ForEachUpdatable([](Component& c) { RunGuarded("Update", &c, [&c] { c.Update(); }); });

    EnterPhase(Phase::Routines);
    RunInvokes();
    scheduler_.StepFrameWaits();

    EnterPhase(Phase::Animation);
    {
        // A callback may switch players off (and out of the list) mid-pass.
        std::vector<Ref<Component>>& players = animationPass_;
        // As much room as the list has: assign alone would grow it to each
        // new count exactly, once per new largest count.
        players.reserve(animations_.capacity());
        players.assign(animations_.begin(), animations_.end());
        for (auto& p : players)
            if (Component* c = p.Get(); c && c->IsActiveAndEnabled())
                RunGuarded("animation", c,
                           [&] { static_cast<Animation*>(c)->Advance(time_.deltaTime); });
        players.clear();
    }

    EnterPhase(Phase::LateUpdate);
    ForEachUpdatable([](Component& c) { RunGuarded("LateUpdate", &c, [&c] { c.LateUpdate(); }); });

    EnterPhase(Phase::Audio);
    audio_->Update(time_.unscaledDeltaTime);

    EnterPhase(Phase::Render);
    if (renderer_) renderer_->Render(*this);

    EnterPhase(Phase::EndOfFrame);
    scheduler_.StepEndOfFrame();
    for (auto& hook : endOfFrameHooks_) hook();
    FlushDestroys();
}

template <class F>
void Host::ForEachUpdatable(F&& f) {
    ++iterating_;
    // Components switched on during the pass wait for the next frame.
    const std::size_t n = updatables_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updatables_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) f(*c);
    }
    --iterating_;
    if (iterating_ == 0 && updatablesDirty_) {
        std::erase(updatables_, nullptr);
        for (std::size_t i = 0; i < updatables_.size(); ++i) updatables_[i]->updateSlot_ = i;
        updatablesDirty_ = false;
    }
}

void Host::ForEachComponent(const std::function<void(Component&)>& f) {
    std::vector<Ref<Component>> all;
    for (Scene* s : LoadedScenes()) {
        std::vector<Component*> comps;
        s->Root()->GetComponentsInChildren<Component>(comps, false);
        for (Component* c : comps) all.emplace_back(c);
    }
    for (auto& r : all)
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) f(*c);
}

namespace {
// Depth below the top (a scene root), and the top; null when a node on the
// way is inactive.
const Node* ActiveTop(const Node* n, int& depth) {
    depth = 0;
    for (;; n = n->Parent(), ++depth) {
        if (!n->ActiveInHierarchy()) return nullptr;
        if (!n->Parent()) return n;
    }
}
}  // namespace

bool Host::FindsBefore(const Component* c, const Component* best) const {
    if (c->destroyed_ || !c->node_) return false;
    int depth = 0;
    const Node* top = ActiveTop(c->node_, depth);
    const int rank = !top                              ? -1
                     : top == activeScene_->Root()     ? 0
                     : top == persistentScene_->Root() ? 1
                                                       : -1;
    if (rank < 0) return false;
    if (!best) return true;
    int bestDepth = 0;
    const Node* bestTop = ActiveTop(best->node_, bestDepth);
    const int bestRank = bestTop == activeScene_->Root() ? 0 : 1;
    if (rank != bestRank) return rank < bestRank;
    // Preorder: climb to the nearest common ancestor, then the earlier of the
    // two branches below it wins; an ancestor's components come first.
    const Node* a = c->node_;
    const Node* b = best->node_;
    const Node* aBranch = nullptr;
    const Node* bBranch = nullptr;
    for (; depth > bestDepth; --depth) aBranch = std::exchange(a, a->parent_);
    for (; bestDepth > depth; --bestDepth) bBranch = std::exchange(b, b->parent_);
    while (a != b) {
        aBranch = std::exchange(a, a->parent_);
        bBranch = std::exchange(b, b->parent_);
    }
    if (!aBranch && !bBranch) {
        for (const auto& comp : a->components_) {
            if (comp.get() == c) return true;
            if (comp.get() == best) return false;
        }
        return false;
    }
    if (!aBranch) return true;
    if (!bBranch) return false;
    for (const auto& child : a->children_) {
        if (child.get() == aBranch) return true;
        if (child.get() == bBranch) return false;
    }
    return false;
}

void Host::RunStarts() {
    // The queue and the batch trade storage, both kept: a component queued
    // again and again (switched on and off before it starts) allocates
    // nothing.
    std::vector<Component*> batch = std::move(startBatch_);
    batch.clear();
    batch.swap(pendingStarts_);
    for (Component* c : batch) {
        if (c->started_ || c->destroyed_) continue;
        if (!c->IsActiveAndEnabled()) continue;  // re-queued when switched on again
        c->started_ = true;
        RunGuarded("Start", c, [c] { c->Start(); });
    }
    batch.clear();
    startBatch_ = std::move(batch);
}

void Host::ComponentActivated(Component* c) {
    if (batchDepth_ > 0) {
        batched_.emplace_back(c);
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->destroyed_ || !c->node_->ActiveInHierarchy()) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->updateSlot_ = updatables_.size();
        updatables_.push_back(c);
        if (!c->started_) pendingStarts_.push_back(c);
        c->OnEnable();
    }
}

void Host::ComponentDeactivated(Component* c, bool nodeSwitchedOff) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        if (c->updateSlot_ < updatables_.size() && updatables_[c->updateSlot_] == c) {
            // The slot is emptied; the next pass closes the gaps, in order.
            updatables_[c->updateSlot_] = nullptr;
            updatablesDirty_ = true;
        }
        c->updateSlot_ = static_cast<std::size_t>(-1);
        c->OnDisable();
    }
    // Switching a node off ends its routines, also those a disabled component
    // kept running; disabling one component does not.
    if (nodeSwitchedOff) scheduler_.StopAll(c);
}

void Host::EndActivationBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Ref<Component>> batch;
    batch.swap(batched_);
    for (auto& r : batch)
        if (Component* c = r.Get(); c && !c->destroyed_ && c->node_->ActiveInHierarchy())
            ComponentActivated(c);
}

// --- invokes ---------------------------------------------------------------

void Host::AddInvoke(Component* owner, std::string_view name, double delay,
                     std::function<void()> call) {
    std::string kept;
    if (!spareInvokeNames_.empty()) {
        kept = std::move(spareInvokeNames_.back());
        spareInvokeNames_.pop_back();
    }
    kept.assign(name);
    invokes_.push_back(
        {owner, std::move(kept), time_.time + delay, time_.frameCount, std::move(call)});
}

void Host::CancelInvokes(const Component* owner, std::string_view name, bool all) {
    for (auto& e : invokes_)
        if (e.owner == owner && (all || e.name == name)) e.cancelled = true;
}

bool Host::IsInvoking(const Component* owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner == owner && e.name == name;
    });
}

void Host::RunInvokes() {
    const std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        InvokeEntry& e = invokes_[i];
        if (e.cancelled || e.registeredFrame >= time_.frameCount) continue;
        if (time_.time + kInvokeEpsilon < e.due) continue;
        e.cancelled = true;
        auto call = std::move(e.call);  // the vector may grow inside the call
        Component* owner = e.owner;
        std::string name = std::move(e.name);  // spent: kept for the error line only
        try {
            if (call) call();
        } catch (...) {
            ReportFrameError("Invoke '" + name + "'", owner);
        }
        KeepInvokeName(std::move(name));
    }
    for (InvokeEntry& e : invokes_)
        if (e.cancelled) KeepInvokeName(std::move(e.name));
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

void Host::KeepInvokeName(std::string&& name) {
    // Only names too long for a string's own storage are worth keeping.
    constexpr std::size_t kKeptNames = 16;
    if (name.capacity() <= std::string().capacity() || spareInvokeNames_.size() >= kKeptNames)
        return;
    name.clear();
    spareInvokeNames_.push_back(std::move(name));
}

// --- scenes ----------------------------------------------------------------

void Host::RegisterScene(std::string name, SceneBuilder builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

void Host::LoadScene(const std::string& name) {
    pendingLoad_ = std::make_shared<SceneLoad>();
    pendingLoad_->sceneName = name;
    pendingLoadAge_ = 1;  // no loading stage: activates at the next frame's start
}

std::shared_ptr<SceneLoad> Host::LoadSceneAsync(const std::string& name) {
    pendingLoad_ = std::make_shared<SceneLoad>();
    pendingLoad_->sceneName = name;
    pendingLoadAge_ = 0;
    return pendingLoad_;
}

void Host::ProcessSceneLoads() {
    if (!pendingLoad_) return;
    if (pendingLoadAge_ == 0) {
        // One frame of loading, then the load waits for activation.
        pendingLoadAge_ = 1;
        pendingLoad_->progress = 0.9f;
        return;
    }
    if (!pendingLoad_->allowSceneActivation) return;
    auto load = std::move(pendingLoad_);
    ActivateScene(load->sceneName);
    load->progress = 1.0f;
    load->isDone = true;
}

void Host::ActivateScene(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) {
        spdlog::error("scene '{}' is not registered; staying in '{}'", name, activeScene_->Name());
        return;
    }
    if (activeScene_) DestroySceneNodes(*activeScene_);
    activeScene_ = std::make_unique<Scene>(this, name);
    BeginActivationBatch();
    it->second(*activeScene_, *this);
    EndActivationBatch();
}

void Host::DontDestroyOnLoad(Node* node) {
    if (!node || node->GetScene() == persistentScene_.get()) return;
    while (node->Parent() && node->Parent()->Parent()) node = node->Parent();
    node->SetParent(persistentScene_->Root());
}

Node* Host::CreateNode(std::string name) {
    return activeScene_->CreateNode(std::move(name));
}

std::vector<Scene*> Host::LoadedScenes() const {
    return {activeScene_.get(), persistentScene_.get()};
}

Node* Host::FindNode(std::string_view path) const {
    for (Scene* s : {activeScene_.get(), persistentScene_.get()})
        if (Node* n = s->Find(path)) return n;
    // A path may also start at a node's own name wherever it sits, as a
    // script names a screen ("UI_Main/StartButton"): the first such node,
    // breadth first, that holds the rest of the path.
    const std::string_view first = path.substr(0, path.find('/'));
    const std::string_view rest =
        first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};
    if (first.empty()) return nullptr;
    for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
        std::vector<Node*> level{s->Root()};
        while (!level.empty()) {
            std::vector<Node*> next;
            for (Node* n : level)
                for (const auto& child : n->Children()) {
                    Node* c = child.get();
                    if (c->Name() == first)
                        if (Node* found = rest.empty() ? c : c->Find(rest)) return found;
                    next.push_back(c);
                }
            level.swap(next);
        }
    }
    return nullptr;
}

// --- destruction -------------------------------------------------------------

void Host::QueueDestroy(Node* node) {
    if (!node || node->destroyPending_ || !node->parent_) return;
    node->destroyPending_ = true;
    pendingDestroys_.push_back(node);
}

void Host::FlushDestroys() {
    while (!pendingDestroys_.empty()) {
        std::vector<Node*> batch;
        batch.swap(pendingDestroys_);
        // A node under another pending node goes with it.
        std::vector<Node*> tops;
        for (Node* n : batch) {
            bool underPending = false;
            for (Node* p = n->parent_; p; p = p->parent_)
                if (p->destroyPending_) underPending = true;
            if (!underPending) tops.push_back(n);
        }
        for (Node* n : tops) DestroyNodeNow(n);
    }
}

void Host::DestroyNodeNow(Node* node) {
    // Settle the subtree first, pending and switched off, so that nothing a
    // callback below adds to it can wake.
    std::vector<Node*> subtree{node};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroyPending_ = true;
        subtree[i]->activeInHierarchy_ = false;
        for (auto& c : subtree[i]->children_) subtree.push_back(c.get());
    }
    // OnDisable for what was enabled, then OnDestroy for what woke. Index
    // loops: a callback may still add components and children.
    for (Node* n : subtree)
        for (std::size_t i = 0; i < n->components_.size(); ++i)
            ComponentDeactivated(n->components_[i].get(), true);
    subtree.assign(1, node);
    for (std::size_t k = 0; k < subtree.size(); ++k) {
        Node* n = subtree[k];
        n->destroyPending_ = true;
        n->activeInHierarchy_ = false;
        for (std::size_t i = 0; i < n->components_.size(); ++i) {
            Component* comp = n->components_[i].get();
            scheduler_.StopAll(comp);
            CancelInvokes(comp, {}, true);
            if (comp->awoken_ && !comp->destroyed_) comp->OnDestroy();
            comp->destroyed_ = true;
            comp->life_.reset();
            ComponentTypes::Remove(comp);
        }
        for (auto& c : n->children_) subtree.push_back(c.get());
    }
    std::erase_if(pendingStarts_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingDestroys_, [&](Node* n) {
        return std::find(subtree.begin(), subtree.end(), n) != subtree.end();
    });
    if (node->parent_) node->parent_->DetachChild(node).reset();
}

void Host::DestroySceneNodes(Scene& scene) {
    // The root goes off first: a node a teardown callback creates at the top
    // of this scene never wakes, and goes with the rest.
    Node* root = scene.Root();
    const bool wasActive = root->ActiveSelf();
    root->SetActive(false);
    while (!root->Children().empty()) {
        std::vector<Node*> tops;
        for (auto& c : root->Children()) tops.push_back(c.get());
        for (Node* n : tops) DestroyNodeNow(n);
    }
    root->SetActive(wasActive);
}

void Host::UnloadAll() {
    for (Scene* s : {activeScene_.get(), persistentScene_.get()})
        if (s) DestroySceneNodes(*s);
    pendingDestroys_.clear();
}

// --- application --------------------------------------------------------------

void Host::NotifyApplication(ApplicationEvent e) {
    CurrentScope current(this);
    switch (e) {
        case ApplicationEvent::Background:
            ForEachComponent([](Component& c) { c.OnApplicationPause(true); });
            break;
        case ApplicationEvent::Foreground:
            ForEachComponent([](Component& c) { c.OnApplicationPause(false); });
            break;
        case ApplicationEvent::Quit:
            ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
            quitRequested_ = true;
            break;
    }
    for (auto& hook : appHooks_) hook(e);
}

void Host::SetAudioBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    std::unique_ptr<AudioBackend> old = std::exchange(audio_, std::move(backend));
    // Every source moves over while the old backend can still say what its
    // voices are playing; sources switched off move too, silent.
    for (Scene* scene : LoadedScenes()) {
        if (!scene) continue;
        std::vector<AudioSource*> sources;
        scene->Root()->GetComponentsInChildren<AudioSource>(sources, true);
        for (AudioSource* source : sources) source->MoveToBackend(*old, *audio_);
    }
}

// --- registries ------------------------------------------------------------------

void Host::RegisterCamera(Camera* c) {
    cameras_.push_back(c);
}
void Host::UnregisterCamera(Camera* c) {
    EraseOne(cameras_, c);
}
const std::vector<Camera*>& Host::Cameras() const {
    std::vector<Camera*>& out = sortedCameras_;
    out.assign(cameras_.begin(), cameras_.end());
    // Insertion sort: stable, in place, and quick for a handful of cameras
    // (a stable_sort would take a buffer from the heap on every call).
    for (std::size_t i = 1; i < out.size(); ++i) {
        Camera* c = out[i];
        std::size_t j = i;
        for (; j > 0 && c->depth < out[j - 1]->depth; --j) out[j] = out[j - 1];
        out[j] = c;
    }
    return out;
}
void Host::RegisterAnimation(Animation* a) {
    animations_.push_back(a);
}
void Host::UnregisterAnimation(Animation* a) {
    EraseOne(animations_, a);
}
void Host::RegisterButton(Button* b) {
    buttons_.push_back(b);
}
void Host::UnregisterButton(Button* b) {
    EraseOne(buttons_, b);
}

void Host::DispatchTaps() {
    // A script's tap is a press and a release in place, so it clicks in the
    // frame it comes, as a window's quick click does.
    for (const PointerEvent& e : input_.Pointer()) {
        switch (e.kind) {
            case PointerEvent::Kind::Press:
                gesture_.Press(*this, e.x, e.y);
                break;
            case PointerEvent::Kind::Move:
                gesture_.Move(*this, e.x, e.y);
                break;
            case PointerEvent::Kind::Release:
                gesture_.Release(*this, e.x, e.y);
                break;
        }
    }
    gesture_.Wheel(*this, input_.Wheel(), input_.WheelX(), input_.WheelY());
    for (const std::string& path : input_.Clicks()) {
        Node* n = FindNode(path);
        Button* b = n ? n->GetComponent<Button>() : nullptr;
        if (!b) {
            spdlog::warn("click on '{}': no button there", path);
            continue;
        }
        bool clicked = true;
        RunGuarded("click", b, [&] { clicked = b->Click(); });
        if (!clicked) spdlog::warn("click on '{}': the button is disabled or hidden", path);
    }
}

}  // namespace engine
