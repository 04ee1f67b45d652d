#pragma once

#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace glumhop::test {

// Declares the error lines a test provokes on purpose: while alive, an
// error-level log line containing `fragment` is counted instead of failing
// the test. At the end it checks the line came (`times` < 0: at least once,
// else exactly that often).
class ExpectErrorLog {
public:
    explicit ExpectErrorLog(std::string fragment, int times = -1)
        : fragment_(std::move(fragment)), times_(times) {
        std::lock_guard lock(Mutex());
        Active().push_back(this);
    }
    ~ExpectErrorLog() {
        {
            std::lock_guard lock(Mutex());
            std::erase(Active(), this);
        }
        if (times_ < 0)
            EXPECT_GT(count_, 0) << "no error line containing \"" << fragment_ << "\"";
        else
            EXPECT_EQ(count_, times_) << "error lines containing \"" << fragment_ << "\"";
    }
    ExpectErrorLog(const ExpectErrorLog&) = delete;
    ExpectErrorLog& operator=(const ExpectErrorLog&) = delete;

    int Count() const {
        std::lock_guard lock(Mutex());
        return count_;
    }

    // The innermost live declaration matching `line` takes it; false when none does.
    static bool Claim(const std::string& line) {
        std::lock_guard lock(Mutex());
        auto& active = Active();
        for (auto it = active.rbegin(); it != active.rend(); ++it) {
            if (line.find((*it)->fragment_) != std::string::npos) {
                ++(*it)->count_;
                return true;
            }
        }
        return false;
    }

private:
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<ExpectErrorLog*>& Active() {
        static std::vector<ExpectErrorLog*> v;
        return v;
    }
    std::string fragment_;
    int times_;
    int count_ = 0;
};

// Fails the running test on every error-level line no ExpectErrorLog claims;
// lines below error are dropped. TestMain installs it for every test binary.
class ErrorLogSink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (msg.level < spdlog::level::err) return;
        const std::string line(msg.payload.data(), msg.payload.size());
        if (!ExpectErrorLog::Claim(line)) ADD_FAILURE() << "unexpected error logged: " << line;
    }
    void flush_() override {}
};

}  // namespace glumhop::test
