// The custom measurement wizard's calculation page over the preset tree
// tests' service and screen: the calculator keys, the browser of views,
// item kinds, items and results with what it leaves out, the variables a
// double click types, the formula verdicts, the calculation it creates (its
// formula computed and kept over a save and a reload) and the edit of a
// custom calculation, driven modally where the wizard runs.

#include "CustomWizardForms.h"
#include "ModalDriver.h"
#include "PresetFormFixture.h"
#include "PresetTreeFixture.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCalculator.h"
#include "UComboBox.h"
#include "UCustomMeasAddCalcPanel.h"
#include "UCustomMeasDataInterface.h"
#include "UEditText.h"
#include "UGroupBox.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasComboBoxListCell.h"
#include "UMeasDefManagerEx.h"
#include "UMeasStudyDBService.h"
#include "UUnitConverter.h"
#include "UVarTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;
using namespace wizard_form;
using CalcPage = UCustomMeasAddCalcPanel;

// Child ids of the test form's widgets. CalcRows gives them to the widgets and binds the page's
// handlers to them. The calculator keys are numbered upwards from kFirstKeyId, so with 32 keys
// they fill 0x7E20 to 0x7E3F; a new widget's id must stay outside that range and differ from the
// ids above it.
constexpr int kCheckId = 0x7E01;
constexpr int kCalcNameId = 0x7E02;
constexpr int kFormulaId = 0x7E03;
constexpr int kCalcUnitId = 0x7E04;
constexpr int kCalcRegionId = 0x7E05;
constexpr int kCalcItemListId = 0x7E06;
constexpr int kResultListId = 0x7E07;
constexpr int kViewTypeId = 0x7E08;
constexpr int kItemTypeId = 0x7E09;
constexpr int kCalcAdvancedId = 0x7E0A;
constexpr int kFirstKeyId = 0x7E20;
// Message numbers that CalcRows pairs with a child id when it binds a handler. The tests mostly
// call the handlers directly, so these numbers matter to the form's wiring and not to the checks.
constexpr int kTextChanged = 0x1002012;
constexpr int kSelectionChanged = 0x100200C;
constexpr int kItemSelected = 0x100200A;
constexpr int kDoubleClick = 0x100202B;
// Both values must agree with kCalcRows: study 2901 is the one package 9 uses for its first view,
// and 9 is also the region written as '1=9' in the op and item rows.
constexpr int32_t kCalcParentStudy = 2901;
constexpr int32_t kRegion = 9;

// The key's child id in the form below.
int KeyId(const char* sz_widget)
{
    // The id comes from the key's place in CalcKeys, the same numbering CalcRows uses for its
    // buttons; the two loops must change together. The entry at index 2, for example, has id
    // 0x7E22. A name that is no key gives -1, which no widget of the form has.
    int n_count = 0;
    const CalcPage::CalcKey* p_keys = CalcPage::CalcKeys(n_count);
    for (int i = 0; i < n_count; ++i)
        if (std::string(p_keys[i].szWidget) == sz_widget)
            return kFirstKeyId + i;
    return -1;
}

// Builds the form table for the calculation page: for each widget its kind, the name the page
// finds it by, its caption, its id, the wiring of its handler and, for Kind::Made, a function that
// makes it. An empty wiring means the widget sends the page nothing.
std::vector<Row<CalcPage>> CalcRows()
{
    // These helpers return functions that run after CalcRows has returned, when the form is built,
    // so they hold the id by value. The widget is made with the page as its parent.
    auto combo = [](int n_id) {
        return [n_id](CalcPage* p) -> UGraphObject* { return new UComboBox(p, n_id, 10, 10, 300, 30, nullptr); };
    };
    auto list = [](int n_id) {
        return [n_id](CalcPage* p) -> UGraphObject* { return new UListView(p, n_id, 10, 100, 400, 300, nullptr); };
    };
    // The second argument, the widget itself, is left unused because the handler is registered on
    // the page under the child's id. The captures are copies for the same reason as above.
    auto on = [](int n_id, int n_msg, bool (CalcPage::*handler)(UChildMessage*)) {
        return [=](CalcPage* p, UGraphObject*) { p->AppendChildMsgHandler(n_id, n_msg, handler); };
    };
    std::vector<Row<CalcPage>> rows = {
        {Kind::Button, "Check", "Verify#01", kCheckId, on(kCheckId, UWidget::MAIL_BUTTON_CLICKED, &CalcPage::OnVerify)},
        {Kind::Edit, "CalculateName", nullptr, kCalcNameId, {}},
        {Kind::Edit, "FormularStr", nullptr, kFormulaId, on(kFormulaId, kTextChanged, &CalcPage::OnFormulaChanged)},
        {Kind::Made, "UnitCbx", nullptr, kCalcUnitId, {}, combo(kCalcUnitId)},
        {Kind::Made, "AppRegionCbBx", nullptr, kCalcRegionId,
         on(kCalcRegionId, kSelectionChanged, &CalcPage::OnRegionChanged), combo(kCalcRegionId)},
        {Kind::Made, "MeasItemListView", nullptr, kCalcItemListId,
         on(kCalcItemListId, kItemSelected, &CalcPage::OnItemSelected), list(kCalcItemListId)},
        {Kind::Made, "MeasResultListView", nullptr, kResultListId,
         on(kResultListId, kDoubleClick, &CalcPage::OnResultDoubleClick), list(kResultListId)},
        {Kind::Made, "ViewTypeCbx", nullptr, kViewTypeId,
         on(kViewTypeId, kSelectionChanged, &CalcPage::OnViewTypeChanged), combo(kViewTypeId)},
        {Kind::Made, "ItemTypeCbx", nullptr, kItemTypeId,
         on(kItemTypeId, kSelectionChanged, &CalcPage::OnItemTypeChanged), combo(kItemTypeId)},
        {Kind::Button, "AdvancedButton", "Advanced", kCalcAdvancedId,
         on(kCalcAdvancedId, UWidget::MAIL_BUTTON_CLICKED, &CalcPage::OnAdvanced)},
    };
    // The key buttons are taken from the page's own key table, so a key added there gets its
    // button here without an edit. They share one handler, which has the child id in the mail to
    // tell them apart.
    int n_count = 0;
    const CalcPage::CalcKey* p_keys = CalcPage::CalcKeys(n_count);
    for (int i = 0; i < n_count; ++i)
        rows.push_back({Kind::Button, p_keys[i].szWidget, nullptr, kFirstKeyId + i,
                        on(kFirstKeyId + i, UWidget::MAIL_BUTTON_CLICKED, &CalcPage::OnCalcButton)});
    return rows;
}

// Package 9 with a study for B (2901) and for D (2903). The B study holds
// Liver (6001 with sides, 6002 without), the calculation Ratio (L/W), the
// sub-study Renal, an IMT and a strain sub-study, ops the page leaves out
// (by name, as strain op, as checklist ruler 160), Fetal with results the
// page leaves out (by name, an IMT wall item, an upper vascular result) and
// keeps, and Spectral on ruler 65 whose area, length and angle results are
// left out. The D study holds Vessel. Age and BSA are patient information.
const char* kCalcRows = R"SQL(
INSERT INTO DAGNodeType VALUES(9,1,'');
INSERT INTO DAGNodeType VALUES(2901,10,'');
INSERT INTO DAGNodeType VALUES(2903,10,'');
INSERT INTO DAGNodeType VALUES(2911,10,'');
INSERT INTO DAGNodeType VALUES(2912,10,'');
INSERT INTO DAGNodeType VALUES(3911,30,'');
INSERT INTO DAGNodeType VALUES(3912,30,'');
INSERT INTO DAGNodeType VALUES(3913,30,'');
INSERT INTO DAGNodeType VALUES(3914,30,'');
INSERT INTO DAGNodeType VALUES(3915,30,'');
INSERT INTO DAGNodeType VALUES(3916,30,'');
INSERT INTO DAGNodeType VALUES(6911,20,'');
INSERT INTO DAGNodeType VALUES(6912,20,'');
INSERT INTO DAGNodeType VALUES(6913,20,'');
INSERT INTO DAGNodeType VALUES(6914,20,'');
INSERT INTO DAGNodeType VALUES(6915,20,'');
INSERT INTO DAGNodeType VALUES(6916,20,'');
INSERT INTO DAGNodeType VALUES(6917,20,'');
INSERT INTO DAGNodeType VALUES(6918,20,'');
INSERT INTO DAGNodeType VALUES(6919,20,'');
INSERT INTO DAGNodeType VALUES(6920,20,'');
INSERT INTO DAGNodeType VALUES(1027,25,'');
INSERT INTO DAGNodeType VALUES(1047,25,'');
INSERT INTO MeasDAG VALUES(-1,9);
INSERT INTO MeasDAG VALUES(9,2901);
INSERT INTO MeasDAG VALUES(9,2903);
INSERT INTO MeasDAG VALUES(2901,3001);
INSERT INTO MeasDAG VALUES(2901,3911);
INSERT INTO MeasDAG VALUES(2901,4001);
INSERT INTO MeasDAG VALUES(2901,2101);
INSERT INTO MeasDAG VALUES(2901,2911);
INSERT INTO MeasDAG VALUES(2901,2912);
INSERT INTO MeasDAG VALUES(2901,3912);
INSERT INTO MeasDAG VALUES(2901,3913);
INSERT INTO MeasDAG VALUES(2901,3914);
INSERT INTO MeasDAG VALUES(2901,3915);
INSERT INTO MeasDAG VALUES(2903,3916);
INSERT INTO MeasDAG VALUES(2911,3106);
INSERT INTO MeasDAG VALUES(2912,3107);
INSERT INTO MeasDAG VALUES(3914,6911);
INSERT INTO MeasDAG VALUES(3914,6912);
INSERT INTO MeasDAG VALUES(3914,6913);
INSERT INTO MeasDAG VALUES(3914,6914);
INSERT INTO MeasDAG VALUES(3914,6915);
INSERT INTO MeasDAG VALUES(3915,6916);
INSERT INTO MeasDAG VALUES(3915,6917);
INSERT INTO MeasDAG VALUES(3915,6918);
INSERT INTO MeasDAG VALUES(3915,6919);
INSERT INTO MeasDAG VALUES(3916,6920);
INSERT INTO MeasDAG VALUES(-1,1027);
INSERT INTO MeasDAG VALUES(-1,1047);
INSERT INTO MeasPackageStd VALUES(9,'ABD',0,9,'ABD9','');
INSERT INTO MeasStudyStd VALUES(2901,-1,'ABD B',-1,0,9,-1,-1,0,'ABD9.B','');
INSERT INTO MeasStudyStd VALUES(2903,-1,'ABD D',-1,0,9,-1,-1,0,'ABD9.D','');
INSERT INTO MeasStudyStd VALUES(2911,-1,'IMT',-1,0,9,-1,-1,0,'SOPID.VAS.IMT','');
INSERT INTO MeasStudyStd VALUES(2912,-1,'Strain',-1,0,9,-1,-1,0,'SOPID.GEN.StrainRatio','');
INSERT INTO Pack2StudyEdge VALUES(9,2901,0);
INSERT INTO Pack2StudyEdge VALUES(9,2903,3);
INSERT INTO MeasOpStd VALUES(3911,'ASP','VAS','MOPID.VAS.ASP',-1,-1,1,1,0,'1=9');
INSERT INTO MeasOpStd VALUES(3912,'StrainOp','','B.MOPID.GEN.Strain',-1,-1,1,1,0,'1=9');
INSERT INTO MeasOpStd VALUES(3913,'Checks','','ABD.MOP.Checks',-1,-1,160,160,0,'1=9');
INSERT INTO MeasOpStd VALUES(3914,'Fetal','Fetal','ABD.MOP.Fetal',-1,-1,1,1,0,'1=9');
INSERT INTO MeasOpStd VALUES(3915,'Spectral','Sp','ABD.MOP.Spectral',-1,-1,65,65,0,'1=9');
INSERT INTO MeasOpStd VALUES(3916,'Vessel','Ves','ABD.MOP.Vessel',-1,-1,18,18,0,'1=9');
INSERT INTO MeasItemStd VALUES(6911,'EFW','Fetal','OB.EFW',9,0,8000,0,0.0,9000.0,'1=9');
INSERT INTO MeasItemStd VALUES(6912,'Wall','Fetal','ABD.Fetal.Wall',9,0,3001,0,0.0,30.0,'1=9;14=1');
INSERT INTO MeasItemStd VALUES(6913,'Upper','Fetal','VAS.Fetal.Upper',8,0,3001,0,0.0,30.0,'1=8');
INSERT INTO MeasItemStd VALUES(6914,'Depth','Fetal','ABD.Fetal.Depth',9,0,3001,0,0.0,30.0,'1=9');
INSERT INTO MeasItemStd VALUES(6915,'Upper Lip','Fetal','ABD.Fetal.Upper',9,0,3001,0,0.0,30.0,'1=9');
INSERT INTO MeasItemStd VALUES(6916,'Area','Sp','ABD.Sp.Area',9,0,2002,0,0.0,30.0,'1=9');
INSERT INTO MeasItemStd VALUES(6917,'Len','Sp','ABD.Sp.Len',9,0,3001,0,0.0,30.0,'1=9');
INSERT INTO MeasItemStd VALUES(6918,'Angle','Sp','ABD.Sp.Angle',9,0,1002,0,0.0,90.0,'1=9');
INSERT INTO MeasItemStd VALUES(6919,'Vel','Sp','ABD.Sp.Vel',9,0,5002,0,0.0,300.0,'1=9');
INSERT INTO MeasItemStd VALUES(6920,'PS','Ves','ABD.Ves.PS',9,0,5002,0,0.0,300.0,'1=9');
INSERT INTO MeasResult VALUES(3914,6911,1,1,1);
INSERT INTO MeasResult VALUES(3914,6912,2,1,1);
INSERT INTO MeasResult VALUES(3914,6913,3,1,1);
INSERT INTO MeasResult VALUES(3914,6914,4,1,1);
INSERT INTO MeasResult VALUES(3914,6915,5,1,1);
INSERT INTO MeasResult VALUES(3915,6916,10,1,1);
INSERT INTO MeasResult VALUES(3915,6917,15,1,1);
INSERT INTO MeasResult VALUES(3915,6918,69,1,1);
INSERT INTO MeasResult VALUES(3915,6919,32,1,1);
INSERT INTO MeasResult VALUES(3916,6920,32,1,1);
INSERT INTO PatInfoItemStd VALUES(1027,'Age','','PAT.Age',1,0,13000,0,0.0,150.0,'');
INSERT INTO PatInfoItemStd VALUES(1047,'BSA','','PAT.BSA',1,0,2000,0,0.0,10.0,'');
)SQL";

// The fixture of these tests. A test starts the definitions, opens the wizard on a page and then
// acts as the user: it sets a widget's state and calls the page's handler. What came of it is read
// from the widgets, from the recorded prompts and asserts, and from the definition manager.
class CustomCalcPanelTest : public preset_tree::PresetTreeTest
{
protected:
    // The rows are appended to the shared script and not run alone, since they hang new nodes
    // beside ones they do not define, such as op 3001, calculation 4001 and sub-study 2101 under
    // study 2901. Each test calls this before it opens a dialog.
    void StartDefinitions() { Start(meas_test::ReadTestScript("preset/preset.sql") + kCalcRows); }

    // An n_edit of 0 opens the wizard for a new definition; any other value is the id of the item
    // to edit. The caller owns the dialog, and page pointers are fetched from it again after a
    // page change.
    std::unique_ptr<W> Open(Custom_Meas_Page e_page, int32_t n_edit = 0, int32_t n_region = kRegion)
    {
        return std::make_unique<W>(m_pScreen.get(), 0, 0, W::kWidth, W::kHeight, kCalcParentStudy, n_region, e_page,
                                   n_edit);
    }
    // Null when the wizard stands on another page, which is why the tests assert the result before
    // they use it.
    static CalcPage* Calc(W* p_dlg) { return dynamic_cast<CalcPage*>(p_dlg->GetCurrentPanel()); }
    // Gives null both for a name that is not found and for a widget of another type. The helpers
    // below use the result unchecked, so the name and type asked for must match a row of the form.
    template <class T>
    static T* In(UCustomMeasAbstractPanel* p_panel, const char* sz_name)
    {
        return dynamic_cast<T*>(UCustomMeasAbstractPanel::FindNamed(p_panel, sz_name));
    }
    static UEditText* Formula(CalcPage* p) { return In<UEditText>(p, "FormularStr"); }
    static std::string FormulaText(CalcPage* p) { return Formula(p)->GetCaption(); }
    // Puts the caret behind the text, because the keys and the double clicks insert at the caret.
    // It does not call OnFormulaChanged; a test that wants the effect of typing calls that handler
    // itself afterwards.
    static void SetFormula(CalcPage* p, const std::string& str_text)
    {
        Formula(p)->SetCaption(str_text.c_str());
        Formula(p)->SetCaretPos(static_cast<short>(str_text.size()));
    }
    // Hands the page the mail a click on the key would bring. The result tells whether the page
    // took the press, not whether text was added: a disabled box gives false, while a function too
    // long for the box gives true and leaves the text alone.
    static bool Press(CalcPage* p, const char* sz_widget)
    {
        UChildMessage mail{KeyId(sz_widget), UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
        return p->OnCalcButton(&mail);
    }
    // Chooses a combo entry as the user does: the selection, then its mail.
    static void Choose(CalcPage* p, const char* sz_combo, int n_entry)
    {
        // The selection has to be set first, since the handlers get a null mail and can learn the
        // choice from the combo alone. A combo not named below, such as UnitCbx, gets its
        // selection and no handler call.
        In<UComboBox>(p, sz_combo)->SetCurSel(n_entry);
        const std::string str_combo = sz_combo;
        if (str_combo == "AppRegionCbBx")
            p->OnRegionChanged(nullptr);
        else if (str_combo == "ViewTypeCbx")
            p->OnViewTypeChanged(nullptr);
        else if (str_combo == "ItemTypeCbx")
            p->OnItemTypeChanged(nullptr);
    }
    static int EntryOf(UComboBox* p_combo, int64_t n_data)
    {
        // Finds the first entry that carries the value, so tests can choose by id and need not
        // know the order of the entries. The result is -1 if none carries it.
        for (int i = 0; i < p_combo->GetCount(); ++i)
            if (p_combo->GetData(i) == n_data)
                return i;
        return -1;
    }
    static void ChooseRegion(CalcPage* p, int32_t n_region)
    {
        const int n_entry = EntryOf(In<UComboBox>(p, "AppRegionCbBx"), n_region);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // with the old region and the failure names the region that was not offered.
        ASSERT_GE(n_entry, 0) << n_region;
        Choose(p, "AppRegionCbBx", n_entry);
    }
    static std::vector<std::string> ComboTexts(UComboBox* p_combo)
    {
        std::vector<std::string> out;
        for (int i = 0; i < p_combo->GetCount(); ++i)
            out.push_back(p_combo->GetString(i));
        return out;
    }
    static std::vector<std::pair<int64_t, std::string>> Items(CalcPage* p)
    {
        // Pairs each row's id with the text of its first cell, in the order shown, so a comparison
        // with this list checks the order as well as the contents.
        std::vector<std::pair<int64_t, std::string>> out;
        auto* p_list = In<UListView>(p, "MeasItemListView");
        for (int i = 0; i < p_list->GetCount(); ++i)
            out.push_back({p_list->GetItemData(i), p_list->GetItem(i)->GetCell(0)->GetText()});
        return out;
    }
    // A result row: item id, name and the unit cell (0 and its text for a
    // plain cell).
    struct ResultRow
    {
        int64_t nId;
        std::string strName;
        int32_t nUnit;
        std::string strUnitText;
        // Compares the four members, so whole lists can be checked with one EXPECT_EQ and a row
        // matches only if its unit cell is of the expected kind too.
        bool operator==(const ResultRow&) const = default;
    };
    static std::vector<ResultRow> Results(CalcPage* p)
    {
        std::vector<ResultRow> out;
        auto* p_list = In<UListView>(p, "MeasResultListView");
        for (int i = 0; i < p_list->GetCount(); ++i)
        {
            UListItem* p_row = p_list->GetItem(i);
            // The unit cell is either a combo, read by its chosen unit, or a plain text. Liver
            // Length gives 3001 with an empty text, while Age gives 0 with "Days".
            auto* p_combo = dynamic_cast<UMeasComboBoxListCell*>(p_row->GetCell(1));
            // The text may be null, and a std::string must not be built from a null pointer, so
            // the row below puts an empty text in its place.
            const char* sz_unit = p_row->GetCell(1)->GetText();
            out.push_back({p_list->GetItemData(i), p_row->GetCell(0)->GetText(), p_combo != nullptr ? p_combo->GetValue() : 0,
                           p_combo != nullptr ? "" : (sz_unit != nullptr ? sz_unit : "")});
        }
        return out;
    }
    // The row is selected before the handler runs, because the handler gets no mail and has to
    // read the selection from the list. It then fills the result list that Results and
    // DoubleClickResult work on.
    static void SelectItem(CalcPage* p, int64_t n_id)
    {
        auto* p_list = In<UListView>(p, "MeasItemListView");
        for (int i = 0; i < p_list->GetCount(); ++i)
            if (p_list->GetItemData(i) == n_id)
                p_list->SetSelected(i, true);
        p->OnItemSelected(nullptr);
    }
    static bool DoubleClickResult(CalcPage* p, int64_t n_id)
    {
        auto* p_list = In<UListView>(p, "MeasResultListView");
        // Clears the earlier selection so that the wanted row is the one the handler finds. If no
        // row has the id, nothing is selected and the handler refuses the double click.
        p_list->SetAllSelected(false);
        for (int i = 0; i < p_list->GetCount(); ++i)
            if (p_list->GetItemData(i) == n_id)
                p_list->SetSelected(i, true);
        return p->OnResultDoubleClick(nullptr);
    }
    // The page on a calculation of its own, on the region's first view and
    // item kind.
    std::unique_ptr<W> OpenCalc(const char* sz_name = "Calc1", int32_t n_region = kRegion)
    {
        // The name is filled in because CheckInput looks at it before the formula; with a blank
        // one every formula would end in the name's warning. A missing page is passed over here
        // and reported by the caller's own assert.
        auto p_dlg = Open(Add_Calc_Page, 0, n_region);
        if (CalcPage* p = Calc(p_dlg.get()))
            In<UEditText>(p, "CalculateName")->SetCaption(sz_name);
        return p_dlg;
    }
    // The broken preconditions the wizard's pages report (not the
    // toolkit's own of the headless screen).
    std::vector<std::string> PageAsserts() const
    {
        // Reports are picked by the text of the asserted expression. If a page's assert is
        // reworded, the list here must follow, or its report is dropped without a sign and the
        // checks for an empty list still pass.
        std::vector<std::string> out;
        for (const std::string& str : m_Asserts.Reported())
            if (str == "pOpDef" || str == "pItemDef" || str == "pCalcItem" || str == "m_pCurPanel" ||
                str == "None_type != m_CustomType" || str == "iter->second == obj")
                out.push_back(str);
        return out;
    }
    std::vector<std::string> Texts() const
    {
        // Gives the prompts since the last m_Prompts.Clear(), in the order shown. Tests that loop
        // over cases clear them first so that one case does not see another's texts.
        std::vector<std::string> out;
        for (const auto& prompt : m_Prompts.Prompts())
            out.push_back(prompt.strText);
        return out;
    }
    unsigned long Run(W* p_dlg, std::vector<ModalDriver::Step> vec_steps)
    {
        // The whole script is queued before DoModal, which does not return until the dialog is
        // closed. The last step must therefore close it, by Cancel or by a Complete that succeeds.
        for (ModalDriver::Step& step : vec_steps)
            m_Driver.Then(std::move(step));
        return p_dlg->DoModal();
    }
    // Null for an unknown id and for an item that is no calculation. The item is looked up at each
    // call, so the helpers built on this also work after the definitions have been reloaded.
    static UCalcItemDefEx* CalcItem(int32_t n_id)
    {
        return dynamic_cast<UCalcItemDefEx*>(UMeasDefManagerEx::GetInstance()->GetItemById(n_id));
    }
    // The stored formula names its variables M1, M2 and so on in place of the bracketed item names
    // the user sees. A missing item or formula gives an empty text.
    static std::string StoredFormula(int32_t n_id)
    {
        UCalcItemDefEx* p_item = CalcItem(n_id);
        return p_item != nullptr && p_item->GetFormulaDef() != nullptr ? p_item->GetFormulaDef()->GetFormulaStr() : "";
    }
    // The stored formula computed with the values of its variables' items.
    static double Compute(int32_t n_id, const std::map<int32_t, float>& map_values)
    {
        // Each variable is tied to a measured item by id, and the value given for that item is
        // entered under the variable's name. With {6914, 3} and {6915, 4}, M1 is 3 and M2 is 4, so
        // "M1/M2" gives 0.75. Values go in as given, with no unit conversion, and an item without
        // a value leaves its variable unset.
        UCalcItemDefEx* p_item = CalcItem(n_id);
        UVarTable table;
        for (int32_t i = 0; p_item != nullptr && i < p_item->GetVariableCount(); ++i)
        {
            const UCalcItemDefEx::Variable var = p_item->GetVariableByIndex(i);
            auto it = map_values.find(var.GetId());
            if (it != map_values.end())
                table.SetVarValue(var.GetVarName(), it->second);
        }
        UCalculator calculator;
        return calculator.Calc(StoredFormula(n_id).c_str(), table);
    }
    // Keyed by the item's id and not by M1 or M2, so a test can name the item whose unit it
    // expects. An item that is not found gives an empty map.
    static std::map<int32_t, UnitType> VariableUnits(int32_t n_id)
    {
        std::map<int32_t, UnitType> out;
        UCalcItemDefEx* p_item = CalcItem(n_id);
        for (int32_t i = 0; p_item != nullptr && i < p_item->GetVariableCount(); ++i)
            out[p_item->GetVariableByIndex(i).GetId()] = p_item->GetVariableByIndex(i).GetUnit();
        return out;
    }

    ModalDriver m_Driver;
    // The wizard frame and the two pages it shows in these tests each need their form. As members
    // of the fixture the forms outlive the dialogs, which are locals of the test bodies.
    ScopedPresetForm<W> m_WizardForm{WizardRows()};
    ScopedPresetForm<S> m_SelectForm{SelectRows()};
    ScopedPresetForm<CalcPage> m_CalcForm{CalcRows()};
};
} // namespace

TEST_F(CustomCalcPanelTest, WizardRunsThroughTheCalculationPage)
{
    StartDefinitions();
    // New, a name, "Add Calc", Next: the page with the asked name, fixed.
    auto p_dlg = Open(Select_Page);
    auto* p_select = dynamic_cast<S*>(p_dlg->GetCurrentPanel());
    ASSERT_NE(p_select, nullptr);
    In<UEditText>(p_select, "Name_Edit")->SetCaption("Ratio1");
    // The page is told of the name and then of the kind, as typing and clicking would do, so both
    // are known before Next opens the page that belongs to the kind.
    p_select->OnNameChanged(nullptr);
    In<UGroupBox>(p_select, "MeasType")->SetCurSel(Calc_type);
    p_select->OnTypeChanged(nullptr);
    EXPECT_TRUE(PageAsserts().empty());
    ASSERT_TRUE(p_dlg->OnBtnNext(nullptr));
    EXPECT_EQ(p_dlg->GetCurrentPage(), Add_Calc_Page);
    ASSERT_NE(Calc(p_dlg.get()), nullptr);
    EXPECT_TRUE(PageAsserts().empty());
    EXPECT_STREQ(In<UEditText>(Calc(p_dlg.get()), "CalculateName")->GetCaption(), "Ratio1");
    EXPECT_TRUE(In<UEditText>(Calc(p_dlg.get()), "CalculateName")->IsDisabled());
    // Prev keeps the kind and the name.
    ASSERT_TRUE(p_dlg->OnBtnPrev(nullptr));
    // The page is fetched anew, since the wizard has moved on to the calculation page and back
    // since p_select was set.
    p_select = dynamic_cast<S*>(p_dlg->GetCurrentPanel());
    ASSERT_NE(p_select, nullptr);
    EXPECT_EQ(In<UGroupBox>(p_select, "MeasType")->GetCurSel(), Calc_type);
    EXPECT_STREQ(In<UEditText>(p_select, "Name_Edit")->GetCaption(), "Ratio1");
    p_dlg.reset();

    struct Case
    {
        const char* szName;
        const char* szFormula; // typed before Complete; null: Cancel at once
        std::vector<std::string> vecPrompts;
        unsigned long nResult;
        bool bCreated;
    };
    // A refused formula leaves the wizard open, so the second case needs a Cancel after its
    // Complete to end the modal run. The third goes straight from Next to Cancel.
    const Case cases[] = {
        {"a formula over two lengths completes", "[Fetal Depth]/[Liver Width]", {}, kOk, true},
        {"a refused formula keeps the page until Cancel", "[Fetal Depth]/", {"Formula is error"}, kCancel, false},
        {"Cancel creates nothing", nullptr, {}, kCancel, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_Prompts.Clear();
        auto p_run = Open(Select_Page);
        // The case's index makes the names Run0, Run1 and Run2. They have to differ, because the
        // first case leaves its calculation in the definitions and a repeated name would be
        // refused.
        const std::string str_name = std::string("Run") + std::to_string(&c - cases);
        std::vector<ModalDriver::Step> vec_steps{
            [&](UBaseDialog*) {
                auto* p_first = dynamic_cast<S*>(p_run->GetCurrentPanel());
                In<UEditText>(p_first, "Name_Edit")->SetCaption(str_name.c_str());
                p_first->OnNameChanged(nullptr);
                In<UGroupBox>(p_first, "MeasType")->SetCurSel(Calc_type);
                p_first->OnTypeChanged(nullptr);
            },
            ModalDriver::Press(kNextId)};
        if (c.szFormula != nullptr)
        {
            // The text is copied into the step because this local ends with the block, before Run
            // executes the steps. p_run and str_name live for the whole pass of the loop and can
            // be held by reference.
            const std::string str_formula = c.szFormula;
            vec_steps.push_back([&, str_formula](UBaseDialog*) { SetFormula(Calc(p_run.get()), str_formula); });
            vec_steps.push_back(ModalDriver::Press(kCompleteId));
        }
        if (c.nResult == kCancel)
            vec_steps.push_back(ModalDriver::Press(kWizCancelId));
        EXPECT_EQ(Run(p_run.get(), std::move(vec_steps)), c.nResult);
        // Shows that each queued step was carried out, so the dialog did not close early with the
        // expected result.
        EXPECT_TRUE(m_Driver.ScriptDone());
        EXPECT_EQ(Texts(), c.vecPrompts);
        int32_t n_id = 0;
        Custom_Meas_Type e_type = None_type;
        p_run->GetNewItemId(n_id, e_type);
        // The kind is known as soon as it is chosen and is reported even after Cancel; the id
        // alone tells whether something was created.
        EXPECT_EQ(e_type, Calc_type);
        EXPECT_EQ(n_id > 0, c.bCreated);
        if (c.bCreated)
        {
            ASSERT_NE(CalcItem(n_id), nullptr);
            // The name is stored with a "*" behind it, as in "Run0*". In the formula the variables
            // are numbered as they occur: Fetal Depth is M1 and Liver Width is M2.
            EXPECT_EQ(std::string(CalcItem(n_id)->GetCaption()), str_name + "*");
            EXPECT_EQ(StoredFormula(n_id), "M1/M2");
        }
    }
    EXPECT_TRUE(PageAsserts().empty());
}

TEST_F(CustomCalcPanelTest, KeysTypeTheirTextsAtTheCaret)
{
    StartDefinitions();
    auto p_dlg = OpenCalc();
    CalcPage* p = Calc(p_dlg.get());
    ASSERT_NE(p, nullptr);
    int n_count = 0;
    ASSERT_NE(CalcPage::CalcKeys(n_count), nullptr);
    // A key added to or taken from the page's table has to be counted here, and its text belongs
    // in the cases below.
    ASSERT_EQ(n_count, 32);
    struct Case
    {
        const char* szKey;
        const char* szTyped; // then "7" at the caret
    };
    // The 7 shows where the caret ended up: behind a plain key's text, but between the brackets of
    // a function, as in "sqrt(7)". The texts follow the page's table and not the widget names:
    // Calc_FuncFact types min and Calc_FuncSqr types max.
    const Case cases[] = {
        {"CalcButton_0", "07"},          {"CalcButton_9", "97"},         {"CalcButton_Add", "+7"},
        {"CalcButton_Dec", "-7"},        {"CalcButton_Multi", "*7"},     {"CalcButton_Div", "/7"},
        {"CalcButton_point", ".7"},      {"CalcButton_Positive", ",7"},  {"Calc_FuncBracketLeft", "(7"},
        {"Calc_FuncBracketRight", ")7"}, {"Calc_FuncPI", "3.14159267"},  {"Calc_FuncSqrt", "sqrt(7)"},
        {"Calc_FuncSin", "sin(7)"},      {"Calc_FuncFact", "min(7)"},    {"Calc_FuncSqr", "max(7)"},
        {"Calc_FuncPwr", "pow(7)"},      {"Calc_FuncIn", "ln(7)"},       {"Calc_FuncAbs", "abs(7)"},
        {"Calc_FuncAvg", "avg(7)"},      {"Calc_FuncLog", "log(7)"},     {"Calc_FuncExp", "exp(7)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szKey);
        SetFormula(p, "");
        EXPECT_TRUE(Press(p, c.szKey));
        EXPECT_TRUE(Press(p, "CalcButton_7"));
        EXPECT_EQ(FormulaText(p), c.szTyped);
    }
    // Typed in the middle of the text, at the caret.
    SetFormula(p, "1+2");
    Formula(p)->SetCaretPos(1);
    EXPECT_TRUE(Press(p, "Calc_FuncCos"));
    EXPECT_EQ(FormulaText(p), "1cos()+2");
    // The text goes in at 1, and the caret then stands behind "cos(", four characters further on,
    // which makes 5.
    EXPECT_EQ(Formula(p)->GetCaretPosi(), 5);
    // A disabled formula box takes nothing.
    Formula(p)->SetEnable(false);
    EXPECT_FALSE(Press(p, "CalcButton_1"));
    EXPECT_EQ(FormulaText(p), "1cos()+2");
    // The byte limit: a function that does not fit leaves text and caret.
    Formula(p)->SetEnable(true);
    // Two bytes are left, too few for a function's name and brackets. The insertion is dropped as
    // a whole, not cut short, and the press still counts as handled.
    SetFormula(p, std::string(CalcPage::kFormulaBytes - 2, '1'));
    EXPECT_TRUE(Press(p, "Calc_FuncAtan"));
    EXPECT_EQ(FormulaText(p).size(), static_cast<size_t>(CalcPage::kFormulaBytes - 2));
    EXPECT_EQ(Formula(p)->GetCaretPosi(), CalcPage::kFormulaBytes - 2);
}

TEST_F(CustomCalcPanelTest, BrowserListsTheRegionsValuesButThoseLeftOut)
{
    StartDefinitions();
    auto p_dlg = OpenCalc();
    CalcPage* p = Calc(p_dlg.get());
    ASSERT_NE(p, nullptr);
    auto* p_views = In<UComboBox>(p, "ViewTypeCbx");
    EXPECT_EQ(ComboTexts(p_views), (std::vector<std::string>{"2D", "M", "Zuvavir", "Patient Info"}));
    EXPECT_EQ(p_views->GetData(3), 11);
    auto* p_kinds = In<UComboBox>(p, "ItemTypeCbx");
    // The IMT and strain sub-studies are not offered.
    EXPECT_EQ(ComboTexts(p_kinds), (std::vector<std::string>{"Measurement", "Calculate", "Renal"}));
    EXPECT_EQ(p_kinds->GetData(2), 2101);
    // Measurements: the study's but the hidden ones, then the region's
    // custom ops (not those of region 3).
    EXPECT_EQ(Items(p), (std::vector<std::pair<int64_t, std::string>>{
                            {3001, "Liver"}, {3914, "Fetal"}, {3915, "Spectral"}, {10000130, "Vet Op*"}}));
    // Filling the list selects its first row and shows that row's results, so the results can be
    // read at once without SelectItem.
    EXPECT_EQ(In<UListView>(p, "MeasItemListView")->GetCurSel(), 0);
    EXPECT_EQ(Results(p), (std::vector<ResultRow>{{6001, "Liver Length", 3001, ""}, {6002, "Liver Width", 3001, ""}}));
    // The unit cell offers the category's units but the hidden ones.
    auto* p_cell = dynamic_cast<UMeasComboBoxListCell*>(In<UListView>(p, "MeasResultListView")->GetItem(0)->GetCell(1));
    ASSERT_NE(p_cell, nullptr);
    std::vector<int32_t> vec_offered;
    for (const auto& entry : p_cell->GetEntries())
        vec_offered.push_back(entry.nValue);
    std::vector<int32_t> vec_expected;
    // The expected units are worked out from the converter and the page's own hidden list, so a
    // unit added to category 3000 needs no change here. The comparison covers the order too.
    UUnitConverter::Iterator it(3000);
    while (it.Next())
        if (!UCustomMeasDataInterface::IsShieldUnit(it.Current()))
            vec_expected.push_back(it.Current());
    EXPECT_EQ(vec_offered, vec_expected);

    SelectItem(p, 3914); // by name, an IMT wall and a vascular upper result left out
    // Of Fetal's five results the first three go. Upper Lip stays although its name has "Upper"
    // like that of 6913: its key begins with ABD, where the other's begins with VAS.
    EXPECT_EQ(Results(p), (std::vector<ResultRow>{{6914, "Fetal Depth", 3001, ""}, {6915, "Fetal Upper Lip", 3001, ""}}));
    SelectItem(p, 3915); // ruler 65: area, length and angle left out
    EXPECT_EQ(Results(p), (std::vector<ResultRow>{{6919, "Sp Vel", 5002, ""}}));
    SelectItem(p, 10000130);
    EXPECT_EQ(Results(p), (std::vector<ResultRow>{{100000001, "My Item*", 3001, ""}}));

    Choose(p, "ItemTypeCbx", 1); // calculations: Ratio, its item without a unit
    EXPECT_EQ(Items(p), (std::vector<std::pair<int64_t, std::string>>{{4001, "Ratio"}}));
    EXPECT_EQ(Results(p), (std::vector<ResultRow>{{7001, "L/W", 0, ""}}));
    Choose(p, "ItemTypeCbx", 2); // the sub-study: all its ops
    EXPECT_EQ(Items(p), (std::vector<std::pair<int64_t, std::string>>{{3106, "Cortex"}, {3107, "Pelvis"}}));
    EXPECT_EQ(Results(p), (std::vector<ResultRow>{{6002, "Liver Width", 3001, ""}}));

    // Custom ops belong to the region and not to a view, so Vet Op* appears here too and is the
    // one entry left under M.
    Choose(p, "ViewTypeCbx", 2); // Zuvavir: the D study, no sub-study
    EXPECT_EQ(ComboTexts(p_kinds), (std::vector<std::string>{"Measurement", "Calculate"}));
    EXPECT_EQ(Items(p), (std::vector<std::pair<int64_t, std::string>>{{3916, "Vessel"}, {10000130, "Vet Op*"}}));
    Choose(p, "ViewTypeCbx", 1); // M: package 9 has no M study
    EXPECT_EQ(Items(p), (std::vector<std::pair<int64_t, std::string>>{{10000130, "Vet Op*"}}));

    Choose(p, "ViewTypeCbx", 3); // patient information
    EXPECT_FALSE(p_kinds->GetCanBeVisible());
    const std::vector<std::pair<int64_t, std::string>> vec_info = Items(p);
    // The size is asserted and not just expected, because the loop below uses the same index into
    // the page's table of patient items.
    ASSERT_EQ(vec_info.size(), 15u);
    for (size_t i = 0; i < vec_info.size(); ++i)
    {
        EXPECT_EQ(vec_info[i].first, UCustomMeasDataInterface::s_PatInfoItemList[i].nId);
        EXPECT_EQ(vec_info[i].second, UCustomMeasDataInterface::s_PatInfoItemList[i].strName);
    }
    EXPECT_EQ(Results(p), (std::vector<ResultRow>{{1027, "Age", 0, "Days"}}));
    SelectItem(p, 1047);
    EXPECT_EQ(Results(p), (std::vector<ResultRow>{{1047, "BSA", 2000, ""}}));
    // Height has no row in kCalcRows, yet it is listed with its unit: the rows of this view come
    // from the page's own table. Typing it into a formula is another matter, as the double click
    // test shows.
    SelectItem(p, 1034);
    EXPECT_EQ(Results(p), (std::vector<ResultRow>{{1034, "Height", 3001, ""}}));
    Choose(p, "ViewTypeCbx", 0);
    EXPECT_TRUE(p_kinds->GetCanBeVisible());
    EXPECT_TRUE(PageAsserts().empty());
}

TEST_F(CustomCalcPanelTest, DoubleClicksTypeVariablesAndKeepTheirUnits)
{
    StartDefinitions();
    auto p_dlg = OpenCalc();
    CalcPage* p = Calc(p_dlg.get());
    ASSERT_NE(p, nullptr);
    // No row selected: nothing typed.
    In<UListView>(p, "MeasResultListView")->SetAllSelected(false);
    EXPECT_FALSE(p->OnResultDoubleClick(nullptr));
    EXPECT_EQ(FormulaText(p), "");

    // Liver Length, shown in cm: the full name, the chosen unit recorded.
    auto* p_results = In<UListView>(p, "MeasResultListView");
    // Sets the unit in the row's cell as if the user had picked cm; the double click then has to
    // take the unit from the cell and not the item's own 3001.
    dynamic_cast<UMeasComboBoxListCell*>(p_results->GetItem(0)->GetCell(1))->InitValue(3002, "cm");
    EXPECT_TRUE(DoubleClickResult(p, 6001));
    EXPECT_TRUE(Press(p, "CalcButton_Div"));
    // An item without its prefix in the name gets it: My Item* has none.
    SelectItem(p, 10000130);
    EXPECT_TRUE(DoubleClickResult(p, 100000001));
    EXPECT_EQ(FormulaText(p), "[Liver Length]/[My Item*]");
    // A unit is recorded for each variable typed, even where the user left the shown one as it
    // was: My Item* gets its own 3001.
    EXPECT_EQ(p->GetUnitOverrides(), (std::map<int32_t, UnitType>{{6001, 3002}, {100000001, 3001}}));
    // A calculation item without a unit records none.
    Choose(p, "ItemTypeCbx", 1);
    EXPECT_TRUE(Press(p, "CalcButton_Add"));
    EXPECT_TRUE(DoubleClickResult(p, 7001));
    EXPECT_EQ(FormulaText(p), "[Liver Length]/[My Item*]+[L/W]");
    EXPECT_EQ(p->GetUnitOverrides().count(7001), 0u);
    // A result listed again shows the unit chosen for it.
    Choose(p, "ItemTypeCbx", 0);
    // The result list was built anew by the change of kind, so the 3002 comes from the recorded
    // units and not from the cell set above.
    EXPECT_EQ(Results(p).front(), (ResultRow{6001, "Liver Length", 3002, ""}));

    // Patient information: the age records no unit, the BSA its own.
    Choose(p, "ViewTypeCbx", 3);
    EXPECT_TRUE(Press(p, "CalcButton_Multi"));
    EXPECT_TRUE(DoubleClickResult(p, 1027));
    SelectItem(p, 1047);
    EXPECT_TRUE(DoubleClickResult(p, 1047));
    // Two double clicks in a row give "[Age][BSA]" with no operator between them. Typing does not
    // check the formula; that is left to Verify and Complete.
    EXPECT_EQ(FormulaText(p), "[Liver Length]/[My Item*]+[L/W]*[Age][BSA]");
    EXPECT_EQ(p->GetUnitOverrides().count(1027), 0u);
    EXPECT_EQ(p->GetUnitOverrides().at(1047), 2000);
    // Patient information outside the graph cannot be typed.
    SelectItem(p, 1034);
    // The double click counts as handled although nothing is typed. The page finds no definition
    // for 1034 and reports it through the pItemDef assert.
    EXPECT_TRUE(DoubleClickResult(p, 1034));
    EXPECT_EQ(FormulaText(p), "[Liver Length]/[My Item*]+[L/W]*[Age][BSA]");
    EXPECT_EQ(PageAsserts(), (std::vector<std::string>{"pItemDef"}));

    // A disabled box takes no variable.
    Formula(p)->SetEnable(false);
    EXPECT_FALSE(DoubleClickResult(p, 1047));
    Formula(p)->SetEnable(true);
    // A box typed empty forgets the units; a text that is left keeps them.
    SetFormula(p, "[BSA]");
    p->OnFormulaChanged(nullptr);
    // The units are dropped when the text is empty and not variable by variable: the ones for
    // Liver Length and My Item* stay although "[BSA]" no longer names them.
    EXPECT_FALSE(p->GetUnitOverrides().empty());
    SetFormula(p, "");
    p->OnFormulaChanged(nullptr);
    EXPECT_TRUE(p->GetUnitOverrides().empty());
    // Another region empties the box and the units.
    SelectItem(p, 1047);
    DoubleClickResult(p, 1047);
    // Makes sure there is a unit to lose, since the check after the region change would otherwise
    // pass on a map that was empty already.
    ASSERT_FALSE(p->GetUnitOverrides().empty());
    ChooseRegion(p, 2);
    EXPECT_EQ(FormulaText(p), "");
    EXPECT_TRUE(p->GetUnitOverrides().empty());
}

TEST_F(CustomCalcPanelTest, FormulaVerdictsOfVerifyAndComplete)
{
    StartDefinitions();
    // 87 characters once the name is "M1"; one more is too long to store.
    std::string str_87 = "[Liver Length]";
    for (int i = 0; i < 42; ++i)
        str_87 += "+1";
    // The digit turns the last "+1" into "+10", and the refused case makes it "+100". Both are
    // well formed, so length is the one thing that can separate their verdicts.
    str_87 += "0";
    struct Case
    {
        std::string strFormula;
        const char* szVerdict;
    };
    // Some verdicts are not plain from the text. "2+3*sqrt(4)" is sound arithmetic but names no
    // item, which is an error. Liver Length has sides and Liver Width has none, so the two cannot
    // be combined, while Liver Length with itself or Fetal Depth with Liver Width can.
    const Case cases[] = {
        {"[Age]*2", "Formula is OK"},
        {"[Liver Length]/[Liver Length]", "Formula is OK"},
        {"[Fetal Depth]+[Liver Width]", "Formula is OK"},
        {"2+3*sqrt(4)", "Formula is error"},
        {"[]+1", "Formula is error"},
        {"[Liver [Length]]", "Formula is error"},
        {"[Liver Length", "Formula is error"},
        {"Liver Length]", "Formula is error"},
        {"[Liver Length]*", "Formula is error"},
        {"[Nobody]*2", "Formula is error"},
        {"[Ves PS]*2", "Formula is OK"},          // the D study's
        {"[Bladder Length]*2", "Formula is error"}, // a result outside package 9
        {str_87, "Formula is OK"},
        {str_87 + "0", "Formula is error"},
        {"[Liver Length]+[Liver Width]", "Formula ref item attribute is not mached"},
        {"   ", "Formula can not be blank"},
    };
    auto p_dlg = OpenCalc();
    CalcPage* p = Calc(p_dlg.get());
    ASSERT_NE(p, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strFormula);
        m_Prompts.Clear();
        SetFormula(p, c.strFormula);
        EXPECT_TRUE(p->OnVerify(nullptr));
        EXPECT_EQ(Texts(), std::vector<std::string>{c.szVerdict});
        // Complete says the same of what is refused and passes the rest.
        m_Prompts.Clear();
        // The caret is put at the start so that a move can be seen: CheckInput sends it behind the
        // text when it refuses the formula and leaves it alone when it accepts. Verify, unlike
        // CheckInput, shows a prompt for a good formula too.
        Formula(p)->SetCaretPos(0);
        const bool b_ok = std::string(c.szVerdict) == "Formula is OK";
        EXPECT_EQ(p->CheckInput(), b_ok);
        EXPECT_EQ(Texts(), b_ok ? std::vector<std::string>{} : std::vector<std::string>{c.szVerdict});
        EXPECT_EQ(Formula(p)->GetCaretPosi(), b_ok ? 0 : static_cast<int>(c.strFormula.size()));
    }
    // Blanks around a formula are no error for Complete.
    m_Prompts.Clear();
    SetFormula(p, "  [Age]*2  ");
    EXPECT_TRUE(p->CheckInput());
    EXPECT_TRUE(Texts().empty());

    // A patient value passes in every region offered.
    auto* p_regions = In<UComboBox>(p, "AppRegionCbBx");
    ASSERT_GT(p_regions->GetCount(), 1);
    for (int i = 0; i < p_regions->GetCount(); ++i)
    {
        SCOPED_TRACE(p_regions->GetData(i));
        m_Prompts.Clear();
        // The region is chosen before the formula is set, because a change of region empties the
        // box.
        Choose(p, "AppRegionCbBx", i);
        SetFormula(p, "[Age]*2");
        p->OnVerify(nullptr);
        EXPECT_EQ(Texts(), std::vector<std::string>{"Formula is OK"});
    }

    // The name is checked first and keeps the focus where it is.
    struct NameCase
    {
        const char* szName;
        const char* szPrompt; // null: the name check's own warning
    };
    // The definitions hold these two as "Vet Op*" and "My Item*", so the name must be found taken
    // even though it is typed without the "*".
    const NameCase names[] = {
        {" ", "Name can not be blank"},
        {"Ra[tio", nullptr},
        {"Vet Op", "Name has existed"},  // a custom op
        {"My Item", "Name has existed"}, // a custom item
    };
    // The loop above ended on the last region offered. The formula is then set again and is a good
    // one, so a refusal below can come from the name alone.
    ChooseRegion(p, kRegion);
    SetFormula(p, "[Age]*2");
    for (const NameCase& c : names)
    {
        SCOPED_TRACE(c.szName);
        m_Prompts.Clear();
        In<UEditText>(p, "CalculateName")->SetCaption(c.szName);
        EXPECT_FALSE(p->CheckInput());
        ASSERT_EQ(Texts().size(), 1u);
        if (c.szPrompt != nullptr)
            EXPECT_EQ(Texts()[0], c.szPrompt);
        else
            EXPECT_NE(Texts()[0], "Name has existed");
    }
}

TEST_F(CustomCalcPanelTest, CompleteCreatesACalculationThatComputesAndIsKept)
{
    StartDefinitions();
    auto p_dlg = OpenCalc("Liver Ratio");
    CalcPage* p = Calc(p_dlg.get());
    ASSERT_NE(p, nullptr);
    // The units offered for the result: none of the categories 17000 and
    // 18000, none hidden, none of 13001, 13002 and 14001; the first chosen.
    auto* p_units = In<UComboBox>(p, "UnitCbx");
    ASSERT_GT(p_units->GetCount(), 0);
    EXPECT_EQ(p_units->GetCurSel(), 0);
    std::vector<int64_t> vec_units;
    for (int i = 0; i < p_units->GetCount(); ++i)
        vec_units.push_back(p_units->GetData(i));
    for (int64_t n_unit : vec_units)
    {
        const auto e_unit = static_cast<UnitType>(n_unit);
        EXPECT_NE(UUnitConverter::GetUnitCatType(e_unit), 17000) << n_unit;
        EXPECT_NE(UUnitConverter::GetUnitCatType(e_unit), 18000) << n_unit;
        EXPECT_FALSE(UCustomMeasDataInterface::IsShieldUnit(e_unit)) << n_unit;
        EXPECT_TRUE(n_unit != 13001 && n_unit != 13002 && n_unit != 14001) << n_unit;
    }
    // Samples that must be offered. Without them the loop above would also pass on a list from
    // which far too much had been left out.
    for (int64_t n_unit : {3001, 3002, 13000, 2002})
        EXPECT_NE(std::find(vec_units.begin(), vec_units.end(), n_unit), vec_units.end()) << n_unit;
    EXPECT_FALSE(In<UWidget>(p, "AdvancedButton")->GetCanBeVisible());

    SelectItem(p, 3914);
    auto* p_results = In<UListView>(p, "MeasResultListView");
    // Row 0 is Fetal Depth, item 6914, since the three results before it in the op are left out of
    // the list.
    dynamic_cast<UMeasComboBoxListCell*>(p_results->GetItem(0)->GetCell(1))->InitValue(3002, "cm");
    ASSERT_TRUE(DoubleClickResult(p, 6914));
    Press(p, "CalcButton_Div");
    ASSERT_TRUE(DoubleClickResult(p, 6915));
    EXPECT_EQ(FormulaText(p), "[Fetal Depth]/[Fetal Upper Lip]");
    // Picks a unit other than the first, so that the check of the item's unit below shows the
    // choice was stored and not the default.
    p_units->SetCurSel(EntryOf(p_units, 13000));
    ASSERT_TRUE(p_dlg->OnOK(nullptr));
    EXPECT_TRUE(Texts().empty());
    int32_t n_id = 0;
    Custom_Meas_Type e_type = None_type;
    p_dlg->GetNewItemId(n_id, e_type);
    EXPECT_EQ(e_type, Calc_type);
    UCalcItemDefEx* p_item = CalcItem(n_id);
    ASSERT_NE(p_item, nullptr);
    EXPECT_EQ(p_item->GetNodeType(), MEAS_NODE_CALC_ITEM_CUSTOM);
    EXPECT_STREQ(p_item->GetCaption(), "Liver Ratio*");
    EXPECT_EQ(p_item->getParameter(1), kRegion);
    EXPECT_EQ(p_item->GetUnit(), 13000);
    EXPECT_EQ(StoredFormula(n_id), "M1/M2");
    // Each variable keeps the unit it was typed with: Fetal Depth the cm chosen in its cell, Fetal
    // Upper Lip the one it was listed with.
    EXPECT_EQ(VariableUnits(n_id), (std::map<int32_t, UnitType>{{6914, 3002}, {6915, 3001}}));
    EXPECT_NEAR(Compute(n_id, {{6914, 3}, {6915, 4}}), 0.75, 1e-6);
    EXPECT_TRUE(p->GetAttributes().empty()); // no cardiac attributes outside region 2
    p_dlg.reset();

    // A cardiac calculation over the age stores the five attributes unset.
    auto p_card = OpenCalc("Age Twice", 2);
    CalcPage* p_cardiac = Calc(p_card.get());
    ASSERT_NE(p_cardiac, nullptr);
    // Region 2 shows the button that stayed hidden in region 9. It is not pressed here, so the
    // attributes are stored at their unset value.
    EXPECT_TRUE(In<UWidget>(p_cardiac, "AdvancedButton")->GetCanBeVisible());
    SetFormula(p_cardiac, "[Age]*2");
    ASSERT_TRUE(p_card->OnOK(nullptr));
    const int32_t n_card = p_cardiac->GetNewItemId();
    ASSERT_NE(CalcItem(n_card), nullptr);
    EXPECT_NEAR(Compute(n_card, {{1027, 21}}), 42, 1e-6);
    EXPECT_EQ(p_cardiac->GetAttributes(), (std::map<int32_t, int32_t>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    p_card.reset();

    // Saved by the definition service and read back from the file.
    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_EQ(Query("SELECT Caption, Region, Unit, Formula FROM CalcItem WHERE Id=" + std::to_string(n_id) + ";"),
              "Liver Ratio*|9|13000|M1/M2\n");
    Send(UMeasStudyDBService::MSG_RELOAD, nullptr);
    // The items are looked up by id again. p_item was fetched before the reload and is not used
    // after it.
    ASSERT_NE(CalcItem(n_id), nullptr);
    EXPECT_STREQ(CalcItem(n_id)->GetCaption(), "Liver Ratio*");
    EXPECT_EQ(StoredFormula(n_id), "M1/M2");
    EXPECT_EQ(VariableUnits(n_id), (std::map<int32_t, UnitType>{{6914, 3002}, {6915, 3001}}));
    EXPECT_NEAR(Compute(n_id, {{6914, 3}, {6915, 4}}), 0.75, 1e-6);
    ASSERT_NE(CalcItem(n_card), nullptr);
    EXPECT_NEAR(Compute(n_card, {{1027, 21}}), 42, 1e-6);
}

TEST_F(CustomCalcPanelTest, EditingKeepsOrRenewsTheCalculation)
{
    StartDefinitions();
    // The item to edit is created through the data interface and not through the wizard, so a
    // failure below points to the editing page.
    UCustomMeasDataInterface data(kCalcParentStudy, kRegion, 0);
    UMeasCustomCalc calc;
    calc.strName = "Edited";
    calc.nAppRegion = kRegion;
    calc.eUnit = 3002;
    calc.strFormula = "[Fetal Depth]*[Liver Width]";
    ASSERT_TRUE(data.CheckFormulaStr(calc.strFormula, kRegion));
    // A unit is given for Fetal Depth alone. Liver Width falls back on its own 3001, which is what
    // the page shows among its units further down.
    ASSERT_TRUE(data.AddCustomCalc(&calc, {{6914, 3002}}));
    const int32_t n_item = data.m_nNewId;

    auto p_dlg = Open(Add_Calc_Page, n_item);
    CalcPage* p = Calc(p_dlg.get());
    ASSERT_NE(p, nullptr);
    // Editing never leaves the page: Complete and Cancel only.
    EXPECT_EQ(p_dlg->GetCustomType(), Calc_type);
    for (int n_id : {kPrevId, kNextId, kCompleteId, kWizCancelId})
    {
        auto* p_button = dynamic_cast<UWidget*>(p_dlg->ChildWithId(n_id));
        ASSERT_NE(p_button, nullptr);
        EXPECT_EQ(p_button->GetCanBeVisible(), n_id == kCompleteId || n_id == kWizCancelId) << n_id;
    }
    EXPECT_STREQ(In<UEditText>(p, "CalculateName")->GetCaption(), "Edited");
    // The name can be changed here, while a new calculation reached through the wizard's first
    // page has it fixed. The region stays locked in an edit.
    EXPECT_FALSE(In<UEditText>(p, "CalculateName")->IsDisabled());
    EXPECT_TRUE(In<UComboBox>(p, "AppRegionCbBx")->IsDisabled());
    EXPECT_EQ(FormulaText(p), calc.strFormula);
    EXPECT_FALSE(Formula(p)->IsDisabled());
    // The units of the result's category, its own chosen.
    auto* p_units = In<UComboBox>(p, "UnitCbx");
    std::vector<int64_t> vec_units;
    for (int i = 0; i < p_units->GetCount(); ++i)
        vec_units.push_back(p_units->GetData(i));
    std::vector<int64_t> vec_lengths;
    UUnitConverter::Iterator it(3000);
    while (it.Next())
        if (!UCustomMeasDataInterface::IsShieldUnit(it.Current()))
            vec_lengths.push_back(it.Current());
    // An edited calculation is offered the units of its own category, here 3000 for its unit 3002,
    // where a new one may choose among several categories.
    EXPECT_EQ(vec_units, vec_lengths);
    EXPECT_EQ(p_units->GetData(p_units->GetCurSel()), 3002);
    EXPECT_EQ(p->GetUnitOverrides(), (std::map<int32_t, UnitType>{{6914, 3002}, {6002, 3001}}));
    SelectItem(p, 3914);
    EXPECT_EQ(Results(p).front(), (ResultRow{6914, "Fetal Depth", 3002, ""}));

    // A new name alone keeps the item; its own name is no repeat.
    ASSERT_TRUE(p->CheckInput());
    In<UEditText>(p, "CalculateName")->SetCaption("Renamed");
    ASSERT_TRUE(p_dlg->OnOK(nullptr));
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(p->GetNewItemId(), n_item);
    EXPECT_STREQ(CalcItem(n_item)->GetCaption(), "Renamed*");
    EXPECT_EQ(StoredFormula(n_item), "M1*M2");
    p_dlg.reset();

    // Another formula makes a new item; the old one stays for its owner.
    auto p_again = Open(Add_Calc_Page, n_item);
    CalcPage* p2 = Calc(p_again.get());
    ASSERT_NE(p2, nullptr);
    // Just the operator changes, and that is enough for a new item. The name stays "Renamed" and
    // is accepted although the old item still carries it.
    SetFormula(p2, "[Fetal Depth]/[Liver Width]");
    ASSERT_TRUE(p_again->OnOK(nullptr));
    const int32_t n_new = p2->GetNewItemId();
    EXPECT_NE(n_new, n_item);
    ASSERT_NE(CalcItem(n_new), nullptr);
    EXPECT_NE(CalcItem(n_item), nullptr);
    EXPECT_EQ(StoredFormula(n_new), "M1/M2");
    EXPECT_NEAR(Compute(n_new, {{6914, 3}, {6002, 4}}), 0.75, 1e-6);
    p_again.reset();

    // The calculation item of a custom calculation op: the stored formula
    // with its names, neither the box nor Verify enabled.
    auto p_op = Open(Add_Calc_Page, 10000040, 3);
    CalcPage* p4 = Calc(p_op.get());
    ASSERT_NE(p4, nullptr);
    EXPECT_STREQ(In<UEditText>(p4, "CalculateName")->GetCaption(), "My Calc");
    EXPECT_EQ(FormulaText(p4), "[My Item*]+[Liver Length]");
    EXPECT_TRUE(Formula(p4)->IsDisabled());
    EXPECT_TRUE(In<UWidget>(p4, "Check")->IsDisabled());
    EXPECT_FALSE(Press(p4, "CalcButton_1"));
    EXPECT_EQ(p4->GetUnitOverrides(), (std::map<int32_t, UnitType>{{100000001, 3001}, {6001, 3001}}));
    p_op.reset();

    // A missing edited item is reported and the page stays empty.
    m_Asserts.Clear();
    // 6001 is an ordinary measured item, Liver Length, so no calculation is found under this id.
    // The page must still open.
    auto p_gone = Open(Add_Calc_Page, 6001);
    ASSERT_NE(Calc(p_gone.get()), nullptr);
    EXPECT_EQ(PageAsserts(), std::vector<std::string>{"pCalcItem"});
}
