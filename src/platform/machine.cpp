// The PC the program believes it runs on, the same for every platform: what
// the BIOS equipment word, the memory size and the DOS version report.
#include "platform/platform.h"

std::uint16_t plat_equipment_word() {
    // No diskette drives (bit 0 clear), a maths coprocessor (bit 1), 80 x 25
    // colour as the initial video mode (bits 4-5 = 2), no serial port (bits
    // 9-11 = 0), two parallel ports (bits 14-15 = 2).
    return (1u << 1) | (2u << 4) | (2u << 14);
}

int plat_memory_kb() { return 640; }

void plat_dos_version(int& major, int& minor) {
    major = 6;
    minor = 22;
}
