// Fuzzes the DOS view of a host directory: the input is a made-up listing,
// names separated by "/" (the one byte, with NUL, that no host name holds),
// each name's kind taken from its first byte. Whatever the names, every entry
// must get a valid 8.3 name of its own that leads back to it.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_target.h"
#include "platform/dosfs.h"

static std::vector<HostEntry> listing_of(const std::uint8_t* data, std::size_t size) {
    std::vector<HostEntry> entries;
    entries.push_back(HostEntry{".", HostKind::DIRECTORY, true, 0, {1991, 3, 7, 10, 0, 0}, ""});
    entries.push_back(HostEntry{"..", HostKind::DIRECTORY, true, 0, {1991, 3, 7, 10, 0, 0}, ""});
    std::set<std::string> seen{".", ".."};
    std::string name;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != '/') {
            if (data[i] != 0) name += static_cast<char>(data[i]);
            continue;
        }
        // A host directory never lists one name twice.
        if (!name.empty() && seen.insert(name).second) {
            auto kind = static_cast<HostKind>(static_cast<unsigned char>(name[0]) % 3);
            entries.push_back(HostEntry{
                name, kind, (name.size() & 1) == 0, name.size(), {1991, 3, 7, 10, 0, 0}, ""});
        }
        name.clear();
    }
    return entries;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<HostEntry> entries = listing_of(data, size);
    std::size_t count = entries.size();
    dos_name_entries(entries);
    fuzz_check(entries.size() == count, "naming keeps every entry");

    std::set<std::string> dosNames;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HostEntry& entry = entries[i];
        const std::string& dosName = entry.dosName;
        if (entry.hostName == "." || entry.hostName == "..") {
            fuzz_check(dosName == entry.hostName, "the dot entries keep their names");
            fuzz_check(i < 2, "the dot entries come first");
        } else {
            fuzz_check(dos_is_short_name(dosName), "every DOS name is a valid 8.3 name");
            fuzz_check(dosName == dos_upper(dosName), "every DOS name is upper case");
            fuzz_check(dos_match("*.*", dosName), "*.* matches every name");
        }
        fuzz_check(dosNames.insert(dos_upper(dosName)).second, "no two entries share a DOS name");
        fuzz_check(dos_lookup(entries, dosName) == static_cast<int>(i),
                   "a DOS name leads back to its entry");
        std::string lower = dosName;
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        fuzz_check(dos_lookup(entries, lower) == static_cast<int>(i),
                   "a DOS name in any case leads back to its entry");
        if (dos_is_short_name(entry.hostName) && dos_same_name(entry.hostName, dosName)) {
            fuzz_check(dos_lookup(entries, entry.hostName) == static_cast<int>(i),
                       "a short host name leads to its entry");
        }
    }
    for (std::size_t i = 3; i < entries.size(); ++i) {
        fuzz_check(entries[i - 1].hostName < entries[i].hostName,
                   "entries are sorted by host name");
    }
    return 0;
}
