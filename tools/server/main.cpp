// glumhop-server: a small bundle and version-check server for development
// and tests. Serves the files of --root (as glumhop-bundle lays them out),
// the "qx_chksvc" document from a file, logs one line per request on
// standard output, and can inject the faults the game must survive.
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace {
namespace fs = std::filesystem;

// Set by the signal handlers and polled by ordinary threads. The handlers do no more than this
// store, because stopping the server takes work that is not allowed inside a signal handler.
std::atomic<bool> gStop{false};

// Refused is handled in main and the others while a request is served. WrongVersion changes only
// AssetFileList.json.
enum class Fault { None, Refused, NotFound, ServerError, Truncated, Slow, Trickle, WrongVersion };

// Filled in before the server listens and only read afterwards, so the request threads share it
// without a lock.
struct Config {
    fs::path root;
    fs::path checkDocument;
    Fault fault = Fault::None;
    // Slow waits this long before it answers; Trickle spreads it over the body.
    int slowMs = 0;
    std::string faultPath;  // empty: every path
};

// Gives nothing for a missing path, a folder or a file that cannot be opened, which the caller
// answers with 404. An empty file gives an empty string and is served as such.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file a request path names under the root; none for a path that
// would leave it.
std::optional<fs::path> Resolve(const fs::path& root, const std::string& path) {
    // Checks the path part by part: "a/b.zip" gives root/a/b.zip, while "a//b" and "../b" give
    // nothing. An empty path gives the root itself, which ReadFile then turns down because it is a
    // folder.
    fs::path out = root;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        // A backslash is refused because it separates folders on Windows, where it could carry a
        // ".." past the test for whole parts.
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos)
            return std::nullopt;
        out /= part;
        start = end + 1;
    }
    return out;
}

const char* ContentType(const fs::path& p) {
    const std::string ext = p.extension().string();
    // The check document has no extension, so it is recognised by name. A file of another name
    // given with --check-document goes by its extension.
    if (ext == ".json" || p.filename() == "qx_chksvc") return "application/json";
    if (ext == ".zip") return "application/zip";
    return "application/octet-stream";
}

// Matches the text anywhere in the path, leading slash included: ".zip" selects "/a/b.zip" but not
// "/qx_chksvc".
bool FaultApplies(const Config& c, const std::string& path) {
    return c.fault != Fault::None &&
           (c.faultPath.empty() || path.find(c.faultPath) != std::string::npos);
}

// The order of the steps matters. Slow only delays and then goes on to the normal answer, 404 and
// 500 answer without touching a file, and the remaining faults come last because they need the
// body that was read.
void Serve(const Config& c, const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.path.size() > 1 ? req.path.substr(1) : std::string();
    const bool fault = FaultApplies(c, req.path);
    if (fault && c.fault == Fault::Slow)
        std::this_thread::sleep_for(std::chrono::milliseconds(c.slowMs));
    if (fault && c.fault == Fault::NotFound) {
        res.status = 404;
        res.set_content("not found\n", "text/plain");
        return;
    }
    if (fault && c.fault == Fault::ServerError) {
        res.status = 500;
        res.set_content(
            "<html><head><title>500 Internal Server Error</title></head><body>"
            "<h1>Internal Server Error</h1></body></html>\n",
            "text/html");
        return;
    }
    std::optional<std::string> body;
    fs::path file;
    if (path == "qx_chksvc") {
        // Does not go through Resolve, since the document may lie outside the root.
        file = c.checkDocument.empty() ? c.root / "qx_chksvc" : c.checkDocument;
        body = ReadFile(file);
    } else if (const auto resolved = Resolve(c.root, path)) {
        file = *resolved;
        body = ReadFile(file);
    }
    if (!body) {
        res.status = 404;
        res.set_content("not found\n", "text/plain");
        return;
    }
    if (fault && c.fault == Fault::WrongVersion && file.filename() == "AssetFileList.json") {
        // Announces a version the bundle's clients do not have.
        try {
            auto list = nlohmann::json::parse(*body);
            auto& first = list.at("datatable").at(0);
            // Version 7 becomes 8, in the first entry only. The body is replaced only after every
            // step has succeeded, so a list of another shape is served unchanged.
            first["version"] = first.at("version").get<std::uint32_t>() + 1;
            body = list.dump();
        } catch (const nlohmann::json::exception&) {
        }
    }
    if (fault && c.fault == Fault::Trickle) {
        // The whole length announced, then the body in 16 pieces over the
        // time given, as a slow line brings it.
        auto shared = std::make_shared<std::string>(std::move(*body));
        // With trickle:1600 the pause is 100 ms before each piece.
        const int pause = c.slowMs / 16;
        // The library calls the provider after this function has returned, again and again with a
        // growing offset until the whole length is sent. The lambda therefore shares ownership of
        // the body.
        res.set_content_provider(
            shared->size(), ContentType(file),
            [shared, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // At least one byte, or a body under 16 bytes would never advance. For 1000 bytes
                // the piece is 62, so 16 pieces are followed by a last one of 8.
                const std::size_t piece = std::max<std::size_t>(1, shared->size() / 16);
                std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                sink.write(shared->data() + offset, std::min(piece, shared->size() - offset));
                return true;
            });
        return;
    }
    if (fault && c.fault == Fault::Truncated) {
        // Announces the whole length, sends half, and hangs up.
        auto shared = std::make_shared<std::string>(std::move(*body));
        res.set_content_provider(
            shared->size(), ContentType(file),
            [shared](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                const std::size_t half = shared->size() / 2;
                // For 1000 bytes the first call sends 500 and returns true; the next comes with
                // offset 500 and returns false, which makes the library give up the connection.
                if (offset < half) sink.write(shared->data() + offset, half - offset);
                return offset < half;
            });
        return;
    }
    res.set_content(*body, ContentType(file));
}

// Gives nothing for text it does not know, and sets slowMs only for the two kinds that carry a
// time.
std::optional<Fault> ParseFault(const std::string& text, int& slowMs) {
    if (text.empty() || text == "none") return Fault::None;
    if (text == "refused") return Fault::Refused;
    if (text == "404") return Fault::NotFound;
    if (text == "500") return Fault::ServerError;
    if (text == "truncated") return Fault::Truncated;
    if (text == "wrong-version") return Fault::WrongVersion;
    for (const auto& [prefix, kind] : {std::pair{std::string("slow:"), Fault::Slow},
                                       std::pair{std::string("trickle:"), Fault::Trickle}}) {
        if (text.rfind(prefix, 0) != 0) continue;
        try {
            std::size_t used = 0;
            slowMs = std::stoi(text.substr(prefix.size()), &used);
            // Requires the number to fill the rest of the text: "slow:250" is accepted, while
            // "slow:2x" and "slow:-5" are not. "slow:" alone makes stoi throw and ends up as
            // unknown too.
            if (used == text.size() - prefix.size() && slowMs >= 0) return kind;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Glumhop's bundle and version-check server for development and tests"};
    Config config;
    std::string bind = "127.0.0.1", faultText, tlsCert, tlsKey;
    int port = 8600;
    app.add_option("--root", config.root, "folder to serve (glumhop-bundle pack --out)")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--port", port, "port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535));
    app.add_option("--bind", bind, "address to listen on (default 127.0.0.1)");
    app.add_option("--check-document", config.checkDocument,
                   "file served as /qx_chksvc (default <root>/qx_chksvc)");
    app.add_option("--tls-cert", tlsCert, "serve https with this certificate (PEM)");
    app.add_option("--tls-key", tlsKey, "the certificate's private key (PEM)");
    app.add_option(
        "--fault", faultText,
        "inject a fault: refused, 404, 500, truncated, slow:MS (answer after MS), trickle:MS "
        "(the body spread over MS), wrong-version");
    app.add_option("--fault-path", config.faultPath,
                   "only requests whose path contains this text get the fault");
    CLI11_PARSE(app, argc, argv);
    const auto fault = ParseFault(faultText, config.slowMs);
    if (!fault) {
        std::fprintf(stderr, "glumhop-server: unknown fault '%s'\n", faultText.c_str());
        return 2;
    }
    config.fault = *fault;
    // True when just one of the two was given.
    if (tlsCert.empty() != tlsKey.empty()) {
        std::fprintf(stderr, "glumhop-server: --tls-cert and --tls-key go together\n");
        return 2;
    }
    std::unique_ptr<httplib::Server> server;
    if (!tlsCert.empty()) {
        auto tls = std::make_unique<httplib::SSLServer>(tlsCert.c_str(), tlsKey.c_str());
        if (!tls->is_valid()) {
            std::fprintf(stderr, "glumhop-server: the certificate or key cannot be used\n");
            return 1;
        }
        server = std::move(tls);
    } else {
        server = std::make_unique<httplib::Server>();
    }
    std::mutex logMutex;
    server->set_logger([&](const httplib::Request& req, const httplib::Response& res) {
        // Requests are handled on several threads, so the lock keeps log lines in one piece.
        std::lock_guard<std::mutex> lock(logMutex);
        // Bodies sent through a provider are not held in the response, so truncated and trickled
        // answers are logged with size 0.
        std::printf("%s %s %d %zu\n", req.method.c_str(), req.path.c_str(), res.status,
                    res.body.size());
        std::fflush(stdout);
    });
    server->Get(R"(/.*)", [&config](const httplib::Request& req, httplib::Response& res) {
        Serve(config, req, res);
    });
    // Binding is separate from listening so that the real port is known, and can be printed,
    // before any request is served.
    const int bound = port == 0 ? server->bind_to_any_port(bind.c_str())
                                : (server->bind_to_port(bind.c_str(), port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "glumhop-server: cannot listen on %s:%d\n", bind.c_str(), port);
        return 1;
    }
    // Installed before the "listening" line is printed, so a program that waits for that line can
    // send the signal at once.
    std::signal(SIGTERM, [](int) { gStop = true; });
    std::signal(SIGINT, [](int) { gStop = true; });
    std::printf("glumhop-server: listening on %s://%s:%d, serving %s%s\n",
                tlsCert.empty() ? "http" : "https", bind.c_str(), bound,
                config.root.string().c_str(),
                faultText.empty() ? "" : (", fault " + faultText).c_str());
    // Standard output to a pipe is buffered, and a waiting program would not see the line without
    // this.
    std::fflush(stdout);
    if (config.fault == Fault::Refused) {
        // Nothing listens: every connection is refused.
        server->stop();
        server.reset();
        while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return 0;
    }
    // listen_after_bind blocks the main thread, so another thread has to watch the flag and stop
    // the server.
    std::thread watcher([&] {
        while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server->stop();
    });
    server->listen_after_bind();
    // If listening ends without a signal, the watcher would otherwise poll forever and the join
    // would not return.
    gStop = true;
    watcher.join();
    return 0;
}
