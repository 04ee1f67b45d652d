/*
 * Runs one GET on its own thread and keeps the result for the owner to poll. Get starts the worker
 * in Run, where libcurl's callbacks append to the body, publish progress and watch for an abort.
 * The atomics can be read at any time, but body_, error_ and status_ are plain members that belong
 * to the worker until done_ is set.
 */
#include "platform/HttpRequest.h"

#include <fmt/format.h>

#include "platform/CurlLibrary.h"

namespace platform {
namespace {

long Millis(double seconds) {
    // The negated test also catches NaN. Other values are rounded to the nearest millisecond: 0.25
    // gives 250.5, cut to 250.
    if (!(seconds > 0.0)) return 1;
    return static_cast<long>(seconds * 1000.0 + 0.5);
}

}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpOptions options) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), std::move(options)));
    // The worker gets a raw pointer: a shared one would keep the request alive, and the destructor
    // might then run on the worker and join itself.
    request->worker_ = std::thread([raw = request.get()] { raw->Run(); });
    return request;
}

HttpRequest::HttpRequest(std::string url, HttpOptions options)
    : url_(std::move(url)), options_(std::move(options)) {}

HttpRequest::~HttpRequest() {
    // Set before the join, so that the progress callback ends the transfer and the wait need not
    // last until the timeout.
    abort_.store(true);
    if (worker_.joinable()) worker_.join();
}

std::string HttpRequest::Describe() const {
    if (!IsDone()) return "in flight";
    if (NetworkError()) return error_;
    return fmt::format("HTTP {}, {} bytes", status_, body_.size());
}

void HttpRequest::Run() {
    std::string loadError;
    const CurlLibrary* lib = CurlLibrary::Get(&loadError);
    CURL* curl = lib ? lib->easy_init() : nullptr;
    if (!curl) {
        error_ = lib ? "the HTTP client could not start" : loadError;
        done_.store(true, std::memory_order_release);
        return;
    }
    struct Sink {
        HttpRequest* self;
        bool overLimit = false;
    } sink{this};
    char errorText[CURL_ERROR_SIZE] = {};
    lib->easy_setopt(curl, CURLOPT_URL, url_.c_str());
    lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which do not suit a process with several
    // threads.
    lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Millis(options_.connectTimeoutSeconds));
    lib->easy_setopt(curl, CURLOPT_TIMEOUT_MS, Millis(options_.requestTimeoutSeconds));
    lib->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.extraCaFile.empty()) {
        // The system's store (its hashed folder) stays trusted; the file is
        // added to it.
        lib->easy_setopt(curl, CURLOPT_CAINFO, options_.extraCaFile.c_str());
        lib->easy_setopt(curl, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    lib->easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    lib->easy_setopt(curl, CURLOPT_USERAGENT, "Glumhop");
    lib->easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    lib->easy_setopt(
        curl, CURLOPT_WRITEFUNCTION,
        +[](char* data, size_t size, size_t count, void* user) -> size_t {
            auto* s = static_cast<Sink*>(user);
            const size_t n = size * count;
            // A body of exactly the limit passes. With a limit of 100 and 90 bytes held, a chunk
            // of 16 is refused whole and the body stays at 90.
            if (s->self->body_.size() + n > s->self->options_.maxBodyBytes) {
                s->overLimit = true;
                return 0;  // ends the transfer
            }
            s->self->body_.append(data, n);
            s->self->received_.store(s->self->body_.size(), std::memory_order_relaxed);
            return n;
        });
    lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    lib->easy_setopt(
        curl, CURLOPT_XFERINFOFUNCTION,
        +[](void* user, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) -> int {
            auto* self = static_cast<HttpRequest*>(user);
            // dltotal is 0 while the size is unknown, so total_ keeps its -1.
            if (dltotal > 0)
                self->total_.store(static_cast<std::int64_t>(dltotal), std::memory_order_relaxed);
            return self->abort_.load() ? 1 : 0;
        });
    const CURLcode code = lib->easy_perform(curl);
    lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
    // Tested first, since the refused chunk also makes libcurl return a write error that would
    // hide the real reason.
    if (sink.overLimit)
        error_ = fmt::format("the body is over the {} byte limit", options_.maxBodyBytes);
    else if (code != CURLE_OK)
        error_ =
            fmt::format("{}: {}", lib->easy_strerror(code), errorText[0] ? errorText : "no detail");
    lib->easy_cleanup(curl);
    // Must stay last: this release store pairs with the acquire in IsDone() and makes the plain
    // members visible to the polling thread.
    done_.store(true, std::memory_order_release);
}

}  // namespace platform
