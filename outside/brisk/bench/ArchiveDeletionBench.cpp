// Delete Exam on an archive of 10,000 exams (two images each), against the
// same deletion without the rewrite of the database file that now follows
// it: the rows removed with secure deletion in one transaction, the journal
// emptied, the file synced and the patient's folder removed, as the
// deletion ran before, on a copy of the same archive.
//
// BM_DeleteExamWaitVsWithoutRewrite times what the user waits for (the
// deletion's call; the rewrite runs on the archive's own thread). Goal: no
// longer than the deletion without the rewrite (ratio >= 1).
// BM_DeleteExamWithRewriteVsWithout times the deletion and its rewrite to
// the end (FinishDeletions): what the rewrite costs, kept for the record.

#include "PairedBench.h"
#include "SqliteFileTestSupport.h"
#include "UPatientArchives.h"
#include "UPatientInfo.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr int kExams = 10000;

UPatientInfo BenchPatient(int n)
{
    const std::string tag = std::to_string(1000000 + n);
    UPatientInfo info;
    info.m_BasicInfo.m_strPatientID = "PAT" + tag;
    info.m_BasicInfo.m_strName = "Family" + tag + "^Given";
    info.m_BasicInfo.m_strFirstName = "Given";
    info.m_BasicInfo.m_strLastName = "Family" + tag;
    info.m_StudyInfo.m_strStudyUID = "1.2.826.0.1.3680043.9.7431." + tag + ".1";
    info.m_StudyInfo.m_strStudyDescription = "Liver";
    info.m_SeriesInfo.m_strSeriesUID = info.m_StudyInfo.m_strStudyUID + ".3";
    info.m_SeriesInfo.m_strModality = "US";
    return info;
}

// Stores an exam of its own patient with two images and makes its folder;
// its series index.
int StoreBenchExam(UPatientArchives& archive, int n, bool folder)
{
    UPatientInfo info = BenchPatient(n);
    if (!archive.SavePatientInfo(info, nullptr, nullptr))
        return 0;
    const int series = info.m_SeriesInfo.m_nSeriesIndex;
    char exam[UPatientArchives::s_nExamPathBufferSize];
    archive.GetExamFullPath(series, exam, sizeof(exam));
    for (int image = 0; image < 2; ++image)
    {
        UExamFilesInfo file;
        file.m_nSeriesIndex = series;
        file.m_strFolderName = info.m_SeriesInfo.m_strSeriesUID + "." + std::to_string(image);
        file.m_strFileName = file.m_strFolderName + ".DCM";
        file.m_nFileType = 16;
        file.m_nLabels = 2;
        if (!archive.SaveExamFile(file))
            return 0;
        if (folder)
        {
            std::filesystem::create_directories(std::string(exam) + "/" + file.m_strFolderName);
            std::ofstream(std::string(exam) + "/" + file.m_strFileName) << "image";
            std::ofstream(std::string(exam) + "/" + file.m_strFolderName + "/0.jpg") << "thumbnail";
        }
    }
    return series;
}

// Two archives of the same 10,000 exams, one for each side, and the peer's
// own connection to the second.
class DeletionBenchArchives
{
public:
    DeletionBenchArchives()
    {
        const std::string ours = Ours();
        {
            UPatientArchives archive(ours.c_str(), true, nullptr);
            for (int n = 0; n < kExams; ++n)
                StoreBenchExam(archive, n, false);
        }
        std::filesystem::copy(ours, Peer(), std::filesystem::copy_options::recursive);
        m_pOurs = std::make_unique<UPatientArchives>(ours.c_str(), false, nullptr);
        m_pPeerArchive = std::make_unique<UPatientArchives>(Peer().c_str(), false, nullptr);
        sqlite3_open((Peer() + "/" + UPatientArchives::s_szDBFileName).c_str(), &m_pPeer);
        sqlite3_busy_timeout(m_pPeer, 30000);
        sqlite3_exec(m_pPeer, "PRAGMA secure_delete=ON; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    }
    ~DeletionBenchArchives()
    {
        sqlite3_close(m_pPeer);
        m_pOurs.reset();
        m_pPeerArchive.reset();
    }

    std::string Ours() const { return m_Folder.Path() + "/ours"; }
    std::string Peer() const { return m_Folder.Path() + "/peer"; }
    UPatientArchives& OurArchive() { return *m_pOurs; }

    // A new exam in both archives, with its folder; its series index (the
    // same in both).
    int Replenish()
    {
        const int n = kExams + m_nAdded++;
        const int series = StoreBenchExam(*m_pOurs, n, true);
        return StoreBenchExam(*m_pPeerArchive, n, true) == series ? series : 0;
    }

    // The deletion as it ran before the rewrite, on the peer's archive: the
    // number of rows it removed.
    int64_t DeleteWithoutRewrite(int series)
    {
        const std::string s = std::to_string(series);
        const std::string patient =
            "(SELECT TAG_PatientIndex FROM SeriesTable WHERE TAG_SeriesIndex = " + s + ")";
        const std::string study = "(SELECT TAG_StudyIndex FROM SeriesTable WHERE TAG_SeriesIndex = " + s + ")";
        int patient_index = 0;
        sqlite3_stmt* read = nullptr;
        sqlite3_prepare_v2(m_pPeer, ("SELECT " + patient.substr(1, patient.size() - 2) + ";").c_str(), -1, &read,
                           nullptr);
        if (sqlite3_step(read) == SQLITE_ROW)
            patient_index = sqlite3_column_int(read, 0);
        sqlite3_finalize(read);
        const std::string sql = "BEGIN IMMEDIATE;"
                                "DELETE FROM ExamFilesTable WHERE TAG_SeriesIndex = " + s + ";"
                                "DELETE FROM SeriesExtraTable WHERE TAG_TreeID = " + s + ";"
                                "DELETE FROM StudyExtraTable WHERE TAG_TreeID = " + study + ";"
                                "DELETE FROM StudyTable WHERE TAG_StudyIndex = " + study + ";"
                                "DELETE FROM PatientLevelFilesTable WHERE TAG_PatientIndex = " + patient + ";"
                                "DELETE FROM PatientTable WHERE TAG_PatientIndex = " + patient + ";"
                                "DELETE FROM SeriesTable WHERE TAG_SeriesIndex = " + s + ";"
                                "COMMIT;"
                                "PRAGMA wal_checkpoint(TRUNCATE);";
        const int before = sqlite3_total_changes(m_pPeer);
        if (sqlite3_exec(m_pPeer, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return -1;
        const int removed = sqlite3_total_changes(m_pPeer) - before;
        const int fd = ::open((Peer() + "/" + UPatientArchives::s_szDBFileName).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0)
        {
            ::fdatasync(fd);
            ::close(fd);
        }
        std::error_code ec;
        std::filesystem::remove_all(Peer() + "/Patient" + std::to_string(patient_index), ec);
        return removed;
    }

    // The rows of one exam of the fixture: its series, study, patient and
    // two images.
    static int64_t RowsOfAnExam() { return 5; }

private:
    TempFolder m_Folder;
    std::unique_ptr<UPatientArchives> m_pOurs;
    std::unique_ptr<UPatientArchives> m_pPeerArchive;
    sqlite3* m_pPeer = nullptr;
    int m_nAdded = 0;
};

DeletionBenchArchives& BenchArchives()
{
    static DeletionBenchArchives archives;
    return archives;
}

void RunDeletions(benchmark::State& state, bool to_the_end, double goal)
{
    DeletionBenchArchives& archives = BenchArchives();
    archives.OurArchive().FinishDeletions();
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        const int series = archives.Replenish();
        // Nothing of an earlier deletion is still under way on either side.
        archives.OurArchive().FinishDeletions();
        const auto t0 = paired_bench::Clock::now();
        const bool deleted = archives.OurArchive().DeleteExam(series, true);
        if (to_the_end)
            archives.OurArchive().FinishDeletions();
        const double ours = paired_bench::SecondsSince(t0);
        const auto t1 = paired_bench::Clock::now();
        const int64_t peer = archives.DeleteWithoutRewrite(series);
        const double theirs = paired_bench::SecondsSince(t1);
        if (!deleted || peer != DeletionBenchArchives::RowsOfAnExam())
        {
            state.SkipWithError("the two sides disagree");
            return;
        }
        totals.Add(state, ours, theirs);
    }
    paired_bench::Report(state, "archive", "no_rewrite", totals, goal);
}

void BM_DeleteExamWaitVsWithoutRewrite(benchmark::State& state)
{
    RunDeletions(state, false, 1.0);
}

void BM_DeleteExamWithRewriteVsWithout(benchmark::State& state)
{
    RunDeletions(state, true, 0);
}
} // namespace

BENCHMARK(BM_DeleteExamWaitVsWithoutRewrite)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteExamWithRewriteVsWithout)->UseManualTime()->Unit(benchmark::kMillisecond);
