#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace platform {

// Limits and trust of one request. Timeouts are settings, so a test can make
// a slow server fail fast.
struct HttpOptions {
    double connectTimeoutSeconds = 5.0;
    double requestTimeoutSeconds = 30.0;
    // A body longer than this ends the request as a failure, so a hostile or
    // broken server cannot fill the memory.
    std::size_t maxBodyBytes = 64u * 1024u * 1024u;
    // For https: an extra certificate file trusted besides the system's
    // store (empty: the system's store alone). Peers are always verified.
    std::string extraCaFile;
};

// One HTTP GET run by libcurl on a worker thread. The main thread polls
// IsDone() once a frame and then reads the result; nothing is called back, so
// the result is always handled on the main thread. Only http:// and https://
// are allowed and redirects are not followed. Destroying the request ends the
// transfer and waits for the worker.
class HttpRequest {
public:
    static std::shared_ptr<HttpRequest> Get(std::string url, HttpOptions options = {});
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return url_; }
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Bytes of the body so far, and the size the server announced (-1 when
    // it announced none). Readable at any time.
    std::uint64_t BytesReceived() const { return received_.load(std::memory_order_relaxed); }
    std::int64_t BytesTotal() const { return total_.load(std::memory_order_relaxed); }

    // Once IsDone(): whether the transfer failed below HTTP (refused, timed
    // out, cut short, over the size limit, certificate refused), why, the
    // status (0 without a response) and the body.
    bool NetworkError() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    long Status() const { return status_; }
    const std::string& Body() const { return body_; }
    // Failed at the network level or answered with a status of 400 or more.
    bool Failed() const { return NetworkError() || status_ >= 400; }
    // One line for the log: "refused: ...", "HTTP 404", "ok".
    std::string Describe() const;

private:
    HttpRequest(std::string url, HttpOptions options);
    void Run();

    std::string url_;
    HttpOptions options_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
    std::atomic<std::uint64_t> received_{0};
    std::atomic<std::int64_t> total_{-1};
    std::thread worker_;
};

}  // namespace platform
