// The custom measurement wizard over the preset tree tests' service and
// screen: the page flow with its buttons, the selection page's name check
// and kinds, and the study page from the template choice to the custom
// study in the graph (with the volume coefficient), driven modally.

#include "CustomWizardForms.h"
#include "ModalDriver.h"
#include "PresetFormFixture.h"
#include "PresetTreeFixture.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCalculator.h"
#include "UCheckBox.h"
#include "UCheckBoxListCell.h"
#include "UComboBox.h"
#include "UCustomMeasAddMeasPanel.h"
#include "UCustomMeasAddStudyPanel.h"
#include "UCustomMeasDataInterface.h"
#include "UCustomMeasSelectPanel.h"
#include "UCustomMeasWizardDlg.h"
#include "UEditText.h"
#include "UGroupBox.h"
#include "ULabel.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasComboBoxListCell.h"
#include "UPresetDefGraphTools.h"
#include "URadioButton.h"
#include "URulerLib.h"
#include "URulerProperty.h"
#include "UMeasIdGenerator.h"
#include "UVarTable.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;
using namespace wizard_form;

// These ids start above the ones of the shared form header. The name editors of all three pages
// reuse kNameId from there.
constexpr int kRegionId = 0x7D20;
constexpr int kTypeId = 0x7D21;
constexpr int kWizListId = 0x7D22;
constexpr int kRatioLabelId = 0x7D23;
constexpr int kRatioId = 0x7D24;
constexpr int kFetusId = 0x7D25;
constexpr int kSideId = 0x7D26;
constexpr int kPositionId = 0x7D27;
constexpr int32_t kParentStudy = 2001; // holds the sub-study "Renal"

using StudyPage = UCustomMeasAddStudyPanel;
using MeasPage = UCustomMeasAddMeasPanel;
constexpr int kToolId = 0x7D28;
constexpr int kAttrGroupId = 0x7D29;
constexpr int kAdvancedId = 0x7D2A;

// The controls of the study page under the names by which the tests find them. The helper lambdas
// work in two stages: the outer one takes an id, and the maker it returns keeps that id by value,
// because the outer call is long over when the form creates the control.
std::vector<Row<StudyPage>> StudyRows()
{
    auto combo = [](int n_id) {
        return [n_id](StudyPage* p) -> UGraphObject* { return new UComboBox(p, n_id, 10, 10, 300, 30, nullptr); };
    };
    auto check = [](int n_id) {
        return [n_id](StudyPage* p) -> UGraphObject* { return new UCheckBox(p, n_id, 10, 10, 200, 30); };
    };
    return {
        {Kind::Edit, "MeasNameEdit", nullptr, kNameId, {}},
        {Kind::Made, "AppRegionCbBx", nullptr, kRegionId, {}, combo(kRegionId)},
        {Kind::Made, "StudyTypeCbBx", nullptr, kTypeId, {}, combo(kTypeId)},
        {Kind::Made, "ResultListView", nullptr, kWizListId, {},
         [](StudyPage* p) -> UGraphObject* { return new UListView(p, kWizListId, 10, 100, 760, 300, nullptr); }},
        {Kind::Label, "label_4", "Volume Ratio", kRatioLabelId, {}},
        {Kind::Edit, "VolumeRatioEdit", nullptr, kRatioId, {}},
        {Kind::Made, "MultiFetusChkBx", "Has Multi-Fetus", kFetusId, {}, check(kFetusId)},
        {Kind::Made, "LeftRightChkBx", "Has Left-Right", kSideId, {}, check(kSideId)},
        {Kind::Made, "FarMidNearChkBx", "Has Prox-Mid-Dist", kPositionId, {}, check(kPositionId)},
    };
}

// The controls of the measurement page. Names shared with the study page are spelled the same, so
// helpers such as Rows work on both. The attribute group is only a label here, which is enough
// because the tests ask nothing but its visibility.
std::vector<Row<MeasPage>> MeasRows()
{
    auto combo = [](int n_id) {
        return [n_id](MeasPage* p) -> UGraphObject* { return new UComboBox(p, n_id, 10, 10, 300, 30, nullptr); };
    };
    auto check = [](int n_id) {
        return [n_id](MeasPage* p) -> UGraphObject* { return new UCheckBox(p, n_id, 10, 10, 200, 30); };
    };
    return {
        {Kind::Edit, "MeasNameEdit", nullptr, kNameId, {}},
        {Kind::Made, "AppRegionCbBx", nullptr, kRegionId, {}, combo(kRegionId)},
        {Kind::Made, "ToolTypeCbBx", nullptr, kToolId, {},
         [](MeasPage* p) -> UGraphObject* {
             return new UComboBox(p, kToolId, 10, 10, 300, 30, nullptr);
         }},
        {Kind::Made, "ResultListView", nullptr, kWizListId, {},
         [](MeasPage* p) -> UGraphObject* { return new UListView(p, kWizListId, 10, 100, 760, 300, nullptr); }},
        {Kind::Made, "MultiFetusChkBx", "Has Multi-Fetus", kFetusId, {}, check(kFetusId)},
        {Kind::Made, "LeftRightChkBx", "Has Left-Right", kSideId, {}, check(kSideId)},
        {Kind::Made, "FarMidNearChkBx", "Has Prox-Mid-Dist", kPositionId, {}, check(kPositionId)},
        {Kind::Label, "MeasAttrGrpBox", nullptr, kAttrGroupId, {}},
        {Kind::Button, "AdvancedButton", "Advanced", kAdvancedId, {}},
    };
}

// The cardiac package 2 with a study for B.
const char* kWizardCardRows = R"SQL(
INSERT INTO DAGNodeType VALUES(2,1,'');
INSERT INTO DAGNodeType VALUES(2401,10,'');
INSERT INTO MeasDAG VALUES(-1,2);
INSERT INTO MeasDAG VALUES(2,2401);
INSERT INTO MeasPackageStd VALUES(2,'CARD',0,2,'CARD','');
INSERT INTO MeasStudyStd VALUES(2401,-1,'CARD B',-1,0,2,-1,-1,0,'CARD.B','');
INSERT INTO Pack2StudyEdge VALUES(2,2401,0);
)SQL";

// Runs the wizard in two ways: most tests call its handlers directly and look at the current page,
// while Run plays queued steps inside the modal loop. A test first calls StartDefinitions, then
// opens a wizard, since the pages read their regions and items from the loaded definitions.
class CustomWizardTest : public preset_tree::PresetTreeTest
{
protected:
    // The cardiac rows come after the preset script because they insert into its tables. They give
    // package 2 a study, and region 2 is the one that Open uses by default.
    void StartDefinitions() { Start(meas_test::ReadTestScript("preset/preset.sql") + kWizardCardRows); }

    // An edit id of 0 opens the wizard for something new, any other id for editing that item. The
    // parent is the study that holds "Renal", so the name check has a sibling to clash with.
    std::unique_ptr<W> Open(Custom_Meas_Page e_page, int32_t n_edit = 0, int32_t n_region = 2)
    {
        return std::make_unique<W>(m_pScreen.get(), 0, 0, W::kWidth, W::kHeight, kParentStudy, n_region, e_page,
                                   n_edit);
    }
    static UWidget* Btn(W* p_dlg, int n_id) { return dynamic_cast<UWidget*>(p_dlg->ChildWithId(n_id)); }
    // A button that does not exist counts as not enabled, so a test that needs it to be there has
    // to ask Btn as well.
    static bool Enabled(W* p_dlg, int n_id) { return Btn(p_dlg, n_id) != nullptr && !Btn(p_dlg, n_id)->IsDisabled(); }
    // This cast and the two below give null while another page is current, so a non-null result
    // also tells which page is showing.
    static S* Select(W* p_dlg) { return dynamic_cast<S*>(p_dlg->GetCurrentPanel()); }
    static MeasPage* Meas(W* p_dlg) { return dynamic_cast<MeasPage*>(p_dlg->GetCurrentPanel()); }
    static StudyPage* Study(W* p_dlg) { return dynamic_cast<StudyPage*>(p_dlg->GetCurrentPanel()); }
    template <class T>
    static T* In(UCustomMeasAbstractPanel* p_panel, const char* sz_name)
    {
        // Gives null both for an unknown name and for a control of another type.
        return dynamic_cast<T*>(UCustomMeasAbstractPanel::FindNamed(p_panel, sz_name));
    }
    // Types a name into the selection page as the edit box reports it.
    static void TypeName(W* p_dlg, const char* sz_name)
    {
        S* p_select = Select(p_dlg);
        // In this void helper the assert ends only the helper; the calling test goes on.
        ASSERT_NE(p_select, nullptr);
        In<UEditText>(p_select, "Name_Edit")->SetCaption(sz_name);
        p_select->OnNameChanged(nullptr);
    }
    static void ChooseKind(W* p_dlg, Custom_Meas_Type e_kind)
    {
        S* p_select = Select(p_dlg);
        ASSERT_NE(p_select, nullptr);
        // The kind's value is used directly as the selection of the group, so the order of the
        // radio buttons in SelectRows has to agree with the enumeration.
        In<UGroupBox>(p_select, "MeasType")->SetCurSel(e_kind);
        p_select->OnTypeChanged(nullptr);
    }
    static void ChooseTemplate(W* p_dlg, int n_template)
    {
        StudyPage* p_study = Study(p_dlg);
        ASSERT_NE(p_study, nullptr);
        // The template is given by its position in the combo box: 0 is the one with the volume
        // coefficient and 2 is "2Dist". The handler is then called by hand to fill the result
        // list.
        In<UComboBox>(p_study, "StudyTypeCbBx")->SetCurSel(n_template);
        p_study->OnStudyTypeChanged(nullptr);
    }
    struct RowView
    {
        bool bChecked;
        std::string strName;
        int32_t nUnit;
        // The defaulted comparison lets a test check a whole list at once, including its order.
        bool operator==(const RowView&) const = default;
    };
    // Reads the result list as the user sees it: the check from cell 0, the name from cell 1 and
    // the value of the unit box from cell 2. A page without the list gives an empty result.
    static std::vector<RowView> Rows(UCustomMeasAbstractPanel* p_study)
    {
        std::vector<RowView> out;
        auto* p_list = In<UListView>(p_study, "ResultListView");
        for (int i = 0; p_list != nullptr && i < p_list->GetCount(); ++i)
        {
            UListItem* p_row = p_list->GetItem(i);
            out.push_back({dynamic_cast<UCheckBoxListCell*>(p_row->GetCell(0))->GetChecked(), p_row->GetCell(1)->GetText(),
                           dynamic_cast<UMeasComboBoxListCell*>(p_row->GetCell(2))->GetValue()});
        }
        return out;
    }
    // The steps are all queued before DoModal, which keeps control until the dialog closes. They
    // are taken by value so that they can be moved into the driver.
    unsigned long Run(W* p_dlg, std::vector<ModalDriver::Step> vec_steps)
    {
        for (ModalDriver::Step& step : vec_steps)
            m_Driver.Then(std::move(step));
        return p_dlg->DoModal();
    }
    // Copies the prompt texts without removing them, so a test has to clear the prompts before it
    // checks the next action.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& prompt : m_Prompts.Prompts())
            out.push_back(prompt.strText);
        return out;
    }
    // A measurement page of a new measurement with the name and tool row.
    std::unique_ptr<W> OpenMeas(const char* sz_name, int n_tool, int32_t n_region = 2)
    {
        // Walks the same way as a user: name, kind, Next, then the tool. The page is therefore
        // reached with a name that the selection page has already accepted.
        auto p_dlg = Open(Select_Page, 0, n_region);
        TypeName(p_dlg.get(), sz_name);
        ChooseKind(p_dlg.get(), Meas_type);
        EXPECT_TRUE(p_dlg->OnBtnNext(nullptr));
        MeasPage* p_meas = Meas(p_dlg.get());
        // A gtest ASSERT cannot be used in a function that returns a value, hence the expectation
        // followed by a null check. The callers test the page again for themselves.
        EXPECT_NE(p_meas, nullptr);
        if (p_meas != nullptr)
        {
            In<UComboBox>(p_meas, "ToolTypeCbBx")->SetCurSel(n_tool);
            p_meas->OnToolChanged(nullptr);
        }
        return p_dlg;
    }
    static int RowOfKey(UCustomMeasAbstractPanel* p_panel, int64_t n_key)
    {
        auto* p_list = In<UListView>(p_panel, "ResultListView");
        for (int i = 0; i < p_list->GetCount(); ++i)
            if (p_list->GetItemData(i) == n_key)
                return i;
        return -1;
    }
    // Checks a row as a click does: the cell toggles, the list asks its parent.
    static void CheckRow(MeasPage* p_meas, int n_row)
    {
        auto* p_list = In<UListView>(p_meas, "ResultListView");
        ASSERT_GE(n_row, 0);
        dynamic_cast<UCheckBoxListCell*>(p_list->GetItem(n_row)->GetCell(0))->SetChecked(true);
        // The row number sits above the lowest sixteen bits, which stay 0: row 1 is sent as 65536
        // and row 2 as 131072. The cell has to be toggled before this request, as in a real click,
        // because the page answers to the new state.
        UChildMessage request{p_list->GetId(), MeasPage::kCheckToggled, 0, static_cast<long long>(n_row) << 16, 0};
        p_meas->HandleChildRequest(&request);
    }
    // The keys come in list order, so comparisons with them also check the order of the rows.
    static std::vector<int64_t> CheckedKeys(UCustomMeasAbstractPanel* p_panel)
    {
        std::vector<int64_t> out;
        auto* p_list = In<UListView>(p_panel, "ResultListView");
        for (int i = 0; i < p_list->GetCount(); ++i)
            if (dynamic_cast<UCheckBoxListCell*>(p_list->GetItem(i)->GetCell(0))->GetChecked())
                out.push_back(p_list->GetItemData(i));
        return out;
    }
    // An unknown id, an item that is not a calculation and a calculation without a formula all
    // give an empty string.
    static std::string FormulaOf(int32_t n_item)
    {
        auto* p_calc = dynamic_cast<UCalcItemDefEx*>(UMeasDefManagerEx::GetInstance()->GetItemById(n_item));
        return p_calc != nullptr && p_calc->GetFormulaDef() != nullptr ? p_calc->GetFormulaDef()->GetFormulaStr() : "";
    }

    ModalDriver m_Driver;
    // The forms are members so that they are in place before a test opens its first wizard and
    // last until the test ends.
    ScopedPresetForm<W> m_WizardForm{WizardRows()};
    ScopedPresetForm<S> m_SelectForm{SelectRows()};
    ScopedPresetForm<StudyPage> m_StudyForm{StudyRows()};
    ScopedPresetForm<MeasPage> m_MeasForm{MeasRows()};
};
} // namespace

TEST_F(CustomWizardTest, NewStartsOnTheSelectionPageWithNoKind)
{
    StartDefinitions();
    auto p_dlg = Open(Select_Page);
    EXPECT_EQ(p_dlg->GetId(), 2482);
    EXPECT_EQ(p_dlg->GetCustomType(), None_type);
    ASSERT_NE(Select(p_dlg.get()), nullptr);
    EXPECT_LT(In<UGroupBox>(Select(p_dlg.get()), "MeasType")->GetCurSel(), 1); // none selected
    // The wizard proposes a name by itself; tests that skip the selection page find it again in
    // their result names, such as "Custom1 Dist1".
    EXPECT_STREQ(In<UEditText>(Select(p_dlg.get()), "Name_Edit")->GetCaption(), "Custom1");
    // With no kind chosen there is no page to go on to, so Next is off, while Complete is on and
    // would only run the name check.
    EXPECT_FALSE(Enabled(p_dlg.get(), kPrevId));
    EXPECT_FALSE(Enabled(p_dlg.get(), kNextId));
    EXPECT_TRUE(Enabled(p_dlg.get(), kCompleteId));
    ChooseKind(p_dlg.get(), Calc_type);
    EXPECT_EQ(p_dlg->GetCustomType(), Calc_type);
    // Choosing a kind swaps the two: Next leads to the page of that kind, and Complete has to wait
    // until that page is reached.
    EXPECT_TRUE(Enabled(p_dlg.get(), kNextId));
    EXPECT_FALSE(Enabled(p_dlg.get(), kCompleteId));
}

TEST_F(CustomWizardTest, PrevReturnsToTheSelectionWithTheKindAndTheNameKept)
{
    StartDefinitions();
    auto p_dlg = Open(Select_Page);
    TypeName(p_dlg.get(), "Kidney");
    ChooseKind(p_dlg.get(), Study_type);
    ASSERT_TRUE(p_dlg->OnBtnNext(nullptr));
    // Next picks its target from the chosen kind, here the study page.
    EXPECT_EQ(p_dlg->GetCurrentPage(), Add_Study_Page);
    StudyPage* p_study = Study(p_dlg.get());
    ASSERT_NE(p_study, nullptr);
    auto* p_name = In<UEditText>(p_study, "MeasNameEdit");
    EXPECT_STREQ(p_name->GetCaption(), "Kidney");
    // The name was checked on the selection page, so here it is carried over and locked.
    EXPECT_TRUE(p_name->IsDisabled());
    EXPECT_TRUE(Enabled(p_dlg.get(), kPrevId));
    EXPECT_FALSE(Enabled(p_dlg.get(), kNextId));
    EXPECT_TRUE(Enabled(p_dlg.get(), kCompleteId));

    ASSERT_TRUE(p_dlg->OnBtnPrev(nullptr));
    EXPECT_EQ(p_dlg->GetCurrentPage(), Select_Page);
    // The current panel changed with the page, so it is fetched anew instead of using the study
    // page from above.
    ASSERT_NE(Select(p_dlg.get()), nullptr);
    // Both the kind and the name must have survived the change of pages, and the buttons below
    // must again match a selection with a kind.
    EXPECT_EQ(In<UGroupBox>(Select(p_dlg.get()), "MeasType")->GetCurSel(), Study_type);
    EXPECT_STREQ(In<UEditText>(Select(p_dlg.get()), "Name_Edit")->GetCaption(), "Kidney");
    EXPECT_TRUE(Enabled(p_dlg.get(), kNextId));
    EXPECT_FALSE(Enabled(p_dlg.get(), kCompleteId));
    EXPECT_FALSE(Enabled(p_dlg.get(), kPrevId));
}

TEST_F(CustomWizardTest, ScriptedRunsEndAsTheirButtonsSay)
{
    StartDefinitions();
    // One scripted run: the text to type, the prompts it should raise and the result of DoModal.
    // The result also decides whether the script needs a Cancel at its end.
    struct Case
    {
        const char* szName;
        const char* szTyped;
        std::vector<std::string> vecPrompts;
        unsigned long nResult;
    };
    // Complete with no kind runs the name check only.
    const Case cases[] = {
        {"valid name closes with OK", "Liver2", {}, kOk},
        {"blank name stays, then Cancel", "  ", {"Name can not be blank"}, kCancel},
        {"name of a sibling study stays", "Renal", {"Name has existed"}, kCancel},
        {"refused character warns once", "Liv[er", {}, kCancel},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // Prompts of the previous case would otherwise be counted for this one.
        m_Prompts.Clear();
        auto p_dlg = Open(Select_Page);
        const std::string str_typed = c.szTyped;
        // Typing happens inside the modal loop, as with a real user. The references held by the
        // step stay valid because the dialog and the string live until the end of this pass.
        std::vector<ModalDriver::Step> vec_steps{[&](UBaseDialog*) { TypeName(p_dlg.get(), str_typed.c_str()); },
                                                 ModalDriver::Press(kCompleteId)};
        // A refused name leaves the dialog open, so Cancel has to close it. For an accepted name
        // this press would never be used, and the check for a finished script would fail.
        if (c.nResult == kCancel)
            vec_steps.push_back(ModalDriver::Press(kWizCancelId));
        const unsigned long n_result = Run(p_dlg.get(), std::move(vec_steps));
        EXPECT_TRUE(m_Driver.ScriptDone());
        EXPECT_EQ(n_result, c.nResult);
        std::vector<std::string> vec_texts = Texts();
        // The wording of this warning is not fixed by the test. It checks that there is exactly
        // one prompt and that it is not the one for an existing name, and leaves the case's empty
        // prompt list out of the comparison.
        if (std::string(c.szTyped) == "Liv[er")
        {
            // The name check's own warning, no "Name has existed".
            ASSERT_EQ(vec_texts.size(), 1u);
            EXPECT_NE(vec_texts[0], "Name has existed");
        }
        else
            EXPECT_EQ(vec_texts, c.vecPrompts);
        // The start values differ from the expected 0 and None_type on purpose, so the checks fail
        // if GetNewItemId leaves its arguments untouched.
        int32_t n_id = -1;
        Custom_Meas_Type e_type = Meas_type;
        p_dlg->GetNewItemId(n_id, e_type);
        EXPECT_EQ(n_id, 0);
        EXPECT_EQ(e_type, None_type);
    }
}

TEST_F(CustomWizardTest, EditingShowsOnlyCompleteAndCancel)
{
    StartDefinitions();
    auto p_dlg = Open(Add_Study_Page, 3001);
    // No kind was chosen by hand; it follows from the page the wizard was opened on.
    EXPECT_EQ(p_dlg->GetCustomType(), Study_type);
    for (int n_id : {kPrevId, kNextId})
    {
        // Stops the test before the next line would use a missing button.
        ASSERT_NE(Btn(p_dlg.get(), n_id), nullptr);
        EXPECT_FALSE(Btn(p_dlg.get(), n_id)->GetCanBeVisible());
    }
    EXPECT_TRUE(Btn(p_dlg.get(), kCompleteId)->GetCanBeVisible());
    EXPECT_TRUE(Btn(p_dlg.get(), kWizCancelId)->GetCanBeVisible());
    // A study is not edited: the page stays empty.
    EXPECT_TRUE(Rows(Study(p_dlg.get())).empty());
    // For something new, Prev is only disabled on the first page and stays visible; hiding it
    // belongs to editing.
    auto p_new = Open(Select_Page);
    EXPECT_TRUE(Btn(p_new.get(), kPrevId)->GetCanBeVisible());
}

TEST_F(CustomWizardTest, StudyPageListsTheTemplateAndCreatesTheStudy)
{
    StartDefinitions();
    auto p_dlg = Open(Select_Page);
    TypeName(p_dlg.get(), "Kidney");
    ChooseKind(p_dlg.get(), Study_type);
    ASSERT_TRUE(p_dlg->OnBtnNext(nullptr));
    StudyPage* p_study = Study(p_dlg.get());
    ASSERT_NE(p_study, nullptr);
    auto* p_region = In<UComboBox>(p_study, "AppRegionCbBx");
    ASSERT_GT(p_region->GetCount(), 0);
    // The region passed to Open is already selected when the page appears.
    EXPECT_EQ(p_region->GetData(p_region->GetCurSel()), 2);
    for (int i = 0; i < p_region->GetCount(); ++i)
        EXPECT_NE(p_region->GetData(i), 1); // "General" is not offered
    EXPECT_EQ(In<UComboBox>(p_study, "StudyTypeCbBx")->GetCount(), 7);
    // No template has been chosen yet, so there is nothing to list.
    EXPECT_TRUE(Rows(p_study).empty());

    ChooseTemplate(p_dlg.get(), 2); // "2Dist"
    // The names are made of the study name and the label of the result. "2Dist" also offers a
    // depth, which starts unchecked, while its two distances are checked.
    EXPECT_EQ(Rows(p_study), (std::vector<RowView>{{false, "Kidney Depth1", 3001},
                                                   {true, "Kidney Dist1", 3001},
                                                   {true, "Kidney Dist2", 3001}}));
    EXPECT_FALSE(In<UEditText>(p_study, "VolumeRatioEdit")->GetCanBeVisible());
    // The rows are left as the template set them, so the study is made from the two checked
    // distances only.
    const unsigned long n_result = Run(p_dlg.get(), {ModalDriver::Press(kCompleteId)});
    EXPECT_EQ(n_result, kOk);
    EXPECT_TRUE(Texts().empty());
    int32_t n_id = 0;
    Custom_Meas_Type e_type = None_type;
    p_dlg->GetNewItemId(n_id, e_type);
    EXPECT_EQ(e_type, Study_type);
    // The study is looked up through the manager by the reported id, which shows that it was
    // stored and not merely kept on the page.
    UMeasStudyDefEx* p_made = UMeasDefManagerEx::GetInstance()->GetStudyDef(n_id);
    ASSERT_NE(p_made, nullptr);
    EXPECT_STREQ(p_made->GetCaption(), "Kidney");
    std::vector<std::string> vec_ops;
    for (UBaseMeasOpDef* p_op : UPresetDefGraphTools::SubOps(p_made, 15, true))
    {
        vec_ops.push_back(p_op->GetCaption());
        EXPECT_EQ(p_op->getParameter(1), 2);
    }
    // The unchecked depth has no op, and each stored caption carries a "*" that the list did not
    // show.
    EXPECT_EQ(vec_ops, (std::vector<std::string>{"Kidney Dist1*", "Kidney Dist2*"}));
}

TEST_F(CustomWizardTest, StudyPageRefusesWhatItCannotCreate)
{
    StartDefinitions();
    // Opening the study page directly skips the selection page, so the study keeps the proposed
    // name "Custom1".
    auto p_dlg = Open(Add_Study_Page);
    StudyPage* p_study = Study(p_dlg.get());
    ASSERT_NE(p_study, nullptr);
    // No template chosen: no rows.
    EXPECT_FALSE(p_dlg->OnOK(nullptr));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"At least choose one result!"}));

    // Two results of the same name: the later row is made active.
    m_Prompts.Clear();
    ChooseTemplate(p_dlg.get(), 2);
    auto* p_list = In<UListView>(p_study, "ResultListView");
    // Row 2 was "Custom1 Dist2" and now repeats the name of row 1. Both rows are checked.
    p_list->GetItem(2)->GetCell(1)->SetText("Custom1 Dist1");
    EXPECT_FALSE(p_dlg->OnOK(nullptr));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Name has existed"}));
    // The row to correct is marked for the user, and of two equal names it is the later one.
    EXPECT_EQ(p_list->GetActiveItem(), p_list->GetItem(2));

    // Choosing the template again drops the edits.
    m_Prompts.Clear();
    ChooseTemplate(p_dlg.get(), 2);
    // Rebuilding the list brought back the template's name for row 2, so the clash above is gone
    // before the blank name is tried.
    EXPECT_EQ(Rows(p_study)[2].strName, "Custom1 Dist2");
    p_list->GetItem(1)->GetCell(1)->SetText("   ");
    EXPECT_FALSE(p_dlg->OnOK(nullptr));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Name can not be blank"}));
    // None of the three refusals may have created a study.
    EXPECT_EQ(p_study->GetNewItemId(), 0);
}

TEST_F(CustomWizardTest, VolumeCoefficientMakesTheStoredFormula)
{
    StartDefinitions();
    struct Case
    {
        const char* szRatio;
        bool bAccepted;
        const char* szFormula;
        float fVolumeOf123;
    };
    // The whole text has to be a finite number above zero. So "1e999", which is too large for a
    // double, is refused like zero, a negative value and letters after the number. The second
    // accepted case shows the rounding to six significant digits: 0.5235988 is stored as 0.523599.
    const Case cases[] = {
        {"0.5", true, "0.5*M1*M2*M3/1000", 0.003f},
        {"0.5235988", true, "0.523599*M1*M2*M3/1000", 0.523599f * 6 / 1000},
        {"abc", false, "", 0},
        {"-1", false, "", 0},
        {"0", false, "", 0},
        {"1e999", false, "", 0},
        {"0.5x", false, "", 0},
    };
    // The case has to be taken by reference, because its distance from the start of the array
    // gives its index. This makes the study names Vol0 to Vol6.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szRatio);
        m_Prompts.Clear();
        auto p_dlg = Open(Add_Study_Page);
        StudyPage* p_study = Study(p_dlg.get());
        ASSERT_NE(p_study, nullptr);
        // A study name of its own: the items of an earlier case keep theirs.
        In<UEditText>(p_study, "MeasNameEdit")->SetCaption((std::string("Vol") + std::to_string(&c - cases)).c_str());
        ChooseTemplate(p_dlg.get(), 0);
        auto* p_ratio = In<UEditText>(p_study, "VolumeRatioEdit");
        EXPECT_TRUE(p_ratio->GetCanBeVisible());
        EXPECT_TRUE(In<UWidget>(p_study, "label_4")->GetCanBeVisible());
        // The coefficient is filled in beforehand, so a user who changes nothing gets this value.
        EXPECT_STREQ(p_ratio->GetCaption(), "0.5235988");
        p_ratio->SetCaption(c.szRatio);
        EXPECT_EQ(p_dlg->OnOK(nullptr), c.bAccepted);
        if (!c.bAccepted)
        {
            EXPECT_EQ(Texts(), (std::vector<std::string>{"Formula is error"}));
            EXPECT_EQ(p_study->GetNewItemId(), 0);
            // A refused coefficient creates nothing, so there is no formula to look at.
            continue;
        }
        // After a successful OnOK the page's working template holds the ids of the created items,
        // and the calculation is found through them.
        const UMeasStudyTemplate& t = p_study->GetWorkTemplate();
        ASSERT_EQ(t.m_vecCalcs.size(), 1u);
        EXPECT_GT(p_study->GetNewItemId(), 0);
        EXPECT_EQ(FormulaOf(t.m_vecCalcs[0].nDefId), c.szFormula);
        auto* p_calc = dynamic_cast<UCalcItemDefEx*>(UMeasDefManagerEx::GetInstance()->GetItemById(t.m_vecCalcs[0].nDefId));
        ASSERT_NE(p_calc, nullptr);
        // With 1, 2 and 3 the product is 6, so a coefficient of 0.5 gives 0.5 * 6 / 1000 = 0.003,
        // and 0.523599 gives about 0.0031416. Calculating the stored text shows that it can be
        // evaluated as well as matched.
        UVarTable table;
        table.SetVarValue("M1", 1);
        table.SetVarValue("M2", 2);
        table.SetVarValue("M3", 3);
        UCalculator calculator;
        // The expected value is a float and the tolerance covers its rounding.
        EXPECT_NEAR(calculator.Calc(p_calc->GetFormulaDef()->GetFormulaStr(), table), c.fVolumeOf123, 1e-7);
    }
    // Another template hides the coefficient again.
    auto p_dlg = Open(Add_Study_Page);
    // Template 0 is chosen first so that the coefficient is shown and the second choice has
    // something to hide.
    ChooseTemplate(p_dlg.get(), 0);
    ChooseTemplate(p_dlg.get(), 1);
    EXPECT_FALSE(In<UEditText>(Study(p_dlg.get()), "VolumeRatioEdit")->GetCanBeVisible());
}

// The rows a new measurement on a tool row offers, from the ruler library:
// its outputs named after the measurement, checked by the row's defaults.
std::vector<std::pair<int64_t, bool>> ExpectedToolRows(int n_tool)
{
    int n_count = 0;
    // The position is used unchecked, so it must lie within the table, which has 12 rows counted
    // from 0.
    const UCustomMeasAddMeasPanel::ToolRow& row = UCustomMeasAddMeasPanel::ToolTable(n_count)[n_tool];
    std::vector<std::pair<int64_t, bool>> out;
    // The order of the ruler's outputs is kept, because the test compares the list row by row. An
    // output is expected to be checked when its meaning is among the defaults of the tool row: for
    // row 7 these are 41, 42, 50 and 53.
    for (const URulerOutput& output : URulerLib::GetRulerProperty(row.nRuler)->GetOutputs())
        out.push_back({output.eMeaning, std::find(row.defaults.begin(), row.defaults.end(), output.eMeaning) !=
                                            row.defaults.end()});
    return out;
}

TEST_F(CustomWizardTest, ToolRowsOfferTheRulerResultsWithTheRowDefaults)
{
    StartDefinitions();
    int n_count = 0;
    const UCustomMeasAddMeasPanel::ToolRow* p_tools = UCustomMeasAddMeasPanel::ToolTable(n_count);
    ASSERT_EQ(n_count, 12);
    EXPECT_STREQ(p_tools[7].szName, "2 PT");
    EXPECT_EQ(p_tools[7].defaults, (std::vector<int32_t>{41, 42, 50, 53}));
    // Two tool rows can share a ruler and differ only in their defaults, so the results checked at
    // the start depend on the chosen row and not on the ruler alone.
    EXPECT_EQ(p_tools[3].nRuler, p_tools[4].nRuler); // "Area" and "Circumference"
    EXPECT_NE(p_tools[3].defaults, p_tools[4].defaults);
    for (int n_tool : {7, 8, 3, 4})
    {
        SCOPED_TRACE(n_tool);
        // The name "Kid" can be used in each pass because no dialog here is completed, so nothing
        // is stored under it.
        auto p_dlg = OpenMeas("Kid", n_tool);
        MeasPage* p_meas = Meas(p_dlg.get());
        ASSERT_NE(p_meas, nullptr);
        EXPECT_TRUE(In<UEditText>(p_meas, "MeasNameEdit")->IsDisabled());
        const std::vector<std::pair<int64_t, bool>> vec_expected = ExpectedToolRows(n_tool);
        const std::vector<RowView> vec_rows = Rows(p_meas);
        auto* p_list = In<UListView>(p_meas, "ResultListView");
        // Tools on ruler 65 offer two results more than the ruler library lists for it.
        const size_t n_extra = p_tools[n_tool].nRuler == 65 ? 2 : 0;
        ASSERT_EQ(vec_rows.size(), vec_expected.size() + n_extra);
        const std::vector<URulerOutput>& outputs = URulerLib::GetRulerProperty(p_tools[n_tool].nRuler)->GetOutputs();
        for (size_t i = 0; i < vec_expected.size(); ++i)
        {
            // For a new measurement the key of a row is the meaning of its output; when an op is
            // edited, it is the id of the item instead.
            EXPECT_EQ(p_list->GetItemData(static_cast<int>(i)), vec_expected[i].first);
            EXPECT_EQ(vec_rows[i].bChecked, vec_expected[i].second);
            EXPECT_EQ(vec_rows[i].strName, std::string("Kid ") + outputs[i].pszLabel);
            EXPECT_EQ(vec_rows[i].nUnit, outputs[i].eUnit);
        }
        if (n_extra != 0)
        {
            const size_t n = vec_expected.size();
            // The two volume flow rows follow the ruler's own outputs. With n outputs they are
            // rows n and n + 1, and both start unchecked.
            EXPECT_EQ(p_list->GetItemData(static_cast<int>(n)), 82);
            EXPECT_EQ(p_list->GetItemData(static_cast<int>(n + 1)), 83);
            EXPECT_EQ(vec_rows[n], (RowView{false, "Kid VolFlow(TAMAX)", 7001}));
            EXPECT_EQ(vec_rows[n + 1], (RowView{false, "Kid VolFlow(TAMEAN)", 7001}));
        }
    }
    // Cardiac: the attribute button is offered, fetuses are not.
    auto p_dlg = OpenMeas("Kid", 7);
    // Both widgets exist in the form in either case, so the region decides through their
    // visibility alone.
    EXPECT_TRUE(In<UWidget>(Meas(p_dlg.get()), "AdvancedButton")->GetCanBeVisible());
    EXPECT_FALSE(In<UWidget>(Meas(p_dlg.get()), "MultiFetusChkBx")->GetCanBeVisible());
}

TEST_F(CustomWizardTest, VesselAreaRowStandsAloneWithTheAngle)
{
    StartDefinitions();
    // A custom op on ruler 48 with a length, the vessel area and the angle.
    UMeasIdGenerator* p_ids = UMeasDefManagerEx::GetInstance()->GetIdGenerator();
    // The op and its items take their ids from the generator's custom ranges, so they cannot be
    // mixed up with ids made up by the test.
    auto* p_op = new UMeasOpDefCustom(p_ids->Generate(UMeasIdGenerator::ID_NS_CUSTOM_MEAS_OP), "Vessel", 2, -1);
    p_op->SetRulerType(48);
    std::vector<int32_t> vec_items;
    // The order sets the row numbers used below: row 1 is the vessel area (70), row 2 the angle
    // (69), and rows 0 and 3 are ordinary results.
    for (int32_t n_output : {15, 70, 69, 32})
    {
        const int32_t n_id = p_ids->Generate(UMeasIdGenerator::ID_NS_CUSTOM_MEAS_ITEM);
        auto* p_item = new UMeasItemDefCustomEx(n_id, ("Vessel " + std::to_string(n_output)).c_str(), 3001, -1);
        // The item is attached to the graph before the op takes it as a result.
        UMeasDefManagerEx::GetInstance()->GetDAG()->AttachNode(p_item);
        p_op->InsertResult(p_item, {n_id, n_output, true, true}, -1);
        vec_items.push_back(n_id);
    }
    // The op must be known to the manager before the wizard opens, because the page receives
    // nothing but its id.
    UMeasDefManagerEx::GetInstance()->AddOpItem(p_op);
    auto p_dlg = Open(Add_Meas_Page, p_op->GetNodeId());
    MeasPage* p_meas = Meas(p_dlg.get());
    ASSERT_NE(p_meas, nullptr);
    // Turns row positions into item ids, which are the row keys while an op is edited. For
    // example, rows 1 and 2 become the ids of the area and the angle.
    auto keys = [&](std::initializer_list<int> rows) {
        std::vector<int64_t> out;
        for (int i : rows)
            out.push_back(vec_items[static_cast<size_t>(i)]);
        return out;
    };
    // The page shows the op as it was stored, with the area next to other results; the rule that
    // separates them acts only when a row is checked.
    EXPECT_EQ(CheckedKeys(p_meas), keys({0, 1, 2, 3}));
    CheckRow(p_meas, 1); // the area keeps only the angle
    // Rows 0 and 3 have been unchecked by the page, while the angle stays because it may go with
    // the area.
    EXPECT_EQ(CheckedKeys(p_meas), keys({1, 2}));
    CheckRow(p_meas, 0); // another result drops the area
    // Only the area is dropped. Row 3, unchecked earlier, does not come back.
    EXPECT_EQ(CheckedKeys(p_meas), keys({0, 2}));
    CheckRow(p_meas, 1);
    CheckRow(p_meas, 2); // the angle changes nothing
    EXPECT_EQ(CheckedKeys(p_meas), keys({1, 2}));
}

TEST_F(CustomWizardTest, MeasurementPageRefusesNamesAndStoresTheAttributes)
{
    StartDefinitions();
    {
        // The inner scope closes this dialog before the second part opens a new one and tries the
        // same name.
        auto p_dlg = OpenMeas("Kid", 7);
        MeasPage* p_meas = Meas(p_dlg.get());
        ASSERT_NE(p_meas, nullptr);
        auto* p_list = In<UListView>(p_meas, "ResultListView");
        // "Kid PS" is already the name of row 0, so the two now clash.
        p_list->GetItem(1)->GetCell(1)->SetText("Kid PS");
        EXPECT_FALSE(p_dlg->OnOK(nullptr));
        EXPECT_EQ(Texts(), (std::vector<std::string>{"Name has existed"}));
        EXPECT_EQ(p_list->GetActiveItem(), p_list->GetItem(1)); // the later of the two
        m_Prompts.Clear();
        // The bracket is refused in result names too, as it is in the name on the selection page.
        p_list->GetItem(1)->GetCell(1)->SetText("Kid [ED");
        EXPECT_FALSE(p_dlg->OnOK(nullptr));
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_NE(Texts()[0], "Name has existed");
        m_Prompts.Clear();
        // Puts back the name the row had at first, so the same dialog can now be completed.
        p_list->GetItem(1)->GetCell(1)->SetText("Kid ED");
        ASSERT_TRUE(p_dlg->OnOK(nullptr));
        EXPECT_TRUE(Texts().empty());
        int32_t n_op = 0;
        Custom_Meas_Type e_type = None_type;
        p_dlg->GetNewItemId(n_op, e_type);
        EXPECT_EQ(e_type, Meas_type);
        UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op);
        ASSERT_NE(p_op, nullptr);
        EXPECT_STREQ(p_op->GetCaption(), "Kid*");
        // Tool row 7, "2 PT", measures with ruler 43.
        EXPECT_EQ(p_op->GetRulerType(), 43);
        // Cardiac without a visit to "Advanced": every attribute none.
        EXPECT_EQ(p_meas->GetAttributes(), (std::map<int32_t, int32_t>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    }
    // The same name again is taken now, on the selection page.
    m_Prompts.Clear();
    {
        auto p_again = Open(Select_Page);
        TypeName(p_again.get(), "Kid");
        ChooseKind(p_again.get(), Meas_type);
        // The op was stored as "Kid*", yet the plain "Kid" counts as taken. Next refuses it, and
        // the measurement page is not opened.
        EXPECT_FALSE(p_again->OnBtnNext(nullptr));
        EXPECT_EQ(Texts(), (std::vector<std::string>{"Name has existed"}));
    }
    // Another region stores no attributes.
    auto p_abd = OpenMeas("Liver9", 1, 9);
    MeasPage* p_meas = Meas(p_abd.get());
    ASSERT_NE(p_meas, nullptr);
    // Region 9 was passed in when the wizard opened, and the page has it selected.
    EXPECT_EQ(In<UComboBox>(p_meas, "AppRegionCbBx")->GetData(In<UComboBox>(p_meas, "AppRegionCbBx")->GetCurSel()), 9);
    EXPECT_FALSE(In<UWidget>(p_meas, "AdvancedButton")->GetCanBeVisible());
    ASSERT_TRUE(p_abd->OnOK(nullptr));
    int32_t n_op = 0;
    Custom_Meas_Type e_type = None_type;
    p_abd->GetNewItemId(n_op, e_type);
    ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op), nullptr);
    EXPECT_STREQ(UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op)->GetCaption(), "Liver9*");
    // Outside the cardiac region the map stays empty, which differs from the cardiac case above,
    // where five attributes are stored with the value 0.
    EXPECT_TRUE(p_meas->GetAttributes().empty());
}

TEST_F(CustomWizardTest, EditingAnOpShowsItsRulerAndResults)
{
    StartDefinitions();
    // Custom ops on a ruler of the tool table (44, "Area" first) and on one
    // outside it (45).
    UCustomMeasDataInterface data(kParentStudy, 2, 0);
    // Keeps the ids of both ops: the first can be matched to a tool row, the second cannot.
    int32_t n_ops[2] = {0, 0};
    const int32_t rulers[2] = {44, 45};
    for (int i = 0; i < 2; ++i)
    {
        UMeasCustomMeas meas;
        meas.strName = std::string("Edited") + std::to_string(i);
        meas.nAppRegion = 2;
        meas.nRulerType = rulers[i];
        meas.bLeftRight = true;
        // The outputs are taken from the ruler library, so each op has a complete set of results.
        // The loop below marks all of them as shown except the first.
        const URulerProperty* p_property = URulerLib::GetRulerProperty(rulers[i]);
        ASSERT_NE(p_property, nullptr);
        for (const URulerOutput& output : p_property->GetOutputs())
            meas.mapResult[output.eMeaning] = {output.eMeaning != p_property->GetOutputs().front().eMeaning,
                                               meas.strName + " " + std::to_string(output.eMeaning), output.eUnit};
        ASSERT_TRUE(data.AddCustomMeas(&meas));
        // The interface reports the id of the op it has just added, so it is read before the next
        // one is made.
        n_ops[i] = data.m_nNewId;
    }
    auto p_dlg = Open(Add_Meas_Page, n_ops[0]);
    MeasPage* p_meas = Meas(p_dlg.get());
    ASSERT_NE(p_meas, nullptr);
    auto* p_tool = In<UComboBox>(p_meas, "ToolTypeCbBx");
    // Tool rows 3 and 4 both use this ruler, and the page settles on the first match.
    EXPECT_EQ(p_tool->GetCurSel(), 3);
    // The stored results belong to the ruler, so the tool is locked while an op is edited.
    EXPECT_TRUE(p_tool->IsDisabled());
    EXPECT_STREQ(In<UEditText>(p_meas, "MeasNameEdit")->GetCaption(), "Edited0");
    // The name can be changed here, unlike on the page of a new measurement, where the selection
    // page has already settled it.
    EXPECT_FALSE(In<UEditText>(p_meas, "MeasNameEdit")->IsDisabled());
    EXPECT_TRUE(In<UComboBox>(p_meas, "AppRegionCbBx")->IsDisabled());
    EXPECT_TRUE(In<UCheckBox>(p_meas, "LeftRightChkBx")->GetChecked());
    // The attributes are hidden while editing even though the op is in the cardiac region.
    EXPECT_FALSE(In<UWidget>(p_meas, "MeasAttrGrpBox")->GetCanBeVisible());
    // Shown results first, the hidden first result last and unchecked.
    const std::vector<RowView> vec_rows = Rows(p_meas);
    // The next check uses the last row, which an empty list does not have.
    ASSERT_FALSE(vec_rows.empty());
    EXPECT_FALSE(vec_rows.back().bChecked);
    // Written as i + 1 < size, so the last row is left out without subtracting from an unsigned
    // size.
    for (size_t i = 0; i + 1 < vec_rows.size(); ++i)
        EXPECT_TRUE(vec_rows[i].bChecked);

    auto p_other = Open(Add_Meas_Page, n_ops[1]);
    p_tool = In<UComboBox>(Meas(p_other.get()), "ToolTypeCbBx");
    // No tool row has ruler 45, so nothing is selected although the box still holds all 12 rows.
    EXPECT_LT(p_tool->GetCurSel(), 0);
    EXPECT_EQ(p_tool->GetCount(), 12);
    EXPECT_TRUE(p_tool->IsDisabled());
    // Its results are listed all the same, the hidden first one last.
    const std::vector<RowView> vec_other = Rows(Meas(p_other.get()));
    // The rows come from the op's stored results, one for each output of the ruler, and so do not
    // depend on a matching tool row.
    ASSERT_EQ(vec_other.size(), URulerLib::GetRulerProperty(45)->GetOutputs().size());
    EXPECT_FALSE(vec_other.back().bChecked);
}
