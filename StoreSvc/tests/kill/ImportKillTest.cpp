// The import killed at random moments: a child process files a task of 200
// DICOM files through the queue, the worker and the archive tool, and is
// killed while it works; the next child imports the same task again. After
// the last child, which runs to the end, the archive is sound and holds every
// file once, as its source, with its side files.

#include "FilingWarmUp.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UDcmImportQueue.h"
#include "UPatientArchiveToolForDcmThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <future>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace store_test;

namespace
{
constexpr int kFiles = 200;
constexpr int kRounds = 100;
// Patients, studies per patient and series per study of the task.
constexpr int kPatients = 10;
constexpr int kStudies = 2;
constexpr int kSeries = 2;
// Every twentieth file is a JPEG baseline loop, the others native images.
constexpr int kJpegEvery = 20;
// A step of the child that never comes within this long is a hang.
constexpr int kStepLimitMs = 20000;

std::string SopOf(int n)
{
    return "1.2.826.0.1.3680043.10.543.8." + std::to_string(n + 1);
}

std::string NameOf(int n)
{
    char name[32];
    std::snprintf(name, sizeof(name), "f%03d.dcm", n);
    return name;
}

std::vector<FixtureSpec> TaskSpecs()
{
    std::vector<FixtureSpec> specs;
    for (int n = 0; n < kFiles; ++n)
    {
        const int patient = n % kPatients;
        const int study = (n / kPatients) % kStudies;
        const int series = (n / (kPatients * kStudies)) % kSeries;
        const std::string studyUid = "1.2.826.0.1.3680043.10.543.8.0." + std::to_string(patient) + "." +
                                     std::to_string(study);
        std::vector<std::string> options = {"--patient-id", "K" + std::to_string(patient), "--study-uid", studyUid,
                                            "--series-uid", studyUid + "." + std::to_string(series), "--sop-uid",
                                            SopOf(n), "--photometric", "RGB", "--rows", "24", "--columns", "32",
                                            "--region", "4,4,20,20"};
        if (n % kJpegEvery == 0)
        {
            options.insert(options.end(), {"--frames", "3", "--compress", "jpeg-baseline"});
        }
        else
        {
            options.insert(options.end(), {"--frames", std::to_string(1 + n % 3), "--pattern", "random", "--seed",
                                           std::to_string(n)});
        }
        specs.push_back({NameOf(n), options});
    }
    return specs;
}

// The child's side: one byte per file filed, then "D" when the task is done.
int g_ToParent = -1;
std::promise<void>* g_TaskDone = nullptr;

void Filed(int, int, int, int)
{
    const char byte = 'f';
    (void)!::write(g_ToParent, &byte, 1);
}

void Done(int)
{
    const char byte = 'D';
    (void)!::write(g_ToParent, &byte, 1);
    g_TaskDone->set_value();
}

// Imports the task as the storage service does and ends the process: 0 when
// the task was done. The DICOM library and the buffer pools are the
// parent's, started before the fork.
[[noreturn]] void ImportTask(const std::vector<std::string>& paths, int to_parent)
{
    g_ToParent = to_parent;
    std::promise<void> done;
    g_TaskDone = &done;
    UDcmImportQueue queue;
    queue.SetLocalDbAddedNotify(&Filed);
    UPatientArchiveToolForDcmThread worker(&queue);
    worker.start();
    if (!queue.StartTaskWithFiles(paths, &Done, nullptr))
        ::_exit(3);
    done.get_future().wait();
    ::_exit(0);
}

// Reads what the child sent until `count` bytes came (or its end); false when
// the child fell silent for too long.
bool ReadBytes(int in, std::string& got, std::size_t count)
{
    char buffer[256];
    while (got.size() < count)
    {
        pollfd ready{in, POLLIN, 0};
        const int polled = ::poll(&ready, 1, kStepLimitMs);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        const ssize_t n = ::read(in, buffer, std::min(sizeof(buffer), count - got.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

struct Child
{
    pid_t pid = -1;
    int in = -1;
};

Child StartImport(const std::vector<std::string>& paths)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::close(fds[0]);
        ImportTask(paths, fds[1]);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

int Reap(Child& child)
{
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    ::close(child.in);
    return status;
}

TEST(ImportKill, KilledImportsLeaveASoundArchiveAndTheLastOneFilesEverything)
{
    ScopedMemoryTempDir root;
    const std::string sources = root / "sources";
    ASSERT_TRUE(MakeBatch(sources, TaskSpecs()));
    std::vector<std::string> paths;
    for (int n = 0; n < kFiles; ++n)
        paths.push_back(sources + "/" + NameOf(n));
    const std::string db = root / "db";
    ScopedImportConfig config(db, root / "temp");
    ScopedDicomLibrary library;
    ScopedLargeBufPools pools(4 * 1024 * 1024);
    WarmUpFiling(paths.front(), root / "warm");

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Files filed before that a round takes again first, new files to wait
    // for, then a moment more, so that kills land in every step of a file.
    std::uniform_int_distribution<int> knownFirst(0, 1);
    std::uniform_int_distribution<int> newFiles(0, 2);
    std::uniform_int_distribution<int> extraMicroseconds(0, 25000);

    // Files are taken in task order: the bytes a child sent tell which files
    // at the head of its task are filed for certain. Each round imports the
    // whole task again, files not known to be filed (the one a kill
    // interrupted among them) after a few known ones, so that every round
    // reaches new work within a bounded time.
    std::vector<bool> filed(kFiles, false);
    int killedMidTask = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        std::vector<int> known;
        std::vector<int> fresh;
        for (int n = 0; n < kFiles; ++n)
            (filed[static_cast<std::size_t>(n)] ? known : fresh).push_back(n);
        std::shuffle(known.begin(), known.end(), random);
        const std::size_t head = std::min<std::size_t>(static_cast<std::size_t>(knownFirst(random)), known.size());
        std::vector<int> order(known.begin(), known.begin() + static_cast<std::ptrdiff_t>(head));
        order.insert(order.end(), fresh.begin(), fresh.end());
        order.insert(order.end(), known.begin() + static_cast<std::ptrdiff_t>(head), known.end());
        std::vector<std::string> roundPaths;
        for (int n : order)
            roundPaths.push_back(paths[static_cast<std::size_t>(n)]);

        Child child = StartImport(roundPaths);
        ASSERT_GT(child.pid, 0);
        std::string got;
        const bool heard =
            ReadBytes(child.in, got, std::min<std::size_t>(head + static_cast<std::size_t>(newFiles(random)), kFiles));
        ::usleep(static_cast<useconds_t>(extraMicroseconds(random)));
        ::kill(child.pid, SIGKILL);
        std::string rest;
        ReadBytes(child.in, rest, kFiles + 1);
        got += rest;
        const int status = Reap(child);
        ASSERT_TRUE(heard) << "round " << round << ": the import fell silent";
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ASSERT_TRUE(finished || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            << "round " << round << ": status " << status;
        killedMidTask += finished ? 0 : 1;
        const std::size_t sent = got.size() - (got.find('D') != std::string::npos ? 1 : 0);
        for (std::size_t i = 0; i < sent && i < order.size(); ++i)
            filed[static_cast<std::size_t>(order[i])] = true;
    }
    EXPECT_GE(killedMidTask, kRounds * 9 / 10);

    // The last import, of the task in its own order, runs to its end.
    Child last = StartImport(paths);
    ASSERT_GT(last.pid, 0);
    std::string got;
    ASSERT_TRUE(ReadBytes(last.in, got, kFiles + 1));
    const int status = Reap(last);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(got, std::string(kFiles, 'f') + "D");

    const std::string dbFile = db + "/PatientArchive.db";
    EXPECT_EQ(Sql(dbFile, "PRAGMA integrity_check;"), "ok\n");
    EXPECT_EQ(Sql(dbFile, "SELECT (SELECT COUNT(*) FROM PatientTable), (SELECT COUNT(*) FROM StudyTable), "
                          "(SELECT COUNT(*) FROM SeriesTable), (SELECT COUNT(*) FROM ExamFilesTable);"),
              std::to_string(kPatients) + "|" + std::to_string(kPatients * kStudies) + "|" +
                  std::to_string(kPatients * kStudies * kSeries) + "|" + std::to_string(kFiles) + "\n");
    EXPECT_EQ(Sql(dbFile, "SELECT TAG_FolderName FROM ExamFilesTable GROUP BY TAG_FolderName HAVING COUNT(*) > 1;"),
              "");

    // Every row names a copy of its source with the three side files.
    std::map<std::string, int> sourceOf;
    for (int n = 0; n < kFiles; ++n)
        sourceOf[SopOf(n)] = n;
    std::istringstream rows(Sql(dbFile, "SELECT TAG_PatientIndex, TAG_SeriesIndex, TAG_FolderName, TAG_FileName "
                                        "FROM ExamFilesTable;"));
    std::string row;
    std::vector<std::string> xmlFiles;
    int checked = 0;
    while (std::getline(rows, row))
    {
        std::vector<std::string> fields;
        std::istringstream split(row);
        for (std::string field; std::getline(split, field, '|');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u) << row;
        ASSERT_EQ(sourceOf.count(fields[2]), 1u) << row;
        const int n = sourceOf[fields[2]];
        const std::string exam = db + "/Patient" + fields[0] + "/Exam" + fields[1];
        EXPECT_EQ(fields[3], fields[2] + ".DCM");
        EXPECT_TRUE(ReadWholeFile(exam + "/" + fields[3]) == ReadWholeFile(paths[static_cast<std::size_t>(n)]))
            << row;
        const std::string side = exam + "/" + fields[2];
        const std::string thumbnail = ReadWholeFile(side + "/0.jpg");
        // A whole JPEG stream, which may carry one byte of padding.
        const std::size_t end = thumbnail.rfind("\xFF\xD9");
        EXPECT_TRUE(thumbnail.compare(0, 2, "\xFF\xD8") == 0 && end != std::string::npos &&
                    (end + 2 == thumbnail.size() || (end + 3 == thumbnail.size() && thumbnail.back() == '\0')))
            << row;
        const int frames = n % kJpegEvery == 0 ? 3 : 1 + n % 3;
        EXPECT_EQ(ReadWholeFile(side + "/BasicInfo.txt"),
                  "[BasicInfo]\r\nWidth=32\r\nHeight=24\r\nFrameNum=" + std::to_string(frames) +
                      "\r\nFrameRate=10\r\nBitDepth=24\r\n[VAVE]\r\nisVAVE=0\r\nisSRVave=0\r\n[Elasto]\r\n"
                      "isElasto=0\r\n[PA]\r\nisPA=0\r\n")
            << row;
        xmlFiles.push_back(side + "/DcmRegionPara.xml");
        ++checked;
    }
    EXPECT_EQ(checked, kFiles);
    // Every region file is whole: Python's reader finds its one region.
    std::vector<std::string> arguments = xmlFiles;
    EXPECT_EQ(Python("import sys, xml.etree.ElementTree as ET\n"
                     "print(sum(1 for f in sys.argv[1:] if ET.parse(f).getroot().get('DcmRegionNum') == '1' and "
                     "len(list(ET.parse(f).getroot())) == 1))",
                     arguments),
              std::to_string(kFiles) + "\n");
    // No copy of a task file stays in the temporary folder; only the
    // unfinished parts of copies that a kill interrupted may.
    for (const std::string& file : FilesBelow(root / "temp"))
        EXPECT_TRUE(file.rfind("~zc", 0) == 0 && file.size() > 5 && file.compare(file.size() - 5, 5, ".part") == 0)
            << file;
}
} // namespace
