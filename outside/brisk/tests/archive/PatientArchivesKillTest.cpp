#include "ArchiveTestSupport.h"
#include "KilledChildSupport.h"
#include "UDBSession.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The writer of a child process: adds patients with their exam files and
// deletes some exams again, without end, telling the parent one byte per
// finished step. Exits 2 when the archive refuses a step.
[[noreturn]] void WriteUntilKilled(const std::string& folder, int first, int out)
{
    UPatientArchives archive(folder.c_str(), true, nullptr);
    if (!archive.IsOpen())
        _exit(2);
    const char step = 's';
    for (int n = first;; ++n) {
        const std::string id = "K" + std::to_string(n);
        UPatientInfo info = MakePatientInfo(id, id + ".1", id + ".1.1");
        if (!archive.SavePatientInfo(info, nullptr, nullptr))
            _exit(2);
        (void)!write(out, &step, 1);
        for (int f = 0; f < 3; ++f) {
            UExamFilesInfo file = MakeExamFile(info.m_SeriesInfo.m_nSeriesIndex, id + "." + std::to_string(f));
            if (!archive.SaveExamFile(file))
                _exit(2);
            (void)!write(out, &step, 1);
        }
        if (n % 3 == 0) {
            if (!archive.DeleteExam(info.m_SeriesInfo.m_nSeriesIndex, true))
                _exit(2);
            (void)!write(out, &step, 1);
        }
    }
}

// A writer killed at random moments, over and over, each time followed by
// the next writer on the same database: the file stays sound, and no
// patient, study or series is ever stored half.
TEST(PatientArchivesKill, KilledWritersLeaveASoundArchive)
{
    TempFolder folder;
    const std::string db = folder.File("PatientArchive.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> steps_before_kill(1, 40);
    constexpr int kRounds = 60;
    for (int round = 0; round < kRounds; ++round) {
        KilledChild child([&](int out) { WriteUntilKilled(folder.Path(), round * 1000, out); });
        ASSERT_TRUE(child.Started());
        const bool stepped = AwaitSteps(child.In(), steps_before_kill(random), 20000);
        const bool killed = child.Kill(0);
        ASSERT_TRUE(stepped) << "round " << round << ": the writer stopped, status " << child.Status();
        ASSERT_TRUE(killed) << "round " << round << ": exit " << WEXITSTATUS(child.Status());

        ASSERT_EQ(Sql(db, "PRAGMA integrity_check;"), "ok\n") << "round " << round;
        // Every patient has a study, every study a series, and every row
        // below a patient names owners that exist.
        ASSERT_EQ(Sql(db, "SELECT "
                          "(SELECT COUNT(*) FROM PatientTable p WHERE NOT EXISTS "
                          "  (SELECT 1 FROM StudyTable s WHERE s.TAG_PatientIndex = p.TAG_PatientIndex)) + "
                          "(SELECT COUNT(*) FROM StudyTable s WHERE NOT EXISTS "
                          "  (SELECT 1 FROM SeriesTable r WHERE r.TAG_StudyIndex = s.TAG_StudyIndex)) + "
                          "(SELECT COUNT(*) FROM StudyTable s WHERE NOT EXISTS "
                          "  (SELECT 1 FROM PatientTable p WHERE p.TAG_PatientIndex = s.TAG_PatientIndex)) + "
                          "(SELECT COUNT(*) FROM SeriesTable r WHERE NOT EXISTS "
                          "  (SELECT 1 FROM StudyTable s WHERE s.TAG_StudyIndex = r.TAG_StudyIndex "
                          "   AND s.TAG_PatientIndex = r.TAG_PatientIndex)) + "
                          "(SELECT COUNT(*) FROM ExamFilesTable f WHERE NOT EXISTS "
                          "  (SELECT 1 FROM SeriesTable r WHERE r.TAG_SeriesIndex = f.TAG_SeriesIndex "
                          "   AND r.TAG_StudyIndex = f.TAG_StudyIndex AND r.TAG_PatientIndex = f.TAG_PatientIndex));"),
                  "0\n")
            << "round " << round;
    }
    // The last writer's successor opens the archive and finds it in use.
    UPatientArchives after(folder.Path().c_str(), false, nullptr);
    ASSERT_TRUE(after.IsOpen());
    UPatientInfo info = MakePatientInfo("after", "a.1", "a.1.1");
    EXPECT_TRUE(after.SavePatientInfo(info, nullptr, nullptr));
    EXPECT_TRUE(after.IntegrityCheck());
}

// ---- A deletion cut off --------------------------------------------------------------

// An archive of two patients: P1 with the exams of series 1 and 2, P2 with
// the exam of series 3; each exam folder holds image folders with files.
// Deleting series 1 and 3 removes the folder of exam 1 and that of patient
// 2; exam 2 stays.
class DeletionArchive {
public:
    DeletionArchive()
    {
        UPatientArchives archive(Folder().c_str(), true, nullptr);
        const char* ids[][3] = {{"P1", "1", "1.1"}, {"P1", "1", "1.2"}, {"P2", "2", "2.1"}};
        for (const auto& id : ids) {
            UPatientInfo info = MakePatientInfo(id[0], id[1], id[2]);
            EXPECT_TRUE(archive.SavePatientInfo(info, nullptr, nullptr));
            const int series = info.m_SeriesInfo.m_nSeriesIndex;
            for (int image = 0; image < 4; ++image) {
                UExamFilesInfo file = MakeExamFile(series, "i" + std::to_string(image));
                EXPECT_TRUE(archive.SaveExamFile(file));
                char exam[256];
                EXPECT_TRUE(archive.GetExamFullPath(series, exam, sizeof(exam)));
                const std::string images = std::string(exam) + "/" + file.m_strFolderName;
                std::filesystem::create_directories(images);
                for (const char* name : {"0.jpg", "BasicInfo.txt", "DcmRegionPara.xml"})
                    std::ofstream(images + "/" + name) << name;
                std::ofstream(std::string(exam) + "/" + file.m_strFileName) << "image";
            }
        }
    }

    std::string Folder() const { return m_Top.Path() + "/archive"; }
    std::string Db() const { return Folder() + "/PatientArchive.db"; }
    std::string RemovedExam() const { return Folder() + "/Patient1/Exam1"; }
    std::string RemovedPatient() const { return Folder() + "/Patient2"; }
    std::string KeptExam() const { return Folder() + "/Patient1/Exam2"; }
    std::string Series() const { return Sql(Db(), "SELECT TAG_SeriesIndex FROM SeriesTable ORDER BY 1;"); }
    std::string Pending() const
    {
        return Sql(Db(), "SELECT TAG_PatientIndex, TAG_SeriesIndex FROM PendingRemovalTable ORDER BY 1, 2;");
    }
    // Files below the folder (0 when it is gone).
    static int FilesIn(const std::string& folder)
    {
        std::error_code ec;
        int count = 0;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            count += it->is_regular_file() ? 1 : 0;
        return count;
    }

private:
    TempFolder m_Top;
};

constexpr int kFilesPerExam = 4 * 4;

// Runs the deletion of series 1 and 3 in a child: one byte once the archive
// is open, then the deletion; with `halt`, the child stops for good after
// the first folder it removed, after one more byte. The parent waits for
// `bytes` bytes, spins `spin` rounds and kills the child.
void KillDeletion(const DeletionArchive& fixture, bool halt, int bytes, long spin)
{
    KilledChild child([&](int out) {
        UPatientArchives archive(fixture.Folder().c_str(), false, nullptr);
        const char step = 'o';
        if (!archive.IsOpen() || write(out, &step, 1) != 1)
            _exit(2);
        HaltingProgress progress(out);
        if (!archive.DeleteExamList({1, 3}, true, halt ? &progress : nullptr))
            _exit(3);
        for (;;)
            pause();
    });
    ASSERT_TRUE(child.Started());
    EXPECT_TRUE(AwaitSteps(child.In(), bytes, 20000)) << "the child stopped early";
    EXPECT_TRUE(child.Kill(spin)) << "exit " << WEXITSTATUS(child.Status());
}

// After the next open: the deleted exams are gone, rows and folders, and
// nothing is left pending; the other exam is whole.
void ExpectFinished(const DeletionArchive& fixture)
{
    UPatientArchives next(fixture.Folder().c_str(), false, nullptr);
    ASSERT_TRUE(next.IsOpen());
    EXPECT_TRUE(next.FinishDeletions());
    EXPECT_EQ(fixture.Series(), "2\n");
    EXPECT_EQ(Sql(fixture.Db(), "SELECT DISTINCT TAG_SeriesIndex FROM ExamFilesTable;"), "2\n");
    EXPECT_EQ(fixture.Pending(), "");
    EXPECT_FALSE(std::filesystem::exists(fixture.RemovedExam()));
    EXPECT_FALSE(std::filesystem::exists(fixture.RemovedPatient()));
    EXPECT_EQ(DeletionArchive::FilesIn(fixture.KeptExam()), kFilesPerExam);
}

void ExpectWhole(const DeletionArchive& fixture)
{
    UPatientArchives next(fixture.Folder().c_str(), false, nullptr);
    ASSERT_TRUE(next.IsOpen());
    EXPECT_EQ(fixture.Series(), "1\n2\n3\n");
    EXPECT_EQ(fixture.Pending(), "");
    for (const std::string& exam : {fixture.RemovedExam(), fixture.RemovedPatient() + "/Exam3", fixture.KeptExam()})
        EXPECT_EQ(DeletionArchive::FilesIn(exam), kFilesPerExam) << exam;
}

TEST(PatientArchivesKill, ADeletionKilledWhileRemovingFoldersIsFinishedAtTheNextOpen)
{
    DeletionArchive fixture;
    KillDeletion(fixture, true, 2, 0);
    // Committed: the rows are gone, the first folder too, and the second is
    // recorded as still to go, as is the rewrite of the database file.
    EXPECT_EQ(fixture.Series(), "2\n");
    EXPECT_FALSE(std::filesystem::exists(fixture.RemovedExam()));
    EXPECT_EQ(DeletionArchive::FilesIn(fixture.RemovedPatient()), kFilesPerExam);
    EXPECT_EQ(fixture.Pending(), "0|0\n2|0\n");
    ExpectFinished(fixture);
}

TEST(PatientArchivesKill, ADeletionKilledBeforeItsCommitLeavesEverythingWhole)
{
    DeletionArchive fixture;
    // Another connection holds the write lock, so the deletion cannot have
    // committed when it is killed, however far it got.
    UDBSession holder;
    ASSERT_TRUE(holder.OpenDatabase(fixture.Db().c_str()));
    ASSERT_TRUE(holder.StartImmediateTransaction());
    KillDeletion(fixture, false, 1, 2000000);
    ASSERT_TRUE(holder.RollBack());
    holder.CloseDatabase();
    ExpectWhole(fixture);
}

// Kills at points that move from before the deletion's commit to after its
// last folder: whatever the point, the next open shows either the whole
// archive or the finished deletion, never rows without folders or folders
// without rows.
TEST(PatientArchivesKill, ADeletionKilledAnywhereIsWholeOrFinishedAfterTheNextOpen)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> spins(0, 3000000);
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        DeletionArchive fixture;
        KillDeletion(fixture, false, 1, spins(random));
        if (fixture.Series() == "1\n2\n3\n") {
            ExpectWhole(fixture);
            continue;
        }
        // Committed: each folder of the deletion is gone or still recorded.
        const std::string pending = fixture.Pending();
        if (std::filesystem::exists(fixture.RemovedExam())) {
            EXPECT_NE(pending.find("1|1\n"), std::string::npos) << pending;
        }
        if (std::filesystem::exists(fixture.RemovedPatient())) {
            EXPECT_NE(pending.find("2|0\n"), std::string::npos) << pending;
        }
        ExpectFinished(fixture);
    }
}

} // namespace
