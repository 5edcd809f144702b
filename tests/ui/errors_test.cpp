// The error trap: the message table, the switching of the traps and what each
// trap records, and the stop of the calculation trap.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "ui/ui.h"

class ErrorTrap : public ::testing::Test {
protected:
    void SetUp() override { headless_reset(); }
    ErrorState errors{};
};

static const char* const INTERNAL_TEXT = "PROGRAM HAS INTERNAL ERROR/SUGGEST RESTARTING PROGRAM";

struct MessageCase {
    int number;
    const char* text;
};

// Every error number of the file and print layer has its own exact message.
TEST_F(ErrorTrap, EveryNumberHasItsMessage) {
    const MessageCase cases[] = {
        {24, "DEVICE TIMEOUT"},
        {25, "DEVICE FAULT"},
        {52, "BAD FILENAME OR NUMBER"},
        {53, "FILE NOT FOUND"},
        {54, "BAD FILE MODE"},
        {55, "FILE ALREADY OPEN"},
        {57, "DEVICE I/O ERROR"},
        {58, "FILE ALREADY EXISTS"},
        {59, "BAD RECORD LENGTH"},
        {61, "DISK IS FULL"},
        {62, "INPUT PAST END OF FILE"},
        {63, "BAD RECORD NUMBER"},
        {64, "BAD FILE NAME"},
        {67, "TOO MANY FILES"},
        {68, "DEVICE UNAVAILABLE"},
        {70, "PERMISSION DENIED"},
        {71, "DISK NOT READY"},
        {72, "DISK MEDIA ERROR"},
        {73, "ADVANCED FEATURE UNAVAILABLE"},
        {74, "RENAME ACROSS DISKS"},
        {75, "PATH-FILE ACCESS ERROR"},
        {76, "PATH NOT FOUND"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "error " << c.number);
        EXPECT_STREQ(ERRORTEXT(c.number), c.text);
    }
}

// A number with no message of its own, the platform's ERR_INTERNAL among
// them, shows the internal-error text.
TEST_F(ErrorTrap, UnknownNumbersShowTheInternalErrorText) {
    for (int number : {1, 6, 11, 27, ERR_INTERNAL, 56, 60, 65, 66, 69, 77, 255, -1}) {
        SCOPED_TRACE(::testing::Message() << "error " << number);
        EXPECT_STREQ(ERRORTEXT(number), INTERNAL_TEXT);
    }
}

// Switching a trap on clears only that trap's record and makes it the one on.
TEST_F(ErrorTrap, TrapOnClearsOnlyItsOwnRecord) {
    struct Case {
        Trap trap;
        ErrorState expected;
    };
    const Case cases[] = {
        {Trap::FILES, {0, 62, "OLD", -1, Trap::FILES}},
        {Trap::PRINT, {53, 0, "OLD", -1, Trap::PRINT}},
        {Trap::CALC, {53, 62, "OLD", 0, Trap::CALC}},
        {Trap::NONE, {53, 62, "OLD", -1, Trap::NONE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "trap " << static_cast<int>(c.trap));
        errors = ErrorState{53, 62, "OLD", -1, Trap::PRINT};
        TRAPON(errors, c.trap);
        EXPECT_EQ(errors.fileErrorNumber, c.expected.fileErrorNumber);
        EXPECT_EQ(errors.printErrorNumber, c.expected.printErrorNumber);
        EXPECT_EQ(errors.errorMessage, c.expected.errorMessage);
        EXPECT_EQ(errors.calcErrorFlag, c.expected.calcErrorFlag);
        EXPECT_EQ(errors.trap, c.expected.trap);
    }
}

// The file and print traps record the number with its message under the
// trap that is on, and leave the other trap's number alone.
TEST_F(ErrorTrap, FileAndPrintTrapsRecordNumberAndMessage) {
    TRAPON(errors, Trap::FILES);
    EXPECT_EQ(TRAPERROR(errors, 72), 72);
    EXPECT_EQ(errors.fileErrorNumber, 72);
    EXPECT_EQ(errors.printErrorNumber, 0);
    EXPECT_EQ(errors.errorMessage, "DISK MEDIA ERROR");

    TRAPON(errors, Trap::PRINT);
    EXPECT_EQ(TRAPERROR(errors, 27), 27);
    EXPECT_EQ(errors.printErrorNumber, 27);
    EXPECT_EQ(errors.fileErrorNumber, 72);
    EXPECT_EQ(errors.errorMessage, INTERNAL_TEXT);
}

// A step that succeeded (number 0) records nothing, under any trap.
TEST_F(ErrorTrap, ZeroRecordsNothing) {
    for (Trap trap : {Trap::FILES, Trap::PRINT, Trap::CALC, Trap::NONE}) {
        SCOPED_TRACE(::testing::Message() << "trap " << static_cast<int>(trap));
        errors = ErrorState{};
        TRAPON(errors, trap);
        EXPECT_EQ(TRAPERROR(errors, 0), 0);
        EXPECT_EQ(errors.fileErrorNumber, 0);
        EXPECT_EQ(errors.printErrorNumber, 0);
        EXPECT_EQ(errors.calcErrorFlag, 0);
        EXPECT_EQ(errors.errorMessage, "");
    }
}

// After a failure the next guarded operation starts at 0 again, while the
// message keeps the old text until the next failure replaces it.
TEST_F(ErrorTrap, NextOperationClearsNumberButKeepsMessage) {
    TRAPON(errors, Trap::FILES);
    TRAPERROR(errors, 70);
    TRAPOFF(errors);
    EXPECT_EQ(errors.trap, Trap::NONE);
    EXPECT_EQ(errors.fileErrorNumber, 70);

    TRAPON(errors, Trap::FILES);
    EXPECT_EQ(errors.fileErrorNumber, 0);
    EXPECT_EQ(errors.errorMessage, "PERMISSION DENIED");
    TRAPERROR(errors, 61);
    EXPECT_EQ(errors.errorMessage, "DISK IS FULL");
}

// With no trap on, a failure is returned but not recorded.
TEST_F(ErrorTrap, NoTrapRecordsNothing) {
    TRAPON(errors, Trap::FILES);
    TRAPOFF(errors);
    EXPECT_EQ(TRAPERROR(errors, 53), 53);
    EXPECT_EQ(errors.fileErrorNumber, 0);
    EXPECT_EQ(errors.errorMessage, "");
}

// Overflow (6) and division by zero (11) raise the calculation flag and the
// totals go on; the message and the file number are not touched.
TEST_F(ErrorTrap, CalcTrapContinuesAfterOverflowAndDivisionByZero) {
    for (int number : {6, 11}) {
        SCOPED_TRACE(::testing::Message() << "error " << number);
        errors = ErrorState{0, 0, "OLD", 0, Trap::NONE};
        TRAPON(errors, Trap::CALC);
        EXPECT_EQ(TRAPERROR(errors, number), number);
        EXPECT_EQ(errors.calcErrorFlag, -1);
        EXPECT_EQ(errors.fileErrorNumber, 0);
        EXPECT_EQ(errors.errorMessage, "OLD");
        EXPECT_FALSE(headless_closed());
    }
}

// Any other arithmetic failure clears the screen to white on black, writes
// the stop message on row 1 and ends the program with status 1.
TEST_F(ErrorTrap, CalcTrapStopsTheProgramOnOtherErrors) {
    for (int number : {5, 7, 53}) {
        SCOPED_TRACE(::testing::Message() << "error " << number);
        headless_reset();
        plat_set_color(14, 1);
        PRINTAT(10, 10, "TOTALS");
        TRAPON(errors, Trap::CALC);
        int status = -1;
        try {
            TRAPERROR(errors, number);
        } catch (const HeadlessExit& exit) {
            status = exit.status;
        }
        EXPECT_EQ(status, 1);
        EXPECT_EQ(errors.calcErrorFlag, -1);
        EXPECT_TRUE(headless_closed());
        std::string message = "UNRECOVERABLE ERROR DURING CALCULATIONS!";
        EXPECT_EQ(headless_row_text(1), message + std::string(80 - message.size(), ' '));
        EXPECT_EQ(headless_row_text(10), std::string(80, ' '));
        EXPECT_EQ(headless_row_attrs(1)[0], 0x07);
        EXPECT_EQ(headless_row_attrs(25)[79], 0x07);
    }
}
