#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/RawZip.h"
#include "support/RunProgram.h"

namespace glumhop::test {

// A port on 127.0.0.1 that nothing listens on (taken from the system, then
// let go): a connection to it is refused.
inline int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("no free port");
    close(s);
    return ntohs(addr.sin_port);
}

// The real glumhop-server on a free port of 127.0.0.1, serving `root`, with
// its request log (one "GET /path status bytes" line per request).
class BundleServer {
public:
    BundleServer(const std::filesystem::path& root, const std::filesystem::path& scratch,
                 std::vector<std::string> extra = {})
        : scratch_(scratch) {
        std::filesystem::create_directories(scratch);
        // A log of an earlier server must not be read as this one's.
        std::filesystem::remove(scratch / "stdout.txt");
        std::vector<std::string> args{"--root", root.string(), "--port", "0"};
        args.insert(args.end(), extra.begin(), extra.end());
        program_ = std::make_unique<RunningProgram>(GLUMHOP_SERVER_PATH, args, scratch);
        const bool up = RunningProgram::WaitFor(
            [this] { return Stdout().find("listening on") != std::string::npos; },
            std::chrono::seconds(10));
        if (!up) throw std::runtime_error("glumhop-server did not start: " + Stdout());
        const std::string out = Stdout();
        const auto colon = out.find(':', out.find("127.0.0.1"));
        port_ = std::stoi(out.substr(colon + 1));
    }
    ~BundleServer() {
        program_->Signal(SIGTERM);
        program_->Wait();
    }

    int Port() const { return port_; }
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Stdout() const {
        std::ifstream in(scratch_ / "stdout.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The request lines whose path contains `part`.
    int Requests(const std::string& part) const {
        std::istringstream in(Stdout());
        std::string line;
        int n = 0;
        while (std::getline(in, line))
            if (line.rfind("GET ", 0) == 0 && line.find(part) != std::string::npos) ++n;
        return n;
    }

private:
    std::filesystem::path scratch_;
    std::unique_ptr<RunningProgram> program_;
    int port_ = 0;
};

}  // namespace glumhop::test
