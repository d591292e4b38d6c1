// The measurement preset dialog and page controllers over a small real
// preset database: the application page's packages (made, named, checked,
// listed, applied, released), the general page's studies with their
// operation lists, orders and defaults, the panels' child requests, and
// saving (with and without a current measurement store), read back with
// sqlite3.

#include "MeasPresetServiceHost.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UDBMeasManage.h"
#include "UMeasAppPresetPageController.h"
#include "UMeasDAG.h"
#include "UMeasDataManager.h"
#include "UMeasGenPresetPageController.h"
#include "UMeasPackDefEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetAppPanelController.h"
#include "UMeasPresetDialogController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace preset_test;

namespace
{
// The standard general package 1 with a study for each of B, M and D.
const char* kPageRows = R"SQL(
INSERT INTO DAGNodeType VALUES(1,1,'');
INSERT INTO DAGNodeType VALUES(2101,10,'');
INSERT INTO DAGNodeType VALUES(2102,10,'');
INSERT INTO DAGNodeType VALUES(2103,10,'');
INSERT INTO MeasDAG VALUES(-1,1);
INSERT INTO MeasDAG VALUES(1,2101);
INSERT INTO MeasDAG VALUES(1,2102);
INSERT INTO MeasDAG VALUES(1,2103);
INSERT INTO MeasPackageStd VALUES(1,'General',0,1,'GEN','');
INSERT INTO MeasStudyStd VALUES(2101,-1,'Gen B',-1,0,1,-1,-1,0,'GEN.B','');
INSERT INTO MeasStudyStd VALUES(2102,-1,'Gen M',-1,0,1,-1,-1,0,'GEN.M','');
INSERT INTO MeasStudyStd VALUES(2103,-1,'Gen D',-1,0,1,-1,-1,0,'GEN.D','');
INSERT INTO Pack2StudyEdge VALUES(1,2101,0);
INSERT INTO Pack2StudyEdge VALUES(1,2102,1);
INSERT INTO Pack2StudyEdge VALUES(1,2103,3);
)SQL";

// The host's region of every exam mode.
class PageAccessor : public UMeasPresetInfoAccessor
{
public:
    // The same for any exam mode, so a package made by the application page can be checked against
    // the fixed region 3.
    int32_t GetAppRegion(const UGUID&) override { return 3; }
};

UMeasDefManagerEx* PageDefs() { return UMeasDefManagerEx::GetInstance(); }

// An exam mode without packages of its own.
constexpr const char* kPageExamC = "C0000000-0000-0000-0000-00000000000C";

// Exam mode and package must both match. Returns nullptr when the package is not assigned to that
// mode; the entry belongs to the manager's list.
const UMeasPackToExam* PageAssignment(const UGUID& exam_mode, int32_t n_pack)
{
    for (const UMeasPackToExam& entry : PageDefs()->GetPackToExamList())
        if (entry.examMode == exam_mode && entry.nPackId == n_pack)
            return &entry;
    return nullptr;
}

// Result starts at -99, a value none of the expected answers uses, so a request that was refused
// or that answers nothing can be told from one that returned 0 or -1.
UChildMessage PageRequest(int n_msg, short n_view, long long n_value = 0) { return {0, n_msg, n_view, n_value, -99}; }

std::vector<std::string> PageCaptions(const UMeasAppPresetPageController::PackList& vec_packs)
{
    std::vector<std::string> vec;
    // A null entry becomes a text of its own, so a faulty list fails the comparison instead of
    // stopping the test run.
    for (const UMeasPackDefEx* p_pack : vec_packs)
        vec.emplace_back(p_pack != nullptr ? p_pack->GetCaption() : "(null)");
    return vec;
}

std::vector<std::string> PageStudyCaptions(UMeasPackDefEx* p_pack)
{
    std::vector<std::string> vec;
    // The views with a study of their own: B, M and D. View 2 is left out because C shares the
    // study of view 0.
    for (int32_t n_view : {0, 1, 3})
    {
        UMeasStudyDefEx* p_study = p_pack->GetStudy4Image(n_view);
        vec.emplace_back(p_study != nullptr ? p_study->GetCaption() : "(none)");
    }
    return vec;
}
} // namespace

TEST_F(MeasPresetServiceTest, DialogSavesOnlyWithACurrentMeasurementStore)
{
    Start(kPageRows);
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new PageAccessor);
    UMeasPresetDialogController dialog{UGUID(kExamA)};
    EXPECT_EQ(dialog.GetExamModeCaption(), ""); // no exam-mode service here
    PageDefs()->GetPackDef(10000010)->SetCaption("Renamed");
    // The caption alone does not tell the save that there is something to write; the package is
    // marked as changed as well.
    PageDefs()->GetPackDef(10000010)->SetDataChanged(true);

    // The first half of the test depends on there being no store. SaveData then refuses, and the
    // database still has the old name.
    ASSERT_EQ(UMeasDataManager::Instance()->GetCurMeasDB(), nullptr);
    EXPECT_FALSE(dialog.SaveData());
    EXPECT_EQ(Query("SELECT PackName FROM MeasPackage WHERE PackId=10000010;"), "My Pack\n");
    {
        ScopedAssertRecorder quiet; // the store runs without its calculation handler here
        UMeasDataManager::Instance()->RegisterMeasDB(new UDBMeasManage(UMeasPatientInfoDataDef()));
    }
    // The same change is saved now without being made again, so the refused attempt above has left
    // it pending.
    EXPECT_TRUE(dialog.SaveData());
    // The manager outlives this test, so the store is taken out again; otherwise a later test
    // would start with a current store.
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    EXPECT_EQ(Query("SELECT PackName FROM MeasPackage WHERE PackId=10000010;"), "Renamed\n");
}

TEST_F(MeasPresetServiceTest, ApplicationPageMakesNamesAndChecksItsPackage)
{
    Start(kPageRows);
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new PageAccessor);
    // Despite its name this is the exam mode without packages, so InitDefaultPackage has to make
    // one and returns true.
    const UGUID exam_a(kPageExamC);
    UMeasAppPresetPageController page;
    ASSERT_TRUE(page.InitDefaultPackage(exam_a));
    EXPECT_FALSE(page.InitDefaultPackage(exam_a)); // now the exam mode's default
    EXPECT_TRUE(page.IsNewPackage());
    UMeasPackDefEx* p_pack = PageDefs()->GetPackDef(page.GetDefaultPackageId());
    ASSERT_NE(p_pack, nullptr);
    EXPECT_EQ(p_pack->GetAppRegion(), 3);
    EXPECT_EQ(PageDefs()->GetDefaultPackOfExam(exam_a, true), p_pack->GetNodeId());
    UMeasStudyDefEx* p_m = p_pack->GetStudy4Image(1);
    ASSERT_NE(p_m, nullptr);
    EXPECT_EQ(p_m->getParameter(1), 18);
    EXPECT_EQ(p_pack->GetStudy4Image(2), p_pack->GetStudy4Image(0)); // C uses B's study
    EXPECT_EQ(page.IsCurAppRegionUsable(), UMeasPresetDialogController::IsAppRegionUsable(exam_a));

    // New, blank and empty: nothing to check. With a measurement in the M
    // study the blank name is refused.
    bool b_blank = false;
    // CheckPackageName reports through these two flags. They are set back by hand between the
    // calls, so a flag raised by one call cannot pass for the result of the next.
    bool b_repeated = false;
    EXPECT_TRUE(page.CheckPackageName(b_blank, b_repeated));
    EXPECT_FALSE(b_blank || b_repeated);
    // One measurement is enough to make the package count as filled, and from then on a blank name
    // is refused.
    ASSERT_TRUE(p_m->AddSubOp(PageDefs()->GetOpItemById(4001)));
    EXPECT_FALSE(page.CheckPackageName(b_blank, b_repeated));
    EXPECT_TRUE(b_blank);
    EXPECT_FALSE(b_repeated);
    // The name of another application package is taken, exactly compared.
    b_blank = false;
    ASSERT_TRUE(page.SetPackCaption("My Pack"));
    EXPECT_TRUE(page.IsDataChanged());
    EXPECT_FALSE(page.CheckPackageName(b_blank, b_repeated));
    EXPECT_TRUE(b_repeated);
    b_repeated = false;
    ASSERT_TRUE(page.SetPackCaption("my pack"));
    EXPECT_TRUE(page.CheckPackageName(b_blank, b_repeated));
    // Naming the package also names its studies, so the three captions follow the package's.
    EXPECT_EQ(PageStudyCaptions(p_pack), (std::vector<std::string>{"my pack", "my pack", "my pack"}));
    EXPECT_STREQ(page.GetPackCaption(), "my pack");

    // An existing package renamed blank without measurements is still
    // compared: a second blank package makes it a repeat.
    UMeasAppPresetPageController existing;
    existing.SetDefaultPackageId(10000010);
    UMeasPackDefExCustom* p_blank = page.CreateCustomPack("");
    // A package from CreateCustomPack is not in the graph yet. It has to be attached before the
    // name check can find it as the other blank one.
    PageDefs()->GetDAG()->AttachNode(p_blank);
    ASSERT_TRUE(existing.SetPackCaption(""));
    // Empties the study of package 10000010, so that it is blank and without measurements, like
    // the new package at the start of this test. The difference is that it existed before.
    PageDefs()->GetStudyDef(10000020)->RemoveAll(false);
    EXPECT_FALSE(existing.CheckPackageName(b_blank, b_repeated));
    EXPECT_TRUE(b_repeated);
    EXPECT_FALSE(b_blank);

    // Without a current package nothing is checked or named.
    UMeasAppPresetPageController none;
    EXPECT_FALSE(none.CheckPackageName(b_blank, b_repeated));
    EXPECT_FALSE(none.SetPackCaption("x"));
    EXPECT_EQ(none.GetPackCaption(), nullptr);
}

TEST_F(MeasPresetServiceTest, ApplicationPageListsAppliesAndReleasesPackages)
{
    Start(kPageRows);
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new PageAccessor);
    const UGUID exam_c(kPageExamC);
    UMeasAppPresetPageController page;
    page.InitDefaultPackage(exam_c);
    const int32_t n_new = page.GetDefaultPackageId();
    page.SetPackCaption("Fresh");
    UMeasPackDefExCustom* p_other = page.CreateCustomPack("Other");
    UMeasPackDefExCustom* p_dropped = page.CreateCustomPack("");
    // Kept because the package itself is going to be removed; after that p_dropped must not be
    // used, and its absence is checked by this id.
    const int32_t n_dropped = p_dropped->GetNodeId();

    // Selected: the exam mode's application packages, the default one's
    // position given; blank ones leave the definitions.
    UMeasAppPresetPageController::PackList vec_selected;
    // Neither a list position nor -1, so it shows whether the call wrote to the index at all.
    int32_t n_selected = -5;
    page.GetSelectedCustomPackList(vec_selected, n_selected);
    EXPECT_EQ(PageCaptions(vec_selected), std::vector<std::string>{"Fresh"});
    EXPECT_EQ(n_selected, 0);
    // The arguments are the packages to add to the graph, the ids to remove, the ids selected for
    // the exam mode in their order, and the id of the new default.
    page.SavePackageChanges({p_other, p_dropped}, {}, {10000010, n_new, p_other->GetNodeId(), n_dropped},
                            p_other->GetNodeId());
    EXPECT_EQ(page.GetDefaultPackageId(), p_other->GetNodeId());
    vec_selected.clear();
    n_selected = -5;
    page.GetSelectedCustomPackList(vec_selected, n_selected);
    // The order is that of the ids handed in above. The blank fourth one is missing, and Other,
    // the new default, stands at position 2.
    EXPECT_EQ(PageCaptions(vec_selected), (std::vector<std::string>{"My Pack", "Fresh", "Other"}));
    EXPECT_EQ(n_selected, 2);
    EXPECT_EQ(PageDefs()->GetPackDef(n_dropped), nullptr); // blank: removed
    UMeasAppPresetPageController::PackList vec_all;
    page.GetAllCustomPackList(vec_all);
    // Counted name by name, since the graph also holds packages this test did not make and the
    // full list is not known here.
    const std::vector<std::string> vec_all_captions = PageCaptions(vec_all);
    for (const char* sz : {"My Pack", "Fresh", "Other"})
        EXPECT_EQ(std::count(vec_all_captions.begin(), vec_all_captions.end(), sz), 1) << sz;
    EXPECT_EQ(std::count(vec_all_captions.begin(), vec_all_captions.end(), ""), 0);

    // Not the default: the index is left as the caller set it.
    page.SetDefaultPackageId(n_new);
    vec_selected.clear();
    n_selected = -5;
    page.GetSelectedCustomPackList(vec_selected, n_selected);
    // Fresh is at position 1 of this list, yet the index stays at -5, because the save above made
    // Other the default.
    EXPECT_EQ(n_selected, -5);
    // Removes My Pack and leaves Fresh as the one selected package; -1 means that the exam mode
    // has no default.
    page.SavePackageChanges({}, {10000010}, {n_new}, -1);
    EXPECT_EQ(PageDefs()->GetPackDef(10000010), nullptr);
    // The assignment itself must still exist, as it is dereferenced here; just its default mark is
    // gone.
    EXPECT_FALSE(PageAssignment(exam_c, n_new)->bDefault);
    UMeasAppPresetPageController::PackList vec_unselected;
    // Set again because the save above also moved the page to the default it was given, here -1.
    page.SetDefaultPackageId(n_new);
    page.GetUnSelectedCustomPackList(vec_unselected);
    // Every other application package of the graph (the built-in special
    // ones too), without the exam mode's own.
    const std::vector<std::string> vec_unselected_captions = PageCaptions(vec_unselected);
    // Other was left out of the last selection, so it has to turn up among the unselected ones
    // now.
    EXPECT_EQ(std::count(vec_unselected_captions.begin(), vec_unselected_captions.end(), "Other"), 1);
    EXPECT_EQ(std::count(vec_unselected_captions.begin(), vec_unselected_captions.end(), "Fresh"), 0);

    // Packages that never went into the graph are freed.
    UMeasAppPresetPageController::PackList vec_free{page.CreateCustomPack("A"), nullptr, PageDefs()->GetPackDef(n_new)};
    // The three entries are a package outside the graph, a null and a package inside it. All three
    // are set to nullptr in the list, but the one in the graph stays alive, as the definitions
    // still use it.
    page.ReleasePackages(vec_free);
    EXPECT_EQ(vec_free, (UMeasAppPresetPageController::PackList{nullptr, nullptr, nullptr}));
    EXPECT_NE(PageDefs()->GetPackDef(n_new), nullptr);

    // An empty package without a name is dropped; a named one stays.
    page.ClearInvalidPackage();
    EXPECT_NE(PageDefs()->GetPackDef(n_new), nullptr);
    // A single space counts as no name, so the empty package is dropped and the page is left
    // without a current one.
    page.SetPackCaption(" ");
    page.ClearInvalidPackage();
    EXPECT_EQ(PageDefs()->GetPackDef(n_new), nullptr);
    EXPECT_EQ(page.GetDefaultPackageId(), -1);

    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    // Other is saved although no exam mode selects it any more: being in the graph is what counts.
    EXPECT_EQ(Query("SELECT PackName FROM MeasPackage WHERE PackId=" + std::to_string(p_other->GetNodeId()) + ";"),
              "Other\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM MeasPackage WHERE PackId=10000010;"), "0\n");
}

TEST_F(MeasPresetServiceTest, PageRequestsUseTheSlotOfTheirView)
{
    Start(kPageRows);
    UMeasAppPresetPageController app;
    app.SetDefaultPackageId(10000010);
    // The rows run in order on one controller, so each read sees what the rows before it stored.
    // 26447 with view 11 stores 7, and 26446 with view 0 reads 7: both views use one slot. View 1
    // still reads 0, until 8 is stored there.
    const struct
    {
        int msg;
        short view;
        long long value;
        bool handled;
        // Stays at -99 both for handled requests that store a value and for refused ones; the
        // handled flag tells the two apart.
        long long result;
    } app_cases[] = {
        {26447, 11, 7, true, -99},  {26446, 0, 0, true, 7},     {26446, 1, 0, true, 0},
        {26447, 1, 8, true, -99},   {26446, 1, 0, true, 8},     {26446, 2, 0, true, 0},
        {26448, 3, 0, true, -1},    {26449, 3, 4, true, -99},   {26448, 3, 0, true, 4},
        {26451, 2, 3, true, -99},   {26450, 2, 0, true, 3},     {26454, 0, 0, true, 10000010},
        {26444, 0, 0, false, -99},  {26446, 9, 0, false, -99},  {26464, 0, 0, false, -99},
    };
    for (const auto& c : app_cases)
    {
        UChildMessage msg = PageRequest(c.msg, c.view, c.value);
        EXPECT_EQ(app.ProcessRequest(&msg), c.handled) << c.msg << " " << c.view;
        EXPECT_EQ(msg.Result, c.result) << c.msg << " " << c.view;
    }
    UChildMessage controller = PageRequest(26452, 0);
    EXPECT_TRUE(app.ProcessRequest(&controller));
    // The answer is the controller's own address, passed as a number.
    EXPECT_EQ(controller.Result, static_cast<long long>(reinterpret_cast<std::intptr_t>(&app)));
    UChildMessage changed = PageRequest(26455, 0);
    EXPECT_TRUE(app.ProcessRequest(&changed));
    EXPECT_TRUE(app.IsDataChanged());

    UMeasGenPresetPageController gen;
    std::vector<int32_t> vec_ops{3001, 4001};
    // The list travels as an address inside the value, so the vector has to live until the request
    // has been processed.
    UChildMessage set_list = PageRequest(26444, 3, static_cast<long long>(reinterpret_cast<std::intptr_t>(&vec_ops)));
    EXPECT_TRUE(gen.ProcessRequest(&set_list));
    std::vector<int32_t> vec_read{9};
    UChildMessage get_list = PageRequest(26445, 3, static_cast<long long>(reinterpret_cast<std::intptr_t>(&vec_read)));
    EXPECT_TRUE(gen.ProcessRequest(&get_list));
    // The answer is appended: the 9 that was in the vector stays in front of the two stored ops. A
    // caller that wants just the list has to pass an empty vector.
    EXPECT_EQ(vec_read, (std::vector<int32_t>{9, 3001, 4001}));
    // The general page knows fewer requests. View 11, which the application page maps to the slot
    // of view 0, is refused here, as are 26448 and 26452, and a refused request leaves the result
    // alone.
    const struct
    {
        int msg;
        short view;
        long long value;
        bool handled;
        long long result;
    } gen_cases[] = {
        {26447, 1, 6, true, -99},  {26446, 1, 0, true, 6},   {26453, 2, 4001, true, -99}, {26464, 2, 0, true, 4001},
        {26446, 11, 0, false, -99}, {26448, 0, 0, false, -99}, {26452, 0, 0, false, -99},
    };
    for (const auto& c : gen_cases)
    {
        UChildMessage msg = PageRequest(c.msg, c.view, c.value);
        EXPECT_EQ(gen.ProcessRequest(&msg), c.handled) << c.msg << " " << c.view;
        EXPECT_EQ(msg.Result, c.result) << c.msg << " " << c.view;
    }
}

TEST_F(MeasPresetServiceTest, GeneralPageMakesOrUpdatesTheGeneralStudies)
{
    Start(kPageRows);
    // Exam mode A has no general package: one is made, with studies of
    // region 1 named after the standard general studies.
    UMeasGenPresetPageController made;
    made.InitialData(UGUID(kPageExamC));
    UMeasPackDefEx* p_made = PageDefs()->GetPackDef(made.GetGeneralPackId());
    ASSERT_NE(p_made, nullptr);
    EXPECT_EQ(p_made->GetAppRegion(), 1);
    EXPECT_EQ(PageStudyCaptions(p_made), (std::vector<std::string>{"Gen B", "Gen M", "Gen D"}));
    // The new study keeps the id of the standard study it was named after, here 2103 for D, as its
    // context.
    EXPECT_EQ(p_made->GetStudy4Image(3)->GetContextId(), 2103);
    EXPECT_EQ(p_made->GetStudy4Image(0)->getParameter(1), 1);
    // The values of a package just made, in all four slots: order 2 and no default op.
    for (int32_t n_slot = 0; n_slot < 4; ++n_slot)
    {
        EXPECT_EQ(made.GetStudyOrder(n_slot), 2) << n_slot;
        EXPECT_EQ(made.GetDefaultOpId(n_slot), -1) << n_slot;
    }
    // The new package is also assigned to the exam mode, as a general package and without being
    // its default.
    const UMeasPackToExam* p_entry = PageAssignment(UGUID(kPageExamC), made.GetGeneralPackId());
    ASSERT_NE(p_entry, nullptr);
    EXPECT_FALSE(p_entry->bApp);
    EXPECT_FALSE(p_entry->bDefault);

    // Exam mode B's general package: its order and (empty) lists are read,
    // the lists written back into its study.
    UMeasGenPresetPageController page;
    page.InitialData(UGUID(kExamB));
    ASSERT_EQ(page.GetGeneralPackId(), 10000060);
    EXPECT_EQ(page.GetStudyOrder(0), 3);
    EXPECT_EQ(page.GetStudyOrder(1), 2); // C is not read back
    EXPECT_EQ(page.GetStudyOrder(2), 2); // no M study
    EXPECT_TRUE(page.GetOpList(0).empty());
    // Set through requests, the way the panels do it. The values stay in the page's slots at
    // first; the study changes when UpdateAllStudyItem writes them into it.
    std::vector<int32_t> vec_ops{3001, 4001};
    UChildMessage set_list = PageRequest(26444, 0, static_cast<long long>(reinterpret_cast<std::intptr_t>(&vec_ops)));
    ASSERT_TRUE(page.ProcessRequest(&set_list));
    UChildMessage set_order = PageRequest(26447, 0, 5);
    ASSERT_TRUE(page.ProcessRequest(&set_order));
    UChildMessage set_default = PageRequest(26453, 0, 4001);
    ASSERT_TRUE(page.ProcessRequest(&set_default));
    page.UpdateAllStudyItem();
    UMeasStudyDefEx* p_study = PageDefs()->GetStudyDef(10000061);
    ASSERT_EQ(p_study->GetChildsNum(), 2);
    EXPECT_EQ(p_study->GetChildData(0)->GetNodeId(), 3001);
    // The study keeps the default as an op id, whereas the database stores its position: 4001 is
    // the second of the two ops, so DefaultMenuIndex is read back below as 1. The order 5 is
    // stored as it is.
    EXPECT_EQ(p_study->GetDefaultId(), 4001);
    EXPECT_EQ(p_study->getParameter(5), 5);
    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_EQ(Query("SELECT ChildId FROM MeasDAG WHERE ParentId=10000061;"), "3001\n4001\n");
    EXPECT_EQ(Query("SELECT OpOrder, DefaultMenuIndex FROM MeasStudy WHERE Id=10000061;"), "5|1\n");

    ScopedAssertRecorder asserts;
    UMeasGenPresetPageController empty;
    // Without InitialData the page has no general package. The update then reports exactly one
    // failed assertion and returns.
    empty.UpdateAllStudyItem();
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"NULL != gen_pack"});
}
