// The calculation, elastography text and study dialogs, the study name
// input and the definition tree nodes.

#include "PropertyDlgFixture.h"

#include "UMeasDefManagerEx.h"
#include "UMeasPresetTreeStyle.h"
#include "UStudyNameInputDlg.h"
#include "UTreeNode.h"
#include "UUnitConverter.h"

#include <memory>
#include <string>
#include <vector>

namespace preset_property
{
// One row of the calculation dialog table: nOp is the op the dialog is opened for, nColumns the
// number of cells its single row must have, and nItem the calculation item that row must stand
// for.
struct CalcCase
{
    const char* szName;
    int32_t nOp;
    int nColumns;
    int32_t nItem;
};

// The empty class only joins the shared fixture with the parameter interface, so PropertyDlgTest
// itself stays usable by the plain TEST_F cases below.
class CalcDlgTest : public PropertyDlgTest, public ::testing::WithParamInterface<CalcCase>
{
};

// The fetal weight formula has no method column; OK changes units only.
TEST_P(CalcDlgTest, UnitChoiceIsWrittenAndTheMethodColumnFollowsTheFormula)
{
    const CalcCase& c = GetParam();
    StartDefinitions();
    UMeasCalcItemPropertyDlg dlg(0, 0, 670, 680, c.nOp);
    UListView* p_list = dlg.GetList();
    ASSERT_NE(p_list, nullptr);
    ASSERT_EQ(p_list->GetCount(), 1);
    EXPECT_EQ(static_cast<int>(p_list->GetCellWidths().size()), c.nColumns);
    EXPECT_EQ(p_list->GetItem(0)->GetData(), c.nItem);
    auto* p_unit = dynamic_cast<UMeasComboBoxListCell*>(p_list->GetItem(0)->GetCell(1));
    ASSERT_NE(p_unit, nullptr);
    ASSERT_GE(p_unit->GetEntries().size(), 2u);
    // Takes an entry that surely differs from the current value: index 1 if entry 0 is the current
    // one, otherwise index 0. That is why at least two entries are asserted first.
    const UMeasComboBoxListCell::Entry other =
        p_unit->GetEntries()[p_unit->GetEntries()[0].nValue == p_unit->GetValue() ? 1 : 0];
    // The cast gives null when there is no such combo cell, so p_method also serves as the flag
    // for "has a method column" in the step and in the checks after it.
    auto* p_method = dynamic_cast<UMeasComboBoxListCell*>(p_list->GetItem(0)->GetCell(2));
    EXPECT_EQ(p_method != nullptr, c.nColumns == 3);
    // Read before the dialog runs, because OK may overwrite it; the last check compares against
    // this earlier method.
    const int32_t n_method = Defs()->GetItemById(c.nItem)->GetMeasMethod();
    // The step runs inside Run() while the dialog is open and captures the locals by reference, so
    // they must live until Run() returns. A failing ASSERT in it leaves only the lambda, not the
    // test.
    std::vector<ModalDriver::Step> vec_steps{[&](UBaseDialog*) {
        p_unit->Activate(220, 0, 140, 20, nullptr);
        ASSERT_NE(p_unit->GetComboBox(), nullptr);
        p_unit->SetValue(other.nValue, nullptr);
        p_unit->Deactivate();
        if (p_method != nullptr)
        {
            // The method flips between 0 and 1: a stored 0 becomes 1, anything else becomes 0. The
            // value is set between Activate and Deactivate, as for the unit.
            p_method->Activate(360, 0, 260, 20, nullptr);
            ASSERT_NE(p_method->GetComboBox(), nullptr);
            p_method->SetValue(n_method == 0 ? 1 : 0, nullptr);
            p_method->Deactivate();
        }
    }};
    EXPECT_EQ(Run(&dlg, std::move(vec_steps), kOkId), UBaseDialog::RTN_ID_OK);
    EXPECT_TRUE(dlg.m_bUnitChanged);
    EXPECT_EQ(dlg.m_bMethodChanged, p_method != nullptr);
    // Read from the definitions and not from the cell, so this shows that OK carried the choice
    // through to the item.
    EXPECT_EQ(Defs()->GetItemById(c.nItem)->GetUserUnit(), other.nValue);
    EXPECT_EQ(Defs()->GetItemById(c.nItem)->GetMeasMethod(), p_method != nullptr ? (n_method == 0 ? 1 : 0) : n_method);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CalcDlgTest,
                         ::testing::Values(CalcCase{"Efw", kEfwCalc, 2, 7201}, CalcCase{"Ratio", kRatioCalc, 3, 7202}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Pressing OK is not a change in itself: the two flags must stay false when no cell was edited.
TEST_F(PropertyDlgTest, CalcDlgOkWithoutChangeReportsNone)
{
    StartDefinitions();
    UMeasCalcItemPropertyDlg dlg(0, 0, 670, 680, kRatioCalc);
    EXPECT_EQ(Run(&dlg, {}, kOkId), UBaseDialog::RTN_ID_OK);
    EXPECT_FALSE(dlg.m_bUnitChanged);
    EXPECT_FALSE(dlg.m_bMethodChanged);
}

struct ElasCase
{
    const char* szName;
    // Row indexes in the dialog's list, toggled in this order before OK.
    std::vector<int> vecToggles;
    // Shown flags of A, A Min, A Max, A SD, Shell, A/Shell, Ratio.
    std::vector<bool> vecShown;
};

class ElasTextDlgTest : public PropertyDlgTest, public ::testing::WithParamInterface<ElasCase>
{
};

// Rows: A, A/Shell (shown), Shell (not shown); the others follow.
TEST_P(ElasTextDlgTest, HiddenResultsFollowTheRowOfTheirGroup)
{
    const ElasCase& c = GetParam();
    StartDefinitions();
    // The path starts at the op and runs outwards to the custom study, the same three ids that are
    // passed singly before it.
    std::vector<int32_t> vec_path{kElasText, kBladderStd, preset_tree::kCustomStudy};
    UElasTextItemPropertyDlg dlg(0, 0, 570, 680, kElasText, kBladderStd, preset_tree::kCustomStudy, vec_path);
    // Only three of the seven results have a row. The toggles in the table count on this order:
    // row 0 is A, row 1 is A/Shell, row 2 is Shell.
    ASSERT_EQ(RowIds(dlg.GetList()), (std::vector<int32_t>{6211, 6215, 6217}));
    EXPECT_STREQ(dlg.GetList()->GetItem(1)->GetCell(0)->GetText(), "A/Shell");
    std::vector<ModalDriver::Step> vec_steps;
    for (int n_row : c.vecToggles)
        vec_steps.push_back(Toggle(n_row));
    EXPECT_EQ(Run(&dlg, std::move(vec_steps), kOkId), UBaseDialog::RTN_ID_OK);
    EXPECT_TRUE(dlg.m_bDisplayChanged);
    ASSERT_GT(dlg.m_nOpId, 0);
    // The edit lands on a copy with its own id, so the results below are read through m_nOpId and
    // not through kElasText.
    ASSERT_NE(dlg.m_nOpId, kElasText) << "a standard op is copied";
    std::map<int32_t, bool> map_shown;
    for (const Result& r : ResultsOf(dlg.m_nOpId))
    {
        // The display and the report flag of a result must move together, including for results
        // without a row.
        EXPECT_EQ(r.bShown, r.bRpt);
        map_shown[r.nItem] = r.bShown;
    }
    std::vector<bool> vec_shown;
    // The ids stand in the order of vecShown, not in numeric order: Shell is 6217 and comes before
    // A/Shell, 6215, and Ratio, 6216. The count() test keeps operator[] from adding an entry for
    // an absent item.
    for (int32_t n_item : {6211, 6212, 6213, 6214, 6217, 6215, 6216})
        vec_shown.push_back(map_shown.count(n_item) != 0 && map_shown[n_item]);
    EXPECT_EQ(vec_shown, c.vecShown);
}

// Shell starts hidden and the rest shown. Toggling row 0 hides 6211 and with it 6212 to 6214; row
// 1 hides 6215 and with it 6216; row 2 turns on 6217 alone and leaves the others as they were.
INSTANTIATE_TEST_SUITE_P(
    Table, ElasTextDlgTest,
    ::testing::Values(ElasCase{"UncheckingAHidesItsFollowers", {0}, {false, false, false, false, false, true, true}},
                      ElasCase{"Type255FollowsAShell", {1}, {true, true, true, true, false, false, false}},
                      ElasCase{"CheckingShellShowsIt", {2}, {true, true, true, true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.szName); });

// Shared by both name tests. bCloses and strMessage describe the study dialog; the name input test
// derives its own expectation for "My Study" from them.
struct StudyNameCase
{
    const char* szName;
    std::string strText;
    bool bCloses;
    std::string strMessage; // empty: none
};

class StudyNameTest : public PropertyDlgTest, public ::testing::WithParamInterface<StudyNameCase>
{
protected:
    // "My Study" is the custom study's own name, which the study dialog must accept unchanged
    // although it is in the list. The dialogs get a pointer to this member, which outlives them.
    std::vector<std::string> m_vecNames{"My Study", "Other", "Renal"};
};

TEST_P(StudyNameTest, StudyDialogChecksAChangedName)
{
    const StudyNameCase& c = GetParam();
    StartDefinitions();
    UMeasStudyPropertyDlg dlg(m_pScreen.get(), preset_tree::kCustomStudy, &m_vecNames);
    ASSERT_NE(dlg.GetNameEdit(), nullptr);
    EXPECT_EQ(dlg.GetStudyName(), "My Study");
    EXPECT_EQ(dlg.GetSequenceCombo()->GetCount(), 3);
    std::vector<ModalDriver::Step> vec_steps{
        [&](UBaseDialog*) { dlg.GetNameEdit()->SetCaption(c.strText.c_str()); }, ModalDriver::Press(kOkId)};
    // If OK is refused the dialog stays open and the closing Cancel ends it, so the result tells
    // whether OK was accepted.
    const unsigned long n_result = Run(&dlg, std::move(vec_steps), kCancelId);
    EXPECT_EQ(n_result, c.bCloses ? UBaseDialog::RTN_ID_OK : UBaseDialog::RTN_ID_CANCEL);
    std::vector<meas_test::ScopedRecordingPrompts::Prompt> vec_expected;
    if (!c.strMessage.empty())
        vec_expected.push_back({"message", c.strMessage, "Warning"});
    // Compares the whole list, so an accepted name must also raise no prompt at all.
    EXPECT_EQ(m_Prompts.Prompts(), vec_expected);
    EXPECT_STREQ(Defs()->GetStudyDef(preset_tree::kCustomStudy)->GetCaption(), "My Study") << "the dialog renames nothing";
}

TEST_P(StudyNameTest, StudyNameInputRefusesAsTheStudyDialog)
{
    const StudyNameCase& c = GetParam();
    UStudyNameInputDlg dlg(m_pScreen.get(), 600, 400);
    dlg.SetNamesInUse(&m_vecNames);
    std::vector<ModalDriver::Step> vec_steps{[&](UBaseDialog*) { dlg.SetString(c.strText.c_str()); },
                                             [&](UBaseDialog*) { dlg.OnOK(); }};
    for (ModalDriver::Step& step : vec_steps)
        m_Driver.Then(std::move(step));
    // Queued last as the way out: it is needed when OnOK() refuses the name, since DoModal() would
    // otherwise not return.
    m_Driver.Then([](UBaseDialog* p) { p->OnCancel(); });
    const unsigned long n_result = dlg.DoModal();
    // Keeping the current name is no case here: a new study has none.
    const bool b_taken = c.strText == "My Study";
    // "My Study" has bCloses set and no message in the table, yet here it must end in Cancel with
    // the "exists" warning.
    EXPECT_EQ(n_result, c.bCloses && !b_taken ? UBaseDialog::RTN_ID_OK : UBaseDialog::RTN_ID_CANCEL);
    std::vector<meas_test::ScopedRecordingPrompts::Prompt> vec_expected;
    if (!c.strMessage.empty())
        vec_expected.push_back({"message", c.strMessage, "Warning"});
    else if (b_taken)
        vec_expected.push_back({"message", "This user-defined study name exists!", "Warning"});
    EXPECT_EQ(m_Prompts.Prompts(), vec_expected);
}

// Three blanks count as no name, and the comparison is case-sensitive: "other" is accepted beside
// "Other".
INSTANTIATE_TEST_SUITE_P(
    Table, StudyNameTest,
    ::testing::Values(StudyNameCase{"Unchanged", "My Study", true, ""},
                      StudyNameCase{"BlanksOnly", "   ", false, "Please input study name!"},
                      StudyNameCase{"Empty", "", false, "Please input study name!"},
                      StudyNameCase{"NameInUse", "Other", false, "This user-defined study name exists!"},
                      StudyNameCase{"CaseDiffers", "other", true, ""}, StudyNameCase{"New", "Bladder", true, ""}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PropertyDlgTest, StudyDialogSelectsTheStudysSequence)
{
    StartDefinitions();
    // The parameter has to be set before the dialog is built. 3 is taken over as it is, while 7,
    // which matches none of the entries, falls back to 1 in the second dialog.
    Defs()->GetStudyDef(preset_tree::kCustomStudy)->setParameter(UMeasStudyPropertyDlg::kSequenceParam, 3);
    UMeasStudyPropertyDlg dlg(m_pScreen.get(), preset_tree::kCustomStudy, nullptr);
    EXPECT_EQ(dlg.GetMeasSequence(), 3);
    EXPECT_FALSE(dlg.GetNameEdit()->IsUsable()) << "a study standing for a standard one keeps its name";
    Defs()->GetStudyDef(preset_tree::kCustomStudy)->setParameter(UMeasStudyPropertyDlg::kSequenceParam, 7);
    UMeasStudyPropertyDlg other(m_pScreen.get(), preset_tree::kCustomStudy, nullptr);
    EXPECT_EQ(other.GetMeasSequence(), 1) << "an unknown value selects the first entry";
}

struct TreeNodeCase
{
    const char* szName;
    int32_t nId;
    // Id, text and icon of each node, depth first; empty: no node.
    std::vector<std::string> vecNodes;
};

class DefTreeNodeTest : public PropertyDlgTest, public ::testing::WithParamInterface<TreeNodeCase>
{
protected:
    // Appends the node before its children, which gives the depth-first order of the table, for
    // example "3201 ABD Bladder measicon". A missing icon is written as an empty string, because a
    // null pointer must not be added to a std::string.
    static void Walk(UTreeNode* p_node, std::vector<std::string>& out)
    {
        out.push_back(std::to_string(UMeasPresetTreeStyle::IdOf(p_node)) + " " + p_node->GetText() + " " +
                      (p_node->GetIconName() != nullptr ? p_node->GetIconName() : ""));
        for (UTreeNode* p_child : p_node->ShownChildren())
            Walk(p_child, out);
    }
};

TEST_P(DefTreeNodeTest, NodesFollowTheDefinitionKinds)
{
    StartDefinitions();
    // The node is created without a parent, so the test owns it and frees it through the
    // unique_ptr. A null result leaves vec_nodes empty, which is what the Item and Unknown rows
    // expect.
    std::unique_ptr<UTreeNode> p_node(UMeasPresetTreeStyle::CreateDefTreeNode(nullptr, GetParam().nId));
    std::vector<std::string> vec_nodes;
    if (p_node != nullptr)
        Walk(p_node.get(), vec_nodes);
    EXPECT_EQ(vec_nodes, GetParam().vecNodes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DefTreeNodeTest,
    ::testing::Values(TreeNodeCase{"MeasureOp", 3201, {"3201 ABD Bladder measicon"}},
                      TreeNodeCase{"CalcOp", 4201, {"4201 OB EFW calcicon"}},
                      TreeNodeCase{"Item", 6201, {}}, TreeNodeCase{"Unknown", 999999, {}},
                      TreeNodeCase{"NestedStudy",
                                   2101,
                                   {"2101 Renal studyiconclosed", "3106 ABD Cortex measicon",
                                    "3107 ABD Pelvis measicon"}}),
    [](const auto& info) { return std::string(info.param.szName); });
} // namespace preset_property
