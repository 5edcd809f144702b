// Inserting and deleting at the front of a full store of 31,999 records: each
// should cost about one memmove of the whole store, the records moving as
// one block. A plain memmove of the store is measured beside them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "records/records.h"

namespace {

constexpr int RECORDS = 31999;

struct FullStore {
    FieldTable fields;
    RecordStore store;
    FullStore() {
        BUILDFIELDTABLE(fields);
        CREATESTORE(store, fields, RECORDS);
        store.recordCount = RECORDS - 1;
    }
};

void BM_InsertAtRecord1(benchmark::State& state) {
    FullStore full;
    for (auto _ : state) {
        INSERTRECORD(full.store, 1);
        state.PauseTiming();
        DELETERECORD(full.store, 1);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * (RECORDS - 1) * RECORD_LENGTH);
}
BENCHMARK(BM_InsertAtRecord1)->Unit(benchmark::kMillisecond);

void BM_DeleteRecord1(benchmark::State& state) {
    FullStore full;
    for (auto _ : state) {
        DELETERECORD(full.store, 1);
        state.PauseTiming();
        INSERTRECORD(full.store, 1);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * (RECORDS - 2) * RECORD_LENGTH);
}
BENCHMARK(BM_DeleteRecord1)->Unit(benchmark::kMillisecond);

void BM_MemmoveWholeStore(benchmark::State& state) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(RECORDS + 14) * RECORD_LENGTH);
    std::size_t length = static_cast<std::size_t>(RECORDS) * RECORD_LENGTH;
    for (auto _ : state) {
        std::memmove(bytes.data() + RECORD_LENGTH, bytes.data(), length);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(length));
}
BENCHMARK(BM_MemmoveWholeStore)->Unit(benchmark::kMillisecond);

}  // namespace
