// The application preset panel on the memory screen: its widgets made by
// the form fixture under a page stand-in that answers the panel's requests,
// the panel's handlers driven with the child mail the widgets send.

#include "PresetFormFixture.h"
#include "PropertyDlgFixture.h"
#include "PresetTreeFixture.h"

#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasIdGenerator.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetAppPanel.h"
#include "UMeasPresetMessages.h"
#include "UMeasPresetTreeStyle.h"
#include "UPanelCtrl.h"
#include "UStudyNameInputDlg.h"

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
constexpr int kCtrlBaseId = 0x7B20;
constexpr int kButtonClicked = 0x1002004;
constexpr int kComboChosen = 0x100200C;
constexpr int kDoubleClicked = 0x1002028;

constexpr int32_t kLiver = 3001;
constexpr int32_t kLiverIMT = 3002;
constexpr int32_t kHist = 3101;
constexpr int32_t kCortex = 3106;
constexpr int32_t kPelvis = 3107;
constexpr int32_t kMyOp = 10000030;
constexpr int32_t kMyImt = 10000050;
constexpr int32_t kTreeVetOpId = 10000130;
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
    void HandleChildRequest(UChildMessage* p_req) override
    {
        switch (p_req->Message)
        {
        case MSG_PRESET_GET_PACKAGE_ID: p_req->Result = kCustomPack; break;
        case MSG_PRESET_GET_REGION_INDEX:
            p_req->Result = mapRegion.count(p_req->WParam) != 0 ? mapRegion[p_req->WParam] : -1;
            break;
        case MSG_PRESET_SET_REGION_INDEX: mapRegion[p_req->WParam] = p_req->LParam; break;
        case MSG_PRESET_GET_TYPE_INDEX: p_req->Result = mapType[p_req->WParam]; break;
        case MSG_PRESET_SET_TYPE_INDEX: mapType[p_req->WParam] = p_req->LParam; break;
        case MSG_PRESET_DATA_CHANGED: ++nChanged; break;
        default: p_req->Result = 0; break;
        }
    }
    std::map<short, long long> mapRegion;
    std::map<short, long long> mapType;
    int nChanged = 0;
};

struct CtrlRow
{
    P::Ctrl eCtrl;
    const char* szName;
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
    rows.emplace_back(Kind::Tree, "TotalItem_Tree", nullptr, kTotalTreeId, [](P* p, UGraphObject* w) {
        p->SetTreeViews(dynamic_cast<UTreeView*>(p->ChildWithId(kSelectedTreeId)), static_cast<UTreeView*>(w));
    });
    return rows;
}

class AppPanelTest : public preset_property::PropertyDlgTest
{
protected:
    void StartPanel(const std::string& str_extra = "")
    {
        Start(meas_test::ReadTestScript("preset/preset.sql") + kGeneralPackRows + str_extra);
        UMeasPackageTreeView::s_pController = nullptr;
        m_pHost = new PageStandIn(m_pScreen.get());
        m_pHost->Show();
        m_pPanel = new UMeasPresetAppPanel(m_pHost, kPanelId, 20, 0, 1580, 661);
        m_pPanel->SetViewType(MEAS_VIEW_B);
        m_pPanel->Init();
        m_pPanel->Show();
    }
    void TearDown() override
    {
        delete m_pHost;
        m_pHost = nullptr;
        PropertyDlgTest::TearDown();
    }

    UTreeView* S() const { return m_pPanel->GetSelectedTree(); }
    UTreeView* T() const { return m_pPanel->GetTotalTree(); }
    UComboBox* ComboOf(P::Ctrl e_ctrl) const { return dynamic_cast<UComboBox*>(m_pPanel->GetCtrl(e_ctrl)); }
    bool Enabled(P::Ctrl e_ctrl) const { return !m_pPanel->GetCtrl(e_ctrl)->IsDisabled(); }

    void SelectIn(UTreeView* p_tree, int32_t n_id)
    {
        UTreeNode* p_node = n_id == 0 ? nullptr : FindBelow(p_tree->GetRoot(), n_id);
        if (n_id != 0)
        {
            ASSERT_NE(p_node, nullptr) << n_id;
        }
        Select(p_tree, p_node);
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
    bool Press(P::Ctrl e_ctrl)
    {
        UChildMessage msg{kCtrlBaseId + e_ctrl, kButtonClicked, 0, 0, 0};
        return m_pPanel->OnButtonPressed(&msg);
    }
    void Choose(P::Ctrl e_ctrl, int n_index)
    {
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
        p_defs->GetDAG()->AttachNode(p_study);
        p_study->setParameter(5, n_seq);
        auto* p_ctl = m_pPanel->GetController();
        EXPECT_GE(p_ctl->InsertSubOp(n_id, kCustomStudy, -1), 0);
        EXPECT_GE(p_ctl->InsertSubOp(kCortex, n_id, -1), 0);
        EXPECT_GE(p_ctl->InsertSubOp(kPelvis, n_id, -1), 0);
        m_pPanel->RefreshAllTreeView();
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

    ScopedPresetForm<UMeasPresetAppPanel> m_Form{PanelRows()};
    PageStandIn* m_pHost = nullptr;
    UMeasPresetAppPanel* m_pPanel = nullptr;
    // The children of the custom sub-study, as placed there.
    std::vector<int32_t> m_vecSub;
};

// Selections of the state table that are no fixed id.
constexpr int32_t kSelRoot = -1;
constexpr int32_t kSelSubFirst = -2;
constexpr int32_t kSelSubLast = -3;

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
    EXPECT_EQ(ComboOf(P::CTRL_REGION)->GetData(ComboOf(P::CTRL_REGION)->GetCurSel()), 1);
    EXPECT_EQ(m_pPanel->GetController()->GetStdPackId(), 1);
    EXPECT_EQ(ComboOf(P::CTRL_MEAS_SEQ)->GetCount(), 3);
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
    ASSERT_TRUE(Press(P::CTRL_ADD));
    EXPECT_EQ(StudyChildIds(kCustomStudy), before);
    EXPECT_TRUE(PromptTexts().empty());
    ASSERT_NE(T()->GetCurSel(), nullptr);
    EXPECT_EQ(NodeId(T()->GetCurSel()), kLiverIMT);
    ASSERT_TRUE(Press(P::CTRL_ADD));
    EXPECT_EQ(StudyChildIds(kCustomStudy).size(), before.size() + 1);
    ASSERT_NE(S()->GetCurSel(), nullptr);
    EXPECT_NE(S()->GetCurSel(), S()->GetRoot());
    EXPECT_EQ(m_pHost->nChanged, 2);
    EXPECT_TRUE(m_pPanel->IsDataChanged());
    ExpectTreeEqualsGraph(S(), kCustomStudy, "after add");
}

TEST_F(AppPanelTest, HistogramIsRefusedBelowAStudyButAddedBelowTheRoot)
{
    StartPanel();
    const int32_t n_sub = AddCustomStudy(1);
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
    EXPECT_TRUE(m_pPanel->OnTreeViewItemDoubleClicked(&msg));
    EXPECT_EQ(StudyChildIds(kCustomStudy), before);
    EXPECT_EQ(m_pHost->nChanged, 0);
    SelectIn(T(), kLiverIMT);
    ASSERT_TRUE(Enabled(P::CTRL_ADD));
    EXPECT_TRUE(m_pPanel->OnTreeViewItemDoubleClicked(&msg));
    EXPECT_EQ(StudyChildIds(kCustomStudy).size(), before.size() + 1);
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
    EXPECT_EQ(m_pPanel->GetController()->GetDefaultOp(kCustomStudy), kMyImt);
    EXPECT_STREQ(FindBelow(S()->GetRoot(), kLiver)->GetText(), "ABD Liver");
    ExpectTreeEqualsGraph(S(), kCustomStudy, "moved");
    // Pressed on the default itself: no default.
    Press(P::CTRL_SET_DEFAULT);
    EXPECT_LT(m_pPanel->GetController()->GetDefaultOp(kCustomStudy), 0);
    ExpectTreeEqualsGraph(S(), kCustomStudy, "removed");
    EXPECT_EQ(m_pHost->nChanged, 3);
}

TEST_F(AppPanelTest, MovesChangePlacesInTreeAndStudy)
{
    StartPanel();
    const std::vector<int32_t> start = StudyChildIds(kCustomStudy);
    ASSERT_EQ(start, (std::vector<int32_t>{kMyOp, kLiver, kMyImt}));
    SelectIn(S(), kMyOp);
    Press(P::CTRL_MOVE_DOWN);
    EXPECT_EQ(StudyChildIds(kCustomStudy), (std::vector<int32_t>{kLiver, kMyOp, kMyImt}));
    EXPECT_EQ(NodeId(S()->GetCurSel()), kMyOp);
    ExpectTreeEqualsGraph(S(), kCustomStudy, "down");
    Press(P::CTRL_MOVE_UP);
    EXPECT_EQ(StudyChildIds(kCustomStudy), start);
    ExpectTreeEqualsGraph(S(), kCustomStudy, "up");
    // The bottom child does not move down.
    SelectIn(S(), kMyImt);
    Press(P::CTRL_MOVE_DOWN);
    EXPECT_EQ(StudyChildIds(kCustomStudy), start);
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
    Press(P::CTRL_REMOVE);
    EXPECT_TRUE(StudyChildIds(kCustomStudy).empty());
    ExpectTreeEqualsGraph(S(), kCustomStudy, "all removed");
    EXPECT_FALSE(Enabled(P::CTRL_REMOVE_ALL));
}

TEST_F(AppPanelTest, AddAllTakesTheFirstLevelOnlyWithOneHistogramMessage)
{
    StartPanel();
    const int32_t n_sub = AddCustomStudy(1);
    Choose(P::CTRL_TYPE, kTypeAll);
    SelectIn(S(), n_sub);
    ASSERT_TRUE(Press(P::CTRL_ADD_ALL));
    // Three special ops refused with a single message; the nested study's
    // children are not taken on their own.
    EXPECT_EQ(PromptTexts(), std::vector<std::string>{"HistoGram Or Profile Can Not Be Child Of Study"});
    UTreeNode* p_sub = FindBelow(S()->GetRoot(), n_sub);
    ASSERT_NE(p_sub, nullptr);
    const std::vector<std::string> sub = ChildTexts(p_sub);
    for (const char* sz_special : {"Hist*", "Profile*", "Strain Hist*"})
        EXPECT_EQ(std::count(sub.begin(), sub.end(), sz_special), 0) << sz_special;
    // The nested standard study comes whole, its children not on their own.
    EXPECT_EQ(std::count(sub.begin(), sub.end(), "Renal"), 1) << ::testing::PrintToString(sub);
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
    EXPECT_EQ(ComboOf(P::CTRL_TYPE)->GetCurSel(), 0);
    EXPECT_EQ(m_pHost->mapRegion[MEAS_VIEW_B], 1);
    EXPECT_EQ(m_pPanel->GetController()->GetStdPackId(), ComboOf(P::CTRL_REGION)->GetData(1));
    // Back to the region of the fixture's package: measurements shown.
    Choose(P::CTRL_REGION, 0);
    ASSERT_NE(T()->GetRoot(), nullptr);
    EXPECT_NE(FindBelow(T()->GetRoot(), kLiver), nullptr);
    // The saved type index goes to the page.
    Choose(P::CTRL_TYPE, kTypeAll);
    m_pPanel->SavePresetPage();
    EXPECT_EQ(m_pHost->mapType[MEAS_VIEW_B], kTypeAll);
}

TEST_F(AppPanelTest, MeasureSequenceIsWrittenToTheTopStudy)
{
    StartPanel();
    Choose(P::CTRL_MEAS_SEQ, 2);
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
        if (m_pPanel == nullptr)
            StartPanel();
        SelectIn(S(), kCustomStudy);
        const size_t n_before = StudyChildIds(kCustomStudy).size();
        const int n_changed = m_pHost->nChanged;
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

TEST_F(AppPanelTest, CustomItemButtonsAreLeftToTheirOwnHandlers)
{
    StartPanel();
    for (P::Ctrl e_ctrl : {P::CTRL_NEW, P::CTRL_DELETE, P::CTRL_EDIT})
        EXPECT_FALSE(Press(e_ctrl)) << e_ctrl;
    UChildMessage not_a_click{kCtrlBaseId + P::CTRL_ADD, kComboChosen, 0, 0, 0};
    EXPECT_FALSE(m_pPanel->OnButtonPressed(&not_a_click));
    EXPECT_FALSE(m_pPanel->OnButtonPressed(nullptr));
    // Delete and Edit follow the available selection: a custom op.
    Choose(P::CTRL_TYPE, kTypeUserDefined);
    SelectIn(T(), kTreeVetOpId);
    EXPECT_TRUE(Enabled(P::CTRL_DELETE));
    EXPECT_TRUE(Enabled(P::CTRL_EDIT));
    SelectIn(T(), UMeasDefManagerEx::s_nCustomTopPackId);
    EXPECT_FALSE(Enabled(P::CTRL_DELETE));
    EXPECT_FALSE(Enabled(P::CTRL_ADD));
}

TEST_F(AppPanelTest, NothingIsAddedToTheStandardLVStudy)
{
    StartPanel("INSERT INTO DAGNodeType VALUES(2301,10,'');"
               "INSERT INTO MeasStudyStd VALUES(2301,-1,'LV',0,0,0,-1,-1,0,'SOPID.CAR.LV2D','');"
               "INSERT INTO MeasDAG VALUES(10000020,2301);"
               "INSERT INTO MeasDAG VALUES(2301,3106);");
    ASSERT_NE(FindBelow(S()->GetRoot(), 2301), nullptr);
    const std::vector<int32_t> lv_before = StudyChildIds(2301);
    for (P::Ctrl e_ctrl : {P::CTRL_ADD, P::CTRL_ADD_ALL})
    {
        SCOPED_TRACE(e_ctrl);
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
    EXPECT_EQ(m_pHost->nChanged, 1);
    EXPECT_TRUE(m_pPanel->IsDataChanged());
    ExpectTreeEqualsGraph(S(), kCustomStudy, "after the copy");
    // The study above was copied in place; the copy holds the new op where
    // the old one was.
    const std::vector<int32_t> vec_top = StudyChildIds(kCustomStudy);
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
            b_seen = true;
            if (!b_change)
                return;
            auto* p_unit = dynamic_cast<UMeasComboBoxListCell*>(p_dlg->GetList()->GetItem(0)->GetCell(1));
            ASSERT_NE(p_unit, nullptr);
            ASSERT_GE(p_unit->GetEntries().size(), 2u);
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
    ASSERT_NE(user_tree, measure_tree);

    m_pPanel->OnPackChanged(0, kTypeUserDefined);
    EXPECT_EQ(ComboOf(P::CTRL_TYPE)->GetCurSel(), kTypeUserDefined);
    EXPECT_EQ(ListTree(T()), user_tree);
    // Outside the filters nothing moves.
    for (int n_index : {-1, static_cast<int>(P::TypeFilters().size())})
    {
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
    EXPECT_TRUE(m_pPanel->OnTreeNodeExpanded(&expanded));
    EXPECT_EQ(p_op->GetIconName(), str_icon);
    UChildMessage click{S()->GetId(), kButtonClicked, 0, 0, 0};
    EXPECT_FALSE(m_pPanel->OnTreeNodeExpanded(&click));
    // The available tree's study nodes follow the same rule.
    Choose(P::CTRL_TYPE, kTypeStudy);
    UTreeNode* p_total_study = nullptr;
    for (UTreeNode* p_child : T()->GetRoot()->ShownChildren())
        if (p_total_study == nullptr && UMeasDefManagerEx::GetInstance()->GetStudyDef(NodeId(p_child)) != nullptr)
            p_total_study = p_child;
    ASSERT_NE(p_total_study, nullptr);
    Select(T(), p_total_study);
    p_total_study->SetExpand(true);
    p_total_study->SetIcon("measicon", 0x010101);
    UChildMessage total{T()->GetId(), 0x1002047, 0, 0, 0};
    EXPECT_TRUE(m_pPanel->OnTreeNodeExpanded(&total));
    EXPECT_STREQ(p_total_study->GetIconName(), p_total_study->HasChildren() ? "studyiconopn" : "studyiconclosed");
}

