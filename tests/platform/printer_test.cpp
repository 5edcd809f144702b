// The headless platform's printer devices: what each device received, job
// after job, the table of open jobs, and injected faults.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"

class PrinterHeadless : public ::testing::Test {
protected:
    void SetUp() override { headless_reset(); }
    // Opens a device that must open.
    static int open(std::string_view device) {
        int handle = -1;
        EXPECT_EQ(plat_open_printer(device, handle), 0) << device;
        return handle;
    }
    static int write(int handle, std::string_view bytes) {
        return plat_write_printer(handle, bytes.data(), bytes.size());
    }
};

// "LPT1:" and "LPT2:", in any case and with or without the colon, are the
// devices; any other name is 68 and takes no handle.
TEST_F(PrinterHeadless, OnlyTheTwoDevicesOpen) {
    const struct {
        const char* name;
        const char* device;  // the device that receives the job; nullptr when refused
    } cases[] = {
        {"LPT1:", "LPT1:"}, {"lpt1:", "LPT1:"}, {"Lpt1", "LPT1:"}, {"LPT2:", "LPT2:"},
        {"lPt2", "LPT2:"},  {"LPT3:", nullptr}, {"LPT:", nullptr}, {"LPT1::", nullptr},
        {"PRN", nullptr},   {"LPT10", nullptr}, {"", nullptr},     {" LPT1:", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "device \"" << c.name << "\"");
        headless_reset();
        int handle = 5;
        int result = plat_open_printer(c.name, handle);
        if (c.device == nullptr) {
            EXPECT_EQ(result, ERR_DEVICE_UNAVAILABLE);
            EXPECT_EQ(handle, -1);
            continue;
        }
        ASSERT_EQ(result, 0);
        EXPECT_EQ(write(handle, "X"), 0);
        EXPECT_EQ(plat_close_printer(handle), 0);
        EXPECT_EQ(headless_printed(c.device), "X");
        EXPECT_EQ(headless_print_jobs(c.device), 1);
    }
}

// Every byte reaches its own device exactly as sent, each job appended to
// the ones before; a job counts once it is closed.
TEST_F(PrinterHeadless, BytesKeptExactlyPerDeviceAcrossJobs) {
    const char raw[] =
        "\x1bG\r\nTask\0\xCD\xCD\x0e"
        "WIDE\r\n";
    const std::string first(raw, sizeof raw - 1);
    const std::string second = "\x1bx1\xC4\xC4\r\n\x1bx0";
    int one = open("LPT1:");
    EXPECT_EQ(write(one, first.substr(0, 6)), 0);
    EXPECT_EQ(write(one, first.substr(6)), 0);
    EXPECT_EQ(write(one, ""), 0);
    int two = open("LPT2:");
    EXPECT_EQ(write(two, "OTHER\r\n"), 0);
    EXPECT_EQ(headless_print_jobs("LPT1:"), 0);
    EXPECT_EQ(plat_close_printer(one), 0);
    EXPECT_EQ(plat_close_printer(two), 0);
    one = open("lpt1");
    EXPECT_EQ(write(one, second), 0);
    EXPECT_EQ(plat_close_printer(one), 0);

    EXPECT_EQ(headless_printed("LPT1:"), first + second);
    EXPECT_EQ(headless_print_jobs("LPT1:"), 2);
    EXPECT_EQ(headless_printed("lpt2"), "OTHER\r\n");
    EXPECT_EQ(headless_print_jobs("LPT2:"), 1);
    EXPECT_EQ(headless_printed("LPT3:"), "");
    EXPECT_EQ(headless_print_jobs("LPT3:"), 0);
}

// Opening a job brings the display up to date first.
TEST_F(PrinterHeadless, OpenFlushesTheScreen) {
    int before = headless_flushes();
    int handle = open("LPT1:");
    EXPECT_GT(headless_flushes(), before);
    plat_close_printer(handle);
}

// Jobs are handles of a small fixed table: a full table is 67, a closed job
// frees its handle, a handle that is not open writes nothing (52) and closes
// as nothing.
TEST_F(PrinterHeadless, HandlesOfTheJobTable) {
    int first = open("LPT1:");
    int second = open("LPT1:");
    EXPECT_NE(first, second);
    int third = 9;
    EXPECT_EQ(plat_open_printer("LPT2:", third), ERR_TOO_MANY_FILES);
    EXPECT_EQ(third, -1);

    EXPECT_EQ(plat_close_printer(first), 0);
    EXPECT_EQ(plat_close_printer(first), 0);
    EXPECT_EQ(headless_print_jobs("LPT1:"), 1);
    EXPECT_EQ(write(first, "LOST"), ERR_BAD_FILE_NUMBER);
    EXPECT_EQ(write(-1, "LOST"), ERR_BAD_FILE_NUMBER);
    EXPECT_EQ(write(99, "LOST"), ERR_BAD_FILE_NUMBER);
    EXPECT_EQ(plat_close_printer(-1), 0);
    EXPECT_EQ(plat_close_printer(99), 0);
    EXPECT_EQ(headless_printed("LPT1:"), "");

    EXPECT_EQ(open("LPT2:"), first);
    EXPECT_EQ(plat_close_printer(first), 0);
    EXPECT_EQ(plat_close_printer(second), 0);
    EXPECT_EQ(headless_print_jobs("LPT1:"), 2);
    EXPECT_EQ(headless_print_jobs("LPT2:"), 1);
}

// A fault of each kind lets `skip` calls through, then fails one call with
// its error and without effect (no handle, no bytes, the job still open), and
// is gone: the call made again succeeds.
TEST_F(PrinterHeadless, EachFaultFailsOnceWithoutEffect) {
    const PrinterOp ops[] = {PrinterOp::OPEN, PrinterOp::WRITE, PrinterOp::CLOSE};
    for (PrinterOp op : ops) {
        SCOPED_TRACE(::testing::Message() << "operation " << static_cast<int>(op));
        headless_reset();
        headless_fail_printer(op, ERR_DEVICE_TIMEOUT, 1);
        int handle = open("LPT1:");
        EXPECT_EQ(write(handle, "A"), 0);
        EXPECT_EQ(plat_close_printer(handle), 0);

        handle = 7;
        if (op == PrinterOp::OPEN) {
            EXPECT_EQ(plat_open_printer("LPT1:", handle), ERR_DEVICE_TIMEOUT);
            EXPECT_EQ(handle, -1);
        }
        handle = open("LPT1:");
        if (op == PrinterOp::WRITE) {
            EXPECT_EQ(write(handle, "B"), ERR_DEVICE_TIMEOUT);
            EXPECT_EQ(headless_printed("LPT1:"), "A");
        }
        EXPECT_EQ(write(handle, "B"), 0);
        if (op == PrinterOp::CLOSE) {
            EXPECT_EQ(plat_close_printer(handle), ERR_DEVICE_TIMEOUT);
            EXPECT_EQ(headless_print_jobs("LPT1:"), 1);
            EXPECT_EQ(write(handle, "C"), 0);
        }
        EXPECT_EQ(plat_close_printer(handle), 0);
        EXPECT_EQ(headless_printed("LPT1:"), op == PrinterOp::CLOSE ? "ABC" : "AB");
        EXPECT_EQ(headless_print_jobs("LPT1:"), 2);
        EXPECT_EQ(headless_printed("LPT2:"), "");
    }
}

// A reset forgets the bytes, the job counts, the open jobs and the faults.
TEST_F(PrinterHeadless, ResetForgetsEverything) {
    int handle = open("LPT2:");
    write(handle, "OLD");
    plat_close_printer(handle);
    open("LPT1:");
    open("LPT1:");
    headless_fail_printer(PrinterOp::OPEN, ERR_DEVICE_FAULT);
    headless_fail_printer(PrinterOp::WRITE, ERR_DEVICE_FAULT);
    headless_fail_printer(PrinterOp::CLOSE, ERR_DEVICE_FAULT);

    headless_reset_printers();
    EXPECT_EQ(headless_printed("LPT2:"), "");
    EXPECT_EQ(headless_print_jobs("LPT2:"), 0);
    int first = open("LPT1:");
    int second = open("LPT2:");
    EXPECT_EQ(write(first, "NEW"), 0);
    EXPECT_EQ(plat_close_printer(first), 0);
    EXPECT_EQ(plat_close_printer(second), 0);
    EXPECT_EQ(headless_printed("LPT1:"), "NEW");
}
