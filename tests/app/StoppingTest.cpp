// How the program stops, as a player or the system stops it: tables that
// cannot be loaded stop it before the player's record is touched, and SIGTERM
// or SIGINT end a run the normal way, with the record saved.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "data/UserData.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using glumhop::test::RunningProgram;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The record stored in a data folder, or nullopt when there is none.
std::optional<glumhop::UserData> StoredRecord(const fs::path& data) {
    const std::string text = ReadFile(data / "prefs.json");
    if (text.empty()) return std::nullopt;
    const auto prefs = nlohmann::json::parse(text);
    if (!prefs.contains("UserData")) return std::nullopt;
    return glumhop::UserData::FromJson(prefs.at("UserData").at("string").get<std::string>());
}

class StoppingTest : public ::testing::Test {
protected:
    glumhop::test::TempDir scratch;
    fs::path data = scratch.Path() / "data";
    void SetUp() override { fs::create_directory(data); }

    // A copy of the program with a table folder of its own beside it, as it
    // is installed, so a test can break the tables.
    fs::path InstallCopy() {
        const fs::path root = scratch.Path() / "game";
        fs::create_directories(root / "bin");
        fs::copy_file(GLUMHOP_APP_PATH, root / "bin" / "glumhop");
        RestoreTables();
        return root / "bin" / "glumhop";
    }
    fs::path Tables() const { return scratch.Path() / "game" / "content" / "tables"; }
    void RestoreTables() {
        fs::remove_all(Tables());
        fs::create_directories(Tables());
        fs::copy(fs::path(GLUMHOP_BINARY_DIR) / "content" / "tables", Tables());
    }
};

TEST_F(StoppingTest, TablesThatDoNotLoadStopTheGameBeforeTheRecordIsTouched) {
    const fs::path program = InstallCopy();
    const std::string args = "--headless --autoplay --frames 900 --data-dir ";
    ASSERT_EQ(
        glumhop::test::RunProgram(program.string(), args + data.string(), scratch.Path()).status,
        0);
    const std::string stored = ReadFile(data / "prefs.json");
    ASSERT_TRUE(StoredRecord(data)) << stored;

    struct Case {
        const char* what;
        std::function<void(const fs::path&)> breakIt;
        const char* reason;
    };
    const Case cases[] = {
        {"an extra file", [](const fs::path& t) { std::ofstream(t / "notes.json") << "{}"; },
         "'notes.json' is not a table"},
        {"a missing table", [](const fs::path& t) { fs::remove(t / "DT_QF_Datas.xlsx.json"); },
         "DT_QF_Datas.xlsx is missing"},
        {"a table that does not read",
         [](const fs::path& t) {
             std::ofstream(t / "DT_QF_Caption.xlsx.json") << R"({"caption_all": [5]})";
         },
         "DT_QF_Caption_xlsx: caption_all[0]: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestoreTables();
        c.breakIt(Tables());
        const auto r =
            glumhop::test::RunProgram(program.string(), args + data.string(), scratch.Path());
        EXPECT_NE(r.status, 0) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_TRUE(ReadFile(data / "prefs.json") == stored) << "the stored preferences changed";

        // A first start with broken tables leaves no record behind either.
        const fs::path fresh = scratch.Path() / "fresh";
        fs::remove_all(fresh);
        fs::create_directory(fresh);
        EXPECT_NE(glumhop::test::RunProgram(program.string(), args + fresh.string(), scratch.Path())
                      .status,
                  0);
        EXPECT_FALSE(StoredRecord(fresh));
    }
    // Mended tables bring the stored record back as it was.
    RestoreTables();
    ASSERT_EQ(
        glumhop::test::RunProgram(program.string(), args + data.string(), scratch.Path()).status,
        0);
    EXPECT_TRUE(StoredRecord(data));
}

TEST_F(StoppingTest, TermAndInterruptEndTheRunTheNormalWay) {
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        const fs::path folder = data / std::to_string(sig);
        fs::create_directory(folder);
        RunningProgram game(
            GLUMHOP_APP_PATH,
            {"--headless", "--autoplay", "--frames", "100000000", "--data-dir", folder.string()},
            scratch.Path());
        ASSERT_TRUE(game.Started());
        // Once the play scene is up, the record is open and the bot plays.
        ASSERT_TRUE(RunningProgram::WaitFor([&] {
            return ReadFile(folder / "glumhop.log").find("the play scene is up") !=
                   std::string::npos;
        }));
        game.Signal(sig);
        const auto r = game.Wait();
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(StoredRecord(folder));
        EXPECT_NE(ReadFile(folder / "glumhop.log").find("quit after"), std::string::npos);
    }
}

}  // namespace
