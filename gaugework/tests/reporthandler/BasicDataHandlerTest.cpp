// The basic report data handler: opening a report (the current manager,
// the backup of the live store and the transaction), its answers without a
// report, templates, features, sub-reports, and ending the edit by keeping
// or undoing it.

#include "CaptureLogOutput.h"
#include "HandlerSlotCases.h"
#include "ReportHandlerFixture.h"
#include "ScopedAssertRecorder.h"
#include "StubReportAccessor.h"
#include "SystemPresetSession.h"
#include "UAvgGACalcManager.h"
#include "UDateTime.h"
#include "UElasSpecialRptData.h"
#include "UEFWDefManager.h"
#include "UHCCACCDefManager.h"
#include "UMeasDataHandlerFactory.h"
#include "UReportBasicDataHandler.h"
#include "UReportDataMethodSwitchImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using handler_test::kPlainItem;

// The exams of the patient and their dates, for the history date check.
class ExamDateAccessor : public StubReportAccessor
{
public:
    // Appends to the caller's list without clearing it, in the order in which the test listed the
    // exams.
    void GetSeriesIndexList(int32_t, std::vector<int32_t>& vec_series, UPatientArchives*) override
    {
        for (const auto& exam : exams)
            vec_series.push_back(exam.first);
    }
    // An unknown series leaves the time as the caller passed it.
    void GetSeriesExamDateTime(int32_t n_series, UDateTime& time, UPatientArchives*) override
    {
        for (const auto& exam : exams)
        {
            if (exam.first == n_series)
                time = exam.second;
        }
    }
    // Public so that a test can swap the exams between two calls while the accessor stays
    // registered.
    std::vector<std::pair<int32_t, UDateTime>> exams;
};

// The fixture owns the handler, and the handler owns the report manager. The formula and averaging
// managers are process-wide singletons, so they are released both before and after each test.
// Otherwise a formula or an averaging choice set by one test would be found by the next.
class BasicDataHandlerTest : public handler_test::ReportHandlerFixture
{
protected:
    void SetUp() override
    {
        ReportHandlerFixture::SetUp();
        UEFWDefManager::ReleaseInstance();
        UHCCACCDefManager::ReleaseInstance();
        UAvgGACalcManager::ReleaseInstance();
    }
    void TearDown() override
    {
        // The handler goes first because its destructor deletes the report manager, which should
        // happen while the store and the registered accessor still exist.
        m_pHandler.reset();
        // A test may have registered an object that it owns itself, so the pointer is cleared here
        // as well.
        UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
        UEFWDefManager::ReleaseInstance();
        UHCCACCDefManager::ReleaseInstance();
        UAvgGACalcManager::ReleaseInstance();
        ReportHandlerFixture::TearDown();
    }

    // The handler from the factory, with the report of the open exam.
    UReportBasicDataHandler* OpenWithHandler(int n_fetus = 1)
    {
        // The factory call is evaluated before reset destroys an earlier handler. That handler's
        // manager is gone by the time InitReportData makes the next one, so the new current
        // manager is not disturbed.
        m_pHandler.reset(static_cast<UReportBasicDataHandler*>(
            UMeasDataHandlerFactory::GetInstance()->CreateDataHandler(1)));
        UMeasPatientInfoDataDef info;
        info.m_nExamIndex = 5;
        m_pHandler->InitReportData(nullptr, 1, 2, 5, UGUID(0), 5, n_fetus, "", info);
        return m_pHandler.get();
    }

    std::unique_ptr<UReportBasicDataHandler> m_pHandler;
};

// Has the signature that AddUndo expects. It serves only to make the undo list non-empty, so that
// a test can see the list being emptied.
void DoNothingUndo(UAvgGACalcManager*, void*) {}
} // namespace

TEST_F(BasicDataHandlerTest, WithoutAReportEveryOperationAnswersTheDefault)
{
    // Built directly and not opened, so it has no report manager and each slot has to take its
    // early way out.
    UReportBasicDataHandler handler;
    ASSERT_EQ(handler.GetReportDataManager(), nullptr);
    ScopedAssertRecorder asserts;
    for (const handler_test::SlotDefaultCase& c : handler_test::SlotDefaultCases())
    {
        const std::string str_slot = c.szSlot;
        // These two make a report or a selector by their nature.
        if (str_slot == "InitReportData" || str_slot == "GetReportMethodSwitchPtr")
            continue;
        EXPECT_EQ(c.call(handler), c.strDefault) << c.szSlot;
    }
    // The defaults must come from quiet checks: a slot that raised an assertion before answering
    // would be counted here.
    EXPECT_EQ(asserts.Count(), 0U);
}

TEST_F(BasicDataHandlerTest, OpeningAReportMakesTheCurrentManagerBacksUpAndStartsATransaction)
{
    // Saved before opening, so that the backup has a row that can be checked.
    ASSERT_TRUE(Save(kPlainItem, 4.5F));
    const std::string str_backup = m_folder.File("backup.db");
    // The path has to be bound before the handler opens the report, because the backup is written
    // during InitReportData.
    BindKeys({{"MeasDBTempBackupPath", str_backup}});
    ScopedCaptureLog log;
    UReportBasicDataHandler* p_handler = OpenWithHandler(2);
    UReportDataManagerV2* p_report = URptDataHandlerBase::GetCurrentReportDataManager();
    ASSERT_NE(p_report, nullptr);
    EXPECT_EQ(p_handler->GetReportDataManager(), p_report);
    EXPECT_EQ(p_handler->GetCurFetus(), 2);
    EXPECT_TRUE(p_handler->IsMeasDBBackedUp());
    // The open transaction is what EndReportEdit later commits.
    EXPECT_TRUE(m_pLive->IsDBInTransaction());
    // The backup is read by a separate sqlite process, so the check covers the file on disk and
    // not the state of the live connection. The two statements print "ok" and then the one item
    // id.
    const CliResult check = RunSqliteCli(str_backup, "PRAGMA integrity_check;\nSELECT ItemId FROM MeasData;");
    EXPECT_EQ(check.output, "ok\n" + std::to_string(kPlainItem) + "\n");
    std::vector<std::string> vec_lines;
    for (const auto& line : log.LinesOf(UReportBasicDataHandler::s_szLogger))
        vec_lines.push_back(line.text);
    // The whole list is compared, which fixes the order too: the backup begins only after the
    // sub-report data and the template search are done, and it has ended when opening returns.
    EXPECT_EQ(vec_lines, (std::vector<std::string>{"start ReInitSubReportData", "start UpdateRptTemplateFindDef",
                                                   "start BackupCurMeasDBToFile", "End BackupCurMeasDBToFile"}));
    // Destroying the handler deletes the manager.
    m_pHandler.reset();
    // The static current manager has to be cleared along with the deletion, or later callers would
    // be left with a dangling pointer.
    EXPECT_EQ(URptDataHandlerBase::GetCurrentReportDataManager(), nullptr);
}

TEST_F(BasicDataHandlerTest, OpeningAgainReplacesAndFreesTheEarlierManager)
{
    UReportBasicDataHandler* p_handler = OpenWithHandler(1);
    UMeasPatientInfoDataDef info;
    info.m_nExamIndex = 5;
    // The same handler is opened again with fetus 3 in place of 1, so the number read below tells
    // the new manager from the old one.
    p_handler->InitReportData(nullptr, 1, 2, 5, UGUID(0), 5, 3, "", info);
    // The first manager is gone (the leak checker would report it); the
    // second is current.
    ASSERT_NE(URptDataHandlerBase::GetCurrentReportDataManager(), nullptr);
    EXPECT_EQ(URptDataHandlerBase::GetCurrentReportDataManager()->GetCurFetus(), 3);
}

TEST_F(BasicDataHandlerTest, AReportWithoutSubReportDataHasTheMainModuleOnly)
{
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    UReportBasicDataHandler* p_handler = OpenWithHandler();
    EXPECT_TRUE(p_handler->GetSubRptModules().empty());
    // Both outputs start with marker values. The list must be emptied even if there is nothing to
    // fill in, while the position must stay at 7.
    std::vector<std::pair<int, std::string>> modules = {{9, "x"}};
    int n_current = 7;
    p_handler->GetSubRptModuleData(modules, n_current);
    EXPECT_TRUE(modules.empty());
    EXPECT_EQ(n_current, 7);
    EXPECT_EQ(p_handler->GetCurDisplayReportModule(), 1);
    // The manager does list the main module. GetSubRptModuleData leaves its list empty because
    // there is no second module to choose from.
    EXPECT_EQ(p_handler->GetReportDataManager()->GetAllSubRptModule(), std::vector<int>{1});
    // The shown module is set directly to 3, the number on which IsRIMTReport answers true,
    // although the stored data gave only module 1.
    p_handler->UpdateSubReport(3);
    EXPECT_EQ(p_handler->GetCurDisplayReportModule(), 3);
    EXPECT_TRUE(p_handler->IsRIMTReport());
}

TEST_F(BasicDataHandlerTest, TemplatesFeaturesAndHeaderTypes)
{
    // The template list has to be complete before the report is opened, as the manager takes its
    // templates from the service. The 12 is the type read back at the end of the test.
    m_service.templates.push_back(reportmgr_test::MakeTemplate("IVFReportTemplate", 5, 12, 0));
    // Comments shown: feature 2; the general template hides them.
    for (UReportTemplate& t : m_service.templates)
        t.SetCommentVisible(std::string(t.GetId()) != "GEN");
    UReportBasicDataHandler* p_handler = OpenWithHandler();
    std::vector<std::pair<std::string, std::string>> templates;
    int n_current = -1;
    p_handler->GetReportTemplateList(templates, n_current);
    ASSERT_EQ(templates.size(), 3U);
    EXPECT_EQ(templates[0].first, "GEN");
    // This is a position in the list, so 0 means GEN, the first entry.
    EXPECT_EQ(n_current, 0);
    EXPECT_FALSE(p_handler->IsFetusReport());
    const struct
    {
        const char* szTemplate;
        std::map<int, bool> features;
        bool bFetus;
    } cases[] = {{"GEN", {}, false},
                 {"OB", {{2, true}, {9, true}, {13, true}}, true},
                 {"IVFReportTemplate", {{2, true}, {9, true}, {10, true}, {13, true}}, true}};
    for (const auto& c : cases)
    {
        p_handler->ChangeReportTemplate(c.szTemplate);
        // The entry 99 is a marker: it must be gone afterwards, which shows that the map is
        // cleared and not added to.
        std::map<int, bool> features = {{99, true}};
        p_handler->GetSubRptModuleMap(features);
        EXPECT_EQ(features, c.features) << c.szTemplate;
        EXPECT_EQ(p_handler->IsFetusReport(), c.bFetus) << c.szTemplate;
        std::string str_id;
        p_handler->GetCurReportTemplateName(str_id);
        EXPECT_EQ(str_id, c.szTemplate);
    }
    int n_type = -1;
    std::string str_id;
    // The loop ended on IVFReportTemplate, so the type expected here depends on that being the
    // last case.
    p_handler->GetCurReportTemplateInfo(n_type, str_id);
    EXPECT_EQ(n_type, 12);
}

TEST_F(BasicDataHandlerTest, UndoingTheEditRestoresTheStoreFormulasAndRunsTheUndoListLastFirst)
{
    ASSERT_TRUE(Save(kPlainItem, 1.0F));
    BindKeys({{"MeasDBTempBackupPath", m_folder.File("undo-backup.db")}});
    UEFWDefManager* p_efw = UEFWDefManager::GetInstance();
    UHCCACCDefManager* p_hcac = UHCCACCDefManager::GetInstance();
    // One item of each kind gets a formula before opening, and another is left unset: EFW has
    // index 0 set and index 1 empty, HCCACC the other way round. Undo therefore has to bring back
    // both a formula and the absence of one.
    p_efw->SetEFWFormula(UEFWDefManager::m_sEFWItemId[0], "EFW_A", true);
    p_hcac->SetHCCACCFormula(UHCCACCDefManager::m_sHCCACCItemId[1], "HC_A", false);
    UReportBasicDataHandler* p_handler = OpenWithHandler();
    // Taken after opening but before the edit, so it is the state to which the undo must return.
    const std::string str_before = Dump("SELECT ItemId, Value FROM MeasData ORDER BY ItemId;");
    // The edit: a new value, both formula kinds and the averaging choice.
    ASSERT_TRUE(Save(kPlainItem, 9.0F, "", 1));
    ASSERT_TRUE(Save(handler_test::kSTEItem, 3.0F));
    // The edit overwrites the formula of each item, including those that had none.
    for (int32_t n_item : UEFWDefManager::m_sEFWItemId)
        p_efw->SetEFWFormula(n_item, "EFW_B", false);
    for (int32_t n_item : UHCCACCDefManager::m_sHCCACCItemId)
        p_hcac->SetHCCACCFormula(n_item, "HC_B", true);
    UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
    p_avg->SetUAType(2);
    // The callback captures nothing and gets only a void pointer, so it reaches the list through a
    // static variable. The list is cleared because a static keeps its contents if the test is run
    // again in one process.
    static std::vector<int> s_order;
    s_order.clear();
    // AddUndo is given addresses into this array, so it has to outlive EndReportEdit, which runs
    // the callbacks.
    int a_args[3] = {1, 2, 3};
    for (int& n_arg : a_args)
        p_avg->AddUndo(&n_arg, [](UAvgGACalcManager*, void* p_arg) { s_order.push_back(*static_cast<int*>(p_arg)); });
    p_handler->EndReportEdit(false);
    EXPECT_EQ(Dump("SELECT ItemId, Value FROM MeasData ORDER BY ItemId;"), str_before);
    EXPECT_STREQ(p_efw->GetEFWFormula(UEFWDefManager::m_sEFWItemId[0]), "EFW_A");
    EXPECT_STREQ(p_efw->GetEFWFormula(UEFWDefManager::m_sEFWItemId[1]), "");
    EXPECT_STREQ(p_hcac->GetHCCACCFormula(UHCCACCDefManager::m_sHCCACCItemId[0]), "");
    EXPECT_STREQ(p_hcac->GetHCCACCFormula(UHCCACCDefManager::m_sHCCACCItemId[1]), "HC_A");
    // The entries were added as 1, 2, 3 and run as 3, 2, 1, so that a later change is taken back
    // before the one it was built on.
    EXPECT_EQ(s_order, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(p_avg->GetUndoList().empty());
    EXPECT_EQ(p_avg->GetPendingUAType(), UOB_UA_NONE);
}

TEST_F(BasicDataHandlerTest, KeepingTheEditCommitsAndTakesThePendingAveraging)
{
    UReportBasicDataHandler* p_handler = OpenWithHandler();
    ASSERT_TRUE(m_pLive->IsDBInTransaction());
    // Saved inside the transaction that opening began, so it lasts only because
    // EndReportEdit(true) commits.
    ASSERT_TRUE(Save(kPlainItem, 7.0F));
    UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
    p_avg->SetUAType(2);
    p_avg->AddUndo(nullptr, &DoNothingUndo);
    p_handler->EndReportEdit(true);
    EXPECT_FALSE(m_pLive->IsDBInTransaction());
    // The choice moves from pending to saved: 2 is pending before the call, and afterwards pending
    // is UOB_UA_NONE and saved is 2.
    EXPECT_EQ(p_avg->GetPendingUAType(), UOB_UA_NONE);
    EXPECT_EQ(p_avg->GetSavedUAType(), 2);
    EXPECT_TRUE(p_avg->GetUndoList().empty());
    EXPECT_EQ(Dump("SELECT ItemId FROM MeasData;"), std::to_string(kPlainItem) + "\n");
}

TEST_F(BasicDataHandlerTest, AKeptAveragingChoiceIsStoredAsTheSystemValueAndAnUndoneOneIsNot)
{
    // The presets are started before the averaging manager is first used. SetUp released any
    // earlier one, so the manager made in this test finds the stored AUA value.
    meas_test::SystemPresetSession presets(
        {UPresetItemDef(UAvgGACalcManager::s_nUATypeTag, DB_INT, "UAType", 16, static_cast<int>(UOB_UA_AUA))});
    ASSERT_TRUE(presets.IsStarted());
    const std::string str_aua = std::to_string(UOB_UA_AUA) + "\n";
    const std::string str_cua = std::to_string(UOB_UA_CUA) + "\n";
    ASSERT_EQ(presets.StoredValue(UAvgGACalcManager::s_nUATypeTag), str_aua);
    UReportBasicDataHandler* p_handler = OpenWithHandler();
    UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
    // Undone: the choice is dropped, the stored value stays.
    p_avg->SetUAType(UOB_UA_CUA);
    p_handler->EndReportEdit(false);
    EXPECT_EQ(presets.StoredValue(UAvgGACalcManager::s_nUATypeTag), str_aua);
    // With the pending choice dropped, GetUAType falls back to the stored value.
    EXPECT_EQ(p_avg->GetUAType(), UOB_UA_AUA);
    // Kept: stored in the system presets, where the next averaging manager
    // (a later session of the program) reads it.
    p_avg->SetUAType(UOB_UA_CUA);
    p_handler->EndReportEdit(true);
    EXPECT_EQ(presets.StoredValue(UAvgGACalcManager::s_nUATypeTag), str_cua);
    // From here on p_avg dangles, which is why the following line asks for the instance again. The
    // new manager can know CUA only by reading the presets.
    UAvgGACalcManager::ReleaseInstance();
    EXPECT_EQ(UAvgGACalcManager::GetInstance()->GetUAType(), UOB_UA_CUA);
    // Kept without a new choice: the stored value is left alone.
    int32_t n_aua = UOB_UA_AUA;
    // AUA is written past the manager, which still holds CUA. If keeping an edit without a new
    // choice stored the held value again, the check below would find CUA.
    ASSERT_TRUE(presets.Service()->SaveValueByTag(UAvgGACalcManager::s_nUATypeTag, &n_aua, sizeof(n_aua), true));
    p_handler->EndReportEdit(true);
    EXPECT_EQ(presets.StoredValue(UAvgGACalcManager::s_nUATypeTag), str_aua);
}

TEST_F(BasicDataHandlerTest, HistoryExamWithinThirtyDaysOfTheDate)
{
    auto* p_accessor = new ExamDateAccessor();
    UMeasReportAccessorMng::Instance()->RegistorAccessor(p_accessor);
    // The test owns the accessor through this pointer, while the registry holds the raw one. It
    // therefore has to be unregistered before the test ends.
    std::unique_ptr<ExamDateAccessor> owner(p_accessor);
    UReportBasicDataHandler* p_handler = OpenWithHandler();
    UMeasPatientInfoDataDef info;
    // The whole record is read first and written back, so that only the date changes.
    p_handler->GetReportDataManager()->GetDBInterface()->GetPatientBasicData(info);
    // The date is packed as year, month and day, with the year from bit 16 and the month from bit
    // 8. 1 March 2024 gives 132644864 + 768 + 1 = 132645633.
    info.m_nGenLMPDate = (2024 << 16) | (3 << 8) | 1;
    p_handler->GetReportDataManager()->GetDBInterface()->SavePatientBasicData(info);
    const UDate date(2024, 3, 1);
    const struct
    {
        int nDaysAfter;
        // The limit is inclusive: 30 days after 1 March is 31 March and still counts, while 1
        // April does not. An exam five days before the date counts as well.
        bool bAnswer;
    } cases[] = {{30, true}, {31, false}, {-5, true}, {0, true}};
    for (const auto& c : cases)
    {
        const UDateTime time(UDate(date.GetJulian() + c.nDaysAfter), UTime());
        p_accessor->exams = {{7, time}};
        EXPECT_EQ(p_handler->CheckHistoryExamDate(), c.bAnswer) << c.nDaysAfter;
    }
    p_accessor->exams.clear();
    // Without any exam there is nothing to compare, and the answer is false.
    EXPECT_FALSE(p_handler->CheckHistoryExamDate());
    UMeasReportAccessorMng::Instance()->RegistorAccessor(nullptr);
}

TEST_F(BasicDataHandlerTest, MethodSelectorReplacesTheOneHandedIn)
{
    UReportBasicDataHandler* p_handler = OpenWithHandler();
    // Has to start as null, because the handler deletes whatever pointer it is handed before it
    // stores a new selector there.
    UReportDataMethodSwitchInterface* p_switch = nullptr;
    p_handler->GetReportMethodSwitchPtr(p_switch);
    ASSERT_NE(dynamic_cast<UReportDataMethodSwitchImpl*>(p_switch), nullptr);
    UReportDataMethodSwitchInterface* p_first = p_switch;
    p_first->HandleMethodSwitch(1, 2);
    // The first selector is deleted (through the interface) and replaced.
    p_handler->GetReportMethodSwitchPtr(p_switch);
    ASSERT_NE(p_switch, nullptr);
    EXPECT_EQ(static_cast<UReportDataMethodSwitchImpl*>(p_switch)->GetGroupMethod(1), 10);
    // The last selector belongs to the caller, as no further call will replace it.
    delete p_switch;
}

TEST_F(BasicDataHandlerTest, PatientBirthdayAsAJulianDay)
{
    UReportBasicDataHandler* p_handler = OpenWithHandler();
    const struct
    {
        int32_t nPacked;
        // 1 January 2000 is Julian day 2451545. The values -1 and 0 are no dates, and 30 February
        // 2001 has valid-looking parts but does not exist, so these three give 0.
        int nDay;
    } cases[] = {{(2000 << 16) | (1 << 8) | 1, 2451545}, {-1, 0}, {0, 0}, {(2001 << 16) | (2 << 8) | 30, 0}};
    for (const auto& c : cases)
    {
        UMeasPatientInfoDataDef info;
        p_handler->GetReportDataManager()->GetDBInterface()->GetPatientBasicData(info);
        info.m_nBirthday = c.nPacked;
        p_handler->GetReportDataManager()->GetDBInterface()->SavePatientBasicData(info);
        // The start value -7 shows that the 0 of an invalid birthday is written by the call and
        // not just left over.
        int n_day = -7;
        p_handler->GetPatientInfoDate(n_day);
        EXPECT_EQ(n_day, c.nDay) << c.nPacked;
    }
}

TEST_F(BasicDataHandlerTest, SubReportModulesAndTheOneShownByTheStoresElastographyData)
{
    m_service.templates.push_back(reportmgr_test::MakeTemplate("ABD", 9, 9, handler_test::kHandlerStudy));
    UMeasQualifier metric;
    metric.SetValueByCategory(QUAL_METRIC, 0);
    const int32_t n_lsm = UDBInterface::ConvertTSMItem2MeasId(ELAS_REPORT_LSM, UDBInterface::TSM_RPT_MEAN);
    const int32_t n_tsm = UDBInterface::ConvertTSMItem2MeasId(ELAS_REPORT_TSM, UDBInterface::TSM_RPT_MEAN);
    // A position of -3 means that the call left the variable alone. Otherwise it is an index into
    // the module list: with {1, 7} and module 7 shown it is 1. When both kinds are stored under
    // ABD, module 8 does not appear.
    const struct
    {
        const char* szTemplate;
        std::vector<int32_t> vecStored;
        std::vector<int> vecModules;
        int nShown;
        int nPosition;
    } cases[] = {
        {"GEN", {}, {1}, 1, -3},
        {"ABD", {n_lsm}, {1, 7}, 7, 1},
        {"GEN", {n_tsm}, {1, 8}, 8, 1},
        // The abdomen's liver stiffness only for abdomen templates.
        {"GEN", {n_lsm}, {1}, 1, -3},
        {"ABD", {n_lsm, n_tsm}, {1, 7}, 7, 1},
    };
    for (const auto& c : cases)
    {
        // All cases share one live store, so the values of the previous case have to go before
        // this one saves its own.
        m_pLive->ClearAllData();
        for (int32_t n_item : c.vecStored)
            ASSERT_TRUE(Save(n_item, 3.0F, metric.CreateQualifierString()));
        UReportBasicDataHandler* p_handler = OpenWithHandler();
        p_handler->ChangeReportTemplate(c.szTemplate);
        EXPECT_EQ(p_handler->GetReportDataManager()->GetAllSubRptModule(), c.vecModules) << c.szTemplate;
        EXPECT_EQ(p_handler->GetCurDisplayReportModule(), c.nShown) << c.szTemplate;
        std::vector<std::pair<int, std::string>> modules;
        int n_position = -3;
        p_handler->GetSubRptModuleData(modules, n_position);
        EXPECT_EQ(n_position, c.nPosition) << c.szTemplate;
        // A list of one module is reported as empty, since there is nothing to switch between.
        EXPECT_EQ(modules.size(), c.vecModules.size() > 1 ? c.vecModules.size() : 0U) << c.szTemplate;
        std::map<int, bool> features;
        p_handler->GetSubRptModuleMap(features);
        EXPECT_EQ(features.count(11) + features.count(12), 0U) << c.szTemplate;
        // Closes this report before the next case clears and refills the store, as opening it
        // started a transaction there.
        m_pHandler.reset();
    }
}

TEST_F(BasicDataHandlerTest, SubReportModulesOfTheVascularSetsAndTheQuantifiedLesions)
{
    // Templates that show the carotid set, the stiffness set, both, or
    // none, and templates with a quantification mode.
    const auto add_template = [this](const char* sz_id, bool b_rimt, bool b_qas, int32_t n_steq, int32_t n_stq) {
        UReportTemplate t = reportmgr_test::MakeTemplate(sz_id, 1, 1, handler_test::kHandlerStudy);
        t.SetRIMTDataVisible(b_rimt);
        t.SetQASDataVisible(b_qas);
        t.SetSTEQModeType(n_steq);
        t.SetSTQModeType(n_stq);
        m_service.templates.push_back(t);
    };
    add_template("RIMT", true, false, 0, 0);
    add_template("QAS", false, true, 0, 0);
    add_template("VAS", true, true, 0, 0);
    add_template("STEQ", false, false, 1, 0);
    add_template("STQ", false, false, 0, 2);
    const std::string str_left = handler_test::SideQualifier(QUAL_LOC_LEFT);
    // Powers of two, so that a case can combine stored sets: kQIMTSet | kQASSet is 3 and has both
    // bits set.
    enum Stored
    {
        kQIMTSet = 1,
        kQASSet = 2,
        kSTEQAt10 = 4,
        kSTEQAt11 = 8,
        kSTQAt3 = 16,
    };
    // A module needs both a template that shows it and stored data that fits. RIMT with only the
    // QAS set stays at module 1, and so does GEN with both sets. A lesion of -2 means that none
    // was chosen.
    const struct
    {
        const char* szTemplate;
        int nStored;
        std::vector<int> vecModules;
        int nShown;
        int nLesion;
    } cases[] = {
        {"RIMT", kQIMTSet, {1, 3}, 3, -2},
        {"RIMT", kQASSet, {1}, 1, -2},
        {"QAS", kQASSet, {1, 4}, 4, -2},
        {"QAS", kQIMTSet, {1}, 1, -2},
        // The stiffness report comes first when both sets are there.
        {"VAS", kQIMTSet | kQASSet, {1, 3, 4}, 4, -2},
        {"GEN", kQIMTSet | kQASSet, {1}, 1, -2},
        // Lesions 0 to 10 are quantified; the lesion shown is the first.
        {"STEQ", kSTEQAt10, {1, 11}, 11, 10},
        {"STEQ", kSTEQAt11, {1}, 1, -2},
        {"STEQ", kSTQAt3, {1}, 1, -2},
        {"STQ", kSTQAt3, {1, 10}, 10, 3},
        {"STQ", kSTEQAt10, {1}, 1, -2},
    };
    for (const auto& c : cases)
    {
        m_pLive->ClearAllData();
        if ((c.nStored & kQIMTSet) != 0)
        {
            // The last value but one is the mean of the array: (0.5 + 0.75) / 2 = 0.625.
            ASSERT_TRUE(SaveArraySet(116101, str_left, {0.5F, 0.75F}, 0.625F, 3002));
        }
        if ((c.nStored & kQASSet) != 0)
        {
            ASSERT_TRUE(SaveArraySet(115997, str_left, {6.0F, 7.0F}, 6.5F, 3002));
        }
        if ((c.nStored & kSTEQAt10) != 0)
        {
            // Mode 1 is the STEQ mode of the STEQ template, and the STQ row below uses mode 2 to
            // match its own template.
            ASSERT_TRUE(SaveQuantifiedRow(ELAS_REPORT_STEQ, 1, 10));
        }
        if ((c.nStored & kSTEQAt11) != 0)
        {
            ASSERT_TRUE(SaveQuantifiedRow(ELAS_REPORT_STEQ, 1, 11));
        }
        if ((c.nStored & kSTQAt3) != 0)
        {
            ASSERT_TRUE(SaveQuantifiedRow(ELAS_REPORT_STQ, 2, 3));
        }
        UReportBasicDataHandler* p_handler = OpenWithHandler();
        UReportDataManagerV2* p_manager = p_handler->GetReportDataManager();
        // The marker -2 is set after opening and before the template change, so any other number
        // read later was chosen by ChangeReportTemplate.
        p_manager->SetCurSTEQRptLesion(-2);
        p_manager->SetCurSTQRptLesion(-2);
        p_handler->ChangeReportTemplate(c.szTemplate);
        const std::string str_case = std::string(c.szTemplate) + " stored " + std::to_string(c.nStored);
        EXPECT_EQ(p_manager->GetAllSubRptModule(), c.vecModules) << str_case;
        EXPECT_EQ(p_handler->GetCurDisplayReportModule(), c.nShown) << str_case;
        EXPECT_EQ(p_handler->IsRIMTReport(), c.nShown == 3) << str_case;
        // Only module 10 reads the STQ lesion. The other cases read the STEQ lesion, which has to
        // be -2 unless module 11 is shown.
        const int n_lesion = c.nShown == 10 ? p_manager->GetCurSTQRptLesion() : p_manager->GetCurSTEQRptLesion();
        EXPECT_EQ(n_lesion, c.nLesion) << str_case;
        std::vector<std::pair<int, std::string>> modules;
        int n_position = -3;
        p_handler->GetSubRptModuleData(modules, n_position);
        if (c.vecModules.size() > 1)
        {
            // This must stop the test on a mismatch, because the next lines index the list and
            // read its last entry.
            ASSERT_EQ(modules.size(), c.vecModules.size()) << str_case;
            // For VAS the list is {1, 3, 4} and module 4 is shown, so the position has to be 2.
            EXPECT_EQ(modules[static_cast<size_t>(n_position)].first, c.nShown) << str_case;
            EXPECT_EQ(modules.back().second.empty(), false) << str_case;
        }
        else
        {
            EXPECT_TRUE(modules.empty()) << str_case;
            EXPECT_EQ(n_position, -3) << str_case;
        }
        // The vascular reports have their own features.
        std::map<int, bool> features;
        p_handler->GetSubRptModuleMap(features);
        // Feature 11 goes with module 3 and feature 12 with module 4, and they depend on the
        // module shown: VAS has both modules but only feature 12.
        EXPECT_EQ(features.count(11), c.nShown == 3 ? 1U : 0U) << str_case;
        EXPECT_EQ(features.count(12), c.nShown == 4 ? 1U : 0U) << str_case;
        m_pHandler.reset();
    }
}
