// Data-layer costs: reading the shipped tables, writing and reading the
// player's record, and drawing one row of footholds.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "data/TableManager.h"
#include "data/TableReader.h"
#include "data/UserData.h"
#include "engine/Host.h"

namespace {

// A file that cannot be opened gives an empty string, not an error, so a wrong path shows only
// when the text is parsed.
std::string ReadShipped(const char* name) {
    std::ifstream in(std::string(GLUMHOP_SOURCE_DIR) + "/content/tables/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The three texts are loaded before the loop, so the time is that of parsing alone, without the
// disk.
void BM_ReadThreeTables(benchmark::State& state) {
    const std::string data = ReadShipped("DT_QF_Datas.xlsx.json");
    const std::string sound = ReadShipped("DT_QF_Sound.xlsx.json");
    const std::string caption = ReadShipped("DT_QF_Caption.xlsx.json");
    for (auto _ : state) {
        auto d = glumhop::TableReader::ReadData(data);
        auto s = glumhop::TableReader::ReadSound(sound);
        auto c = glumhop::TableReader::ReadCaption(caption);
        if (!d || !s || !c) state.SkipWithError("shipped tables do not read");
        benchmark::DoNotOptimize(d.value);
    }
    // The byte rate covers all three texts together, since each iteration parses each of them
    // once.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(data.size() + sound.size() + caption.size()));
}

void BM_RecordWriteAndRead(benchmark::State& state) {
    auto table = glumhop::TableReader::ReadData(ReadShipped("DT_QF_Datas.xlsx.json"));
    // The record takes a pointer into the table, so the table is declared first and outlives it.
    glumhop::UserData record(&*table.value);
    record.commonInfo.coin = 12345;
    for (auto _ : state) {
        const std::string text = record.ToJson();
        auto back = glumhop::UserData::FromJson(text);
        if (!back) state.SkipWithError("record does not read back");
        benchmark::DoNotOptimize(back);
    }
}

void BM_FootholdRowDraw(benchmark::State& state) {
    engine::Host host(7);
    auto* tables = host.CreateNode("TableManager")->AddComponent<glumhop::TableManager>();
    tables->SetLocalData();
    if (!tables->GetData()) {
        state.SkipWithError("shipped tables did not load");
        return;
    }
    // Looked up once outside the loop, so only the three draws of a row are timed.
    const auto section = tables->GetSetFootholdNodes(200);
    int position = 1;
    for (auto _ : state) {
        // What the first draw leaves in next becomes the following iteration's position, so the
        // draws carry on from one another instead of repeating one starting point.
        int next = 1;
        auto first = tables->GetFirstFootholdNode(section->foothold_gidx, position, next);
        position = next;
        // A row without a first foothold falls back to LEFT, so the second and third draws still
        // run and each iteration does the same steps.
        const auto lane = first ? first->spawn_pos : glumhop::SpawnPosition::LEFT;
        auto second = tables->GetSecondFootholdNode(section->foothold_gidx, lane);
        // Holds the lanes already used in this row: one entry when the second draw gives nothing,
        // two otherwise.
        std::vector<glumhop::SpawnPosition> taken{lane};
        if (second) taken.push_back(second->spawn_pos);
        auto third = tables->GetThirdFootholdNode(section->foothold_gidx, taken);
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(third);
    }
}

}  // namespace

BENCHMARK(BM_ReadThreeTables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordWriteAndRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FootholdRowDraw);
