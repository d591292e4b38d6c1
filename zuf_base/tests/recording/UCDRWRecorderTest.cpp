// Recording onto the emulated recorder: the image on the emulated disc is
// read back by xorriso and osirrox, and the commands the drive was sent show
// how each medium was prepared and closed.

#include "RecordingTestSupport.h"
#include "UCDRWRecorder.h"

#include <filesystem>
#include <functional>

#include <sys/xattr.h>

namespace
{
constexpr uint8_t kPreventAllow = 0x1E;
constexpr uint8_t kFormatUnit = 0x04;
constexpr uint8_t kWrite10 = 0x2A;
constexpr uint8_t kCloseTrackSession = 0x5B;
constexpr uint8_t kModeSelect = 0x55;

std::string Bytes(size_t n, uint32_t seed)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 131 + seed * 7 + (i >> 11)) & 0xFF);
    return s;
}

// The close functions sent, in order.
std::vector<int> CloseFunctions(const LoggingBackend& log)
{
    std::vector<int> out;
    for (const auto& cdb : log.Of(kCloseTrackSession))
        out.push_back(cdb[2] & 0x07);
    return out;
}

// The tray lock requests, in order (1 lock, 0 unlock).
std::vector<int> TrayLocks(const LoggingBackend& log)
{
    std::vector<int> out;
    for (const auto& cdb : log.Of(kPreventAllow))
        out.push_back(cdb[4] & 0x01);
    return out;
}
} // namespace

class UCDRWRecorderTest : public EmulatedDiscTest
{
protected:
    void SetUp() override
    {
        EmulatedDiscTest::SetUp();
        std::filesystem::create_directories(m_Dir / "src/sub");
        WriteWholeFile(m_Dir / "src/readme.txt", Bytes(3000, 1));
        WriteWholeFile(m_Dir / "src/sub/data.bin", Bytes(70000, 2));
        WriteWholeFile(m_Dir / "top.txt", Bytes(5, 3));
    }

    // Extracts the volume at the image's block 16 and compares every file
    // with its source.
    void ExpectImageHoldsSources(const std::string& image)
    {
        std::string out = m_Dir / "out";
        std::filesystem::remove_all(out);
        std::string log;
        ASSERT_EQ(RunProgram({"timeout", "60", "osirrox", "-indev", image, "-extract", "/", out}, log), 0) << log;
        EXPECT_EQ(ReadWholeFile(out + "/src/readme.txt"), Bytes(3000, 1));
        EXPECT_EQ(ReadWholeFile(out + "/src/sub/data.bin"), Bytes(70000, 2));
        EXPECT_EQ(ReadWholeFile(out + "/top.txt"), Bytes(5, 3));
    }

    ItemList Sources() { return ItemList({{m_Dir / "src", ""}, {m_Dir / "top.txt", ""}}); }

    // What the disc's letter lists while the second session is recorded: the
    // files of the first, in a folder the letter stands for.
    void ShowFirstSessionOnTheLetter()
    {
        const std::string disc = m_Dir / "disc";
        std::filesystem::create_directories(disc);
        std::filesystem::copy(m_Dir / "src", disc + "/src", std::filesystem::copy_options::recursive);
        std::filesystem::copy(m_Dir / "top.txt", disc + "/top.txt");
        WriteWholeFile(disc + "/hidden.txt", "h");
        ASSERT_EQ(::setxattr((disc + "/hidden.txt").c_str(), "user.zuf.attributes", "\x02", 1, 0), 0);
        ASSERT_TRUE(UBasicFileFunc::MapDrive(kLetter, disc.c_str()));
        UDrvSymbol::Instance()->SetDiscDrvId(kLetter, 0);
    }

    // The disc's letter read through the disc reader, as the disc utility
    // opens it when the disc comes.
    void OpenDiscOnTheLetter()
    {
        UISOFile::Init();
        UDrvSymbol::Instance()->SetFsType(kLetter, FS_TYPE_ISO);
        UISOFile file;
        ASSERT_TRUE(file.OpenDisk("E:\\")) << file.GetErrorInfo();
    }

    // A blank disc's capacity, KiB: all of it free.
    void ExpectBlankCapacity(uint32_t kib)
    {
        UCDRWRecorder recorder('E');
        uint32_t total = 1;
        uint32_t free = 1;
        ASSERT_TRUE(recorder.GetDiscCapacity(false, &total, &free));
        EXPECT_EQ(total, kib);
        EXPECT_EQ(free, kib);
    }

    // The first WRITE(10) address.
    uint32_t FirstWriteAddress() const
    {
        const auto writes = m_LogWrites();
        return writes.empty() ? UINT32_MAX : Be32(writes.front().data() + 2);
    }
    std::vector<std::vector<uint8_t>> m_LogWrites() const
    {
        return const_cast<UCDRWRecorderTest*>(this)->Log().Of(kWrite10);
    }
};

struct FirstSessionCase
{
    uint16_t profile;
    bool formatted;
    bool writePage;           // the write parameters page is set up
    std::vector<int> closes;  // CLOSE TRACK/SESSION functions sent
    int formatType;           // FORMAT UNIT type sent, -1 none
};

TEST_F(UCDRWRecorderTest, FirstSessionIsWrittenAndClosedAsEachMediumNeeds)
{
    const FirstSessionCase cases[] = {
        {0x09, true, true, {1, 2}, -1},   // CD-R: track at once, track and session closed
        {0x0A, true, true, {1, 2}, -1},   // CD-RW
        {0x11, true, true, {1, 2}, -1},   // DVD-R
        {0x1B, true, false, {1, 2}, -1},  // DVD+R: no write parameters page
        {0x13, true, true, {2}, -1},      // DVD-RW restricted overwrite: session only
        {0x14, true, true, {2}, 0x15},    // DVD-RW sequential: quick-formatted first
        {0x1A, true, false, {3}, -1},     // DVD+RW: function 3 after the flush
        {0x1A, false, false, {3, 3}, 0x26}, // an unformatted DVD+RW is formatted first
    };
    for (const FirstSessionCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "profile " << std::hex << c.profile << " formatted " << c.formatted);
        std::filesystem::remove(Image());
        Insert(c.profile, c.formatted);
        ItemList list = Sources();
        CountingNotice notice;
        UCDRWRecorder recorder('e');
        ASSERT_TRUE(recorder.Recorder(list.First(), &notice, "FIRST", false)) << recorder.GetErrorInfo();
        EXPECT_EQ(recorder.GetErrorInfo(), 60);
        EXPECT_EQ(CloseFunctions(Log()), c.closes);
        EXPECT_EQ(TrayLocks(Log()), (std::vector<int>{1, 0}));
        EXPECT_EQ(Log().CountOf(kModeSelect) > 0, c.writePage);
        const auto formats = Log().Of(kFormatUnit);
        EXPECT_EQ(formats.size(), c.formatType < 0 ? 0u : 1u);
        EXPECT_GT(Log().CountOf(kWrite10), 0u);
        // Steps 1, 5 and 1 before the image, the builder's 14, 78 units of
        // writing (less at most one lost to rounding), 1 at the end.
        EXPECT_GE(notice.total, 7u + 14u + 77u + 1u);
        EXPECT_LE(notice.total, 7u + 14u + 78u + 1u);
        if (c.profile == 0x14)
        {
            EXPECT_EQ(Emulator().Profile(), 0x13) << "restricted overwrite after the quick format";
        }
        ExpectImageHoldsSources(Image());
    }
}

TEST_F(UCDRWRecorderTest, RefusalsBeforeTheTrayIsLocked)
{
    struct Case
    {
        uint16_t profile;
        int32_t error;
    };
    // A pressed DVD is no recordable medium; an empty drive never becomes
    // ready.
    for (const Case& c : {Case{0x10, 62}, Case{0x08, 62}, Case{0x00, 84}})
    {
        SCOPED_TRACE(c.profile);
        Insert(c.profile);
        ItemList list = Sources();
        CountingNotice notice;
        UCDRWRecorder recorder('E');
        EXPECT_FALSE(recorder.Recorder(list.First(), &notice, "X", false));
        EXPECT_EQ(recorder.GetErrorInfo(), c.error);
        EXPECT_EQ(Log().CountOf(kPreventAllow), 0u);
        EXPECT_EQ(Log().CountOf(kWrite10), 0u);
        EXPECT_EQ(notice.calls, 0);
    }
}

TEST_F(UCDRWRecorderTest, MissingListOrNoticeIsAParameterError)
{
    Insert(0x09);
    ItemList list = Sources();
    CountingNotice notice;
    UCDRWRecorder recorder('E');
    EXPECT_EQ(recorder.GetErrorInfo(), 37);
    EXPECT_FALSE(recorder.Recorder(nullptr, &notice, "X", false));
    EXPECT_EQ(recorder.GetErrorInfo(), 46);
    EXPECT_FALSE(recorder.Recorder(list.First(), nullptr, "X", false));
    EXPECT_EQ(recorder.GetErrorInfo(), 46);
    EXPECT_TRUE(Log().cdbs.empty());
}

TEST_F(UCDRWRecorderTest, CancelLeavesTheTrayUnlocked)
{
    // Stopping at the first, second and third progress step: nothing is
    // written and the tray is unlocked again.
    for (int stopAt : {1, 2, 3})
    {
        SCOPED_TRACE(stopAt);
        std::filesystem::remove(Image());
        Insert(0x09);
        ItemList list = Sources();
        CountingNotice notice;
        notice.stopAtCall = stopAt;
        UCDRWRecorder recorder('E');
        EXPECT_FALSE(recorder.Recorder(list.First(), &notice, "X", false));
        EXPECT_EQ(recorder.GetErrorInfo(), 59);
        EXPECT_EQ(TrayLocks(Log()), (std::vector<int>{1, 0}));
        EXPECT_EQ(Log().CountOf(kWrite10), 0u);
        EXPECT_TRUE(CloseFunctions(Log()).empty());
    }
}

TEST_F(UCDRWRecorderTest, FailedBuildClosesWhatWasStartedAndKeepsItsCode)
{
    struct Case
    {
        const char* label;
        uint32_t failWritesFrom;
        int32_t error;
    };
    // A label over 64 characters is refused by the builder before anything
    // is written; a write error stops the writing. Either way the track is
    // closed so that the disc stays readable.
    const std::string longLabel(65, 'L');
    for (const Case& c : {Case{longLabel.c_str(), UINT32_MAX, 2}, Case{"SHORT", 20, 35}})
    {
        SCOPED_TRACE(c.error);
        std::filesystem::remove(Image());
        Insert(0x09).InjectWriteFailureFrom(c.failWritesFrom);
        ItemList list = Sources();
        CountingNotice notice;
        UCDRWRecorder recorder('E');
        EXPECT_FALSE(recorder.Recorder(list.First(), &notice, c.label, false));
        EXPECT_EQ(recorder.GetErrorInfo(), c.error);
        EXPECT_EQ(CloseFunctions(Log()), (std::vector<int>{1, 2}));
        EXPECT_EQ(TrayLocks(Log()), (std::vector<int>{1, 0}));
    }
}

TEST_F(UCDRWRecorderTest, WaitsForADriveThatBecomesReady)
{
    Insert(0x1B).InjectNotReady(2);
    ItemList list = Sources();
    CountingNotice notice;
    UCDRWRecorder recorder('E');
    ASSERT_TRUE(recorder.Recorder(list.First(), &notice, "LATE", false)) << recorder.GetErrorInfo();
    // Two of the three polls answered "becoming ready", a second's pause
    // after each.
    EXPECT_EQ(std::count(RecordedPauses().begin(), RecordedPauses().end(), 1000u), 2);
    ExpectImageHoldsSources(Image());
}

TEST_F(UCDRWRecorderTest, ADriveThatStaysNotReadyGives84)
{
    Insert(0x1B).InjectNotReady(1000);
    ItemList list = Sources();
    CountingNotice notice;
    UCDRWRecorder recorder('E');
    EXPECT_FALSE(recorder.Recorder(list.First(), &notice, "X", false));
    EXPECT_EQ(recorder.GetErrorInfo(), 84);
    EXPECT_EQ(RecordedPauses().size(), 2u) << "a second between three tries";
}

TEST_F(UCDRWRecorderTest, CapacityOfABlankDisc)
{
    struct Case
    {
        uint16_t profile;
        bool formatted;
    };
    for (const Case& c : {Case{0x1B, true}, Case{0x09, true}, Case{0x1A, true}, Case{0x13, true}})
    {
        SCOPED_TRACE(c.profile);
        std::filesystem::remove(Image());
        Insert(c.profile, c.formatted);
        ExpectBlankCapacity(400000);
    }
}

TEST_F(UCDRWRecorderTest, WriteParametersPerMedium)
{
    struct Page
    {
        uint8_t b2, b3, b4, b5, b8, b13;
    };
    struct Case
    {
        uint16_t profile;
        std::vector<Page> selects; // pages sent: no test write, session, track
    };
    // The emulator answers page 05h with byte 2 = 01h, byte 3 = 05h, byte 4
    // = 08h and the rest zero every time.
    const Case cases[] = {
        // CD-R: track at once, data mode 4 with multi-session, then the track
        // with buffer-underrun protection.
        {0x09, {{0x01, 0x05, 0x08, 0, 0, 0}, {0x01, 0xC4, 0x08, 0, 0, 0}, {0x41, 0x04, 0x08, 0, 0, 0}}},
        // DVD-R: fixed packets of 16 blocks, link size 16, data mode 5.
        {0x11, {{0x00, 0xC5, 0x08, 0, 0, 0}, {0x00, 0xE5, 0x08, 0x10, 0, 0x10}, {0x40, 0xE5, 0x08, 0x10, 0, 0x10}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.profile);
        std::filesystem::remove(Image());
        Insert(c.profile);
        ItemList list = Sources();
        CountingNotice notice;
        UCDRWRecorder recorder('E');
        ASSERT_TRUE(recorder.Recorder(list.First(), &notice, "PAGES", false)) << recorder.GetErrorInfo();
        ASSERT_EQ(Log().modeSelects.size(), c.selects.size());
        for (size_t i = 0; i < c.selects.size(); ++i)
        {
            SCOPED_TRACE(i);
            const std::vector<uint8_t>& data = Log().modeSelects[i];
            ASSERT_GE(data.size(), 8u + 52u);
            const uint8_t* page = data.data() + 8;
            const Page& want = c.selects[i];
            EXPECT_EQ(page[0] & 0x3F, 0x05);
            EXPECT_EQ(page[2], want.b2);
            EXPECT_EQ(page[3], want.b3);
            EXPECT_EQ(page[4], want.b4);
            EXPECT_EQ(page[5], want.b5);
            EXPECT_EQ(page[8], want.b8);
            EXPECT_EQ(page[13], want.b13);
        }
    }
}

TEST_F(UCDRWRecorderTest, MultiSessionOnADvdPlusRwStartsAfterTheVolumeAndRewritesTheDescriptors)
{
    Insert(0x1A);
    {
        ItemList list = Sources();
        CountingNotice notice;
        UCDRWRecorder recorder('E');
        ASSERT_TRUE(recorder.Recorder(list.First(), &notice, "FIRST", false)) << recorder.GetErrorInfo();
    }
    const std::string first = ReadWholeFile(Image());
    ASSERT_GE(first.size(), 17u * 2048);
    const uint32_t rootExtent = Le32(reinterpret_cast<const uint8_t*>(first.data()) + 16 * 2048 + 156 + 2);
    ASSERT_LT(rootExtent, 1000u);

    // The disc's volume descriptors, as read, claim a volume that ends with
    // its root extent at block 1000: the new session starts at the next
    // multiple of 16.
    Log().editReply = [rootExtent](const uint8_t* cdb, uint8_t* data, uint32_t length) {
        if (cdb[0] != 0x28)
            return;
        const uint32_t address = Be32(cdb + 2);
        const uint32_t count = static_cast<uint32_t>(cdb[7] << 8 | cdb[8]);
        for (uint32_t block = 16; block <= 17; ++block)
        {
            if (block < address || block >= address + count || (block - address + 1) * 2048 > length)
                continue;
            uint8_t* descriptor = data + (block - address) * 2048;
            const uint32_t blocks = 1000 - rootExtent;
            for (int i = 0; i < 4; ++i)
            {
                descriptor[80 + i] = static_cast<uint8_t>(blocks >> (8 * i));
                descriptor[87 - i] = static_cast<uint8_t>(blocks >> (8 * i));
            }
        }
    };
    OpenDiscOnTheLetter();
    WriteWholeFile(m_Dir / "new.txt", Bytes(10000, 4));
    Log().cdbs.clear();
    ItemList list({{m_Dir / "new.txt", ""}});
    CountingNotice notice;
    UCDRWRecorder recorder('E');
    ASSERT_TRUE(recorder.Recorder(list.First(), &notice, "SECOND", true)) << recorder.GetErrorInfo();
    Log().editReply = nullptr;
    EXPECT_EQ(FirstWriteAddress(), 1008u);
    // The descriptors at block 16 are written again, pointing at the new
    // session, which lists the old files beside the new one.
    const auto writes = m_LogWrites();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(Be32(writes.back().data() + 2), 16u);
    EXPECT_EQ(CloseFunctions(Log()), (std::vector<int>{3}));
    ExpectImageHoldsSources(Image());
    const std::string out = m_Dir / "out";
    EXPECT_EQ(ReadWholeFile(out + "/new.txt"), Bytes(10000, 4));
    // The old files are not copied again: the image writes only the new
    // file's blocks and the directories.
    uint64_t written = 0;
    for (const auto& cdb : writes)
        written += static_cast<uint32_t>(cdb[7] << 8 | cdb[8]);
    EXPECT_LT(written, 80u) << "70000 bytes of data.bin would take 35 blocks more";
    std::string label;
    RunProgram({"isoinfo", "-d", "-i", Image()}, label);
    EXPECT_NE(label.find("Volume id: SECOND"), std::string::npos) << label;
}

TEST_F(UCDRWRecorderTest, MultiSessionOnACdRAppendsASession)
{
    Insert(0x09);
    {
        ItemList list = Sources();
        CountingNotice notice;
        UCDRWRecorder recorder('E');
        ASSERT_TRUE(recorder.Recorder(list.First(), &notice, "FIRST", true)) << recorder.GetErrorInfo();
        EXPECT_EQ(FirstWriteAddress(), 0u) << "no earlier session: written like a first one";
    }
    ASSERT_EQ(Emulator().Tracks().size(), 1u);
    const uint32_t secondStart = Emulator().NextWritable();

    // The letter lists a folder with the first session's files and a
    // hidden one, which the new session leaves out.
    ShowFirstSessionOnTheLetter();
    WriteWholeFile(m_Dir / "new.txt", Bytes(10000, 4));
    Log().cdbs.clear();
    ItemList list({{m_Dir / "new.txt", ""}});
    CountingNotice notice;
    UCDRWRecorder recorder('E');
    ASSERT_TRUE(recorder.Recorder(list.First(), &notice, "SECOND", true)) << recorder.GetErrorInfo();
    EXPECT_EQ(FirstWriteAddress(), secondStart);
    ASSERT_EQ(Emulator().Tracks().size(), 2u);
    EXPECT_EQ(Emulator().Tracks()[1].session, 2);

    // The second session, read from where it starts, holds both sessions'
    // files; the first is unchanged at block 16.
    const std::string out = m_Dir / "out2";
    std::string log;
    ASSERT_EQ(RunProgram({"timeout", "60", "osirrox", "-load", "sbsector", std::to_string(secondStart), "-indev",
                          Image(), "-extract", "/", out},
                         log),
              0)
        << log;
    EXPECT_EQ(ReadWholeFile(out + "/new.txt"), Bytes(10000, 4));
    EXPECT_EQ(ReadWholeFile(out + "/top.txt"), Bytes(5, 3));
    EXPECT_EQ(ReadWholeFile(out + "/src/sub/data.bin"), Bytes(70000, 2));
    EXPECT_FALSE(FileExists(out + "/hidden.txt"));
    ExpectImageHoldsSources(Image());
}

TEST_F(UCDRWRecorderTest, ADriveAnswerThatRulesOutWritingFailsWithTheTrayUnlocked)
{
    struct Case
    {
        const char* what;
        std::function<void(const uint8_t* cdb, uint8_t* data, uint32_t length)> editReply;
        int error;
        uint8_t neverSent; // the command the failure comes before
    };
    const Case cases[] = {
        {"a track without a writable address gives 79",
         [](const uint8_t* cdb, uint8_t* data, uint32_t length) {
             if (cdb[0] == 0x52 && length > 7)
                 data[7] &= static_cast<uint8_t>(~0x01);
         },
         79, kWrite10},
        // A drive whose page 05h ends after 12 bytes: nothing past them is
        // read or changed, and no MODE SELECT is sent.
        {"a short write parameters page is a failed command",
         [](const uint8_t* cdb, uint8_t* data, uint32_t length) {
             if (cdb[0] != 0x5A || length < 2)
                 return;
             data[0] = 0;
             data[1] = 8 + 12 - 2;
             if (length > 9)
                 data[9] = 10;
         },
         35, kModeSelect},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(Image());
        Insert(0x09);
        Log().editReply = c.editReply;
        ItemList list = Sources();
        CountingNotice notice;
        UCDRWRecorder recorder('E');
        EXPECT_FALSE(recorder.Recorder(list.First(), &notice, "X", false));
        EXPECT_EQ(recorder.GetErrorInfo(), c.error);
        EXPECT_EQ(Log().CountOf(c.neverSent), 0u);
        EXPECT_EQ(TrayLocks(Log()), (std::vector<int>{1, 0}));
    }
}

TEST_F(UCDRWRecorderTest, ABlankCdReachesToItsLastPossibleLeadOut)
{
    struct Case
    {
        uint16_t profile;
        uint8_t m, s, f;     // last possible lead-out start
        uint32_t totalKiB;
    };
    const Case cases[] = {
        {0x09, 66, 42, 0, 600000}, // block 300000, beyond the track's 200000: the disc holds more
        {0x09, 22, 15, 25, 400000}, // block 100000, inside the track: the track's size stands
        {0x11, 66, 42, 0, 400000}, // only CDs report a lead-out
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.totalKiB);
        SCOPED_TRACE(c.profile);
        std::filesystem::remove(Image());
        Insert(c.profile);
        Log().editReply = [&c](const uint8_t* cdb, uint8_t* data, uint32_t length) {
            if (cdb[0] == 0x51 && length > 23)
            {
                data[21] = c.m;
                data[22] = c.s;
                data[23] = c.f;
            }
        };
        ExpectBlankCapacity(c.totalKiB);
    }
}

TEST_F(UCDRWRecorderTest, MultiSessionOnABlankDiscIsAFirstSession)
{
    // Nothing to list again: the session starts at the disc's start, and
    // overwritable media still get their descriptors rewritten.
    struct Case
    {
        uint16_t profile;
        bool rewritesDescriptors;
    };
    for (const Case& c : {Case{0x1A, true}, Case{0x13, true}, Case{0x09, false}, Case{0x11, false}})
    {
        SCOPED_TRACE(c.profile);
        std::filesystem::remove(Image());
        Insert(c.profile);
        ItemList list = Sources();
        CountingNotice notice;
        UCDRWRecorder recorder('E');
        ASSERT_TRUE(recorder.Recorder(list.First(), &notice, "MULTI", true)) << recorder.GetErrorInfo();
        EXPECT_EQ(FirstWriteAddress(), 0u);
        const auto writes = m_LogWrites();
        ASSERT_FALSE(writes.empty());
        EXPECT_EQ(Be32(writes.back().data() + 2) == 16u, c.rewritesDescriptors);
        ExpectImageHoldsSources(Image());
    }
}
