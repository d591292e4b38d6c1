// The package customisation dialog over the preset tree tests' service and
// screen: the default mark over the moves between and within the lists,
// the name input of a new package with its two refusals, deletion, and
// that nothing reaches the graph before OK while Cancel frees what the
// dialog made.

#include "ModalDriver.h"
#include "PresetFormFixture.h"
#include "PresetTreeFixture.h"
#include "PropertyDlgFixture.h"

#include "UAbstractSelectionPromptStrategy.h"
#include "UChildMessage.h"
#include "UEditText.h"
#include "UGUID.h"
#include "UListView.h"
#include "UMeasAppPresetPageController.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UPackNameInputDlg.h"
#include "UPackageCustomDlg.h"
#include "USelectionPromptManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;
using D = UPackageCustomDlg;

// The eleven buttons take 0x7E80 to 0x7E8A and the label 0x7E98, which keeps them clear of the two
// list ids. Adding buttons must not run into the label.
constexpr int kPackBaseId = 0x7E80;
constexpr int kPackSelectedId = 0x7EA0;
constexpr int kPackAvailableId = 0x7EA1;
constexpr int kPackButtonClicked = 0x1002004;
constexpr int kPackDoubleClick = 0x100202B;
// The same GUID is written out in the Pack2Exam rows of kPackRows, and the Liver and Kidney ids
// below appear there as well. They have to be changed together.
constexpr const char* kPackExamC = "C0000000-0000-0000-0000-00000000000C";
constexpr int32_t kPackC = 10000210;
constexpr int32_t kPackLiver = 10000230;
constexpr int32_t kPackKidney = 10000240;
// The mark is a single character; as a string it can be compared directly with the text of a cell.
const std::string kMarkText(1, UPackageCustomDlg::kDefaultMark);

// The position in this array decides the id of a button. The names are the keys for both the form
// rows and Click, so they are spelled exactly as here, "SigleRight_Button" included.
const char* const kPackButtons[] = {"Ok_Button",      "Cancel_Button",     "MoveUp_Button",     "MoveDown_Button",
                                    "SetToDefault_Button", "Delete_Button", "AddNew_Button",     "SigleRight_Button",
                                    "SigleLeft_Button", "AllRight_Button", "AllLeft_Button"};

// Adds the index of the name to the base id: "MoveUp_Button" is at index 2 and gets 0x7E82. An
// unknown name gives -1.
int PackButtonId(const std::string& str_name)
{
    for (size_t i = 0; i < std::size(kPackButtons); ++i)
        if (str_name == kPackButtons[i])
            return kPackBaseId + static_cast<int>(i);
    return -1;
}

// Both lists get the same handlers and the buttons share one, so the dialog tells them apart by
// the id in the mail or by its own state.
std::vector<Row<D>> PackDlgRows()
{
    std::vector<Row<D>> rows = {{Kind::Label, "ExamModeName_Label", nullptr, kPackBaseId + 0x18, {}}};
    // Returns a maker for one list. The id is captured by value because the inner lambda runs
    // later, when the dialog is built and this call is long over.
    auto list = [](int n_id) {
        return [n_id](D* d) -> UGraphObject* { return new UListView(d, n_id, 20, 110, 521, 750, nullptr); };
    };
    auto bind_list = [](int n_id) {
        return [n_id](D* d, UGraphObject*) {
            d->AppendChildMsgHandler(n_id, 0x100200A, &D::OnListItemSelected);
            d->AppendChildMsgHandler(n_id, 0x1002014, &D::OnListItemSelected);
            d->AppendChildMsgHandler(n_id, kPackDoubleClick, &D::OnListItemDoubleClicked);
        };
    };
    rows.push_back({Kind::Made, "PackagePitched_List", nullptr, kPackSelectedId, bind_list(kPackSelectedId),
                    list(kPackSelectedId)});
    rows.push_back({Kind::Made, "PackagePrepare_List", nullptr, kPackAvailableId, bind_list(kPackAvailableId),
                    list(kPackAvailableId)});
    for (const char* sz_name : kPackButtons)
    {
        const int n_id = PackButtonId(sz_name);
        // The id is captured by value for the same reason: the loop variable is gone by the time
        // the binder runs.
        rows.push_back({Kind::Button, sz_name, nullptr, n_id, [n_id](D* d, UGraphObject*) {
                            d->AppendChildMsgHandler(n_id, kPackButtonClicked, &D::OnButtonPressed);
                        }});
    }
    return rows;
}

// Exam mode C applies C Pack (its default), Liver Pack and Kidney Pack.
const char* kPackRows = R"SQL(
INSERT INTO DAGNodeType VALUES(10000230,2,'');
INSERT INTO DAGNodeType VALUES(10000240,2,'');
INSERT INTO MeasDAG VALUES(-1,10000230);
INSERT INTO MeasDAG VALUES(-1,10000240);
INSERT INTO MeasPackage VALUES(10000230,'Liver Pack',0,9,'','');
INSERT INTO MeasPackage VALUES(10000240,'Kidney Pack',0,9,'','');
INSERT INTO Pack2Exam VALUES(10000230,0,1,'C0000000-0000-0000-0000-00000000000C');
INSERT INTO Pack2Exam VALUES(10000240,0,1,'C0000000-0000-0000-0000-00000000000C');
)SQL";

// Answers every confirmation with Yes.
class AnswerYes : public UAbstractSelectionPromptStrategy
{
public:
    // Keeps only a pointer to the vector, so the vector must live as long as the strategy can
    // still be asked.
    explicit AnswerYes(std::vector<std::string>* p_sink) : m_pSink(p_sink) {}
    void RunMessagePrompt(const char* text, const char*) override { m_pSink->push_back(text != nullptr ? text : ""); }
    // Records the question and agrees. Messages go into the same vector, so it holds both kinds in
    // the order they came.
    bool RunConfirm(const char* text, const char*, const char*, const char*) override
    {
        m_pSink->push_back(text != nullptr ? text : "");
        return true;
    }
    int RunConfirmEx(const char*, const char*, const char*, const char*, const char*) override { return 1; }
    void RunWarningPrompt(const char*) override {}
    void RunErrorPrompt(const char*) override {}

private:
    std::vector<std::string>* m_pSink;
};

class PackageCustomDlgTest : public preset_property::PropertyDlgTest
{
protected:
    // The order is fixed: the service needs its data, the page needs its exam mode, and the dialog
    // gets the page as its source. kPackRows only inserts, so it follows the base script.
    void Open()
    {
        Start(meas_test::ReadTestScript("preset/preset.sql") + kPackRows);
        m_Page.InitDefaultPackage(UGUID(kPackExamC));
        m_pDlg = std::make_unique<D>(1917, 1040, &m_Page);
    }
    UListView* Selected() const { return dynamic_cast<UListView*>(m_pDlg->ChildWithId(kPackSelectedId)); }
    UListView* Available() const { return dynamic_cast<UListView*>(m_pDlg->ChildWithId(kPackAvailableId)); }
    // Calls the handler directly with a mail like the one the button sends. The enabled state is
    // not consulted, so a test that cares about it has to ask Enabled.
    bool Click(const char* sz_button)
    {
        UChildMessage mail{PackButtonId(sz_button), kPackButtonClicked, 0, 0, 0};
        return m_pDlg->OnButtonPressed(&mail);
    }
    bool Enabled(const char* sz_button) const
    {
        auto* p_widget = dynamic_cast<UWidget*>(m_pDlg->ChildWithId(PackButtonId(sz_button)));
        // A missing widget counts as disabled, so a misspelled name would satisfy an EXPECT_FALSE.
        return p_widget != nullptr && !p_widget->IsDisabled();
    }
    void Pick(UListView* p_list, int n_row)
    {
        p_list->SetCurVisible(n_row, true);
        p_list->SetCurItem(n_row);
        // Setting the row in code is followed by a direct call of the handler, which lets the
        // dialog update its buttons. The mail is null, so OnListItemSelected must work without
        // one.
        m_pDlg->OnListItemSelected(nullptr);
    }
    // Each row carries its package's node id as item data, which identifies a package even where
    // captions differ only in case.
    static std::vector<int32_t> Ids(UListView* p_list)
    {
        std::vector<int32_t> out;
        for (int i = 0; i < p_list->GetCount(); ++i)
            out.push_back(static_cast<int32_t>(p_list->GetItemData(i)));
        return out;
    }
    // The rows of the selected list that show the mark.
    std::vector<int> MarkedRows() const
    {
        std::vector<int> out;
        // Column 0 holds the mark and column 1 the caption. A null cell counts as unmarked.
        for (int i = 0; i < Selected()->GetCount(); ++i)
            if (const char* sz = Selected()->GetString(0, i); sz != nullptr && kMarkText == sz)
                out.push_back(i);
        return out;
    }
    // The mark on the row of the package and nowhere else.
    void ExpectDefault(int32_t n_pack, const char* sz_step)
    {
        SCOPED_TRACE(sz_step);
        const std::vector<int32_t> vec_ids = Ids(Selected());
        const auto it = std::find(vec_ids.begin(), vec_ids.end(), n_pack);
        // Stops before the row is computed, since an iterator at the end would give an index past
        // the last row.
        ASSERT_NE(it, vec_ids.end());
        const int n_row = static_cast<int>(it - vec_ids.begin());
        EXPECT_EQ(m_pDlg->GetDefaultIndex(), n_row);
        EXPECT_EQ(MarkedRows(), std::vector<int>{n_row});
    }
    // Answers -1 when the package is not in the list; the tests use that to check that a row is
    // gone.
    static int RowOf(UListView* p_list, int32_t n_id)
    {
        for (int i = 0; i < p_list->GetCount(); ++i)
            if (p_list->GetItemData(i) == n_id)
                return i;
        return -1;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& prompt : m_Prompts.Prompts())
            out.push_back(prompt.strText);
        return out;
    }
    // New with the names typed one after another into the name input.
    void AddNew(std::vector<std::string> vec_names, bool b_ok)
    {
        for (const std::string& str_name : vec_names)
        {
            // The name is copied into the step because it runs later, inside Click.
            m_Driver.Then([str_name](UBaseDialog* p_dlg) {
                auto* p_input = dynamic_cast<UPackNameInputDlg*>(p_dlg);
                ASSERT_NE(p_input, nullptr);
                p_input->SetString(str_name.c_str());
                p_input->OnOK();
            });
        }
        if (!b_ok)
            m_Driver.Then([](UBaseDialog* p_dlg) { p_dlg->OnCancel(); });
        // The click opens the name input and returns once that is closed, so the whole script has
        // to be queued beforehand. Steps left over would mean that the input closed too early.
        EXPECT_TRUE(Click("AddNew_Button"));
        EXPECT_TRUE(m_Driver.ScriptDone());
    }
    // Reads the assignments from the graph and not from the dialog's lists, so it shows what OK
    // has really written.
    std::vector<int32_t> AssignedToC()
    {
        // Every package the exam mode applies, in the order of the assignments.
        std::vector<int32_t> out;
        for (UMeasPackIterator it(UGUID(kPackExamC), 0, true); it.Next();)
            if (it.Current() != nullptr)
                out.push_back(it.Current()->GetNodeId());
        return out;
    }

    void RunAndEnd(bool b_ok);

    // A member, so that it outlives the AnswerYes strategy that RunAndEnd installs and removes.
    std::vector<std::string> m_vecAsked;
    ScopedPresetForm<D> m_Form{PackDlgRows()};
    UMeasAppPresetPageController m_Page;
    // Declared after the form and the page, so it is destroyed before them: the dialog was built
    // from the form and holds the address of m_Page.
    std::unique_ptr<D> m_pDlg;
};
} // namespace

TEST_F(PackageCustomDlgTest, ListsTheExamModesPackagesWithItsDefaultMarked)
{
    Open();
    EXPECT_EQ(Ids(Selected()), (std::vector<int32_t>{kPackC, kPackLiver, kPackKidney}));
    ExpectDefault(kPackC, "opened");
    UMeasAppPresetPageController::PackList vec_rest;
    m_Page.GetUnSelectedCustomPackList(vec_rest);
    std::vector<int32_t> vec_rest_ids;
    for (UMeasPackDefEx* p_pack : vec_rest)
        vec_rest_ids.push_back(p_pack->GetNodeId());
    // The expectation comes from the page itself, so the test does not depend on which other
    // packages the base script holds.
    EXPECT_EQ(Ids(Available()), vec_rest_ids);
    ASSERT_GE(Available()->GetCount(), 2);
    EXPECT_STREQ(Selected()->GetString(1, 1), "Liver Pack");
    EXPECT_STREQ(dynamic_cast<UWidget*>(m_pDlg->ChildWithId(kPackBaseId + 0x18))->GetCaption(),
                 m_Page.GetExamModeName().c_str());
    // Nothing chosen yet: only the whole-list moves, OK, New.
    EXPECT_TRUE(Enabled("Ok_Button"));
    EXPECT_TRUE(Enabled("AllRight_Button"));
    EXPECT_TRUE(Enabled("AllLeft_Button"));
    for (const char* sz : {"SigleRight_Button", "Delete_Button", "SigleLeft_Button", "MoveUp_Button",
                           "MoveDown_Button", "SetToDefault_Button"})
        EXPECT_FALSE(Enabled(sz)) << sz;
    // With three rows, the first can only move down and the last only up. Set To Default is
    // offered just for a row that is not the default yet.
    Pick(Selected(), 0);
    EXPECT_FALSE(Enabled("MoveUp_Button"));
    EXPECT_TRUE(Enabled("MoveDown_Button"));
    EXPECT_FALSE(Enabled("SetToDefault_Button")); // row 0 is the default
    Pick(Selected(), 2);
    EXPECT_TRUE(Enabled("MoveUp_Button"));
    EXPECT_FALSE(Enabled("MoveDown_Button"));
    EXPECT_TRUE(Enabled("SetToDefault_Button"));
    Pick(Available(), 0);
    EXPECT_TRUE(Enabled("SigleRight_Button"));
    EXPECT_TRUE(Enabled("Delete_Button"));
}

TEST_F(PackageCustomDlgTest, TheDefaultMarkFollowsItsPackage)
{
    Open();
    // Taken before any move, because row 0 of the available list changes as soon as a package
    // leaves it.
    const int32_t n_first_free = static_cast<int32_t>(Available()->GetItemData(0));
    // Default on Kidney (row 2); a package moved in below row 0 lands above
    // it: the mark stays with Kidney.
    Pick(Selected(), 2);
    ASSERT_TRUE(Click("SetToDefault_Button"));
    ExpectDefault(kPackKidney, "default set");
    // The pick in the selected list sets the place: the package lands right below row 0, which
    // shifts Kidney from row 2 to row 3. An index that was not adjusted would now mark Liver.
    Pick(Selected(), 0);
    Pick(Available(), 0);
    ASSERT_TRUE(Click("SigleRight_Button"));
    EXPECT_EQ(Ids(Selected()), (std::vector<int32_t>{kPackC, n_first_free, kPackLiver, kPackKidney}));
    ExpectDefault(kPackKidney, "moved in above the default");
    // Move Up and Move Down carry the mark.
    Pick(Selected(), 3);
    ASSERT_TRUE(Click("MoveUp_Button"));
    EXPECT_EQ(Ids(Selected()), (std::vector<int32_t>{kPackC, n_first_free, kPackKidney, kPackLiver}));
    ExpectDefault(kPackKidney, "moved up");
    EXPECT_EQ(RowOf(Selected(), kPackKidney), 2);
    // Here the moved row is not the default. It changes places with Kidney, which goes from row 2
    // to row 1, and the index has to follow although Kidney was not picked.
    Pick(Selected(), 1);
    ASSERT_TRUE(Click("MoveDown_Button"));
    EXPECT_EQ(Ids(Selected()), (std::vector<int32_t>{kPackC, kPackKidney, n_first_free, kPackLiver}));
    ExpectDefault(kPackKidney, "the row above moved down");
    // The default moved back: row 0 is the default.
    Pick(Selected(), 1);
    ASSERT_TRUE(Click("SigleLeft_Button"));
    EXPECT_NE(RowOf(Available(), kPackKidney), -1);
    // Kidney stood at row 1, so without the fallback the index would now point to the package that
    // moved up into its place.
    ExpectDefault(kPackC, "default moved back");
    // "<<": everything on top of the available list in its order, no mark.
    const std::vector<int32_t> vec_before = Ids(Selected());
    ASSERT_TRUE(Click("AllLeft_Button"));
    EXPECT_EQ(Selected()->GetCount(), 0);
    const std::vector<int32_t> vec_available = Ids(Available());
    // Three packages are left after Kidney went back, hence the first three rows of the available
    // list.
    EXPECT_EQ(std::vector<int32_t>(vec_available.begin(), vec_available.begin() + 3), vec_before);
    // The index is 0 for an empty list too, so it does not prove that there is a default; the
    // missing mark does.
    EXPECT_EQ(m_pDlg->GetDefaultIndex(), 0);
    EXPECT_TRUE(MarkedRows().empty());
    // The first package into the empty list is the default.
    Pick(Available(), 1);
    ASSERT_TRUE(Click("SigleRight_Button"));
    // Row 1 of the available list is vec_before[1], since the returned packages stand on top in
    // their old order.
    ExpectDefault(vec_before[1], "first into an empty list");
    // A double click moves as the arrows do.
    Pick(Available(), 0);
    // The mail names the available list as its sender, and the package is expected to go over to
    // the selected list.
    UChildMessage twice{kPackAvailableId, kPackDoubleClick, 0, 0, 0};
    EXPECT_TRUE(m_pDlg->OnListItemDoubleClicked(&twice));
    EXPECT_EQ(Selected()->GetCount(), 2);
    ExpectDefault(vec_before[1], "double click");
    // ">>" appends the rest.
    ASSERT_TRUE(Click("AllRight_Button"));
    EXPECT_EQ(Available()->GetCount(), 0);
    // vec_available was read while the selected list was empty, so its size is the count of all
    // packages in both lists.
    EXPECT_EQ(static_cast<size_t>(Selected()->GetCount()), vec_available.size());
    ExpectDefault(vec_before[1], "all moved right");
}

TEST_F(PackageCustomDlgTest, NewPackagesAreHeldUntilOkAndDeletionsListed)
{
    Open();
    // Blank and taken names keep the input open; a name that differs only
    // in case is accepted.
    AddNew({"  ", "Liver Pack", "liver pack"}, true);
    // Three names but two messages: the blank one and the taken one are refused in turn, and the
    // third passes without a message.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Please input measure package name!", "The Package Already Exist"}));
    ASSERT_EQ(m_pDlg->GetNewPacks().size(), 1u);
    // The pointer belongs to a package the dialog holds. It is valid up to the confirmed deletion
    // below and must not be used after it.
    UMeasPackDefEx* p_new = m_pDlg->GetNewPacks()[0];
    EXPECT_STREQ(p_new->GetCaption(), "liver pack");
    EXPECT_EQ(p_new->GetDAG(), nullptr); // not in the graph yet
    // A new package is appended to the end of the available list, whereas packages moved back with
    // "<<" go on top.
    EXPECT_EQ(RowOf(Available(), p_new->GetNodeId()), Available()->GetCount() - 1);
    // A second new package may not take the first one's name.
    m_Prompts.Clear();
    AddNew({"liver pack"}, false);
    EXPECT_EQ(Texts(), std::vector<std::string>{"The Package Already Exist"});
    EXPECT_EQ(m_pDlg->GetNewPacks().size(), 1u);

    // Delete asks; No leaves the row.
    m_Prompts.Clear();
    // The deletion acts on the row picked in the available list. After a No the row stays picked,
    // so the second click below needs no new pick.
    Pick(Available(), RowOf(Available(), p_new->GetNodeId()));
    ASSERT_TRUE(Click("Delete_Button"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Confirm To Delete Package?"});
    EXPECT_EQ(m_pDlg->GetNewPacks().size(), 1u);
    // Yes: a package of this run goes at once (ASan sees it freed), an
    // existing one is listed for OK.
    std::vector<std::string> vec_asked;
    // From here on the questions go to vec_asked and no longer to m_Prompts.
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new AnswerYes(&vec_asked));
    ASSERT_TRUE(Click("Delete_Button"));
    EXPECT_TRUE(m_pDlg->GetNewPacks().empty());
    // A package that was never in the graph has nothing to delete there on OK, so it must not
    // appear in this list.
    EXPECT_TRUE(m_pDlg->GetDeletedPackIds().empty());
    const int32_t n_existing = static_cast<int32_t>(Available()->GetItemData(0));
    Pick(Available(), 0);
    ASSERT_TRUE(Click("Delete_Button"));
    EXPECT_EQ(m_pDlg->GetDeletedPackIds(), std::vector<int32_t>{n_existing});
    // The row disappears at once, while the definition itself stays until OK.
    EXPECT_EQ(RowOf(Available(), n_existing), -1);
    EXPECT_NE(UMeasDefManagerEx::GetInstance()->GetPackDef(n_existing), nullptr); // until OK
    EXPECT_EQ(vec_asked, (std::vector<std::string>{"Confirm To Delete Package?", "Confirm To Delete Package?"}));
}

// Makes a package, puts it on top as the default, sends Liver Pack back
// and deletes it, then ends the dialog with OK or Cancel.
void PackageCustomDlgTest::RunAndEnd(bool b_ok)
{
    Open();
    AddNew({"Thyroid Pack"}, true);
    ASSERT_EQ(m_pDlg->GetNewPacks().size(), 1u);
    // The id is kept instead of the pointer, because after Cancel the package no longer exists.
    const int32_t n_new = m_pDlg->GetNewPacks()[0]->GetNodeId();
    Pick(Available(), RowOf(Available(), n_new));
    ASSERT_TRUE(Click("SigleRight_Button"));
    Pick(Selected(), RowOf(Selected(), n_new));
    ASSERT_TRUE(Click("SetToDefault_Button"));
    // Delete works on the available list, so Liver has to be sent back before it can be deleted.
    Pick(Selected(), RowOf(Selected(), kPackLiver));
    ASSERT_TRUE(Click("SigleLeft_Button"));
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(new AnswerYes(&m_vecAsked));
    Pick(Available(), RowOf(Available(), kPackLiver));
    ASSERT_TRUE(Click("Delete_Button"));
    // The lists are read before DoModal, as the result the user saw when pressing OK; the graph
    // must match it in content and order.
    const std::vector<int32_t> vec_selected = Ids(Selected());
    m_Driver.Then(ModalDriver::Press(PackButtonId(b_ok ? "Ok_Button" : "Cancel_Button")));
    EXPECT_EQ(m_pDlg->DoModal(), b_ok ? UBaseDialog::RTN_ID_OK : UBaseDialog::RTN_ID_CANCEL);
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    if (b_ok)
    {
        EXPECT_EQ(AssignedToC(), vec_selected);
        ASSERT_NE(p_defs->GetPackDef(n_new), nullptr);
        EXPECT_EQ(p_defs->GetDefaultPackOfExam(UGUID(kPackExamC), true), n_new);
        // The page keeps its own default id, so it is checked next to the graph's answer.
        EXPECT_EQ(m_Page.GetDefaultPackageId(), n_new);
        EXPECT_EQ(p_defs->GetPackDef(kPackLiver), nullptr);
    }
    else
    {
        // Liver was both unassigned and listed for deletion, so the old assignments in their old
        // order show that neither step reached the graph.
        EXPECT_EQ(AssignedToC(), (std::vector<int32_t>{kPackC, kPackLiver, kPackKidney}));
        EXPECT_EQ(p_defs->GetPackDef(n_new), nullptr); // freed: ASan would report a leak
        EXPECT_NE(p_defs->GetPackDef(kPackLiver), nullptr);
        EXPECT_EQ(p_defs->GetDefaultPackOfExam(UGUID(kPackExamC), true), kPackC);
    }
    // Holds for both endings: after OK the graph has the new package, after Cancel it is gone, and
    // either way the dialog no longer lists it.
    EXPECT_TRUE(m_pDlg->GetNewPacks().empty());
    m_pDlg.reset();
    // The strategy writes into m_vecAsked, so it is taken out before the fixture and that vector
    // go away.
    USelectionPromptManager::Instance()->SetSelectionPromptStrategy(nullptr);
}

TEST_F(PackageCustomDlgTest, OkHandsEverythingToTheGraph) { RunAndEnd(true); }

TEST_F(PackageCustomDlgTest, CancelLeavesTheGraphAndFreesTheNewPackages) { RunAndEnd(false); }
