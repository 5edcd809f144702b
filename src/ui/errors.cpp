// The error trap: the one table of error messages, and the switching and
// recording of the file, print and calculation traps in the shared ErrorState.
// Only one trap is on at a time; the guarded operation that runs switches its
// own on, so a trap left on by an earlier one never decides for it.
#include <string>

#include "ui/ui.h"

namespace {

struct ErrorMessage {
    int number;        // the DOS error number
    const char* text;  // what the user is shown
};

const ErrorMessage ERROR_MESSAGES[] = {
    {ERR_DEVICE_TIMEOUT, "DEVICE TIMEOUT"},
    {ERR_DEVICE_FAULT, "DEVICE FAULT"},
    {ERR_BAD_FILE_NUMBER, "BAD FILENAME OR NUMBER"},
    {ERR_FILE_NOT_FOUND, "FILE NOT FOUND"},
    {ERR_BAD_FILE_MODE, "BAD FILE MODE"},
    {ERR_FILE_ALREADY_OPEN, "FILE ALREADY OPEN"},
    {ERR_DEVICE_IO, "DEVICE I/O ERROR"},
    {ERR_FILE_EXISTS, "FILE ALREADY EXISTS"},
    {ERR_BAD_RECORD_LENGTH, "BAD RECORD LENGTH"},
    {ERR_DISK_FULL, "DISK IS FULL"},
    {ERR_INPUT_PAST_END, "INPUT PAST END OF FILE"},
    {ERR_BAD_RECORD_NUMBER, "BAD RECORD NUMBER"},
    {ERR_BAD_FILE_NAME, "BAD FILE NAME"},
    {ERR_TOO_MANY_FILES, "TOO MANY FILES"},
    {ERR_DEVICE_UNAVAILABLE, "DEVICE UNAVAILABLE"},
    {ERR_PERMISSION_DENIED, "PERMISSION DENIED"},
    {ERR_DISK_NOT_READY, "DISK NOT READY"},
    {ERR_DISK_MEDIA, "DISK MEDIA ERROR"},
    {ERR_ADVANCED_FEATURE, "ADVANCED FEATURE UNAVAILABLE"},
    {ERR_RENAME_ACROSS_DISKS, "RENAME ACROSS DISKS"},
    {ERR_PATH_FILE_ACCESS, "PATH-FILE ACCESS ERROR"},
    {ERR_PATH_NOT_FOUND, "PATH NOT FOUND"},
};

// Shown for every number the table lacks, ERR_INTERNAL among them.
constexpr const char* INTERNAL_ERROR_TEXT = "PROGRAM HAS INTERNAL ERROR/SUGGEST RESTARTING PROGRAM";

}  // namespace

const char* ERRORTEXT(int number) {
    for (const ErrorMessage& message : ERROR_MESSAGES) {
        if (message.number == number) return message.text;
    }
    return INTERNAL_ERROR_TEXT;
}

// The numbers of the other traps and errorMessage keep their values.
void TRAPON(ErrorState& errors, Trap trap) {
    errors.trap = trap;
    switch (trap) {
        case Trap::FILES:
            errors.fileErrorNumber = 0;
            break;
        case Trap::PRINT:
            errors.printErrorNumber = 0;
            break;
        case Trap::CALC:
            errors.calcErrorFlag = 0;
            break;
        case Trap::NONE:
            break;
    }
}

// The numbers and the message stay for the caller's caller to read.
void TRAPOFF(ErrorState& errors) { errors.trap = Trap::NONE; }

// Stops the program after an arithmetic failure the totals cannot go on from.
[[noreturn]] static void calc_stop() {
    plat_set_color(7, 0);
    plat_cls();
    plat_locate(1, 1);
    plat_print("UNRECOVERABLE ERROR DURING CALCULATIONS!");
    plat_exit(1);
}

// Under the file or print trap: that trap's number and errorMessage. Under the
// calculation trap: calcErrorFlag = -1, and the program ends unless the number
// is overflow or division by zero. With no trap on nothing is recorded; every
// guarded operation switches its trap on before its first step.
int TRAPERROR(ErrorState& errors, int number) {
    if (number == 0) return 0;
    switch (errors.trap) {
        case Trap::FILES:
            errors.fileErrorNumber = static_cast<std::int16_t>(number);
            errors.errorMessage = ERRORTEXT(number);
            break;
        case Trap::PRINT:
            errors.printErrorNumber = static_cast<std::int16_t>(number);
            errors.errorMessage = ERRORTEXT(number);
            break;
        case Trap::CALC:
            errors.calcErrorFlag = -1;
            if (number != ERR_OVERFLOW && number != ERR_DIVISION_BY_ZERO) calc_stop();
            break;
        case Trap::NONE:
            break;
    }
    return number;
}

bool FILESTEPFAILED(ErrorState& errors, int result) {
    TRAPERROR(errors, result);
    return errors.fileErrorNumber != 0;
}
