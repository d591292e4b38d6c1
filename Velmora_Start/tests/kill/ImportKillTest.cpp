// The import, killed: a child imports 50 files through the import dialog's
// worker and is SIGKILLed at a random point, twenty times, each round
// followed by a re-import of the same files. The database stays whole and
// every exam-file row names a complete stored file with its side files.

#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "RunProgram.h"
#include "XvfbServer.h"
#include "ScopedLargeBufPools.h"
#include "SqliteFileTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UEnvironmentConfig.h"
#include "UExamFilesInfo.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "ZufBuildPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs parent and child against one archive on disk. The test writes an ini file and fifty DICOM
// files, and each round spawns the child with both paths, waits on a pipe for its first line,
// spins, kills and reaps it, and then files the same sources itself. The archive carries over from
// round to round, so the closing checks judge the sum of twenty kills and a thousand SaveDcm
// calls.
extern char** environ;

namespace
{
constexpr int kFiles = 50;
constexpr int kRounds = 20;

// Starts the child with its output on a pipe; the read end goes to `out`.
pid_t StartChild(const std::vector<std::string>& args, int& out)
{
    // When the pipe cannot be made, `out` is left untouched; after a failed spawn it still
    // receives the read end, and the result is -1.
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    // The pointers refer to the strings in `args`, which must stay unchanged until the spawn
    // returns.
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    // posix_spawn does not search PATH, so the first argument must be a path to the program. The
    // child gets this process's environment as it stands now, so variables meant for it must be
    // set before the call.
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or a child that dies without writing would leave
    // ReadLine waiting for an end of file that never comes.
    close(fds[1]);
    out = fds[0];
    return child;
}

// Reads up to the end of the first line.
std::string ReadLine(int fd)
{
    std::string line;
    char c = 0;
    // One byte at a time, so nothing after the newline is consumed. End of file or an error ends
    // the line too: a child that exits early yields an empty string.
    while (read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}
} // namespace

TEST(ImportKillTest, AKilledImportLeavesAWholeArchive)
{
    ScopedTempDir root;
    const std::string db = root.Path() + "/db";
    const std::string sources = root.Path() + "/sources";
    std::filesystem::create_directories(db);
    std::filesystem::create_directories(sources);
    const std::string ini = root.Path() + "/envconfig.ini";
    WriteWholeFile(ini, "[CONFIG]\nPatientDBPath=" + db + "\nDcmPatTempDir=" + root.Path() + "/temp\nUserDataPath=" +
                            root.Path() + "/user\n");
    std::vector<dicom_fixture::Spec> specs;
    for (int i = 0; i < kFiles; ++i)
    {
        // Ten files share each of five studies, while the SOP UID stays unique through i. File 7
        // belongs to patient KILL2 with one frame, file 6 to KILL1 with three.
        const std::string study = "1.2.826.9." + std::to_string(i % 5) + ".1";
        specs.push_back({sources + "/" + std::to_string(i) + ".dcm",
                         {"--patient-id", "KILL" + std::to_string(i % 5), "--study-uid", study, "--series-uid",
                          study + ".1", "--sop-uid", study + ".1." + std::to_string(i), "--rows", "64", "--columns",
                          "64", "--frames", i % 3 == 0 ? "3" : "1"}});
    }
    ASSERT_TRUE(dicom_fixture::MakeAll(specs));

    UEnvironmentConfig::GetInstance()->ResetForTesting();
    // The child is given the same ini file, so both processes resolve the same archive folder.
    // Binding comes before InitConfigInfo, as it does in the child.
    UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
    UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
    ScopedDicomLibrary library;
    ScopedLargeBufPools pools(16 * 1024 * 1024);
    // The child's dialog needs no display.
    ScopedEnvironmentVariable platform("QT_QPA_PLATFORM", "offscreen");

    std::mt19937 random(4711);
    // Up to about the length of a whole import.
    std::uniform_int_distribution<long> spin(0, 600000000);
    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        int out = -1;
        const pid_t child = StartChild({VELMORA_IMPORT_KILL_CHILD, ini, sources}, out);
        ASSERT_GT(child, 0);
        ASSERT_EQ(ReadLine(out), "importing");
        // Volatile keeps the compiler from removing the empty loop. The fixed seed repeats the
        // counts, but where the kill lands still depends on the machine's speed and load.
        volatile long rounds = 0;
        const long until = spin(random);
        while (rounds < until)
            rounds = rounds + 1;
        kill(child, SIGKILL);
        int status = 0;
        // Once this returns the child is gone and holds no file of the archive open. The status is
        // not checked, since a child that finished before the signal is acceptable too.
        waitpid(child, &status, 0);
        close(out);

        // The same files again: each is filed, or was filed whole before.
        UPatientArchives archive(db.c_str(), false, nullptr);
        // Opened afresh after each kill and closed at the end of the round, before the next child
        // opens the same database.
        ASSERT_TRUE(archive.IsOpen());
        for (int i = 0; i < kFiles; ++i)
        {
            const std::string path = sources + "/" + std::to_string(i) + ".dcm";
            EXPECT_TRUE(UArchiveToolForDcm::SaveDcm(nullptr, path.c_str(), nullptr, &archive,
                                                    UArchiveToolForDcm::kExamTypeAny)) << path;
        }
    }

    const std::string file = db + "/PatientArchive.db";
    EXPECT_EQ(SqliteCli(file, "PRAGMA integrity_check;"), "ok\n");
    EXPECT_EQ(SqliteCli(file, "SELECT count(*) FROM ExamFilesTable;"), std::to_string(kFiles) + "\n");
    std::istringstream rows(SqliteCli(file, "SELECT f.TAG_PatientIndex, f.TAG_SeriesIndex, f.TAG_FileName, "
                                            "f.TAG_FolderName, f.TAG_FileSize FROM ExamFilesTable f;"));
    std::string line;
    int checked = 0;
    while (std::getline(rows, line))
    {
        std::vector<std::string> fields;
        std::istringstream split(line);
        // A row such as 3|7|a.dcm|F|8192 is checked as Patient3/Exam7/a.dcm with 8192 bytes and
        // its side files in Patient3/Exam7/F. An empty last field yields only four parts and fails
        // the count below.
        for (std::string field; std::getline(split, field, '|');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 5u) << line;
        const std::string exam = db + "/Patient" + fields[0] + "/Exam" + fields[1];
        const std::string stored = exam + "/" + fields[2];
        ASSERT_TRUE(std::filesystem::is_regular_file(stored)) << stored;
        EXPECT_EQ(std::to_string(std::filesystem::file_size(stored)), fields[4]) << stored;
        EXPECT_TRUE(std::filesystem::is_regular_file(exam + "/" + fields[3] + "/0.jpg")) << stored;
        EXPECT_TRUE(std::filesystem::is_regular_file(exam + "/" + fields[3] + "/BasicInfo.txt")) << stored;
        ++checked;
    }
    // Without this, a query that printed nothing would skip the loop and pass its checks.
    EXPECT_EQ(checked, kFiles);
    // Both singletons outlive the test, so they must let go of the paths below its temporary
    // folder.
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
}
