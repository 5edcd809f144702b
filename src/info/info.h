// Information screens: the equipment report and the start-up options, the
// help pager, the information page and the title card.
#pragma once

#include <cstdint>
#include <string>

#include "print/print.h"
#include "ui/ui.h"

// What the PC reports about itself.
struct EquipmentFacts {
    char diskettePresent;     // 'Y' or 'N': bit 0 of the equipment word
    char coprocessorPresent;  // 'Y' or 'N': bit 1
    int videoBits;            // bits 4..5, not shown
    int disketteDrives;       // bits 6..7 + 1 with diskettes, else 0
    int serialPorts;          // bits 9..11
    char serialPrinter;       // 'Y' or 'N': bit 13
    int parallelPorts;        // bits 14..15
    int memoryKB;             // kilobytes of memory
};

// Reads the equipment word and the memory size; stores the diskette drives
// in diskDriveCount.
EquipmentFacts READEQUIPMENT(std::int16_t& diskDriveCount);
// The facts an equipment word and a memory size report.
EquipmentFacts DECODEEQUIPMENT(std::uint16_t word, int memoryKB);
// The DOS version as "6.22".
std::string DOSVERSION();
// A version as major "." minor, both plain decimal: 3.30, 5.0, 6.22.
std::string DOSVERSIONTEXT(int major, int minor);
// The frame both information screens are drawn in.
void INFOFRAME(const Ui& ui);
// The equipment report, until Esc. maxRecords is the store's capacity.
void SHOWEQUIPMENT(Ui& ui, std::int16_t& diskDriveCount, int maxRecords);
// The start-up switches, until Esc.
void SHOWOPTIONS(Ui& ui);
// The extra records the free memory would hold, limited so that the /R=
// suggestion stays within what the switch accepts.
long EXTRARECORDS(std::uint32_t totalFree, int maxRecords);

// The five help pages, paged with PgUp and PgDn until Esc.
void SHOWHELP(Ui& ui);
// The information page; Alt-P prints the program descriptions and order form.
void SHOWINFOPAGE(Ui& ui, PrinterCodes& codes, const std::string& device);
// The title card at start-up: a figure walks along writing five slogans,
// until a key is pressed or the fifth slogan's pause ends.
void TITLECARD(Ui& ui);
