// The disc utility over the emulated recorder: what it tells of each
// medium, the refusals of burn mode, erasing, formatting, the tray and the
// binding of optical letters to the devices found.

#include "RecordingTestSupport.h"
#include "UCDRWRecorder.h"
#include "UFileUtil.h"
#include "UMediumFile.h"
#include "UOpticalDiscUtil.h"

#include <filesystem>
#include <thread>

// Forwards to members that the tests reach only through this class. The calls go to the shared
// UOpticalDiscUtil::Instance(), so they act on the same state that Util() shows, and TearDown
// resets that instance after each test.
class UOpticalDiscUtilTestAccess
{
public:
    static bool FormatDisc(char drive) { return UOpticalDiscUtil::Instance()->FormatDisc(drive); }
    static bool StopFormatDisc(char drive, bool quick)
    {
        return UOpticalDiscUtil::Instance()->StopFormatDisc(drive, quick);
    }
    static bool IsFormatting(char drive, bool* formatting)
    {
        return UOpticalDiscUtil::Instance()->IsFormatting(drive, formatting);
    }
    // On return *list is an array of *count entries that belongs to the caller, who frees it with
    // delete[] as the binding test does.
    static void ScanDevice(DriverInfo** list, int32_t* count) { UOpticalSymbol::ScanDevice(list, count); }
    static int32_t DiscPresent() { return UOpticalDiscUtil::Instance()->m_nDiscPresent; }
};

namespace
{
// SCSI operation codes, compared with byte 0 of each logged command. For this one, PREVENT ALLOW
// MEDIUM REMOVAL, bit 0 of byte 4 tells the direction: 1 locks the medium, 0 unlocks it.
constexpr uint8_t kUtilPreventAllow = 0x1E;

// Whether the file objects find a path.
bool UFileTestExists(const char* path)
{
    // The first character of the path is the drive letter and picks the kind of file object. When
    // there is none for that letter, the path counts as not found.
    std::unique_ptr<UMediumFile> file(UDrvSymbol::Instance()->CreateMediumFile(path[0]));
    return file != nullptr && file->IsFileExist(path);
}
constexpr uint8_t kStartStop = 0x1B;
constexpr uint8_t kBlank = 0xA1;
constexpr uint8_t kUtilFormatUnit = 0x04;

// The emulated recorder seen as several devices on one adapter: every
// target answers as the same drive.
class SeveralTargets : public OstrefelBackend
{
public:
    // Only a reference to the drive is kept, so the emulated recorder must outlive this object.
    SeveralTargets(OstrefelBackend& drive, uint8_t targets) : m_Drive(drive), m_nTargets(targets) {}
    uint32_t AdapterCount() override { return 2; }
    // Adapter 0 is left empty on purpose: the ids found then start at 0x00010000, which can't be
    // mistaken for the plain id 0.
    uint8_t TargetCount(uint8_t adapter) override { return adapter == 1 ? m_nTargets : 0; }
    bool Rescan() override { return true; }
    DeviceOutcome Execute(uint32_t deviceId, const DeviceCommand& command) override
    {
        // A device id holds the adapter in its upper 16 bits and the target in the lower ones. Id
        // 0x00010001 shifted right by 16 gives 1, so it is sent to the one real drive as id 0,
        // while ids of other adapters pass unchanged.
        return m_Drive.Execute(deviceId >> 16 == 1 ? 0 : deviceId, command);
    }

private:
    OstrefelBackend& m_Drive;
    uint8_t m_nTargets;
};
} // namespace

class UOpticalDiscUtilTest : public EmulatedDiscTest
{
protected:
    // Both singletons outlive a test, so burn mode, the disc flag and the error code would leak
    // into the next one. They are reset before the base fixture takes down its own setup.
    void TearDown() override
    {
        UDiscUserMng::ResetForTesting();
        UOpticalDiscUtil::ResetForTesting();
        EmulatedDiscTest::TearDown();
    }

    UOpticalDiscUtil& Util() { return *UOpticalDiscUtil::Instance(); }

    // A disc inserted and noticed.
    EmulatedRecorder& InsertNoticed(uint16_t profile, bool formatted = true, const std::string& image = "")
    {
        EmulatedRecorder& drive = Insert(profile, formatted, image);
        EXPECT_TRUE(Util().OnDiscChange(kLetter, true));
        // Noticing a disc sends commands of its own. They are dropped here so that a test's
        // counts, front() and back() cover only what the test itself asks for.
        Log().cdbs.clear();
        return drive;
    }

    // An image of one ISO 9660 volume made by xorriso.
    std::string XorrisoImage()
    {
        const std::string tree = m_Dir / "tree";
        std::filesystem::create_directories(tree);
        WriteWholeFile(tree + "/a.txt", "abc");
        const std::string iso = m_Dir / "made.iso";
        std::string log;
        // An EXPECT is used because gtest's ASSERT macros return without a value and can't stand
        // in a function that returns a string. If xorriso fails, the path is still returned and
        // the caller fails later on the absent image.
        EXPECT_EQ(RunProgram({"xorriso", "-as", "mkisofs", "-J", "-V", "MADE", "-o", iso, tree}, log), 0);
        return iso;
    }
};

TEST_F(UOpticalDiscUtilTest, StatusAndTypeFollowTheMedium)
{
    struct Case
    {
        uint16_t profile;
        uint32_t prerecorded; // blocks already on the disc (one closed session)
        int32_t status;
        int32_t type;
    };
    const Case cases[] = {
        {0x08, 40, OPTICAL_DISC_READ_ONLY, OPTICAL_TYPE_CD_ROM},
        {0x10, 40, OPTICAL_DISC_READ_ONLY, OPTICAL_TYPE_DVD_ROM},
        {0x09, 0, OPTICAL_DISC_WRITABLE, OPTICAL_TYPE_CD_R},
        {0x09, 40, OPTICAL_DISC_WRITABLE, OPTICAL_TYPE_CD_R}, // appendable, empty last session
        {0x0A, 0, OPTICAL_DISC_WRITABLE, OPTICAL_TYPE_CD_RW},
        {0x11, 0, OPTICAL_DISC_WRITABLE, OPTICAL_TYPE_DVD_MINUS_R},
        {0x13, 0, OPTICAL_DISC_WRITABLE, OPTICAL_TYPE_DVD_MINUS_RW_OVERWRITE},
        {0x14, 0, OPTICAL_DISC_WRITABLE, OPTICAL_TYPE_DVD_MINUS_RW_SEQUENTIAL},
        {0x1A, 0, OPTICAL_DISC_WRITABLE, OPTICAL_TYPE_DVD_PLUS_RW},
        {0x1B, 0, OPTICAL_DISC_WRITABLE, OPTICAL_TYPE_DVD_PLUS_R},
        {0x00, 0, OPTICAL_DISC_NONE, OPTICAL_TYPE_NONE}, // empty drive: never ready
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.profile << " " << c.prerecorded);
        // The image of the previous case would otherwise still be on the disc, and a case with 0
        // prerecorded blocks would not start blank. With 40 blocks the file written next is 40 *
        // 2048 = 81920 bytes of 'P', which is data but no file system.
        std::filesystem::remove(Image());
        if (c.prerecorded != 0)
            WriteWholeFile(Image(), std::string(c.prerecorded * 2048, 'P'));
        InsertNoticed(c.profile);
        EXPECT_EQ(Util().GetDiscStatus(kLetter), c.status);
        EXPECT_EQ(Util().GetDiscType(kLetter), c.type);
    }
}

// Recording alone leaves a CD-R writable, as the table above shows for a disc with one closed
// session; it takes the final close to make it complete. The steps are asserted because the status
// means nothing if one of them failed.
TEST_F(UOpticalDiscUtilTest, AFinalisedWriteOnceDiscIsComplete)
{
    InsertNoticed(0x09);
    const ScsiImpUse device{0, 0};
    // 16 blocks of 2048 bytes, 32768 in all, to match the length and block size given to the write
    // below.
    std::vector<uint8_t> blocks(16 * 2048, 1);
    ASSERT_TRUE(scsiWrite10(device, 0, 16, 2048, blocks.data()));
    // The open track is closed before the final close, which needs no open track left behind it.
    ASSERT_TRUE(scsiCloseTrackSession(device, 1, 1));
    ASSERT_TRUE(scsiCloseTrackSession(device, 3, 0));
    EXPECT_EQ(Util().GetDiscStatus(kLetter), OPTICAL_DISC_COMPLETE);
}

TEST_F(UOpticalDiscUtilTest, WithoutADiscNoticedNothingIsAsked)
{
    // Insert puts the medium in the drive but does not call OnDiscChange, so the utility still
    // believes the drive is empty. It answers from that belief with error 49, and the empty log at
    // the end proves that the refusal comes before any command.
    Insert(0x1B);
    EXPECT_EQ(Util().GetDiscStatus(kLetter), OPTICAL_DISC_NONE);
    EXPECT_EQ(Util().GetErrorCode(), 49);
    EXPECT_EQ(Util().GetDiscType(kLetter), OPTICAL_TYPE_NONE);
    EXPECT_EQ(Util().GetFSType(kLetter), OPTICAL_FS_NONE);
    EXPECT_FALSE(Util().BlankDisc(kLetter));
    EXPECT_EQ(Util().GetErrorCode(), 49);
    EXPECT_TRUE(Log().cdbs.empty());
}

TEST_F(UOpticalDiscUtilTest, IsExitCDNeedsACdOrDvdProfile)
{
    struct Case
    {
        uint16_t profile;
        bool result;
        int32_t error;
    };
    for (const Case& c : {Case{0x1A, true, 60}, Case{0x08, true, 60}, Case{0x00, false, 49}})
    {
        SCOPED_TRACE(c.profile);
        // Plain Insert is enough here: unlike the status and type queries, this one asks the drive
        // itself and does not depend on a disc having been noticed.
        Insert(c.profile);
        EXPECT_EQ(Util().IsExitCD(kLetter), c.result);
        EXPECT_EQ(Util().GetErrorCode(), c.error);
    }
    // A drive that does not answer: false, with no error of its own.
    scsiResetForTesting();
    InitMMC();
    EXPECT_FALSE(Util().IsExitCD(kLetter));
    // The last case of the loop left 49 behind, so 60, the code that goes with success, shows that
    // this call set the code anew rather than keeping the old one.
    EXPECT_EQ(Util().GetErrorCode(), 60);
}

// Burn mode belongs to the thread that enters it. Queries from another thread get stand-by
// answers, while the owner goes on talking to the drive.
TEST_F(UOpticalDiscUtilTest, BurnModeRefusesOtherThreadsWithoutADeviceCommand)
{
    InsertNoticed(0x1B);
    UDiscUserMng::EnterBurnMode();
    // The presets differ from the expected answers, so a value that was never assigned can't pass.
    // For total and free it is the other way round: 11 and 12 must still be there afterwards.
    uint32_t total = 11;
    uint32_t free = 12;
    int32_t status = 0;
    int32_t type = 0;
    int32_t fs = -1;
    bool space = false;
    bool blank = true;
    int32_t blankError = 0;
    std::thread other([&] {
        status = Util().GetDiscStatus(kLetter);
        type = Util().GetDiscType(kLetter);
        fs = Util().GetFSType(kLetter);
        space = Util().GetDiscSpace(kLetter, &total, &free);
        blank = Util().BlankDisc(kLetter);
        // Read on the same thread straight after the erase, before another call can change the
        // code.
        blankError = Util().GetErrorCode();
    });
    // The lambda writes to locals by reference; joining first makes those writes visible and ends
    // the thread before the values are read.
    other.join();
    EXPECT_EQ(status, OPTICAL_DISC_BURNING);
    EXPECT_EQ(type, OPTICAL_TYPE_OTHER);
    EXPECT_EQ(fs, OPTICAL_FS_NONE);
    // Success is reported although neither number was written, so a caller can't take true as
    // proof that total and free were filled in during a burn.
    EXPECT_TRUE(space);
    EXPECT_EQ(total, 11u);
    EXPECT_EQ(free, 12u);
    EXPECT_FALSE(blank);
    EXPECT_EQ(blankError, 61);
    EXPECT_TRUE(Log().cdbs.empty());

    // The owner is served, and so is everyone once burn mode ends.
    EXPECT_EQ(Util().GetDiscStatus(kLetter), OPTICAL_DISC_WRITABLE);
    // Left by the thread that entered it. The second thread then gets the real status, which shows
    // that the refusal hung on burn mode and not on the thread.
    UDiscUserMng::ExitBurnMode();
    std::thread after([&] { status = Util().GetDiscStatus(kLetter); });
    after.join();
    EXPECT_EQ(status, OPTICAL_DISC_WRITABLE);
}

TEST_F(UOpticalDiscUtilTest, FileSystemIsRecognised)
{
    // ISO 9660 made by xorriso; a blank disc; UDF made by mkudffs with an
    // ISO 9660 primary descriptor and terminator in front of its volume
    // recognition sequence, which makes it UDF still.
    const std::string iso = XorrisoImage();
    const std::string udf = m_Dir / "udf.img";
    std::string log;
    ASSERT_EQ(RunProgram({"mkudffs", "--new-file", "--media-type=hd", "--blocksize=2048", udf, "2048"}, log), 0)
        << log;
    {
        std::string bytes = ReadWholeFile(udf);
        // A volume recognition sequence starts at block 16, byte 32768, and here takes three
        // blocks of 2048 bytes. In each the identifier follows a one-byte type, hence the check
        // from offset 1.
        const std::string recognition = bytes.substr(16 * 2048, 3 * 2048);
        ASSERT_EQ(recognition.substr(1, 5), "BEA01");
        const std::string fromIso = ReadWholeFile(iso);
        // Each replacement has the length of what it replaces, so the image keeps its size and
        // everything behind block 20 stays where the UDF structures expect it.
        bytes.replace(16 * 2048, 2048, fromIso.substr(16 * 2048, 2048));       // primary
        std::string terminator(2048, '\0');
        // The literal is split because a hex escape takes every hex digit that follows: unsplit,
        // "\xFFCD001" would be read as one oversized character. The seven bytes are type 255, the
        // identifier and version 1; the rest of the block stays zero.
        terminator.replace(0, 7, "\xFF" "CD001\x01");
        bytes.replace(17 * 2048, 2048, terminator);
        // The sequence moves from blocks 16 to 18 up to blocks 18 to 20. A reader that stops at
        // the terminator in block 17 would take the disc for plain ISO 9660.
        bytes.replace(18 * 2048, 3 * 2048, recognition);
        WriteWholeFile(udf, bytes);
    }
    struct Case
    {
        std::string image;
        uint16_t profile;
        int32_t fs;
    };
    const Case cases[] = {{iso, 0x08, OPTICAL_FS_ISO9660}, {"", 0x1B, OPTICAL_FS_NONE}, {udf, 0x10, OPTICAL_FS_UDF}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fs);
        // copy_file fails when its target exists, so the image of the previous case has to go
        // first. For the blank disc the removal alone is the setup.
        std::filesystem::remove(Image());
        if (!c.image.empty())
            std::filesystem::copy_file(c.image, Image());
        InsertNoticed(c.profile);
        EXPECT_EQ(Util().GetFSType(kLetter), c.fs);
        if (c.fs == OPTICAL_FS_UDF)
        {
            EXPECT_EQ(UDrvSymbol::Instance()->GetFsType(kLetter), 3) << "UDF letters are marked, never read";
        }
    }
}

TEST_F(UOpticalDiscUtilTest, SpaceOfBlankRecordedAndFormattedMedia)
{
    // Free space is not simply the total less what was recorded: the disc with 40 blocks reports
    // 399920, which is 80 below the total, where plain subtraction would give 399960.
    struct Case
    {
        uint16_t profile;
        uint32_t prerecorded; // blocks of a closed first session
        uint32_t total;
        uint32_t free;
    };
    const Case cases[] = {
        {0x1B, 0, 400000, 400000},
        {0x1A, 0, 400000, 400000},  // formattable: its formatted capacity
        {0x09, 40, 400000, 399920}, // the open track after the first session
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.profile);
        std::filesystem::remove(Image());
        if (c.prerecorded != 0)
            WriteWholeFile(Image(), std::string(c.prerecorded * 2048, 'P'));
        InsertNoticed(c.profile);
        // Zeroed for every case, so a call that returns true without writing its results, as
        // happens during a burn on another thread, would fail the comparison.
        uint32_t total = 0;
        uint32_t free = 0;
        ASSERT_TRUE(Util().GetDiscSpace(kLetter, &total, &free)) << Util().GetErrorCode();
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(free, c.free);
    }
}

TEST_F(UOpticalDiscUtilTest, BlankingARewritableCd)
{
    // A blank CD-RW needs no erasing; one that holds a session is blanked.
    // Either way the medium is unlocked again.
    for (uint32_t prerecorded : {0u, 40u})
    {
        SCOPED_TRACE(prerecorded);
        std::filesystem::remove(Image());
        if (prerecorded != 0)
            WriteWholeFile(Image(), std::string(prerecorded * 2048, 'P'));
        InsertNoticed(0x0A);
        EXPECT_TRUE(Util().BlankDisc(kLetter)) << Util().GetErrorCode();
        EXPECT_EQ(Util().GetErrorCode(), 60);
        // The log was emptied when the disc was noticed, so the count is that of this case alone:
        // none for the blank disc, one for the disc with 40 blocks.
        EXPECT_EQ(Log().CountOf(kBlank), prerecorded != 0 ? 1u : 0u);
        const auto locks = Log().Of(kUtilPreventAllow);
        // back() on an empty list is undefined, so the test stops here if no lock command was
        // sent. Only the last one matters, since it decides how the medium is left.
        ASSERT_FALSE(locks.empty());
        EXPECT_EQ(locks.back()[4] & 1, 0);
        EXPECT_TRUE(Emulator().Tracks().empty());
    }
    // A write-once disc cannot be erased.
    std::filesystem::remove(Image());
    InsertNoticed(0x09);
    EXPECT_FALSE(Util().BlankDisc(kLetter));
    EXPECT_EQ(Util().GetErrorCode(), 51);
}

TEST_F(UOpticalDiscUtilTest, FormattingOnlyWhatNeedsIt)
{
    InsertNoticed(0x1A, true);
    // A disc that is formatted already is refused with error 67 before any FORMAT UNIT goes out,
    // so its contents are not put at risk.
    EXPECT_FALSE(UOpticalDiscUtilTestAccess::FormatDisc(kLetter));
    EXPECT_EQ(Util().GetErrorCode(), 67);
    EXPECT_EQ(Log().CountOf(kUtilFormatUnit), 0u);

    // Starts the second half with no image from the first, and with an unformatted disc that
    // FormatDisc has to accept.
    std::filesystem::remove(Image());
    InsertNoticed(0x1A, false);
    EXPECT_TRUE(UOpticalDiscUtilTestAccess::FormatDisc(kLetter)) << Util().GetErrorCode();
    EXPECT_TRUE(Emulator().Formatted());
    const auto locks = Log().Of(kUtilPreventAllow);
    ASSERT_FALSE(locks.empty());
    EXPECT_EQ(locks.back()[4] & 1, 0) << "unlocked again";
}

TEST_F(UOpticalDiscUtilTest, TrayCommandsAndTheDiscFlag)
{
    InsertNoticed(0x1B);
    EXPECT_TRUE(Util().OpenTray(kLetter));
    // Opening the tray drops the disc flag at once, without waiting for a disc change notice. The
    // status query below therefore answers that there is no disc.
    EXPECT_EQ(UOpticalDiscUtilTestAccess::DiscPresent(), 0);
    const auto ejects = Log().Of(kStartStop);
    ASSERT_EQ(ejects.size(), 1u);
    // Of the two low bits, bit 1 asks for the tray to be moved and bit 0 gives the direction: 2
    // ejects and 3 loads.
    EXPECT_EQ(ejects[0][4] & 0x03, 0x02) << "eject";
    EXPECT_EQ(Util().GetDiscStatus(kLetter), OPTICAL_DISC_NONE);
    EXPECT_TRUE(Util().CloseTray(kLetter));
    EXPECT_EQ(Log().Of(kStartStop).back()[4] & 0x03, 0x03) << "load";
    Util().PreventAllowRemoveDisc(kLetter, true);
    EXPECT_EQ(Log().Of(kUtilPreventAllow).back()[4] & 1, 1);
}

TEST_F(UOpticalDiscUtilTest, OpticalLettersAreBoundToTheFirstDeviceFound)
{
    EmulatedRecorder& emulator = Insert(0x1B);
    // Declared after the recorder it refers to and before the drive that uses it, so that
    // destruction in reverse order never leaves a dangling reference.
    SeveralTargets twoDevices(emulator, 2);
    ostrefel::InProcessDrive drive(twoDevices);
    // Insert has bound the letter already. Its id is set back to the value that means no device
    // and the letter made inactive, so that what is checked after Init can only be the work of
    // Init.
    UDrvSymbol::Instance()->SetDiscDrvId(kLetter, 0xFFFFFFFFu);
    UDrvSymbol::Instance()->SetDrvActive(kLetter, false);
    // A second optical letter, to show that both are bound to the same device and not one each.
    UDrvSymbol::Instance()->SetMediumType('F', MEDIUM_CDR);

    DriverInfo* list = nullptr;
    int32_t count = 0;
    UOpticalDiscUtilTestAccess::ScanDevice(&list, &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list[0].id, 0x00010000u);
    // Adapter 1 in the upper half and target 1 in the lower one. This second device is listed by
    // the scan, yet no letter is bound to it below.
    EXPECT_EQ(list[1].id, 0x00010001u);
    EXPECT_STREQ(list[0].description, "ZUF EMULATED RECORD (Ver 1.00)");
    delete[] list;

    ASSERT_TRUE(Util().Init());
    for (char letter : {kLetter, 'F'})
    {
        uint32_t id = 0;
        UDrvSymbol::Instance()->GetDiscDrvId(letter, &id);
        EXPECT_EQ(id, 0x00010000u) << letter;
        EXPECT_TRUE(UDrvSymbol::Instance()->GetDrvActive(letter));
    }
    EXPECT_EQ(UOpticalDiscUtilTestAccess::DiscPresent(), 1) << "a disc was found at start-up";
}

TEST_F(UOpticalDiscUtilTest, AnIsoDiscIsOpenedForTheFileObjectsAndClosedWhenItGoes)
{
    UISOFile::Init();
    // The image has to be in place before the disc is inserted and noticed, because the notice is
    // what makes the utility look for a file system and open it.
    std::filesystem::copy_file(XorrisoImage(), Image());
    InsertNoticed(0x08);
    EXPECT_EQ(UDrvSymbol::Instance()->GetFsType(kLetter), FS_TYPE_ISO);
    EXPECT_TRUE(UFileTestExists("E:\\a.txt"));

    char* label = nullptr;
    ASSERT_TRUE(Util().GetFSVolumeID(kLetter, &label));
    EXPECT_STREQ(label, "MADE");
    // The label was allocated for the caller with malloc and is released with free, not delete.
    // The pointer is stale from here on; the later call that fails only needs its address.
    std::free(label);

    EXPECT_TRUE(Util().OnDiscChange(kLetter, false));
    EXPECT_EQ(UOpticalDiscUtilTestAccess::DiscPresent(), 0);
    EXPECT_FALSE(UFileTestExists("E:\\a.txt")) << "the disc reader let go of the disc";
    EXPECT_FALSE(Util().GetFSVolumeID(kLetter, &label));
    EXPECT_EQ(Util().GetErrorCode(), 49);

    // Shutting down closes an open disc.
    EXPECT_TRUE(Util().OnDiscChange(kLetter, true));
    // Proves that the disc is open again; without it the check after DeInit would pass even if the
    // second notice had done nothing.
    ASSERT_TRUE(UFileTestExists("E:\\a.txt"));
    EXPECT_TRUE(Util().DeInit());
    EXPECT_FALSE(UFileTestExists("E:\\a.txt"));
}

namespace
{
// Stops a copy at its first progress notice.
class StopAtOnce : public UFileUtilProgressNotify
{
public:
    // Any answer other than 0 would do for a stop; the copy then fails with error 59, as the test
    // below expects.
    int NoticeProgess(int64_t, int64_t) override { return 1; }
};
} // namespace

// A folder of a disc (backslash paths) copied into a local folder (POSIX
// paths) arrives whole; a copy that stops takes back the folder it made.
TEST_F(UOpticalDiscUtilTest, AFolderOfTheDiscCopiesIntoALocalFolder)
{
    UISOFile::Init();
    const std::string tree = m_Dir / "tree";
    std::filesystem::create_directories(tree + "/D/SUB");
    std::filesystem::create_directories(tree + "/D/EMPTY");
    WriteWholeFile(tree + "/D/KEEP.TXT", "kept");
    // 5000 bytes fill two blocks of 2048 and 904 bytes of a third, so the copy has to cross block
    // borders and end inside a block.
    WriteWholeFile(tree + "/D/SUB/DEEP.TXT", std::string(5000, 'd'));
    WriteWholeFile(tree + "/TOP.TXT", "top");
    std::string log;
    ASSERT_EQ(RunProgram({"xorriso", "-as", "mkisofs", "-J", "-V", "FOLDERS", "-o", Image(), tree}, log), 0) << log;
    InsertNoticed(0x08);
    ASSERT_EQ(UDrvSymbol::Instance()->GetFsType(kLetter), FS_TYPE_ISO);

    const std::string local = m_Dir / "local";
    std::filesystem::create_directories(local);
    UFileUtil util;
    // The target is the parent: the copy makes the folder D inside it. TOP.TXT lies next to D on
    // the disc and must not come along.
    ASSERT_TRUE(util.CopyOneDir(local.c_str(), "E:\\D", nullptr, nullptr)) << util.GetErrorCode();
    EXPECT_EQ(ReadWholeFile(local + "/D/KEEP.TXT"), "kept");
    EXPECT_EQ(ReadWholeFile(local + "/D/SUB/DEEP.TXT"), std::string(5000, 'd'));
    EXPECT_TRUE(std::filesystem::is_directory(local + "/D/EMPTY"));
    EXPECT_FALSE(std::filesystem::exists(local + "/TOP.TXT"));
    // One file of the same disc, as before.
    const char* one[] = {"E:\\TOP.TXT"};
    ASSERT_TRUE(util.CopyFile(local.c_str(), one, 1, nullptr, nullptr)) << util.GetErrorCode();
    EXPECT_EQ(ReadWholeFile(local + "/TOP.TXT"), "top");

    const std::string stopped = m_Dir / "stopped";
    std::filesystem::create_directories(stopped);
    StopAtOnce stop;
    EXPECT_FALSE(util.CopyOneDir(stopped.c_str(), "E:\\D", &stop, nullptr));
    EXPECT_EQ(util.GetErrorCode(), 59);
    // Only what the copy made is taken back. The folder named stopped was there before the copy
    // and stays.
    EXPECT_TRUE(std::filesystem::is_empty(stopped)) << "the empty folder the copy made is gone";
}

TEST_F(UOpticalDiscUtilTest, ADriveThatGoesLeavesNoTraceInTheTable)
{
    UISOFile::Init();
    std::filesystem::copy_file(XorrisoImage(), Image());
    InsertNoticed(0x08);
    ASSERT_EQ(UDrvSymbol::Instance()->GetFsType(kLetter), FS_TYPE_ISO);
    // Locks the medium first so that the unlocking has something to undo; the log is then emptied
    // so that the first lock command found belongs to the device change.
    Util().PreventAllowRemoveDisc(kLetter, true);
    Log().cdbs.clear();

    EXPECT_TRUE(Util().OnDeviceChange(kLetter, false));
    EXPECT_EQ(Log().Of(0x1E).front()[4] & 1, 0) << "the medium is unlocked";
    // The letter loses everything the table held about it: file system, medium type and device id,
    // the last going back to the value for no device. The disc flag falls too, without a separate
    // disc change notice.
    EXPECT_EQ(UDrvSymbol::Instance()->GetFsType(kLetter), FS_TYPE_NONE);
    EXPECT_EQ(UDrvSymbol::Instance()->GetMediumType(kLetter), MEDIUM_NONE);
    uint32_t id = 0;
    UDrvSymbol::Instance()->GetDiscDrvId(kLetter, &id);
    EXPECT_EQ(id, 0xFFFFFFFFu);
    EXPECT_EQ(UOpticalDiscUtilTestAccess::DiscPresent(), 0);
    EXPECT_FALSE(UFileTestExists("E:\\a.txt"));
}

TEST_F(UOpticalDiscUtilTest, StoppingABackgroundFormat)
{
    struct Case
    {
        uint16_t profile;
        bool quick;
        std::vector<int> closes; // CLOSE TRACK/SESSION functions sent
    };
    // For the rewritable disc a quick stop sends close function 0 and an ordinary one function 2.
    // The write-once disc has no background format, so nothing is closed, but it is still
    // unlocked.
    const Case cases[] = {{0x1A, true, {0}}, {0x1A, false, {2}}, {0x11, false, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.profile << " " << c.quick);
        std::filesystem::remove(Image());
        InsertNoticed(c.profile);
        EXPECT_TRUE(UOpticalDiscUtilTestAccess::StopFormatDisc(kLetter, c.quick));
        std::vector<int> closes;
        // 0x5B is CLOSE TRACK/SESSION, whose function sits in the low three bits of byte 2.
        // Comparing whole vectors checks the number of closes along with their kind.
        for (const auto& cdb : Log().Of(0x5B))
            closes.push_back(cdb[2] & 0x07);
        EXPECT_EQ(closes, c.closes);
        ASSERT_FALSE(Log().cdbs.empty());
        EXPECT_EQ(Log().cdbs.front()[0], kUtilPreventAllow) << "the medium is unlocked first";
        EXPECT_EQ(Log().cdbs.front()[4] & 1, 0);
    }
}

TEST_F(UOpticalDiscUtilTest, ABackgroundFormatInProgressLocksTheMedium)
{
    struct Case
    {
        uint8_t backgroundStatus; // disc information byte 7, bits 1-0
        bool formatting;
    };
    for (const Case& c : {Case{2, true}, Case{0, false}, Case{3, false}})
    {
        SCOPED_TRACE(int(c.backgroundStatus));
        InsertNoticed(0x1A);
        // Rewrites the drive's answer on its way back, so the emulator itself need not be
        // formatting. Only the reply to 0x51, READ DISC INFORMATION, is touched, and only when it
        // is long enough to hold byte 7.
        Log().editReply = [&c](const uint8_t* cdb, uint8_t* data, uint32_t length) {
            if (cdb[0] == 0x51 && length > 7)
                data[7] = static_cast<uint8_t>((data[7] & ~0x03) | c.backgroundStatus);
        };
        // Starts as the opposite of the expected answer, so the check fails if the call returns
        // true without writing to it.
        bool formatting = !c.formatting;
        EXPECT_TRUE(UOpticalDiscUtilTestAccess::IsFormatting(kLetter, &formatting));
        EXPECT_EQ(formatting, c.formatting);
        // The query has a side effect: it locks the medium when it finds a format running, and
        // sends no lock command at all otherwise.
        EXPECT_EQ(Log().CountOf(kUtilPreventAllow), c.formatting ? 1u : 0u);
    }
}

TEST_F(UOpticalDiscUtilTest, StartUpLooksAtEachOpticalLetterOnce)
{
    // A blank disc: after the scan's two passes (an INQUIRY each) each
    // letter's medium is opened once (one INQUIRY more each) to find its
    // file system.
    Insert(0x1B);
    UDrvSymbol::Instance()->SetMediumType('F', MEDIUM_CDR);
    ASSERT_TRUE(Util().Init());
    // Two scan passes plus one opening for each of the two letters make four. A fifth INQUIRY
    // would mean that a letter was looked at twice. The count also relies on Insert leaving no
    // INQUIRY in the log.
    EXPECT_EQ(Log().CountOf(0x12), 2u + 2u);
    EXPECT_EQ(UDrvSymbol::Instance()->GetFsType(kLetter), FS_TYPE_NONE);
}
