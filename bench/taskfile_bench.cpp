// Opening and saving a task file of 31,999 records (16 MB) on the real disk,
// beside plain reads and writes of the same 16 MB with the same flush, so
// that the program's cost can be compared with the machine's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "records/records.h"
#include "shell/shell.h"
#include "ui/ui.h"

namespace {

constexpr int RECORDS = 31999;
namespace fs = std::filesystem;

// A directory of its own, made the current one (C:'s current directory).
struct BenchDir {
    // The directory that was current before, kept so the destructor can return to it.
    fs::path saved = fs::current_path();
    // Every benchmark uses this one fixed name; create_directories also succeeds when it is
    // already there.
    fs::path dir = fs::temp_directory_path() / "korvel-bench";
    BenchDir() {
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    ~BenchDir() {
        // Leaving the directory before remove_all keeps the process from sitting inside the tree
        // it deletes.
        fs::current_path(saved);
        fs::remove_all(dir);
    }
};

struct FullStore {
    std::unique_ptr<Ui> ui = std::make_unique<Ui>();
    FieldTable fields;
    RecordStore store;
    FullStore() {
        INITUI(*ui, 3);
        BUILDFIELDTABLE(fields);
        CREATESTORE(store, fields, RECORDS);
        // Every slot counts as a record, so each save and load carries all RECORDS records, with
        // field 1 set to "TASK n".
        store.recordCount = RECORDS;
        for (int i = 1; i <= RECORDS; ++i)
            PUTFIELD(fields, store, 1, i, "TASK " + std::to_string(i));
    }
};

void BM_SaveTaskFile(benchmark::State& state) {
    BenchDir dir;
    FullStore full;
    for (auto _ : state) {
        // Each iteration writes the same relative name, so the file lands in the BenchDir
        // directory and is overwritten each time.
        if (!SAVETASKFILE(*full.ui, full.store, "BENCH.TSK")) state.SkipWithError("save failed");
    }
    // Only record bytes are counted: RECORDS times RECORD_LENGTH per save.
    state.SetBytesProcessed(state.iterations() * RECORDS * RECORD_LENGTH);
}
BENCHMARK(BM_SaveTaskFile)->Unit(benchmark::kMillisecond);

void BM_OpenTaskFile(benchmark::State& state) {
    BenchDir dir;
    FullStore full;
    // The file is written once, untimed; its result is not tested here, but a load that then comes
    // back short marks the run as an error.
    SAVETASKFILE(*full.ui, full.store, "BENCH.TSK");
    for (auto _ : state) {
        // NEWFILE runs before each load, so the recordCount test below sees what this load
        // produced.
        NEWFILE(full.store);
        LOADTASKFILE(*full.ui, full.store, "BENCH.TSK");
        if (full.store.recordCount != RECORDS) state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(state.iterations() * RECORDS * RECORD_LENGTH);
}
BENCHMARK(BM_OpenTaskFile)->Unit(benchmark::kMillisecond);

// The script commands on the same file, its records filled as users fill
// them, from reading the file to the whole text in memory.
void BM_ExportCommand(benchmark::State& state, const char* format) {
    BenchDir dir;
    FullStore full;
    // Field 5 holds a comma and double quotes, so the export has to escape text, not merely copy
    // it.
    for (int i = 1; i <= RECORDS; ++i) {
        PUTFIELD(full.fields, full.store, 2, i, "03/07/91");
        PUTFIELD(full.fields, full.store, 5, i,
                 "Call the roofer, \"ask\" for the quote " + std::to_string(i));
        PUTFIELD(full.fields, full.store, 12, i, "HOUSE");
        PUTFIELD(full.fields, full.store, 15, i, "    123.45");
    }
    SAVETASKFILE(*full.ui, full.store, "BENCH.TSK");
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Fresh strings each iteration, so the recorded size is one run's output alone.
        std::string out;
        std::string err;
        if (RUNSCRIPT({"--export", format, "BENCH.TSK"}, out, err) != 0)
            state.SkipWithError("export failed");
        bytes = out.size();
    }
    // Taken from the last iteration, in decimal megabytes (bytes divided by 1e6).
    state.counters["output_MB"] = static_cast<double>(bytes) / 1e6;
}
// BENCHMARK_CAPTURE passes the format string as the extra argument, making one benchmark for csv
// and one for json.
BENCHMARK_CAPTURE(BM_ExportCommand, csv, "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportCommand, json, "json")->Unit(benchmark::kMillisecond);

void BM_ImportCommand(benchmark::State& state) {
    BenchDir dir;
    FullStore full;
    for (int i = 1; i <= RECORDS; ++i) {
        PUTFIELD(full.fields, full.store, 2, i, "03/07/91");
        PUTFIELD(full.fields, full.store, 12, i, "HOUSE");
        PUTFIELD(full.fields, full.store, 15, i, "    123.45");
    }
    SAVETASKFILE(*full.ui, full.store, "BENCH.TSK");
    std::string csv;
    std::string err;
    // The CSV is made by the export command once, untimed, and written to IN.CSV so each timed
    // import reads a file the program itself produced.
    RUNSCRIPT({"--export", "csv", "BENCH.TSK"}, csv, err);
    std::FILE* file = std::fopen("IN.CSV", "wb");
    std::fwrite(csv.data(), 1, csv.size(), file);
    std::fclose(file);
    for (auto _ : state) {
        std::string out;
        // Each iteration imports the same CSV and writes OUT.TSK over again.
        if (RUNSCRIPT({"--import", "csv", "IN.CSV", "OUT.TSK"}, out, err) != 0)
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_ImportCommand)->Unit(benchmark::kMillisecond);

// The machine's own cost: the same bytes through the platform in one call,
// with the same flush for the write.
void BM_PlainWrite16MB(benchmark::State& state) {
    BenchDir dir;
    std::vector<char> bytes(static_cast<std::size_t>(RECORDS) * RECORD_LENGTH, ' ');
    for (auto _ : state) {
        int handle = -1;
        plat_open_file("PLAIN.DAT", FileMode::CREATE, handle);
        plat_write_file(handle, 0, bytes.data(), bytes.size());
        // The sync is inside the timed loop, matching the flush of a task-file save.
        plat_sync_file(handle);
        plat_close_file(handle);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
}
BENCHMARK(BM_PlainWrite16MB)->Unit(benchmark::kMillisecond);

void BM_PlainRead16MB(benchmark::State& state) {
    BenchDir dir;
    std::vector<char> bytes(static_cast<std::size_t>(RECORDS) * RECORD_LENGTH, ' ');
    int handle = -1;
    // The file is written once without a sync; the loop times only open, read and close.
    plat_open_file("PLAIN.DAT", FileMode::CREATE, handle);
    plat_write_file(handle, 0, bytes.data(), bytes.size());
    plat_close_file(handle);
    for (auto _ : state) {
        std::size_t got = 0;
        plat_open_file("PLAIN.DAT", FileMode::READ, handle);
        // The read goes into the buffer the file was written from, so no second 16 MB buffer is
        // needed.
        plat_read_file(handle, 0, bytes.data(), bytes.size(), got);
        plat_close_file(handle);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
}
BENCHMARK(BM_PlainRead16MB)->Unit(benchmark::kMillisecond);

}  // namespace
