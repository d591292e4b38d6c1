// The connection the rewrite after a deletion works through, and what it
// meets there: it opens the file as the archive's own connection does, it
// waits for another connection's write rather than failing, and a read
// scope of the archive's own that is open when the rewrite is awaited does
// not keep the journal from being emptied.

#include "ArchiveTestSupport.h"
#include "CaptureLogOutput.h"
#include "UArchiveReadScope.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string ConnectionPragma(UDBSession& session, const std::string& pragma)
{
    UDBRecordSet* rows = session.ExecQuery(("PRAGMA " + pragma + ";").c_str());
    const std::string value = rows != nullptr ? rows->ReadString(0, "") : "";
    session.Finalize();
    return value;
}

// An archive of two exams, each its own patient with one image; the first
// is the one deleted.
struct RewriteConnectionArchive {
    TempFolder folder;
    std::unique_ptr<UPatientArchives> archive;
    int gone = 0;
    int kept = 0;
    const std::vector<std::string> gone_ids = {"PAT-RWC-GONE", "Rwcgone^Pat", "1.2.999.8812.1", "1.2.999.8812.1.1",
                                               "1.2.999.8812.1.1.5"};

    RewriteConnectionArchive()
    {
        archive = std::make_unique<UPatientArchives>(folder.Path().c_str(), true, nullptr);
        UPatientInfo first = MakePatientInfo(gone_ids[0], gone_ids[2], gone_ids[3], gone_ids[1]);
        UPatientInfo second = MakePatientInfo("PAT-RWC-KEPT", "1.2.999.8813.1", "1.2.999.8813.1.1", "Rwckept^Pat");
        EXPECT_TRUE(archive->SavePatientInfo(first, nullptr, nullptr));
        EXPECT_TRUE(archive->SavePatientInfo(second, nullptr, nullptr));
        gone = first.m_SeriesInfo.m_nSeriesIndex;
        kept = second.m_SeriesInfo.m_nSeriesIndex;
        UExamFilesInfo image = MakeExamFile(gone, gone_ids[4]);
        EXPECT_TRUE(archive->SaveExamFile(image));
    }
    std::vector<std::string> GoneIdsHeld() const
    {
        const std::vector<lock_safe_reads::FileBytes> files = lock_safe_reads::FilesBelow(folder.Path());
        std::vector<std::string> held;
        for (const std::string& id : gone_ids)
            for (const std::string& file : lock_safe_reads::Holding(files, id))
                held.push_back(id + " in " + file);
        return held;
    }
};

} // namespace

TEST(ArchiveRewriteConnection, EveryConnectionOpensTheFileAsTheArchivesOwnDoes)
{
    RewriteConnectionArchive fixture;
    UDBSession session;
    ASSERT_TRUE(UPatientArchives::OpenConnection(session, fixture.archive->GetDBFilePath()));
    EXPECT_EQ(ConnectionPragma(session, "journal_mode"), "wal");
    EXPECT_EQ(ConnectionPragma(session, "synchronous"), "1") << "NORMAL";
    EXPECT_EQ(ConnectionPragma(session, "secure_delete"), "1");
    EXPECT_EQ(ConnectionPragma(session, "temp_store"), "2") << "MEMORY";
    EXPECT_EQ(ConnectionPragma(session, "busy_timeout"), std::to_string(UPatientArchives::s_nBusyTimeoutMs));
    // It reads the archive's rows.
    EXPECT_EQ(ConnectionPragma(session, "user_version"), "5");

    // A file that is no database is refused, and says so.
    const std::string other = fixture.folder.File("other.db");
    std::ofstream(other) << std::string(4096, 'x');
    UDBSession refused;
    ScopedCaptureLog log;
    EXPECT_FALSE(UPatientArchives::OpenConnection(refused, other));
    const std::vector<CapturedLine> lines = log.LinesOf("brisk.archive");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find(other), std::string::npos) << lines[0].text;
}

// Another connection holds the write lock when the rewrite is due: the
// rewrite waits for it (the identifiers stay meanwhile), then runs.
TEST(ArchiveRewriteConnection, TheRewriteWaitsForAnotherConnectionsWrite)
{
    RewriteConnectionArchive fixture;
    ASSERT_TRUE(fixture.archive->DeleteExam(fixture.gone, true));
    UDBSession writer;
    ASSERT_TRUE(UPatientArchives::OpenConnection(writer, fixture.archive->GetDBFilePath()));
    ASSERT_TRUE(writer.StartImmediateTransaction());
    std::atomic<int> finished{-1};
    std::thread waiter([&]() { finished = fixture.archive->FinishDeletions() ? 1 : 0; });
    // While the lock is held no rewrite can have run.
    EXPECT_NE(fixture.GoneIdsHeld(), std::vector<std::string>{});
    EXPECT_EQ(finished.load(), -1);
    ASSERT_TRUE(writer.CommitTransaction());
    waiter.join();
    EXPECT_EQ(finished.load(), 1);
    EXPECT_EQ(fixture.GoneIdsHeld(), std::vector<std::string>{});
    EXPECT_GT(fixture.archive->GetPatientIndexByID("PAT-RWC-KEPT"), 0);
}

// A read scope of the archive's own is open (its snapshot taken) when the
// caller waits for the rewrite: the snapshot ends, as before a write, and
// the journal is emptied; the scope's later reads see what stays.
TEST(ArchiveRewriteConnection, AReadScopeOfTheArchivesOwnDoesNotKeepTheJournal)
{
    RewriteConnectionArchive fixture;
    ASSERT_TRUE(fixture.archive->DeleteExam(fixture.gone, true));
    {
        UArchiveReadScope scope(*fixture.archive);
        std::vector<std::int32_t> patients;
        ASSERT_TRUE(fixture.archive->GetPatientList(patients));
        ASSERT_EQ(patients.size(), 1u);
        ScopedCaptureLog log;
        EXPECT_TRUE(fixture.archive->FinishDeletions());
        EXPECT_TRUE(log.LinesOf("brisk.archive").empty());
        EXPECT_GT(fixture.archive->GetPatientIndexByID("PAT-RWC-KEPT"), 0);
    }
    EXPECT_EQ(fixture.GoneIdsHeld(), std::vector<std::string>{});
    EXPECT_EQ(std::filesystem::file_size(fixture.archive->GetDBFilePath() + "-wal"), 0u);
}
