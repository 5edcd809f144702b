// Fuzzes the reading of a task file: any bytes as C:\F.TSK are loaded, shown,
// searched, totalled and written back out as a task file, a found-records
// file and a document, all on the headless platform's in-memory disk.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "fuzz_headless.h"
#include "fuzz_target.h"
#include "platform/headless.h"
#include "shell/shell.h"

// The criteria of a search, taken from the first bytes of the input so that
// some searches match records of the file.
static SearchCriteria criteria_of(const std::uint8_t* data, std::size_t size) {
    SearchCriteria criteria{};
    std::size_t n = std::min<std::size_t>(size, 3);
    criteria.text[0] = std::string(reinterpret_cast<const char*>(data), n);
    criteria.findWithin = size > 3 && (data[3] & 1) != 0;
    criteria.checkDate = size > 3 && (data[3] & 2) != 0;
    criteria.dateField = size > 3 && (data[3] & 4) != 0 ? 3 : 2;
    criteria.startKey = 0;
    criteria.stopKey = 991231;
    return criteria;
}

static void exercise(Program& program, const std::uint8_t* data, std::size_t size) {
    Workspace& work = program.work;
    RecordStore& store = program.store;
    headless_keys("{Esc}{Esc}");
    LOADTASKFILE(program.ui, store, "C:\\F.TSK");
    fuzz_check(store.recordCount >= 0 && store.recordCount <= store.maxRecords,
               "a loaded file holds 0..maxRecords records");

    SHOWRECORD(work, 0);
    if (store.recordCount > 0) {
        SHOWRECORD(work, 1);
        SHOWRECORD(work, store.recordCount);
        SHOWRECORD(work, (store.recordCount + 1) / 2);
    }
    SHOWRECORD(work, -1);

    FoundList& found = program.found;
    MATCHRECORDS(program.fields, store, criteria_of(data, size), found);
    fuzz_check(found.foundCount >= 0 && found.foundCount <= store.recordCount,
               "a search finds at most every record");
    for (int i = 1; i < found.foundCount; ++i) {
        fuzz_check(found.record[i - 1] < found.record[i], "found records ascend");
    }

    found.foundCount = 0;
    for (int r = 1; r <= store.recordCount; ++r) {
        found.record[found.foundCount++] = static_cast<std::int16_t>(r);
    }
    found.foundPos = found.foundCount > 0 ? 1 : 0;
    headless_keys("C{Esc}{Esc}{Esc}");
    DOCALC(work);

    headless_keys("{Esc}{Esc}");
    SAVEFOUND(program.ui, store, found.record.get(), found.foundCount, "C:\\FOUND.TSK");
    headless_keys("{Esc}{Esc}");
    SAVEDOCUMENT(program.ui, program.fields, store, found.record.get(), found.foundCount,
                 "C:\\F.DOC");
    headless_keys("{Esc}{Esc}");
    SAVETASKFILE(program.ui, store, "C:\\G.TSK");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_headless_reset();
    headless_put_file("C:\\F.TSK", std::string(reinterpret_cast<const char*>(data), size));
    auto program = std::make_unique<Program>();
    STARTUP(*program, "/R=40");
    try {
        exercise(*program, data, size);
    } catch (const HeadlessScriptEnded&) {
        // A box waited for more keys than were queued: the run ends here.
    }
    return 0;
}
