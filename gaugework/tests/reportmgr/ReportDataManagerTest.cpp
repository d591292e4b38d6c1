// The report data manager: the exam's store (live or loaded from an earlier
// exam's file), the template choice and the Keen brain items.

#include "CaptureLogOutput.h"
#include "FakeMeasImgInterface.h"
#include "MeasDefFixture.h"
#include "MeasValueSaver.h"
#include "ReportMgrSupport.h"
#include "ScopedAssertRecorder.h"
#include "SqliteFileTestSupport.h"
#include "UAssignedDataRptProvider.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UFindDataHolder.h"
#include "UFindPageData.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "UPersistDAGData.h"
#include "UReportDataManagerV2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using reportmgr_test::FakeReportHost;
using reportmgr_test::FakeReportPresetService;
using reportmgr_test::MakeTemplate;

// Both helpers below use this one item, so the value that comes back tells which store a manager
// is reading.
constexpr int32_t kRptMgrItem = 6751;

bool RptMgrSaveValue(UDBMeasManage& db, float f_value)
{
    return meas_value_saver::SaveOneValue(db, kRptMgrItem, 0, 3001, f_value);
}

// The answer -1 means that the store holds no value. This works because the tests save only
// positive numbers.
float RptMgrReadValue(UDBInterface* p_db)
{
    UDBFloatData data;
    p_db->GetMeasValueByIndex(data, kRptMgrItem, 0, nullptr);
    return data.HasValue() ? data.GetValue() : -1.0F;
}

class ReportDataManagerTest : public meas_test::MeasDefFixture
{
protected:
    // The order matters: the base fixture comes first, then the item rows, then the accessor and
    // the live store, because a manager looks these up while it is being constructed. A fatal
    // failure here makes gtest skip the test body.
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        AddRows("report/report-items.sql");
        AddRows("reportmgr/reportmgr-items.sql");
        ASSERT_NE(Manager(), nullptr);
        // The accessor is handed to the registry; the fixture keeps the pointer to set the host's
        // answers and to read its counters.
        m_pHost = new FakeReportHost();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(m_pHost);
        UMeasParamMng::GetInstance()->Reset();
        m_pLive = new UDBMeasManage(UMeasPatientInfoDataDef());
        UMeasDataManager::Instance()->RegisterMeasDB(m_pLive);
        // The last number is the study node of the template, which the Keen brain tests look up in
        // the definition tree. "OB" and "EM_OB" share region and header on purpose.
        m_service.templates = {MakeTemplate("GEN", 1, 1, 9100001), MakeTemplate("OB", 7, 7, 9100002),
                               MakeTemplate("EM_OB", 7, 7, 9100003)};
    }
    // The live store and the parameters hang on shared instances, so they are taken back before
    // the base fixture goes; otherwise the next test would start with this one's.
    void TearDown() override
    {
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        UMeasParamMng::GetInstance()->Reset();
        MeasDefFixture::TearDown();
    }

    // A measurement file of an earlier exam holding one value.
    std::string WriteExamFile(const std::string& str_name, float f_value)
    {
        // A store of its own, so that writing the file leaves the live store untouched.
        UDBMeasManage db{UMeasPatientInfoDataDef()};
        EXPECT_TRUE(RptMgrSaveValue(db, f_value));
        const std::string str_path = m_folder.File(str_name);
        // EXPECT is needed here because ASSERT returns without a value, which does not compile in
        // a function that returns a string.
        EXPECT_TRUE(UMeasDBTransfer::SaveMeasData(&db, str_path.c_str()));
        return str_path;
    }

    // Equal series and current numbers make the report one of the running exam: Open(5, 5) uses
    // the live store, while Open(2, 7, file) loads the file. The patient is 1, the study 2 and the
    // fetus 3 throughout.
    std::unique_ptr<UReportDataManagerV2> Open(int32_t n_series, int32_t n_cur, const std::string& str_file = "",
                                               const UGUID& mode = UGUID(0))
    {
        UMeasPatientInfoDataDef info;
        // The record is marked as read for the report's own exam, so the manager has no reason to
        // ask the host for the patient.
        info.m_nExamIndex = n_series;
        return std::make_unique<UReportDataManagerV2>(nullptr, mode, 1, 2, n_series, n_cur, 3, str_file, info);
    }

    // An unknown study gives -1, which keeps it apart from a study without the child. All matches
    // are counted, not just the first, so a child added twice shows up as 2.
    static int32_t StudyChildCount(int32_t n_study, int32_t n_child)
    {
        UPersistDAGData* p_study = UMeasDefManagerEx::GetInstance()->SearchNode(n_study);
        if (p_study == nullptr)
            return -1;
        int32_t n_count = 0;
        for (int32_t i = 0; i < p_study->GetChildsNum(); ++i)
            if (p_study->GetChildData(i) != nullptr && p_study->GetChildData(i)->GetNodeId() == n_child)
                ++n_count;
        return n_count;
    }

    FakeReportPresetService m_service;
    FakeReportHost* m_pHost = nullptr;
    UDBMeasManage* m_pLive = nullptr;
};
} // namespace

TEST_F(ReportDataManagerTest, CurrentExamUsesTheLiveStoreInATransaction)
{
    ASSERT_TRUE(RptMgrSaveValue(*m_pLive, 4.5F));
    // Checked beforehand, so that the open transaction seen later can only come from the manager.
    ASSERT_FALSE(m_pLive->IsDBInTransaction());
    UMeasParamMng::GetInstance()->SetElasMetricParam(2);
    // The load time is logged while the manager is constructed, so the capture has to start before
    // Open.
    ScopedCaptureLog log;
    auto p_mgr = Open(5, 5);
    EXPECT_TRUE(p_mgr->IsCurrentExam());
    EXPECT_EQ(p_mgr->GetDBMeasManage(), m_pLive);
    EXPECT_TRUE(m_pLive->IsDBInTransaction());
    EXPECT_FLOAT_EQ(RptMgrReadValue(p_mgr->GetDBInterface()), 4.5F);
    EXPECT_EQ(p_mgr->GetCurElasMetric(), 2);
    EXPECT_EQ(p_mgr->GetCurFetus(), 3);
    // The template list is fetched once and then kept, not asked for at each use.
    EXPECT_EQ(m_service.nListRequests, 1);
    const auto lines = log.LinesOf("Load db time");
    ASSERT_EQ(lines.size(), 1U);
    // rfind with position 0 tests whether the text starts with "timer=". The time after it varies
    // and is not compared.
    EXPECT_EQ(lines[0].text.rfind("timer=", 0), 0U) << lines[0].text;
    // The record was read for this exam: the host is not asked again.
    EXPECT_EQ(m_pHost->nPatientRequests, 0);
}

TEST_F(ReportDataManagerTest, ElasticityMetricOutsideItsRangeGivesZero)
{
    // Each pair holds the stored parameter and the expected metric. Only 1 and 2 pass through; 3
    // and -1 fall back to 0 instead of being clamped to the nearest valid number.
    const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
    for (const auto& c : cases)
    {
        UMeasParamMng::GetInstance()->SetElasMetricParam(c.first);
        // The metric is taken over at construction, so a new manager is opened for each parameter.
        EXPECT_EQ(Open(1, 1)->GetCurElasMetric(), c.second) << c.first;
        // Series 0 against current 1 is an earlier exam, and there even a valid parameter gives 0.
        EXPECT_EQ(Open(0, 1)->GetCurElasMetric(), 0) << "earlier exam, " << c.first;
    }
}

TEST_F(ReportDataManagerTest, EarlierExamLoadsAPrivateStoreFromItsFile)
{
    // The stores hold 1.25, 2.5 and 9, so each reading below names its source without doubt.
    const std::string str_first = WriteExamFile("first.db", 1.25F);
    const std::string str_second = WriteExamFile("second.db", 2.5F);
    ASSERT_TRUE(RptMgrSaveValue(*m_pLive, 9.0F));
    // A valid parameter is set so that the metric of 0 below can only be due to the earlier exam.
    UMeasParamMng::GetInstance()->SetElasMetricParam(1);
    auto p_mgr = Open(2, 7, str_first);
    EXPECT_FALSE(p_mgr->IsCurrentExam());
    EXPECT_NE(p_mgr->GetDBMeasManage(), m_pLive);
    // The interface must be attached to the private store and not only be found next to it, or
    // readings would still come from the live exam.
    EXPECT_EQ(p_mgr->GetDBInterface()->GetDataSource(), p_mgr->GetDBMeasManage());
    EXPECT_FLOAT_EQ(RptMgrReadValue(p_mgr->GetDBInterface()), 1.25F);
    EXPECT_EQ(p_mgr->GetCurElasMetric(), 0);

    // The provider follows the store; the first private store goes (the
    // sanitizer sees any later use of it).
    UAssignedDataRptProvider* p_provider = p_mgr->GetAssignedData();
    ASSERT_NE(p_provider, nullptr);
    // The provider is made once and handed out again, so callers may hold on to the pointer.
    EXPECT_EQ(p_mgr->GetAssignedData(), p_provider);
    // Changing the exam swaps the store underneath the manager. The interface and the provider
    // obtained before have to be pointed at the new one before the old one is deleted.
    p_mgr->SetExamIndex(3, 4, str_second);
    EXPECT_EQ(p_mgr->GetSeriesIndex(), 3);
    EXPECT_EQ(p_mgr->GetStudyIndex(), 4);
    // The patient is read again for the new exam, with patient 1, study 4 and series 3 in that
    // order.
    EXPECT_EQ(m_pHost->lastPatientRequest, (std::vector<int32_t>{1, 4, 3}));
    EXPECT_FLOAT_EQ(RptMgrReadValue(p_mgr->GetDBInterface()), 2.5F);
    // The content of the list is not checked; the call is made so that the provider touches its
    // store after the swap.
    std::vector<UMeasDBAssignData> vec_assigned;
    p_provider->GetAssignedDataList(vec_assigned);
    p_mgr->SetCurDisplayReport(2);
    EXPECT_EQ(p_mgr->GetCurDisplayReportModule(), 2);
    // Resetting goes back to module 1, not to the one shown before.
    p_mgr->ResetCurDisplayReport();
    EXPECT_EQ(p_mgr->GetCurDisplayReportModule(), 1);

    // Back to the live exam; then a file that does not load leaves an empty store.
    p_mgr->SetExamIndex(7, 4, "");
    // Series 7 equals the current number given to Open, so no file is needed and the live store is
    // used again with its value of 9.
    EXPECT_EQ(p_mgr->GetDBMeasManage(), m_pLive);
    EXPECT_FLOAT_EQ(RptMgrReadValue(p_mgr->GetDBInterface()), 9.0F);
    p_mgr->SetExamIndex(8, 4, m_folder.File("absent.db"));
    // A failed load does not fall back to the live store, which would show one exam's values under
    // another.
    EXPECT_NE(p_mgr->GetDBMeasManage(), m_pLive);
    EXPECT_FLOAT_EQ(RptMgrReadValue(p_mgr->GetDBInterface()), -1.0F);
}

TEST_F(ReportDataManagerTest, NullExamModeAsksForTheImageInterfacesMode)
{
    // Replaces the image interface until the end of the test, so the mode set here is the one the
    // manager finds.
    meas_test::ScopedImgInterface image;
    const UGUID own_mode(meas_test::kExamB);
    image->examMode = own_mode;
    m_service.examTemplates[own_mode] = "OB";
    auto p_mgr = Open(1, 1);
    ASSERT_EQ(m_service.vecExamRequests.size(), 1U);
    // The mode of the image interface is used only to ask for the template. The manager's own mode
    // stays null, as the check below shows.
    EXPECT_EQ(m_service.vecExamRequests[0], own_mode);
    EXPECT_EQ(m_service.nExamWParam, 1);
    EXPECT_TRUE(p_mgr->GetExamModeID().IsNull());
    ASSERT_NE(p_mgr->GetCurReportTemplate(), nullptr);
    EXPECT_STREQ(p_mgr->GetCurReportTemplate()->GetId(), "OB");
    // The region comes from the chosen template "OB", not from the exam mode.
    EXPECT_EQ(p_mgr->GetAppRegion(), 7);
}

TEST_F(ReportDataManagerTest, TemplateSwitchesTheExamCallsFor)
{
    // The flags are what the host answers for the exam, vecList holds the templates on offer
    // besides "GEN", and szName only labels a failure.
    struct Case
    {
        const char* szName;
        bool bCurrent;
        bool bStress, bStressSecond, bTTQA, bTissue, bVector;
        std::vector<const char*> vecList;
        const char* szExpected;
    };
    // A switch needs both the host's flag and a listed template; otherwise the default "GEN"
    // stays. Tissue tracking switches only in the current exam. Stress echo switches without its
    // second flag only in an earlier exam; the current one needs both flags. If several templates
    // qualify, list order decides: with TTQA and tissue tracking both set, {"TTQA", "LV Analysis"}
    // gives "TTQA", and the reverse order gives "LV Analysis".
    const std::vector<Case> cases = {
        {"nothing asked", true, false, false, false, false, false, {"LV Analysis", "TTQA"}, "GEN"},
        {"tissue tracking, current", true, false, false, false, true, false, {"LV Analysis"}, "LV Analysis"},
        {"tissue tracking, earlier", false, false, false, false, true, false, {"LV Analysis"}, "GEN"},
        {"stress echo without b, earlier", false, true, false, false, false, false, {"SEReportTemplate"},
         "SEReportTemplate"},
        {"stress echo without b, current", true, true, false, false, false, false, {"SEReportTemplate"}, "GEN"},
        {"stress echo with b, current", true, true, true, false, false, false, {"SEReportTemplate"},
         "SEReportTemplate"},
        {"vector flow, current", true, false, false, false, false, true, {"Quiver"}, "Quiver"},
        {"fetal TTQA, earlier", false, false, false, true, false, false, {"TTQA"}, "GEN"},
        {"first in the list wins", true, false, false, true, true, false, {"TTQA", "LV Analysis"}, "TTQA"},
        {"first in the list wins, other order", true, false, false, true, true, false, {"LV Analysis", "TTQA"},
         "LV Analysis"},
    };
    for (const Case& c : cases)
    {
        // The list is started again for each case, so a template offered in the previous one
        // cannot be chosen.
        m_service.templates = {MakeTemplate("GEN", 1, 1, 9100001)};
        for (const char* sz : c.vecList)
            m_service.templates.push_back(MakeTemplate(sz, 2, 2, -1));
        m_pHost->bStress = c.bStress;
        m_pHost->bStressSecond = c.bStressSecond;
        m_pHost->bTTQA = c.bTTQA;
        m_pHost->bTissue = c.bTissue;
        m_pHost->bVector = c.bVector;
        // Cleared so that the check below sees this case alone: the host must be asked exactly
        // once, about exam 4.
        m_pHost->vecModeRequests.clear();
        // An earlier exam is made by giving 9 as the current number. The file is never written, so
        // the store is empty, and the choice must not depend on it.
        auto p_mgr = Open(4, c.bCurrent ? 4 : 9, m_folder.File("none.db"));
        ASSERT_NE(p_mgr->GetCurReportTemplate(), nullptr) << c.szName;
        EXPECT_STREQ(p_mgr->GetCurReportTemplate()->GetId(), c.szExpected) << c.szName;
        EXPECT_EQ(m_pHost->vecModeRequests, (std::vector<int32_t>{4})) << c.szName;
    }
}

TEST_F(ReportDataManagerTest, TemplatesByNameAndTheGeneralTemplate)
{
    // One of the three templates is hidden, which leaves two in the list, with "OB" at index 1.
    m_service.hidden = {"EM_OB"};
    UMeasPatientInfoDataDef info;
    info.m_nExamIndex = 1;
    // This constructor takes a template name in place of choosing by exam mode, and no fetus, so
    // the current fetus is 0.
    UReportDataManagerV2 mgr(UGUID(0), "OB", 0, 0, 1, 1, "", info);
    EXPECT_EQ(mgr.GetReportTemplateItemList().size(), 2U);
    EXPECT_STREQ(mgr.GetCurReportTemplate()->GetId(), "OB");
    // A listed name is served from the list that was already fetched; only a name outside it costs
    // a request to the service, as "Unlisted" shows below.
    EXPECT_TRUE(m_service.vecByIdRequests.empty());
    EXPECT_EQ(mgr.GetCurFetus(), 0);
    ASSERT_NE(mgr.GetGeneralRptTemplate(), nullptr);
    EXPECT_STREQ(mgr.GetGeneralRptTemplate()->GetId(), "GEN");
    // A copy is current, not the listed template itself.
    EXPECT_NE(mgr.GetCurReportTemplate(), mgr.GetReportTemplateItemList()[1]);

    mgr.SetCurReportTemplate("Unlisted");
    EXPECT_EQ(m_service.vecByIdRequests, (std::vector<std::string>{"Unlisted"}));
    ASSERT_NE(mgr.GetCurReportTemplate(), nullptr);
    EXPECT_STREQ(mgr.GetCurReportTemplate()->GetId(), "Unlisted");

    m_service.templates = {MakeTemplate("OB", 7, 7, 9100002)};
    // With no general template on offer the answer is null, not the first one listed, so callers
    // have to check it.
    UReportDataManagerV2 no_general(UGUID(0), "OB", 0, 0, 1, 1, "", info);
    EXPECT_EQ(no_general.GetGeneralRptTemplate(), nullptr);
}

TEST_F(ReportDataManagerTest, RefreshReadsThePatientOfAnotherExamAndChoosesAgain)
{
    const UGUID mode_b(meas_test::kExamB);
    m_service.examTemplates[mode_b] = "OB";
    // The host's record names mode B while the constructor below gets mode A, so the template
    // chosen shows which of the two was used.
    m_pHost->patientAnswer.m_ExamMode = mode_b;
    m_pHost->patientAnswer.m_nGestation = 2;
    m_pHost->patientAnswer.m_eGAInputType = OBEDD_LMP;
    UMeasPatientInfoDataDef info;
    info.m_nExamIndex = 6; // read for another exam than the report's
    // The record belongs to exam 6 but the report is for exam 1. The host is therefore asked once,
    // and its gestation and age input type replace the ones passed in.
    UReportDataManagerV2 mgr(nullptr, UGUID(meas_test::kExamA), 0, 0, 1, 1, 2, "", info);
    EXPECT_EQ(m_pHost->nPatientRequests, 1);
    EXPECT_EQ(mgr.GetFetusNum(), 2);
    EXPECT_EQ(mgr.GetGAAndEDDItemUnit(), OBEDD_LMP);
    mgr.RefreshReportTemplate();
    // Refreshing works on the record already read and does not ask the host again.
    EXPECT_EQ(m_pHost->nPatientRequests, 1);
    // The patient's mode B leads to "OB", although the manager keeps reporting the mode A that it
    // was opened with.
    EXPECT_STREQ(mgr.GetCurReportTemplate()->GetId(), "OB");
    EXPECT_EQ(mgr.GetExamModeID(), UGUID(meas_test::kExamA));

    // A host that answers nothing leaves the record and the choice alone.
    m_pHost->bAnswerPatient = false;
    UMeasPatientInfoDataDef other;
    other.m_nExamIndex = 9;
    other.m_nGestation = 3;
    UReportDataManagerV2 kept(nullptr, UGUID(0), 0, 0, 1, 1, 2, "", other);
    // The number 3 comes from the record passed in, so a failed request must not clear it.
    EXPECT_EQ(kept.GetFetusNum(), 3);
    EXPECT_STREQ(kept.GetCurReportTemplate()->GetId(), "GEN");
}

TEST_F(ReportDataManagerTest, KeenBrainItemsAreAddedOnceAndNeverToTheEmergencyTemplate)
{
    // A second general template with a study of its own, used at the end for the case where the
    // item is already in the tree.
    m_service.templates.push_back(MakeTemplate("GEN2", 1, 1, 9100004));
    UMeasPatientInfoDataDef info;
    info.m_nExamIndex = 1;
    {
        UReportDataManagerV2 mgr(UGUID(0), "GEN", 0, 0, 1, 1, "", info);
        // The item is added to the study node in the shared definition tree, which outlives the
        // template copy and the manager. That is why repeated choices could pile up children
        // there.
        EXPECT_EQ(StudyChildCount(9100001, 129612), 1);
        EXPECT_TRUE(mgr.GetCurReportTemplate()->IsItemExist(129612));
        mgr.SetCurReportTemplate("GEN");
        // Choosing the same template again has to find the child already present and leave the
        // count at 1.
        EXPECT_EQ(StudyChildCount(9100001, 129612), 1);
        EXPECT_EQ(StudyChildCount(9100001, 129633), 0);
        mgr.SetCurReportTemplate("OB");
        // An obstetric study gets 129633 and a general one 129612, and never both.
        EXPECT_EQ(StudyChildCount(9100002, 129633), 1);
        EXPECT_EQ(StudyChildCount(9100002, 129612), 0);
        mgr.SetCurReportTemplate("OB");
        EXPECT_EQ(StudyChildCount(9100002, 129633), 1);
        mgr.SetCurReportTemplate("EM_OB");
        // "EM_OB" has the same region and header as "OB", so these cannot tell the two apart; the
        // exclusion has to go by the template itself.
        EXPECT_EQ(StudyChildCount(9100003, 129633), 0);
        // The number of children is taken before the choice and must not change, yet the item is
        // found once afterwards. It was thus in this study beforehand, and nothing was added.
        const int32_t n_before = UMeasDefManagerEx::GetInstance()->SearchNode(9100004)->GetChildsNum();
        mgr.SetCurReportTemplate("GEN2");
        EXPECT_EQ(UMeasDefManagerEx::GetInstance()->SearchNode(9100004)->GetChildsNum(), n_before);
        EXPECT_EQ(StudyChildCount(9100004, 129612), 1);
    }
}

TEST_F(ReportDataManagerTest, TemplateGettersWithoutATemplateAnswerZero)
{
    m_service.templates.clear();
    ScopedAssertRecorder asserts;
    auto p_mgr = Open(1, 1);
    EXPECT_EQ(p_mgr->GetCurReportTemplate(), nullptr);
    // Drops whatever was reported during construction, so that the list below counts only the
    // three getters.
    asserts.Clear();
    EXPECT_EQ(p_mgr->GetAppRegion(), 0);
    EXPECT_EQ(p_mgr->GetCurReportSTQModeType(), 0);
    EXPECT_EQ(p_mgr->GetCurReportSTEQModeType(), 0);
    // Each getter reports the missing template and still returns 0, so a caller gets a usable
    // number instead of a crash.
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"m_pReportTemplate", "m_pReportTemplate", "m_pReportTemplate"}));
    EXPECT_EQ(p_mgr->GetGeneralRptTemplate(), nullptr);
}

TEST_F(ReportDataManagerTest, FindDataHolderTakesTheManagersContext)
{
    m_service.examTemplates[UGUID(meas_test::kExamA)] = "OB";
    // The empty entry is needed: without it the service would have no find list for "OB", and the
    // score group would be left out as well.
    m_service.templateGroups["OB"] = {};
    UMeasPatientInfoDataDef info;
    info.m_nExamIndex = 1;
    info.m_nGestation = 2;
    UReportDataManagerV2 mgr(nullptr, UGUID(meas_test::kExamA), 0, 0, 1, 1, 2, "", info);
    // The holder takes the manager's own interface and template, not copies, so the manager is
    // declared first and thus destroyed last.
    UFindDataHolder holder(&mgr);
    EXPECT_EQ(holder.GetDBInterface(), mgr.GetDBInterface());
    EXPECT_EQ(holder.GetReportTemplate(), mgr.GetCurReportTemplate());
    EXPECT_EQ(holder.GetCurFetus(), 2);
    // This is the gestation number from the patient record, while the current fetus above is the
    // constructor's argument; both happen to be 2 here.
    EXPECT_EQ(holder.GetFetusNum(), 2);
    // An obstetric template without find tables: the score group only.
    EXPECT_EQ(holder.GetFindPageData()->GetGroups().size(), 1U);
}

TEST_F(ReportDataManagerTest, PlainAccessors)
{
    auto p_mgr = Open(1, 1);
    EXPECT_EQ(p_mgr->GetPatientIndex(), 1);
    EXPECT_EQ(p_mgr->GetStudyIndex(), 2);
    EXPECT_EQ(p_mgr->GetCurExamIndex(), 1);
    p_mgr->SetCurFetus(2);
    EXPECT_EQ(p_mgr->GetCurFetus(), 2);
    p_mgr->SetCurElasMetric(1);
    EXPECT_EQ(p_mgr->GetCurElasMetric(), 1);
    // The lesion numbers start at 0. The two setters below get different values, so a mix-up
    // between the two fields would be noticed.
    EXPECT_EQ(p_mgr->GetCurSTQRptLesion(), 0);
    p_mgr->SetCurSTQRptLesion(3);
    p_mgr->SetCurSTEQRptLesion(4);
    EXPECT_EQ(p_mgr->GetCurSTQRptLesion(), 3);
    EXPECT_EQ(p_mgr->GetCurSTEQRptLesion(), 4);
    EXPECT_FALSE(p_mgr->IsIVFHistReport());
    p_mgr->SetIVFHistRptFlag(true);
    EXPECT_TRUE(p_mgr->IsIVFHistReport());
    p_mgr->SetSubRptType("IVF");
    EXPECT_EQ(p_mgr->GetSubRptType(), "IVF");
    EXPECT_FALSE(p_mgr->IsMiniReport());
    p_mgr->SetMiniRptFlag(true);
    EXPECT_TRUE(p_mgr->IsMiniReport());
    EXPECT_FALSE(p_mgr->GetDataThreadStopFlag());
    p_mgr->SetDataThreadStopFlag(true);
    EXPECT_TRUE(p_mgr->GetDataThreadStopFlag());
    // Any address will do, since only the pointer is stored and handed back.
    int n_archives = 0;
    p_mgr->SetPatientArchives(&n_archives);
    EXPECT_EQ(p_mgr->GetPatientArchives(), &n_archives);
    p_mgr->SetAllSubRptModule({3, 1});
    // The order given is kept; the modules are not sorted.
    EXPECT_EQ(p_mgr->GetAllSubRptModule(), (std::vector<int32_t>{3, 1}));
}
