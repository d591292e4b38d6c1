/*
 * Checks the static helpers of the SG_IO back end, which turn text into an address, a command into
 * a request and a finished request into an outcome. No back end is constructed and no ioctl is
 * made, so the tests need no drive. Each one walks a table of cases.
 */
#include "SgBackend.h"

#include <gtest/gtest.h>

#include <string>

TEST(SgBackendTest, ScsiAddressesGiveHostAndTarget)
{
    struct Case
    {
        const char* text;
        bool ok;
        uint32_t host;
        uint32_t target;
    };
    // In "12:1:7:5" the four numbers differ, so a mix-up of channel or LUN with host or target
    // would show. 70000 is numeric but above the 16-bit limit of 65535.
    const Case cases[] = {
        {"0:0:0:0", true, 0, 0},   {"3:0:2:0", true, 3, 2},   {"12:1:7:5", true, 12, 7},
        {"0:0:0", false, 0, 0},    {"0:0:0:0:0", false, 0, 0}, {"a:0:0:0", false, 0, 0},
        {"0:0:70000:0", false, 0, 0}, {"", false, 0, 0},       {"host0", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        uint32_t host = 99;
        uint32_t target = 99;
        EXPECT_EQ(SgBackend::ParseScsiAddress(c.text, host, target), c.ok) << c.text;
        // The outputs are compared only on success; a failed parse makes no promise about them.
        if (c.ok)
        {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(target, c.target) << c.text;
        }
    }
}

TEST(SgBackendTest, RequestsCarryTheCommandAndItsDataPhase)
{
    uint8_t cdb[10] = {0x28, 0, 0, 0, 0, 16, 0, 0, 1, 0};
    // Only the addresses of this buffer and the sense buffer are compared, so their contents are
    // left unset.
    uint8_t data[2048];
    uint8_t sense[32];
    struct Case
    {
        uint32_t direction;
        uint8_t* data;
        uint32_t length;
        int expectedDirection;
        uint32_t expectedLength;
    };
    const Case cases[] = {
        {1, data, 2048, SG_DXFER_FROM_DEV, 2048},
        {0, data, 2048, SG_DXFER_TO_DEV, 2048},
        {1, nullptr, 0, SG_DXFER_NONE, 0},
        {0, data, 0, SG_DXFER_NONE, 0},     // no data phase whatever the direction
        {1, nullptr, 512, SG_DXFER_NONE, 0}, // no buffer to move data into
    };
    for (const Case& c : cases)
    {
        DeviceCommand command;
        command.cdb = cdb;
        command.cdbLength = sizeof(cdb);
        command.direction = c.direction;
        command.data = c.data;
        command.dataLength = c.length;
        const sg_io_hdr_t request = SgBackend::BuildRequest(command, sense, sizeof(sense), 1234);
        EXPECT_EQ(request.interface_id, 'S');
        EXPECT_EQ(request.cmdp, cdb);
        EXPECT_EQ(request.cmd_len, 10);
        EXPECT_EQ(request.dxfer_direction, c.expectedDirection) << c.direction << " " << c.length;
        EXPECT_EQ(request.dxfer_len, c.expectedLength);
        // Without a data phase the pointer must be null as well, even in the case where a buffer
        // was supplied with length 0.
        EXPECT_EQ(request.dxferp, c.expectedLength == 0 ? nullptr : static_cast<void*>(data));
        EXPECT_EQ(request.sbp, sense);
        EXPECT_EQ(request.mx_sb_len, sizeof(sense));
        EXPECT_EQ(request.timeout, 1234u);
    }
}

TEST(SgBackendTest, OutcomesReportStatusAndBytesMoved)
{
    struct Case
    {
        uint8_t status;
        uint16_t hostStatus;
        uint16_t driverStatus;
        uint32_t length;
        int resid;
        bool delivered;
        uint32_t transferred;
    };
    // Driver status 0x08 alone is masked out and counts as delivered, while 0x06 has other bits
    // set and does not. The last row computes 100 - 200 = -100, which is reported as 0.
    const Case cases[] = {
        {0, 0, 0, 4096, 0, true, 4096},
        {0, 0, 0, 4096, 2048, true, 2048},   // a short transfer
        {2, 0, 0x08, 4096, 4096, true, 0},   // check condition; sense was fetched
        {0, 0x01, 0, 4096, 0, false, 4096},  // the host adapter failed
        {0, 0, 0x06, 4096, 0, false, 4096},  // the driver failed
        {0, 0, 0, 100, 200, true, 0},        // a residue larger than the request
    };
    for (const Case& c : cases)
    {
        sg_io_hdr_t request{};
        request.status = c.status;
        request.host_status = c.hostStatus;
        request.driver_status = c.driverStatus;
        request.dxfer_len = c.length;
        request.resid = c.resid;
        const DeviceOutcome outcome = SgBackend::ReadOutcome(request);
        EXPECT_EQ(outcome.delivered, c.delivered);
        EXPECT_EQ(outcome.status, c.status);
        // The byte count follows from length and residue alone, so an undelivered request can
        // still show 4096. Callers must look at delivered first.
        EXPECT_EQ(outcome.transferred, c.transferred);
    }
}
