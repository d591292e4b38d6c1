// The IVF history report: one walk per exam of the patient (the exam being
// reported from the pack's backup copy, the others from their files), the
// merge of the exams' trees under history keys 0, 1, 2, exams without a
// file, an empty exam list, stop requests, and the content rule and date
// text of the history walk.

#include "DataPackSupport.h"
#include "MeasValueSaver.h"
#include "StubReportAccessor.h"
#include "UDBMeasManage.h"
#include "UDateTime.h"
#include "UMeasDBTransfer.h"
#include "UMeasQualifier.h"
#include "UMeasReportAccessor.h"
#include "UMeasReportIndexData.h"
#include "UParseHasHistReportTemplate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using datapack_test::kEndMarker;
using reportmgr_test::MakeTemplate;

constexpr int32_t kIVFRoot = 9791000;
constexpr int32_t kLength = 9791301;
constexpr int32_t kEndometrium = 9791311;

std::string SideText(int32_t n_side)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier.GetQualifier();
}

// The report application's exam list: each exam a series index, a date
// and a store file (none for an empty path).
class ExamListAccessor : public StubReportAccessor
{
public:
    struct Exam
    {
        int32_t nSeries;
        UDateTime time;
        std::string strPath;
    };

    void GetPatientExamList(int32_t n_patient, std::vector<int32_t>& vec_exams, UPatientArchives*) override
    {
        vecListRequests.push_back(n_patient);
        for (const Exam& exam : vecExams)
            vec_exams.push_back(exam.nSeries);
    }
    void GetExamMeasFilePath(std::string& str_path, int32_t n_exam, UPatientArchives*) override
    {
        vecPathRequests.push_back(n_exam);
        for (const Exam& exam : vecExams)
            if (exam.nSeries == n_exam)
                str_path = exam.strPath;
    }
    void GetExamDateTime(int32_t n_exam, UDateTime& time, UPatientArchives*) override
    {
        for (const Exam& exam : vecExams)
            if (exam.nSeries == n_exam)
                time = exam.time;
    }

    std::vector<Exam> vecExams;
    std::vector<int32_t> vecListRequests;
    std::vector<int32_t> vecPathRequests;
};

class HistoryWalkTest : public datapack_test::DataPackFixture
{
protected:
    static void SetUpTestSuite()
    {
        MakeSuiteDefinitions({"definition/reportfilter-items.sql", "definition/reportwalk-items.sql",
                              "definition/datapack-items.sql"});
    }
    void SetUp() override
    {
        DataPackFixture::SetUp();
        UMeasReportAccessorMng::Instance()->RegistorAccessor(&m_accessor);
    }
    void TearDown() override
    {
        UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
        DataPackFixture::TearDown();
    }

    struct Value
    {
        int32_t nItem;
        int32_t nSide;
        float fValue;
    };

    // Lists an exam; with values its store file is made through the
    // store's interface, with its items shown in reports.
    void AddExam(int32_t n_series, int n_day, const std::vector<Value>& vec_values, bool b_file = true)
    {
        std::string str_path;
        if (b_file)
        {
            str_path = m_folder.File("exam" + std::to_string(n_series) + ".db");
            UMeasPatientInfoDataDef info;
            info.m_nExamIndex = n_series;
            UDBMeasManage store(info);
            for (const Value& value : vec_values)
            {
                ASSERT_TRUE(meas_value_saver::SaveOneValue(store, value.nItem, 0, 3001, value.fValue, 2,
                                                           value.nSide > 0 ? SideText(value.nSide) : ""));
                store.UpdateItemDisplayState(value.nItem);
            }
            ASSERT_TRUE(UMeasDBTransfer::SaveMeasData(&store, str_path.c_str()));
        }
        m_accessor.vecExams.push_back({n_series, UDateTime(UDate(2024, 3, n_day), UTime()), str_path});
    }

    // The live exam (series 5) and the IVF history report open on it.
    void OpenHistory()
    {
        UReportTemplate ivf = MakeTemplate("IVFReportTemplate", 1, 1, kIVFRoot);
        Open(ivf);
        m_pManager->SetIVFHistRptFlag(true);
        m_pObserver->Clear();
    }

    ExamListAccessor m_accessor;
};
} // namespace

// Three exams: the reported one (series 5) from the backup copy although
// its file holds other values, two from their files. The left follicle
// group of the first exam gathers the exams under keys 0, 1 and 2; the
// right side, which only the second exam has, joins as a copy; the
// uterus only the first exam has stays as it is.
TEST_F(HistoryWalkTest, ThreeExamsMergeUnderHistoryKeys)
{
    Save(kLength, 1.5F, 0, SideText(QUAL_LOC_LEFT));
    Save(kEndometrium, 0.75F, 0);
    AddExam(5, 5, {{kLength, QUAL_LOC_LEFT, 9.5F}});
    AddExam(6, 12, {{kLength, QUAL_LOC_LEFT, 2.5F}, {kLength, QUAL_LOC_RIGHT, 2.25F}});
    AddExam(7, 19, {{kLength, QUAL_LOC_LEFT, 3.5F}});
    OpenHistory();
    const std::string str_stream = Build();
    report_dump::ExpectGolden(str_stream, "report/datapack/history-three-exams.txt");
    EXPECT_EQ(str_stream.find("9.50"), std::string::npos);
    // The reported exam's file is never asked for.
    EXPECT_EQ(m_accessor.vecPathRequests, (std::vector<int32_t>{6, 7}));
}

// An exam without a file gets no walk and no key; with no exams at all
// only the end node is sent.
TEST_F(HistoryWalkTest, ExamsWithoutFileAreSkippedAndNoExamsSendOnlyTheEnd)
{
    OpenHistory();
    EXPECT_EQ(Build(), kEndMarker);

    Save(kLength, 1.5F, 0, SideText(QUAL_LOC_LEFT));
    AddExam(5, 5, {});
    AddExam(8, 8, {}, false);
    AddExam(6, 12, {{kLength, QUAL_LOC_LEFT, 2.5F}});
    OpenHistory();
    const std::string str_stream = Build();
    EXPECT_NE(str_stream.find("hist1=20240312|2.50cm"), std::string::npos) << str_stream;
    EXPECT_EQ(str_stream.find("hist2="), std::string::npos) << str_stream;
    EXPECT_EQ(str_stream.find("20240308"), std::string::npos);
}

// A stop asked for while the first exam is walked reaches that walk and
// the ones after it: no values are merged, and the trees made so far are
// freed once when the pack goes.
TEST_F(HistoryWalkTest, StopReachesEveryHistoryWalk)
{
    Save(kLength, 1.5F, 0, SideText(QUAL_LOC_LEFT));
    AddExam(5, 5, {});
    AddExam(6, 12, {{kLength, QUAL_LOC_LEFT, 2.5F}, {kLength, QUAL_LOC_RIGHT, 2.25F}});
    OpenHistory();
    auto p_pack = std::make_unique<UMeasReportDataPackImpl>(m_pManager.get());
    m_pObserver->HoldAt(1);
    std::thread build([&] { p_pack->BuildReportData(); });
    m_pObserver->WaitUntilHeld();
    p_pack->StopDataCollect();
    m_pObserver->Release();
    build.join();
    p_pack.reset();
    const std::string str_stream = m_pObserver->Stream();
    EXPECT_EQ(str_stream.find("cm"), std::string::npos) << str_stream;
    EXPECT_NE(str_stream.find("kind=28"), std::string::npos) << str_stream;
    EXPECT_EQ(str_stream.substr(str_stream.size() - std::string(kEndMarker).size()), kEndMarker);
}

// A stop asked for while the worksheet walk runs ends it before its
// studies.
TEST_F(HistoryWalkTest, StopReachesTheWorksheetWalk)
{
    Save(kLength, 1.5F, 0, SideText(QUAL_LOC_LEFT));
    Open(MakeTemplate("WALK", 1, 1, report_walk_test::kWalkRoot));
    m_pObserver->Clear();
    auto p_pack = std::make_unique<UMeasReportDataPackImpl>(m_pManager.get());
    m_pObserver->HoldAt(1);
    p_pack->BuildReportData();
    m_pObserver->WaitUntilHeld();
    p_pack->StopDataCollect();
    m_pObserver->Release();
    p_pack.reset();
    EXPECT_EQ(m_pObserver->Stream().find("id=9790"), std::string::npos) << m_pObserver->Stream();
}

// The content rule of history groups, and the exam date text.
TEST_F(HistoryWalkTest, ContentRuleAndExamDate)
{
    AddExam(5, 5, {});
    OpenHistory();
    const UParseHasHistReportTemplate walk(m_pManager.get(), m_pManager->GetDBInterface(), 5);
    EXPECT_EQ(walk.GetExamDateText(), "20240305");
    EXPECT_EQ(walk.GetHistStudyType(112363), 31);
    EXPECT_EQ(walk.GetHistStudyType(112380), 29);
    EXPECT_EQ(walk.GetHistStudyType(112381), -1);

    struct Case
    {
        std::vector<std::string> vecEntries;
        bool bChild;
        bool bContent;
    };
    const Case cases[] = {{{"20240305"}, false, false},
                          {{"20240305", " ", ""}, false, false},
                          {{"20240305", " ", "1.50cm"}, false, true},
                          {{}, true, true},
                          {{}, false, false}};
    EXPECT_FALSE(UParseHasHistReportTemplate::HasContent(nullptr));
    for (const Case& c : cases)
    {
        UMeasReportData node;
        for (const std::string& str_entry : c.vecEntries)
        {
            auto* p_entry = new UMeasReportIndexData();
            p_entry->m_strValue = str_entry;
            node.InsertData(p_entry);
        }
        if (c.bChild)
            new UMeasReportData(&node, 1, 0);
        EXPECT_EQ(UParseHasHistReportTemplate::HasContent(&node), c.bContent) << c.vecEntries.size();
    }
}
