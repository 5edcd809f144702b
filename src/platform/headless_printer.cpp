// The headless platform's printer devices: LPT1: and LPT2: keep every byte
// sent to them, job after job, and count the jobs; an injected fault makes
// one chosen call fail without effect. Handles index the same small fixed
// table of open jobs as the terminal's.
//
// Divided into: the instrument's printers, the printer services, the readers
// and setters tests use.
#include <algorithm>
#include <string>

#include "platform/devices.h"
#include "platform/headless.h"

namespace {

constexpr int PRINTER_JOBS = 2;                                      // jobs open at once
constexpr int PRINTER_OPS = static_cast<int>(PrinterOp::CLOSE) + 1;  // the kinds in PrinterOp

// A fault waiting for a call of one kind of printer service.
struct PrinterFault {
    bool pending;  // a fault is armed
    int error;     // the DOS error the failing call returns
    int skip;      // successful calls of the kind still to let through first
};

// Invariant: device[i] is 0 or 1 exactly while job i is open, -1 otherwise.
struct HeadlessPrinters {
    std::string printed[PRINTER_DEVICES];  // every byte each device received, in order
    int jobs[PRINTER_DEVICES];             // jobs opened and closed on each device
    int device[PRINTER_JOBS];              // the device of each open job; -1 free
    PrinterFault fault[PRINTER_OPS];       // by PrinterOp
};

HeadlessPrinters printers = {{}, {0, 0}, {-1, -1}, {}};

}  // namespace

// --- The instrument's printers ---------------------------------------------------------------

static bool is_open(int handle) {
    return handle >= 0 && handle < PRINTER_JOBS && printers.device[handle] >= 0;
}

// The error an armed fault gives this call, or 0 when the call goes ahead.
static int injected(PrinterOp op) {
    PrinterFault& fault = printers.fault[static_cast<int>(op)];
    if (!fault.pending || fault.skip > 0) return 0;
    fault.pending = false;
    return fault.error;
}

// Counts a call that went ahead and succeeded towards the fault's skip.
static int succeeded(PrinterOp op) {
    PrinterFault& fault = printers.fault[static_cast<int>(op)];
    if (fault.pending && fault.skip > 0) --fault.skip;
    return 0;
}

// --- The printer services --------------------------------------------------------------------

// Brings the display up to date first, as the terminal does, so the screen
// shown while the job runs is the one the program drew.
int plat_open_printer(std::string_view device, int& handle) {
    handle = -1;
    plat_flush();
    if (int error = injected(PrinterOp::OPEN)) return error;
    int number = printer_device_number(device);
    if (number < 0) return ERR_DEVICE_UNAVAILABLE;
    int slot = 0;
    while (slot < PRINTER_JOBS && printers.device[slot] >= 0) ++slot;
    if (slot == PRINTER_JOBS) return ERR_TOO_MANY_FILES;
    printers.device[slot] = number;
    handle = slot;
    return succeeded(PrinterOp::OPEN);
}

// The bytes count as printed when written, as on a real printer: a job that
// fails later leaves them on the paper.
int plat_write_printer(int handle, const void* bytes, std::size_t count) {
    if (int error = injected(PrinterOp::WRITE)) return error;
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    printers.printed[printers.device[handle]].append(static_cast<const char*>(bytes), count);
    return succeeded(PrinterOp::WRITE);
}

// A failing close leaves the job open, so the caller's later close ends it.
int plat_close_printer(int handle) {
    if (!is_open(handle)) return 0;
    if (int error = injected(PrinterOp::CLOSE)) return error;
    ++printers.jobs[printers.device[handle]];
    printers.device[handle] = -1;
    return succeeded(PrinterOp::CLOSE);
}

// --- The readers and setters tests use -------------------------------------------------------

void headless_fail_printer(PrinterOp op, int dosError, int skip) {
    printers.fault[static_cast<int>(op)] = PrinterFault{true, dosError, std::max(skip, 0)};
}

std::string headless_printed(std::string_view device) {
    int number = printer_device_number(device);
    return number < 0 ? std::string() : printers.printed[number];
}

int headless_print_jobs(std::string_view device) {
    int number = printer_device_number(device);
    return number < 0 ? 0 : printers.jobs[number];
}

void headless_reset_printers() {
    for (int i = 0; i < PRINTER_DEVICES; ++i) {
        printers.printed[i].clear();
        printers.jobs[i] = 0;
    }
    for (int& device : printers.device) device = -1;
    for (PrinterFault& fault : printers.fault) fault = PrinterFault{false, 0, 0};
}
