#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace glumhop::test {

struct RunResult {
    int status = -1;  // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs a program of ours through the shell with its output captured, as a
// player, a script or support would run it. Standard error goes through a
// file in `scratch`.
inline RunResult RunProgram(const std::string& program, const std::string& args,
                            const std::filesystem::path& scratch) {
    const auto errFile = scratch / "stderr.txt";
    const std::string cmd = program + " " + args + " 2>" + errFile.string();
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream e(errFile);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    return r;
}

// A program of ours running in the background, for what only a live process
// shows (signals). Its standard output and error go to files in `scratch`.
class RunningProgram {
public:
    RunningProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::filesystem::path& scratch)
        : errFile_(scratch / "stderr.txt") {
        const std::string out = (scratch / "stdout.txt").string();
        const std::string err = errFile_.string();
        pid_ = fork();
        if (pid_ == 0) {
            const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o >= 0) dup2(o, 1);
            if (e >= 0) dup2(e, 2);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
    }
    ~RunningProgram() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int sig) const { kill(pid_, sig); }
    // Polls `ready` until it holds or the time is up; false if it never did.
    static bool WaitFor(const std::function<bool()>& ready,
                        std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!ready()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // Waits for the end; `status` is the exit status, -1 when a signal ended it.
    RunResult Wait() {
        RunResult r;
        int raw = 0;
        if (waitpid(pid_, &raw, 0) == pid_) r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        waited_ = true;
        std::ifstream e(errFile_);
        r.err.assign(std::istreambuf_iterator<char>(e), {});
        return r;
    }

private:
    std::filesystem::path errFile_;
    pid_t pid_ = -1;
    bool waited_ = false;
};

}  // namespace glumhop::test
