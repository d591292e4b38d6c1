#include "RecordingDrive.h"
#include "ScsiMMC.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
constexpr ScsiImpUse kSenseDevice{1, 2};

struct SenseRow
{
    uint8_t asc;
    uint8_t ascq;
    const char* text;
};

// Every row of the sense description table, in its order.
const SenseRow kRows[] = {
    {0x00, 0x00, "No additional info"},       {0x00, 0x11, "Audio play in progress"},
    {0x00, 0x12, "Audio play paused"},        {0x00, 0x13, "Audio play completed"},
    {0x00, 0x14, "Audio play error"},         {0x00, 0x15, "No audio play status"},
    {0x01, 0x00, "Mechanical error"},         {0x02, 0x00, "No seek complete"},
    {0x04, 0x00, "Not ready"},                {0x04, 0x01, "Not ready, in progress.."},
    {0x04, 0x02, "Not ready, reinitialize"},  {0x04, 0x03, "Not ready, manual interv"},
    {0x04, 0x04, "Not ready, formatting"},    {0x04, 0x05, "Not ready"},
    {0x04, 0x06, "Not ready"},                {0x04, 0x07, "Not ready"},
    {0x04, 0x08, "Not ready"},                {0x04, 0x09, "Not ready"},
    {0x04, 0x0A, "Not ready"},                {0x04, 0x0B, "Not ready"},
    {0x04, 0x0C, "Not ready"},                {0x04, 0x0D, "Not ready"},
    {0x04, 0x10, "Not ready"},                {0x04, 0x11, "Not ready"},
    {0x04, 0x12, "Not ready"},                {0x05, 0x00, "No response to selection"},
    {0x05, 0x01, "Load/eject failure"},       {0x06, 0x00, "No reference position"},
    {0x08, 0x00, "Communication failure"},    {0x08, 0x01, "Communication timed out"},
    {0x08, 0x02, "Communication bad parity"}, {0x09, 0x00, "Tracking error"},
    {0x09, 0x01, "Tracking servo failure"},   {0x09, 0x02, "Focus servo failure"},
    {0x09, 0x03, "Spindle servo failure"},    {0x11, 0x00, "Unrecovered read error"},
    {0x11, 0x06, "CIRC unrecovered error"},   {0x15, 0x00, "Random position error"},
    {0x15, 0x01, "Mechanical error"},         {0x15, 0x02, "Random position error"},
    {0x17, 0x00, "Recovered, no correction"}, {0x17, 0x01, "Recovered, retries"},
    {0x17, 0x02, "Recovered, + head offset"}, {0x17, 0x03, "Recovered, - head offset"},
    {0x17, 0x04, "Recovered, retries/CIRC"},  {0x17, 0x05, "Recovered, previous ID"},
    {0x18, 0x00, "Recovered, correction"},    {0x18, 0x01, "Recovered, reties/correc"},
    {0x18, 0x02, "Recovered, auto realloc"},  {0x18, 0x03, "Recovered, CIRC"},
    {0x18, 0x04, "Recovered, L-EC"},          {0x1A, 0x00, "Bad parameterlist length"},
    {0x20, 0x00, "Invalid command"},          {0x21, 0x00, "Bad logical block number"},
    {0x24, 0x00, "Invalid field in packet"},  {0x25, 0x00, "No logical unit support"},
    {0x26, 0x00, "Invalid field in paramet"}, {0x26, 0x01, "Parameter not supported"},
    {0x26, 0x02, "Bad parameter value"},      {0x28, 0x00, "Medium may have changed"},
    {0x29, 0x00, "Reset occured"},            {0x2A, 0x00, "Parameters changed"},
    {0x2A, 0x01, "Mode parameters changed"},  {0x30, 0x00, "Incompatible medium"},
    {0x30, 0x01, "Unknown format medium"},    {0x30, 0x02, "Incompatible format"},
    {0x30, 0x10, "Medium not formatted"},     {0x39, 0x00, "No saving support"},
    {0x3A, 0x00, "No medium"},                {0x3A, 0x01, "No medium, tray closed"},
    {0x3A, 0x02, "No medium, tray opened"},   {0x3A, 0x03, "No medium"},
    {0x3A, 0x04, "No medium"},                {0x3E, 0x00, "Not self-configured yet"},
    {0x3F, 0x00, "Operate condition change"}, {0x3F, 0x01, "Microcode changed"},
    {0x3F, 0x03, "Inquiry data changed"},     {0x40, 0xFF, "Self test failed"},
    {0x44, 0x00, "Internal error"},           {0x4C, 0x00, "Failed self-config"},
    {0x4E, 0x00, "Overlap command attempt"},  {0x53, 0x00, "Load/eject failure"},
    {0x53, 0x02, "Medium removal prevented"}, {0x57, 0x00, "TOC load error"},
    {0x5A, 0x00, "Operator request"},         {0x5A, 0x01, "Medium removal request"},
    {0x63, 0x00, "End of user area error"},   {0x64, 0x00, "Illegal track mode"},
    {0xB9, 0x00, "Audio play aborted"},       {0xBF, 0x00, "Loss of streaming"},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 90);

bool IsInvalidRequestRow(uint8_t asc)
{
    return asc == 0x1A || asc == 0x20 || asc == 0x21 || asc == 0x24 || asc == 0x26 || asc == 0x4E || asc == 0x63 ||
           asc == 0x64;
}

// Fails a command with the given sense data and returns the record it left.
ScsiLastError FailWith(RecordingDrive& drive, RecordingDrive::Sense sense)
{
    drive.QueueFailure(sense);
    EXPECT_EQ(scsiSynchronizeCache(kSenseDevice), 0);
    ScsiLastError error;
    scsiGetLastError(&error);
    return error;
}

TEST(ScsiSenseTest, EveryRowIsFoundByItsPair)
{
    RecordingDrive drive;
    const std::set<uint8_t> actions{0x00, 0x01, 0x03, 0x04, 0x06, 0x08, 0x09, 0xFF};
    for (const SenseRow& row : kRows)
    {
        SCOPED_TRACE(row.text);
        const ScsiLastError error = FailWith(drive, {5, row.asc, row.ascq});
        EXPECT_EQ(error.flags, SCSI_ERR_FAILED);
        EXPECT_EQ(error.senseKey, 5);
        EXPECT_EQ(error.asc, row.asc);
        EXPECT_EQ(error.ascq, row.ascq);
        EXPECT_EQ(error.reserved, 0);
        ASSERT_NE(error.desc, nullptr);
        EXPECT_EQ(error.desc->asc, row.asc);
        EXPECT_EQ(error.desc->ascq, row.ascq);
        EXPECT_EQ(error.action, error.desc->action);
        EXPECT_EQ(error.descFlag, error.desc->flag);
        EXPECT_EQ(error.descFlag, IsInvalidRequestRow(row.asc) ? 1 : 0);
        EXPECT_EQ(actions.count(error.action), 1u);
        // The text is padded with blanks to 24 characters and ended by a zero.
        std::string padded = row.text;
        padded.resize(24, ' ');
        EXPECT_EQ(std::string(error.desc->text), padded);
    }
}

TEST(ScsiSenseTest, PairsOutsideTheTableKeepTheirSenseWithoutARow)
{
    RecordingDrive drive;
    const RecordingDrive::Sense cases[] = {{3, 0x04, 0x0E}, {3, 0x99, 0x01}, {3, 0xFF, 0xFF}, {3, 0x40, 0x00}};
    for (const RecordingDrive::Sense& sense : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << int(sense.asc) << "/" << int(sense.ascq));
        const ScsiLastError error = FailWith(drive, sense);
        EXPECT_EQ(error.flags, SCSI_ERR_FAILED | SCSI_ERR_NO_DESC);
        EXPECT_EQ(error.asc, sense.asc);
        EXPECT_EQ(error.ascq, sense.ascq);
        EXPECT_EQ(error.action, 0);
        EXPECT_EQ(error.descFlag, 0);
        EXPECT_EQ(error.desc, nullptr);
    }
}

TEST(ScsiSenseTest, StatusIsItsLowByteAndAFailedRequestSenseLeavesNoSense)
{
    RecordingDrive drive;
    drive.status = 0x1202;
    drive.requestSenseFails = true;
    const ScsiLastError error = FailWith(drive, {2, 0x04, 0x01});
    EXPECT_EQ(error.flags, SCSI_ERR_FAILED | SCSI_ERR_NO_DESC | SCSI_ERR_NO_SENSE);
    EXPECT_EQ(error.status, 2);
    EXPECT_EQ(error.senseKey, 0);
    EXPECT_EQ(error.asc, 0);
    EXPECT_EQ(error.ascq, 0);
    EXPECT_EQ(error.desc, nullptr);
}

TEST(ScsiSenseTest, ReadingTheLastErrorClearsIt)
{
    RecordingDrive drive;
    drive.status = 2;
    FailWith(drive, {2, 0x3A, 0x00}); // read once inside
    ScsiLastError again;
    std::memset(&again, 0xAB, sizeof(again));
    scsiGetLastError(&again);
    EXPECT_EQ(again.flags, 0);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.asc, 0);
    EXPECT_EQ(again.desc, nullptr);

    // A command that succeeds clears what an earlier one left.
    drive.QueueFailure({2, 0x3A, 0x00});
    EXPECT_EQ(scsiSynchronizeCache(kSenseDevice), 0);
    EXPECT_EQ(scsiSynchronizeCache(kSenseDevice), 1);
    scsiGetLastError(&again);
    EXPECT_EQ(again.flags, 0);
    EXPECT_EQ(again.asc, 0);
}

TEST(ScsiSenseTest, WithoutAStatusEntryNothingButTheFlagsIsRecorded)
{
    RecordingDrive drive;
    MMCDrvEntry table = *GetMMCDrvEntry();
    table.GetStatus = nullptr;
    RegistMMCDrvEntry(&table);
    const ScsiLastError error = FailWith(drive, {2, 0x3A, 0x00});
    EXPECT_EQ(error.flags, SCSI_ERR_FAILED | SCSI_ERR_NO_DESC | SCSI_ERR_NO_SENSE);
    EXPECT_EQ(error.asc, 0);
    // No REQUEST SENSE was sent.
    EXPECT_EQ(drive.Log().size(), 1u);
}
} // namespace
