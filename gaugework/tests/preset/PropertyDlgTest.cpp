// The property dialogs of ops and the attribute dialog: what they show,
// what OK writes into the definition graph (and what survives a save and
// a reload), and the combo list cell they edit with.

#include "PropertyDlgFixture.h"

#include "DelegateOracle.h"
#include "UListViewUIDel.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UChildMessage.h"
#include "UMeasDefManagerEx.h"
#include "UMeasStudyDBService.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace preset_property
{
namespace
{
using preset_tree::kCustomStudy;
// Together with kBladderStd these are the children of the custom study, in the order kCustomOp,
// kLiver, kBladderStd, kImtPseudo. The tests compare against that order to see where a copy was
// put.
constexpr int32_t kCustomOp = 10000030;
constexpr int32_t kLiver = 3001;
constexpr int32_t kImtPseudo = 10000050;


// The user chooses an entry of an open combo cell, as the combo mails it.
void Choose(UMeasComboBoxListCell* p_cell, int n_entry)
{
    // The combo box exists only between Activate and Deactivate, so the cell must have been opened
    // first. A failed assert leaves just this helper, not the calling test.
    ASSERT_NE(p_cell->GetComboBox(), nullptr);
    // The selection is set before the mail is handed over, so the cell can read the chosen entry
    // from its combo. The mail goes straight to the cell, without a parent passing it on.
    p_cell->GetComboBox()->SetCurSel(n_entry);
    UChildMessage mail{UMeasComboBoxListCell::kComboId, UComboBox::MAIL_ITEM_CHOSEN, 0, 0, 0};
    EXPECT_TRUE(p_cell->HandleChildMessage(&mail));
}
UMeasComboBoxListCell* ComboCell(UListView* p_list, int n_row, int n_cell)
{
    // Gives null when the cell isn't a combo cell. The tests use cell 2 for the unit and cell 3
    // for the method.
    return dynamic_cast<UMeasComboBoxListCell*>(p_list->GetItem(n_row)->GetCell(static_cast<short>(n_cell)));
}
} // namespace

// Standard definitions are not edited in place. When a shown flag changes, OK puts a custom copy
// of the op where the old one sat, and copies the study around it as well if that is a standard
// one. The expectations are kept in one method, because they must hold both in memory and after a
// reload.
class CopyOnWriteTest : public PropertyDlgTest
{
protected:
    // The checks of the hard case, on the graph in memory.
    void ExpectCopied(int32_t n_new_op, int32_t n_clone)
    {
        EXPECT_EQ(StudyChildIds(kCustomStudy), (std::vector<int32_t>{kCustomOp, kLiver, n_clone, kImtPseudo}))
            << "the copied study sits where the standard one sat";
        EXPECT_EQ(StudyChildIds(n_clone), (std::vector<int32_t>{kCortex, n_new_op, kPelvis, kCca, kNt, kTyped, kElasText, kRatioCalc, kEfwCalc}))
            << "the new op sits where the old one sat, the old one is gone";
        // Item 6201 was shown and is now off in both flags, as its row was unchecked; the others
        // keep theirs. The hidden 6203 must be written too, or the copy would lose a result that
        // the user never saw in the list.
        EXPECT_EQ(ResultsOf(n_new_op), (std::vector<Result>{{6201, 2, false, false},
                                                            {6204, 3, true, true},
                                                            {6202, 1, false, false},
                                                            {6203, 5, true, true}}))
            << "the rows in the list's order, then the hidden results";
        UBaseMeasOpDef* p_new = Defs()->GetOpItemById(n_new_op);
        ASSERT_NE(p_new, nullptr);
        EXPECT_TRUE(p_new->IsCustomOp());
        // The context id ties a copy to its standard origin: the new op points to 3201 and the new
        // study to 2201.
        EXPECT_EQ(p_new->GetContextId(), kBladder);
        EXPECT_EQ(p_new->getParameter(3), 7) << "parameters copied";
        UMeasStudyDefEx* p_clone = Defs()->GetStudyDef(n_clone);
        ASSERT_NE(p_clone, nullptr);
        EXPECT_TRUE(p_clone->IsCustomOp());
        EXPECT_EQ(p_clone->GetContextId(), kBladderStd);
    }
};

TEST_F(CopyOnWriteTest, UncheckingAStandardResultCopiesTheOpAndItsStudyOnceAndSurvivesReload)
{
    StartDefinitions();
    auto p_dlg = OpenItemDlg(kBladder);
    ASSERT_NE(p_dlg->GetList(), nullptr);
    // The stored order is 6201, 6202, 6203, 6204. Item 6202 isn't shown and moves to the end, and
    // 6203 gets no row at all, which leaves 6201, 6204, 6202.
    EXPECT_EQ(RowIds(p_dlg->GetList()), (std::vector<int32_t>{6201, 6204, 6202})) << "shown first, then the others";
    ASSERT_EQ(p_dlg->GetHiddenResults().size(), 1u);
    EXPECT_EQ(p_dlg->GetHiddenResults()[0].nItemId, 6203);

    EXPECT_EQ(Run(p_dlg.get(), {Toggle(0)}, kOkId), UBaseDialog::RTN_ID_OK);
    EXPECT_TRUE(p_dlg->m_bDisplayChanged);
    EXPECT_FALSE(p_dlg->m_bMethodChanged);
    EXPECT_FALSE(p_dlg->m_bUnitChanged);
    // After OK the dialog's op id is that of the copy, so a caller that goes on working with the
    // op has to read it again from the dialog.
    const int32_t n_new_op = p_dlg->m_nOpId;
    ASSERT_GT(n_new_op, 0);
    ASSERT_NE(n_new_op, kBladder);
    const std::vector<int32_t> vec_top = StudyChildIds(kCustomStudy);
    ASSERT_EQ(vec_top.size(), 4u);
    // Index 2 is the place where the standard study 2201 stood; the copy has to take exactly that
    // place.
    const int32_t n_clone = vec_top[2];
    ASSERT_NE(n_clone, kBladderStd);
    ExpectCopied(n_new_op, n_clone);

    // The queries below read the database, so the graph in memory has to be saved first.
    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_EQ(Query("SELECT ChildId, OutputType, IsDisplay FROM MeasResult WHERE ParentId=3201 ORDER BY rowid;"),
              "6201|2|1\n6202|1|0\n6203|5|1\n6204|3|1\n")
        << "the standard op is left as it was";
    EXPECT_EQ(Query("SELECT ChildId FROM MeasDAG WHERE ParentId=2201 ORDER BY rowid;"),
              "3106\n3201\n3107\n3202\n3203\n3204\n3205\n4202\n4201\n")
        << "the standard study is left as it was";
    EXPECT_EQ(Query("SELECT ChildId, OutputType, IsDisplay, RptDisplay FROM MeasResult WHERE ParentId=" +
                    std::to_string(n_new_op) + " ORDER BY rowid;"),
              "6201|2|0|0\n6204|3|1|1\n6202|1|0|0\n6203|5|1|1\n");
    // Reading everything again shows that the copies, their order and their origin come from the
    // stored rows and not from what was left in memory.
    Send(UMeasStudyDBService::MSG_RELOAD, nullptr);
    ExpectCopied(n_new_op, n_clone);
    // The standard study left the custom one and was let go in memory; read
    // again, it is as it was.
    EXPECT_EQ(StudyChildIds(kBladderStd), (std::vector<int32_t>{kCortex, kBladder, kPelvis, kCca, kNt, kTyped, kElasText, kRatioCalc, kEfwCalc}));
    // Three listed results and the hidden one.
    EXPECT_EQ(ResultsOf(kBladder).size(), 4u);
}

TEST_F(CopyOnWriteTest, AnOpInACustomStudyIsCopiedWithoutCopyingAStudy)
{
    StartDefinitions();
    auto p_dlg = OpenItemDlg(kLiver, kCustomStudy);
    // Liver: Length shown, Width not shown.
    ASSERT_EQ(RowIds(p_dlg->GetList()), (std::vector<int32_t>{6001, 6002}));
    // Row 1 is item 6002, which goes from not shown to shown, so this case checks a box where the
    // one before cleared it.
    EXPECT_EQ(Run(p_dlg.get(), {Toggle(1)}, kOkId), UBaseDialog::RTN_ID_OK);
    const int32_t n_new_op = p_dlg->m_nOpId;
    ASSERT_NE(n_new_op, kLiver);
    // Only 3001 is replaced, at its own place. The study was already custom, so it keeps its id,
    // and the standard study beside it isn't touched.
    EXPECT_EQ(StudyChildIds(kCustomStudy), (std::vector<int32_t>{kCustomOp, n_new_op, kBladderStd, kImtPseudo}));
    EXPECT_EQ(ResultsOf(n_new_op), (std::vector<Result>{{6001, 1, true, true}, {6002, 2, true, true}}));
}

TEST_F(CopyOnWriteTest, APathWithoutACustomStudyCopiesNothingAndReportsNoChange)
{
    StartDefinitions();
    // Both ids on the path are standard, so there is no custom study that could take the copy.
    std::vector<int32_t> vec_path{kBladder, kBladderStd};
    UMeasItemPropertyDlg dlg(0, 0, 1920, 880, kBladder, kBladderStd, kBladderStd, vec_path);
    const std::vector<int32_t> vec_before = StudyChildIds(kCustomStudy);
    EXPECT_EQ(Run(&dlg, {Toggle(0)}, kOkId), UBaseDialog::RTN_ID_OK);
    // The box was clicked, but the flag tells whether something was written. A caller that relies
    // on it would otherwise look for a copy that doesn't exist.
    EXPECT_FALSE(dlg.m_bDisplayChanged);
    EXPECT_EQ(dlg.m_nOpId, kBladder);
    EXPECT_EQ(StudyChildIds(kCustomStudy), vec_before);
    EXPECT_EQ(StudyChildIds(kBladderStd), (std::vector<int32_t>{kCortex, kBladder, kPelvis, kCca, kNt, kTyped, kElasText, kRatioCalc, kEfwCalc}));
    EXPECT_EQ(ResultsOf(kBladder).front(), (Result{6201, 2, true, true}));
    const std::vector<std::string>& asserts = m_Asserts.Reported();
    // The missing custom study is reported as a broken precondition; the dialog still closes with
    // OK.
    EXPECT_NE(std::find(asserts.begin(), asserts.end(), "pStudy"), asserts.end());
}

TEST_F(PropertyDlgTest, OkWithoutAChangeWritesNothing)
{
    StartDefinitions();
    // The four ops differ in what their lists hold: a hidden result, method cells, a unit list
    // with a single entry, and results tied by the output type rules. None of them may count as
    // changed just by being opened.
    for (int32_t n_op : {kBladder, kCca, kNt, kTyped})
    {
        SCOPED_TRACE(n_op);
        const std::vector<Result> vec_before = ResultsOf(n_op);
        auto p_dlg = OpenItemDlg(n_op);
        EXPECT_EQ(Run(p_dlg.get(), {}, kOkId), UBaseDialog::RTN_ID_OK);
        EXPECT_FALSE(p_dlg->m_bDisplayChanged);
        EXPECT_FALSE(p_dlg->m_bMethodChanged);
        EXPECT_FALSE(p_dlg->m_bUnitChanged);
        EXPECT_EQ(p_dlg->m_nOpId, n_op);
        EXPECT_EQ(ResultsOf(n_op), vec_before);
    }
    EXPECT_EQ(StudyChildIds(kCustomStudy), (std::vector<int32_t>{kCustomOp, kLiver, kBladderStd, kImtPseudo}));
}

// The toggles are row numbers clicked in the given order, and the checks are the state of all four
// rows after the last click.
struct OutputTypeCase
{
    const char* szName;
    std::vector<int> vecToggles;
    std::vector<bool> vecChecks;
};

class OutputTypeTest : public PropertyDlgTest, public ::testing::WithParamInterface<OutputTypeCase>
{
};

// Rows of Typed: 69, 32 and 5 shown, 70 not shown (last).
TEST_P(OutputTypeTest, CheckingFollowsTheOutputTypeRules)
{
    StartDefinitions();
    auto p_dlg = OpenItemDlg(kTyped);
    ASSERT_EQ(RowIds(p_dlg->GetList()), (std::vector<int32_t>{6208, 6209, 6210, 6207}));
    std::vector<ModalDriver::Step> vec_steps;
    for (int n_row : GetParam().vecToggles)
        vec_steps.push_back(Toggle(n_row));
    std::vector<bool> vec_checks;
    // The boxes are read in a step of their own, after the clicks and before the button, while the
    // dialog is still open. The locals are captured by reference, which holds because Run returns
    // only after the step has run.
    vec_steps.push_back([&](UBaseDialog*) { vec_checks = Checks(p_dlg->GetList()); });
    const std::vector<Result> vec_before = ResultsOf(kTyped);
    EXPECT_EQ(Run(p_dlg.get(), std::move(vec_steps), kCancelId), UBaseDialog::RTN_ID_CANCEL);
    EXPECT_EQ(vec_checks, GetParam().vecChecks);
    EXPECT_EQ(ResultsOf(kTyped), vec_before) << "Cancel writes nothing";
}

// Each case starts from on, on, on, off. Clicking row 3 checks type 70 and clears type 5, giving
// on, on, off, on; a click on row 2 then checks type 5 again and clears 70. Clicking row 0 or row
// 1 twice clears and checks 69 or 32, and 70 stays on.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputTypeTest,
    ::testing::Values(OutputTypeCase{"Type70KeepsOnly69And32", {3}, {true, true, false, true}},
                      OutputTypeCase{"OtherTypeUnchecks70", {3, 2}, {true, true, true, false}},
                      OutputTypeCase{"Type69UnchecksNothing", {3, 0, 0}, {true, true, false, true}},
                      OutputTypeCase{"Type32UnchecksNothing", {3, 1, 1}, {true, true, false, true}},
                      OutputTypeCase{"UncheckingChangesNothingElse", {0}, {false, true, true, false}}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PropertyDlgTest, VascularInstanceShowsStarForTheOtherItemsAndNeverOffersIt)
{
    StartDefinitions();
    auto p_dlg = OpenItemDlg(kCca);
    UListView* p_list = p_dlg->GetList();
    ASSERT_EQ(RowIds(p_list), (std::vector<int32_t>{6205, 6206}));
    std::vector<std::string> vec_texts;
    std::vector<int> vec_entry_counts;
    auto texts = [&] {
        // Joins the method texts of all rows, so one string such as "Last|*|" shows what a choice
        // in one row did to the other.
        std::string out;
        for (int i = 0; i < p_list->GetCount(); ++i)
            out += std::string(ComboCell(p_list, i, 3)->GetText()) + "|";
        vec_texts.push_back(out);
    };
    auto activate = [&](int n_row) {
        UMeasComboBoxListCell* p_cell = ComboCell(p_list, n_row, 3);
        // Opening makes the combo box; the entries are counted each time, also for the row that
        // shows "*", to prove that the star is never one of them.
        p_cell->Activate(530, 0, 190, 20, nullptr);
        ASSERT_NE(p_cell->GetComboBox(), nullptr);
        vec_entry_counts.push_back(p_cell->GetComboBox()->GetCount());
    };
    std::vector<ModalDriver::Step> vec_steps{
        [&](UBaseDialog*) { texts(); },
        [&](UBaseDialog*) {
            activate(0);
            // A choice other than "Avg" in one row turns the other row to "*".
            Choose(ComboCell(p_list, 0, 3), 1); // "Last"
            ComboCell(p_list, 0, 3)->Deactivate();
            texts();
        },
        [&](UBaseDialog*) {
            // The "*" row opens with nothing selected and the caption shown.
            activate(1);
            EXPECT_EQ(ComboCell(p_list, 1, 3)->GetComboBox()->GetCurSel(), -1);
            ComboCell(p_list, 1, 3)->Deactivate();
            activate(0);
            // Choosing "Avg" again takes the star off the other row as well, so the rule works in
            // both directions.
            Choose(ComboCell(p_list, 0, 3), 0); // "Avg"
            ComboCell(p_list, 0, 3)->Deactivate();
            texts();
        },
        [&](UBaseDialog*) {
            activate(0);
            Choose(ComboCell(p_list, 0, 3), 3); // "Max"
            ComboCell(p_list, 0, 3)->Deactivate();
            texts();
        },
    };
    EXPECT_EQ(Run(p_dlg.get(), std::move(vec_steps), kOkId), UBaseDialog::RTN_ID_OK);
    // One text per step: the start, after "Last", after the return to "Avg", and after "Max". The
    // expected counts are four because row 0 is opened three times and row 1 once.
    EXPECT_EQ(vec_texts, (std::vector<std::string>{"Avg|Avg|", "Last|*|", "Avg|Avg|", "Max|*|"}));
    EXPECT_EQ(vec_entry_counts, (std::vector<int>{4, 4, 4, 4})) << "\"*\" is never in the drop-down list";
    EXPECT_TRUE(p_dlg->m_bMethodChanged);
    EXPECT_FALSE(p_dlg->m_bDisplayChanged);
    EXPECT_EQ(p_dlg->m_nOpId, kCca) << "methods change the items, not the op";
    EXPECT_EQ(Defs()->GetItemById(6205)->GetMeasMethod(), -7);
    // The star can't be chosen, yet it is stored: the item whose row shows "*" at OK gets that
    // method, and the next dialog would read it from there.
    EXPECT_EQ(Defs()->GetItemById(6206)->GetMeasMethod(), UMeasItemPropertyDlg::kMethodStar);
}

struct UnitCase
{
    const char* szName;
    int32_t nOp;
    bool bFullList;
};

class UnitListTest : public PropertyDlgTest, public ::testing::WithParamInterface<UnitCase>
{
};

TEST_P(UnitListTest, UnitCellOffersTheCategoryOrOnlyTheCurrentUnit)
{
    StartDefinitions();
    auto p_dlg = OpenItemDlg(GetParam().nOp);
    UMeasComboBoxListCell* p_cell = ComboCell(p_dlg->GetList(), 0, 2);
    ASSERT_NE(p_cell, nullptr);
    EXPECT_EQ(p_cell->GetValue(), 3001);
    EXPECT_STREQ(p_cell->GetText(), UUnitConverter::GetUnitName(3001));
    std::vector<int32_t> vec_units;
    for (const UMeasComboBoxListCell::Entry& entry : p_cell->GetEntries())
        vec_units.push_back(entry.nValue);
    // An op with a fixed unit offers just the current one, so the comparison with the category is
    // skipped for it.
    if (!GetParam().bFullList)
    {
        EXPECT_EQ(vec_units, (std::vector<int32_t>{3001}));
        return;
    }
    std::vector<int32_t> vec_expected;
    // The expected list is built from the converter's own table, so it follows that table when
    // units are added; only 3006 is left out by hand.
    UUnitConverter::Iterator it(UUnitConverter::GetUnitCatType(3001));
    while (it.Next())
        if (it.Current() != 3006)
            vec_expected.push_back(it.Current());
    // With a single unit in the category the full list could not be told from the restricted one,
    // so more than one is required.
    EXPECT_GT(vec_expected.size(), 1u);
    EXPECT_EQ(vec_units, vec_expected) << "the category in table order without the never-offered 3006";
}

INSTANTIATE_TEST_SUITE_P(Table, UnitListTest,
                         ::testing::Values(UnitCase{"PlainOp", kBladder, true}, UnitCase{"ObNt", kNt, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PropertyDlgTest, UnitChoiceIsWrittenOnOkAndEscapeKeepsTheOldUnit)
{
    StartDefinitions();
    auto p_dlg = OpenItemDlg(kBladder);
    UListView* p_list = p_dlg->GetList();
    UMeasComboBoxListCell* p_cell = ComboCell(p_list, 0, 2);
    ASSERT_GE(p_cell->GetEntries().size(), 2u);
    // Picks an entry that differs from the current unit: index 1 if entry 0 is 3001, otherwise 0.
    // This needs the two entries asserted just before.
    const int n_other = p_cell->GetEntries()[0].nValue == 3001 ? 1 : 0;
    const UMeasComboBoxListCell::Entry other = p_cell->GetEntries()[static_cast<size_t>(n_other)];
    std::vector<std::string> vec_texts;
    std::vector<ModalDriver::Step> vec_steps{
        [&](UBaseDialog*) {
            // Opened and closed without a choice: the old unit stays.
            p_cell->Activate(310, 0, 120, 20, nullptr);
            ASSERT_NE(p_cell->GetComboBox(), nullptr);
            UPoint at;
            p_cell->GetComboBox()->GetRelativePosi(at);
            // The combo box is placed in list coordinates: the item's own offset plus the cell's
            // 310. Its size is the cell's, 120 by 20, so it covers the cell exactly.
            EXPECT_TRUE(at.EqualTo(p_list->GetItemXPosi(0) + 310, 0));
            EXPECT_EQ(p_cell->GetComboBox()->GetWidth(), 120);
            EXPECT_EQ(p_cell->GetComboBox()->GetHeight(), 20);
            p_cell->Deactivate();
            // Closing removes the combo box, so a pointer to it must not be kept beyond
            // Deactivate.
            EXPECT_EQ(p_cell->GetComboBox(), nullptr);
            vec_texts.push_back(p_cell->GetText());
        },
        [&](UBaseDialog*) {
            p_cell->Activate(310, 0, 120, 20, nullptr);
            Choose(p_cell, n_other);
            p_cell->Deactivate();
            vec_texts.push_back(p_cell->GetText());
        },
    };
    EXPECT_EQ(Run(p_dlg.get(), std::move(vec_steps), kOkId), UBaseDialog::RTN_ID_OK);
    EXPECT_EQ(vec_texts, (std::vector<std::string>{UUnitConverter::GetUnitName(3001), other.strText}));
    EXPECT_TRUE(p_dlg->m_bUnitChanged);
    EXPECT_FALSE(p_dlg->m_bDisplayChanged);
    EXPECT_EQ(Defs()->GetItemById(6201)->GetUserUnit(), other.nValue);
    // The unit is written for each item on its own: 6204 in the next row keeps its unit.
    EXPECT_EQ(Defs()->GetItemById(6204)->GetUserUnit(), 3001);
}

// One run of the attribute dialog: an optional map put in, an optional change of one combo, the
// button, and the map expected back. The change is given as an entry index, and the expected value
// is the same number: entry 8 for key 5 comes back as 5 to 8.
struct AttributeCase
{
    const char* szName;
    bool bSet;
    UMeasDicomAdvancedPropertyDlg::AttributeMap mapIn;
    int nChangeKey; // 0: none
    int nChangeTo;
    int nButton;
    UMeasDicomAdvancedPropertyDlg::AttributeMap mapOut;
};

class AttributeDlgTest : public PropertyDlgTest, public ::testing::WithParamInterface<AttributeCase>
{
};

TEST_P(AttributeDlgTest, FiveKeysComeBackAsChosenOrKept)
{
    const AttributeCase& c = GetParam();
    UMeasDicomAdvancedPropertyDlg dlg(m_pScreen.get());
    for (int32_t n_key = 1; n_key <= UMeasDicomAdvancedPropertyDlg::kAttributeCount; ++n_key)
    {
        auto* p_combo = dynamic_cast<UComboBox*>(dlg.ChildWithId(kFirstComboId + n_key));
        ASSERT_NE(p_combo, nullptr);
        EXPECT_EQ(p_combo->GetCount(), static_cast<int>(UMeasDicomAdvancedPropertyDlg::EntriesOf(n_key).size()));
        // The first entry of every combo is blank and stands for no value, which is why an
        // untouched key comes back as 0.
        EXPECT_STREQ(p_combo->GetString(0), "    ");
        EXPECT_EQ(p_combo->GetCurSel(), 0) << "entry 0 until SetAttributes";
    }
    if (c.bSet)
        dlg.SetAttributes(c.mapIn);
    std::vector<ModalDriver::Step> vec_steps;
    if (c.nChangeKey != 0)
        vec_steps.push_back([&](UBaseDialog* p) {
            dynamic_cast<UComboBox*>(p->ChildWithId(kFirstComboId + c.nChangeKey))->SetCurSel(c.nChangeTo);
        });
    EXPECT_NE(Run(&dlg, std::move(vec_steps), c.nButton), 0u);
    // The map starts with a key that the dialog doesn't know. It must be gone afterwards, so
    // GetAttributes has to replace the content and not merge into it.
    UMeasDicomAdvancedPropertyDlg::AttributeMap map_out{{99, 99}};
    dlg.GetAttributes(map_out);
    EXPECT_EQ(map_out, c.mapOut);
}

using AttrMap = UMeasDicomAdvancedPropertyDlg::AttributeMap;
// In the third case key 3 is changed to entry 2, but Cancel drops that and gives back 2 to 5 and 4
// to 1, with the missing keys filled in as 0. The fourth case starts from the same map and ends
// with OK, so the change of key 5 is kept.
INSTANTIATE_TEST_SUITE_P(
    Table, AttributeDlgTest,
    ::testing::Values(
        AttributeCase{"CancelWithoutSetGivesFiveNones", false, {}, 0, 0, kCancelId,
                      AttrMap{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        AttributeCase{"CancelAfterAnEmptySetGivesFiveNones", true, {}, 0, 0, kCancelId,
                      AttrMap{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        AttributeCase{"CancelAfterSetKeepsTheMapWithMissingKeysAdded", true, AttrMap{{2, 5}, {4, 1}}, 3, 2,
                      kCancelId, AttrMap{{1, 0}, {2, 5}, {3, 0}, {4, 1}, {5, 0}}},
        AttributeCase{"OkGivesTheChosenValues", true, AttrMap{{2, 5}, {4, 1}}, 5, 8, kOkId,
                      AttrMap{{1, 0}, {2, 5}, {3, 0}, {4, 1}, {5, 8}}},
        AttributeCase{"OkWithoutSetGivesTheChoice", false, {}, 1, 2, kOkId,
                      AttrMap{{1, 2}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}}),
    [](const auto& info) { return std::string(info.param.szName); });
} // namespace preset_property

namespace preset_property
{
namespace
{
// The list's text colour for the scope, in every style and in the system
// group the rows read; the old values come back.
class ComboCellFontColour
{
public:
    static constexpr unsigned kColour = 0xFFE0E0E0u;
    ComboCellFontColour()
    {
        for (int n_style = 0; n_style < 3; ++n_style)
        {
            UColorGroup* p_group = UColorRoleLib::Instance()->GetColorGroup(n_style);
            // The old colour is read before it is overwritten, for each style on its own, as the
            // styles may differ.
            m_arrSaved[n_style] = p_group->GetSysColor(UString(kRole));
            p_group->SetSysColor(UString(kRole), kColour);
        }
        // The rows read their colour through the system group, so it is pointed at a group that
        // has just been given the test colour.
        RudevUrudev::SetSysColorGroup(UColorRoleLib::Instance()->GetColorGroup(0));
    }
    ~ComboCellFontColour()
    {
        for (int n_style = 0; n_style < 3; ++n_style)
            UColorRoleLib::Instance()->GetColorGroup(n_style)->SetSysColor(UString(kRole), m_arrSaved[n_style]);
        RudevUrudev::SetSysColorGroup(m_pSavedGroup);
    }
    // A copy would restore the saved values a second time, perhaps in the middle of another
    // object's scope.
    ComboCellFontColour(const ComboCellFontColour&) = delete;
    ComboCellFontColour& operator=(const ComboCellFontColour&) = delete;

private:
    static constexpr const char* kRole = "LISTVIEW_NORMAL_FONT";
    unsigned m_arrSaved[3] = {};
    // Member initialisers run before the constructor body, so this holds the group that was set
    // before the body replaces it.
    UColorGroup* m_pSavedGroup = RudevUrudev::GetSysColorGroup();
};

// One row "Len" and a value cell, painted through the list's delegate on
// the oracle's canvas: the value cell is a combo cell or a plain text cell
// with the text given.
std::vector<uint32_t> PaintValueRow(UFontDescriptor* p_font, bool b_combo, const char* sz_text,
                                    const std::function<void(UMeasComboBoxListCell*)>& edit = {})
{
    UListView view(nullptr, 1, kOracleX, kOracleY, 100, 40, nullptr);
    view.InitBorderThickness(0);
    view.SetTransparentToParent(true);
    view.SetTextFont(p_font);
    // The columns of 40 and 55 fit into the width of 100. The cell is later opened at x 40 with
    // width 55, so these numbers have to be changed together with the Activate calls in the test.
    view.SetCellWidths({40, 55});
    auto* p_row = new UListItem(0, nullptr);
    (new UListCell(p_row))->SetText("Len");
    UMeasComboBoxListCell* p_combo = nullptr;
    if (b_combo)
    {
        p_combo = new UMeasComboBoxListCell(p_row);
        p_combo->AddEntry({"mm", -1, 3002});
        p_combo->AddEntry({"cm", -1, 3001});
        // The cell starts on the second entry, "cm", so choosing entry 0 is a real change to "mm".
        p_combo->InitValue(3001, "cm");
    }
    else
        (new UListCell(p_row))->SetText(sz_text);
    view.InsertItem(p_row);
    // The edit waits until the row is in the list, because the combo box is placed relative to the
    // list.
    if (p_combo != nullptr && edit)
        edit(p_combo);
    UListViewUIDel del;
    return DelegatePaintActual(view, [&](UPainter* p) { del.Paint(p, &view); });
}
} // namespace

// At rest the combo cell is a text cell to the pixel, before and after an
// edit; the texts themselves are drawn (two texts paint apart).
TEST_F(PropertyDlgTest, ComboCellPaintsAsItsTextCellToThePixel)
{
    // The layout keys are set before any list is made. The row height of 16 is also the height
    // with which the test opens the cell.
    m_Keys.Set("ZUF_DefaultListItemHeight", "16");
    m_Keys.Set("ListColumnContentMargin", "3");
    ScopedLargeBufPools pools;
    ScopedGuiFonts fonts;
    ComboCellFontColour colour;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(12), &font));
    const std::vector<uint32_t> plain_cm = PaintValueRow(&font, false, "cm");
    const std::vector<uint32_t> plain_mm = PaintValueRow(&font, false, "mm");
    // Guards the comparisons that follow: if no text were drawn at all, both pictures would be
    // equal and every later check would pass without proving anything.
    ASSERT_NE(plain_cm, plain_mm) << "the value texts must show";
    // The text cell's picture is the reference, and 0 means that no pixel differs.
    EXPECT_EQ(DelegateCompare("combo cell at rest", PaintValueRow(&font, true, nullptr), plain_cm), 0);

    // Chosen "mm" and closed: the text cell of "mm".
    const std::vector<uint32_t> chosen = PaintValueRow(&font, true, nullptr, [](UMeasComboBoxListCell* p_cell) {
        p_cell->Activate(40, 0, 55, 16, nullptr);
        ASSERT_NE(p_cell->GetComboBox(), nullptr);
        p_cell->GetComboBox()->SetCurSel(0);
        UChildMessage mail{UMeasComboBoxListCell::kComboId, UComboBox::MAIL_ITEM_CHOSEN, 0, 0, 0};
        p_cell->HandleChildMessage(&mail);
        // The picture is taken after the cell is closed, so a combo box left behind or a text not
        // taken over would show up as a difference from the plain "mm" cell.
        p_cell->Deactivate();
    });
    EXPECT_EQ(DelegateCompare("combo cell after a choice", chosen, plain_mm), 0);

    // Opened and closed without a choice: the old text.
    const std::vector<uint32_t> left = PaintValueRow(&font, true, nullptr, [](UMeasComboBoxListCell* p_cell) {
        p_cell->Activate(40, 0, 55, 16, nullptr);
        ASSERT_NE(p_cell->GetComboBox(), nullptr);
        p_cell->Deactivate();
    });
    // Nothing was chosen, so the picture has to match "cm", the value given at the start.
    EXPECT_EQ(DelegateCompare("combo cell left open", left, plain_cm), 0);
}
} // namespace preset_property
