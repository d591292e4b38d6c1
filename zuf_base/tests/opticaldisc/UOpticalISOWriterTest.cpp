// The disc writer against a fake drive: what reaches the drive, the
// not-ready waits, failures and progress.

#include "ISOImageTestSupport.h"

#include "FsErrorCode.h"
#include "UDrvSymbol.h"

#include <deque>

namespace
{
// One fake drive for the process; each test starts it afresh.
struct FakeDrive
{
    struct Command
    {
        uint32_t device;
        uint32_t lba;
        uint32_t count;
    };
    // A command is listed whether it succeeds or fails, so retries add entries here while the data
    // above only grows on success.
    std::vector<Command> writes;
    std::vector<uint8_t> received; // the data of every successful write
    // Per WRITE(10) in turn: true succeeds; false fails with the sense
    // below. Once empty, every write succeeds.
    std::deque<bool> writeResults;
    // The fake hands out these two values whenever it is asked, so they describe each failed write
    // of a test alike.
    uint8_t senseKey = 0;
    uint8_t asc = 0;
    int readyAfterPolls = 0; // TEST UNIT READY answers not ready this often
    // Counts over the whole life of the fake, not per wait: once the not-ready answers are used
    // up, later waits find the drive ready at their first poll.
    int polls = 0;
    int pauses = 0;
    uint32_t pausedMs = 0;
    uint8_t trackInfo[48] = {};
    bool trackInfoWorks = true;
};

FakeDrive g_Drive;

// Records the command before deciding its outcome, then takes one scripted result. With {true,
// false} the first write passes, the second fails and a third would pass again.
bool FakeWrite10(uint32_t device, uint32_t lba, uint32_t count, uint32_t blockSize, const uint8_t* data)
{
    g_Drive.writes.push_back({device, lba, count});
    bool ok = true;
    if (!g_Drive.writeResults.empty())
    {
        ok = g_Drive.writeResults.front();
        g_Drive.writeResults.pop_front();
    }
    if (ok)
        g_Drive.received.insert(g_Drive.received.end(), data, data + count * blockSize);
    return ok;
}

bool FakeTestUnitReady(uint32_t)
{
    // The count goes up before the comparison: with 0 the first poll is already ready, with 3 the
    // polls 1 to 3 are not and the fourth is.
    return ++g_Drive.polls > g_Drive.readyAfterPolls;
}

void FakeLastSense(uint8_t* senseKey, uint8_t* asc)
{
    *senseKey = g_Drive.senseKey;
    *asc = g_Drive.asc;
}

bool FakeTrackInformation(uint32_t, uint32_t track, uint8_t* info)
{
    // The writer has to ask for track 255, and its buffer must hold at least 48 bytes. The bytes
    // are copied even when the call is set to fail, so only the return value tells the two apart.
    EXPECT_EQ(track, 255u);
    std::memcpy(info, g_Drive.trackInfo, 48);
    return g_Drive.trackInfoWorks;
}

// Only counts and never sleeps, so a hundred retries cost no real time and the requested waiting
// can be checked exactly.
void FakePause(uint32_t ms)
{
    ++g_Drive.pauses;
    g_Drive.pausedMs += ms;
}
} // namespace

class UOpticalISOWriterTestAccess
{
public:
    static bool NextWritableAddress(UOpticalISOWriter& w, uint32_t* address) { return w.get_next_wr_add(address); }
};

class UOpticalISOWriterTest : public ISOBuildTest
{
protected:
    // Runs before each test, so the commands are back in place even after a test that dropped
    // them. The entries of the command table go by position, and the id given to the burn letter
    // is the device that the write commands must carry.
    void SetUp() override
    {
        ISOBuildTest::SetUp();
        g_Drive = FakeDrive();
        UOpticalISOWriter::SetDriveCommands(
            {&FakeWrite10, &FakeTestUnitReady, &FakeLastSense, &FakeTrackInformation, &FakePause});
        UDrvSymbol::Instance()->SetDiscDrvId(kBurnLetter, 0x00020003u);
    }

    // Uses the 2048-byte block size that the writers in these tests are made with.
    static std::vector<uint8_t> Sectors(uint32_t count, uint8_t fill)
    {
        return std::vector<uint8_t>(count * 2048, fill);
    }

    ScopedDriveTable m_Drives;
    ScopedTempDir m_Dir;
};

TEST_F(UOpticalISOWriterTest, ImageOfThirtySectorsReachesTheDriveAsTwoFullBuffers)
{
    WriteWholeFile(m_Dir / "a.txt", "x");
    ItemList list({{m_Dir / "a.txt", ""}});
    CountingNotice notice;
    MemoryISOWriter reference;
    // Building the same list into memory first shows that the build succeeds by itself, so a
    // failure below points to the writer.
    ASSERT_EQ(isoimage::build_iso9660_image(nullptr, &reference, list.First(), 100, 0xFFFFFFFFu, nullptr), 60);

    UOpticalISOWriter writer(kBurnLetter, 100, 2048, &notice, 78);
    ASSERT_EQ(isoimage::build_iso9660_image(nullptr, &writer, list.First(), 100, 0xFFFFFFFFu, &notice), 60);
    // At 16 sectors per command, 30 sectors make one full buffer and a rest of 14, which is filled
    // up with zeros to 16. The second command therefore starts at 100 + 16 = 116 and the drive
    // receives 32 sectors. The check must stop the test on failure because the entries are indexed
    // next.
    ASSERT_EQ(g_Drive.writes.size(), 2u);
    EXPECT_EQ(g_Drive.writes[0].lba, 100u);
    EXPECT_EQ(g_Drive.writes[1].lba, 116u);
    EXPECT_EQ(g_Drive.writes[0].count, 16u);
    EXPECT_EQ(g_Drive.writes[0].device, 0x00020003u);
    ASSERT_EQ(g_Drive.received.size(), 32u * 2048);
    // The image (apart from the times in its descriptors) and two zero sectors.
    std::vector<uint8_t> image(g_Drive.received.begin(), g_Drive.received.begin() + 30 * 2048);
    // The view is given the start address 100, so sectors are named by disc address: 129 is the
    // thirtieth and last of the image.
    ImageView view(image, 100);
    EXPECT_EQ(view.Directory(view.Root(false)).back().iso, "A.TXT;1");
    EXPECT_EQ(view.Sector(129)[0], 'x');
    EXPECT_TRUE(std::all_of(g_Drive.received.begin() + 30 * 2048, g_Drive.received.end(),
                            [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(writer.GetErrorInfo(), FS_ERR_NONE);
    EXPECT_EQ(notice.total, 14u + 78u) << "two buffers cover the whole range";
}

// The command size is fixed when a writer is made. The earlier writer keeps 16 sectors although
// the setting changes before its first write.
TEST_F(UOpticalISOWriterTest, SectorsPerCommandApplyToWritersMadeAfterwards)
{
    UOpticalISOWriter before(kBurnLetter, 0, 2048, nullptr, 78);
    UOpticalISOWriter::SetNumberSecForWrite(4);
    UOpticalISOWriter after(kBurnLetter, 0, 2048, nullptr, 78);
    // The total lets a writer know that the last data has arrived. Five sectors do not fill a
    // buffer of 16, yet they go out within the same Write, as one command of 16.
    before.SetTotalSize(5);
    after.SetTotalSize(5);
    std::vector<uint8_t> data = Sectors(5, 7);
    ASSERT_TRUE(after.Write(data.data(), static_cast<int32_t>(data.size())));
    ASSERT_EQ(g_Drive.writes.size(), 2u);
    EXPECT_EQ(g_Drive.writes[0].count, 4u);
    EXPECT_EQ(g_Drive.writes[1].lba, 4u);
    // Empties the list so that the older writer's command is at index 0.
    g_Drive.writes.clear();
    ASSERT_TRUE(before.Write(data.data(), static_cast<int32_t>(data.size())));
    ASSERT_EQ(g_Drive.writes.size(), 1u);
    EXPECT_EQ(g_Drive.writes[0].count, 16u);
}

// Only sense key 2 with code 4 is waited out; key 2 with another code fails at once, like a medium
// error. Each poll goes with one pause, and after five polls without success the write is tried
// again anyway.
TEST_F(UOpticalISOWriterTest, NotReadyIsWaitedOutOtherErrorsStopAtOnce)
{
    struct Case
    {
        const char* what;
        std::deque<bool> results;
        uint8_t senseKey;
        uint8_t asc;
        int readyAfterPolls;
        bool ok;
        int32_t error;
        size_t writes;
        int pauses;
    };
    // These two lists sit on either side of the limit of 100 attempts: after 99 failures the
    // hundredth write succeeds, while a hundredth failure ends in an error, with a pause counted
    // for that one too.
    std::deque<bool> hundredFailures(100, false);
    std::deque<bool> ninetyNineFailures(99, false);
    const Case cases[] = {
        {"not ready once", {false}, 2, 4, 0, true, FS_ERR_NONE, 2, 1},
        {"ready after three polls", {false}, 2, 4, 3, true, FS_ERR_NONE, 2, 4},
        {"never ready within five polls", {false}, 2, 4, 100, true, FS_ERR_NONE, 2, 5},
        {"medium error", {false}, 3, 0x11, 0, false, FS_ERR_IO_FAULT, 1, 0},
        {"not ready, other code", {false}, 2, 0x3A, 0, false, FS_ERR_IO_FAULT, 1, 0},
        {"not ready a hundred times", hundredFailures, 2, 4, 0, false, FS_ERR_IO_FAULT, 100, 100},
        {"ninety-nine times", ninetyNineFailures, 2, 4, 0, true, FS_ERR_NONE, 100, 99},
    };
    for (const Case& c : cases)
    {
        // Polls, pauses and commands add up in the fake, so each case needs a new one. The
        // installed functions go on working because they read the same global object.
        g_Drive = FakeDrive();
        g_Drive.writeResults = c.results;
        g_Drive.senseKey = c.senseKey;
        g_Drive.asc = c.asc;
        g_Drive.readyAfterPolls = c.readyAfterPolls;
        UOpticalISOWriter writer(kBurnLetter, 0, 2048, nullptr, 78);
        // The data is exactly one full buffer, so any command beyond the first is a retry.
        writer.SetTotalSize(16);
        std::vector<uint8_t> data = Sectors(16, 1);
        EXPECT_EQ(writer.Write(data.data(), static_cast<int32_t>(data.size())), c.ok) << c.what;
        EXPECT_EQ(writer.GetErrorInfo(), c.error) << c.what;
        EXPECT_EQ(g_Drive.writes.size(), c.writes) << c.what;
        EXPECT_EQ(g_Drive.pauses, c.pauses) << c.what;
        EXPECT_EQ(g_Drive.pausedMs, 100u * static_cast<uint32_t>(c.pauses)) << c.what;
        for (const auto& w : g_Drive.writes)
            EXPECT_EQ(w.lba, 0u) << c.what << ": a retry writes the same sectors";
    }
}

TEST_F(UOpticalISOWriterTest, DriveErrorDuringABuildGives35)
{
    WriteWholeFile(m_Dir / "a.txt", "x");
    ItemList list({{m_Dir / "a.txt", ""}});
    // The image needs two commands, so the failure hits the second, after part of it has reached
    // the drive. Sense key 3 is not waited out.
    g_Drive.writeResults = {true, false};
    g_Drive.senseKey = 3;
    UOpticalISOWriter writer(kBurnLetter, 0, 2048, nullptr, 78);
    EXPECT_EQ(isoimage::build_iso9660_image(nullptr, &writer, list.First(), 0, 0xFFFFFFFFu, nullptr), 35);
    EXPECT_EQ(writer.GetErrorInfo(), FS_ERR_IO_FAULT);
    // The failed build must leave no root directory behind.
    EXPECT_EQ(isoimage::root_directory(), nullptr);
}

TEST_F(UOpticalISOWriterTest, StopAskedByTheNoticeGives59AndEndsTheBuild)
{
    WriteWholeFile(m_Dir / "a.txt", "x");
    ItemList list({{m_Dir / "a.txt", ""}});
    CountingNotice notice;
    // The build itself makes the 14 calls before this one.
    notice.stopAtCall = 15; // the writer's first report
    UOpticalISOWriter writer(kBurnLetter, 0, 2048, &notice, 78);
    // The build returns the same 35 as for a drive error; only the writer's error code tells that
    // it was cancelled. One command is expected, not none, because the writer reports after
    // sending.
    EXPECT_EQ(isoimage::build_iso9660_image(nullptr, &writer, list.First(), 0, 0xFFFFFFFFu, &notice), 35);
    EXPECT_EQ(writer.GetErrorInfo(), FS_ERR_CANCELLED);
    EXPECT_EQ(g_Drive.writes.size(), 1u) << "nothing is sent after the stop";
}

TEST_F(UOpticalISOWriterTest, WithoutACommandLayerNothingIsWritten)
{
    UOpticalISOWriter::ResetForTesting();
    UOpticalISOWriter writer(kBurnLetter, 0, 2048, nullptr, 78);
    // With a total of one sector this Write would have to send its data at once, so the empty
    // command list shows that nothing was sent rather than that data was still buffered.
    writer.SetTotalSize(1);
    std::vector<uint8_t> data = Sectors(1, 1);
    EXPECT_FALSE(writer.Write(data.data(), 2048));
    EXPECT_EQ(writer.GetErrorInfo(), FS_ERR_IO_FAULT);
    EXPECT_TRUE(g_Drive.writes.empty());
}

TEST_F(UOpticalISOWriterTest, NextWritableAddressComesFromTheInvisibleTrack)
{
    UOpticalISOWriter writer(kBurnLetter, 0, 2048, nullptr, 78);
    // The address is read from bytes 12 to 15, highest byte first. Four different values would
    // expose a wrong order or offset.
    g_Drive.trackInfo[12] = 0x00;
    g_Drive.trackInfo[13] = 0x01;
    g_Drive.trackInfo[14] = 0x02;
    g_Drive.trackInfo[15] = 0x03;
    uint32_t address = 0;
    EXPECT_TRUE(UOpticalISOWriterTestAccess::NextWritableAddress(writer, &address));
    EXPECT_EQ(address, 0x00010203u);
    g_Drive.trackInfoWorks = false;
    EXPECT_FALSE(UOpticalISOWriterTestAccess::NextWritableAddress(writer, &address));
    EXPECT_EQ(writer.GetErrorInfo(), FS_ERR_IO_FAULT);
}

// Progress of a writer: whole units of its range as the bytes arrive.
TEST_F(UOpticalISOWriterTest, ProgressUnitsNeverPassTheRange)
{
    struct Case
    {
        uint32_t totalSectors;
        int32_t range;
        std::vector<uint32_t> writes; // sectors per Write
        // Units expected per Write, leaving out a Write that reports none.
        std::vector<uint32_t> advances;
    };
    // In the third case the remainder carries over: after 3, 6 and 10 sectors, 6, 12 and 20 KiB
    // have arrived, which makes 1, 2 and 4 whole units and so steps of 1, 1 and 2.
    const Case cases[] = {
        // 2 KiB per unit with 16 sectors and range 16: one unit a sector.
        {16, 16, {16}, {16}},
        {16, 16, {4, 4, 8}, {4, 4, 8}},
        // Units cut at the range: 10 sectors of 20 KiB, range 4 (5 KiB a unit).
        {10, 4, {3, 3, 4}, {1, 1, 2}},
        // No total: nothing is reported.
        {0, 78, {16}, {}},
    };
    for (const Case& c : cases)
    {
        // Has to come before the writer is made. With one sector per command no data waits for a
        // fuller buffer, so progress can be tied to the Write that caused it.
        UOpticalISOWriter::SetNumberSecForWrite(1);
        std::vector<uint32_t> told;
        struct Recorder : BurnProgressNotice
        {
            std::vector<uint32_t>* out;
            bool Advance(uint32_t units) override
            {
                out->push_back(units);
                // True lets the writer go on.
                return true;
            }
        } recorder;
        recorder.out = &told;
        UOpticalISOWriter writer(kBurnLetter, 0, 2048, &recorder, c.range);
        writer.SetTotalSize(c.totalSectors);
        std::vector<uint32_t> perWrite;
        for (uint32_t sectors : c.writes)
        {
            // One Write may send several commands and report several times, so the reports added
            // since this point are summed before comparing.
            size_t before = told.size();
            std::vector<uint8_t> data = Sectors(sectors, 0);
            ASSERT_TRUE(writer.Write(data.data(), static_cast<int32_t>(data.size())));
            uint32_t sum = 0;
            for (size_t i = before; i < told.size(); ++i)
                sum += told[i];
            // Without a total the writes still succeed but report nothing, and the list stays
            // empty as that case expects.
            if (sum > 0)
                perWrite.push_back(sum);
        }
        EXPECT_EQ(perWrite, c.advances) << c.totalSectors << "/" << c.range;
    }
}
