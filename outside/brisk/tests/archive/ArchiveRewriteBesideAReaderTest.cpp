// The rewrite after deletions while another program keeps a read open on the
// archive (sqlite3 in a read transaction): the rewrite is owed once, not made
// again for each deletion, so the journal stays under twice the database
// file however many deletions come; once the reader has gone, the owed
// rewrite runs (when the caller waits for it, or by itself), the journal is
// cut back to nothing and no file of the archive holds what was deleted.

#include "ArchiveTestSupport.h"
#include "BoundedWait.h"
#include "ConversingProgram.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDeletedExams = 32;
// Rows of a kept exam that make the database file a few megabytes.
constexpr int kFillerFiles = 12000;

std::uintmax_t SizeOf(const std::string& path)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

// The identifiers of one deleted exam, each a text no other exam's contains.
std::vector<std::string> HeldIdsOf(int n)
{
    const std::string tag = std::to_string(700000 + n);
    const std::string root = "1.2.826.0.1.3680043.9.7431.5." + tag;
    return {"PAT-HELD-" + tag, "Heldfamily" + tag + "^Heldgiven", root + ".1", root + ".1.3", root + ".1.3.9"};
}

// An archive of exams to delete and one kept exam whose many image rows
// make the file a few megabytes, made and closed; then a sqlite3 reader in a
// read transaction that it keeps open until Release.
class ArchiveBesideAReader {
public:
    ArchiveBesideAReader()
    {
        int kept = 0;
        {
            UPatientArchives archive(m_Folder.Path().c_str(), true, nullptr);
            EXPECT_TRUE(archive.IsOpen());
            for (int n = 0; n < kDeletedExams; ++n) {
                const std::vector<std::string> ids = HeldIdsOf(n);
                UPatientInfo info = MakePatientInfo(ids[0], ids[2], ids[3], ids[1]);
                EXPECT_TRUE(archive.SavePatientInfo(info, nullptr, nullptr));
                m_Series.push_back(info.m_SeriesInfo.m_nSeriesIndex);
                UExamFilesInfo image = MakeExamFile(info.m_SeriesInfo.m_nSeriesIndex, ids[4]);
                EXPECT_TRUE(archive.SaveExamFile(image));
            }
            UPatientInfo info = MakePatientInfo("PAT-KEPT-1", "1.2.999.61.1", "1.2.999.61.1.1", "Kept^Person");
            EXPECT_TRUE(archive.SavePatientInfo(info, nullptr, nullptr));
            kept = info.m_SeriesInfo.m_nSeriesIndex;
        }
        const std::string kept_text = std::to_string(kept);
        Sql(Db(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                      std::to_string(kFillerFiles) +
                      ") INSERT INTO ExamFilesTable (TAG_SeriesIndex, TAG_StudyIndex, TAG_PatientIndex, "
                      "TAG_FolderName, TAG_FileName) SELECT r.TAG_SeriesIndex, r.TAG_StudyIndex, r.TAG_PatientIndex, "
                      "'1.2.999.61.1.1.' || i, printf('1.2.999.61.1.1.%06d.%s.DCM', i, hex(randomblob(48))) "
                      "FROM n, SeriesTable r WHERE r.TAG_SeriesIndex = " +
                      kept_text + ";");
        m_pArchive = std::make_unique<UPatientArchives>(m_Folder.Path().c_str(), false, nullptr);
        EXPECT_TRUE(m_pArchive->IsOpen());
        // A rewrite that meets the reader gives up soon rather than after the
        // wait a user's deletion allows.
        EXPECT_TRUE(m_pArchive->SetBusyTimeoutForTesting(50));
        m_pReader = std::make_unique<ConversingProgram>(std::vector<std::string>{"sqlite3", "-batch", Db()});
        EXPECT_TRUE(m_pReader->Say("BEGIN; SELECT COUNT(*) FROM PatientTable;"));
        std::string line;
        EXPECT_TRUE(m_pReader->ReadLine(line, synctest::kMustHappenMs));
        EXPECT_EQ(line, std::to_string(kDeletedExams + 1)) << "the reader reads the archive";
    }

    UPatientArchives& Archive() { return *m_pArchive; }
    const std::vector<int>& Series() const { return m_Series; }
    std::string Db() const { return m_Folder.File(UPatientArchives::s_szDBFileName); }
    std::string Wal() const { return Db() + "-wal"; }

    // The reader ends its transaction and its program.
    void Release()
    {
        EXPECT_TRUE(m_pReader->Say("COMMIT;"));
        m_pReader->CloseInput();
        EXPECT_TRUE(m_pReader->Ended(synctest::kMustHappenMs));
        EXPECT_EQ(m_pReader->Status(), 0);
    }

    // Every identifier of the first `deleted` exams that a file of the
    // archive holds.
    std::vector<std::string> DeletedIdsHeld(int deleted) const
    {
        const std::vector<lock_safe_reads::FileBytes> files = lock_safe_reads::FilesBelow(m_Folder.Path());
        std::vector<std::string> held;
        for (int n = 0; n < deleted; ++n)
            for (const std::string& id : HeldIdsOf(n))
                for (const std::string& file : lock_safe_reads::Holding(files, id))
                    held.push_back(id + " in " + file);
        return held;
    }

private:
    TempFolder m_Folder{TempFolder::Place::Memory};
    std::vector<int> m_Series;
    std::unique_ptr<UPatientArchives> m_pArchive;
    std::unique_ptr<ConversingProgram> m_pReader;
};

} // namespace

TEST(ArchiveRewriteBesideAReader, TheJournalStaysUnderTwiceTheDatabaseAndShrinksOnceTheReaderHasGone)
{
    enum class Then { FinishDeletions, ByItself };
    struct ReaderCase {
        Then then;
        int nDeletions;
    };
    // The bound beside the reader is tried with many deletions once.
    for (const ReaderCase& c : {ReaderCase{Then::FinishDeletions, kDeletedExams}, ReaderCase{Then::ByItself, 4}}) {
        const Then then = c.then;
        SCOPED_TRACE(then == Then::FinishDeletions ? "the caller waits for the rewrite" : "the rewrite runs by itself");
        ArchiveBesideAReader fixture;
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_GT(SizeOf(fixture.Db()), 2u * 1024 * 1024) << "a multi-megabyte archive";
        std::uintmax_t largest_wal = 0;
        for (int n = 0; n < c.nDeletions; ++n) {
            ASSERT_TRUE(fixture.Archive().DeleteExam(fixture.Series()[n], true)) << n;
            // At a hand's pace: each deletion's rewrite has run (and met the
            // reader) before the next deletion.
            EXPECT_FALSE(fixture.Archive().FinishDeletions()) << n;
            largest_wal = std::max(largest_wal, SizeOf(fixture.Wal()));
            ASSERT_LT(SizeOf(fixture.Wal()), 2 * SizeOf(fixture.Db())) << "after deletion " << n;
        }
        // The reader's snapshot holds the deleted rows meanwhile.
        EXPECT_NE(fixture.DeletedIdsHeld(c.nDeletions), std::vector<std::string>{});
        fixture.Release();

        if (then == Then::FinishDeletions) {
            EXPECT_TRUE(fixture.Archive().FinishDeletions());
        } else {
            synctest::WaitUntil([&]() { return SizeOf(fixture.Wal()) == 0; },
                                "the owed rewrite runs once the reader has gone");
            EXPECT_TRUE(fixture.Archive().FinishDeletions());
        }
        EXPECT_EQ(SizeOf(fixture.Wal()), 0u) << "largest journal beside the reader: " << largest_wal;
        EXPECT_EQ(fixture.DeletedIdsHeld(c.nDeletions), std::vector<std::string>{});
        EXPECT_GT(fixture.Archive().GetPatientIndexByID("PAT-KEPT-1"), 0);
        EXPECT_EQ(fixture.Archive().GetPatientIndexByID(HeldIdsOf(0)[0].c_str()), 0);
        if (c.nDeletions < kDeletedExams) {
            EXPECT_GT(fixture.Archive().GetPatientIndexByID(HeldIdsOf(c.nDeletions)[0].c_str()), 0) << "not deleted";
        }
        EXPECT_EQ(Sql(fixture.Db(), "SELECT COUNT(*) FROM ExamFilesTable; SELECT COUNT(*) FROM PendingRemovalTable; "
                                    "PRAGMA integrity_check;"),
                  std::to_string(kFillerFiles + kDeletedExams - c.nDeletions) + "\n0\nok\n");
    }
}
