#include "core/GameEventSubject.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/GameEventHandler.h"

namespace glumhop {
namespace {

struct Registry {
    std::array<std::vector<GameEventHandler*>, kGameEventTypeSlots> lists;
    std::function<void(const GameEvent&)> observer;
    // Listeners destroyed while a dispatch is running; the snapshot still
    // names them, so they are skipped until the outermost dispatch ends.
    std::vector<GameEventHandler*> destroyed;
    int depth = 0;
    // Snapshots of lists too long for the stack, one per nesting level.
    std::vector<std::vector<GameEventHandler*>> largeSnapshots;
};

// Never freed: listeners may outlive static destruction order at exit. Made
// at load time, so a raise pays no first-use guard.
Registry* const gRegistry = new Registry;
Registry& Reg() {
    return *gRegistry;
}

std::vector<GameEventHandler*>* ListFor(GameEventType t) {
    const int v = static_cast<int>(t);
    if (v < 0 || v >= kGameEventTypeSlots) return nullptr;
    return &Reg().lists[static_cast<std::size_t>(v)];
}

struct DepthGuard {
    Registry& r;
    explicit DepthGuard(Registry& reg) : r(reg) { ++r.depth; }
    ~DepthGuard() {
        if (--r.depth == 0) r.destroyed.clear();
    }
};

}  // namespace

void GameEventSubject::RegisterHandler(GameEventType event_type, GameEventHandler* handler) {
    auto* list = ListFor(event_type);
    if (!list || !handler) return;
    if (std::find(list->begin(), list->end(), handler) == list->end()) list->push_back(handler);
}

void GameEventSubject::UnregisterHandler(GameEventType event_type, GameEventHandler* handler) {
    auto* list = ListFor(event_type);
    if (!list) return;
    if (auto it = std::find(list->begin(), list->end(), handler); it != list->end())
        list->erase(it);
}

std::vector<GameEventHandler*> GameEventSubject::Handlers(GameEventType event_type) {
    auto* list = ListFor(event_type);
    return list ? *list : std::vector<GameEventHandler*>{};
}

void GameEventSubject::SetRaiseObserver(std::function<void(const GameEvent&)> observer) {
    Reg().observer = std::move(observer);
}

void GameEventSubject::HandlerDestroyed(GameEventHandler* handler) {
    Registry& r = Reg();
    // A listener may have been registered under another one's bookkeeping;
    // sweep every list so no dangling entry survives it.
    for (auto& list : r.lists) std::erase(list, handler);
    if (r.depth > 0) r.destroyed.push_back(handler);
}

bool GameEventSubject::Subject(GameEvent* in_ge, bool in_bLoad) {
    if (!in_ge) return false;
    Registry& r = Reg();
    if (r.observer) r.observer(*in_ge);
    auto* list = ListFor(in_ge->event_type);
    if (!list || list->empty()) return false;

    // Snapshot: listeners may (un)register during the dispatch; that takes
    // effect from the next raise. Small lists stay on the stack.
    constexpr std::size_t kInline = 16;
    const std::size_t n = list->size();
    if (n > kInline) [[unlikely]] {
        // A long list (every hazard hears a touch) goes into storage kept
        // per nesting level, grown once.
        const auto level = static_cast<std::size_t>(r.depth);
        constexpr std::size_t kLevels = 8, kLargeRoom = 256;
        if (r.largeSnapshots.size() <= level) {
            // Every level's room at once: a deeper raise later finds its own.
            r.largeSnapshots.resize(std::max(level + 1, kLevels));
            for (auto& levelSnapshot : r.largeSnapshots) levelSnapshot.reserve(kLargeRoom);
        }
        // The outer list may move as a deeper level is added; each level's
        // own buffer does not, and a dispatch reads only its own.
        std::vector<GameEventHandler*>& large = r.largeSnapshots[level];
        // As much room as the list has: it grows once with it, not per new
        // longest raise.
        large.reserve(std::max(list->capacity(), kLargeRoom));
        large.assign(list->begin(), list->end());
        return Dispatch(&r, *in_ge, large.data(), n, in_bLoad);
    }
    GameEventHandler* small[kInline];
    // One listener, the common case, is one store; a loop here would become
    // a string move, slow to start for a handful of pointers.
    GameEventHandler* const* src = list->data();
    small[0] = src[0];
    if (n > 1) std::memcpy(small + 1, src + 1, (n - 1) * sizeof(GameEventHandler*));
    return Dispatch(&r, *in_ge, small, n, in_bLoad);
}

bool GameEventSubject::Dispatch(void* registry, GameEvent& ge, GameEventHandler* const* snap,
                                std::size_t n, bool in_bLoad) {
    Registry& r = *static_cast<Registry*>(registry);
    GameEvent* in_ge = &ge;

    if (in_bLoad) {
        nCountLoad = 0;
        nMaxLoad = static_cast<int>(n);
    }
    // Listeners of a load step report back through the event.
    ge.SetLoad(in_bLoad);
    DepthGuard guard(r);
    for (std::size_t i = 0; i < n; ++i) {
        GameEventHandler* h = snap[i];
        if (!r.destroyed.empty() &&
            std::find(r.destroyed.begin(), r.destroyed.end(), h) != r.destroyed.end())
            continue;
        in_ge->Reset();
        h->HandleGameEvent(*in_ge);
    }
    in_ge->Close();
    return true;
}

}  // namespace glumhop
