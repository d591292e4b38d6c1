// Delete Exam on an archive of 10,000 exams (two images each, each exam its
// own patient), against the deletion as the archive ran it before the
// database file's rewrite: on a copy of the same archive, through a
// connection the archive opens as its own (the same file system, pragmas
// and wait for locks), the exam's rows removed with the record of its
// folder in one transaction, the commit synced, the folder removed, its
// record cleared, and the journal emptied (wal_checkpoint(TRUNCATE), waiting
// at most the archive's journal wait for readers) on the caller's thread.
//
// BM_DeleteExamWaitVsBefore times what the user waits for: the deletion's
// call, every earlier deletion's rewrite finished before each side starts.
// Goal: no longer than before (ratio >= 1).
// BM_DeleteCheckedExamsWaitVsBefore times five checked exams deleted one
// after the other, as the exam table deletes them, from the first call to
// the last return: the rewrite after each deletion runs meanwhile. Goal:
// no longer than before (ratio >= 1).
// BM_DeleteExamWithRewriteVsBefore times the deletion and its rewrite to
// the end (FinishDeletions): what the rewrite costs, kept for the record.

#include "PairedBench.h"
#include "SqliteFileTestSupport.h"
#include "UDBManage.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBStatement.h"
#include "UDBValuePair.h"
#include "UPatientArchives.h"
#include "UPatientInfo.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr int kExams = 10000;
constexpr int kChecked = 5;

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

// Stores an exam of its own patient with two images, with their files and
// folders of side files when `files`; its series index.
int StoreBenchExam(UPatientArchives& archive, int n, bool files)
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
        if (files)
        {
            std::filesystem::create_directories(std::string(exam) + "/" + file.m_strFolderName);
            std::ofstream(std::string(exam) + "/" + file.m_strFileName) << "image";
            std::ofstream(std::string(exam) + "/" + file.m_strFolderName + "/0.jpg") << "thumbnail";
        }
    }
    return series;
}

// The deletion of one exam with its files as the archive ran it before the
// rewrite, on a connection of its own to the archive's file.
class DeletionBeforeRewrite
{
public:
    explicit DeletionBeforeRewrite(const std::string& folder)
        : m_strFolder(folder), m_strDb(folder + "/" + UPatientArchives::s_szDBFileName)
    {
        m_bOpen = UPatientArchives::OpenConnection(m_Session, m_strDb);
    }

    // True when the exam's rows and folder went and the journal is empty.
    bool Delete(int series)
    {
        if (!m_bOpen || !m_Session.StartImmediateTransaction())
            return false;
        int patient = 0;
        int study = 0;
        int pending = 0;
        std::string folder;
        const UDBValuePair series_value("TAG_SeriesIndex", series);
        bool ok = Step("SELECT TAG_PatientIndex, TAG_StudyIndex FROM SeriesTable WHERE TAG_SeriesIndex = ?1;",
                       {series_value}, &patient, &study) &&
                  patient > 0 && Step("DELETE FROM ExamFilesTable WHERE TAG_SeriesIndex = ?1;", {series_value}) &&
                  Step("DELETE FROM SeriesExtraTable WHERE TAG_TreeID = ?1;", {series_value}) &&
                  Step("DELETE FROM SeriesTable WHERE TAG_SeriesIndex = ?1;", {series_value});
        int left = 0;
        const UDBValuePair study_value("TAG_StudyIndex", study);
        ok = ok && Step("SELECT TAG_SeriesIndex FROM SeriesTable WHERE TAG_StudyIndex = ?1;", {study_value}, &left);
        if (ok && left == 0)
            ok = Step("DELETE FROM StudyExtraTable WHERE TAG_TreeID = ?1;", {study_value}) &&
                 Step("DELETE FROM StudyTable WHERE TAG_StudyIndex = ?1;", {study_value});
        left = 0;
        const UDBValuePair patient_value("TAG_PatientIndex", patient);
        ok = ok && Step("SELECT TAG_StudyIndex FROM StudyTable WHERE TAG_PatientIndex = ?1;", {patient_value}, &left);
        if (ok && left == 0)
        {
            ok = Step("DELETE FROM PatientTable WHERE TAG_PatientIndex = ?1;", {patient_value});
            folder = m_strFolder + "/" + UPatientArchives::s_szPatientFolderPrefix + std::to_string(patient);
        }
        else
        {
            folder = m_strFolder + "/" + UPatientArchives::s_szPatientFolderPrefix + std::to_string(patient) + "/" +
                     UPatientArchives::s_szExamFolderPrefix + std::to_string(series);
        }
        ok = ok && Step("INSERT INTO PendingRemovalTable (TAG_PatientIndex, TAG_SeriesIndex) VALUES (?1, ?2);",
                        {patient_value, UDBValuePair("TAG_SeriesIndex", left == 0 ? 0 : series)});
        pending = static_cast<int>(m_Session.LastInsertRowId());
        if (!ok)
        {
            m_Session.RollBack();
            return false;
        }
        if (!m_Session.CommitTransaction())
            return false;
        // The commit synced (the log, and its folder once) before the folder goes.
        if (!SyncPath(m_strDb + "-wal", O_RDONLY) ||
            (!m_bFolderSynced && !(m_bFolderSynced = SyncPath(m_strFolder, O_RDONLY | O_DIRECTORY))))
            return false;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        if (ec || !Step("DELETE FROM PendingRemovalTable WHERE TAG_RemovalIndex = ?1;",
                        {UDBValuePair("TAG_RemovalIndex", pending)}))
            return false;
        // The journal emptied where the user waits.
        m_Session.GetDBManage()->SetBusyTimeout(UPatientArchives::s_nJournalWaitMs);
        int busy = -1;
        const bool emptied = Step("PRAGMA wal_checkpoint(TRUNCATE);", {}, &busy) && busy == 0;
        m_Session.GetDBManage()->SetBusyTimeout(UPatientArchives::s_nBusyTimeoutMs);
        return emptied;
    }

private:
    // Runs one statement with the values bound by position; the first row's
    // first two columns go to `first` and `second`.
    bool Step(const char* sql, const std::vector<UDBValuePair>& values, int* first = nullptr, int* second = nullptr)
    {
        UDBManage* manage = m_Session.GetDBManage();
        m_Session.ErrorCode();
        UDBStatement* statement = manage->CompileStatement(sql, -1, false);
        if (statement == nullptr)
            return false;
        bool ok = values.empty() ||
                  m_Session.PrepareStmt(statement, values.data(), static_cast<std::int32_t>(values.size()));
        if (ok)
        {
            UDBRecordSet* rows = statement->Execute();
            if (rows != nullptr && !rows->AtEnd())
            {
                if (first != nullptr)
                    *first = rows->ReadInt(0, 0);
                if (second != nullptr)
                    *second = rows->ReadInt(1, 0);
            }
        }
        manage->Finalize();
        return m_Session.ErrorCode() == 0 && ok;
    }

    static bool SyncPath(const std::string& path, int flags)
    {
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool synced = ::fdatasync(fd) == 0;
        return ::close(fd) == 0 && synced;
    }

    std::string m_strFolder;
    std::string m_strDb;
    UDBSession m_Session;
    bool m_bOpen = false;
    bool m_bFolderSynced = false;
};

// Two archives of the same 10,000 exams, one for each side.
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
        m_pBefore = std::make_unique<DeletionBeforeRewrite>(Peer());
    }

    std::string Ours() const { return m_Folder.Path() + "/ours"; }
    std::string Peer() const { return m_Folder.Path() + "/peer"; }
    UPatientArchives& OurArchive() { return *m_pOurs; }
    DeletionBeforeRewrite& Before() { return *m_pBefore; }

    // Writes back everything the file system holds for the archives (what
    // the exams added left, or the other side's removals), so that neither
    // side's first sync pays for the other's writes.
    void Settle() const
    {
        const int fd = ::open(m_Folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
        {
            ::syncfs(fd);
            ::close(fd);
        }
    }

    // A new exam in both archives, with its files; its series index (the
    // same in both) and its number.
    int Replenish(int& n)
    {
        n = kExams + m_nAdded++;
        const int series = StoreBenchExam(*m_pOurs, n, true);
        return StoreBenchExam(*m_pPeerArchive, n, true) == series ? series : 0;
    }

    // Both sides removed the exam's patient, rows and folder.
    bool BothDeleted(int n)
    {
        const std::string id = BenchPatient(n).m_BasicInfo.m_strPatientID;
        return m_pOurs->GetPatientIndexByID(id.c_str()) == 0 && m_pPeerArchive->GetPatientIndexByID(id.c_str()) == 0;
    }

private:
    TempFolder m_Folder;
    std::unique_ptr<UPatientArchives> m_pOurs;
    std::unique_ptr<UPatientArchives> m_pPeerArchive;
    std::unique_ptr<DeletionBeforeRewrite> m_pBefore;
    int m_nAdded = 0;
};

DeletionBenchArchives& BenchArchives()
{
    static DeletionBenchArchives archives;
    return archives;
}

// Deletes `count` new exams on each side per iteration, one call each. With
// `to_the_end` our side's time runs until the rewrite has finished.
void RunDeletions(benchmark::State& state, int count, bool to_the_end, double goal)
{
    DeletionBenchArchives& archives = BenchArchives();
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        std::vector<int> series;
        std::vector<int> numbers;
        for (int i = 0; i < count; ++i)
        {
            int n = 0;
            series.push_back(archives.Replenish(n));
            numbers.push_back(n);
        }
        // Nothing of an earlier deletion is still under way on either side.
        archives.OurArchive().FinishDeletions();
        archives.Settle();
        bool deleted = true;
        const auto t0 = paired_bench::Clock::now();
        for (int s : series)
            deleted = archives.OurArchive().DeleteExam(s, true) && deleted;
        if (to_the_end)
            deleted = archives.OurArchive().FinishDeletions() && deleted;
        const double ours = paired_bench::SecondsSince(t0);
        // Our rewrite does not run beside the peer.
        archives.OurArchive().FinishDeletions();
        archives.Settle();
        const auto t1 = paired_bench::Clock::now();
        for (int s : series)
            deleted = archives.Before().Delete(s) && deleted;
        const double before = paired_bench::SecondsSince(t1);
        for (int n : numbers)
            deleted = archives.BothDeleted(n) && deleted;
        if (!deleted)
        {
            state.SkipWithError("a side did not delete the exam");
            return;
        }
        totals.Add(state, ours, before);
    }
    paired_bench::Report(state, "archive", "before", totals, goal);
}

void BM_DeleteExamWaitVsBefore(benchmark::State& state)
{
    RunDeletions(state, 1, false, 1.0);
}

void BM_DeleteCheckedExamsWaitVsBefore(benchmark::State& state)
{
    RunDeletions(state, kChecked, false, 1.0);
}

void BM_DeleteExamWithRewriteVsBefore(benchmark::State& state)
{
    RunDeletions(state, 1, true, 0);
}
} // namespace

BENCHMARK(BM_DeleteExamWaitVsBefore)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteCheckedExamsWaitVsBefore)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteExamWithRewriteVsBefore)->UseManualTime()->Unit(benchmark::kMillisecond);
