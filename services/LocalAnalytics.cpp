/*
 * Writes each event as one JSON line to a local log and, if a collector is set, also keeps it in
 * an outbox until the collector has taken it. The calling thread owns the pending lines and both
 * files. A worker thread does the posting and exchanges only a job and a result with it under the
 * mutex. One batch is in flight at a time; Step, WaitForPost or the destructor applies its result,
 * which removes the sent lines or stops posting for this run. Initialize has to come before
 * events, since earlier ones are not written.
 */
#include "services/LocalAnalytics.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "core/Debug.h"
#include "core/QXUtil.h"
#include "data/DateTime.h"
#include "platform/AtomicFile.h"
#include "platform/CurlLibrary.h"
#include "services/Links.h"

namespace glumhop {

namespace {

std::string NowText() {
    return DateTime::FromTimePoint(QXUtil::GetTime()).ToString();
}

std::string DumpLine(const nlohmann::ordered_json& line) {
    // Texts that are not UTF-8 are written with replacement characters
    // rather than lost.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) {
    // libcurl takes a smaller number than it offered as a write error, so the full size is
    // returned although the body is thrown away.
    return size * count;
}

int AbortCheck(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A value other than 0 makes libcurl give up the transfer, which lets the destructor cut a
    // slow post short.
    return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

// One POST of JSON lines; true when the collector answered 2xx.
bool PostToCollector(const std::string& url, const std::string& body,
                     const std::atomic<bool>& abort, std::string& message) {
    std::string loadError;
    const platform::CurlLibrary* lib = platform::CurlLibrary::Get(&loadError);
    if (!lib) {
        message = loadError;
        return false;
    }
    CURL* curl = lib->easy_init();
    if (!curl) {
        message = "libcurl could not start a request";
        return false;
    }
    curl_slist* headers = lib->slist_append(nullptr, "Content-Type: application/x-ndjson");
    lib->easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Only web addresses, and no redirect to anywhere else.
    lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Posts run on a worker thread, where libcurl must not use signals for its timeouts.
    lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    lib->easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    lib->easy_setopt(curl, CURLOPT_USERAGENT, "Glumhop");
    lib->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps this pointer without copying, so body has to stay unchanged until easy_perform
    // returns. The size is given separately, so the text is not measured by a terminator.
    lib->easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    lib->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
    // Progress reporting is off by default, and AbortCheck would not be called without this.
    lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortCheck);
    lib->easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abort));
    const CURLcode rc = lib->easy_perform(curl);
    long status = 0;
    lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The request uses the header list during easy_perform, so it is freed only afterwards.
    lib->slist_free_all(headers);
    lib->easy_cleanup(curl);
    if (rc != CURLE_OK) {
        message = lib->easy_strerror(rc);
        return false;
    }
    // Redirects are not followed, so a 3xx answer counts as a failure as well.
    if (status < 200 || status > 299) {
        message = "the collector answered HTTP " + std::to_string(status);
        return false;
    }
    return true;
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path dataDir, AnalyticsSettings settings)
    : dataDir_(std::move(dataDir)), settings_(std::move(settings)) {}

LocalAnalytics::~LocalAnalytics() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so the worker cannot miss it between testing its condition and
            // going to sleep.
            stopping_ = true;
        }
        // A post still running is given up: its events stay for next time.
        abort_ = true;
        cv_.notify_all();
        worker_.join();
        // A post that finished just before the stop still has its lines taken out of the outbox;
        // otherwise they would be sent again at the next start. No new post begins here, because
        // stopping_ is set.
        if (result_) ApplyResult(*result_);
    }
}

void LocalAnalytics::Initialize(std::function<void()> onDone) {
    // Kept for the next Step, and so called even when analytics are disabled.
    onDone_ = std::move(onDone);
    if (initialized_) return;
    initialized_ = true;
    if (!settings_.enabled) return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(dataDir_ / kLogName, ec);
    // A missing log makes file_size fail, which counts as an empty one.
    logBytes_ = ec ? 0 : size;
    if (!settings_.collectorUrl.empty()) {
        if (Links::IsAllowed(settings_.collectorUrl)) {
            useCollector_ = true;
        } else {
            Debug::LogWarningFormat(
                "analytics: the collector '{}' is not an http:// or https:// address; events are "
                "only written to {}",
                settings_.collectorUrl, kLogName);
        }
    }
    if (!useCollector_) return;
    // The kept lines are loaded before any new event arrives, so older events are posted first.
    LoadOutbox();
    if (!pending_.empty())
        Debug::LogFormat("analytics: {} events of an earlier run go to the collector",
                         pending_.size());
    StartPost();
}

void LocalAnalytics::ActivateApp() {
    nlohmann::ordered_json line;
    line["time"] = NowText();
    line["activation"] = "app";
    Write(DumpLine(line));
}

void LocalAnalytics::LogAppEvent(const std::string& name, const Parameters& parameters) {
    nlohmann::ordered_json line;
    line["time"] = NowText();
    line["event"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    line["params"] = std::move(params);
    Write(DumpLine(line));
}

void LocalAnalytics::Step() {
    // onDone_ is emptied before the call, so it runs once, and a callback that sets a new one does
    // not lose it.
    if (onDone_) std::exchange(onDone_, nullptr)();
    std::optional<PostResult> result;
    {
        std::lock_guard lock(mutex_);
        result.swap(result_);
    }
    // Applied after the lock is released, because ApplyResult may start the next post, which takes
    // the same mutex.
    if (result) ApplyResult(*result);
}

void LocalAnalytics::WaitForPost() {
    // With nothing in flight no result would ever come, and the wait below would not end. Only the
    // current batch is waited for; applying it may start another.
    if (!inFlight_) return;
    std::optional<PostResult> result;
    {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return result_.has_value(); });
        result.swap(result_);
    }
    ApplyResult(*result);
}

void LocalAnalytics::Write(const std::string& line) {
    if (!settings_.enabled || !initialized_) return;
    const std::filesystem::path log = dataDir_ / kLogName;
    // The extra 1 is the newline. An empty log is not rotated, so a single line above the limit is
    // still written.
    if (logBytes_ > 0 && logBytes_ + line.size() + 1 > kRotateBytes) {
        std::error_code ec;
        std::filesystem::rename(log, dataDir_ / kOldLogName, ec);
        if (ec) Debug::LogWarningFormat("analytics: cannot rotate {}: {}", kLogName, ec.message());
        // Reset even when the rename fails, so the next attempt comes after another kRotateBytes
        // of events and not at every line.
        logBytes_ = 0;
    }
    AppendToFile(log, line);
    logBytes_ += line.size() + 1;
    if (!useCollector_) return;
    pending_.push_back(line);
    pendingBytes_ += line.size() + 1;
    // The file mirrors pending_, so an event not yet posted survives the end of the process.
    AppendToFile(dataDir_ / kOutboxName, line);
    if (pendingBytes_ > kOutboxLimitBytes) TrimOutbox();
    StartPost();
}

void LocalAnalytics::AppendToFile(const std::filesystem::path& path, const std::string& line) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushed before the stream is tested, since a full disk may show only when the buffer is
    // written out. The warning is given once, not for each event.
    out.flush();
    if (!out && !writeWarned_) {
        writeWarned_ = true;
        Debug::LogWarningFormat("analytics: cannot write {}", path.string());
    }
}

void LocalAnalytics::LoadOutbox() {
    std::string error;
    const std::filesystem::path path = dataDir_ / kOutboxName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    const auto text = platform::ReadWholeFile(path, 2 * kOutboxLimitBytes, &error);
    if (!text) {
        Debug::LogWarningFormat("analytics: the kept events cannot be read ({}); dropped", error);
        // Removed so that new events start a fresh outbox and the unreadable one is not met again
        // at the next start.
        std::filesystem::remove(path, ec);
        return;
    }
    std::size_t start = 0;
    bool skipped = false;
    // Splits the text at newlines; a last line without one runs to the end of the text. For
    // "{}\n{" the first line is kept and adds 3 bytes to pendingBytes_, and the second is dropped
    // as incomplete JSON.
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // A line cut short by a crash is not an event.
        if (!nlohmann::json::accept(line)) {
            skipped = true;
            continue;
        }
        pendingBytes_ += line.size() + 1;
        pending_.push_back(std::move(line));
    }
    if (skipped) Debug::LogWarning("analytics: a damaged kept event was dropped");
    // A skipped line forces a rewrite even within the limit: left in the file, a cut-off tail
    // would run together with the next event appended.
    if (pendingBytes_ > kOutboxLimitBytes || skipped) TrimOutbox();
}

void LocalAnalytics::TrimOutbox() {
    std::size_t dropped = 0;
    // The lines being posted stay: their outcome is still to come.
    while (pendingBytes_ > kOutboxLimitBytes && pending_.size() > inFlight_) {
        // The first inFlight_ lines belong to the running post, so the oldest line after them
        // goes. With 2 in flight, index 2 is erased each time. If only lines in flight remain, the
        // outbox may stay above its limit for now.
        auto it = pending_.begin() + static_cast<std::ptrdiff_t>(inFlight_);
        pendingBytes_ -= it->size() + 1;
        pending_.erase(it);
        ++dropped;
    }
    if (dropped)
        Debug::LogWarningFormat("analytics: {} events the collector never took were dropped",
                                dropped);
    RewriteOutbox();
}

void LocalAnalytics::RewriteOutbox() {
    const std::filesystem::path path = dataDir_ / kOutboxName;
    // No file stands for an empty outbox, and LoadOutbox accepts that.
    if (pending_.empty()) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return;
    }
    std::string text;
    text.reserve(pendingBytes_);
    for (const std::string& line : pending_) {
        text += line;
        text += '\n';
    }
    std::string error;
    if (!platform::WriteFileAtomically(path, text, &error))
        Debug::LogWarningFormat("analytics: cannot keep the events for the collector: {}", error);
}

void LocalAnalytics::StartPost() {
    // A post already running, a failed one or a shutdown blocks a new one. The lines stay in
    // pending_, and ApplyResult calls here again after a success.
    if (!useCollector_ || postingStopped_ || stopping_ || inFlight_ || pending_.empty()) return;
    std::string body;
    std::size_t count = 0;
    for (const std::string& line : pending_) {
        // The first line is taken whatever its size; otherwise one above the limit would block
        // every event behind it.
        if (count > 0 && body.size() + line.size() + 1 > kPostLimitBytes) break;
        body += line;
        body += '\n';
        ++count;
    }
    inFlight_ = count;
    {
        std::lock_guard lock(mutex_);
        // Stored before the worker may start, so a new thread finds its job even if the notify
        // comes before it waits.
        job_ = std::move(body);
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
    cv_.notify_all();
}

void LocalAnalytics::ApplyResult(const PostResult& result) {
    const std::size_t count = std::exchange(inFlight_, 0);
    if (!result.ok) {
        // There is no retry in this run. Later events still go to the outbox, and the next start
        // posts them.
        postingStopped_ = true;
        Debug::LogWarningFormat(
            "analytics: posting to the collector failed ({}); {} events are kept for the next "
            "start",
            result.message, pending_.size());
        return;
    }
    // The batch is still the front of the queue: new lines join at the back and TrimOutbox leaves
    // those in flight alone.
    for (std::size_t i = 0; i < count && !pending_.empty(); ++i) {
        pendingBytes_ -= pending_.front().size() + 1;
        pending_.pop_front();
    }
    // The file is brought up to date before the next batch starts, so delivered lines are not
    // loaded again.
    RewriteOutbox();
    StartPost();
}

void LocalAnalytics::WorkerLoop() {
    const std::string url = settings_.collectorUrl;
    std::unique_lock lock(mutex_);
    for (;;) {
        cv_.wait(lock, [this] { return stopping_ || job_.has_value(); });
        // Tested before the job, so a job not yet begun at shutdown is dropped; its lines are
        // still in the outbox.
        if (stopping_) return;
        std::string body = std::move(*job_);
        job_.reset();
        // The post can take seconds. Holding the mutex would block Step and the destructor for
        // that long.
        lock.unlock();
        PostResult result;
        result.ok = PostToCollector(url, body, abort_, result.message);
        lock.lock();
        result_ = std::move(result);
        // Wakes WaitForPost, which waits on the same condition variable.
        cv_.notify_all();
    }
}

}  // namespace glumhop
