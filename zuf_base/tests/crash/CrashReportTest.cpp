// The parts of the crash report that run without a crash: the fault
// descriptions, the folders, the export root, the log selection, the dialog
// models and the hand-over to the crash-monitor service.

#include "CrashTestSupport.h"

#include "ScopedBaseConfigRoot.h"
#include "UAbstractCrashReportStrategy.h"
#include "UCrashReportPromptManager.h"
#include "UErrorReportDialog.h"
#include "UExceptionPointers.h"
#include "UExpLogManager.h"
#include "UExportDialog.h"
#include "URemovableDrives.h"

#include <sys/socket.h>
#include <sys/un.h>

namespace
{
namespace fs = std::filesystem;

// One made-up signal and the wording its report must open with. The address, which becomes
// si_addr, and the error code affect the wording in the SIGSEGV rows; the other rows leave both at
// zero.
struct FaultCase
{
    int signal;
    int code;
    uintptr_t address;
    long errorCode; // the page-fault error code: bit 1 for a write
    const char* description;
};

class FaultDescriptionTest : public ::testing::TestWithParam<FaultCase>
{
};

// Nothing is raised here: the test fills the siginfo_t and ucontext_t a signal handler would
// receive and passes them straight to the formatter, so a row can describe a fault that would
// otherwise end the process.
TEST_P(FaultDescriptionTest, DescribesTheFault)
{
    const FaultCase& c = GetParam();
    siginfo_t info{};
    info.si_signo = c.signal;
    info.si_code = c.code;
    info.si_addr = reinterpret_cast<void*>(c.address);
    ucontext_t context{};
    // Bit 1 picks the letter in an access violation: 2 gives [W], 0 gives [R].
    context.uc_mcontext.gregs[REG_ERR] = c.errorCode;
    context.uc_mcontext.gregs[REG_RIP] = 0x4012ab;
    // The stack pointer decides between two readings of SIGSEGV. The row with address
    // 0x7ffc000ffff8 lies 8 bytes below this value and must read as a stack overflow, while 0x10
    // and 0x7f0012345678 are far from it and stay access violations. Changing this value means
    // changing that row too.
    context.uc_mcontext.gregs[REG_RSP] = 0x7ffc00100000;
    const UExceptionPointers pointers{c.signal, &info, &context};
    char expected[256];
    // The report ends with the address of the context itself, here a local whose place differs
    // from run to run, so the expected text has to be built at run time.
    std::snprintf(expected, sizeof(expected), "%s while 4012ab, Context Address is %lx\n", c.description,
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&context)));
    EXPECT_STREQ(UException::CreateExceptionInfo(&pointers), expected);
}

// The two access violation rows also fix the number format: 0x10 is padded to eight digits,
// 00000010, while 0x7f0012345678 is printed in full with its twelve digits in upper case. SIGABRT
// stands for a signal without a description of its own.
INSTANTIATE_TEST_SUITE_P(
    Signals, FaultDescriptionTest,
    ::testing::Values(FaultCase{SIGSEGV, SEGV_MAPERR, 0x10, 2, "access violation [W]00000010"},
                      FaultCase{SIGSEGV, SEGV_ACCERR, 0x7f0012345678, 0, "access violation [R]7F0012345678"},
                      FaultCase{SIGSEGV, SEGV_MAPERR, 0x7ffc000ffff8, 2, "stack overflow"},
                      FaultCase{SIGBUS, BUS_ADRALN, 0, 0, "data misalignment"},
                      FaultCase{SIGBUS, BUS_ADRERR, 0, 0, "Memory Page Error"},
                      FaultCase{SIGILL, ILL_ILLOPC, 0, 0, "invalid instruction"},
                      FaultCase{SIGILL, ILL_PRVOPC, 0, 0, "deny in the current machine mode"},
                      FaultCase{SIGFPE, FPE_INTDIV, 0, 0, "Integer divide by 0"},
                      FaultCase{SIGFPE, FPE_INTOVF, 0, 0, "Integer overflow"},
                      FaultCase{SIGFPE, FPE_FLTDIV, 0, 0, "float divide by 0"},
                      FaultCase{SIGFPE, FPE_FLTINV, 0, 0, "invalid float operation"},
                      FaultCase{SIGABRT, SI_TKILL, 0, 0, "unknown error"}));

class CrashFolderTest : public ::testing::Test
{
protected:
    // UException keeps its state in statics, such as the crash folder and the handling flag, so it
    // is reset after each test. TearDown runs before the members are destroyed, so the folders
    // still exist at that point.
    void TearDown() override { UException::ResetForTesting(); }
    CrashFolders folders;
};

// The key's macros expanded, every level created.
TEST_F(CrashFolderTest, CrashFolderLiesBelowTheExpandedKey)
{
    char out[260];
    const std::string made = UExceptionTestAccess::CreateFolder("CrashDir", "App(Rev0)_2024-03-20.101502", out,
                                                                sizeof(out));
    EXPECT_EQ(made, folders.CrashRoot() + "/App(Rev0)_2024-03-20.101502");
    EXPECT_TRUE(fs::is_directory(made));
}

// The export root holds other data: only earlier exports (folders and
// archives of the crash-folder form) go, never other files, folders that
// merely look alike, or the root itself.
TEST_F(CrashFolderTest, ExportRootDeletionKeepsEverythingButEarlierExports)
{
    const std::string root = folders.ExportRoot();
    // The inner folder and its file make sure that a matching export goes with its whole contents,
    // not just when it is empty.
    fs::create_directories(root + "/Vave.exe(Rev0)_2024-03-20.101502/inner");
    WriteWholeFile(root + "/Vave.exe(Rev0)_2024-03-20.101502/inner/a.7z", "a");
    // A revision of two digits and an archive instead of a folder: both still count as an earlier
    // export.
    WriteWholeFile(root + "/Vave.exe(Rev12)_2024-03-19.090000.7z", "b");
    WriteWholeFile(root + "/notes.txt", "keep me\n");
    fs::create_directories(root + "/photos/2024");
    WriteWholeFile(root + "/photos/2024/p.jpg", "jpg");
    // The near misses: this folder has the date but lacks the time part, and the file after it has
    // the complete name but ends in .txt instead of .7z. Both must survive.
    fs::create_directories(root + "/Vave.exe(Rev0)_2024-03-20");
    WriteWholeFile(root + "/Vave.exe(Rev0)_2024-03-20.101502.txt", "not an archive");

    EXPECT_TRUE(UExceptionTestAccess::DeleteExportFolder());

    EXPECT_TRUE(fs::is_directory(root));
    EXPECT_FALSE(FileExists(root + "/Vave.exe(Rev0)_2024-03-20.101502"));
    EXPECT_FALSE(FileExists(root + "/Vave.exe(Rev12)_2024-03-19.090000.7z"));
    EXPECT_EQ(ReadWholeFile(root + "/notes.txt"), "keep me\n");
    EXPECT_EQ(ReadWholeFile(root + "/photos/2024/p.jpg"), "jpg");
    EXPECT_TRUE(fs::is_directory(root + "/Vave.exe(Rev0)_2024-03-20"));
    EXPECT_TRUE(FileExists(root + "/Vave.exe(Rev0)_2024-03-20.101502.txt"));
}

TEST_F(CrashFolderTest, NoExportKeyDeletesNothing)
{
    // Rewrites the configuration with the crash key alone. The folder made next has a name that
    // would qualify for deletion, so it survives because no export root is configured, not because
    // its name fails to match.
    folders.program.Write("envconfig.ini", "[CONFIG]\nCrashDir=" + folders.CrashRoot() + "\n");
    fs::create_directories(folders.ExportRoot() + "/App(Rev0)_2024-03-20.101502");
    EXPECT_FALSE(UExceptionTestAccess::DeleteExportFolder());
    EXPECT_TRUE(fs::is_directory(folders.ExportRoot() + "/App(Rev0)_2024-03-20.101502"));
}

// The dump-only mode writes the evidence, leaves the path and returns.
TEST_F(CrashFolderTest, DumpOnlyWritesTheEvidenceAndReturns)
{
    // The first two texts are joined as "disk full while saving". The null pointers mean there is
    // no fault context, which is why the expected line in error.txt ends with an empty context
    // address.
    UException::DoException("disk full", "saving", nullptr, false, true);
    EXPECT_FALSE(UException::IsHandlingException());
    const auto names = folders.CrashFolderNames(folders.CrashRoot(), 0);
    // An assertion that stops the test, because names.front() below needs an entry. It also shows
    // that one exception makes exactly one crash folder.
    ASSERT_EQ(names.size(), 1u);
    const std::string crash = folders.CrashRoot() + "/" + names.front();
    EXPECT_EQ(UException::CrashFolder(), crash);
    EXPECT_NE(ReadWholeFile(crash + "/error.txt").find("Error Info: disk full while saving, Context Address is \n"),
              std::string::npos);
    EXPECT_NE(ReadWholeFile(crash + "/" + folders.program.BaseName() + ".dmp").find("\nBacktrace:\n"),
              std::string::npos);
    // The export folder carries the same name as the crash folder, so the two can be matched.
    EXPECT_TRUE(fs::is_directory(folders.ExportRoot() + "/" + names.front()));
}

// Dated files and folders of the range (both ends included) are chosen;
// with dated folders a file in a folder named with its date brings the
// folder; an old dated folder stays out.
TEST(ExpLogManagerTest, ChoosesTheFilesOfTheRange)
{
    ScopedBaseConfigRoot config("[CONFIG]\n");
    ScopedTempDir logs;
    fs::create_directories(logs / "2024-03-01");
    fs::create_directories(logs / "2024-03-12");
    fs::create_directories(logs / "sub");
    // 08 and 15 are the two ends of the range, 07 and 16 the days just outside it. a.log and b.log
    // have no date in their own names, so the date of their folder decides: the 1st is out, the
    // 12th is in. sub/x_2024-03-11.txt has its date behind a prefix and in an undated folder.
    for (const char* name : {"2024-03-10.log", "2024-03-08.log", "2024-03-15.log", "2024-03-16.log",
                             "2024-03-07.log", "2024-03-01/a.log", "2024-03-12/b.log", "sub/x_2024-03-11.txt",
                             "undated.log"})
        WriteWholeFile(logs / name, "x");
    UExpLogManager manager;
    manager.SetDateRange(UDate(2024, 3, 8), UDate(2024, 3, 15));

    std::list<std::string> files;
    manager.CollectDatedFiles(logs.Path().c_str(), false, files);
    // Comparing lists checks the order as well: the result is sorted by path, not in the order the
    // files were written, and holds no entry twice.
    EXPECT_EQ(files, (std::list<std::string>{logs / "2024-03-08.log", logs / "2024-03-10.log",
                                             logs / "2024-03-12/b.log", logs / "2024-03-15.log",
                                             logs / "sub/x_2024-03-11.txt"}));
    std::list<std::string> withFolders;
    manager.CollectDatedFiles(logs.Path().c_str(), true, withFolders);
    // The one difference from the first list is that 2024-03-12 stands in place of its b.log. The
    // undated folder sub is not taken whole; its dated file is still listed by itself.
    EXPECT_EQ(withFolders, (std::list<std::string>{logs / "2024-03-08.log", logs / "2024-03-10.log",
                                                   logs / "2024-03-12", logs / "2024-03-15.log",
                                                   logs / "sub/x_2024-03-11.txt"}));
}

// Records what the error report asked of the export dialog.
class ChoosingStrategy : public UAbstractCrashReportStrategy
{
public:
    int RunErrorReport(UErrorReportDialog& dialog) override { return dialog.Result(); }
    bool RunExportDialog(UExportDialog& dialog) override
    {
        shownName = dialog.FileName();
        dialog.Select(0);
        return dialog.Ok();
    }
    std::string shownName;
};

class ErrorReportDialogTest : public ::testing::Test
{
protected:
    // The prompt manager is reached through a shared instance, so a strategy left in it would
    // carry over into later tests.
    void TearDown() override { UCrashReportPromptManager::Instance()->SetStrategy(nullptr); }
    ScopedTempDir crash;
    ScopedTempDir exportRoot;
};

// Send: the buttons go grey, the counter counts the ticks and the end gives
// "Shutdown" and "Export to" back; every command leaves its marker.
TEST_F(ErrorReportDialogTest, SendCountsToTheEnd)
{
    UErrorReportDialog dialog("boom", crash.Path().c_str(), (exportRoot / "E").c_str());
    EXPECT_EQ(dialog.SendCounter(), 100);
    // Command answers whether the dialog may close. Send returns false, since the dialog must stay
    // open while the timer counts.
    EXPECT_FALSE(dialog.Command(UErrorReportDialog::kSendButton));
    EXPECT_TRUE(FileExists(crash / "RecordBreakdownInfo_DoException_WM_COMMAND_id:1002.txt"));
    for (int id : {UErrorReportDialog::kSendButton, UErrorReportDialog::kShutdownButton,
                   UErrorReportDialog::kExportButton})
        EXPECT_FALSE(dialog.IsEnabled(id)) << id;
    ASSERT_TRUE(dialog.IsTimerRunning());
    dialog.TimerTick();
    EXPECT_EQ(dialog.Text(UErrorReportDialog::kSendButton), "sending...0");
    // Starts at 1 because one tick has already been made. The text shows the count before it is
    // raised: the first tick shows 0, and after kSendTicks ticks it shows 59.
    for (int tick = 1; tick < UErrorReportDialog::kSendTicks; ++tick)
        dialog.TimerTick();
    EXPECT_EQ(dialog.Text(UErrorReportDialog::kSendButton), "sending...59");
    EXPECT_TRUE(dialog.IsTimerRunning());
    // One tick beyond kSendTicks ends the sending: it changes the text, stops the timer and leaves
    // the counter at 61. The 100 seen before Send was therefore replaced by 0 when sending began.
    dialog.TimerTick();
    EXPECT_EQ(dialog.Text(UErrorReportDialog::kSendButton), "Send Fineshed!");
    EXPECT_FALSE(dialog.IsTimerRunning());
    EXPECT_EQ(dialog.SendCounter(), 61);
    EXPECT_TRUE(dialog.IsEnabled(UErrorReportDialog::kShutdownButton));
    EXPECT_TRUE(dialog.IsEnabled(UErrorReportDialog::kExportButton));
    // Send stays grey after the end, so the same report cannot be sent again from this dialog.
    EXPECT_FALSE(dialog.IsEnabled(UErrorReportDialog::kSendButton));
}

TEST_F(ErrorReportDialogTest, OnlyShutdownOrCtrlShiftClickClose)
{
    UErrorReportDialog dialog("boom", crash.Path().c_str(), (exportRoot / "E").c_str());
    EXPECT_FALSE(dialog.CloseRequest());
    // Ctrl or Shift alone is refused and must leave the result at 0; the two together close the
    // dialog with a result of their own.
    EXPECT_FALSE(dialog.LeftClick(true, false));
    EXPECT_FALSE(dialog.LeftClick(false, true));
    EXPECT_EQ(dialog.Result(), 0);
    EXPECT_TRUE(dialog.LeftClick(true, true));
    EXPECT_EQ(dialog.Result(), UErrorReportDialog::kClosedResult);
    EXPECT_TRUE(dialog.Command(UErrorReportDialog::kShutdownButton));
    EXPECT_TRUE(FileExists(crash / "RecordBreakdownInfo_DoException_WM_COMMAND_id:1001.txt"));
}

// "Export to" copies the export folder onto the disk the export dialog chose.
TEST_F(ErrorReportDialogTest, ExportCopiesTheFolderToTheChosenDisk)
{
    ScopedTempDir disk;
    ScopedTempDir sys;
    // A small imitation of the system's block device folder and mount table: sdb is flagged
    // removable and its partition sdb1 is mounted at the temporary folder, so the outcome does not
    // depend on the disks of the machine.
    fs::create_directories(sys / "block/sdb");
    WriteWholeFile(sys / "block/sdb/removable", "1\n");
    WriteWholeFile(sys / "mounts", "/dev/sdb1 " + disk.Path() + " vfat rw 0 0\n");
    // The dialog lists the real removable disks; this test looks at the
    // model it is given, so it runs the export dialog itself.
    UExportDialog exportDialog((exportRoot / "App(Rev0)_2024-03-20.101502").c_str(),
                               URemovableDrives::MountPoints(sys / "block", sys / "mounts"));
    // Open fills in the model: the file name is the last part of the export path, and the first
    // drive is selected when there is one.
    exportDialog.Open();
    EXPECT_EQ(exportDialog.FileName(), "App(Rev0)_2024-03-20.101502");
    EXPECT_FALSE(exportDialog.IsFileNameEnabled());
    ASSERT_EQ(exportDialog.Drives(), std::vector<std::string>{disk.Path()});
    EXPECT_EQ(exportDialog.Selected(), 0);
    EXPECT_TRUE(exportDialog.Ok());
    EXPECT_EQ(exportDialog.Drive(), disk.Path());

    // With no drives the selection is -1 and Ok refuses, so the dialog cannot be confirmed without
    // a target.
    UExportDialog empty((exportRoot / "E").c_str(), {});
    empty.Open();
    EXPECT_EQ(empty.Selected(), -1);
    EXPECT_FALSE(empty.Ok());
    // A path without a slash has no last part to cut off, and the name falls back to "export".
    UExportDialog noSlash("nofolder", {});
    noSlash.Open();
    EXPECT_EQ(noSlash.FileName(), "export");
}

struct MountCase
{
    const char* removable; // disks with the flag set, blank-separated
    const char* mounts;
    std::vector<std::string> expected;
};

class RemovableDrivesTest : public ::testing::TestWithParam<MountCase>
{
};

TEST_P(RemovableDrivesTest, ListsTheMountPointsOfRemovableDisks)
{
    ScopedTempDir sys;
    for (const char* disk : {"sda", "sdb", "mmcblk0", "nvme0n1"})
    {
        fs::create_directories(sys / (std::string("block/") + disk));
        // Blanks are put around both the list and the disk name so that whole names are compared:
        // " sdb mmcblk0 " contains " sdb " but not " sda ". An empty list matches no disk.
        const bool removable = (std::string(" ") + GetParam().removable + " ").find(std::string(" ") + disk + " ") !=
                               std::string::npos;
        WriteWholeFile(sys / (std::string("block/") + disk + "/removable"), removable ? "1\n" : "0\n");
    }
    WriteWholeFile(sys / "mounts", GetParam().mounts);
    EXPECT_EQ(URemovableDrives::MountPoints(sys / "block", sys / "mounts"), GetParam().expected);
}

// The last row covers the naming forms: mmcblk0p1 has a p before its partition number, /dev/sdb is
// mounted without a partition, and \040 is the mount table's octal form of a blank. /dev/sdba1
// merely begins like sdb and belongs to another disk, and tmpfs has no device, so neither is
// listed.
INSTANTIATE_TEST_SUITE_P(
    Mounts, RemovableDrivesTest,
    ::testing::Values(
        MountCase{"sdb", "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/usb vfat rw 0 0\n", {"/media/usb"}},
        MountCase{"", "/dev/sdb1 /media/usb vfat rw 0 0\n", {}},
        MountCase{"sdb mmcblk0", "/dev/mmcblk0p1 /media/card vfat rw 0 0\n/dev/sdb /media/my\\040stick vfat rw 0 0\n"
                                 "/dev/sdba1 /media/other vfat rw 0 0\ntmpfs /tmp tmpfs rw 0 0\n",
                  {"/media/card", "/media/my stick"}}));

// The export folder's path goes to the service with its terminating zero.
TEST(SendBreakdownInfoTest, HandsThePathToTheListeningService)
{
    ScopedTempDir dir;
    ScopedProgramFolder program;
    const std::string socketPath = dir / "monitor.sock";
    program.Write("envconfig.ini", "[CONFIG]\nCrashMonitorSocket=" + socketPath + "\n");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Listening has to start before the path is sent. The kernel then queues the connection, which
    // lets this single thread send first and accept afterwards.
    ASSERT_EQ(::listen(listener, 1), 0);

    UException::SendBreakdownInfo("/exports/App(Rev0)_2024-03-20.101502");
    const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(peer, 0);
    std::string got;
    char buffer[256];
    // Reads until the other end closes, so the loop ends only because SendBreakdownInfo has closed
    // its socket by the time it returns. Gathering the pieces also allows for a message that
    // arrives in parts.
    for (ssize_t n; (n = ::read(peer, buffer, sizeof(buffer))) > 0;)
        got.append(buffer, static_cast<size_t>(n));
    ::close(peer);
    ::close(listener);
    // The zero is added as a character of its own, because a std::string made from a literal stops
    // before the terminator. The comparison therefore covers the length as well.
    EXPECT_EQ(got, std::string("/exports/App(Rev0)_2024-03-20.101502") + '\0');

    // Nobody listening: returns at once.
    ::unlink(socketPath.c_str());
    UException::SendBreakdownInfo("/exports/x");
}
} // namespace
