// What a power cut could lose: the archive's commits are synced lazily (a
// killed process loses none, a cut may lose the last), so a file that only
// the archive's newest rows account for must not go before those rows are
// synced. Watched in a child: every write, sync and removal it makes, in
// order (PowerCutWatch).

#include "FiledCount.h"
#include "FilingWarmUp.h"
#include "PowerCutWatch.h"
#include "ReceivedFolderSupport.h"
#include "ScopedLargeBufPools.h"
#include "StoreSvcTestSupport.h"
#include "UArchiveToolForDcm.h"
#include "UDcmImportQueue.h"
#include "UExamFilesInfo.h"
#include "UInfoHandlerStrategy.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchives.h"
#include "UPatientArchivesManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

using namespace store_test;

// Named: the test files of a program are compiled together.
namespace archive_power_cut
{
constexpr int kFiles = 7;
constexpr int kFirstWave = 2;
constexpr auto kChildLimit = std::chrono::seconds(60);
const std::string kLog = "PatientArchive.db-wal";

std::string NameOf(int n)
{
    return "p" + std::to_string(100 + n) + ".dcm";
}

// Two patients, so that a batch stores patient rows as well as image rows.
std::vector<FixtureSpec> Specs()
{
    std::vector<FixtureSpec> specs;
    for (int n = 0; n < kFiles; ++n)
    {
        const std::string study = "1.2.826.0.1.3680043.10.543.11.0." + std::to_string(n % 2);
        specs.push_back({NameOf(n),
                         {"--patient-id", "C" + std::to_string(n % 2), "--study-uid", study, "--series-uid",
                          study + ".1", "--sop-uid", "1.2.826.0.1.3680043.10.543.11." + std::to_string(n + 1),
                          "--photometric", "RGB", "--rows", "32", "--columns", "48", "--pattern", "random", "--seed",
                          std::to_string(n)}});
    }
    return specs;
}

bool AwaitFiled(int count)
{
    return filed_count::Await(count, kChildLimit);
}

std::size_t WritesTo(const power_cut::Run& run, const std::string& ending)
{
    std::size_t n = 0;
    for (const power_cut::Event& event : run.events)
        n += event.kind == power_cut::Event::kWrite && event.path.size() >= ending.size() &&
                     event.path.compare(event.path.size() - ending.size(), ending.size(), ending) == 0
                 ? 1
                 : 0;
    return n;
}

class ArchivePowerCut : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(MakeBatch(m_Root / "sources", Specs())); }

    std::string Source(int n) const { return m_Root / ("sources/" + NameOf(n)); }

    ScopedMemoryTempDir m_Root;
    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{4 * 1024 * 1024};
    std::string m_Db = m_Root / "db";
    ScopedImportConfig m_Config{m_Db, m_Root / "temp"};
    // The received folder.
    std::string m_Landing = received_folder::Made(m_Root / "landing", m_Db);
};

// Received files filed in batches (two waves, each a batch or more) leave
// the received folder only after the rows that name their filed copies are
// synced.
TEST_F(ArchivePowerCut, ReceivedFileGoesOnlyOnceItsRowsAreSynced)
{
    for (int n = 0; n < kFiles; ++n)
        std::filesystem::copy_file(Source(n), m_Landing + "/" + NameOf(n));

    const power_cut::Run run = power_cut::WatchChild([&] {
        filed_count::Reset();
        UDcmImportQueue queue;
        queue.SetLocalDbAddedNotify(&filed_count::Filed);
        // Never taken down: the child ends with _exit.
        auto* worker = new UPatientArchiveToolForDcmThread(&queue);
        worker->start();
        for (int n = 0; n < kFirstWave; ++n)
            queue.AddReceivedFile(m_Landing + "/" + NameOf(n));
        if (!AwaitFiled(kFirstWave))
            return false;
        for (int n = kFirstWave; n < kFiles; ++n)
            queue.AddReceivedFile(m_Landing + "/" + NameOf(n));
        if (!AwaitFiled(kFiles))
            return false;
        queue.RequestStop();
        return worker->wait(static_cast<unsigned long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(kChildLimit).count()));
    });

    ASSERT_TRUE(run.bStepOk);
    EXPECT_EQ(Sql(m_Db + "/PatientArchive.db", "SELECT COUNT(*) FROM ExamFilesTable;"), std::to_string(kFiles) + "\n");
    EXPECT_EQ(received_folder::ReceivedFilesBelow(m_Landing), std::vector<std::string>{});
    // The rows went through the log, and every received file was removed
    // while the watch looked.
    EXPECT_GT(WritesTo(run, kLog), 0u);
    EXPECT_GE(power_cut::RemovalsBelow(run, m_Landing + "/"), static_cast<std::size_t>(kFiles));
    EXPECT_EQ(power_cut::RemovalsBeforeSync(run, m_Landing + "/", kLog), std::vector<std::string>{});
}

// Deleting an exam, or files of one, removes the files only after the
// deletion of their rows is synced: otherwise a cut could bring back rows
// that name removed files.
struct Deletion
{
    const char* name;
    // Deletes the filed record's files (with their rows) from the archive.
    std::function<bool(UPatientArchives&, const UExamFilesInfo&, const std::string& examFolder)> remove;
};

void PrintTo(const Deletion& deletion, std::ostream* out)
{
    *out << deletion.name;
}

class ArchiveDeletionPowerCut : public ArchivePowerCut, public ::testing::WithParamInterface<Deletion>
{
};

TEST_P(ArchiveDeletionPowerCut, FilesGoOnlyOnceTheDeletionIsSynced)
{
    const std::string exam = m_Db + "/Patient1/Exam1";
    const power_cut::Run run = power_cut::WatchChild([&] {
        UPatientArchivesManager* manager = UPatientArchivesManager::GetInstance();
        UPatientArchives* archive =
            manager->OpenPatientArchive(nullptr, nullptr, true, UDefaultInfoHandlerStartegy::m_pStrategy);
        if (archive == nullptr)
            return false;
        UExamFilesInfo record;
        const bool done = UArchiveToolForDcm::SaveDcm(nullptr, Source(0).c_str(), &record, archive) &&
                          record.m_nPatientIndex == 1 && record.m_nSeriesIndex == 1 &&
                          GetParam().remove(*archive, record, exam);
        manager->ReleaseArchive(archive);
        return done;
    });

    ASSERT_TRUE(run.bStepOk);
    EXPECT_EQ(Sql(m_Db + "/PatientArchive.db", "SELECT COUNT(*) FROM ExamFilesTable;"), "0\n");
    EXPECT_FALSE(std::filesystem::exists(exam + "/1.2.826.0.1.3680043.10.543.11.1.DCM"));
    EXPECT_GT(WritesTo(run, kLog), 0u);
    EXPECT_GT(power_cut::RemovalsBelow(run, exam + "/"), 0u);
    EXPECT_EQ(power_cut::RemovalsBeforeSync(run, m_Db + "/Patient1", kLog), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Deletions, ArchiveDeletionPowerCut,
    ::testing::Values(Deletion{"Exam",
                               [](UPatientArchives& archive, const UExamFilesInfo& record, const std::string&) {
                                   return archive.DeleteExamList({record.m_nSeriesIndex}, true, nullptr);
                               }},
                      Deletion{"ExamFile",
                               [](UPatientArchives& archive, const UExamFilesInfo& record, const std::string& exam) {
                                   return archive.DeleteExamFile(record.m_nSeriesIndex,
                                                                 {exam + "/" + record.m_strFileName}, true, nullptr);
                               }}),
    [](const ::testing::TestParamInfo<Deletion>& info) { return std::string(info.param.name); });
} // namespace archive_power_cut
