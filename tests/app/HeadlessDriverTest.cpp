/*
 * Runs the built program with different command lines and judges it from outside, by its exit
 * status, its output and the files it leaves. The fixture gives a test a scratch folder with an
 * empty data folder inside. Scripts, traces and dumps go beside the data folder, so wiping or
 * listing it touches only what the program keeps there. Runs within one test share that folder, so
 * a later run starts from what an earlier one saved unless the test empties it. Traces are JSON,
 * one object a line, read from standard output or from a file.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/UserData.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using glumhop::test::RunResult;

RunResult RunGlumhop(const std::string& args, const std::filesystem::path& scratch) {
    return glumhop::test::RunProgram(GLUMHOP_APP_PATH, args, scratch);
}

// Parses one JSON value per line, in order. A malformed line throws out of the test and so fails
// it; blank lines are skipped because parsing an empty string would throw too.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

class HeadlessDriverTest : public ::testing::Test {
protected:
    glumhop::test::TempDir scratch;
    // Built from scratch, so it must stay declared after it: members are initialized in
    // declaration order.
    std::filesystem::path data = scratch.Path() / "data";
    // The folder has to exist before a run, since the program refuses a missing one with status 1.
    void SetUp() override { std::filesystem::create_directory(data); }
    std::string DataArg() const { return "--headless --data-dir " + data.string(); }
};

TEST_F(HeadlessDriverTest, SixtyFramesTraceTheFirstStateChange) {
    const RunResult r = RunGlumhop(DataArg() + " --frames 60 --trace -", scratch.Path());
    ASSERT_EQ(r.status, 0) << r.err;
    // The line's member order is part of the format.
    // The play scene takes over at frame 3, after two frames of the title.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              R"({"frame":3,"event":"ChangeState","args":["Invalid","Init"]})");
    // Nothing starts a run by itself: the only state change is the first.
    int changes = 0;
    // The empty default covers trace lines without an "event" member, such as state digests; each
    // match adds true, that is 1.
    for (const auto& line : Lines(r.out)) changes += line.value("event", "") == "ChangeState";
    EXPECT_EQ(changes, 1);
    // The device id was created once in the data folder.
    EXPECT_TRUE(std::filesystem::exists(data / "device-id"));
}

// Both runs use the same data folder, so the second one starts with whatever the first left there
// and must still give the same trace.
TEST_F(HeadlessDriverTest, SameSeedAndScriptGiveTheSameTrace) {
    const auto script = scratch.Path() / "run.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the program opens it.
    std::ofstream(script) << "10 tap left\n20 key escape\n30 background\n31 foreground\n";
    const std::string args =
        DataArg() + " --seed 7 --frames 90 --script " + script.string() + " --trace ";
    const RunResult a = RunGlumhop(args + (scratch.Path() / "a.jsonl").string(), scratch.Path());
    const RunResult b = RunGlumhop(args + (scratch.Path() / "b.jsonl").string(), scratch.Path());
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    std::ifstream fa(scratch.Path() / "a.jsonl"), fb(scratch.Path() / "b.jsonl");
    const std::string ta(std::istreambuf_iterator<char>(fa), {});
    const std::string tb(std::istreambuf_iterator<char>(fb), {});
    // Two missing or empty files would compare equal, so the comparison below counts only once one
    // side is known to hold text.
    EXPECT_FALSE(ta.empty());
    EXPECT_EQ(ta, tb);
}

// The bot's run written down as a script replays without the bot to the
// same trace, state digests included; the script's own actions are kept.
TEST_F(HeadlessDriverTest, RecordedScriptReplaysTheBotsRunWithoutIt) {
    const auto script = scratch.Path() / "trip.txt";
    // Going to the background pauses the run; the back key resumes it.
    std::ofstream(script) << "200 background\n203 foreground\n205 key escape\n";
    const auto recorded = scratch.Path() / "recorded.txt";
    const std::string common = DataArg() + " --seed 4 --frames 420 --trace ";
    const RunResult bot =
        RunGlumhop(common + (scratch.Path() / "bot.jsonl").string() + " --autoplay --script " +
                       script.string() + " --record-script " + recorded.string(),
                   scratch.Path());
    ASSERT_EQ(bot.status, 0) << bot.err;
    // The replay has to begin as the bot's run did, from a first start. Without the wipe it would
    // find the record saved by that run, and the recorded clicks through the intro would no longer
    // fit.
    std::filesystem::remove_all(data);
    std::filesystem::create_directory(data);
    const RunResult replay = RunGlumhop(
        common + (scratch.Path() / "replay.jsonl").string() + " --script " + recorded.string(),
        scratch.Path());
    ASSERT_EQ(replay.status, 0) << replay.err;

    std::ifstream fr(recorded);
    const std::string text(std::istreambuf_iterator<char>(fr), {});
    // A first start: the bot taps through the intro, then presses start.
    EXPECT_NE(text.find(" click UIRoot/UI/UI_BaseParent/UI_Intro/Button\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find(" click UI_Main/StartButton\n"), std::string::npos) << text;
    // The leading newline ties the match to whole lines, and the two actions must stand next to
    // each other, with nothing recorded between them.
    EXPECT_NE(text.find("\n200 background\n203 foreground\n"), std::string::npos) << text;
    // Counts the recorded lane taps; searching on from at + 1 steps past the match just found.
    int taps = 0;
    for (std::size_t at = text.find(" tap "); at != std::string::npos;
         at = text.find(" tap ", at + 1))
        ++taps;
    EXPECT_GT(taps, 5) << text;

    std::ifstream fa(scratch.Path() / "bot.jsonl"), fb(scratch.Path() / "replay.jsonl");
    const std::string ta(std::istreambuf_iterator<char>(fa), {});
    const std::string tb(std::istreambuf_iterator<char>(fb), {});
    // Makes sure the run got as far as a landing, so that the equality below compares real play.
    EXPECT_NE(ta.find("\"event\":\"OnGroundedCharacter\""), std::string::npos);
    EXPECT_EQ(ta, tb);
}

// Every 60 frames the trace holds the field's state: the character, the
// cameras and the laid footholds, with positions on fixed steps.
TEST_F(HeadlessDriverTest, TraceCarriesAStateDigestEverySixtyFrames) {
    // With 130 frames the digests fall at 60 and 120; the next would be due at 180, after the end.
    const RunResult r =
        RunGlumhop(DataArg() + " --skip-intro --seed 2 --frames 130 --trace -", scratch.Path());
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<nlohmann::json> digests;
    for (const auto& line : Lines(r.out))
        if (line.contains("state")) digests.push_back(line);
    ASSERT_EQ(digests.size(), 2u) << r.out;
    EXPECT_EQ(digests[0].at("frame"), 60);
    EXPECT_EQ(digests[1].at("frame"), 120);
    const auto& state = digests[1].at("state");
    EXPECT_EQ(state.at("character").at("state"), "Init");
    EXPECT_EQ(state.at("character").at("y"), -400.0);
    std::vector<std::string> cameras;
    for (const auto& c : state.at("cameras")) cameras.push_back(c.at(0).get<std::string>());
    // The lobby has switched the moving camera off until its start button.
    EXPECT_EQ(cameras, (std::vector<std::string>{"FixedCamera", "SlowMovingCamera", "UICamera"}));
    const auto& footholds = state.at("footholds");
    ASSERT_GT(footholds.size(), 10u);
    // Bottom to top, each on its step of 1/100 layout unit.
    for (std::size_t i = 0; i < footholds.size(); ++i) {
        const double y = footholds[i].at(3).get<double>();
        // Holds only for a value already on the grid: -3.27 becomes -327, then -3.27 again, while
        // 1.234 would come back as 1.23.
        EXPECT_EQ(std::round(y * 100.0) / 100.0, y);
        // The first foothold has none below it, and i - 1 would wrap around at zero. Equal heights
        // are allowed.
        if (i > 0) {
            EXPECT_LE(footholds[i - 1].at(3).get<double>(), y);
        }
    }
}

// The game starts on its packaged tables and keeps a fresh record for the
// player when it quits; the next start reads that record back.
TEST_F(HeadlessDriverTest, QuitKeepsAFreshRecordBuiltFromThePackagedTables) {
    ASSERT_EQ(RunGlumhop(DataArg() + " --frames 5", scratch.Path()).status, 0);
    std::ifstream in(data / "prefs.json");
    const auto prefs = nlohmann::json::parse(in);
    // The record is JSON text stored as a string inside the JSON of prefs.json, so it is parsed a
    // second time by FromJson.
    const auto text = prefs.at("UserData").at("string").get<std::string>();
    const auto record = glumhop::UserData::FromJson(text);
    ASSERT_TRUE(record.has_value()) << text;
    EXPECT_TRUE(record->commonInfo.isTutorial);  // built with the table
    EXPECT_EQ(record->characterInfo.ownedCharacterList.size(), 1u);
    EXPECT_FALSE(record->questInfo.progressList.empty());

    // The second start finds the saved record. Its text must come out identical after another five
    // frames, which a record built anew or altered on loading could break.
    ASSERT_EQ(RunGlumhop(DataArg() + " --frames 5", scratch.Path()).status, 0);
    std::ifstream again(data / "prefs.json");
    EXPECT_EQ(nlohmann::json::parse(again).at("UserData").at("string").get<std::string>(), text);
    for (const auto& e : std::filesystem::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos);
}

TEST_F(HeadlessDriverTest, SceneDumpDescribesTheTree) {
    const auto dump = scratch.Path() / "scene.json";
    const RunResult r =
        RunGlumhop(DataArg() + " --frames 3 --dump-scene " + dump.string(), scratch.Path());
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(dump);
    const auto j = nlohmann::json::parse(in);
    const auto& scenes = j.at("scenes");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.at(0).at("name"), "Main");
    // Without this flag a dump lacking the node would pass, since the checks inside the loop would
    // never run.
    bool found = false;
    for (const auto& node : scenes.at(0).at("nodes"))
        if (node.at("path") == "StateManager") {
            found = true;
            EXPECT_EQ(node.at("active"), true);
            EXPECT_EQ(node.at("worldPosition"), nlohmann::json::parse("[0.0,0.0,0.0]"));
        }
    EXPECT_TRUE(found) << j.dump();
}

// Status 1 goes with an unusable data folder and status 2 with a bad script or option value. The
// message must be exactly one line, counted by its newline.
TEST_F(HeadlessDriverTest, BadInputIsReportedInOneLineWithAFailingStatus) {
    const auto badScript = scratch.Path() / "bad.txt";
    std::ofstream(badScript) << "10 tap left\n20 hop right\n";
    const auto fileAsDir = scratch.Path() / "plain-file";
    std::ofstream(fileAsDir) << "x";
    struct Case {
        std::string args;
        int status;
        std::string mentions;
    };
    const Case cases[] = {
        {"--headless --data-dir " + (scratch.Path() / "missing").string(), 1, "does not exist"},
        {"--headless --data-dir " + fileAsDir.string(), 1, "not a directory"},
        {DataArg() + " --script " + badScript.string(), 2, "line 2"},
        {DataArg() + " --script " + (scratch.Path() / "nope.txt").string(), 2,
         "cannot read script"},
        {DataArg() + " --screen 720by1280", 2, "WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunGlumhop(c.args, scratch.Path());
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// The quit comes at frame 5 of an allowed 1000, in the same frame as a click. The run must still
// end with status 0 and write its scene dump.
TEST_F(HeadlessDriverTest, ScriptedQuitEndsTheRunEarly) {
    const auto script = scratch.Path() / "quit.txt";
    std::ofstream(script) << "5 click Nowhere/Button\n5 quit\n";
    const auto dump = scratch.Path() / "scene.json";
    const RunResult r = RunGlumhop(
        DataArg() + " --frames 1000 --script " + script.string() + " --dump-scene " + dump.string(),
        scratch.Path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dump));
}

}  // namespace
