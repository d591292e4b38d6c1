// The application preset panel on the memory screen: its widgets made by
// the form fixture under a page stand-in that answers the panel's requests,
// the panel's handlers driven with the child mail the widgets send.

#include "CustomWizardForms.h"
#include "PresetFormFixture.h"
#include "PropertyDlgFixture.h"
#include "PresetTreeFixture.h"

#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UCustomMeasAddCalcPanel.h"
#include "UCustomMeasAddMeasPanel.h"
#include "UCustomMeasAddStudyPanel.h"
#include "UCustomMeasWizardDlg.h"
#include "UEditText.h"
#include "UGroupBox.h"
#include "UListView.h"
#include "UMeasOptionManager.h"
#include "UPresetDefGraphTools.h"
#include "URulerLib.h"
#include "URulerProperty.h"
#include "UComboBox.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasDefIterators.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetAppPanel.h"
#include "UMeasPresetDlg.h"
#include "UMeasPresetMessages.h"
#include "UMeasPresetTreeStyle.h"
#include "UPanelCtrl.h"
#include "UMeasStudyDBService.h"
#include "UStudyNameInputDlg.h"
#include "UAbstractSelectionPromptStrategy.h"
#include "USelectionPromptManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace preset_tree;
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;

namespace
{
using P = UMeasPresetAppPanel;

constexpr int kHostId = 0x7B00;
constexpr int kPanelId = 0x7B01;
constexpr int kSelectedTreeId = 0x7B10;
constexpr int kTotalTreeId = 0x7B11;
// The mail id of a button or combo is this base plus its Ctrl value, both when PanelRows makes the
// widget and when Press or Choose writes the message. Host, panel and tree ids end at 0x7B11, so
// the range from 0x7B20 upward stays clear of them.
constexpr int kCtrlBaseId = 0x7B20;
// These codes go into the second field of a UChildMessage and the handlers check them. Several
// tests also send a code to a handler it does not belong to, for example a click to the
// double-click handler, and expect false.
constexpr int kButtonClicked = 0x1002004;
constexpr int kComboChosen = 0x100200C;
constexpr int kDoubleClicked = 0x1002028;

// The SQL strings below spell such ids as plain numbers, for example 3001 under study 2301 for
// Liver and 3106 for Cortex. A constant changed here needs the same change there, or the lookups
// by id find nothing.
constexpr int32_t kLiver = 3001;
constexpr int32_t kLiverIMT = 3002;
constexpr int32_t kHist = 3101;
constexpr int32_t kCortex = 3106;
constexpr int32_t kPelvis = 3107;
constexpr int32_t kMyOp = 10000030;
constexpr int32_t kMyImt = 10000050;
constexpr int32_t kTreeVetOpId = 10000130;
// Text behind the name of the default op: two spaces and the character 0x19. Node texts are
// right-trimmed before they are compared with it. The rename test builds its own expected text
// with a single space and does not use this constant.
const std::string kMark = std::string("  ") + static_cast<char>(0x19);

// Region 1 ("General", always usable, the first combo entry) gets the
// standard package of the tree fixture's studies, so that the available
// tree shows them.
const char* kGeneralPackRows = "INSERT INTO DAGNodeType VALUES(1,1,'');"
                               "INSERT INTO MeasDAG VALUES(-1,1);"
                               "INSERT INTO MeasDAG VALUES(1,2001);"
                               "INSERT INTO MeasDAG VALUES(1,2002);"
                               "INSERT INTO MeasPackageStd VALUES(1,'General',0,0,'GEN','');";

// The page as far as the panel asks it.
class PageStandIn : public UPanelCtrl
{
public:
    explicit PageStandIn(UObject* p_parent) : UPanelCtrl(p_parent, kHostId, 0, 0, 1600, 700) {}
    // Answers go back through p_req->Result, so the panel reads them as soon as the call returns.
    // The set, changed, refresh and report messages only record what came and leave Result alone.
    // A request that is not listed is answered with 0.
    void HandleChildRequest(UChildMessage* p_req) override
    {
        switch (p_req->Message)
        {
        case MSG_PRESET_GET_PACKAGE_ID: p_req->Result = kCustomPack; break;
        case MSG_PRESET_GET_REGION_INDEX:
            // Asks count first because operator[] would insert 0, and 0 is a valid row, the first
            // region. With nothing saved the answer is -1, which keeps "no region chosen yet"
            // apart from "first region chosen".
            p_req->Result = mapRegion.count(p_req->WParam) != 0 ? mapRegion[p_req->WParam] : -1;
            break;
        case MSG_PRESET_SET_REGION_INDEX: mapRegion[p_req->WParam] = p_req->LParam; break;
        // Here operator[] is enough: a view without a saved type gets 0, the first type filter,
        // which is the row InitFillsTheCombosAndBothTrees expects after the start.
        case MSG_PRESET_GET_TYPE_INDEX: p_req->Result = mapType[p_req->WParam]; break;
        case MSG_PRESET_SET_TYPE_INDEX: mapType[p_req->WParam] = p_req->LParam; break;
        case MSG_PRESET_DATA_CHANGED: ++nChanged; break;
        case MSG_PRESET_REFRESH_VIEW: vecRefreshed.push_back(p_req->WParam); break;
        case MSG_PRESET_ADD_REPORT_ITEMS:
            // WParam tells what the pointer carried in LParam points to: 0 means a plain vector of
            // ids, anything else a NamedReportItems with a study name and its ids. Reading it as
            // the wrong type would be undefined behaviour. The contents are copied, so tests can
            // look at them after the panel's call has returned.
            if (p_req->WParam == 0)
                vecReportIds = *reinterpret_cast<const std::vector<int32_t>*>(static_cast<intptr_t>(p_req->LParam));
            else
            {
                const auto* p_named =
                    reinterpret_cast<const UMeasPresetDlg::NamedReportItems*>(static_cast<intptr_t>(p_req->LParam));
                strReportStudy = p_named->strName;
                vecReportIds = p_named->vecIds;
            }
            ++nReports;
            break;
        default: p_req->Result = 0; break;
        }
    }
    // Both maps are keyed by view. The panel under test runs on MEAS_VIEW_B, so tests look up that
    // key.
    std::map<short, long long> mapRegion;
    std::map<short, long long> mapType;
    int nChanged = 0;
    // The other panels' views the panel asked to rebuild, and what it
    // offered the report last.
    std::vector<short> vecRefreshed;
    // Each report request replaces this list, while vecRefreshed grows in the order of the
    // requests. Tests that run several cases on one panel therefore clear vecRefreshed before each
    // case.
    std::vector<int32_t> vecReportIds;
    std::string strReportStudy;
    int nReports = 0;
};

struct CtrlRow
{
    P::Ctrl eCtrl;
    const char* szName;
    // Chooses the kind of row PanelRows makes: true gives a UComboBox from a factory, false a
    // plain button row.
    bool bCombo;
};
const std::vector<CtrlRow> kCtrlRows = {
    {P::CTRL_SET_DEFAULT, "SetToDefault_Button", false}, {P::CTRL_MEAS_SEQ, "MeasureSeq_ComboBox", true},
    {P::CTRL_REGION, "Prepare_ComboBox", true},         {P::CTRL_TYPE, "MeasType_ComboBox", true},
    {P::CTRL_ADD, "SigleRight_Button", false},          {P::CTRL_ADD_ALL, "AllRight_Button", false},
    {P::CTRL_REMOVE, "SigleLeft_Button", false},        {P::CTRL_REMOVE_ALL, "AllLeft_Button", false},
    {P::CTRL_MOVE_UP, "MoveUp_Button", false},          {P::CTRL_MOVE_DOWN, "MoveDown_Button", false},
    {P::CTRL_PROPERTY, "Property_Button", false},       {P::CTRL_NEW, "New_Button", false},
    {P::CTRL_DELETE, "Delete_Button", false},           {P::CTRL_EDIT, "Edit_Button", false},
    {P::CTRL_ADD_STUDY, "AddStudy_Button", false},
};

// Builds the form description for the panel: one row per control of kCtrlRows, then the two trees.
// The lambdas run later, when the form is built, so they capture the id and the Ctrl value by copy
// and hold no reference to a local of this function.
std::vector<Row<P>> PanelRows()
{
    std::vector<Row<P>> rows;
    for (const CtrlRow& c : kCtrlRows)
    {
        const int n_id = kCtrlBaseId + c.eCtrl;
        const P::Ctrl e_ctrl = c.eCtrl;
        auto bind = [e_ctrl](P* p, UGraphObject* w) { p->SetCtrl(e_ctrl, dynamic_cast<UWidget*>(w)); };
        if (c.bCombo)
            rows.emplace_back(Kind::Made, c.szName, nullptr, n_id, bind,
                              [n_id](P* p) -> UGraphObject* { return new UComboBox(p, n_id, 10, 10, 200, 30); });
        else
            rows.emplace_back(Kind::Button, c.szName, nullptr, n_id, bind);
    }
    rows.emplace_back(Kind::Tree, "MeasPitch_Tree", nullptr, kSelectedTreeId);
    // SetTreeViews takes both trees at once, so the row of the selected tree has no bind of its
    // own and this one hands over the pair. It finds the other tree by its id, which works only if
    // that tree has been made already: keep this row behind the one above.
    rows.emplace_back(Kind::Tree, "TotalItem_Tree", nullptr, kTotalTreeId, [](P* p, UGraphObject* w) {
        p->SetTreeViews(dynamic_cast<UTreeView*>(p->ChildWithId(kSelectedTreeId)), static_cast<UTreeView*>(w));
    });
    return rows;
}

class AppPanelTest : public preset_property::PropertyDlgTest
{
protected:
    // Loads the database script, then builds host and panel. Rows in str_extra come after
    // preset.sql and the General package, so a test can add to studies that already exist. Nothing
    // is started in SetUp, because the tests need different extra rows; each test calls this
    // before it touches m_pPanel or m_pHost.
    void StartPanel(const std::string& str_extra = "")
    {
        Start(meas_test::ReadTestScript("preset/preset.sql") + kGeneralPackRows + str_extra);
        // A static pointer outlives the single test. It is cleared before the new panel exists, so
        // that no controller from an earlier test is reached through it.
        UMeasPackageTreeView::s_pController = nullptr;
        m_pHost = new PageStandIn(m_pScreen.get());
        m_pHost->Show();
        // The panel fills the host's width exactly: it starts at 20 and is 1580 wide, the host
        // 1600.
        m_pPanel = new UMeasPresetAppPanel(m_pHost, kPanelId, 20, 0, 1580, 661);
        // The view is set before Init, because Init fills the combos and trees and the page's
        // saved region and type are kept per view.
        m_pPanel->SetViewType(MEAS_VIEW_B);
        m_pPanel->Init();
        m_pPanel->Show();
    }
    void TearDown() override
    {
        // The host goes before the base class tears down, since it was made on the base's
        // m_pScreen. The panel was created with the host as its parent and is not deleted
        // separately. In a test that never called StartPanel the pointer is null and the delete
        // does nothing.
        delete m_pHost;
        m_pHost = nullptr;
        PropertyDlgTest::TearDown();
    }

    UTreeView* S() const { return m_pPanel->GetSelectedTree(); }
    UTreeView* T() const { return m_pPanel->GetTotalTree(); }
    UComboBox* ComboOf(P::Ctrl e_ctrl) const { return dynamic_cast<UComboBox*>(m_pPanel->GetCtrl(e_ctrl)); }
    bool Enabled(P::Ctrl e_ctrl) const { return !m_pPanel->GetCtrl(e_ctrl)->IsDisabled(); }

    // Selects the node of the id, or nothing for id 0. The failed assertion leaves only this
    // helper, not the calling test, so the test then runs on with the old selection; the id in the
    // message tells which lookup failed.
    void SelectIn(UTreeView* p_tree, int32_t n_id)
    {
        UTreeNode* p_node = n_id == 0 ? nullptr : FindBelow(p_tree->GetRoot(), n_id);
        if (n_id != 0)
        {
            ASSERT_NE(p_node, nullptr) << n_id;
        }
        Select(p_tree, p_node);
        // The selection is set directly on the tree, without the mail a user's click would send,
        // so the button states are brought up to date by hand. Without this call Enabled would
        // report the state of the previous selection.
        m_pPanel->SetBtnState();
    }
    // Opens the nodes above the one of the id, so that it can be selected.
    void OpenTo(UTreeView* p_tree, int32_t n_id)
    {
        UTreeNode* p_node = FindBelow(p_tree->GetRoot(), n_id);
        ASSERT_NE(p_node, nullptr) << n_id;
        // As on the user's click: the node opens, the panel shows it open.
        for (UTreeNode* p = p_node->ParentNode(); p != nullptr; p = p->ParentNode())
        {
            p_tree->SetTreeNodeExpand(p, true);
            UMeasPresetTreeStyle::ApplyStudyIcon(p);
        }
    }
    // Calls the handler directly and so goes past the disabled state of a button. Tests use this
    // on purpose: they press Move Down on the bottom child and Remove on the root, where the state
    // table expects both disabled. The result tells whether the handler took the mail, not whether
    // anything changed.
    bool Press(P::Ctrl e_ctrl)
    {
        UChildMessage msg{kCtrlBaseId + e_ctrl, kButtonClicked, 0, 0, 0};
        return m_pPanel->OnButtonPressed(&msg);
    }
    void Choose(P::Ctrl e_ctrl, int n_index)
    {
        // The mail names just the combo and the event, not the row. The handler has to read the
        // row from the combo, so the selection must be set before the mail is sent.
        ComboOf(e_ctrl)->SetCurSel(n_index);
        UChildMessage msg{kCtrlBaseId + e_ctrl, kComboChosen, 0, 0, 0};
        EXPECT_TRUE(m_pPanel->OnListItemSelected(&msg));
    }
    // A custom study below the top study holding Cortex and Pelvis, with
    // the measure sequence given.
    int32_t AddCustomStudy(int32_t n_seq)
    {
        UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
        const int32_t n_id = p_defs->GetIdGenerator()->Generate(UMeasIdGenerator::ID_NS_STUDY);
        auto* p_study = new UMeasStudyDefExCustom(n_id, 1, "Sub", -1);
        // The inserts below name the study by id, so it is put into the graph before them.
        p_defs->GetDAG()->AttachNode(p_study);
        p_study->setParameter(5, n_seq);
        auto* p_ctl = m_pPanel->GetController();
        // EXPECT is used all through this function because it returns a value: the ASSERT macros
        // contain a plain return and compile only in functions returning void. A negative result
        // of InsertSubOp counts as failure.
        EXPECT_GE(p_ctl->InsertSubOp(n_id, kCustomStudy, -1), 0);
        EXPECT_GE(p_ctl->InsertSubOp(kCortex, n_id, -1), 0);
        EXPECT_GE(p_ctl->InsertSubOp(kPelvis, n_id, -1), 0);
        // The inserts went through the controller and not through a handler of the panel, so the
        // trees are rebuilt here. Otherwise SelectIn would not find the new study.
        m_pPanel->RefreshAllTreeView();
        // The ids are read back instead of being taken as kCortex and kPelvis, because a standard
        // op can be placed as a custom copy with an id of its own. Tests select these children
        // through m_vecSub.
        m_vecSub = StudyChildIds(n_id);
        EXPECT_EQ(m_vecSub.size(), 2U);
        return n_id;
    }
    std::vector<std::string> PromptTexts() const
    {
        std::vector<std::string> out;
        for (const auto& p : m_Prompts.Prompts())
            out.push_back(p.strText);
        return out;
    }

    // The form description is a fixture member, so it is in place before StartPanel creates the
    // panel and runs Init.
    ScopedPresetForm<UMeasPresetAppPanel> m_Form{PanelRows()};
    PageStandIn* m_pHost = nullptr;
    UMeasPresetAppPanel* m_pPanel = nullptr;
    // The children of the custom sub-study, as placed there.
    std::vector<int32_t> m_vecSub;
};

// Selections of the state table that are no fixed id.
constexpr int32_t kSelRoot = -1;
// The children of the sub-study get their ids at run time, so the constant table can't hold them.
// Negative values can't be confused with the real ids or with 0 for "nothing selected"; the test
// loop swaps them for the ids in m_vecSub.
constexpr int32_t kSelSubFirst = -2;
constexpr int32_t kSelSubLast = -3;

// Returns the direct shown children only, so an entry further down does not count. Trailing blanks
// are cut, which lets tests compare plain names; a custom copy is told by the star at its end, as
// in "Hist*".
std::vector<std::string> ChildTexts(UTreeNode* p_node)
{
    std::vector<std::string> out;
    for (UTreeNode* p_child : p_node->ShownChildren())
        out.push_back(RightTrimmed(p_child->GetText()));
    return out;
}
} // namespace

TEST_F(AppPanelTest, InitFillsTheCombosAndBothTrees)
{
    StartPanel();
    ASSERT_EQ(m_Form.Builds(), 1);
    EXPECT_EQ(ComboOf(P::CTRL_TYPE)->GetCount(), 5);
    EXPECT_EQ(ComboOf(P::CTRL_TYPE)->GetCurSel(), 0);
    EXPECT_STREQ(ComboOf(P::CTRL_TYPE)->GetString(4), "User Defined");
    ASSERT_GT(ComboOf(P::CTRL_REGION)->GetCount(), 0);
    // The page answered -1 for the region, so this checks the panel's own choice: the entry whose
    // data is package 1, the General package inserted by kGeneralPackRows.
    EXPECT_EQ(ComboOf(P::CTRL_REGION)->GetData(ComboOf(P::CTRL_REGION)->GetCurSel()), 1);
    EXPECT_EQ(m_pPanel->GetController()->GetStdPackId(), 1);
    EXPECT_EQ(ComboOf(P::CTRL_MEAS_SEQ)->GetCount(), 3);
    // Compares the data of the chosen row with the study's parameter 5, not the row number,
    // because the two differ: row 2 stands for the value 3 in
    // MeasureSequenceIsWrittenToTheTopStudy.
    EXPECT_EQ(ComboOf(P::CTRL_MEAS_SEQ)->GetData(ComboOf(P::CTRL_MEAS_SEQ)->GetCurSel()),
              UMeasDefManagerEx::GetInstance()->GetOpItemById(kCustomStudy)->getParameter(5));
    ExpectTreeEqualsGraph(S(), kCustomStudy, "init");
    ASSERT_NE(T()->GetRoot(), nullptr);
    EXPECT_EQ(NodeId(T()->GetRoot()), kStdStudy);
    EXPECT_NE(FindBelow(T()->GetRoot(), kLiver), nullptr);
}

struct StateCase
{
    const char* szName;
    int32_t nSelected; // 0: nothing, -1: the root
    bool bNextSeq;     // the custom sub-study walks on by itself
    bool bRemove, bSetDefault, bUp, bDown;
};

TEST_F(AppPanelTest, SelectedTreeButtonsFollowTheSelection)
{
    // The top study holds kMyOp, kLiver and kMyImt in this order at the start, which gives the Up
    // and Down columns: the first can't go up, one in the middle can go both ways. The last row
    // repeats the fifth with another sequence, and only Set Default turns off.
    const std::vector<StateCase> cases = {
        {"nothing selected", 0, false, false, false, false, false},
        {"root", kSelRoot, false, false, false, false, false},
        {"topmost child of the root", kMyOp, false, true, true, false, true},
        {"middle child of the root", kLiver, false, true, true, true, true},
        {"child of a custom study, topmost", kSelSubFirst, false, true, true, false, true},
        {"child of a custom study, bottom", kSelSubLast, false, true, true, true, false},
        {"child of a custom study walking on by itself", kSelSubFirst, true, true, false, false, true},
    };
    StartPanel();
    const int32_t n_sub = AddCustomStudy(1);
    UBaseMeasOpDef* p_sub = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_sub);
    ASSERT_NE(p_sub, nullptr);
    for (const StateCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Written before SelectIn, because that is where SetBtnState reads the study again. It is
        // set in every round, so that the value 3 of one case can't leak into another.
        p_sub->setParameter(5, c.bNextSeq ? 3 : 1);
        int32_t n_sel = c.nSelected;
        if (n_sel == kSelRoot)
            n_sel = kCustomStudy;
        else if (n_sel == kSelSubFirst)
            n_sel = m_vecSub.front();
        else if (n_sel == kSelSubLast)
            n_sel = m_vecSub.back();
        SelectIn(S(), n_sel);
        EXPECT_EQ(Enabled(P::CTRL_REMOVE), c.bRemove);
        EXPECT_EQ(Enabled(P::CTRL_SET_DEFAULT), c.bSetDefault);
        EXPECT_EQ(Enabled(P::CTRL_MOVE_UP), c.bUp);
        EXPECT_EQ(Enabled(P::CTRL_MOVE_DOWN), c.bDown);
        // These four stay enabled in each row of the table, also with nothing selected. Remove All
        // goes off once the study is empty, which the remove test checks.
        EXPECT_TRUE(Enabled(P::CTRL_REMOVE_ALL));
        EXPECT_TRUE(Enabled(P::CTRL_MEAS_SEQ));
        EXPECT_TRUE(Enabled(P::CTRL_NEW));
        EXPECT_TRUE(Enabled(P::CTRL_ADD_STUDY));
    }
}

TEST_F(AppPanelTest, AddWalksDownTheAvailableTreeAlsoWhenRefused)
{
    StartPanel();
    SelectIn(S(), kCustomStudy);
    SelectIn(T(), kLiver); // already in the study: refused silently
    const std::vector<int32_t> before = StudyChildIds(kCustomStudy);
    // The refused press changes no study and asks nothing, yet it moves the available selection
    // from Liver to the next node, Liver IMT. So the second press, without a new selection, adds a
    // different op.
    ASSERT_TRUE(Press(P::CTRL_ADD));
    EXPECT_EQ(StudyChildIds(kCustomStudy), before);
    EXPECT_TRUE(PromptTexts().empty());
    ASSERT_NE(T()->GetCurSel(), nullptr);
    EXPECT_EQ(NodeId(T()->GetCurSel()), kLiverIMT);
    ASSERT_TRUE(Press(P::CTRL_ADD));
    EXPECT_EQ(StudyChildIds(kCustomStudy).size(), before.size() + 1);
    ASSERT_NE(S()->GetCurSel(), nullptr);
    EXPECT_NE(S()->GetCurSel(), S()->GetRoot());
    // Two presses, two notices: the refused add is counted as well as the successful one.
    EXPECT_EQ(m_pHost->nChanged, 2);
    EXPECT_TRUE(m_pPanel->IsDataChanged());
    ExpectTreeEqualsGraph(S(), kCustomStudy, "after add");
}

TEST_F(AppPanelTest, HistogramIsRefusedBelowAStudyButAddedBelowTheRoot)
{
    StartPanel();
    const int32_t n_sub = AddCustomStudy(1);
    // The selection in the upper tree is the target of Add. With the sub-study selected the
    // histogram is refused with a message; with the root selected the same op goes in.
    SelectIn(S(), n_sub);
    SelectIn(T(), kHist);
    const std::vector<int32_t> sub_before = StudyChildIds(n_sub);
    Press(P::CTRL_ADD);
    EXPECT_EQ(StudyChildIds(n_sub), sub_before);
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{"HistoGram Or Profile Can Not Be Child Of Study"});
    SelectIn(S(), kCustomStudy);
    SelectIn(T(), kHist);
    Press(P::CTRL_ADD);
    const std::vector<std::string> top = ChildTexts(S()->GetRoot());
    // Placed into the custom study as its custom copy.
    EXPECT_EQ(std::count(top.begin(), top.end(), "Hist*"), 1) << ::testing::PrintToString(top);
    // Still the one message from the first attempt, so the add below the root raised none.
    EXPECT_EQ(PromptTexts().size(), 1U);
    ExpectTreeEqualsGraph(S(), kCustomStudy, "hist below the root");
}

TEST_F(AppPanelTest, DoubleClickAddsOnlyWhileAddIsEnabled)
{
    StartPanel();
    SelectIn(S(), kCustomStudy);
    SelectIn(T(), kStdStudy); // the root: Add disabled
    ASSERT_FALSE(Enabled(P::CTRL_ADD));
    const std::vector<int32_t> before = StudyChildIds(kCustomStudy);
    UChildMessage msg{kTotalTreeId, kDoubleClicked, 0, 0, 0};
    // The handler takes the mail and returns true although nothing is added. The return value
    // stands for "this was my message", and the disabled Add button is what stops the insert.
    EXPECT_TRUE(m_pPanel->OnTreeViewItemDoubleClicked(&msg));
    EXPECT_EQ(StudyChildIds(kCustomStudy), before);
    EXPECT_EQ(m_pHost->nChanged, 0);
    SelectIn(T(), kLiverIMT);
    ASSERT_TRUE(Enabled(P::CTRL_ADD));
    EXPECT_TRUE(m_pPanel->OnTreeViewItemDoubleClicked(&msg));
    EXPECT_EQ(StudyChildIds(kCustomStudy).size(), before.size() + 1);
    // Right tree, wrong event code: the handler has to leave it to others.
    UChildMessage other{kTotalTreeId, kButtonClicked, 0, 0, 0};
    EXPECT_FALSE(m_pPanel->OnTreeViewItemDoubleClicked(&other));
}

TEST_F(AppPanelTest, SetDefaultTwiceMarksThenRemovesTheDefault)
{
    StartPanel();
    SelectIn(S(), kLiver);
    ASSERT_TRUE(Press(P::CTRL_SET_DEFAULT));
    EXPECT_EQ(m_pPanel->GetController()->GetDefaultOp(kCustomStudy), kLiver);
    EXPECT_EQ(RightTrimmed(FindBelow(S()->GetRoot(), kLiver)->GetText()), "ABD Liver" + kMark);
    ExpectTreeEqualsGraph(S(), kCustomStudy, "marked");
    // The mark moves to another child.
    SelectIn(S(), kMyImt);
    Press(P::CTRL_SET_DEFAULT);
    // A study has one default child at most. Marking kMyImt takes the mark from Liver without a
    // separate press.
    EXPECT_EQ(m_pPanel->GetController()->GetDefaultOp(kCustomStudy), kMyImt);
    // Compared without trimming, so the blanks in front of the mark must be gone too, not just the
    // mark character.
    EXPECT_STREQ(FindBelow(S()->GetRoot(), kLiver)->GetText(), "ABD Liver");
    ExpectTreeEqualsGraph(S(), kCustomStudy, "moved");
    // Pressed on the default itself: no default.
    Press(P::CTRL_SET_DEFAULT);
    // A negative id is the answer for "no default".
    EXPECT_LT(m_pPanel->GetController()->GetDefaultOp(kCustomStudy), 0);
    ExpectTreeEqualsGraph(S(), kCustomStudy, "removed");
    EXPECT_EQ(m_pHost->nChanged, 3);
}

TEST_F(AppPanelTest, MovesChangePlacesInTreeAndStudy)
{
    StartPanel();
    const std::vector<int32_t> start = StudyChildIds(kCustomStudy);
    // The later comparisons are written out as fixed orders, so the test stops here if the
    // script's own order is another one.
    ASSERT_EQ(start, (std::vector<int32_t>{kMyOp, kLiver, kMyImt}));
    SelectIn(S(), kMyOp);
    Press(P::CTRL_MOVE_DOWN);
    EXPECT_EQ(StudyChildIds(kCustomStudy), (std::vector<int32_t>{kLiver, kMyOp, kMyImt}));
    // The selection follows the moved op. The next press relies on it: it sends Move Up without
    // selecting again and must act on the same op to restore the first order.
    EXPECT_EQ(NodeId(S()->GetCurSel()), kMyOp);
    ExpectTreeEqualsGraph(S(), kCustomStudy, "down");
    Press(P::CTRL_MOVE_UP);
    EXPECT_EQ(StudyChildIds(kCustomStudy), start);
    ExpectTreeEqualsGraph(S(), kCustomStudy, "up");
    // The bottom child does not move down.
    SelectIn(S(), kMyImt);
    Press(P::CTRL_MOVE_DOWN);
    EXPECT_EQ(StudyChildIds(kCustomStudy), start);
    // Down, up and the press on the bottom child that moved nothing add up to 3: the notice is
    // sent for a refused move too.
    EXPECT_EQ(m_pHost->nChanged, 3);
}

TEST_F(AppPanelTest, RemoveTakesTheNodeAndRemoveOnTheRootEmptiesTheStudy)
{
    StartPanel();
    SelectIn(S(), kLiver);
    Press(P::CTRL_REMOVE);
    EXPECT_EQ(StudyChildIds(kCustomStudy), (std::vector<int32_t>{kMyOp, kMyImt}));
    ExpectTreeEqualsGraph(S(), kCustomStudy, "one removed");
    SelectIn(S(), kCustomStudy);
    // With the root selected Remove clears the whole study, whereas on a child it takes that child
    // alone. The press reaches the handler directly, as the state table expects this button
    // disabled on the root.
    Press(P::CTRL_REMOVE);
    EXPECT_TRUE(StudyChildIds(kCustomStudy).empty());
    ExpectTreeEqualsGraph(S(), kCustomStudy, "all removed");
    EXPECT_FALSE(Enabled(P::CTRL_REMOVE_ALL));
}

TEST_F(AppPanelTest, AddAllTakesTheFirstLevelOnlyWithOneHistogramMessage)
{
    StartPanel();
    const int32_t n_sub = AddCustomStudy(1);
    // The filter for all types puts the special ops and the nested study side by side at the first
    // level, which is what this test needs to see both rules in one run.
    Choose(P::CTRL_TYPE, kTypeAll);
    SelectIn(S(), n_sub);
    ASSERT_TRUE(Press(P::CTRL_ADD_ALL));
    // Three special ops refused with a single message; the nested study's
    // children are not taken on their own.
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{"HistoGram Or Profile Can Not Be Child Of Study"});
    // Looked up after the press by id, since a node pointer from before could be gone once the
    // tree has been rebuilt.
    UTreeNode* p_sub = FindBelow(S()->GetRoot(), n_sub);
    ASSERT_NE(p_sub, nullptr);
    const std::vector<std::string> sub = ChildTexts(p_sub);
    for (const char* sz_special : {"Hist*", "Profile*", "Strain Hist*"})
        EXPECT_EQ(std::count(sub.begin(), sub.end(), sz_special), 0) << sz_special;
    // The nested standard study comes whole, its children not on their own.
    EXPECT_EQ(std::count(sub.begin(), sub.end(), "Renal"), 1) << ::testing::PrintToString(sub);
    // AddCustomStudy had already put Cortex into this study, and Cortex is also a child of Renal.
    // A count of one shows that it was neither added a second time nor pulled out of the nested
    // study.
    EXPECT_EQ(std::count(sub.begin(), sub.end(), "ABD Cortex*"), 1) << ::testing::PrintToString(sub);
    EXPECT_EQ(std::count(sub.begin(), sub.end(), "ABD Kidney*"), 1) << ::testing::PrintToString(sub);
    ExpectTreeEqualsGraph(S(), kCustomStudy, "add all");
}

TEST_F(AppPanelTest, RegionChoiceResetsTheTypeFilterAndIsRemembered)
{
    StartPanel();
    Choose(P::CTRL_TYPE, kTypeStudy);
    EXPECT_EQ(m_pPanel->GetController()->GetTypeByIndex(), 8);
    EXPECT_EQ(ChildIds(T()->GetRoot()), std::vector<int32_t>{kNestedStdStudy});
    ASSERT_GT(ComboOf(P::CTRL_REGION)->GetCount(), 1);
    Choose(P::CTRL_REGION, 1);
    // A new region puts the type filter back to its first row, so code that needs both has to
    // choose the region first and the type second, as ShowRegion3CustomItems does.
    EXPECT_EQ(ComboOf(P::CTRL_TYPE)->GetCurSel(), 0);
    EXPECT_EQ(m_pHost->mapRegion[MEAS_VIEW_B], 1);
    EXPECT_EQ(m_pPanel->GetController()->GetStdPackId(), ComboOf(P::CTRL_REGION)->GetData(1));
    // Back to the region of the fixture's package: measurements shown.
    Choose(P::CTRL_REGION, 0);
    ASSERT_NE(T()->GetRoot(), nullptr);
    EXPECT_NE(FindBelow(T()->GetRoot(), kLiver), nullptr);
    // The saved type index goes to the page.
    Choose(P::CTRL_TYPE, kTypeAll);
    // The region index reached the page with the choice itself; the type index is looked for after
    // the page has been saved.
    m_pPanel->SavePresetPage();
    EXPECT_EQ(m_pHost->mapType[MEAS_VIEW_B], kTypeAll);
}

TEST_F(AppPanelTest, MeasureSequenceIsWrittenToTheTopStudy)
{
    StartPanel();
    Choose(P::CTRL_MEAS_SEQ, 2);
    // Row 2 writes the value 3: the study stores the data of the row, not its index.
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetOpItemById(kCustomStudy)->getParameter(5), 3);
    EXPECT_EQ(m_pHost->nChanged, 1);
    UChildMessage unknown{0x7FFF, kComboChosen, 0, 0, 0};
    EXPECT_FALSE(m_pPanel->OnListItemSelected(&unknown));
}

struct AddStudyCase
{
    const char* szName;
    bool bOk;
};

TEST_F(AppPanelTest, AddStudyPlacesANewCustomStudyOnlyAfterOk)
{
    for (const AddStudyCase& c : {AddStudyCase{"cancel", false}, AddStudyCase{"ok", true}})
    {
        SCOPED_TRACE(c.szName);
        // Both cases run on one panel, so it is started in the first round only. Counts are taken
        // anew in each round for the same reason.
        if (m_pPanel == nullptr)
            StartPanel();
        SelectIn(S(), kCustomStudy);
        const size_t n_before = StudyChildIds(kCustomStudy).size();
        const int n_changed = m_pHost->nChanged;
        // The steps are queued before the button is pressed. The dialog is modal, so Press returns
        // only after it has ended, and nothing after Press could still drive it.
        m_Driver.Then([](UBaseDialog* p) { dynamic_cast<UStudyNameInputDlg*>(p)->SetString("Pelvic"); });
        if (c.bOk)
            m_Driver.Then([](UBaseDialog* p) { p->OnOK(); });
        else
            m_Driver.Then([](UBaseDialog* p) { p->OnCancel(); });
        ASSERT_TRUE(Press(P::CTRL_ADD_STUDY));
        const std::vector<int32_t> ids = StudyChildIds(kCustomStudy);
        if (!c.bOk)
        {
            EXPECT_EQ(ids.size(), n_before);
            EXPECT_EQ(m_pHost->nChanged, n_changed);
            continue;
        }
        ASSERT_EQ(ids.size(), n_before + 1);
        // The new study is expected at the end of the list, so the last id is the one just made.
        UBaseMeasOpDef* p_new = UMeasDefManagerEx::GetInstance()->GetOpItemById(ids.back());
        ASSERT_NE(p_new, nullptr);
        EXPECT_EQ(p_new->GetNodeType(), MEAS_NODE_STUDY_CUSTOM);
        EXPECT_EQ(p_new->GetFullName(), "Pelvic");
        EXPECT_EQ(p_new->getParameter(1), 1);
        EXPECT_EQ(m_pHost->nChanged, n_changed + 1);
        ExpectTreeEqualsGraph(S(), kCustomStudy, "study added");
    }
}

TEST_F(AppPanelTest, RenamingADefaultStudyKeepsItsMarkAndTheSequenceIsWritten)
{
    StartPanel();
    const int32_t n_sub = AddCustomStudy(1);
    SelectIn(S(), n_sub);
    Press(P::CTRL_SET_DEFAULT);
    ASSERT_EQ(m_pPanel->GetController()->GetDefaultOp(kCustomStudy), n_sub);
    const int n_changed = m_pHost->nChanged;
    m_Driver.Then([](UBaseDialog* p) {
        auto* p_dlg = dynamic_cast<UMeasStudyPropertyDlg*>(p);
        p_dlg->GetNameEdit()->SetCaption("Pelvic");
        p_dlg->GetSequenceCombo()->SetCurSel(2);
    });
    m_Driver.Then(ModalDriver::Press(preset_property::kOkId));
    m_Driver.Then([](UBaseDialog* p) { p->OnCancel(); });
    ASSERT_TRUE(Press(P::CTRL_PROPERTY));
    UBaseMeasOpDef* p_sub = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_sub);
    EXPECT_EQ(p_sub->GetFullName(), "Pelvic");
    EXPECT_EQ(std::string(FindBelow(S()->GetRoot(), n_sub)->GetText()), std::string("Pelvic ") + char(0x19));
    EXPECT_EQ(p_sub->getParameter(5), 3);
    // One dialog, but two notices: the name and the sequence were both changed, and the counter
    // goes up by 2.
    EXPECT_EQ(m_pHost->nChanged, n_changed + 2);
}

TEST_F(AppPanelTest, PropertyOfAnOpWithoutChangeMarksNothing)
{
    StartPanel();
    SelectIn(S(), kLiver);
    const std::vector<TreeRow> before = ListTree(S());
    m_Driver.Then(ModalDriver::Press(preset_property::kOkId));
    m_Driver.Then([](UBaseDialog* p) { p->OnCancel(); });
    ASSERT_TRUE(Press(P::CTRL_PROPERTY));
    EXPECT_EQ(ListTree(S()), before);
    EXPECT_EQ(m_pHost->nChanged, 0);
    EXPECT_FALSE(m_pPanel->IsDataChanged());
}

TEST_F(AppPanelTest, CustomItemButtonsFollowTheAvailableSelection)
{
    StartPanel();
    // The id is that of the Add button but the code is a combo's, so the handler must check both.
    // It must also refuse a null message instead of reading it.
    UChildMessage not_a_click{kCtrlBaseId + P::CTRL_ADD, kComboChosen, 0, 0, 0};
    EXPECT_FALSE(m_pPanel->OnButtonPressed(&not_a_click));
    EXPECT_FALSE(m_pPanel->OnButtonPressed(nullptr));
    // Delete and Edit follow the available selection: a custom op.
    Choose(P::CTRL_TYPE, kTypeUserDefined);
    SelectIn(T(), kTreeVetOpId);
    EXPECT_TRUE(Enabled(P::CTRL_DELETE));
    EXPECT_TRUE(Enabled(P::CTRL_EDIT));
    // The top package is the root of the user-defined tree. It is no item itself, so there is
    // nothing to delete and nothing to add.
    SelectIn(T(), UMeasDefManagerEx::s_nCustomTopPackId);
    EXPECT_FALSE(Enabled(P::CTRL_DELETE));
    EXPECT_FALSE(Enabled(P::CTRL_ADD));
}

TEST_F(AppPanelTest, NothingIsAddedToTheStandardLVStudy)
{
    // Puts a standard study 2301 below the panel's custom study and gives it Cortex as a child, so
    // that there is a list that can be compared before and after.
    StartPanel("INSERT INTO DAGNodeType VALUES(2301,10,'');"
               "INSERT INTO MeasStudyStd VALUES(2301,-1,'LV',0,0,0,-1,-1,0,'SOPID.CAR.LV2D','');"
               "INSERT INTO MeasDAG VALUES(10000020,2301);"
               "INSERT INTO MeasDAG VALUES(2301,3106);");
    ASSERT_NE(FindBelow(S()->GetRoot(), 2301), nullptr);
    const std::vector<int32_t> lv_before = StudyChildIds(2301);
    for (P::Ctrl e_ctrl : {P::CTRL_ADD, P::CTRL_ADD_ALL})
    {
        SCOPED_TRACE(e_ctrl);
        // Selected again in each round, because an add may move the selection of the available
        // tree even when it is refused.
        SelectIn(S(), 2301);
        SelectIn(T(), kLiverIMT);
        Press(e_ctrl);
        EXPECT_EQ(StudyChildIds(2301), lv_before);
    }
    EXPECT_EQ(PromptTexts(), (std::vector<std::string>{"Item cannot be add to standard LV study",
                                                       "Item cannot be add to standard LV study"}));
}

TEST_F(AppPanelTest, APackageWithoutAStudyForTheViewGetsOne)
{
    StartPanel("INSERT INTO DAGNodeType VALUES(10000900,2,'');"
               "INSERT INTO MeasPackage VALUES(10000900,'Bare',0,3,'','');"
               "INSERT INTO MeasDAG VALUES(-1,10000900);");
    // The package has no study for view B. Loading it makes the controller create one with a new
    // id and enter it as the package's study for that view, so the panel has a root to show.
    m_pPanel->RefreshData(10000900);
    const int32_t n_top = m_pPanel->GetController()->GetTopStudy();
    ASSERT_GT(n_top, 0);
    EXPECT_NE(n_top, kCustomStudy);
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetPackDef(10000900)->GetStudy4Image(MEAS_VIEW_B)->GetNodeId(),
              n_top);
    ASSERT_NE(S()->GetRoot(), nullptr);
    EXPECT_EQ(NodeId(S()->GetRoot()), n_top);
    ExpectTreeEqualsGraph(S(), n_top, "new package");
}

TEST_F(AppPanelTest, PropertyOfAStandardOpWithAChangeCopiesItAndMarksTheDataOnce)
{
    StartPanel(preset_property::AttachRows());
    OpenTo(S(), preset_property::kBladder);
    SelectIn(S(), preset_property::kBladder);
    ASSERT_NE(S()->GetCurSel(), nullptr);
    ASSERT_EQ(NodeId(S()->GetCurSel()), preset_property::kBladder);
    m_Driver.Then([](UBaseDialog* p) { ASSERT_NE(dynamic_cast<UMeasItemPropertyDlg*>(p), nullptr); });
    m_Driver.Then(Toggle(0));
    m_Driver.Then(ModalDriver::Press(preset_property::kOkId));
    m_Driver.Then([](UBaseDialog* p) { p->OnCancel(); });
    ASSERT_TRUE(Press(P::CTRL_PROPERTY));
    ASSERT_NE(S()->GetCurSel(), nullptr);
    const int32_t n_new = NodeId(S()->GetCurSel());
    EXPECT_NE(n_new, preset_property::kBladder) << "the copy is the selected node";
    UBaseMeasOpDef* p_new = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_new);
    ASSERT_NE(p_new, nullptr);
    EXPECT_TRUE(p_new->IsCustomOp());
    EXPECT_EQ(p_new->GetContextId(), preset_property::kBladder);
    // Two things were copied, the op and the standard study above it, but the page hears of one
    // change.
    EXPECT_EQ(m_pHost->nChanged, 1);
    EXPECT_TRUE(m_pPanel->IsDataChanged());
    ExpectTreeEqualsGraph(S(), kCustomStudy, "after the copy");
    // The study above was copied in place; the copy holds the new op where
    // the old one was.
    const std::vector<int32_t> vec_top = StudyChildIds(kCustomStudy);
    // The attached rows bring the top study to four children, and index 2 is the place of the
    // bladder study. The copy must sit at that same index, and below it the new op at index 1,
    // where the old one was.
    ASSERT_EQ(vec_top.size(), 4u);
    EXPECT_NE(vec_top[2], preset_property::kBladderStd);
    const std::vector<int32_t> vec_clone = StudyChildIds(vec_top[2]);
    ASSERT_GE(vec_clone.size(), 2u);
    EXPECT_EQ(vec_clone[1], n_new);
    EXPECT_EQ(NodeId(S()->GetCurSel()->ParentNode()), vec_top[2]);
}

TEST_F(AppPanelTest, PropertyOfACalculationOpensItsDialogAndMarksOnlyAChange)
{
    StartPanel(preset_property::AttachRows());
    int32_t n_other = 0;
    // The unchanged round has to come first: IsDataChanged stays true once something was edited,
    // so in the other order its check for false could not hold.
    for (bool b_change : {false, true})
    {
        SCOPED_TRACE(b_change);
        OpenTo(S(), preset_property::kRatioCalc);
        SelectIn(S(), preset_property::kRatioCalc);
        ASSERT_NE(S()->GetCurSel(), nullptr);
        const int n_before = m_pHost->nChanged;
        bool b_seen = false;
        m_Driver.Then([&, b_change](UBaseDialog* p) {
            auto* p_dlg = dynamic_cast<UMeasCalcItemPropertyDlg*>(p);
            ASSERT_NE(p_dlg, nullptr);
            // The step runs inside the dialog loop, and an assertion in it leaves only the lambda.
            // The flag lets the test itself see that the right dialog came up and that the step
            // got past its cast.
            b_seen = true;
            if (!b_change)
                return;
            auto* p_unit = dynamic_cast<UMeasComboBoxListCell*>(p_dlg->GetList()->GetItem(0)->GetCell(1));
            ASSERT_NE(p_unit, nullptr);
            ASSERT_GE(p_unit->GetEntries().size(), 2u);
            // Picks a unit that differs from the current one: if entry 0 is the current value,
            // entry 1 is taken, otherwise entry 0. Setting the same value again would be no
            // change, and the counter would stay where it was.
            n_other = p_unit->GetEntries()[p_unit->GetEntries()[0].nValue == p_unit->GetValue() ? 1 : 0].nValue;
            p_unit->Activate(220, 0, 140, 20, nullptr);
            p_unit->SetValue(n_other, nullptr);
            p_unit->Deactivate();
        });
        m_Driver.Then(ModalDriver::Press(preset_property::kOkId));
        ASSERT_TRUE(Press(P::CTRL_PROPERTY));
        EXPECT_TRUE(b_seen);
        EXPECT_EQ(m_pHost->nChanged - n_before, b_change ? 1 : 0);
        EXPECT_EQ(m_pPanel->IsDataChanged(), b_change);
    }
    // Checked on the item definition itself, by id, so the unit chosen in the dialog cell has
    // really been stored.
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetItemById(7202)->GetUserUnit(), n_other);
    ExpectTreeEqualsGraph(S(), kCustomStudy, "after the calculation");
}

TEST_F(AppPanelTest, PropertyOfAnElastographyTextOpCopiesItThroughItsOwnDialog)
{
    StartPanel(preset_property::AttachRows());
    OpenTo(S(), preset_property::kElasText);
    SelectIn(S(), preset_property::kElasText);
    ASSERT_NE(S()->GetCurSel(), nullptr);
    m_Driver.Then([](UBaseDialog* p) { ASSERT_NE(dynamic_cast<UElasTextItemPropertyDlg*>(p), nullptr); });
    m_Driver.Then(Toggle(0));
    m_Driver.Then(ModalDriver::Press(preset_property::kOkId));
    m_Driver.Then([](UBaseDialog* p) { p->OnCancel(); });
    ASSERT_TRUE(Press(P::CTRL_PROPERTY));
    ASSERT_NE(S()->GetCurSel(), nullptr);
    const int32_t n_new = NodeId(S()->GetCurSel());
    EXPECT_NE(n_new, preset_property::kElasText);
    // "A" unchecked: its followers went with it.
    std::map<int32_t, bool> map_shown;
    for (const Result& r : ResultsOf(n_new))
        map_shown[r.nItem] = r.bShown;
    EXPECT_FALSE(map_shown[6211]);
    EXPECT_FALSE(map_shown[6212]);
    EXPECT_TRUE(map_shown[6215]);
    EXPECT_EQ(m_pHost->nChanged, 1);
    ExpectTreeEqualsGraph(S(), kCustomStudy, "after the elastography copy");
}

TEST_F(AppPanelTest, CancelOfTheStudyDialogChangesNothing)
{
    StartPanel();
    const int32_t n_sub = AddCustomStudy(1);
    SelectIn(S(), n_sub);
    const std::vector<TreeRow> before = ListTree(S());
    const int n_changed = m_pHost->nChanged;
    m_Driver.Then([](UBaseDialog* p) {
        auto* p_dlg = dynamic_cast<UMeasStudyPropertyDlg*>(p);
        ASSERT_NE(p_dlg, nullptr);
        p_dlg->GetNameEdit()->SetCaption("Pelvic");
        p_dlg->GetSequenceCombo()->SetCurSel(2);
    });
    m_Driver.Then(ModalDriver::Press(preset_property::kCancelId));
    m_Driver.Then([](UBaseDialog* p) { p->OnCancel(); });
    // Press is true although the dialog was cancelled: the click was handled. That nothing was
    // stored is shown by the name, the sequence, the tree listing and the counter below.
    ASSERT_TRUE(Press(P::CTRL_PROPERTY));
    UBaseMeasOpDef* p_sub = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_sub);
    EXPECT_EQ(p_sub->GetFullName(), "Sub");
    EXPECT_EQ(p_sub->getParameter(5), 1);
    EXPECT_EQ(ListTree(S()), before);
    EXPECT_EQ(m_pHost->nChanged, n_changed);
    EXPECT_EQ(m_Driver.Ended().size(), 1u);
}

TEST_F(AppPanelTest, PackChangedSetsTheTypeFilterAndRebuildsTheAvailableTree)
{
    StartPanel();
    Choose(P::CTRL_TYPE, kTypeUserDefined);
    const std::vector<TreeRow> user_tree = ListTree(T());
    Choose(P::CTRL_TYPE, 0);
    const std::vector<TreeRow> measure_tree = ListTree(T());
    // The two listings serve as references for what follows. If they were equal, the later
    // comparisons would pass without OnPackChanged doing anything.
    ASSERT_NE(user_tree, measure_tree);

    m_pPanel->OnPackChanged(0, kTypeUserDefined);
    EXPECT_EQ(ComboOf(P::CTRL_TYPE)->GetCurSel(), kTypeUserDefined);
    EXPECT_EQ(ListTree(T()), user_tree);
    // Outside the filters nothing moves.
    for (int n_index : {-1, static_cast<int>(P::TypeFilters().size())})
    {
        // The two indexes are the ones just outside the valid range, -1 and the number of filters.
        // With five filters, 4 is the last valid index and 5 is refused.
        m_pPanel->OnPackChanged(0, n_index);
        EXPECT_EQ(ComboOf(P::CTRL_TYPE)->GetCurSel(), kTypeUserDefined) << n_index;
        EXPECT_EQ(ListTree(T()), user_tree) << n_index;
    }
    m_pPanel->OnPackChanged(0, 0);
    EXPECT_EQ(ListTree(T()), measure_tree);
}

TEST_F(AppPanelTest, ExpandingAStudyNodeShowsItsIconOpenOrClosed)
{
    StartPanel();
    const int32_t n_sub = AddCustomStudy(1);
    SelectIn(S(), n_sub);
    UTreeNode* p_node = S()->GetCurSel();
    ASSERT_NE(p_node, nullptr);
    // The mail carries the tree's id but no node, so the handler has to work on the tree's current
    // selection. Each node is therefore selected before the message is sent.
    UChildMessage expanded{S()->GetId(), 0x1002047, 0, 0, 0};
    for (bool b_open : {true, false})
    {
        p_node->SetExpand(b_open);
        // Another icon first: the message alone must bring the study's.
        p_node->SetIcon("measicon", 0x010101);
        EXPECT_TRUE(m_pPanel->OnTreeNodeExpanded(&expanded));
        EXPECT_STREQ(p_node->GetIconName(), b_open ? "studyiconopn" : "studyiconclosed") << b_open;
        EXPECT_EQ(p_node->GetIconMaskColor(), 0x051428u);
    }
    // An op node keeps what it has; other mail is not this handler's.
    SelectIn(S(), kLiver);
    UTreeNode* p_op = S()->GetCurSel();
    ASSERT_NE(p_op, nullptr);
    const std::string str_icon = p_op->GetIconName();
    // The mail is accepted for an op node as well, but the icon is left alone: the rule applies to
    // studies.
    EXPECT_TRUE(m_pPanel->OnTreeNodeExpanded(&expanded));
    EXPECT_EQ(p_op->GetIconName(), str_icon);
    UChildMessage click{S()->GetId(), kButtonClicked, 0, 0, 0};
    EXPECT_FALSE(m_pPanel->OnTreeNodeExpanded(&click));
    // The available tree's study nodes follow the same rule.
    Choose(P::CTRL_TYPE, kTypeStudy);
    UTreeNode* p_total_study = nullptr;
    // Takes the first child of the root that is a study definition, whatever its id.
    for (UTreeNode* p_child : T()->GetRoot()->ShownChildren())
        if (p_total_study == nullptr && UMeasDefManagerEx::GetInstance()->GetStudyDef(NodeId(p_child)) != nullptr)
            p_total_study = p_child;
    ASSERT_NE(p_total_study, nullptr);
    Select(T(), p_total_study);
    p_total_study->SetExpand(true);
    p_total_study->SetIcon("measicon", 0x010101);
    UChildMessage total{T()->GetId(), 0x1002047, 0, 0, 0};
    EXPECT_TRUE(m_pPanel->OnTreeNodeExpanded(&total));
    // Being expanded is not enough for the open icon: a study without children keeps the closed
    // one.
    EXPECT_STREQ(p_total_study->GetIconName(), p_total_study->HasChildren() ? "studyiconopn" : "studyiconclosed");
}


namespace
{
using wizard_form::kCompleteId;
using wizard_form::kNextId;
using wizard_form::W;

// The wizard's pages as far as the custom item work drives them.
constexpr int kPlaceNameId = 0x7C01;
// The three wizard pages below use the same ids for the name edit, the region combo and the list.
// The controls have different pages as parents, so the ids need to be distinct within one page
// only.
constexpr int kPlaceRegionId = 0x7C02;
constexpr int kPlaceToolId = 0x7C03;
constexpr int kPlaceListId = 0x7C04;
constexpr int kPlaceFormulaId = 0x7C05;
constexpr int kPlaceUnitId = 0x7C06;
constexpr int kPlaceItemsId = 0x7C07;
constexpr int kPlaceResultsId = 0x7C08;
constexpr int kPlaceViewId = 0x7C09;
constexpr int kPlaceKindId = 0x7C0A;
constexpr int32_t kMyCalcItem = 100000002;
constexpr int32_t kRenal = 2101;
constexpr int32_t kCPackStudy = 10000211;

std::vector<Row<UCustomMeasAddMeasPanel>> PlacementMeasRows()
{
    using M = UCustomMeasAddMeasPanel;
    // The rows have an empty bind. The test steps reach the widgets through FindNamed, so a name
    // here and the name in a step have to be the same string.
    return {
        {Kind::Edit, "MeasNameEdit", nullptr, kPlaceNameId, {}},
        {Kind::Made, "AppRegionCbBx", nullptr, kPlaceRegionId, {},
         [](M* p) -> UGraphObject* { return new UComboBox(p, kPlaceRegionId, 10, 10, 300, 30, nullptr); }},
        {Kind::Made, "ToolTypeCbBx", nullptr, kPlaceToolId, {},
         [](M* p) -> UGraphObject* { return new UComboBox(p, kPlaceToolId, 10, 10, 300, 30, nullptr); }},
        {Kind::Made, "ResultListView", nullptr, kPlaceListId, {},
         [](M* p) -> UGraphObject* { return new UListView(p, kPlaceListId, 10, 100, 760, 300, nullptr); }},
    };
}

std::vector<Row<UCustomMeasAddStudyPanel>> PlacementStudyRows()
{
    using T = UCustomMeasAddStudyPanel;
    return {
        {Kind::Edit, "MeasNameEdit", nullptr, kPlaceNameId, {}},
        {Kind::Made, "AppRegionCbBx", nullptr, kPlaceRegionId, {},
         [](T* p) -> UGraphObject* { return new UComboBox(p, kPlaceRegionId, 10, 10, 300, 30, nullptr); }},
        {Kind::Made, "StudyTypeCbBx", nullptr, kPlaceToolId, {},
         [](T* p) -> UGraphObject* { return new UComboBox(p, kPlaceToolId, 10, 10, 300, 30, nullptr); }},
        {Kind::Made, "ResultListView", nullptr, kPlaceListId, {},
         [](T* p) -> UGraphObject* { return new UListView(p, kPlaceListId, 10, 100, 760, 300, nullptr); }},
    };
}

std::vector<Row<UCustomMeasAddCalcPanel>> PlacementCalcRows()
{
    using C = UCustomMeasAddCalcPanel;
    // Each call returns a factory that holds its own copy of the id. It is called later, when the
    // page is built, after combo and list themselves have gone out of scope.
    auto combo = [](int n_id) {
        return [n_id](C* p) -> UGraphObject* { return new UComboBox(p, n_id, 10, 10, 300, 30, nullptr); };
    };
    auto list = [](int n_id) {
        return [n_id](C* p) -> UGraphObject* { return new UListView(p, n_id, 10, 100, 400, 300, nullptr); };
    };
    return {
        {Kind::Edit, "CalculateName", nullptr, kPlaceNameId, {}},
        {Kind::Edit, "FormularStr", nullptr, kPlaceFormulaId, {}},
        {Kind::Made, "UnitCbx", nullptr, kPlaceUnitId, {}, combo(kPlaceUnitId)},
        {Kind::Made, "AppRegionCbBx", nullptr, kPlaceRegionId, {}, combo(kPlaceRegionId)},
        {Kind::Made, "MeasItemListView", nullptr, kPlaceItemsId, {}, list(kPlaceItemsId)},
        {Kind::Made, "MeasResultListView", nullptr, kPlaceResultsId, {}, list(kPlaceResultsId)},
        {Kind::Made, "ViewTypeCbx", nullptr, kPlaceViewId, {}, combo(kPlaceViewId)},
        {Kind::Made, "ItemTypeCbx", nullptr, kPlaceKindId, {}, combo(kPlaceKindId)},
    };
}

// Region 3 gets its standard package with Liver for B, so that Liver's
// results are values of the region; the custom study of the panel also
// holds the standard sub-study Renal (Cortex and Pelvis, both measuring
// Liver Width).
const char* kPlacementRows = "INSERT INTO DAGNodeType VALUES(3,1,'');"
                             "INSERT INTO DAGNodeType VALUES(2301,10,'');"
                             "INSERT INTO MeasDAG VALUES(-1,3);"
                             "INSERT INTO MeasDAG VALUES(3,2301);"
                             "INSERT INTO MeasDAG VALUES(2301,3001);"
                             "INSERT INTO MeasPackageStd VALUES(3,'SMP',0,3,'SMP','');"
                             "INSERT INTO MeasStudyStd VALUES(2301,-1,'SMP B',-1,0,3,-1,-1,0,'SMP.B','');"
                             "INSERT INTO Pack2StudyEdge VALUES(3,2301,0);"
                             "INSERT INTO MeasDAG VALUES(10000020,2101);";

// Answers every confirmation with Yes (and records nothing).
class YesPrompts : public UAbstractSelectionPromptStrategy
{
public:
    void RunMessagePrompt(const char*, const char*) override {}
    // Replaces the answer of the fixture's prompts, under which a delete is turned down.
    // DeleteAsksAndRefreshesTheOtherViews installs it for its second half.
    bool RunConfirm(const char*, const char*, const char*, const char*) override { return true; }
    int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 1; }
    void RunWarningPrompt(const char*) override {}
    void RunErrorPrompt(const char*) override {}
};

// A result of an op as the test reads it back.
struct PlacedResult
{
    int32_t nItem;
    int32_t nType;
    // Lets whole vectors be compared with EXPECT_EQ. The order of the results counts too, so a
    // calculation has to come after the results the op already had.
    bool operator==(const PlacedResult&) const = default;
};

std::vector<PlacedResult> PlacedResults(int32_t n_op)
{
    std::vector<PlacedResult> out;
    // The iterator stands before the first result, so Next has to succeed once before CurrTarget
    // or CurrentType is read. An op without results gives an empty vector.
    UMeasOpDef::OpResult it(UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op));
    while (it.Next())
        out.push_back({it.CurrTarget()->GetNodeId(), it.CurrentType()});
    return out;
}

// Adds the forms of the wizard and its pages to the panel fixture. New and Edit then open the real
// wizard, and queued steps fill in its pages while the button handler is still running.
class AppPanelCustomItemTest : public AppPanelTest
{
protected:
    // The wizard's selection page: name and kind, then Next.
    static std::vector<ModalDriver::Step> SelectKind(const std::string& str_name, Custom_Meas_Type e_kind)
    {
        // Setting the caption or the selection in code does not tell the page, so OnNameChanged
        // and OnTypeChanged are called by hand before Next is pressed. The name is captured by
        // copy because the step runs after SelectKind has returned.
        return {[str_name, e_kind](UBaseDialog* p_dlg) {
                    auto* p_select = dynamic_cast<wizard_form::S*>(static_cast<W*>(p_dlg)->GetCurrentPanel());
                    ASSERT_NE(p_select, nullptr);
                    dynamic_cast<UEditText*>(UCustomMeasAbstractPanel::FindNamed(p_select, "Name_Edit"))
                        ->SetCaption(str_name.c_str());
                    p_select->OnNameChanged(nullptr);
                    dynamic_cast<UGroupBox*>(UCustomMeasAbstractPanel::FindNamed(p_select, "MeasType"))->SetCurSel(e_kind);
                    p_select->OnTypeChanged(nullptr);
                },
                ModalDriver::Press(kNextId)};
    }
    static UCustomMeasAddCalcPanel* CalcPageOf(UBaseDialog* p_dlg)
    {
        // Null when the wizard shows another page, for example because Next was refused; callers
        // assert on it before use.
        return dynamic_cast<UCustomMeasAddCalcPanel*>(static_cast<W*>(p_dlg)->GetCurrentPanel());
    }
    // The calculation page on region 3 with the formula.
    static ModalDriver::Step TypeFormula(const std::string& str_formula, bool b_choose_region)
    {
        return [str_formula, b_choose_region](UBaseDialog* p_dlg) {
            UCustomMeasAddCalcPanel* p_calc = CalcPageOf(p_dlg);
            ASSERT_NE(p_calc, nullptr);
            if (b_choose_region)
            {
                auto* p_region = dynamic_cast<UComboBox*>(UCustomMeasAbstractPanel::FindNamed(p_calc, "AppRegionCbBx"));
                // The region is searched by its data, package 3, because its row depends on which
                // regions are listed. The assertion behind the loop catches the case of no match,
                // where the old selection would remain.
                for (int i = 0; i < p_region->GetCount(); ++i)
                    if (p_region->GetData(i) == 3)
                        p_region->SetCurSel(i);
                ASSERT_EQ(p_region->GetData(p_region->GetCurSel()), 3);
                p_calc->OnRegionChanged(nullptr);
            }
            dynamic_cast<UEditText*>(UCustomMeasAbstractPanel::FindNamed(p_calc, "FormularStr"))
                ->SetCaption(str_formula.c_str());
        };
    }
    void RunButton(P::Ctrl e_ctrl, std::vector<ModalDriver::Step> vec_steps)
    {
        for (ModalDriver::Step& step : vec_steps)
            m_Driver.Then(std::move(step));
        // Press returns after the wizard has closed. ScriptDone then shows that every queued step
        // was used: a dialog that closed early or never opened would leave some over.
        EXPECT_TRUE(Press(e_ctrl));
        EXPECT_TRUE(m_Driver.ScriptDone());
    }
    // The custom package's study of a view, null when it has none.
    static UMeasStudyDefEx* StudyOf(int32_t n_pack, MEAS_VIEW_TYPE e_view)
    {
        UMeasPackDefEx* p_pack = UMeasDefManagerEx::GetInstance()->GetPackDef(n_pack);
        return p_pack != nullptr ? p_pack->GetStudy4Image(e_view) : nullptr;
    }
    // The newest custom calculation item (the wizard's last), by caption.
    static int32_t CalcItemNamed(const std::string& str_caption)
    {
        // Custom items hang below the custom top package. The loop does not stop at a match, so
        // with equal captions the last child wins, and 0 means there is none. The caption has to
        // include the star, as in "Edited*".
        UMeasPackDefEx* p_top = UMeasDefManagerEx::GetInstance()->GetPackDef(UMeasDefManagerEx::s_nCustomTopPackId);
        int32_t n_found = 0;
        for (int32_t i = 0; p_top != nullptr && i < p_top->GetChildsNum(); ++i)
            if (p_top->GetChildData(i)->GetNodeType() == MEAS_NODE_CALC_ITEM_CUSTOM &&
                str_caption == static_cast<UMeasDAGNode*>(p_top->GetChildData(i))->GetCaption())
                n_found = p_top->GetChildData(i)->GetNodeId();
        return n_found;
    }
    // Every op below the study (depth first) with the calculation among
    // its results.
    static std::vector<int32_t> OpsWithResult(UMeasStudyDefEx* p_study, int32_t n_item)
    {
        std::vector<int32_t> out;
        for (UBaseMeasOpDef* p_sub : UPresetDefGraphTools::SubOps(p_study, 15, true))
        {
            // Studies are searched by a call to this function itself, so ops in nested studies are
            // found at every depth. An op is entered once per matching result, and callers test
            // only whether the list is empty.
            if (p_sub->IsStudyOp())
            {
                const std::vector<int32_t> vec_below = OpsWithResult(static_cast<UMeasStudyDefEx*>(p_sub), n_item);
                out.insert(out.end(), vec_below.begin(), vec_below.end());
            }
            else if (p_sub->IsMeasOp())
                for (const PlacedResult& r : PlacedResults(p_sub->GetNodeId()))
                    if (r.nItem == n_item)
                        out.push_back(p_sub->GetNodeId());
        }
        return out;
    }

    // The available tree on region 3's custom items.
    void ShowRegion3CustomItems()
    {
        UComboBox* p_region = ComboOf(P::CTRL_REGION);
        int n_index = -1;
        for (int i = 0; i < p_region->GetCount(); ++i)
            if (p_region->GetData(i) == 3)
                n_index = i;
        ASSERT_GE(n_index, 0);
        // Region before type: choosing a region resets the type filter, so in the other order the
        // tree would end up showing the first filter instead of the custom items.
        Choose(P::CTRL_REGION, n_index);
        Choose(P::CTRL_TYPE, kTypeUserDefined);
    }

    ScopedPresetForm<W> m_WizardForm{wizard_form::WizardRows()};
    ScopedPresetForm<wizard_form::S> m_SelectForm{wizard_form::SelectRows()};
    ScopedPresetForm<UCustomMeasAddMeasPanel> m_MeasForm{PlacementMeasRows()};
    ScopedPresetForm<UCustomMeasAddCalcPanel> m_CalcForm{PlacementCalcRows()};
    ScopedPresetForm<UCustomMeasAddStudyPanel> m_StudyForm{PlacementStudyRows()};
};
} // namespace

TEST_F(AppPanelCustomItemTest, NewMeasurementGoesToTheStudiesOfItsRulersViews)
{
    StartPanel(kPlacementRows);
    struct Case
    {
        const char* szName;
        int nTool; // row of the tool table
    };
    const Case cases[] = {{"OnB", 1}, {"OnM", 2}, {"OnMAndD", 5}, {"OnD", 6}, {"TwoPoints", 7}};
    int n_tools = 0;
    const UCustomMeasAddMeasPanel::ToolRow* p_tools = UCustomMeasAddMeasPanel::ToolTable(n_tools);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pHost->vecRefreshed.clear();
        const int n_tool = c.nTool;
        std::vector<ModalDriver::Step> vec_steps = SelectKind(c.szName, Meas_type);
        vec_steps.push_back([n_tool](UBaseDialog* p_dlg) {
            auto* p_meas = dynamic_cast<UCustomMeasAddMeasPanel*>(static_cast<W*>(p_dlg)->GetCurrentPanel());
            ASSERT_NE(p_meas, nullptr);
            dynamic_cast<UComboBox*>(UCustomMeasAbstractPanel::FindNamed(p_meas, "ToolTypeCbBx"))->SetCurSel(n_tool);
            p_meas->OnToolChanged(nullptr);
        });
        vec_steps.push_back(ModalDriver::Press(kCompleteId));
        const int n_changed = m_pHost->nChanged;
        RunButton(P::CTRL_NEW, std::move(vec_steps));
        int32_t n_op = 0;
        // The new op is found by its caption, the entered name with a star, as in "OnB*".
        for (UMeasOpIterator it; it.Next();)
            if (std::string(it.Current()->GetCaption()) == std::string(c.szName) + "*")
                n_op = it.Current()->GetNodeId();
        ASSERT_GT(n_op, 0);
        // The expected views come from the ruler's own mask, one bit per view number, so the cases
        // need no list of views. For a view with number 2, for example, bit 1 << 2 = 4 has to be
        // set. A view whose bit is clear may have no study at all.
        const uint32_t n_mask = URulerLib::GetRulerProperty(p_tools[n_tool].nRuler)->GetViewMask();
        for (MEAS_VIEW_TYPE e_view : {MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_D})
        {
            UMeasStudyDefEx* p_study = StudyOf(kCustomPack, e_view);
            const bool b_expected = (n_mask & (1u << e_view)) != 0;
            EXPECT_EQ(p_study != nullptr && p_study->HasSubOp(n_op), b_expected) << e_view;
        }
        // The panel's own view rebuilt, the other two asked for.
        EXPECT_EQ(m_pHost->vecRefreshed, (std::vector<short>{MEAS_VIEW_M, MEAS_VIEW_D}));
        ExpectTreeEqualsGraph(S(), kCustomStudy, c.szName);
        const std::vector<UBaseMeasItemDefEx*> vec_items =
            UPresetDefGraphTools::ResultItems(UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op));
        ASSERT_FALSE(vec_items.empty());
        // An op with two or more results is offered to the report as the op itself, with one
        // result as that single item. A distance with one value thus gives the item's id, not the
        // op's.
        EXPECT_EQ(m_pHost->vecReportIds,
                  vec_items.size() >= 2 ? std::vector<int32_t>{n_op} : std::vector<int32_t>{vec_items[0]->GetNodeId()});
        EXPECT_EQ(m_pHost->nChanged, n_changed + 1);
    }
}

TEST_F(AppPanelCustomItemTest, NewCalculationJoinsEveryOpThatMeasuresItsValues)
{
    StartPanel(kPlacementRows);
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const std::vector<int32_t> vec_before = StudyChildIds(kCustomStudy);
    // The indexes used below depend on this order: 0 the custom op, 1 Liver, 2 the custom pseudo
    // op, 3 Renal from kPlacementRows.
    ASSERT_EQ(vec_before, (std::vector<int32_t>{kMyOp, kLiver, kMyImt, kRenal}));
    // The custom pseudo op gets the calculation only if it measures Liver
    // Width or My Item.
    std::vector<PlacedResult> vec_imt = PlacedResults(kMyImt);
    // Decided from the results before the calculation is made, so that the expectation at the end
    // does not rest on what the placement did.
    const bool b_imt_measures = std::any_of(vec_imt.begin(), vec_imt.end(), [](const PlacedResult& r) {
        return r.nItem == 6002 || r.nItem == 100000001;
    });
    // Whether region 9 is usable depends on the options, so the check of the second custom package
    // runs only when it is.
    const bool b_c_pack = UMeasOptionManager::GetInstance()->IsAppRegionUsable(9);
    const std::vector<int32_t> vec_std_before = StudyChildIds(kStdStudy);
    std::vector<ModalDriver::Step> vec_steps = SelectKind("WidthByItem", Calc_type);
    // The formula names two values, and an op that measures either one gets the calculation: kMyOp
    // has only My Item, Liver only Liver Width.
    vec_steps.push_back(TypeFormula("[Liver Width]*[My Item*]", true));
    vec_steps.push_back(ModalDriver::Press(kCompleteId));
    RunButton(P::CTRL_NEW, std::move(vec_steps));
    const int32_t n_calc = CalcItemNamed("WidthByItem*");
    ASSERT_GT(n_calc, 0);
    EXPECT_EQ(m_pHost->vecReportIds, std::vector<int32_t>{n_calc});

    // The custom study: the custom op keeps its place with the calculation
    // added; Liver and Renal are custom copies at their places.
    const std::vector<int32_t> vec_after = StudyChildIds(kCustomStudy);
    ASSERT_EQ(vec_after.size(), 4u);
    EXPECT_EQ(vec_after[0], kMyOp);
    EXPECT_EQ(vec_after[2], kMyImt);
    if (b_imt_measures)
        vec_imt.push_back({n_calc, 255});
    EXPECT_EQ(PlacedResults(kMyImt), vec_imt);
    EXPECT_EQ(PlacedResults(kMyOp), (std::vector<PlacedResult>{{100000001, 1}, {n_calc, 255}}));
    auto* p_liver = dynamic_cast<UMeasPseudoOpDef*>(p_defs->GetOpItemById(vec_after[1]));
    ASSERT_NE(p_liver, nullptr);
    EXPECT_EQ(p_liver->GetNodeType(), MEAS_NODE_PSEUDO_OP_CUSTOM);
    EXPECT_EQ(p_liver->GetContextId(), kLiver);
    // The copy has Liver's two results in their old order and the calculation behind them. Its
    // context id leads back to the standard op, which itself must stay at two results.
    EXPECT_EQ(PlacedResults(vec_after[1]), (std::vector<PlacedResult>{{6001, 1}, {6002, 2}, {n_calc, 255}}));
    UMeasStudyDefEx* p_renal = p_defs->GetStudyDef(vec_after[3]);
    ASSERT_NE(p_renal, nullptr);
    EXPECT_EQ(p_renal->GetNodeType(), MEAS_NODE_STUDY_CUSTOM);
    const std::vector<int32_t> vec_renal = StudyChildIds(vec_after[3]);
    ASSERT_EQ(vec_renal.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        auto* p_copy = dynamic_cast<UMeasPseudoOpDef*>(p_defs->GetOpItemById(vec_renal[i]));
        ASSERT_NE(p_copy, nullptr);
        const int32_t n_std = i == 0 ? kCortex : kPelvis;
        EXPECT_EQ(p_copy->GetContextId(), n_std);
        // Starts from the results of the standard op and appends the calculation, so it holds only
        // if the standard op has not received the calculation too.
        std::vector<PlacedResult> vec_expected = PlacedResults(n_std);
        vec_expected.push_back({n_calc, 255});
        EXPECT_EQ(PlacedResults(vec_renal[i]), vec_expected);
    }
    // The standard definitions stay as they were.
    EXPECT_EQ(PlacedResults(kLiver), (std::vector<PlacedResult>{{6001, 1}, {6002, 2}}));
    EXPECT_EQ(StudyChildIds(kRenal), (std::vector<int32_t>{kCortex, kPelvis}));
    EXPECT_EQ(StudyChildIds(kStdStudy), vec_std_before);
    // The other custom package of a usable region gets its copy too.
    if (b_c_pack)
    {
        const std::vector<int32_t> vec_c = StudyChildIds(kCPackStudy);
        ASSERT_EQ(vec_c.size(), 1u);
        EXPECT_EQ(p_defs->GetOpItemById(vec_c[0])->GetContextId(), kLiver);
        EXPECT_EQ(PlacedResults(vec_c[0]).back(), (PlacedResult{n_calc, 255}));
    }
    ExpectTreeEqualsGraph(S(), kCustomStudy, "calculation placed");

    // Saved and read back from the file: the copies and the results stay.
    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    // The definitions are loaded anew, so from here on the test uses ids and stored lists only,
    // not p_liver, p_renal or p_copy.
    Send(UMeasStudyDBService::MSG_RELOAD, nullptr);
    EXPECT_EQ(StudyChildIds(kCustomStudy), vec_after);
    EXPECT_EQ(PlacedResults(vec_after[1]), (std::vector<PlacedResult>{{6001, 1}, {6002, 2}, {n_calc, 255}}));
    EXPECT_EQ(PlacedResults(kMyOp), (std::vector<PlacedResult>{{100000001, 1}, {n_calc, 255}}));
    EXPECT_EQ(StudyChildIds(vec_after[3]), vec_renal);
    EXPECT_TRUE(TreeAsserts().empty());
}

TEST_F(AppPanelCustomItemTest, NewStudyGoesToTheBStudyUnlessItHoldsADMeasurement)
{
    StartPanel(kPlacementRows);
    struct Case
    {
        const char* szName;
        int nTemplate;
        MEAS_VIEW_TYPE eTarget;
    };
    // Template 2 measures two distances on B, template 4 two velocities on D.
    const Case cases[] = {{"Kidneys", 2, MEAS_VIEW_B}, {"Flows", 4, MEAS_VIEW_D}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pHost->vecRefreshed.clear();
        std::vector<ModalDriver::Step> vec_steps = SelectKind(c.szName, Study_type);
        const int n_template = c.nTemplate;
        vec_steps.push_back([n_template](UBaseDialog* p_dlg) {
            auto* p_study = dynamic_cast<UCustomMeasAddStudyPanel*>(static_cast<W*>(p_dlg)->GetCurrentPanel());
            ASSERT_NE(p_study, nullptr);
            dynamic_cast<UComboBox*>(UCustomMeasAbstractPanel::FindNamed(p_study, "StudyTypeCbBx"))
                ->SetCurSel(n_template);
            p_study->OnStudyTypeChanged(nullptr);
        });
        vec_steps.push_back(ModalDriver::Press(kCompleteId));
        RunButton(P::CTRL_NEW, std::move(vec_steps));
        // A study arrives as the named form of the report request, with the name as typed; unlike
        // an op or a calculation it gets no star.
        EXPECT_EQ(m_pHost->strReportStudy, c.szName);
        EXPECT_FALSE(m_pHost->vecReportIds.empty());
        EXPECT_TRUE(std::is_sorted(m_pHost->vecReportIds.begin(), m_pHost->vecReportIds.end()));
        int32_t n_study = 0;
        // All three views are searched, not just the expected one, so a study placed into a wrong
        // or an additional view fails the check inside the loop.
        for (MEAS_VIEW_TYPE e_view : {MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_D})
            if (UMeasStudyDefEx* p_view_study = StudyOf(kCustomPack, e_view))
                for (int32_t n_child : StudyChildIds(p_view_study->GetNodeId()))
                    if (UMeasStudyDefEx* p_child = UMeasDefManagerEx::GetInstance()->GetStudyDef(n_child))
                        if (std::string(p_child->GetCaption()) == c.szName)
                        {
                            EXPECT_EQ(e_view, c.eTarget);
                            n_study = n_child;
                        }
        EXPECT_GT(n_study, 0);
        EXPECT_EQ(m_pHost->vecRefreshed, (std::vector<short>{MEAS_VIEW_M, MEAS_VIEW_D}));
    }
}

TEST_F(AppPanelCustomItemTest, DeleteAsksAndRefreshesTheOtherViews)
{
    StartPanel(kPlacementRows);
    ShowRegion3CustomItems();
    SelectIn(T(), kMyCalcItem);
    ASSERT_TRUE(Enabled(P::CTRL_DELETE));
    // No: nothing happens.
    EXPECT_TRUE(Press(P::CTRL_DELETE));
    ASSERT_EQ(PromptTexts(), std::vector<std::string>{"Confirm To Delete?"});
    EXPECT_EQ(m_Prompts.Prompts()[0].strCaption, "Confirm");
    EXPECT_NE(UMeasDefManagerEx::GetInstance()->GetItemById(kMyCalcItem), nullptr);
    EXPECT_TRUE(m_pHost->vecRefreshed.empty());
    EXPECT_EQ(m_pHost->nChanged, 0);
    // Yes: the calculation item goes; the two other views are rebuilt.
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new YesPrompts);
    EXPECT_TRUE(Press(P::CTRL_DELETE));
    EXPECT_FALSE(UMeasDefManagerEx::GetInstance()->GetCustomOpTopPack()->HasChild(kMyCalcItem));
    EXPECT_EQ(m_pPanel->GetController()->GetDeletedItems(), std::vector<int32_t>{kMyCalcItem});
    EXPECT_EQ(m_pHost->vecRefreshed, (std::vector<short>{MEAS_VIEW_M, MEAS_VIEW_D}));
    EXPECT_EQ(m_pHost->nChanged, 1);
    EXPECT_EQ(FindBelow(T()->GetRoot(), kMyCalcItem), nullptr);
    // An op: the views the controller names.
    m_pHost->vecRefreshed.clear();
    // The vet op is listed under the first region, so the tree has to go back there, and the
    // filter is chosen again because the region change resets it.
    Choose(P::CTRL_REGION, 0);
    Choose(P::CTRL_TYPE, kTypeUserDefined);
    SelectIn(T(), kTreeVetOpId);
    EXPECT_TRUE(Press(P::CTRL_DELETE));
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetOpItemById(kTreeVetOpId), nullptr);
    std::vector<MEAS_VIEW_TYPE> vec_views;
    // For an op the views are not fixed at M and D as for the calculation item. The expected list
    // is taken from the controller and converted to short, the type in which the page records the
    // requests.
    m_pPanel->GetController()->GetNeedRefreshedType(vec_views);
    std::vector<short> vec_expected(vec_views.begin(), vec_views.end());
    EXPECT_EQ(m_pHost->vecRefreshed, vec_expected);
    EXPECT_EQ(m_pHost->nChanged, 2);
    ExpectTreeEqualsGraph(S(), kCustomStudy, "op deleted");
}

TEST_F(AppPanelCustomItemTest, EditKeepsTheItemOrPlacesTheNewOneInsteadOfTheOld)
{
    StartPanel(kPlacementRows);
    // A calculation of the panel's region first, placed by New.
    std::vector<ModalDriver::Step> vec_steps = SelectKind("Edited", Calc_type);
    vec_steps.push_back(TypeFormula("[Liver Width]*2", true));
    vec_steps.push_back(ModalDriver::Press(kCompleteId));
    RunButton(P::CTRL_NEW, std::move(vec_steps));
    const int32_t n_calc = CalcItemNamed("Edited*");
    ASSERT_GT(n_calc, 0);
    // The later checks that the item stays, and that it vanishes, mean something only if New has
    // really placed it in the B study.
    ASSERT_FALSE(OpsWithResult(StudyOf(kCustomPack, MEAS_VIEW_B), n_calc).empty());

    // The same formula with another name: the item stays where it is.
    ShowRegion3CustomItems();
    SelectIn(T(), n_calc);
    // Emptied so that the check below shows that a pure rename offers nothing to the report.
    m_pHost->vecReportIds.clear();
    m_Driver.Then([](UBaseDialog* p_dlg) {
        UCustomMeasAddCalcPanel* p_calc = CalcPageOf(p_dlg);
        ASSERT_NE(p_calc, nullptr);
        dynamic_cast<UEditText*>(UCustomMeasAbstractPanel::FindNamed(p_calc, "CalculateName"))->SetCaption("Renamed");
    });
    // The renaming step was queued just above, so it runs before the press on Complete that
    // RunButton adds.
    RunButton(P::CTRL_EDIT, {ModalDriver::Press(kCompleteId)});
    ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetItemById(n_calc), nullptr);
    EXPECT_STREQ(UMeasDefManagerEx::GetInstance()->GetItemById(n_calc)->GetCaption(), "Renamed*");
    EXPECT_TRUE(m_pHost->vecReportIds.empty());
    const std::vector<int32_t> vec_ops = OpsWithResult(StudyOf(kCustomPack, MEAS_VIEW_B), n_calc);
    EXPECT_FALSE(vec_ops.empty());

    // Another formula: a new item, the old one deleted without a question,
    // the new one placed and offered to the report.
    m_Prompts.Clear();
    ShowRegion3CustomItems();
    SelectIn(T(), n_calc);
    // No region is chosen here: the wizard opens with the item's own data, and only the formula is
    // replaced. The name "Renamed" is kept as well, which is why the new item is looked up under
    // it.
    RunButton(P::CTRL_EDIT, {TypeFormula("[Liver Width]*3", false), ModalDriver::Press(kCompleteId)});
    EXPECT_TRUE(PromptTexts().empty());
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetItemById(n_calc), nullptr);
    const int32_t n_new = CalcItemNamed("Renamed*");
    ASSERT_GT(n_new, 0);
    EXPECT_NE(n_new, n_calc);
    EXPECT_EQ(m_pHost->vecReportIds, std::vector<int32_t>{n_new});
    // Old and new item are checked in the same study: no op may still hold the old calculation,
    // and at least one must hold the new one.
    EXPECT_TRUE(OpsWithResult(StudyOf(kCustomPack, MEAS_VIEW_B), n_calc).empty());
    EXPECT_FALSE(OpsWithResult(StudyOf(kCustomPack, MEAS_VIEW_B), n_new).empty());
    ExpectTreeEqualsGraph(S(), kCustomStudy, "edited");
    EXPECT_EQ(TreeAsserts(), std::vector<std::string>{});
}

TEST_F(AppPanelCustomItemTest, EditOfACalculationOpWithoutItsItemIsReportedAndOpensNothing)
{
    StartPanel(kPlacementRows);
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const int32_t n_id = p_defs->GetIdGenerator()->Generate(UMeasIdGenerator::ID_NS_CUSTOM_CALC_OP);
    auto* p_bare = new UCalcOpDefCustom(n_id);
    p_bare->SetCaption("Bare");
    p_bare->setParameter(1, 1);
    // The op is built by hand without any calculation item, a state New would not leave behind.
    // Giving it a parent and registering it makes it appear in the user-defined tree, where it can
    // be selected.
    p_bare->SetParentId(kStdStudy);
    ASSERT_TRUE(p_defs->AddOpItem(p_bare));
    Choose(P::CTRL_TYPE, kTypeUserDefined);
    SelectIn(T(), n_id);
    const int n_changed = m_pHost->nChanged;
    // No wizard: the driver has no step and would report a dialog left open.
    EXPECT_TRUE(Press(P::CTRL_EDIT));
    // The handler reports the failed condition "calc_item" exactly once and returns without a
    // change notice, while Press still counts the click as handled.
    EXPECT_EQ(std::count(m_Asserts.Reported().begin(), m_Asserts.Reported().end(), std::string("calc_item")), 1);
    EXPECT_EQ(m_pHost->nChanged, n_changed);
}
