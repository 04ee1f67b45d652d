// Checked-in replays: a script and a seed whose trace has a known digest.
// Every fixed bug can become one; a changed trace names its first
// differing line. A replay kept for what happens in it lists those events
// under "expect" in its replay.json, so a re-record that no longer reaches
// them fails even though its new digest matches.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TempDir.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Sha256Hex(const std::string& text) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), md, &len, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Whether a trace line is the event `want` names: its kind, and each of its
// arguments that is not null.
bool IsEvent(const nlohmann::json& line, const nlohmann::json& want) {
    if (!line.contains("event") || line.at("event") != want.at("event")) return false;
    if (!want.contains("args")) return true;
    const auto& args = line.at("args");
    const auto& wanted = want.at("args");
    if (args.size() < wanted.size()) return false;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (!wanted[i].is_null() && args[i] != wanted[i]) return false;
    return true;
}

// The events the replay is kept for, and a state digest every 60 frames.
void ExpectItsEvents(const nlohmann::json& meta, const std::vector<std::string>& lines) {
    std::vector<nlohmann::json> trace;
    for (const auto& l : lines) trace.push_back(nlohmann::json::parse(l));
    const auto frames = meta.at("frames").get<std::uint64_t>();
    std::vector<std::uint64_t> digests;
    for (const auto& l : trace)
        if (l.contains("state")) digests.push_back(l.at("frame").get<std::uint64_t>());
    std::vector<std::uint64_t> every60;
    for (std::uint64_t f = 60; f <= frames; f += 60) every60.push_back(f);
    EXPECT_EQ(digests, every60);
    if (!meta.contains("expect")) return;
    for (const auto& want : meta.at("expect")) {
        const bool found = std::any_of(trace.begin(), trace.end(),
                                       [&](const auto& l) { return IsEvent(l, want); });
        EXPECT_TRUE(found) << "the trace has no " << want.dump();
    }
}

class ReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayTest, TraceMatchesItsDigest) {
    const fs::path dir = fs::path(GLUMHOP_SOURCE_DIR) / "tests/replays" / GetParam();
    const auto meta = nlohmann::json::parse(ReadText(dir / "replay.json"));
    glumhop::test::TempDir scratch;
    const fs::path data = scratch.Path() / "data";
    fs::create_directory(data);
    const fs::path trace = scratch.Path() / "trace.jsonl";
    // The replays are of runs: they start in the lobby, past the intro.
    const std::string args = "--headless --skip-intro --data-dir " + data.string() + " --seed " +
                             std::to_string(meta.at("seed").get<int>()) + " --frames " +
                             std::to_string(meta.at("frames").get<int>()) + " --screen " +
                             meta.at("screen").get<std::string>() + " --script " +
                             (dir / "script.txt").string() + " --trace " + trace.string();
    const auto run = glumhop::test::RunProgram(GLUMHOP_APP_PATH, args, scratch.Path());
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string got = ReadText(trace);
    ExpectItsEvents(meta, SplitLines(got));
    std::string digest = ReadText(dir / "digest");
    while (!digest.empty() && (digest.back() == '\n' || digest.back() == ' ')) digest.pop_back();
    if (Sha256Hex(got) == digest) return;

    const auto want = SplitLines(ReadText(dir / "trace.jsonl"));
    const auto have = SplitLines(got);
    for (std::size_t i = 0; i < std::max(want.size(), have.size()); ++i) {
        const std::string w = i < want.size() ? want[i] : "(end of trace)";
        const std::string h = i < have.size() ? have[i] : "(end of trace)";
        if (w != h)
            FAIL() << "replay " << GetParam() << " differs at trace line " << i + 1
                   << "\n  recorded: " << w << "\n  now:      " << h
                   << "\n(re-record with scripts/record-replay " << GetParam()
                   << " once the change is intended)";
    }
    FAIL() << "replay " << GetParam() << ": the trace equals trace.jsonl but not the digest";
}

std::vector<std::string> Replays() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(GLUMHOP_SOURCE_DIR) / "tests/replays"))
        if (e.is_directory()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Replays, ReplayTest, ::testing::ValuesIn(Replays()), [](const auto& p) {
    std::string n = p.param;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

}  // namespace
