#include "ArchiveTestSupport.h"
#include "UPatientArchives.h"

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

// Two archive objects, as the import worker and the host have, add the same
// new patient at the same moment: the archive ends with one patient, one
// study and one series, and both records name them.
TEST(PatientArchivesConcurrency, TwoArchivesAddingOneNewPatientMakeOnePatient)
{
    TempFolder folder;
    UPatientArchives first(folder.Path().c_str(), true, nullptr);
    UPatientArchives second(folder.Path().c_str(), true, nullptr);
    ASSERT_TRUE(first.IsOpen());
    ASSERT_TRUE(second.IsOpen());
    constexpr int kRounds = 25;
    for (int round = 0; round < kRounds; ++round) {
        const std::string id = "R" + std::to_string(round);
        UPatientInfo a = MakePatientInfo(id, id + ".1", id + ".1.1");
        UPatientInfo b = a;
        bool saved_a = false;
        bool saved_b = false;
        std::latch start(2);
        std::thread ta([&]() {
            start.arrive_and_wait();
            saved_a = first.SavePatientInfo(a, nullptr, nullptr);
        });
        std::thread tb([&]() {
            start.arrive_and_wait();
            saved_b = second.SavePatientInfo(b, nullptr, nullptr);
        });
        ta.join();
        tb.join();
        ASSERT_TRUE(saved_a) << id;
        ASSERT_TRUE(saved_b) << id;
        EXPECT_EQ(a.m_BasicInfo.m_nPatientIndex, b.m_BasicInfo.m_nPatientIndex) << id;
        EXPECT_EQ(a.m_StudyInfo.m_nStudyIndex, b.m_StudyInfo.m_nStudyIndex) << id;
        EXPECT_EQ(a.m_SeriesInfo.m_nSeriesIndex, b.m_SeriesInfo.m_nSeriesIndex) << id;
    }
    const std::string db = first.GetDBFilePath();
    const std::string n = std::to_string(kRounds);
    EXPECT_EQ(Sql(db, "SELECT COUNT(*), COUNT(DISTINCT TAG_PatientID) FROM PatientTable;"), n + "|" + n + "\n");
    EXPECT_EQ(Sql(db, "SELECT COUNT(*) FROM StudyTable;"), n + "\n");
    EXPECT_EQ(Sql(db, "SELECT COUNT(*) FROM SeriesTable;"), n + "\n");
    EXPECT_EQ(Sql(db, "PRAGMA integrity_check;"), "ok\n");
}

// One archive object shared by several threads (the host archive serves the
// host's threads and the service thread): every call completes, none is lost.
TEST(PatientArchivesConcurrency, OneArchiveServesSeveralThreads)
{
    TempFolder folder;
    UPatientArchives archive(folder.Path().c_str(), true, nullptr);
    ASSERT_TRUE(archive.IsOpen());
    constexpr int kThreads = 4;
    constexpr int kFiles = 20;
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t]() {
            start.arrive_and_wait();
            const std::string id = "T" + std::to_string(t);
            UPatientInfo info = MakePatientInfo(id, id + ".1", id + ".1.1");
            if (!archive.SavePatientInfo(info, nullptr, nullptr)) {
                ++failures[t];
                return;
            }
            for (int f = 0; f < kFiles; ++f) {
                UExamFilesInfo file = MakeExamFile(info.m_SeriesInfo.m_nSeriesIndex, id + "." + std::to_string(f));
                if (!archive.SaveExamFile(file))
                    ++failures[t];
                char path[256];
                if (!archive.GetExamFullPath(info.m_SeriesInfo.m_nSeriesIndex, path, sizeof(path)))
                    ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
    EXPECT_EQ(Sql(archive.GetDBFilePath(),
                  "SELECT COUNT(*), COUNT(DISTINCT TAG_ExamFileIndex), MIN(TAG_ExamFileIndex) FROM ExamFilesTable;"),
              std::to_string(kThreads * kFiles) + "|" + std::to_string(kThreads * kFiles) + "|1\n");
}

} // namespace

// A reader that shows the archive (the launcher's exam list) learns that
// another connection changed it: the data version moves with each commit of
// another archive object or another program (sqlite3), never with the
// reader's own, and stays while nobody writes.
TEST(PatientArchivesConcurrency, DataVersionMovesForTheCommitsOfOthersAlone)
{
    TempFolder folder;
    UPatientArchives reader(folder.Path().c_str(), true, nullptr);
    UPatientArchives writer(folder.Path().c_str(), true, nullptr);
    ASSERT_TRUE(reader.IsOpen());
    ASSERT_TRUE(writer.IsOpen());
    const std::int64_t start = reader.DataVersion();
    ASSERT_GE(start, 0);
    EXPECT_EQ(reader.DataVersion(), start) << "nobody wrote";

    UPatientInfo own = MakePatientInfo("OWN", "OWN.1", "OWN.1.1");
    ASSERT_TRUE(reader.SavePatientInfo(own, nullptr, nullptr));
    EXPECT_EQ(reader.DataVersion(), start) << "the reader's own commit";

    UPatientInfo other = MakePatientInfo("OTHER", "OTHER.1", "OTHER.1.1");
    ASSERT_TRUE(writer.SavePatientInfo(other, nullptr, nullptr));
    const std::int64_t afterWriter = reader.DataVersion();
    EXPECT_NE(afterWriter, start) << "another archive object's commit";
    EXPECT_EQ(reader.DataVersion(), afterWriter);

    EXPECT_EQ(Sql(reader.GetDBFilePath(), "UPDATE PatientTable SET TAG_Name = 'Doe' WHERE TAG_PatientID = "
                                          "'OTHER'; SELECT changes();"),
              "1\n");
    EXPECT_NE(reader.DataVersion(), afterWriter) << "another program's commit";
}

TEST(PatientArchivesConcurrency, DataVersionOfAnArchiveNotOpenIsNone)
{
    TempFolder folder;
    UPatientArchives closed((folder.Path() + "/missing").c_str(), false, nullptr);
    ASSERT_FALSE(closed.IsOpen());
    EXPECT_EQ(closed.DataVersion(), -1);
}
