#include "ArchiveTestSupport.h"
#include "KilledChildSupport.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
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
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(folder.Path(), round * 1000, fds[1]);
        }
        close(fds[1]);
        const bool stepped = AwaitSteps(fds[0], steps_before_kill(random), 20000);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(fds[0]);
        ASSERT_TRUE(stepped) << "round " << round << ": the writer stopped, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": exit " << WEXITSTATUS(status);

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

} // namespace
