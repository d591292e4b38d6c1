// The generic preset item panel of the Caliper tab on the memory screen:
// its lists filled from the general package's study and the Caliper tab's
// controller (through a stand-in of the tab), the moves, the default, the
// measure sequence, the elastography export copy and the single change
// report.

#include "PresetFormFixture.h"
#include "PresetTreeFixture.h"

#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UGUID.h"
#include "UListView.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasGenPresetPageController.h"
#include "UMeasPresetGenPanel.h"
#include "UMeasPresetGenPanelController.h"
#include "UMeasPresetMessages.h"
#include "UPanelCtrl.h"
#include "UPresetModelUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;
using G = UMeasPresetGenPanel;

// Ids of the host, the panel and its widgets. A button's id is kGenBaseId plus its index in
// kGenButtons, so the eight names fill 0x7F10 to 0x7F17 and stay below the list ids from 0x7F30
// on.
constexpr int kGenHostId = 0x7F00;
constexpr int kGenPanelId = 0x7F01;
constexpr int kGenBaseId = 0x7F10;
constexpr int kGenTotalId = 0x7F30;
constexpr int kGenSelectedId = 0x7F31;
constexpr int kGenSeqId = 0x7F32;
constexpr int kGenClick = 0x1002004;
constexpr int32_t kGenLiver = 3001;
constexpr int32_t kGenRatio = 4001;
constexpr int32_t kGenKidney = 3104;
constexpr int32_t kGenStrainHist = 3103;
// Held as a one-character string, so that comparing it with a cell's text compares characters and
// not pointers.
const std::string kGenMark(1, UMeasPresetGenPanel::kDefaultMark);

// The order fixes the ids, and the spelling is the key by which the form rows, Press and Enabled
// find a button.
const char* const kGenButtons[] = {"SetToDefault_Button", "SigleRight_Button", "AllRight_Button",
                                   "SigleLeft_Button",    "AllLeft_Button",    "MoveUp_Button",
                                   "MoveDown_Button",     "Property_Button"};

// Turns a button name into its id by its place in kGenButtons: "MoveUp_Button" has index 5 and
// gives 0x7F15. A name not in the table gives -1.
int GenButtonId(const std::string& str_name)
{
    for (size_t i = 0; i < std::size(kGenButtons); ++i)
        if (str_name == kGenButtons[i])
            return kGenBaseId + static_cast<int>(i);
    return -1;
}

// The form the panel is built from. The buttons are plain rows with a name and an id, while the
// combo box and the two lists bring a function that creates the widget with the panel as its
// parent.
std::vector<Row<G>> GenRows()
{
    std::vector<Row<G>> rows;
    for (const char* sz_name : kGenButtons)
        rows.push_back({Kind::Button, sz_name, nullptr, GenButtonId(sz_name), {}});
    // The id stands both in the row and in the constructor call. Keep the two equal, as the tests
    // look the combo box up by this id.
    rows.push_back({Kind::Made, "MeasureSeq_ComboBox", nullptr, kGenSeqId, {},
                    [](G* p) -> UGraphObject* { return new UComboBox(p, kGenSeqId, 10, 10, 200, 30, nullptr); }});
    rows.push_back({Kind::Made, "MeasPrepare_List", nullptr, kGenTotalId, {},
                    [](G* p) -> UGraphObject* { return new UListView(p, kGenTotalId, 10, 100, 500, 500, nullptr); }});
    rows.push_back({Kind::Made, "MeasPitch", nullptr, kGenSelectedId, {},
                    [](G* p) -> UGraphObject* { return new UListView(p, kGenSelectedId, 600, 100, 500, 500, nullptr); }});
    return rows;
}

// The general package (region 1) with the standard study 2001 for B.
const char* kGenPackRows = "INSERT INTO DAGNodeType VALUES(1,1,'');"
                           "INSERT INTO MeasDAG VALUES(-1,1);"
                           "INSERT INTO MeasDAG VALUES(1,2001);"
                           "INSERT INTO MeasPackageStd VALUES(1,'General',0,0,'GEN','');"
                           "INSERT INTO Pack2StudyEdge VALUES(1,2001,0);";

// The Caliper tab as far as the panel asks it: its real controller, the
// exam mode, and the change reports counted.
class CaliperStandIn : public UPanelCtrl
{
public:
    explicit CaliperStandIn(UObject* p_parent) : UPanelCtrl(p_parent, kGenHostId, 0, 0, 1600, 800) {}
    // The real controller is asked first, and only what it declines reaches the branches below. A
    // change report is kept by its WParam, the page controller request gets the address of the
    // exam member, and the rest is answered with 0.
    void HandleChildRequest(UChildMessage* p_req) override
    {
        if (ctrl.ProcessRequest(p_req))
            return;
        if (p_req->Message == MSG_PRESET_DATA_CHANGED)
            vecChanges.push_back(p_req->WParam);
        else if (p_req->Message == MSG_PRESET_GET_PAGE_CONTROLLER)
            p_req->Result = UPresetModelUtil::Address(&exam);
        else
            p_req->Result = 0;
    }
    // Goes straight to the controller and not through HandleChildRequest, so setting up a state
    // adds nothing to vecChanges. The view is fixed to B.
    void Set(int n_msg, long long n_value)
    {
        UChildMessage req{0, n_msg, MEAS_VIEW_B, n_value, 0};
        ctrl.ProcessRequest(&req);
    }
    // The counterpart of Set for values that come back in Result. Result starts as 0, so a request
    // that leaves it alone reads as 0.
    long long Get(int n_msg)
    {
        UChildMessage req{0, n_msg, MEAS_VIEW_B, 0, 0};
        ctrl.ProcessRequest(&req);
        return req.Result;
    }

    UMeasGenPresetPageController ctrl;
    UGUID exam{0};
    // One entry for each change report received, so the length shows how often the panel reported
    // and not just whether it did.
    std::vector<short> vecChanges;
};

class GenPanelTest : public preset_tree::PresetTreeTest
{
protected:
    // The panel for B with Liver, Ratio and Kidney chosen, Liver the
    // default and "Repeat" after each item.
    void StartPanel()
    {
        // The package rows only insert and create no tables, so they are put behind the script
        // text.
        Start(meas_test::ReadTestScript("preset/preset.sql") + kGenPackRows);
        m_pHost = new CaliperStandIn(m_pScreen.get());
        m_pHost->Show();
        // The message carries just the address of this local vector, which therefore has to live
        // until the Set call has returned.
        std::vector<int32_t> vec_chosen{kGenLiver, kGenRatio, kGenKidney};
        m_pHost->Set(MSG_PRESET_SET_SELECTED_ITEMS, UPresetModelUtil::Address(&vec_chosen));
        m_pHost->Set(MSG_PRESET_SET_DEFAULT_ITEM, kGenLiver);
        // The sequence counts from 1 and the combo box rows from 0: the value 2 is shown as row 1.
        m_pHost->Set(MSG_PRESET_SET_MEAS_SEQUENCE, 2);
        // The chosen items, the default and the sequence are in the controller by now. Init must
        // come after them, as the tests expect the lists to show that state as soon as StartPanel
        // is done.
        m_pPanel = new G(m_pHost, kGenPanelId, 0, 0, 701);
        m_pPanel->Init(MEAS_VIEW_B);
        m_pPanel->Show();
    }
    // The host was created on the fixture's screen, so it is deleted before the base class tears
    // down. A test that never started the panel deletes a null pointer, which does nothing.
    void TearDown() override
    {
        delete m_pHost;
        m_pHost = nullptr;
        PresetTreeTest::TearDown();
    }
    UListView* Total() const { return m_pPanel->GetTotalList(); }
    UListView* Chosen() const { return m_pPanel->GetSelectedList(); }
    // Calls the panel's handler directly with the button's id. The enabled state is not looked at
    // here, so a press of a disabled button would reach the handler too.
    bool Press(const char* sz_button)
    {
        UChildMessage mail{GenButtonId(sz_button), kGenClick, 0, 0, 0};
        return m_pPanel->OnButtonPressed(&mail);
    }
    // False means either that the button is disabled or that the panel has no widget with that id.
    bool Enabled(const char* sz_button) const
    {
        auto* p_widget = dynamic_cast<UWidget*>(m_pPanel->ChildWithId(GenButtonId(sz_button)));
        return p_widget != nullptr && !p_widget->IsDisabled();
    }
    // Makes the row current and then calls the selection handler by hand, with no mail. The button
    // states checked after a Pick depend on that last call.
    void Pick(UListView* p_list, int n_row)
    {
        p_list->SetCurVisible(n_row, true);
        p_list->SetCurItem(n_row);
        m_pPanel->OnListItemSelected(nullptr);
    }
    // Reads the ids from the item data of the rows, top to bottom, so a comparison checks the
    // order as well as the content.
    static std::vector<int32_t> Ids(UListView* p_list)
    {
        std::vector<int32_t> out;
        for (int i = 0; i < p_list->GetCount(); ++i)
            out.push_back(static_cast<int32_t>(p_list->GetItemData(i)));
        return out;
    }
    // The first row that carries the id, or -1. The tests use -1 to show that an item has left a
    // list.
    static int RowOf(UListView* p_list, int32_t n_id)
    {
        for (int i = 0; i < p_list->GetCount(); ++i)
            if (p_list->GetItemData(i) == n_id)
                return i;
        return -1;
    }
    // Collects the rows whose first column is the default mark. It returns all of them and not
    // just the first, so a mark left behind on an old default makes the comparison fail.
    std::vector<int> MarkedRows() const
    {
        std::vector<int> out;
        // GetString takes the column first and the row second. The null check has to come before
        // the comparison, because a std::string must not be compared with a null pointer.
        for (int i = 0; i < Chosen()->GetCount(); ++i)
            if (const char* sz = Chosen()->GetString(0, i); sz != nullptr && kGenMark == sz)
                out.push_back(i);
        return out;
    }
    // What the study offers that none of the chosen ids stands for.
    std::vector<int32_t> ExpectedFree(const std::vector<int32_t>& vec_chosen) const
    {
        std::vector<int32_t> out;
        // Asks the panel's own controller, so the expectation follows the script's data. It checks
        // that the list agrees with the controller, not that the controller is right.
        m_pPanel->GetController()->GetUnSelectedList(out, vec_chosen);
        // Ids for which HasSubOpItem is false are dropped, and the order of the others is kept, so
        // the result can be compared with the list row by row.
        std::vector<int32_t> vec_listed;
        for (int32_t n_id : out)
            if (m_pPanel->GetController()->HasSubOpItem(n_id))
                vec_listed.push_back(n_id);
        return vec_listed;
    }

    // Built together with the fixture, so the form is in place before StartPanel creates the
    // panel.
    ScopedPresetForm<G> m_Form{GenRows()};
    CaliperStandIn* m_pHost = nullptr;
    G* m_pPanel = nullptr;
};
} // namespace

TEST_F(GenPanelTest, InitListsTheChosenItemsTheFreeOnesAndTheSequence)
{
    StartPanel();
    EXPECT_EQ(Ids(Chosen()), (std::vector<int32_t>{kGenLiver, kGenRatio, kGenKidney}));
    EXPECT_EQ(m_pPanel->GetDefaultItemId(), kGenLiver);
    EXPECT_EQ(MarkedRows(), std::vector<int>{0});
    EXPECT_STREQ(Chosen()->GetString(1, 1), m_pPanel->GetController()->GetItemName(kGenRatio).c_str());
    // Compares the order too: the free items must stand as the controller gives them.
    EXPECT_EQ(Ids(Total()), ExpectedFree({kGenLiver, kGenRatio, kGenKidney}));
    EXPECT_EQ(RowOf(Total(), kGenLiver), -1);
    EXPECT_NE(RowOf(Total(), kGenStrainHist), -1);
    auto* p_seq = dynamic_cast<UComboBox*>(m_pPanel->ChildWithId(kGenSeqId));
    ASSERT_EQ(p_seq->GetCount(), 3);
    EXPECT_EQ(p_seq->GetData(0), 1);
    EXPECT_EQ(p_seq->GetData(2), 3);
    EXPECT_EQ(p_seq->GetCurSel(), 1); // "Repeat"
    // Nothing current yet.
    EXPECT_FALSE(Enabled("SigleRight_Button"));
    // The "all" buttons need no current row, unlike the single moves, which stay disabled until
    // one is picked.
    EXPECT_TRUE(Enabled("AllRight_Button"));
    EXPECT_FALSE(Enabled("SigleLeft_Button"));
    EXPECT_TRUE(Enabled("AllLeft_Button"));
    Pick(Chosen(), 0);
    EXPECT_TRUE(Enabled("SetToDefault_Button"));
    // Row 0 has nothing above it but two rows below, so only the way down is open.
    EXPECT_FALSE(Enabled("MoveUp_Button"));
    EXPECT_TRUE(Enabled("MoveDown_Button"));
    // Filling the lists and picking a row are not changes and must not be reported.
    EXPECT_TRUE(m_pHost->vecChanges.empty());
}

TEST_F(GenPanelTest, DefaultTwiceRemovesItAndTheChangeIsReportedOnce)
{
    StartPanel();
    Pick(Chosen(), 1);
    ASSERT_TRUE(Press("SetToDefault_Button"));
    EXPECT_EQ(m_pPanel->GetDefaultItemId(), kGenRatio);
    EXPECT_EQ(MarkedRows(), std::vector<int>{1});
    // The second press on the same row takes the default away again: the id goes from Ratio to -1
    // and no mark is left.
    ASSERT_TRUE(Press("SetToDefault_Button"));
    EXPECT_EQ(m_pPanel->GetDefaultItemId(), -1);
    EXPECT_TRUE(MarkedRows().empty());
    m_pPanel->OnMeasureSeqSelected(nullptr);
    Pick(Chosen(), 2);
    ASSERT_TRUE(Press("MoveUp_Button"));
    // Setting the default, clearing it, the sequence and the move are four actions, yet the host
    // has got a single report.
    EXPECT_EQ(m_pHost->vecChanges, std::vector<short>{1});
    // The state goes to the Caliper tab's controller.
    dynamic_cast<UComboBox*>(m_pPanel->ChildWithId(kGenSeqId))->SetCurSel(2);
    // The values are read from the controller only after this call, which is what hands the
    // panel's state over.
    m_pPanel->SavePresetPage();
    std::vector<int32_t> vec_saved;
    UChildMessage get{0, MSG_PRESET_GET_SELECTED_ITEMS, MEAS_VIEW_B, UPresetModelUtil::Address(&vec_saved), 0};
    m_pHost->ctrl.ProcessRequest(&get);
    // Kidney was in row 2 and moved up once, so it now stands before Ratio.
    EXPECT_EQ(vec_saved, (std::vector<int32_t>{kGenLiver, kGenKidney, kGenRatio}));
    EXPECT_EQ(m_pHost->Get(MSG_PRESET_GET_MEAS_SEQUENCE), 3);
    EXPECT_EQ(m_pHost->Get(MSG_PRESET_GET_DEFAULT_ITEM), -1);
}

TEST_F(GenPanelTest, MovesBetweenTheListsKeepTheDefaultRules)
{
    StartPanel();
    // ">" puts the item below the current chosen row.
    Pick(Chosen(), 0);
    int n_plain = -1;
    // Runs from the bottom up, so n_plain ends as the topmost suitable row. Elastography export
    // items are passed over because they are added under a new id, and the checks below look for
    // the same id in both lists.
    for (int i = Total()->GetCount() - 1; i >= 0; --i)
        if (!UMeasDefFacade::IsElasSupportExportOp(static_cast<int32_t>(Total()->GetItemData(i))))
            n_plain = i;
    ASSERT_GE(n_plain, 0);
    const int32_t n_first_free = static_cast<int32_t>(Total()->GetItemData(n_plain));
    Pick(Total(), n_plain);
    ASSERT_TRUE(Press("SigleRight_Button"));
    // The current chosen row was 0, so the item goes in at row 1 and pushes Ratio and Kidney down.
    // Liver keeps row 0 and its mark.
    EXPECT_EQ(Chosen()->GetItemData(1), n_first_free);
    EXPECT_EQ(RowOf(Total(), n_first_free), -1);
    EXPECT_EQ(MarkedRows(), std::vector<int>{0});
    // "<" of the default clears it.
    Pick(Chosen(), 0);
    ASSERT_TRUE(Press("SigleLeft_Button"));
    EXPECT_EQ(m_pPanel->GetDefaultItemId(), -1);
    EXPECT_TRUE(MarkedRows().empty());
    EXPECT_NE(RowOf(Total(), kGenLiver), -1);
    // Moves need exactly one chosen row.
    Chosen()->SetSelectionMode(1);
    // Selection mode 1 lets two rows be selected at once, which Pick cannot bring about.
    const std::vector<int32_t> vec_before = Ids(Chosen());
    Chosen()->SetSelected(0, true);
    Chosen()->SetSelected(1, true);
    // The press counts as handled although nothing moves, so the order of the rows is what shows
    // the refusal.
    ASSERT_TRUE(Press("MoveDown_Button"));
    EXPECT_EQ(Ids(Chosen()), vec_before);
    Chosen()->SetSelectionMode(0);
    // "<<" puts every chosen item back and clears the default.
    Pick(Chosen(), 0);
    // The default was cleared above. It is set again so that the -1 after "<<" is the work of that
    // button.
    ASSERT_TRUE(Press("SetToDefault_Button"));
    const std::vector<int32_t> vec_chosen = Ids(Chosen());
    ASSERT_TRUE(Press("AllLeft_Button"));
    EXPECT_EQ(Chosen()->GetCount(), 0);
    EXPECT_EQ(m_pPanel->GetDefaultItemId(), -1);
    // The chosen items first, in their order; then what was free.
    std::vector<int32_t> vec_total = Ids(Total());
    // Guards the iterator range below, which would run past the end if fewer items had come back.
    ASSERT_GE(vec_total.size(), vec_chosen.size());
    EXPECT_EQ(std::vector<int32_t>(vec_total.begin(), vec_total.begin() + static_cast<long>(vec_chosen.size())),
              vec_chosen);
    // With nothing chosen, the controller offers the whole set. Both sides are sorted because the
    // returned items sit in front and no longer in the controller's order.
    std::vector<int32_t> vec_all = ExpectedFree({});
    std::sort(vec_total.begin(), vec_total.end());
    std::sort(vec_all.begin(), vec_all.end());
    EXPECT_EQ(vec_total, vec_all);
    // ">>" takes every item but those an already chosen one stands for.
    Pick(Total(), RowOf(Total(), kGenLiver));
    // Liver goes over first, so that ">>" meets a chosen list that is not empty.
    ASSERT_TRUE(Press("SigleRight_Button"));
    ASSERT_TRUE(Press("AllRight_Button"));
    // An item may stay behind only if CompareMeasOpId matches it with a chosen one. If nothing is
    // left, the loop has nothing to check.
    for (int32_t n_left : Ids(Total()))
    {
        bool b_equal = false;
        for (int32_t n_chosen : Ids(Chosen()))
            b_equal = b_equal || m_pPanel->GetController()->CompareMeasOpId(n_left, n_chosen);
        EXPECT_TRUE(b_equal) << n_left;
    }
    EXPECT_EQ(Chosen()->GetItemData(0), kGenLiver);
    // One report for the whole run of moves, as the panel was never started anew.
    EXPECT_EQ(m_pHost->vecChanges, std::vector<short>{1});
}

TEST_F(GenPanelTest, DoubleClicksAddOnlyFromTheAvailableList)
{
    StartPanel();
    const std::vector<int32_t> vec_before = Ids(Chosen());
    // ">" disabled (no current row): nothing happens.
    UChildMessage on_total{kGenTotalId, 0x100202B, 0, 0, 0};
    // The handler returns true even when it adds nothing, so the lists have to be compared as
    // well.
    EXPECT_TRUE(m_pPanel->OnListItemDoubleClicked(&on_total));
    EXPECT_EQ(Ids(Chosen()), vec_before);
    UChildMessage on_chosen{kGenSelectedId, 0x100202B, 0, 0, 0};
    // A current row in the chosen list does not help: the sender's id decides, and this list adds
    // nothing.
    Pick(Chosen(), 1);
    EXPECT_TRUE(m_pPanel->OnListItemDoubleClicked(&on_chosen));
    EXPECT_EQ(Ids(Chosen()), vec_before);
    EXPECT_TRUE(m_pHost->vecChanges.empty());
    // With a current row the item moves.
    int n_row = -1;
    // Again the topmost item that moves under its own id, so that its absence from the available
    // list can be checked afterwards.
    for (int i = Total()->GetCount() - 1; i >= 0; --i)
        if (!UMeasDefFacade::IsElasSupportExportOp(static_cast<int32_t>(Total()->GetItemData(i))))
            n_row = i;
    ASSERT_GE(n_row, 0);
    const int32_t n_id = static_cast<int32_t>(Total()->GetItemData(n_row));
    Pick(Total(), n_row);
    EXPECT_TRUE(m_pPanel->OnListItemDoubleClicked(&on_total));
    EXPECT_EQ(static_cast<int>(Ids(Chosen()).size()), static_cast<int>(vec_before.size()) + 1);
    EXPECT_EQ(RowOf(Total(), n_id), -1);
}

TEST_F(GenPanelTest, AnElastographyExportItemIsAddedAsAPseudoItemOfItsOwn)
{
    StartPanel();
    ASSERT_TRUE(UMeasDefFacade::IsElasSupportExportOp(kGenStrainHist));
    Pick(Total(), RowOf(Total(), kGenStrainHist));
    ASSERT_TRUE(Press("SigleRight_Button"));
    const std::vector<int32_t> vec_ids = Ids(Chosen());
    // Three items from StartPanel and the new one. No chosen row is current, so it is added at the
    // end, where back() finds it.
    ASSERT_EQ(vec_ids.size(), 4u);
    const int32_t n_copy = vec_ids.back();
    EXPECT_NE(n_copy, kGenStrainHist);
    // The copy must be known to the definition manager under its new id. The cast gives null if
    // the id is unknown or belongs to another type.
    auto* p_copy = dynamic_cast<UMeasPseudoOpDef*>(UMeasDefManagerEx::GetInstance()->GetOpItemById(n_copy));
    ASSERT_NE(p_copy, nullptr);
    EXPECT_EQ(p_copy->GetNodeType(), MEAS_NODE_PSEUDO_OP_CUSTOM);
    // The context id is the way back from the copy to the op it was made from.
    EXPECT_EQ(p_copy->GetContextId(), kGenStrainHist);
    // The copy has the op's results.
    std::vector<int32_t> vec_source;
    std::vector<int32_t> vec_made;
    // Walks the results of both ops and compares the node ids in order: the copy points to the
    // same result nodes and has none of its own.
    for (UMeasOpDef::OpResult it(UMeasDefManagerEx::GetInstance()->GetOpItemById(kGenStrainHist)); it.Next();)
        vec_source.push_back(it.CurrTarget()->GetNodeId());
    for (UMeasOpDef::OpResult it(p_copy); it.Next();)
        vec_made.push_back(it.CurrTarget()->GetNodeId());
    EXPECT_EQ(vec_made, vec_source);
    // An id that is no measurement stays as it is.
    EXPECT_EQ(m_pPanel->ClonePseudoOp(kGenRatio), kGenRatio);
}
