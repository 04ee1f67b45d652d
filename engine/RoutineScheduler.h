#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class Component;

// Steps every running routine. A routine is a stack of coroutine frames (the
// started routine and the nested ones it awaits); only the innermost frame
// waits. Frames are resumed from this loop, never by symmetric transfer, so a
// deep nesting cannot grow the native stack.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once; returns false when the routine ended in it.
    bool Start(Component* owner, std::string_view name, Routine routine);
    void Stop(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);
    bool IsRunning(const Component* owner, std::string_view name) const;
    std::size_t Count() const;

    // Frame steps: the ordinary waits (next frame, seconds, conditions), and
    // the end-of-frame waits.
    void StepFrameWaits();
    void StepEndOfFrame();
    bool InEndOfFrame() const { return inEndOfFrame_; }

private:
    struct Entry {
        Component* owner = nullptr;
        std::string name;
        std::vector<detail::RoutineHandle> stack;
        bool running = false;
        bool stopRequested = false;
        bool Dead() const { return stack.empty() || stopRequested; }
    };

    bool Ready(const Entry& e) const;
    void Advance(Entry& e);
    void Record(detail::RoutinePromise& p);
    static void DestroyFrames(Entry& e);
    void Kill(Entry& e);
    void Compact();
    static std::unique_ptr<Entry> NewEntry();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    // Finished entries kept for reuse, up to a few.
    static constexpr std::size_t kSpareEntries = 64;
    std::vector<std::unique_ptr<Entry>> spare_;
    bool inEndOfFrame_ = false;
    int stepping_ = 0;
};

}  // namespace engine
