// What a deletion leaves in the archive's files: read as bytes, neither the
// database nor its journals (-wal, -shm) hold an identifier of a deleted exam
// or image, while what stays reads back whole, also through sqlite3; and a
// journal that another connection keeps from being emptied is logged and
// emptied at the next deletion or when the archive closes.

#include "ArchiveTestSupport.h"
#include "CaptureLogOutput.h"
#include "UArchiveReadScope.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

// The files below the folder whose bytes hold the text, by their names
// relative to the folder.
std::vector<std::string> FilesHolding(const std::string& folder, const std::string& text)
{
    std::vector<std::string> holding;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::vector<unsigned char> bytes = ReadBytes(entry.path().string());
        if (std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end())
            holding.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    std::sort(holding.begin(), holding.end());
    return holding;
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
    for (const std::string& id : gone.All())
        EXPECT_FALSE(FilesHolding(folder.Path(), id).empty()) << id;

    ASSERT_TRUE(archive.DeleteExam(gone_series, true));
    for (const std::string& id : gone.All())
        EXPECT_EQ(FilesHolding(folder.Path(), id), std::vector<std::string>{}) << id;
    EXPECT_EQ(std::filesystem::file_size(WalOf(archive)), 0u);

    char exam[UPatientArchives::s_nExamPathBufferSize];
    ASSERT_TRUE(archive.GetExamFullPath(kept_series, exam, sizeof(exam)));
    ASSERT_TRUE(archive.DeleteExamFile(kept_series, {std::string(exam) + "/" + dropped + ".DCM"}, true, nullptr));
    EXPECT_EQ(FilesHolding(folder.Path(), dropped), std::vector<std::string>{});
    EXPECT_EQ(std::filesystem::file_size(WalOf(archive)), 0u);

    // The kept exam, whole: in the database file itself, for the archive and
    // for sqlite3.
    for (const std::string& id : kept.All())
        EXPECT_EQ(FilesHolding(folder.Path(), id), std::vector<std::string>{UPatientArchives::s_szDBFileName})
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
// as the exam browser's queries do) keeps it from being emptied: the
// deletion still succeeds, a line says why the journal still holds it, and
// once the reader has left, the next deletion or the close empties it while
// the reader's connection stays open.
TEST(DeletedExamTrace, AJournalAnotherConnectionKeepsIsEmptiedAtTheNextDeletionOrAtTheClose)
{
    for (const bool at_close : {false, true}) {
        SCOPED_TRACE(at_close ? "at the close" : "at the next deletion");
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

        auto scope = std::make_unique<UArchiveReadScope>(reader);
        std::vector<std::int32_t> patients;
        ASSERT_TRUE(reader.GetPatientList(patients));
        ASSERT_EQ(patients.size(), 3u);
        {
            ScopedCaptureLog log;
            ASSERT_TRUE(archive->DeleteExam(gone_series, true));
            const std::vector<CapturedLine> lines = log.LinesOf("brisk.archive");
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, "Error");
            EXPECT_EQ(lines[0].text.rfind("UPatientArchives, the journal of " + archive->GetDBFilePath() +
                                              " still holds deleted records: another connection is in it (",
                                          0),
                      0u)
                << lines[0].text;
            EXPECT_NE(lines[0].text.find("it is emptied at the next deletion or when the archive closes"),
                      std::string::npos);
        }
        // The archive no longer names it; its old pages still do.
        EXPECT_EQ(archive->GetPatientIndexByID(gone.patient.c_str()), 0);
        EXPECT_NE(FilesHolding(folder.Path(), gone.image), std::vector<std::string>{});
        scope.reset();

        if (at_close) {
            archive.reset();
        } else {
            ScopedCaptureLog log;
            ASSERT_TRUE(archive->DeleteExam(next_series, true));
            EXPECT_TRUE(log.LinesOf("brisk.archive").empty());
            for (const std::string& id : next.All())
                EXPECT_EQ(FilesHolding(folder.Path(), id), std::vector<std::string>{}) << id;
        }
        for (const std::string& id : gone.All())
            EXPECT_EQ(FilesHolding(folder.Path(), id), std::vector<std::string>{}) << id;
        EXPECT_EQ(std::filesystem::file_size(wal), 0u);
        // The reader, open all along, reads what stays.
        EXPECT_GT(reader.GetPatientIndexByID(kept.patient.c_str()), 0);
        EXPECT_EQ(reader.GetPatientIndexByID(gone.patient.c_str()), 0);
    }
}
