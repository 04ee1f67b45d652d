#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/FrameErrors.h"

namespace engine {
namespace {
// Frame times are sums of 1/60; a wait of 0.4 s must end on frame 24, not 25,
// although 0.4f is a hair above 0.4 and 24/60 a hair below it.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {
    // The storage of as many routines at once as a busy climb runs, made up
    // front, so a frame of play starts routines without allocating.
    entries_.reserve(2 * kSpareEntries);
    spare_.reserve(kSpareEntries);
    for (std::size_t i = 0; i < kSpareEntries; ++i) spare_.push_back(NewEntry());
}

std::unique_ptr<RoutineScheduler::Entry> RoutineScheduler::NewEntry() {
    auto entry = std::make_unique<Entry>();
    // Room for a few nested routines and a long name before either must
    // grow: a reused entry then never allocates.
    entry->stack.reserve(4);
    entry->name.reserve(31);
    return entry;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) DestroyFrames(*e);
}

namespace detail {
namespace {
// Size classes of 64 bytes up to 4 KiB; larger frames go to the heap as is.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 64;
constexpr int kFramesMadeFirst = 32;
constexpr int kFramesMadeTogether = 8;
struct FreeFrame {
    FreeFrame* next;
};
// Per thread: hosts on different threads keep to their own frames. The
// lists are freed when the thread ends; a frame freed after that goes back
// to the heap.
struct FramePool {
    FreeFrame* lists[kFrameClasses] = {};
    bool made[kFrameClasses] = {};
    bool closed = false;
    ~FramePool() {
        closed = true;
        for (FreeFrame*& head : lists)
            while (FreeFrame* f = head) {
                head = f->next;
                ::operator delete(f);
            }
    }
};
thread_local FramePool tFrames;

std::size_t FrameClass(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain;
}
}  // namespace

void* RoutinePromise::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) return ::operator new(size);
    if (FreeFrame* f = tFrames.lists[c]) {
        tFrames.lists[c] = f->next;
        return f;
    }
    // A size first needed, or needed more at once than ever: more of it are
    // made with it (many the first time: a routine of play runs on many
    // objects at once), so play rarely has to come back for one.
    const int made = tFrames.made[c] ? kFramesMadeTogether : kFramesMadeFirst;
    tFrames.made[c] = true;
    for (int i = 0; i < made - 1; ++i) {
        auto* spare = static_cast<FreeFrame*>(::operator new(c * kFrameGrain));
        spare->next = tFrames.lists[c];
        tFrames.lists[c] = spare;
    }
    return ::operator new(c * kFrameGrain);
}

void RoutinePromise::operator delete(void* p, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses || tFrames.closed) {
        ::operator delete(p);
        return;
    }
    auto* f = static_cast<FreeFrame*>(p);
    f->next = tFrames.lists[c];
    tFrames.lists[c] = f;
}
}  // namespace detail

void RoutineScheduler::DestroyFrames(Entry& e) {
    // Innermost first: a parent frame owns nothing of its child's.
    while (!e.stack.empty()) {
        e.stack.back().destroy();
        e.stack.pop_back();
    }
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.running) {
        // Never destroy a frame that is executing; Advance finishes the job.
        e.stopRequested = true;
        return;
    }
    DestroyFrames(e);
}

bool RoutineScheduler::Start(Component* owner, std::string_view name, Routine routine) {
    if (!routine.Valid()) return false;
    // A finished entry's storage is used again.
    std::unique_ptr<Entry> entry;
    if (!spare_.empty()) {
        entry = std::move(spare_.back());
        spare_.pop_back();
        entry->running = false;
        entry->stopRequested = false;
    } else {
        entry = NewEntry();
    }
    entry->owner = owner;
    // Into the entry's own string: a reused entry keeps its storage.
    entry->name.assign(name);
    entry->stack.push_back(routine.Release());
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    ++stepping_;
    Advance(e);
    --stepping_;
    const bool alive = !e.Dead();
    Compact();
    return alive;
}

void RoutineScheduler::Stop(const Component* owner, std::string_view name) {
    for (auto& e : entries_)
        if (e->owner == owner && e->name == name && !e->Dead()) Kill(*e);
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner && !e->Dead()) Kill(*e);
    Compact();
}

bool RoutineScheduler::IsRunning(const Component* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->owner == owner && e->name == name && !e->Dead();
    });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->Dead(); }));
}

void RoutineScheduler::Record(detail::RoutinePromise& p) {
    p.registeredFrame = time_.frameCount;
    p.registeredAtEndOfFrame = inEndOfFrame_;
    if (p.wait == WaitKind::Seconds) p.until = time_.time + p.amount;
    if (p.wait == WaitKind::RealSeconds) p.until = time_.unscaledTime + p.amount;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    auto& p = e.stack.back().promise();
    // Every wait but the end of frame lasts at least into the next frame.
    if (p.wait != WaitKind::EndOfFrame && p.registeredFrame >= time_.frameCount) return false;
    switch (p.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return time_.time + kTimeEpsilon >= p.until;
        case WaitKind::RealSeconds:
            return time_.unscaledTime + kTimeEpsilon >= p.until;
        case WaitKind::Until:
            return !p.condition || p.condition();
        case WaitKind::EndOfFrame:
        case WaitKind::Child:
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::Advance(Entry& e) {
    e.running = true;
    while (!e.stack.empty() && !e.stopRequested) {
        auto h = e.stack.back();
        auto& p = h.promise();
        p.wait = WaitKind::None;
        p.condition = nullptr;
        h.resume();
        if (e.stopRequested) break;
        if (h.done()) {
            std::exception_ptr error = p.error;
            h.destroy();
            e.stack.pop_back();
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (...) {
                    ReportFrameError("routine '" + e.name + "'", e.owner);
                }
                DestroyFrames(e);
                break;
            }
            continue;  // the parent goes on within the same step
        }
        if (p.wait == WaitKind::Child) {
            e.stack.push_back(std::exchange(p.child, {}));
            continue;  // the nested routine's first step runs now
        }
        Record(p);
        break;
    }
    e.running = false;
    if (e.stopRequested) DestroyFrames(e);
}

void RoutineScheduler::StepFrameWaits() {
    ++stepping_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.Dead()) continue;
        bool ready = false;
        try {
            ready = Ready(e);
        } catch (...) {
            // The routine's own wait condition failed: the routine ends.
            ReportFrameError("routine '" + e.name + "'", e.owner);
            DestroyFrames(e);
            continue;
        }
        if (ready) Advance(e);
    }
    --stepping_;
    Compact();
}

void RoutineScheduler::StepEndOfFrame() {
    inEndOfFrame_ = true;
    ++stepping_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.Dead()) continue;
        auto& p = e.stack.back().promise();
        // A wait made during this step belongs to the next frame's end.
        if (p.wait == WaitKind::EndOfFrame && !p.registeredAtEndOfFrame)
            Advance(e);
        else if (p.wait == WaitKind::EndOfFrame && p.registeredFrame < time_.frameCount)
            Advance(e);
    }
    --stepping_;
    inEndOfFrame_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    if (stepping_ > 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::unique_ptr<Entry>& e = entries_[i];
        if (e->Dead()) {
            DestroyFrames(*e);
            if (spare_.size() < kSpareEntries) spare_.push_back(std::move(e));
            continue;
        }
        if (kept != i) entries_[kept] = std::move(e);
        ++kept;
    }
    entries_.resize(kept);
}

}  // namespace engine
