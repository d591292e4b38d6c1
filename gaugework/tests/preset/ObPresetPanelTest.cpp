// The OB preset panel over the real OB data interfaces: the two lists and
// the default mark, the button rules over selections, Import of a table
// file the test wrote (the first formula of an item becoming its default,
// a taken name leaving the lists), Export read back, Delete of the default,
// "More OB Items" with none and with one item left, the fetal-weight
// page's change marks, and a path as long as the file dialog gives reaching
// the data interface whole.

#include "ObPresetPanelFixture.h"

#include "UCheckBoxListCell.h"
#include "UFWMeasItemDataInterface.h"
#include "UFGMeasItemDataInterface.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
using ob_model_test::kBPD;
using ob_model_test::kFL;
using ob_model_test::kHC;
using PanelCtrl = UOBPresetPanelPage;

// The text of column 0 on the default formula's row. The other rows show a single space there, as
// the deletion test expects.
const std::string kObPanelMark(1, static_cast<char>(0x19));
// HC joins the growth page without a built-in growth table.
const std::string kObPanelHCRow = "INSERT INTO OB_FGMap VALUES(2,9102,'',1,1);";

// Two growth rows, for days 80 and 180, with the values 20 and 60 between their bounds. Tests that
// only need some valid table share them.
const std::vector<UFGTableItem> kObPanelRows = {{80, 10.0f, 20.0f, 30.0f}, {180, 50.0f, 60.0f, 70.0f}};

// Which of the formula buttons are enabled.
struct ObPanelButtons
{
    // Buttons() and the expected values fill this struct by position, so the order of the fields
    // matters: {false, true, false, false, true} means that only import and browse are enabled.
    bool bDefault;
    bool bImport;
    bool bExport;
    bool bDelete;
    bool bBrowse;
    // Compares all five states at once, so a case also fails when a button it was not thinking of
    // changes.
    bool operator==(const ObPanelButtons&) const = default;
};

// Lets a failed EXPECT_EQ print the states by name. It has to stay in the struct's own namespace
// for the test library to find it.
std::ostream& operator<<(std::ostream& out, const ObPanelButtons& b)
{
    return out << "default " << b.bDefault << " import " << b.bImport << " export " << b.bExport << " delete "
               << b.bDelete << " browse " << b.bBrowse;
}

class ObPresetPanelTest : public ob_panel::ObPanelTestBase
{
protected:
    ObPanelButtons Buttons() const
    {
        // Same order as the fields of ObPanelButtons.
        return {Enabled(PanelCtrl::CTRL_SET_DEFAULT), Enabled(PanelCtrl::CTRL_IMPORT), Enabled(PanelCtrl::CTRL_EXPORT),
                Enabled(PanelCtrl::CTRL_DELETE), Enabled(PanelCtrl::CTRL_BROWSE)};
    }
    // Selects the item row and lets the panel follow as on a click.
    void ChooseItem(int n_row)
    {
        // The row is selected before the mail goes out, because the handler reads the selection
        // that it finds at that moment.
        SelectRow(Items(), n_row);
        PanelMail(m_pPanel, ob_panel::kItemListId, ob_panel::kListSelected);
    }
    // The row counts in the list as last filled. After AddOneTable on the data interface,
    // RefreshFormulaList has to run before the new table has a row to choose.
    void ChooseFormula(int n_row)
    {
        SelectRow(Formulas(), n_row);
        PanelMail(m_pPanel, ob_panel::kFormulaListId, ob_panel::kListSelected);
    }
    // Returns only after the button's handler has finished, including the dialogs it opens.
    // ChooseFile and m_Boxes.Answer therefore come before the click.
    void Click(PanelCtrl::Ctrl e_ctrl) { PanelMail(m_pPanel, ob_panel::kCtrlBaseId + e_ctrl, ob_panel::kButtonClicked); }
    // A growth table file of HC named "Mine", written through a model of its
    // own.
    std::string WriteHCTable(const std::string& str_file)
    {
        // A separate data interface keeps the table out of the panel's own data, so the panel can
        // get to know it only by importing the file.
        UFGMeasItemDataInterface writer;
        writer.AddOneTable(NewFGTable(kHC, "OB.HC_Writer", "Mine", kObPanelRows));
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(writer.ExportTable(kHC, "OB.HC_Writer", str_file.c_str()));
        return str_file;
    }
    // Finds the row by the measurement id kept as item data. The result is -1 when the item is not
    // listed.
    int32_t RowOfItem(int32_t n_item) const
    {
        for (int i = 0; i < Items()->GetCount(); ++i)
            if (Items()->GetItemData(i) == n_item)
                return i;
        return -1;
    }
};
} // namespace

// BPD is the first stored growth item, so MakePanel leaves it selected with its single built-in
// formula, which is also the default.
TEST_F(ObPresetPanelTest, ListsShowTheItemsAndTheDefaultMark)
{
    StartOb();
    MakePanel<UFGMeasItemDataInterface>();
    // One column here; the fetal-weight page has two, the first of them holding a check box.
    EXPECT_EQ(m_pPanel->GetItemColumnCount(), 1);
    ASSERT_EQ(Items()->GetCount(), 2);
    EXPECT_EQ(Items()->GetItemData(0), kBPD);
    EXPECT_STREQ(Items()->GetString(0, 0), "BPD");
    EXPECT_EQ(Items()->GetItemData(1), kFL);
    // The delete-item button never shows.
    EXPECT_FALSE(m_pPanel->GetCtrl(PanelCtrl::CTRL_DELETE_ITEM)->GetCanBeVisible());
    EXPECT_TRUE(m_pPanel->GetCtrl(PanelCtrl::CTRL_ADD_ITEM)->GetCanBeVisible());
    EXPECT_EQ(FormulaTexts(0), std::vector<std::string>{kObPanelMark});
    EXPECT_EQ(FormulaTexts(1), std::vector<std::string>{"Hadlock"});
    EXPECT_STREQ(m_pPanel->GetSelectedFormulaId(), ob_model_test::kBPDHadlock);

    // FL has no growth table: nothing to choose, nothing to export.
    ChooseItem(1);
    // FL is selected and its formula list is empty, so the buttons that act on a formula go off,
    // while import, which needs only an item with room, stays on.
    EXPECT_EQ(m_pPanel->GetSelectedMeasItemId(), kFL);
    EXPECT_EQ(Formulas()->GetCount(), 0);
    EXPECT_FALSE(Enabled(PanelCtrl::CTRL_SET_DEFAULT));
    EXPECT_FALSE(Enabled(PanelCtrl::CTRL_EXPORT));
    EXPECT_FALSE(Enabled(PanelCtrl::CTRL_BROWSE));
    EXPECT_TRUE(Enabled(PanelCtrl::CTRL_IMPORT));
}

// Runs a table of selections against the five buttons, then tests the limit on the number of
// formulas. The cases share one panel and run in order, so each starts from the selection and list
// mode the one before it left.
TEST_F(ObPresetPanelTest, ButtonRulesFollowTheSelections)
{
    StartOb();
    UFGMeasItemDataInterface* p_data = MakePanel<UFGMeasItemDataInterface>();
    // With the built-in table these two make rows 0 to 2: Hadlock, which is the default, then Mine
    // and Yours. The cases below rely on those row numbers.
    p_data->AddOneTable(NewFGTable(kBPD, "OB.BPD_Mine", "Mine", kObPanelRows));
    p_data->AddOneTable(NewFGTable(kBPD, "OB.BPD_Yours", "Yours", kObPanelRows));
    m_pPanel->RefreshFormulaList();
    ASSERT_EQ(FormulaTexts(1), (std::vector<std::string>{"Hadlock", "Mine", "Yours"}));

    const struct
    {
        // Read together, the cases show the rules: setting a default and exporting need exactly
        // one formula, deleting needs custom tables, browsing needs a selected formula, and
        // importing needs a selected item.
        const char* szCase;
        std::function<void()> select;
        ObPanelButtons expected;
    } cases[] = {
        {"the standard default", [&] { ChooseFormula(0); }, {false, true, false, false, true}},
        {"a custom table", [&] { ChooseFormula(1); }, {true, true, true, true, true}},
        {"no formula",
         [&] {
             // Clears the selection first and then sends the mail for a click on no row, so that
             // the panel updates its buttons from an empty selection.
             Formulas()->SetAllSelected(false);
             PanelMail(m_pPanel, ob_panel::kFormulaListId, ob_panel::kListClickNothing);
         },
         {false, true, false, false, false}},
        {"two custom tables",
         [&] {
             // The list must allow several rows before the second SetSelected call, or the two
             // selections could not stand together.
             Formulas()->SetSelectionMode(UListView::MULTI_SELECT);
             Formulas()->SetSelected(1, true);
             Formulas()->SetSelected(2, true);
             m_pPanel->UpdateButtonState();
         },
         {false, true, false, true, true}},
        {"no item",
         [&] {
             // Puts back the single selection mode that the case before changed. Formula row 1
             // stays selected while no item is, and only browse remains enabled.
             Formulas()->SetSelectionMode(UListView::SINGLE_SELECT);
             SelectRow(Formulas(), 1);
             Items()->SetAllSelected(false);
             m_pPanel->UpdateButtonState();
         },
         {false, false, false, false, true}},
    };
    for (const auto& c : cases)
    {
        c.select();
        EXPECT_EQ(Buttons(), c.expected) << c.szCase;
    }

    // Twenty rows take no further import; nineteen do.
    ChooseItem(0);
    // The three tables from above and these 16 make 19 rows. Skipping the first three characters
    // of the id drops "OB.", so "OB.BPD_T0" gets the name "BPD_T0" and no two names are equal.
    for (int i = 0; i < 16; ++i)
    {
        const std::string str_id = "OB.BPD_T" + std::to_string(i);
        p_data->AddOneTable(NewFGTable(kBPD, str_id.c_str(), str_id.c_str() + 3, kObPanelRows));
    }
    m_pPanel->RefreshFormulaList();
    ChooseFormula(1);
    ASSERT_EQ(Formulas()->GetCount(), 19);
    EXPECT_TRUE(Enabled(PanelCtrl::CTRL_IMPORT));
    // The twentieth row. It goes in through the data interface, as the test is after the button
    // state and not the import itself.
    p_data->AddOneTable(NewFGTable(kBPD, "OB.BPD_Last", "Last", kObPanelRows));
    m_pPanel->RefreshFormulaList();
    m_pPanel->UpdateButtonState();
    ASSERT_EQ(Formulas()->GetCount(), 20);
    EXPECT_FALSE(Enabled(PanelCtrl::CTRL_IMPORT));
    // Deleting stays possible at the limit, which is how a full list gets room again.
    EXPECT_TRUE(Enabled(PanelCtrl::CTRL_DELETE));
}

// Three imports through the same button: a good file, the same file again, and a missing one. Each
// Take hands over the boxes shown since the last, so each check sees those of its own step.
TEST_F(ObPresetPanelTest, ImportMakesTheFirstFormulaTheDefaultAndRefusesATakenName)
{
    StartOb(std::string(ob_panel::ObPanelRows()) + kObPanelHCRow);
    UFGMeasItemDataInterface* p_data = MakePanel<UFGMeasItemDataInterface>();
    // Lands in the folder behind drive E, where the file dialog starts.
    WriteHCTable(m_strE + "/mine.csv");
    const int n_hc = RowOfItem(kHC);
    ASSERT_GE(n_hc, 0);
    ChooseItem(n_hc);
    EXPECT_EQ(Formulas()->GetCount(), 0);
    EXPECT_TRUE(Enabled(PanelCtrl::CTRL_IMPORT));
    // Cleared so that the flag found set after the import can only come from the import.
    p_data->SetDefaultChangeFlag(false);

    ChooseFile("mine.csv");
    Click(PanelCtrl::CTRL_IMPORT);
    EXPECT_EQ(m_Boxes.Take(), std::vector<std::string>{});
    ASSERT_EQ(FormulaTexts(1), std::vector<std::string>{"Mine"});
    EXPECT_EQ(FormulaTexts(0), std::vector<std::string>{kObPanelMark});
    // The id is formed anew from the item, the growth kind and the name in the file. The id used
    // by the writer, "OB.HC_Writer", does not come back.
    const std::string str_id = "OB.HC_FG_Mine";
    EXPECT_STREQ(m_pPanel->GetSelectedFormulaId(), str_id.c_str());
    EXPECT_STREQ(p_data->GetDefaultFormulaId(kHC), str_id.c_str());
    EXPECT_TRUE(p_data->IsDefaultChanged());
    EXPECT_TRUE(p_data->IsCustomTableChanged());
    ASSERT_NE(p_data->GetOneCustomObTable(kHC, str_id.c_str()), nullptr);

    // The same file again: the name is taken, the lists stay.
    ChooseFile("mine.csv");
    Click(PanelCtrl::CTRL_IMPORT);
    EXPECT_EQ(m_Boxes.Take(), std::vector<std::string>{"message|Existed the same name formula!|Warning"});
    EXPECT_EQ(FormulaTexts(1), std::vector<std::string>{"Mine"});
    // Still one table: the refused import added nothing to the data either, not just nothing to
    // the list.
    EXPECT_EQ(p_data->GetCustomTables().size(), 1u);

    // A file that is not there: the file error, nothing imported.
    ChooseFile("gone.csv");
    Click(PanelCtrl::CTRL_IMPORT);
    const std::vector<std::string> vec_boxes = m_Boxes.Take();
    ASSERT_EQ(vec_boxes.size(), 1u);
    // Position 0 means that the entry starts with "error|". The message after it is printed on
    // failure but not compared.
    EXPECT_EQ(vec_boxes[0].rfind("error|", 0), 0u) << vec_boxes[0];
    EXPECT_EQ(p_data->GetCustomTables().size(), 1u);
}

TEST_F(ObPresetPanelTest, ExportWritesTheSelectedTable)
{
    StartOb();
    UFGMeasItemDataInterface* p_data = MakePanel<UFGMeasItemDataInterface>();
    p_data->AddOneTable(NewFGTable(kBPD, "OB.BPD_Mine", "Mine", kObPanelRows));
    // Other has different days and values from Mine, so an export of the wrong row would show in
    // the comparison below.
    p_data->AddOneTable(NewFGTable(kBPD, "OB.BPD_Other", "Other", {{90, 12.0f, 22.0f, 32.0f}, {200, 55.0f, 66.0f, 77.0f}}));
    m_pPanel->RefreshFormulaList();
    // The rows are Hadlock, Mine and Other, so row 2 is the second custom table. Neither the first
    // row nor the default would do, because the test must show that the selection decides.
    ChooseFormula(2);
    ASSERT_TRUE(Enabled(PanelCtrl::CTRL_EXPORT));

    ChooseFile("out");
    Click(PanelCtrl::CTRL_EXPORT);
    // The dialog adds the filter's extension in its own case.
    const std::string str_out = m_strE + "/out.CSV";

    ASSERT_TRUE(std::filesystem::is_regular_file(str_out));
    // The reference copy is written by the data interface itself, under a host path that does not
    // pass through the dialog.
    const std::string str_direct = m_Ob.HostFile("direct.csv");
    ASSERT_TRUE(p_data->ExportTable(kBPD, "OB.BPD_Other", str_direct.c_str()));
    // FileText returns an empty string for a file it cannot open, and two of those would compare
    // equal.
    EXPECT_FALSE(FileText(str_out).empty());
    EXPECT_EQ(FileText(str_out), FileText(str_direct));

    // Read back: the exported file imports as the table it came from.
    UFGMeasItemDataInterface reader;
    // A fresh data interface, so what it holds can only come from the file. ImportTable returns
    // the new table's id, or null on failure.
    const char* sz_id = reader.ImportTable(kBPD, str_out.c_str());
    ASSERT_NE(sz_id, nullptr);
    const UCustomObTable* p_read = reader.GetOneCustomObTable(kBPD, sz_id);
    ASSERT_NE(p_read, nullptr);
    EXPECT_STREQ(p_read->GetAuthorName(), "Other");
    const UObTable* p_rows = p_read->GetTable(UObTableItem::FG_TABLE, -1);
    ASSERT_NE(p_rows, nullptr);
    ASSERT_EQ(p_rows->GetNumofTableItem(), 2);
    // Index 1 is the second row, {200, 55, 66, 77}: day 200 and the middle value 66.
    EXPECT_EQ(p_rows->GetGA(1), 200);
    EXPECT_FLOAT_EQ(p_rows->GetMeasValue(1), 66.0f);
    EXPECT_TRUE(m_Boxes.Take().empty());
}

TEST_F(ObPresetPanelTest, DeletingTheDefaultPassesItToTheFirstRemaining)
{
    StartOb(std::string(ob_panel::ObPanelRows()) + kObPanelHCRow);
    UFGMeasItemDataInterface* p_data = MakePanel<UFGMeasItemDataInterface>();
    p_data->AddOneTable(NewFGTable(kHC, "OB.HC_A", "A", kObPanelRows));
    p_data->AddOneTable(NewFGTable(kHC, "OB.HC_B", "B", kObPanelRows));
    // Set before the item is chosen, so that the formula list is filled with A already marked as
    // the default.
    p_data->SetDefaultFormulaId(kHC, "OB.HC_A", false);
    ChooseItem(RowOfItem(kHC));
    ASSERT_EQ(FormulaTexts(0), (std::vector<std::string>{kObPanelMark, " "}));
    ChooseFormula(0);

    // No: nothing goes.
    m_Boxes.Answer(false);
    Click(PanelCtrl::CTRL_DELETE);
    EXPECT_EQ(m_Boxes.Take(), std::vector<std::string>{"confirm|Are you sure you want to delete selected items?|"
                                                       "Confirm|Yes#01|No#01"});
    EXPECT_EQ(Formulas()->GetCount(), 2);

    m_Boxes.Answer(true);
    Click(PanelCtrl::CTRL_DELETE);
    // Takes the confirmation out of the record, so that it does not turn up in a later check.
    m_Boxes.Take();
    EXPECT_EQ(FormulaTexts(1), std::vector<std::string>{"B"});
    EXPECT_EQ(FormulaTexts(0), std::vector<std::string>{kObPanelMark});
    EXPECT_STREQ(p_data->GetDefaultFormulaId(kHC), "OB.HC_B");
    // The data interface keeps the ids of removed tables, so the deletion is recorded there and
    // not just gone from the list.
    EXPECT_EQ(p_data->GetDeletedTableAuthorIds(), std::vector<std::string>{"OB.HC_A"});
    EXPECT_TRUE(p_data->IsCustomTableChanged());

    // A standard formula is never removed, even when asked.
    ChooseItem(RowOfItem(kBPD));
    ChooseFormula(0);
    m_Boxes.Answer(true);
    // Calls the panel directly because the Delete button is disabled for a standard formula. The
    // formula must survive even when the button does not stand in the way.
    m_pPanel->OnDeleteFormula();
    m_Boxes.Take();
    EXPECT_EQ(FormulaTexts(1), std::vector<std::string>{"Hadlock"});
    EXPECT_STREQ(p_data->GetDefaultFormulaId(kBPD), ob_model_test::kBPDHadlock);
}

TEST_F(ObPresetPanelTest, MoreOBItemsWithNoneLeftOpensNothing)
{
    StartOb();
    UFGMeasItemDataInterface* p_data = MakePanel<UFGMeasItemDataInterface>();
    UOBPresetDataInterface::ItemList vec_remained;
    // The remaining items are collected into a list of their own, so adding them one by one does
    // not disturb the loop.
    p_data->GetRemainedMeasItemsInfo(vec_remained);
    for (const Ob_Formula_Item& item : vec_remained)
        ASSERT_TRUE(p_data->AddNewMeasItemById(item.nMeasId));
    m_pPanel->RefreshMeasItemList();
    const int n_rows = Items()->GetCount();
    // No dialog step is queued, since no dialog is expected. The checks below confirm that none
    // ended, no box was shown and no row was added.
    Click(PanelCtrl::CTRL_ADD_ITEM);
    EXPECT_TRUE(m_Driver.Ended().empty());
    EXPECT_TRUE(m_Boxes.Take().empty());
    EXPECT_EQ(Items()->GetCount(), n_rows);
}

// Leaves exactly one item to offer, so that the dialog's content and the item added can be
// foretold. The click then leads through three stages: the item dialog, the formula question and
// the file dialog.
TEST_F(ObPresetPanelTest, MoreOBItemsAddsTheChosenItemAndOffersAnImport)
{
    StartOb();
    UFGMeasItemDataInterface* p_data = MakePanel<UFGMeasItemDataInterface>();
    UOBPresetDataInterface::ItemList vec_remained;
    p_data->GetRemainedMeasItemsInfo(vec_remained);
    ASSERT_FALSE(vec_remained.empty());
    // All but the last one join first.
    for (size_t i = 0; i + 1 < vec_remained.size(); ++i)
        ASSERT_TRUE(p_data->AddNewMeasItemById(vec_remained[i].nMeasId));
    const int32_t n_last = vec_remained.back().nMeasId;
    m_pPanel->RefreshMeasItemList();

    // Filled by the step below while the dialog is open and compared after the click, when the
    // dialog has been closed.
    std::vector<int64_t> vec_offered;
    m_Driver
        .Then([&](UBaseDialog* d) {
            auto* p_dlg = dynamic_cast<UOBPresetAddMeasItemDlg*>(d);
            ASSERT_NE(p_dlg, nullptr);
            for (int i = 0; i < p_dlg->GetItemListView()->GetCount(); ++i)
                vec_offered.push_back(p_dlg->GetItemListView()->GetItemData(i));
            // The step selects no row itself. OK is enabled all the same, and pressing it adds the
            // one item on offer.
            EXPECT_FALSE(p_dlg->GetOkButton()->IsDisabled());
        })
        .Then(ModalDriver::Press(ob_panel::kAddOkId));
    // Yes to the formula question: the import dialog opens, and is left.
    m_Boxes.Answer(true);
    // The file dialog is the second one the driver meets. Cancelling it leaves the new item in
    // place without a formula.
    m_Driver.Then([](UBaseDialog* d) { EXPECT_NE(dynamic_cast<UFileDialog*>(d), nullptr); })
        .Then(ModalDriver::Press(kCancelButton));
    Click(PanelCtrl::CTRL_ADD_ITEM);
    EXPECT_EQ(vec_offered, std::vector<int64_t>{n_last});
    // The item dialog and the file dialog; the question in between is counted by m_Boxes and not
    // by the driver.
    EXPECT_EQ(m_Driver.Ended().size(), 2u);
    EXPECT_EQ(m_Boxes.Take(),
              std::vector<std::string>{"confirm|Do you want to add a formula for the item?|Confirm|Yes#01|No#01"});
    ASSERT_GT(Items()->GetCount(), 0);
    // The new item is expected at the end of the list, selected, and at the end of the data
    // interface's own items as well.
    EXPECT_EQ(Items()->GetItemData(Items()->GetCount() - 1), n_last);
    EXPECT_EQ(m_pPanel->GetSelectedMeasItemId(), n_last);
    UOBPresetDataInterface::ItemList vec_items;
    p_data->GetMeasItemsInfo(vec_items);
    EXPECT_EQ(vec_items.back().nMeasId, n_last);
}

TEST_F(ObPresetPanelTest, FetalWeightChecksAndCombosMarkTheDataChanged)
{
    // The weight items need the extra definitions, which the other tests do without.
    StartOb(ob_panel::ObPanelRows(), ob_panel::ObFetalWeightDefinitions());
    UFWMeasItemDataInterface* p_data = MakePanel<UFWMeasItemDataInterface>();
    // MakePanel does not fill the parameter combos, so this test does it before reading their
    // counts and selections.
    m_pPanel->InitFWParamComboBoxes();
    EXPECT_EQ(m_pPanel->GetItemColumnCount(), 2);
    ASSERT_GT(Items()->GetCount(), 0);
    EXPECT_NE(dynamic_cast<UCheckBoxListCell*>(Items()->GetCell(0, 0)), nullptr);
    EXPECT_EQ(m_pPanel->GetCombo(PanelCtrl::CTRL_EFWGP)->GetCount(), 4);
    EXPECT_EQ(m_pPanel->GetCombo(PanelCtrl::CTRL_EFWGP)->GetCurSel(), p_data->GetFwGpFormula());
    EXPECT_EQ(m_pPanel->GetCombo(PanelCtrl::CTRL_FW_UNIT)->GetCurSel(), p_data->GetFwUnitMode());

    // Resets all three change marks, so that each step has to set them again by itself.
    auto clear = [&] {
        p_data->SetDefaultChangeFlag(false);
        p_data->SetCustomTableChangeFlag(false);
        p_data->SetOBDataChangeFlag(false);
    };
    auto all_set = [&] { return p_data->IsDefaultChanged() && p_data->IsCustomTableChanged() && p_data->IsOBDataChanged(); };
    clear();
    // A display check box of a row asks the panel.
    UChildMessage request{ob_panel::kItemListId, PanelCtrl::kMailCheckChanged, 0, 0, 0};
    // The row's check box goes through HandleChildRequest and not through PanelMail, as it is a
    // cell of the list and has no widget id of its own here.
    m_pPanel->HandleChildRequest(&request);
    EXPECT_TRUE(all_set());
    for (PanelCtrl::Ctrl e_ctrl : {PanelCtrl::CTRL_EFWGP, PanelCtrl::CTRL_EFWGP_TYPE})
    {
        clear();
        PanelMail(m_pPanel, ob_panel::kCtrlBaseId + e_ctrl, PanelCtrl::kMailComboChanged);
        EXPECT_TRUE(all_set()) << e_ctrl;
    }
}

// The combo runs the same handler as in the fetal-weight test, but over growth data, where it must
// leave the marks alone.
TEST_F(ObPresetPanelTest, GrowthPercentileCombosMarkNothingOnOtherPages)
{
    StartOb();
    UFGMeasItemDataInterface* p_data = MakePanel<UFGMeasItemDataInterface>();
    p_data->SetDefaultChangeFlag(false);
    p_data->SetCustomTableChangeFlag(false);
    PanelMail(m_pPanel, ob_panel::kCtrlBaseId + PanelCtrl::CTRL_EFWGP, PanelCtrl::kMailComboChanged);
    EXPECT_FALSE(p_data->IsOBDataChanged());
    // The GA cycle box and the display checks do.
    PanelMail(m_pPanel, ob_panel::kCtrlBaseId + PanelCtrl::CTRL_GA_CYCLE, PanelCtrl::kMailRadioChanged);
    EXPECT_TRUE(p_data->IsOBDataChanged());
    p_data->SetDefaultChangeFlag(false);
    p_data->SetCustomTableChangeFlag(false);
    PanelMail(m_pPanel, ob_panel::kCtrlBaseId + PanelCtrl::CTRL_EDD_DISPLAY, PanelCtrl::kMailCheckChanged);
    // The OB data mark was not reset after the cycle step, so it would prove nothing here. The
    // default mark was, and shows that the check box did its work.
    EXPECT_TRUE(p_data->IsDefaultChanged());
}

// Builds a folder chain that brings the path up to the dialog's limit, walks the dialog down it
// folder by folder, and imports a file at the end. A path cut short on the way would make the
// import fail.
TEST_F(ObPresetPanelTest, ALongImportPathReachesTheDataInterfaceWhole)
{
    StartOb(std::string(ob_panel::ObPanelRows()) + kObPanelHCRow);
    UFGMeasItemDataInterface* p_data = MakePanel<UFGMeasItemDataInterface>();
    // Folders under E until the dialog's path is as long as it allows; the
    // local form of the path is longer still.
    const std::string str_name = "mine.csv";
    // Each folder is named with one repeated letter, a for the first, b for the next, so a step
    // cannot mistake one level for another.
    std::vector<std::string> vec_folders;
    std::string str_drive = "E:";
    for (;;)
    {
        // What the dialog still takes: "\\" and a folder, then "\\", the name
        // and its margin.
        const int n_room = UMAXPATH - 3 - static_cast<int>(str_name.size()) - static_cast<int>(str_drive.size()) - 1;
        // While more than 40 characters are left, each round uses 41, the separator and a
        // 40-letter name. The last folder takes what remains, so the finished path ends two or
        // three characters below UMAXPATH.
        if (n_room <= 0)
            break;
        vec_folders.emplace_back(static_cast<size_t>(std::min(n_room, 40)),
                                 static_cast<char>('a' + vec_folders.size()));
        str_drive += "\\" + vec_folders.back();
    }
    // The same folders in the host's form, with m_strE in place of the drive.
    std::string str_local = m_strE;
    for (const std::string& str_folder : vec_folders)
        str_local += "/" + str_folder;
    std::filesystem::create_directories(str_local);
    const std::string str_full = str_drive + "\\" + str_name;
    // Written near the top, then moved down: the writer's own path is short.
    WriteHCTable(m_strE + "/stage.csv");
    std::filesystem::rename(m_strE + "/stage.csv", str_local + "/" + str_name);
    ASSERT_TRUE(std::filesystem::is_regular_file(str_local + "/" + str_name));
    // Guards the test itself: with short paths the import would succeed without showing anything
    // about long ones.
    ASSERT_GT(str_full.size(), 245u);
    ASSERT_GT(str_local.size() + 1 + str_name.size(), 254u);

    ChooseItem(RowOfItem(kHC));
    // The user opens one folder after the other, then names the file.
    for (const std::string& str_folder : vec_folders)
        m_Driver.Then([str_folder](UBaseDialog* d) {
            // One step for each folder. It finds the folder's row by name, selects it and passes
            // the dialog the mail of a confirmed item, after which the next step looks for the
            // next folder.
            auto* p_dialog = dynamic_cast<UFileDialog*>(d);
            ASSERT_NE(p_dialog, nullptr);
            UListView* p_folders = p_dialog->GetFolderList();
            // Stays -1 if the folder is not listed, which the check after the loop reports with
            // the folder's name.
            int n_row = -1;
            for (int i = 0; i < p_folders->GetCount(); ++i)
                if (p_folders->GetString(0, i) != nullptr && str_folder == p_folders->GetString(0, i))
                    n_row = i;
            ASSERT_GE(n_row, 0) << str_folder;
            p_folders->SetSelected(n_row, true);
            UChildMessage mail{p_folders->GetId(), UListView::MAIL_ITEM_CONFIRMED, 0, 0, 0};
            p_dialog->OnChildFolderList(&mail);
        });
    std::string str_seen;
    // Queued after the folder steps and before those of ChooseFile, so it notes the path at the
    // moment all folders are open.
    m_Driver.Then([&](UBaseDialog* d) { str_seen = dynamic_cast<UFileDialog*>(d)->GetCurPath(); });
    ChooseFile(str_name);
    Click(PanelCtrl::CTRL_IMPORT);
    // Tells a path lost in the dialog apart from one lost on the way to the data interface, which
    // the later checks cover.
    EXPECT_EQ(str_seen, str_drive);
    EXPECT_TRUE(m_Boxes.Take().empty());
    EXPECT_EQ(FormulaTexts(1), std::vector<std::string>{"Mine"});
    EXPECT_NE(p_data->GetOneCustomObTable(kHC, "OB.HC_FG_Mine"), nullptr);
}

TEST_F(ObPresetPanelTest, BrowseShowsTheSelectedTableAndOnlyOkMarksTheDataChanged)
{
    StartOb();
    UFGMeasItemDataInterface* p_data = MakePanel<UFGMeasItemDataInterface>();
    // MakePanel has already selected BPD's built-in table, and browsing shows the selected one, so
    // the test makes no choice of its own.
    ASSERT_STREQ(m_pPanel->GetSelectedFormulaId(), ob_model_test::kBPDHadlock);
    auto clear = [&] {
        p_data->SetDefaultChangeFlag(false);
        p_data->SetCustomTableChangeFlag(false);
        p_data->SetOBDataChangeFlag(false);
    };
    // Cancel comes first and must leave the marks clear; OK follows on the same data and must set
    // them.
    const struct
    {
        int nButton;
        bool bMarked;
    } cases[] = {{ob_panel::kTableCancelId, false}, {ob_panel::kTableOkId, true}};
    for (const auto& c : cases)
    {
        clear();
        // Starts at a value that no list can have, so a dialog that did not open fails the check
        // for two rows.
        int n_rows = -1;
        std::string str_item;
        m_Driver
            .Then([&](UBaseDialog* d) {
                auto* p_dlg = dynamic_cast<UOBTableDlg*>(d);
                ASSERT_NE(p_dlg, nullptr);
                n_rows = p_dlg->GetTableList()->GetCount();
                str_item = p_dlg->GetTableData().strItemCaption;
            })
            .Then(ModalDriver::Press(c.nButton));
        Click(PanelCtrl::CTRL_BROWSE);
        EXPECT_EQ(n_rows, 2) << c.nButton;
        EXPECT_EQ(str_item, "BPD") << c.nButton;
        EXPECT_EQ(p_data->IsOBDataChanged(), c.bMarked) << c.nButton;
        EXPECT_EQ(p_data->IsDefaultChanged(), c.bMarked) << c.nButton;
    }
    // One table dialog for each case, so neither click opened a second one.
    EXPECT_EQ(m_Driver.Ended().size(), 2u);
}

TEST_F(ObPresetPanelTest, ExportToADiscDriveGoesToDriveDAndWithoutItNowhere)
{
    StartOb();
    UFGMeasItemDataInterface* p_data = MakePanel<UFGMeasItemDataInterface>();
    p_data->AddOneTable(NewFGTable(kBPD, "OB.BPD_Burn", "Burn", kObPanelRows));
    m_pPanel->RefreshFormulaList();
    ChooseFormula(1);
    // D is mapped as a hard disk and F as a recordable disc, and the dialog is then pointed at F.
    // The host folders are kept to see where the file really lands.
    const std::string str_d = m_Drives.Map('D', MEDIUM_HARD_DISK);
    const std::string str_f = m_Drives.Map('F', MEDIUM_CDR);
    MappedDrives::SetDefaultPath("F:\\");
    MappedDrives::SetInitPath("F:\\");

    ChooseFile("burn");
    Click(PanelCtrl::CTRL_EXPORT);
    EXPECT_TRUE(m_Boxes.Take().empty());
    // The name was confirmed on F, but the file has to be on D, with the extension added by the
    // dialog, and the folder behind F has to stay empty.
    EXPECT_TRUE(std::filesystem::is_regular_file(str_d + "/burn.CSV"));
    EXPECT_TRUE(std::filesystem::is_empty(str_f));

    // Without a drive D the export is refused: no file by that name appears
    // anywhere, the working folder included.
    m_Drives.Unmap('D');
    ChooseFile("again");
    Click(PanelCtrl::CTRL_EXPORT);
    const std::vector<std::string> vec_boxes = m_Boxes.Take();
    ASSERT_EQ(vec_boxes.size(), 1u);
    EXPECT_EQ(vec_boxes[0].rfind("error|", 0), 0u) << vec_boxes[0];
    // Where a backslash is an ordinary character in file names, this string names a single file in
    // the working folder, which a path passed on unmapped would have created.
    EXPECT_FALSE(std::filesystem::exists("d:\\again.CSV"));
    EXPECT_FALSE(std::filesystem::exists(str_d + "/again.CSV"));
    EXPECT_TRUE(std::filesystem::is_empty(str_f));
}
