#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "services/AnalyticsBackend.h"
#include "services/AnalyticsSettings.h"

namespace glumhop {

// Glumhop's analytics on the desktop. Every event is one JSON line in
// `analytics.jsonl` in the data folder; past 1 MiB the file becomes
// `analytics.jsonl.1` (replacing the older one) and a fresh one starts.
// With a collector address set, each line is also kept in
// `analytics-outbox.jsonl` until the collector has taken it: posts run on
// a worker thread, so a frame never waits for the network, and a post that
// fails keeps its events for the next start (this run posts no more).
class LocalAnalytics : public AnalyticsBackend {
public:
    static constexpr const char* kLogName = "analytics.jsonl";
    static constexpr const char* kOldLogName = "analytics.jsonl.1";
    static constexpr const char* kOutboxName = "analytics-outbox.jsonl";
    static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;
    // Events kept for the collector beyond this are dropped, oldest first.
    static constexpr std::size_t kOutboxLimitBytes = 1024 * 1024;
    // At most this much is posted at once.
    static constexpr std::size_t kPostLimitBytes = 256 * 1024;

    LocalAnalytics(std::filesystem::path dataDir, AnalyticsSettings settings);
    ~LocalAnalytics() override;

    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> onDone) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, const Parameters& parameters) override;
    void Step() override;

    // Events waiting for the collector.
    std::size_t PendingPosts() const { return pending_.size(); }
    bool Posting() const { return inFlight_ > 0; }
    // Waits until the post in flight (if any) has finished and applies its
    // outcome, as the next Step would (tests).
    void WaitForPost();

private:
    struct PostResult {
        bool ok = false;
        std::string message;
    };

    void Write(const std::string& line);
    void AppendToFile(const std::filesystem::path& path, const std::string& line);
    void LoadOutbox();
    void RewriteOutbox();
    void TrimOutbox();
    void StartPost();
    void ApplyResult(const PostResult& result);
    void WorkerLoop();

    std::filesystem::path dataDir_;
    AnalyticsSettings settings_;
    bool initialized_ = false;
    bool useCollector_ = false;
    bool postingStopped_ = false;
    bool writeWarned_ = false;
    std::function<void()> onDone_;
    std::uintmax_t logBytes_ = 0;

    // Main thread: the lines the collector has not taken, oldest first; the
    // first inFlight_ of them are being posted.
    std::deque<std::string> pending_;
    std::size_t pendingBytes_ = 0;
    std::size_t inFlight_ = 0;

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable cv_;
    std::optional<std::string> job_;
    std::optional<PostResult> result_;
    bool stopping_ = false;
    std::atomic<bool> abort_{false};
    std::thread worker_;
};

}  // namespace glumhop
