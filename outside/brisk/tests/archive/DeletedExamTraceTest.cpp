// What a deletion leaves in the archive's files: read as bytes, neither the
// database nor its journals (-wal, -shm) hold an identifier of a deleted exam
// or image, while what stays reads back whole, also through sqlite3; and a
// journal that another connection keeps from being emptied is logged and
// emptied at the next deletion, when the archive closes or at the next open.

#include "ArchiveTestSupport.h"
#include "CaptureLogOutput.h"
#include "UArchiveReadScope.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The identifiers of one exam, each a text no other exam's contains.
struct TraceIds {
    std::string patient;
    std::string name;
    std::string study;
    std::string series;
    std::string image;

    std::vector<std::string> All() const { return {patient, name, study, series, image}; }
};

TraceIds TraceIdsOf(const std::string& tag)
{
    return {"PAT-" + tag + "-4471", "Trace" + tag + "^Person", "1.2.999.4471." + tag + ".1",
            "1.2.999.4471." + tag + ".1.7", "1.2.999.4471." + tag + ".1.7.3"};
}

// Stores an exam of its own patient with one image record named by the
// image UID (and a second one, when given); its series index.
int StoreTraceExam(UPatientArchives& archive, const TraceIds& ids, const std::string& second_image = "")
{
    UPatientInfo info = MakePatientInfo(ids.patient, ids.study, ids.series, ids.name);
    EXPECT_TRUE(archive.SavePatientInfo(info, nullptr, nullptr));
    const int series = info.m_SeriesInfo.m_nSeriesIndex;
    for (const std::string& image : {ids.image, second_image}) {
        if (image.empty())
            continue;
        UExamFilesInfo file = MakeExamFile(series, image);
        EXPECT_TRUE(archive.SaveExamFile(file));
    }
    return series;
}

std::string WalOf(const UPatientArchives& archive)
{
    return archive.GetDBFilePath() + "-wal";
}

} // namespace

// Two exams; one goes, then one image of the other: no file holds what they
// named, and the rest is there for the archive and for sqlite3.
TEST(DeletedExamTrace, DeletedExamsAndImagesLeaveNoIdentifierInAnyFileOfTheArchive)
{
    TempFolder folder;
    UPatientArchives archive(folder.Path().c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    const TraceIds gone = TraceIdsOf("GONE");
    const TraceIds kept = TraceIdsOf("KEPT");
    const std::string dropped = kept.image + ".9";
    const int gone_series = StoreTraceExam(archive, gone);
    const int kept_series = StoreTraceExam(archive, kept, dropped);
    // Before: every identifier lies in a file of the archive.
    const std::vector<lock_safe_reads::FileBytes> before = lock_safe_reads::FilesBelow(folder.Path());
    for (const std::string& id : gone.All())
        EXPECT_FALSE(lock_safe_reads::Holding(before, id).empty()) << id;

    ASSERT_TRUE(archive.DeleteExam(gone_series, true));
    ASSERT_TRUE(archive.FinishDeletions());
    const std::vector<lock_safe_reads::FileBytes> after_exam = lock_safe_reads::FilesBelow(folder.Path());
    for (const std::string& id : gone.All())
        EXPECT_EQ(lock_safe_reads::Holding(after_exam, id), std::vector<std::string>{}) << id;
    EXPECT_EQ(std::filesystem::file_size(WalOf(archive)), 0u);

    char exam[UPatientArchives::s_nExamPathBufferSize];
    ASSERT_TRUE(archive.GetExamFullPath(kept_series, exam, sizeof(exam)));
    ASSERT_TRUE(archive.DeleteExamFile(kept_series, {std::string(exam) + "/" + dropped + ".DCM"}, true, nullptr));
    ASSERT_TRUE(archive.FinishDeletions());
    EXPECT_EQ(lock_safe_reads::FilesHolding(folder.Path(), dropped), std::vector<std::string>{});
    EXPECT_EQ(std::filesystem::file_size(WalOf(archive)), 0u);

    // The kept exam, whole: in the database file itself, for the archive and
    // for sqlite3.
    const std::vector<lock_safe_reads::FileBytes> after_image = lock_safe_reads::FilesBelow(folder.Path());
    for (const std::string& id : kept.All())
        EXPECT_EQ(lock_safe_reads::Holding(after_image, id), std::vector<std::string>{UPatientArchives::s_szDBFileName})
            << id;
    EXPECT_GT(archive.GetPatientIndexByID(kept.patient.c_str()), 0);
    EXPECT_EQ(archive.GetPatientIndexByID(gone.patient.c_str()), 0);
    UExamFileFilter filter;
    filter.SetSeriesIndex(kept_series);
    std::vector<UExamFilesInfo> files;
    ASSERT_TRUE(archive.GetExamFileInfoList(filter, files));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].m_strFileName, kept.image + ".DCM");
    const std::string db = archive.GetDBFilePath();
    EXPECT_EQ(Sql(db, "SELECT p.TAG_PatientID, p.TAG_Name, s.TAG_StudyUID, r.TAG_SeriesUID, f.TAG_FileName "
                      "FROM PatientTable p JOIN StudyTable s ON s.TAG_PatientIndex = p.TAG_PatientIndex "
                      "JOIN SeriesTable r ON r.TAG_StudyIndex = s.TAG_StudyIndex "
                      "JOIN ExamFilesTable f ON f.TAG_SeriesIndex = r.TAG_SeriesIndex;"),
              kept.patient + "|" + kept.name + "|" + kept.study + "|" + kept.series + "|" + kept.image + ".DCM\n");
    EXPECT_EQ(Sql(db, "PRAGMA integrity_check;"), "ok\n");
}

// Another connection in the journal (a read scope that holds its snapshot,
// as the exam browser's queries do) keeps the rewrite after a deletion from
// emptying it: the deletion still succeeds, a line says why the journal
// still holds it, and once the reader has left, the next deletion, the
// close or (when the reader stayed past the close, which says so too) the
// next open empties it while the reader's connection stays open.
TEST(DeletedExamTrace, AJournalAnotherConnectionKeepsIsEmptiedAtTheNextDeletionTheCloseOrTheNextOpen)
{
    enum class Then { NextDeletion, Close, NextOpen };
    for (const Then then : {Then::NextDeletion, Then::Close, Then::NextOpen}) {
        SCOPED_TRACE(then == Then::NextDeletion ? "at the next deletion"
                                                : (then == Then::Close ? "at the close" : "at the next open"));
        TempFolder folder;
        auto archive = std::make_unique<UPatientArchives>(folder.Path().c_str(), true, nullptr);
        UPatientArchives reader(folder.Path().c_str(), false, nullptr);
        ASSERT_TRUE(archive->IsOpen());
        ASSERT_TRUE(reader.IsOpen());
        const TraceIds gone = TraceIdsOf("HELD");
        const TraceIds next = TraceIdsOf("NEXT");
        const TraceIds kept = TraceIdsOf("STAYS");
        const int gone_series = StoreTraceExam(*archive, gone);
        const int next_series = StoreTraceExam(*archive, next);
        StoreTraceExam(*archive, kept);
        ASSERT_TRUE(archive->SetBusyTimeoutForTesting(50));
        const std::string wal = WalOf(*archive);
        const std::string db = archive->GetDBFilePath();
        const auto expect_held_line = [&](const std::vector<CapturedLine>& lines) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, "Error");
            EXPECT_EQ(lines[0].text.rfind("UPatientArchives, the journal of " + db +
                                              " still holds deleted records: another connection is in it (",
                                          0),
                      0u)
                << lines[0].text;
            EXPECT_NE(lines[0].text.find("it is emptied at the next deletion, when the archive closes or at the "
                                         "next open"),
                      std::string::npos)
                << lines[0].text;
        };

        auto scope = std::make_unique<UArchiveReadScope>(reader);
        std::vector<std::int32_t> patients;
        ASSERT_TRUE(reader.GetPatientList(patients));
        ASSERT_EQ(patients.size(), 3u);
        {
            ScopedCaptureLog log;
            ASSERT_TRUE(archive->DeleteExam(gone_series, true));
            EXPECT_FALSE(archive->FinishDeletions());
            expect_held_line(log.LinesOf("brisk.archive"));
        }
        // The archive no longer names it; its old pages still do.
        EXPECT_EQ(archive->GetPatientIndexByID(gone.patient.c_str()), 0);
        EXPECT_NE(lock_safe_reads::FilesHolding(folder.Path(), gone.image), std::vector<std::string>{});
        if (then == Then::NextOpen) {
            // The close tries once more, says so, and leaves the rewrite to
            // the next open.
            {
                ScopedCaptureLog log;
                archive.reset();
                expect_held_line(log.LinesOf("brisk.archive"));
            }
            EXPECT_NE(lock_safe_reads::FilesHolding(folder.Path(), gone.image), std::vector<std::string>{});
        }
        scope.reset();

        if (then == Then::NextOpen) {
            ScopedCaptureLog log;
            archive = std::make_unique<UPatientArchives>(folder.Path().c_str(), false, nullptr);
            ASSERT_TRUE(archive->IsOpen());
            EXPECT_TRUE(archive->FinishDeletions());
            EXPECT_TRUE(log.LinesOf("brisk.archive").empty());
        } else if (then == Then::Close) {
            archive.reset();
        } else {
            ScopedCaptureLog log;
            ASSERT_TRUE(archive->DeleteExam(next_series, true));
            EXPECT_TRUE(archive->FinishDeletions());
            EXPECT_TRUE(log.LinesOf("brisk.archive").empty());
            const std::vector<lock_safe_reads::FileBytes> after_next = lock_safe_reads::FilesBelow(folder.Path());
            for (const std::string& id : next.All())
                EXPECT_EQ(lock_safe_reads::Holding(after_next, id), std::vector<std::string>{}) << id;
        }
        const std::vector<lock_safe_reads::FileBytes> emptied = lock_safe_reads::FilesBelow(folder.Path());
        for (const std::string& id : gone.All())
            EXPECT_EQ(lock_safe_reads::Holding(emptied, id), std::vector<std::string>{}) << id;
        EXPECT_EQ(std::filesystem::file_size(wal), 0u);
        // The reader, open all along, reads what stays.
        EXPECT_GT(reader.GetPatientIndexByID(kept.patient.c_str()), 0);
        EXPECT_EQ(reader.GetPatientIndexByID(gone.patient.c_str()), 0);
        // Nothing is left owed.
        EXPECT_EQ(Sql(db, "SELECT COUNT(*) FROM PendingRemovalTable;"), "0\n");
    }
}

namespace {

// Identifiers as long as real ones, so that index pages hold few of them and
// the deletions rebalance them often.
TraceIds LongTraceIdsOf(int n)
{
    const std::string tag = std::to_string(100000 + n);
    const std::string root = "1.2.826.0.1.3680043.9.7431.1." + tag;
    return {"PAT-" + tag + "-20240506-0731", "Tracefamily" + tag + "^Tracegiven" + tag, root + ".1",
            root + ".1.3.1", root + ".1.3.1.77.1"};
}

} // namespace

// Two hundred Delete Exams, one after the other, beside a second program
// reading the archive (its reads in scopes that sometimes span several
// deletions, so that some rewrites cannot empty the journal): afterwards no
// file of the archive holds a deleted exam's patient ID, name, study, series
// or image UID, and the exams that stay read back whole, through the archive
// and through sqlite3.
TEST(DeletedExamTrace, TwoHundredDeletionsBesideAReaderLeaveNoIdentifierOfThem)
{
    TempFolder folder;
    UPatientArchives archive(folder.Path().c_str(), true, nullptr);
    UPatientArchives reader(folder.Path().c_str(), false, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    ASSERT_TRUE(reader.IsOpen());
    // A rewrite that meets the reader gives up soon rather than after the
    // wait a user's deletion allows.
    ASSERT_TRUE(archive.SetBusyTimeoutForTesting(50));
    constexpr int kExams = 240;
    constexpr int kDeleted = 200;
    std::vector<TraceIds> ids;
    std::vector<int> series;
    for (int n = 0; n < kExams; ++n) {
        ids.push_back(LongTraceIdsOf(n));
        series.push_back(StoreTraceExam(archive, ids.back(), ids.back().image + ".2"));
    }
    // Deleted in an order that takes rows from everywhere in the tables; the
    // exams left are every sixth.
    std::vector<int> order;
    for (int n = 0; n < kExams; ++n)
        if (n % 6 != 5)
            order.push_back(n);
    ASSERT_EQ(static_cast<int>(order.size()), kDeleted);
    std::rotate(order.begin(), order.begin() + 77, order.end());
    std::reverse(order.begin() + 50, order.end());

    std::unique_ptr<UArchiveReadScope> scope;
    for (int i = 0; i < kDeleted; ++i) {
        if (i % 10 == 0)
            scope = std::make_unique<UArchiveReadScope>(reader);
        std::vector<std::int32_t> patients;
        ASSERT_TRUE(reader.GetPatientList(patients));
        std::vector<UExamFilesInfo> files;
        ASSERT_TRUE(reader.GetExamFileInfoList(UExamFileFilter(series[order[i]]), files));
        if (i % 10 == 3)
            scope.reset();
        ASSERT_TRUE(archive.DeleteExam(series[order[i]], true)) << i;
        // At a hand's pace: the rewrite has run before the next deletion.
        archive.FinishDeletions();
    }
    scope.reset();
    ASSERT_TRUE(archive.FinishDeletions());

    const std::vector<lock_safe_reads::FileBytes> files = lock_safe_reads::FilesBelow(folder.Path());
    std::vector<std::string> held;
    for (int n : order)
        for (const std::string& id : ids[n].All())
            for (const std::string& name : lock_safe_reads::Holding(files, id))
                held.push_back(id + " in " + name);
    EXPECT_EQ(held, std::vector<std::string>{});

    std::string expected;
    for (int n = 5; n < kExams; n += 6) {
        const TraceIds& kept = ids[n];
        expected += kept.patient + "|" + kept.name + "|" + kept.study + "|" + kept.series + "|" + kept.image +
                    ".DCM," + kept.image + ".2.DCM\n";
        const std::int32_t patient = reader.GetPatientIndexByID(kept.patient.c_str());
        UPatientBasicInfo basic;
        ASSERT_TRUE(reader.GetPatientBasicInfo(patient, basic)) << kept.patient;
        EXPECT_EQ(basic.m_strName, kept.name);
        std::vector<UExamFilesInfo> images;
        ASSERT_TRUE(reader.GetExamFileInfoList(UExamFileFilter(series[n]), images));
        ASSERT_EQ(images.size(), 2u);
        EXPECT_EQ(images[0].m_strFileName, kept.image + ".DCM");
        EXPECT_EQ(images[1].m_strFileName, kept.image + ".2.DCM");
        EXPECT_EQ(images[1].m_nFileSize, 5000000000LL);
    }
    EXPECT_EQ(Sql(archive.GetDBFilePath(),
                  "SELECT p.TAG_PatientID, p.TAG_Name, s.TAG_StudyUID, r.TAG_SeriesUID, "
                  "(SELECT group_concat(TAG_FileName, ',') FROM (SELECT TAG_FileName FROM ExamFilesTable f "
                  "WHERE f.TAG_SeriesIndex = r.TAG_SeriesIndex ORDER BY TAG_ExamFileIndex)) "
                  "FROM PatientTable p JOIN StudyTable s ON s.TAG_PatientIndex = p.TAG_PatientIndex "
                  "JOIN SeriesTable r ON r.TAG_StudyIndex = s.TAG_StudyIndex ORDER BY r.TAG_SeriesIndex;"),
              expected);
    EXPECT_EQ(Sql(archive.GetDBFilePath(), "PRAGMA integrity_check; PRAGMA journal_mode;"), "ok\nwal\n");
}

namespace {

// Writes the text into the unused part of a b-tree leaf page of the closed
// database file (between its cell pointers and its cells), where the engine
// leaves copies of cells it moved when it rebalanced a page: the rows read
// the same, and only the file's bytes hold the text. False when no page has
// room.
bool PlantInAPagesUnusedPart(const std::string& db_file, const std::string& text)
{
    std::vector<unsigned char> bytes = ReadBytes(db_file);
    if (bytes.size() < 100)
        return false;
    std::size_t page_size = (static_cast<std::size_t>(bytes[16]) << 8) | bytes[17];
    if (page_size == 1)
        page_size = 65536;
    for (std::size_t page = 0; page_size > 0 && (page + 1) * page_size <= bytes.size(); ++page) {
        const std::size_t start = page * page_size;
        const std::size_t header = start + (page == 0 ? 100 : 0);
        const unsigned char kind = bytes[header];
        // Leaf pages of tables (13) and indexes (10): an 8-byte header.
        if (kind != 13 && kind != 10)
            continue;
        const std::size_t cells = (static_cast<std::size_t>(bytes[header + 3]) << 8) | bytes[header + 4];
        std::size_t content = (static_cast<std::size_t>(bytes[header + 5]) << 8) | bytes[header + 6];
        if (content == 0)
            content = 65536;
        const std::size_t gap_begin = header + 8 + 2 * cells;
        const std::size_t gap_end = start + content;
        if (gap_end <= gap_begin || gap_end - gap_begin < text.size() + 16)
            continue;
        std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(gap_begin + 8));
        std::ofstream(db_file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return true;
    }
    return false;
}

} // namespace

// A deleted image's name left in the unused part of a page, as the engine
// leaves copies of cells it moved, where secure deletion does not reach: the
// rewrite after the next deletion takes it, and the archive still reads
// whole.
TEST(DeletedExamTrace, ACopyInTheUnusedPartOfAPageGoesWithTheRewriteAfterADeletion)
{
    TempFolder folder;
    const TraceIds gone = TraceIdsOf("GAP");
    const TraceIds kept = TraceIdsOf("GAPKEPT");
    int gone_series = 0;
    {
        UPatientArchives archive(folder.Path().c_str(), true, nullptr);
        ASSERT_TRUE(archive.IsOpen());
        gone_series = StoreTraceExam(archive, gone);
        StoreTraceExam(archive, kept);
    }
    const std::string db = folder.File(UPatientArchives::s_szDBFileName);
    const std::string copy = gone.image + ".copy-from-a-rebalance";
    ASSERT_TRUE(PlantInAPagesUnusedPart(db, copy));
    ASSERT_EQ(Sql(db, "PRAGMA integrity_check;"), "ok\n");
    ASSERT_EQ(lock_safe_reads::FilesHolding(folder.Path(), copy),
              std::vector<std::string>{UPatientArchives::s_szDBFileName});

    UPatientArchives archive(folder.Path().c_str(), false, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    ASSERT_TRUE(archive.DeleteExam(gone_series, true));
    ASSERT_TRUE(archive.FinishDeletions());
    const std::vector<lock_safe_reads::FileBytes> after = lock_safe_reads::FilesBelow(folder.Path());
    EXPECT_EQ(lock_safe_reads::Holding(after, copy), std::vector<std::string>{});
    for (const std::string& id : gone.All())
        EXPECT_EQ(lock_safe_reads::Holding(after, id), std::vector<std::string>{}) << id;
    EXPECT_GT(archive.GetPatientIndexByID(kept.patient.c_str()), 0);
    EXPECT_EQ(Sql(db, "SELECT COUNT(*) FROM ExamFilesTable; PRAGMA integrity_check; PRAGMA journal_mode;"),
              "1\nok\nwal\n");
}
