// What the launcher's exam browser asks of the archive: the exam record's
// table fields, the label masks of both filters and the file listing by
// series, each checked against what sqlite3 reads from the file.

#include "ArchiveTestSupport.h"
#include "UDBPropertyExp.h"
#include "UExamFileFilter.h"
#include "UExamNodeData.h"
#include "UFileInfoPair.h"
#include "UPatientArchives.h"
#include "UPatientAttributeDef.h"
#include "UPatientExamComboFilter.h"
#include "UPatientFileQueryWrapper.h"
#include "UPatientInfoQueryWrapper.h"
#include "UPatientSeriesInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Labels = UPatientAttributeDef::Labels;

// Holds an archive in a temporary folder. Exams and files go in through the archive, and the tests
// compare its query results with what sqlite3 reads from the same database file.
class ExamBrowserQueriesTest : public ::testing::Test {
protected:
    ExamBrowserQueriesTest() : m_Archive(m_Folder.Path().c_str(), true, nullptr) {}

    std::string Query(const std::string& sql) const { return Sql(m_Archive.GetDBFilePath(), sql); }

    // A new exam of its own patient; returns its series index.
    std::int32_t AddExam(const std::string& id, Labels series_labels = 0)
    {
        UPatientInfo info = MakePatientInfo(id, id + ".1", id + ".1.1");
        info.m_SeriesInfo.m_nLabels = series_labels;
        // EXPECT is used because the ASSERT macros do not compile in a function that returns a
        // value. Saving writes the new indexes back into info, which is where the returned series
        // index comes from.
        EXPECT_TRUE(m_Archive.SavePatientInfo(info, nullptr, nullptr));
        return info.m_SeriesInfo.m_nSeriesIndex;
    }

    void AddFile(std::int32_t series, const std::string& uid, Labels labels, std::int32_t type = 17)
    {
        // A failed save ends only this helper; the ASSERT does not stop the test that called it.
        // The default type 17 counts as a clip in the exam record, since only 16 is an image.
        UExamFilesInfo file = MakeExamFile(series, uid);
        file.m_nLabels = labels;
        file.m_nFileType = type;
        ASSERT_TRUE(m_Archive.SaveExamFile(file));
    }

    // The series indexes sqlite3 finds for a WHERE over the joined labels
    // `l` (the series' own or'ed with its files'), ascending, one a line.
    std::string SqliteSeries(const std::string& where) const
    {
        // SQLite has no bitwise-or aggregate, so the inner query splits the file labels into the
        // bits 1 to 64 and adds up the distinct results. Files labelled 8 and 2 give the distinct
        // values 0, 2 and 8, sum 10, which is 8 | 2. Without DISTINCT a bit held by two files
        // would count twice. coalesce turns the NULL of an exam without files into 0. A label
        // above 64 needs another row in this bit list before it can be tested.
        return Query("SELECT r.TAG_SeriesIndex FROM SeriesTable r WHERE (SELECT r.TAG_Labels | "
                     "coalesce((SELECT sum(DISTINCT f.TAG_Labels & b.v) FROM ExamFilesTable f, "
                     "(SELECT 1 AS v UNION SELECT 2 UNION SELECT 4 UNION SELECT 8 UNION SELECT 16 "
                     "UNION SELECT 32 UNION SELECT 64) b WHERE f.TAG_SeriesIndex = r.TAG_SeriesIndex), 0)) " +
                     where + " ORDER BY r.TAG_SeriesIndex;");
    }

    // Every field of an exam record, on one line.
    static std::string Describe(const UExamNodeData& node)
    {
        std::ostringstream out;
        out << node.m_nPatientIndex << "|" << node.m_nStudyIndex << "|" << node.m_nSeriesIndex << "|"
            << node.m_strPatientID << "|" << node.m_strPatientName << "|" << node.m_strFirstName << "|"
            << node.m_strLastName << "|" << node.m_strMiddleName << "|" << node.m_nGender << "|"
            << node.m_nExamType << "|" << node.m_nAge << "|" << node.m_nStudyDateTime << "|"
            << node.m_nSeriesDateTime << "|";
        for (const UDateTime* when : {&node.m_StudyDateTime, &node.m_SeriesDateTime})
            out << when->Year() << "-" << when->Month() << "-" << when->Day() << " " << when->Hour() << ":"
                << when->Minute() << ":" << when->Second() << "|";
        out << node.m_nImageCount << "|" << node.m_nClipCount;
        return out.str();
    }

    static std::string Lines(const std::vector<std::int32_t>& values)
    {
        // Follows the line format of the sqlite3 output, a newline after each value, so an empty
        // list equals a query that found no rows.
        std::ostringstream out;
        for (std::int32_t v : values)
            out << v << "\n";
        return out.str();
    }

    // The folder has to be declared before the archive: members are constructed in this order, and
    // the archive's constructor takes the folder's path. Destruction runs the other way round, so
    // the archive is gone before its folder.
    TempFolder m_Folder;
    UPatientArchives m_Archive;
};

// The record the table shows, field by field, against the rows sqlite3
// reads; images are single-frame files, clips the others.
TEST_F(ExamBrowserQueriesTest, TheExamRecordCarriesTheTableFields)
{
    UPatientInfo info = MakePatientInfo("ID-7", "7.1", "7.1.1", "Wang^Xiao^Li");
    info.m_BasicInfo.m_strFirstName = "Xiao";
    info.m_BasicInfo.m_strLastName = "Wang";
    info.m_BasicInfo.m_strMiddleName = "Li";
    info.m_BasicInfo.m_nGender = 2;
    info.m_StudyInfo.m_nAge = 44;
    info.m_SeriesInfo.m_nExamType = 8;
    ASSERT_TRUE(m_Archive.SavePatientInfo(info, nullptr, nullptr));
    const std::int32_t series = info.m_SeriesInfo.m_nSeriesIndex;
    const std::int32_t empty = AddExam("ID-8");
    // Types 16, 17, 16 and 63 give two images and two clips; 63 shows that a clip is whatever is
    // not 16, not just type 17.
    AddFile(series, "1.9.1", 0, 16);
    AddFile(series, "1.9.2", 0, 17);
    AddFile(series, "1.9.3", 0, 16);
    AddFile(series, "1.9.4", 0, 63);

    UPatientInfoQueryWrapper query(nullptr);
    query.SetPatientArchives(&m_Archive);
    UExamNodeData node;
    ASSERT_TRUE(query.GetPatientInfo(series, node));
    std::ostringstream read;
    // The fields must be streamed in the column order of the SELECT below, because the two sides
    // are compared as one line of text.
    read << node.m_strPatientID << "|" << node.m_nSeriesIndex << "|" << node.m_strFirstName << "|"
         << node.m_strLastName << "|" << node.m_strMiddleName << "|" << node.m_nGender << "|" << node.m_nExamType
         << "|" << node.m_nAge << "|" << node.m_nSeriesDateTime << "|" << node.m_nImageCount << "|"
         << node.m_nClipCount << "\n";
    EXPECT_EQ(read.str(),
              Query("SELECT p.TAG_PatientID, r.TAG_SeriesIndex, p.TAG_FirstName, p.TAG_LastName, p.TAG_MiddleName, "
                    "p.TAG_Gender, r.TAG_ExamType, s.TAG_Age, r.TAG_SeriesDateTime, "
                    "(SELECT count(*) FROM ExamFilesTable f WHERE f.TAG_SeriesIndex = r.TAG_SeriesIndex AND "
                    "f.TAG_FileType = 16), (SELECT count(*) FROM ExamFilesTable f WHERE f.TAG_SeriesIndex = "
                    "r.TAG_SeriesIndex AND f.TAG_FileType <> 16) FROM SeriesTable r JOIN StudyTable s ON "
                    "s.TAG_StudyIndex = r.TAG_StudyIndex JOIN PatientTable p ON p.TAG_PatientIndex = "
                    "r.TAG_PatientIndex WHERE r.TAG_SeriesIndex = " +
                    std::to_string(series) + ";"));
    EXPECT_EQ(node.m_nImageCount, 2);
    EXPECT_EQ(node.m_nClipCount, 2);
    EXPECT_EQ(node.m_SeriesDateTime, UDateTime(UDate(2024, 5, 6), UTime(7, 9, 0, 0)));

    UExamNodeData none;
    ASSERT_TRUE(query.GetPatientInfo(empty, none));
    EXPECT_EQ(none.m_nImageCount, 0);
    EXPECT_EQ(none.m_nClipCount, 0);

    node.Reset();
    EXPECT_EQ(node.m_nSeriesIndex, 0);
    EXPECT_TRUE(node.m_strPatientID.empty());
    EXPECT_TRUE(node.m_strFirstName.empty());
    EXPECT_EQ(node.m_nImageCount, 0);
    EXPECT_EQ(node.m_nAge, 0);
}

// The records read at once are those read one by one, in the order asked
// for, with unknown series left out and repeats kept; no archive or an
// empty question changes nothing or gives nothing.
TEST_F(ExamBrowserQueriesTest, RecordsReadAtOnceMatchThoseReadOneByOne)
{
    const std::int32_t a = AddExam("ID-A");
    const std::int32_t b = AddExam("ID-B");
    const std::int32_t c = AddExam("ID-C");
    AddFile(a, "1.8.1", 0, 16);
    AddFile(b, "1.8.2", 0, 17);
    AddFile(b, "1.8.3", 0, 16);
    UPatientInfoQueryWrapper query(&m_Archive);
    const auto describe = &ExamBrowserQueriesTest::Describe;
    // Covers the stored order, another order, an unknown index among known ones, a repeat, no
    // index at all and only an unknown one. For {b, 9999, a} both readings give b then a.
    const std::vector<std::vector<std::int32_t>> questions = {
        {a, b, c}, {c, a, b}, {b, 9999, a}, {c, c}, {}, {-1}};
    for (const std::vector<std::int32_t>& question : questions)
    {
        std::vector<std::string> one_by_one;
        for (std::int32_t series : question)
        {
            UExamNodeData node;
            if (query.GetPatientInfo(series, node))
                one_by_one.push_back(describe(node));
        }
        // Starts with two blank records so that appending would show: for the empty question the
        // list must end up empty.
        std::vector<UExamNodeData> nodes(2);
        ASSERT_TRUE(query.GetPatientInfos(question, nodes));
        std::vector<std::string> at_once;
        for (const UExamNodeData& node : nodes)
            at_once.push_back(describe(node));
        EXPECT_EQ(at_once, one_by_one) << Lines(question);
    }
    std::vector<UExamNodeData> all;
    ASSERT_TRUE(query.GetPatientInfos({a, b, c}, all));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].m_nImageCount, 1);
    EXPECT_EQ(all[1].m_nClipCount, 1);

    UPatientInfoQueryWrapper none(nullptr);
    std::vector<UExamNodeData> kept(1);
    kept[0].m_nSeriesIndex = 77;
    EXPECT_FALSE(none.GetPatientInfos({a}, kept));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].m_nSeriesIndex, 77);
}

// The records read in the order of a query are the records of the series
// the series list gives for the same filter and order, in its order (exams
// of one time included), each as read on its own; the label mask and the
// query key leave out what they leave out of the list.
TEST_F(ExamBrowserQueriesTest, RecordsInOrderAreThoseOfTheSeriesList)
{
    const auto add = [&](const std::string& id, const std::string& name, UDate day, Labels labels) {
        UPatientInfo info = MakePatientInfo(id, id + ".1", id + ".1.1", name);
        info.m_SeriesInfo.m_SeriesDateTime = UDateTime(day, UTime(9, 30, 0, 0));
        info.m_SeriesInfo.m_nLabels = labels;
        info.ConvertTimeToInt();
        EXPECT_TRUE(m_Archive.SavePatientInfo(info, nullptr, nullptr));
        return info.m_SeriesInfo.m_nSeriesIndex;
    };
    // a, b and ID-E share one date and time, so ordering by time leaves ties that both queries
    // must break alike. Joined with the files, the label sets are 32 for a, 8 for b, 2 for c, 0
    // for ID-D and 16 for ID-E.
    const std::int32_t a = add("ID-A", "Moss^Ada", UDate(2024, 5, 6), 0);
    const std::int32_t b = add("ID-B", "Hill^Ben", UDate(2024, 5, 6), 8);
    const std::int32_t c = add("ID-C", "Moss^Cyd", UDate(2025, 1, 2), 2);
    add("ID-D", "Lee^Dee", UDate(2023, 3, 4), 0);
    add("ID-E", "Ng^Eve", UDate(2024, 5, 6), 16);
    AddFile(a, "1.9.1", 32, 16);
    AddFile(b, "1.9.2", 0, 17);
    AddFile(c, "1.9.3", 2, 16);

    struct Case {
        const char* key;
        Labels mask;
        bool newest_first;
    };
    // Mask -25 is ~24 and rules out labels 8 and 16, which leaves a, c and ID-D; 32 finds a
    // through its file, and 64 finds nothing. The key moss alone finds a and c, with mask 2 only
    // c.
    const Case cases[] = {
        {nullptr, UPatientAttributeDef::AllLabels, true}, {nullptr, UPatientAttributeDef::AllLabels, false},
        {nullptr, 8, true},   {nullptr, -25, true}, {nullptr, 32, true},  {nullptr, 64, true},
        {"moss", UPatientAttributeDef::AllLabels, true},  {"moss", 2, true}, {"' OR 1=1 --", -1, true},
    };
    UPatientInfoQueryWrapper query(&m_Archive);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key != nullptr ? c.key : "-") + " " + std::to_string(c.mask));
        UPatientExamComboFilter filter;
        filter.SetLabelMask(c.mask);
        if (c.key != nullptr)
            filter.SetAllQueryKey(c.key);
        UDBPropertyExp order;
        order.SetDescOrder(UPatientArchives::s_szSeriesDateTime);
        UDBPropertyExp* chosen = c.newest_first ? &order : nullptr;
        std::vector<std::int32_t> series;
        // The series list sets the standard: reading its indexes one by one gives the expected
        // records. The loop checks that the two queries agree, not which exams ought to pass the
        // filter.
        ASSERT_TRUE(m_Archive.QuerySeriesList(&filter, series, chosen));
        std::vector<std::string> expected;
        for (std::int32_t index : series) {
            UExamNodeData node;
            ASSERT_TRUE(query.GetPatientInfo(index, node));
            expected.push_back(Describe(node));
        }
        std::vector<UExamNodeData> nodes(1);
        ASSERT_TRUE(query.GetPatientInfosInOrder(&filter, chosen, nodes));
        std::vector<std::string> read;
        for (const UExamNodeData& node : nodes)
            read.push_back(Describe(node));
        EXPECT_EQ(read, expected);
    }
    // Without a filter: every exam, as with an open one.
    std::vector<UExamNodeData> all;
    ASSERT_TRUE(query.GetPatientInfosInOrder(nullptr, nullptr, all));
    EXPECT_EQ(all.size(), 5u);

    UPatientInfoQueryWrapper none(nullptr);
    std::vector<UExamNodeData> kept(1);
    kept[0].m_nSeriesIndex = 77;
    EXPECT_FALSE(none.GetPatientInfosInOrder(nullptr, nullptr, kept));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].m_nSeriesIndex, 77);
}

// The mask rule itself, over chosen sets.
TEST(ExamLabelMaskTest, MasksPassAsTheBrowserAsks)
{
    struct Case {
        Labels labels;
        Labels mask;
        bool passes;
    };
    // As the cases show, a positive mask requires its bits to be present and a negative one
    // forbids the bits of its complement. With mask 24, label 8 fails because 8 & 24 is 8, not 24.
    // With -57 the forbidden bits are 56, so 32 fails and 3 passes. -1 forbids nothing. AllLabels
    // lets an empty label set through, so it does not demand its bits.
    const Case cases[] = {
        {0, -1, true},     {63, -1, true},     {0, UPatientAttributeDef::AllLabels, true},
        {8, 8, true},      {8 | 2, 8, true},   {2, 8, false},
        {0, 8, false},     {8, 8 | 16, false}, {24, 8 | 16, true},
        {0, -25, true},    {2 | 32, -25, true}, {8, -25, false},
        {16 | 2, -25, false}, {32, -57, false}, {2 | 1, -57, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UPatientAttributeDef::matchesMask(c.labels, c.mask), c.passes) << c.labels << " " << c.mask;
}

// The exam filter's mask over the exam's joined label set (the series
// labelled by nothing but its files), against sqlite3's reading of the
// same rule; the series' own labels count too.
TEST_F(ExamBrowserQueriesTest, TheExamMaskJoinsTheSeriesAndItsFiles)
{
    // The joined sets of the five exams are 2, 8 | 2 = 10, 16, 32 | 2 = 34 and 0; of these only
    // the 16 is stored in a series row.
    const std::int32_t vave = AddExam("PAT-A");
    AddFile(vave, "a.1", 2);
    AddFile(vave, "a.2", 0);
    const std::int32_t elasto = AddExam("PAT-B");
    AddFile(elasto, "b.1", 8);
    AddFile(elasto, "b.2", 2);
    const std::int32_t sr = AddExam("PAT-C", 16);
    const std::int32_t pa = AddExam("PAT-D");
    AddFile(pa, "d.1", 32 | 2);
    const std::int32_t bare = AddExam("PAT-E");

    struct Case {
        Labels mask;
        const char* where;
    };
    // The texts continue the parenthesised label expression in SqliteSeries. SQLite binds &
    // tighter than =, so "& 8 = 8" tests whether bit 8 is set. Negative masks appear as their
    // complement: -25 forbids 24, -57 forbids 56.
    const Case cases[] = {
        {8, "& 8 = 8"},           {16, "& 16 = 16"},         {32, "& 32 = 32"},  {2, "& 2 = 2"},
        {-25, "& 24 = 0"},        {-57, "& 56 = 0"},         {-1, "IS NOT NULL"},
        {UPatientAttributeDef::AllLabels, "IS NOT NULL"},
    };
    for (const Case& c : cases) {
        UPatientExamComboFilter filter;
        filter.SetLabelMask(c.mask);
        std::vector<std::int32_t> series;
        ASSERT_TRUE(m_Archive.QuerySeriesList(&filter, series)) << c.mask;
        EXPECT_EQ(Lines(series), SqliteSeries(c.where)) << c.mask;
    }
    UPatientExamComboFilter filter;
    filter.SetLabelMask(8);
    std::vector<std::int32_t> series;
    ASSERT_TRUE(m_Archive.QuerySeriesList(&filter, series));
    EXPECT_EQ(series, std::vector<std::int32_t>{elasto});
    filter.SetLabelMask(-25);
    ASSERT_TRUE(m_Archive.QuerySeriesList(&filter, series));
    // 10 & 24 is 8 and 16 & 24 is 16, so elasto and sr drop out; 2, 34 and 0 share no bit with 24.
    EXPECT_EQ(series, (std::vector<std::int32_t>{vave, pa, bare}));

    // The key and the mask narrow together.
    filter.SetAllQueryKey("pat-d");
    // The mask is still -25 from above, which pa passes, and the lower-case key finds the stored
    // PAT-D.
    ASSERT_TRUE(m_Archive.QuerySeriesList(&filter, series));
    EXPECT_EQ(series, std::vector<std::int32_t>{pa});

    UPatientSeriesInfo info;
    ASSERT_TRUE(m_Archive.GetPatientSeriesInfo(elasto, info));
    EXPECT_EQ(info.m_nLabels, 8 | 2);
    ASSERT_TRUE(m_Archive.GetPatientSeriesInfo(sr, info));
    EXPECT_EQ(info.m_nLabels, 16);
    // The stored series row keeps its own labels only.
    EXPECT_EQ(Query("SELECT TAG_Labels FROM SeriesTable WHERE TAG_SeriesIndex = " + std::to_string(elasto) + ";"),
              "0\n");
}

// The file listing of one exam, with and without a mask, against the rows
// sqlite3 reads; paths are the exam folder and the stored name.
TEST_F(ExamBrowserQueriesTest, FileListsFollowTheFileMask)
{
    const std::int32_t exam = AddExam("PAT-F");
    const std::int32_t other = AddExam("PAT-G");
    // The labels are 2, 8, 0 and 18. The other exam's file has label 8 too, so it would turn up
    // under mask 8 if the listing were not held to one series.
    AddFile(exam, "f.1", 2);
    AddFile(exam, "f.2", 8);
    AddFile(exam, "f.3", 0);
    AddFile(exam, "f.4", 16 | 2);
    AddFile(other, "g.1", 8);
    char folder[UPatientArchives::s_nExamPathBufferSize];
    ASSERT_TRUE(m_Archive.GetExamFullPath(exam, folder, sizeof(folder)));

    struct Case {
        Labels mask;
        const char* where;
    };
    // Mask 8 lists f.2, mask 2 lists f.1 and f.4, and -25 lists f.1 and f.3, since 18 & 24 is 16.
    // Mask 32 matches no file, which is still a successful call with an empty list.
    const Case cases[] = {{-1, "1"}, {8, "TAG_Labels & 8 = 8"}, {-25, "TAG_Labels & 24 = 0"},
                          {2, "TAG_Labels & 2 = 2"}, {32, "TAG_Labels & 32 = 32"}};
    UPatientFileQueryWrapper files(&m_Archive);
    for (const Case& c : cases) {
        UExamFileFilter filter(exam);
        filter.SetLabelMask(c.mask);
        std::vector<UFileInfoPair> listed;
        ASSERT_TRUE(files.GetExamFilePathList(filter, listed)) << c.mask;
        std::string read;
        for (const UFileInfoPair& file : listed)
            read += file.m_strFullPath + "|" + std::to_string(file.m_nLabels) + "\n";
        EXPECT_EQ(read, Query(std::string("SELECT '") + folder + "/' || TAG_FileName, TAG_Labels FROM ExamFilesTable "
                              "WHERE TAG_SeriesIndex = " + std::to_string(exam) + " AND " + c.where +
                              " ORDER BY TAG_ExamFileIndex;"))
            << c.mask;
    }
    std::vector<UFileInfoPair> all;
    ASSERT_TRUE(files.GetExamFilePathList(exam, all));
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].m_strFullPath, std::string(folder) + "/f.2.DCM");
    EXPECT_TRUE(all[0].m_strCustomName.empty());

    std::vector<UFileInfoPair> kept(1);
    kept[0].m_strFullPath = "kept";
    // An exam that does not exist is a failure, unlike an exam whose files are all masked out, and
    // the caller's list keeps its content.
    EXPECT_FALSE(files.GetExamFilePathList(99, kept));
    UPatientFileQueryWrapper without(nullptr);
    EXPECT_FALSE(without.GetExamFilePathList(exam, kept));
    EXPECT_EQ(kept[0].m_strFullPath, "kept");
}

} // namespace
