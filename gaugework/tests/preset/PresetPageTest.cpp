// The measurement preset page and its configuration panel: the tabs and
// the engineer's button by region and role, saving (nothing without a
// change; with one the presets written after the exam's store was
// committed, then the store's checks), cancelling, leaving the page (the
// package name check, 5480 published whatever the answer), a page without
// its form builder, and the child requests it answers.

#include "NullMeasDBCalcHandler.h"
#include "PresetPageFixture.h"

#include "UBaseMeasOpDef.h"
#include "UDBMeasManage.h"
#include "UMeasAppPresetPageController.h"
#include "UMeasDBCalcHandlerBase.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetDialogController.h"
#include "UMeasPresetMessages.h"
#include "UMeasStudyDBService.h"
#include "UPageCtrl.h"
#include "UReportTemplate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace preset_page;

namespace
{
// One row of the region and role table. nTabs goes with bMeasure: 3 pages with the Measure tab, 2
// without it, so a new row has to change both together.
struct PageLifeCase
{
    const char* szName;
    int32_t nRegion;
    const char* szRole;
    int nTabs;
    bool bMeasure;
    // Compared with the button's GetCanBeVisible, which does not depend on the panel being shown
    // at that moment.
    bool bEngineer;
};

class PageLifeTest : public PresetPageTest, public ::testing::WithParamInterface<PageLifeCase>
{
};

// The exam's store, with a calculation handler that notes, when the
// calculation methods are checked, whether the store was committed and
// what the preset file holds by then.
struct StoreCheckNotes
{
    // nChecks tells "checked once" from "never checked"; the remaining fields mean something when
    // it is above zero.
    int nChecks = 0;
    // Starts as true so that finding false after a save proves that the check ran and was passed
    // false.
    bool bWithRelatives = true;
    bool bCommitted = false;
    std::string strFileThen;
    // Has to be set before a check can run: the handler calls it without testing it, and an empty
    // std::function throws when called.
    std::function<std::string()> readFile;
};
// The store's creator is a plain function without arguments, so a handler cannot be handed its
// notes and finds them here. Null means that no test is listening.
StoreCheckNotes* g_pStoreNotes = nullptr;

class NotingCalcHandler : public meas_test::NullMeasDBCalcHandler
{
public:
    // Takes its notes at the moment of the call, which turns the order of a save into something a
    // test can compare afterwards. A later look at the store and the file would show the final
    // state, not what came first.
    void CheckCalcMethodChange(bool b_with_relatives) override
    {
        // A handler called outside the lifetime of a ScopedNotingStore has nowhere to write and
        // does nothing.
        if (g_pStoreNotes == nullptr)
            return;
        ++g_pStoreNotes->nChecks;
        g_pStoreNotes->bWithRelatives = b_with_relatives;
        // A handler without a store counts as not committed; otherwise the store's own changed
        // flag stands for the commit.
        g_pStoreNotes->bCommitted = GetMeasDB() != nullptr && GetMeasDB()->MeasDataChanged();
        g_pStoreNotes->strFileThen = g_pStoreNotes->readFile();
    }
};

// A free function, because the creator hook holds a function address and could not take a lambda
// with captures.
UMeasDBCalcHandlerBase* MakeNotingHandler() { return new NotingCalcHandler(); }

// Puts a store with the noting handler in place for one scope. There is one set of notes and one
// hook, so two of these must not overlap.
class ScopedNotingStore
{
public:
    explicit ScopedNotingStore(StoreCheckNotes* p_notes) : m_pSaved(UDBMeasManage::m_pCalculatorCreator)
    {
        // Notes and hook are set before the store is made, so that a handler created or called
        // from the constructor onwards is the noting one and has its notes.
        g_pStoreNotes = p_notes;
        UDBMeasManage::m_pCalculatorCreator = &MakeNotingHandler;
        UMeasDataManager::Instance()->RegisterMeasDB(new UDBMeasManage(UMeasPatientInfoDataDef()));
    }
    ~ScopedNotingStore()
    {
        // Takes down in the reverse order: the store leaves the manager while the notes are still
        // valid, then the saved creator returns, and the notes pointer is cleared last.
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        UDBMeasManage::m_pCalculatorCreator = m_pSaved;
        g_pStoreNotes = nullptr;
    }
    // A copy would run the clean-up a second time and unregister a store that is still in use.
    ScopedNotingStore(const ScopedNotingStore&) = delete;
    ScopedNotingStore& operator=(const ScopedNotingStore&) = delete;

private:
    UDBMeasManage::CalculatorCreator m_pSaved;
};

// Reads one column of one row, so the answer is the name and a line end, such as "C Pack\n".
const char* kPackCaptionQuery = "SELECT PackName FROM MeasPackage WHERE PackId=10000210;";
} // namespace

TEST_P(PageLifeTest, TabsAndTheEngineersButtonFollowRegionAndRole)
{
    const PageLifeCase& c = GetParam();
    // Region and role are set before the service and the page exist, so whichever of them reads
    // the values sees those of the case.
    m_nRegion = c.nRegion;
    m_strRole = c.szRole;
    StartService();
    // Listens from before the page is made; the comparison below then shows that making it sent
    // message 26264 once and nothing else.
    MeasManagerRecorder manager;
    MakePage();
    // Stops the test here, as the following lines go through the pointer.
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->GetPageCtrl()->GetPageCount(), c.nTabs);
    EXPECT_EQ(Measure() != nullptr, c.bMeasure);
    EXPECT_NE(Panel()->GetCaliperTopPage(), nullptr);
    EXPECT_NE(Panel()->GetReportTopPage(), nullptr);
    EXPECT_EQ(Panel()->GetExportStdMeasButton()->GetCanBeVisible(), c.bEngineer);
    EXPECT_EQ(manager.vecMessages, std::vector<int>{26264});
    EXPECT_STREQ(Panel()->GetExamModeLabel()->GetCaption(), Panel()->GetController()->GetExamModeCaption().c_str());
    // Without the Measure tab nothing refuses leaving the page.
    if (!c.bMeasure)
    {
        EXPECT_TRUE(m_pDlg->CanBeInActived());
        EXPECT_FALSE(Panel()->IsDataChanged());
    }
    // A second Init keeps the pages it found.
    UAbstractPage* p_caliper = Panel()->GetCaliperTopPage();
    // The same pointer and an unchanged page count show that the second Init neither replaces the
    // tabs nor appends another set, which would turn 3 into 6.
    m_pDlg->Init();
    EXPECT_EQ(Panel()->GetCaliperTopPage(), p_caliper);
    EXPECT_EQ(Measure() != nullptr, c.bMeasure);
    EXPECT_EQ(Panel()->GetPageCtrl()->GetPageCount(), c.nTabs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageLifeTest,
    ::testing::Values(PageLifeCase{"UsableEngineer", kUsableRegion, "Engineer", 3, true, true},
                      PageLifeCase{"UsableOperator", kUsableRegion, "Operator", 3, true, false},
                      PageLifeCase{"UsableLowerCase", kUsableRegion, "engineer", 3, true, false},
                      PageLifeCase{"UsableNoRole", kUsableRegion, "", 3, true, false},
                      PageLifeCase{"UnusableEngineer", kUnusableRegion, "Engineer", 2, false, true},
                      PageLifeCase{"UnusableNoRole", kUnusableRegion, "", 2, false, false}),
    [](const ::testing::TestParamInfo<PageLifeCase>& info) { return std::string(info.param.szName); });

TEST_F(PresetPageTest, SaveWithoutAChangeWritesNothing)
{
    StartService();
    // Declared before the store, and so destroyed after it: the handler may write to the notes
    // until the store's scope ends.
    StoreCheckNotes notes;
    notes.readFile = [this] { return m_Service.QueryFile(kPackCaptionQuery); };
    ScopedNotingStore store(&notes);
    MakePage();
    Show(Measure());
    // A change the pages never heard of: a save would write it.
    UMeasDefManagerEx::GetInstance()->GetPackDef(kExamCPack)->SetCaption("Unheard");
    // Confirms the starting point: the definition differs from the file, yet the panel knows of no
    // change.
    ASSERT_FALSE(Panel()->IsDataChanged());
    m_pDlg->OnSave();
    EXPECT_EQ(m_Service.QueryFile(kPackCaptionQuery), "C Pack\n");
    EXPECT_EQ(notes.nChecks, 0);
    // The store was not committed either, so the save stopped before its first step.
    EXPECT_FALSE(UMeasDataManager::Instance()->GetCurMeasDB()->MeasDataChanged());
}

TEST_F(PresetPageTest, SaveAfterAChangeCommitsWritesAndThenChecksTheStore)
{
    StartService();
    StoreCheckNotes notes;
    notes.readFile = [this] { return m_Service.QueryFile(kPackCaptionQuery); };
    ScopedNotingStore store(&notes);
    MakePage();
    Show(Measure());
    TypePackageName("Liver Pack");
    ASSERT_TRUE(Panel()->IsDataChanged());
    m_pDlg->OnSave();
    EXPECT_EQ(m_Service.QueryFile(kPackCaptionQuery), "Liver Pack\n");
    EXPECT_EQ(notes.nChecks, 1);
    // The one check was made without relatives; the notes began with true, so this value came from
    // the call.
    EXPECT_FALSE(notes.bWithRelatives);
    EXPECT_TRUE(notes.bCommitted);
    // The file already held the new name when the check ran, so the write came before it. Had the
    // check come first, this would still be "C Pack\n".
    EXPECT_EQ(notes.strFileThen, "Liver Pack\n");
}

TEST_F(PresetPageTest, CancelReloadsOnceOnlyAfterAChange)
{
    StartService();
    MakePage();
    Show(Measure());
    // Reloads are detected through the running total of destroyed definition nodes: replacing the
    // presets destroys the old ones, while a cancel that does nothing leaves the total alone.
    const uint64_t n_before = UMeasDAGNode::GetDestroyedCount();
    m_pDlg->OnCancel();
    EXPECT_EQ(UMeasDAGNode::GetDestroyedCount(), n_before) << "no reload without a change";

    TypePackageName("Renamed");
    // A reload of the fresh presets costs the same every time: first one
    // of the test's own, then the page's, then one more of the test's.
    m_Service.SendToService(UMeasStudyDBService::MSG_RELOAD, nullptr);
    // Set directly on the definition, so its return to "C Pack" below comes from the cancel having
    // loaded the presets again.
    UMeasDefManagerEx::GetInstance()->GetPackDef(kExamCPack)->SetCaption("Unsaved");
    const uint64_t n_at_cancel = UMeasDAGNode::GetDestroyedCount();
    m_pDlg->OnCancel();
    // The nodes destroyed by the cancel alone. If one reload destroys 40, a single reload gives 40
    // here and a double one 80, which would not equal n_reload.
    const uint64_t n_cancel = UMeasDAGNode::GetDestroyedCount() - n_at_cancel;
    EXPECT_STREQ(UMeasDefManagerEx::GetInstance()->GetPackDef(kExamCPack)->GetCaption(), "C Pack");
    const uint64_t n_at_reload = UMeasDAGNode::GetDestroyedCount();
    m_Service.SendToService(UMeasStudyDBService::MSG_RELOAD, nullptr);
    const uint64_t n_reload = UMeasDAGNode::GetDestroyedCount() - n_at_reload;
    // Without this, two counts of zero would pass as equal.
    EXPECT_GT(n_reload, 0u);
    EXPECT_EQ(n_cancel, n_reload) << "the cancel reloaded once";
}

struct LeaveCase
{
    const char* szName;
    std::string strName;
    bool bLeaves;
    // The prompts expected in order, each as kind, text and title joined by bars; empty when
    // leaving succeeds quietly.
    std::vector<std::string> vecShown;
};

class LeavePageTest : public PresetPageTest, public ::testing::WithParamInterface<LeaveCase>
{
};

TEST_P(LeavePageTest, LeavingChecksThePackageNameAndAlwaysPublishes)
{
    const LeaveCase& c = GetParam();
    StartService();
    MakePage();
    Show(Measure());
    TypePackageName(c.strName);
    // For the empty name the caption is cleared outright and the text change mailed by hand, so
    // that the edit and the page agree on an empty name whatever the typing helper did with it.
    if (c.strName.empty())
    {
        Measure()->GetPackNameEdit()->SetCaption("");
        Mail(Measure()->GetPackNameEdit(), UEditText::MAIL_TEXT_CHANGED);
    }
    // Discards prompts raised while typing, so the comparison at the end sees those of leaving
    // alone.
    m_Prompts.Take();
    // Starts after the typing for the same reason: what it records comes from the attempt to
    // leave.
    PublishRecorder published({UMeasPresetDlg::kMsgPresetsMayHaveChanged});
    EXPECT_EQ(m_pDlg->CanBeInActived(), c.bLeaves);
    EXPECT_EQ(published.Messages(), std::vector<int>{UMeasPresetDlg::kMsgPresetsMayHaveChanged});
    // A refused leave is followed by the failure call, as part of the same sequence; the prompts
    // of both steps are compared together.
    if (!c.bLeaves)
        m_pDlg->OnChangeToBeActivedFailed();
    EXPECT_EQ(m_Prompts.Take(), c.vecShown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeavePageTest,
    ::testing::Values(LeaveCase{"NewName", "Kidney Pack", true, {}},
                      LeaveCase{"EmptyName", "", false, {"message|Please input measure package name!|Warning"}},
                      LeaveCase{"ExistingName", "Other Pack", false, {"message|The Package Already Exist|Warning"}}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.szName); });

TEST_F(PresetPageTest, WithoutItsFormBuilderThePanelStaysEmptyAndReports)
{
    StartService();
    // Cleared before the page is made, since the panel needs the creator while it is being set up.
    UMeasPresetConfigPanel::m_pViewCreator = nullptr;
    MakePage();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->GetPageCtrl(), nullptr);
    // Looks for each name among the reports without fixing their order or excluding others.
    for (const char* sz : {"m_pViewCreator", "m_pCaliperTopPage", "m_pMeasureTopPage", "m_pReportTopPage"})
        EXPECT_NE(std::find(m_Asserts.Reported().begin(), m_Asserts.Reported().end(), sz), m_Asserts.Reported().end())
            << sz;
    EXPECT_TRUE(m_pDlg->CanBeInActived());
    EXPECT_FALSE(Panel()->IsDataChanged());
    // With no change to save or reload, both calls have to get through without touching the tabs
    // that were never built.
    m_pDlg->OnSave();
    m_pDlg->OnCancel();
}

TEST_F(PresetPageTest, ThePageAnswersTheExamModeAndAddsItemsToTheDefaultReport)
{
    StartService();
    MakePage();
    // Requests travel from a child to its parent, so a bare object placed under the panel plays
    // the part of a widget asking.
    UObject child(nullptr, 0x7F77);
    child.ResetParent(Panel());
    // The answer comes back as a number holding the address of the exam's identifier, hence the
    // cast and the null test before it is read.
    const auto* p_exam = reinterpret_cast<const UGUID*>(child.RequestToParent(MSG_PRESET_GET_PAGE_CONTROLLER, 0, 0));
    ASSERT_NE(p_exam, nullptr);
    EXPECT_TRUE(*p_exam == UGUID(kExamC));

    // The default template of the (built) report tab lists its items under
    // the custom report study 9000001, which holds 100000001 already.
    UReportTemplate report_template;
    report_template.SetRptStudy(dynamic_cast<UMeasRptStudyDefCustom*>(
        UMeasDefManagerEx::GetInstance()->GetReportStudyDef(9000001)));
    // Points the report tab at a template local to this test, so it has to stay alive through all
    // the requests below.
    Report()->pDefault = &report_template;
    Show(Report());
    // The first id is already in the study and the second is new, so the study ends with 2
    // children and not 3.
    std::vector<int32_t> vec_ids = {100000001, 6001};
    // The first argument tells how the second is read: 0 goes with the address of an id list, 1
    // with that of a NamedReportItems. Both are passed as plain numbers, so the compiler cannot
    // catch a mismatch.
    child.RequestToParent(MSG_PRESET_ADD_REPORT_ITEMS, 0, reinterpret_cast<long long>(&vec_ids));
    UBaseMeasRptStudyDef* p_study = UMeasDefManagerEx::GetInstance()->GetReportStudyDef(9000001);
    ASSERT_EQ(p_study->GetChildsNum(), 2);
    EXPECT_EQ(p_study->GetChildData(0)->GetNodeId(), 100000001);
    EXPECT_EQ(p_study->GetChildData(1)->GetNodeId(), 6001);
    // An item already there moves to the end.
    vec_ids = {100000001};
    // The order goes from 100000001, 6001 to 6001, 100000001.
    child.RequestToParent(MSG_PRESET_ADD_REPORT_ITEMS, 0, reinterpret_cast<long long>(&vec_ids));
    EXPECT_EQ(p_study->GetChildData(1)->GetNodeId(), 100000001);
    // Under a new study of its own, at the end.
    UMeasPresetDlg::NamedReportItems named{"Kidney", {6002}};
    child.RequestToParent(MSG_PRESET_ADD_REPORT_ITEMS, 1, reinterpret_cast<long long>(&named));
    // The two items from before plus the new study; 6002 lies inside that study and does not count
    // here.
    ASSERT_EQ(p_study->GetChildsNum(), 3);
    auto* p_new = dynamic_cast<UMeasRptStudyDefCustom*>(p_study->GetChildData(2));
    ASSERT_NE(p_new, nullptr);
    EXPECT_STREQ(p_new->GetCaption(), "Kidney");
    ASSERT_EQ(p_new->GetChildsNum(), 1);
    EXPECT_EQ(p_new->GetChildData(0)->GetNodeId(), 6002);
    // Detached before it goes out of scope, so the panel is not left with a destroyed child.
    child.ResetParent(nullptr);
}
