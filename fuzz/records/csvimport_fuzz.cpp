// Fuzzes the CSV import: any bytes are read as a CSV. A refused CSV gives no
// records; an accepted one gives whole records that export and import again
// to the very same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_target.h"
#include "records/records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FieldTable fields = [] {
        FieldTable built;
        BUILDFIELDTABLE(built);
        return built;
    }();
    std::string_view csv(reinterpret_cast<const char*>(data), size);
    ImportResult result = IMPORTCSV(fields, csv);
    if (!result.error.empty()) {
        fuzz_check(result.records.empty(), "a refused CSV gives no records");
        return 0;
    }
    fuzz_check(result.records.size() % RECORD_LENGTH == 0, "an import gives whole records");
    fuzz_check(result.records.size() / RECORD_LENGTH <= IMPORT_MOST_RECORDS,
               "an import gives at most 31,999 records");
    ImportResult again = IMPORTCSV(fields, EXPORTCSV(fields, result.records));
    fuzz_check(again.error.empty(), "an exported import imports again");
    fuzz_check(again.records == result.records, "an imported file survives export and import");
    EXPORTJSON(fields, result.records);
    return 0;
}
