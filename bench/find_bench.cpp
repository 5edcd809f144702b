// Searching and totalling a store of 31,999 records: a search with all three
// criteria and a date range by either method, and CALC over every record,
// beside one plain scan of the store for a word.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/headless.h"
#include "shell/shell.h"

namespace {

constexpr int RECORDS = 31999;

struct Filled {
    std::unique_ptr<Program> program = std::make_unique<Program>();
    Filled() {
        headless_reset();
        STARTUP(*program, "/R=31999");
        RecordStore& store = program->store;
        for (int i = 1; i <= RECORDS; ++i) {
            INSERTRECORD(store, i);
            PUTFIELD(program->fields, store, 1, i, "  CHECK THE ROOF NUMBER " + std::to_string(i));
            PUTFIELD(program->fields, store, 12, i, i % 2 ? "HOUSE" : "GARDEN");
            PUTFIELD(program->fields, store, 13, i, i % 3 ? "URGENT" : "LATER");
            PUTFIELD(program->fields, store, 2, i, i % 5 ? "03/07/91" : "12/31/92");
            PUTFIELD(program->fields, store, 15, i, "    123.45");
        }
    }
};

Filled& filled() {
    static Filled instance;  // built once for all benchmarks of this file
    return instance;
}

void search(benchmark::State& state, bool within) {
    Filled& f = filled();
    SearchCriteria criteria;
    criteria.text[0] = within ? "ROOF" : "CHECK";
    criteria.text[1] = "HOUSE";
    criteria.text[2] = "URGENT";
    criteria.findWithin = within;
    criteria.checkDate = true;
    criteria.dateField = 2;
    criteria.startKey = 910101;
    criteria.stopKey = 911231;
    for (auto _ : state) {
        MATCHRECORDS(f.program->fields, f.program->store, criteria, f.program->found);
        benchmark::DoNotOptimize(f.program->found.foundCount);
    }
    state.counters["found"] = f.program->found.foundCount;
}

void BM_SearchLeftJustified(benchmark::State& state) { search(state, false); }
BENCHMARK(BM_SearchLeftJustified)->Unit(benchmark::kMillisecond);

void BM_SearchFindWithin(benchmark::State& state) { search(state, true); }
BENCHMARK(BM_SearchFindWithin)->Unit(benchmark::kMillisecond);

// CALC over every record, answered through the headless keyboard.
void BM_CalcAllRecords(benchmark::State& state) {
    Filled& f = filled();
    FoundList& found = f.program->found;
    for (int i = 0; i < RECORDS; ++i) found.record[i] = static_cast<std::int16_t>(i + 1);
    found.foundCount = RECORDS;
    for (auto _ : state) {
        headless_keys("C{Esc}");
        DOCALC(f.program->work);
    }
}
BENCHMARK(BM_CalcAllRecords)->Unit(benchmark::kMillisecond);

// One plain scan of the whole store for a word, the yardstick.
void BM_PlainScanForAWord(benchmark::State& state) {
    Filled& f = filled();
    const char* bytes = reinterpret_cast<const char*>(SLOTRECORD(f.program->store, 1)->bytes);
    std::string_view all(bytes, static_cast<std::size_t>(RECORDS) * RECORD_LENGTH);
    for (auto _ : state) benchmark::DoNotOptimize(all.find("NOWHERE"));
}
BENCHMARK(BM_PlainScanForAWord)->Unit(benchmark::kMillisecond);

}  // namespace
