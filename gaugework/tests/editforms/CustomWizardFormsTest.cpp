// The forms of the custom measurement wizard, built by module start-up's
// creators over the preset tests' rows: the frame and its step panels in
// their golden listings, the kind choices' focus places, the volume
// coefficient's text, the step panels made anew on every step, the first
// step's requests to the wizard, and the attribute dialog's combos.

#include "EditFormsFixture.h"

#include "NLSTranslate.h"
#include "ScopedNlsTable.h"
#include "UCustomMeasAddCalcPanel_UIBuilder.h"
#include "UCustomMeasAddMeasPanel_UIBuilder.h"
#include "UCustomMeasAddStudyPanel_UIBuilder.h"
#include "UCustomMeasSelectPanel_UIBuilder.h"
#include "UCustomMeasWizardDlg_UIBuilder.h"
#include "UMeasDicomAdvancedPropertyDlg_UIBuilder.h"
#include "UMeasFormMessages.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace edit_forms;
using W = UCustomMeasWizardDlg;


// The ids of the named widgets below the object.
void CollectNamedIds(UObjectData* p_parent, std::map<int, std::string>& map_ids)
{
    // IsLastSibling is asked before Next, so the walk ends at the last child whatever Next would
    // return there. A parent without children gives an empty loop.
    for (UObjectData* p_child = p_parent->FirstChild(); p_child != nullptr;
         p_child = p_child->IsLastSibling() ? nullptr : p_child->Next())
    {
        // A child that is no graph object, or has no name, gets no entry, yet its own children are
        // still visited below.
        if (auto* p_graph = dynamic_cast<UGraphObject*>(p_child))
            if (!form_dump::NameOf(p_graph).empty())
                map_ids[p_graph->GetId()] = form_dump::NameOf(p_graph);
        // All levels share one map, keyed by id, so the caller gets the whole subtree flattened.
        CollectNamedIds(p_child, map_ids);
    }
}

// Each test gets the preset rows and the real creators, then opens wizards of its own through
// Open.
class CustomWizardFormsTest : public edit_forms::EditFormsTest
{
protected:
    void SetUp() override
    {
        // The base class saves every form's creator and sets it to null. StartUp must therefore
        // come after it, or the creators it installs would be wiped again and the forms would get
        // no builder.
        EditFormsTest::SetUp();
        Start(meas_test::ReadTestScript("preset/preset.sql"));
        StartUp();
    }
    // The caller owns the wizard, and letting go of the pointer destroys it together with its
    // current panel. The region defaults to the cardiac one, and the parent study is the same for
    // every test.
    std::unique_ptr<W> Open(Custom_Meas_Page e_page, int32_t n_region = kCardRegion)
    {
        return std::make_unique<W>(m_pScreen.get(), 0, 0, W::kWidth, W::kHeight, kParentStudy, n_region, e_page, 0);
    }
};

// A step panel's form: the page the wizard opens on, the form's name and
// whether the panel holds the builder of its class.
struct PanelRow
{
    // Passed to Open, so the wizard starts directly on this step without any click on Next.
    Custom_Meas_Page ePage;
    // Serves both as the trace text and as the base name of the golden file.
    const char* szForm;
    // An instance of IsBuilder for the row's class, so that rows with different builder classes
    // fit one array.
    std::function<bool(UUIBuilder*)> isOwnBuilder;
    // The size expected of the panel itself, which is smaller than the wizard's 900 by 730.
    short nWidth;
    short nHeight;
};

// A null builder also gives false, because dynamic_cast of a null pointer is null. A form that was
// built without any builder therefore fails the check instead of passing it.
template <class B>
bool IsBuilder(UUIBuilder* p_builder)
{
    return dynamic_cast<B*>(p_builder) != nullptr;
}

// The wizard's frame is compared first, then one fresh wizard per step, so that no panel is
// reached through another step's state.
TEST_F(CustomWizardFormsTest, TheWizardAndEachStepPanelMatchTheirGoldenListings)
{
    std::unique_ptr<W> p_wizard = Open(Select_Page);
    ASSERT_TRUE(IsBuilder<UCustomMeasWizardDlg_UIBuilder>(p_wizard->GetUIBuilder()));
    EXPECT_EQ(p_wizard->GetWidth(), 900);
    EXPECT_EQ(p_wizard->GetHeight(), 730);
    EXPECT_STREQ(p_wizard->GetTitle(), "Measurement Custom Wizard");
    // The listing covers the frame with the select panel inside it. Group titles do not appear in
    // listings, which is why each one is compared separately.
    ExpectGolden(p_wizard.get(), "UCustomMeasWizardDlg");
    ExpectGroupTitle(p_wizard.get(), "MeasType", "Type#01");
    p_wizard.reset();

    const PanelRow a_rows[] = {
        {Select_Page, "UCustomMeasSelectPanel", IsBuilder<UCustomMeasSelectPanel_UIBuilder>, 892, 544},
        {Add_Meas_Page, "UCustomMeasAddMeasPanel", IsBuilder<UCustomMeasAddMeasPanel_UIBuilder>, 891, 625},
        {Add_Study_Page, "UCustomMeasAddStudyPanel", IsBuilder<UCustomMeasAddStudyPanel_UIBuilder>, 891, 625},
        {Add_Calc_Page, "UCustomMeasAddCalcPanel", IsBuilder<UCustomMeasAddCalcPanel_UIBuilder>, 891, 633},
    };
    for (const PanelRow& row : a_rows)
    {
        SCOPED_TRACE(row.szForm);
        std::unique_ptr<W> p_dlg = Open(row.ePage);
        UCustomMeasAbstractPanel* p_panel = p_dlg->GetCurrentPanel();
        ASSERT_NE(p_panel, nullptr);
        EXPECT_TRUE(row.isOwnBuilder(p_panel->GetUIBuilder()));
        EXPECT_EQ(p_panel->GetWidth(), row.nWidth);
        EXPECT_EQ(p_panel->GetHeight(), row.nHeight);
        ExpectGolden(p_panel, row.szForm);
        // The titles differ by page: both the measurement and the study panel carry the result
        // box, while the calculation panel has two boxes of its own.
        if (row.ePage == Add_Meas_Page || row.ePage == Add_Study_Page)
            ExpectGroupTitle(p_panel, "MeasResultGrpBox", "Measure Result:");
        if (row.ePage == Add_Calc_Page)
        {
            ExpectGroupTitle(p_panel, "groupBox", "Calculator");
            ExpectGroupTitle(p_panel, "groupBox_2", "Function");
        }
    }
}

// Pins how focus places and choice numbers relate. The radio buttons have places 2, 3 and
// something above 3, while the group counts them as choices 1, 2 and 3.
TEST_F(CustomWizardFormsTest, TheStudyChoiceHasNoFocusPlaceOfTheFormsYetIsTheThirdChoice)
{
    std::unique_ptr<W> p_wizard = Open(Select_Page);
    UCustomMeasAbstractPanel* p_panel = p_wizard->GetCurrentPanel();
    auto* p_group = Named<UGroupBox>(p_panel, "MeasType");
    auto* p_meas = Named<URadioButton>(p_panel, "AddMeas");
    auto* p_calc = Named<URadioButton>(p_panel, "AddCalc");
    auto* p_study = Named<URadioButton>(p_panel, "AddStudy");
    // All four pointers are used without further checks below, so one failed lookup has to end the
    // test here.
    ASSERT_TRUE(p_group != nullptr && p_meas != nullptr && p_calc != nullptr && p_study != nullptr);
    EXPECT_EQ(p_meas->GetFocusIndex(), 2);
    EXPECT_EQ(p_calc->GetFocusIndex(), 3);
    // The study choice keeps the place the group gave it, after the others.
    EXPECT_GT(p_study->GetFocusIndex(), 3);
    EXPECT_EQ(Named<UEditText>(p_panel, "Name_Edit")->GetFocusIndex(), 1);
    // The group numbers its choices by focus place: meas, calc, study.
    const std::pair<int, URadioButton*> a_choices[] = {{3, p_study}, {1, p_meas}, {2, p_calc}};
    for (const auto& [n_choice, p_radio] : a_choices)
    {
        SCOPED_TRACE(n_choice);
        // The choices run 3, 1, 2, so each pass picks another button than the pass before. A
        // selection that merely stayed where it was would fail on the next pass.
        p_group->SetCurSel(n_choice);
        EXPECT_TRUE(p_radio->GetSelected());
        EXPECT_EQ(p_group->GetCurSel(), n_choice);
    }
}

// The coefficient is looked up in the translation table like any label, so a language can write it
// with a decimal comma.
TEST_F(CustomWizardFormsTest, TheVolumeRatioShowsItsKeysTextOnceTheStudyPanelIsBuilt)
{
    // A table in which the key and the label translate to texts of their own.
    ScopedNlsTable nls;
    // Keys and texts alternate, each closed by a zero byte. The literal is split after every \0
    // because "\0" directly followed by the digit 0 would be read as one octal escape, swallowing
    // the first digit of "0,5235988".
    static const char s_block[] = "0.5235988\0" "0,5235988\0" "Volume Ratio\0" "Ratio of volume\0";
    // The size leaves out the zero that the language appends to the literal: 10 + 10 + 13 + 16 =
    // 49 bytes of 50. The table has to be in place before Open, since the panel's texts are
    // checked right after it is built.
    NLSSetup(s_block, sizeof(s_block) - 1);
    std::unique_ptr<W> p_wizard = Open(Add_Study_Page);
    auto* p_ratio = Named<UEditText>(p_wizard->GetCurrentPanel(), "VolumeRatioEdit");
    ASSERT_NE(p_ratio, nullptr);
    // The comma shows that the text came from the table, as the key itself has a point.
    EXPECT_STREQ(p_ratio->GetCaption(), "0,5235988");
    auto* p_label = Named<ULabel>(p_wizard->GetCurrentPanel(), "label_4");
    ASSERT_NE(p_label, nullptr);
    EXPECT_STREQ(p_label->GetCaption(), "Ratio of volume");
    p_wizard.reset();
}

// Walks back and forth between two pages and compares the id registry after each step, so that a
// widget surviving its panel shows up as a growing count.
TEST_F(CustomWizardFormsTest, EveryStepBuildsAFreshPanelAndLeavesNothingOfTheOldOneRegistered)
{
    std::unique_ptr<W> p_wizard = Open(Add_Meas_Page);
    std::map<Custom_Meas_Page, int> map_registered;
    // The count includes whatever else is registered, such as the wizard's own widgets. It serves
    // as a baseline to compare with, not as the number of the panel's ids.
    map_registered[Add_Meas_Page] = RegisteredLocalIds();
    // Starting on the measurement page, even steps go back to the select page and odd steps go
    // forward again, which gives ten new panels of each kind.
    for (int n_step = 0; n_step < 20; ++n_step)
    {
        SCOPED_TRACE(n_step);
        const Custom_Meas_Page e_from = p_wizard->GetCurrentPage();
        std::map<int, std::string> map_old;
        // The names and ids must be gathered before the click, because the click replaces the
        // panel they belong to.
        CollectNamedIds(p_wizard->GetCurrentPanel(), map_old);
        // With an empty map the loop over the old ids would check nothing and pass.
        ASSERT_FALSE(map_old.empty());
        Click(p_wizard.get(), e_from == Select_Page ? "NextBtn" : "PreviousBtn");
        const Custom_Meas_Page e_to = p_wizard->GetCurrentPage();
        // No kind is chosen in this test, and Next is still expected to lead to the measurement
        // page.
        ASSERT_EQ(e_to, e_from == Select_Page ? Add_Meas_Page : Select_Page);
        UCustomMeasAbstractPanel* p_panel = p_wizard->GetCurrentPanel();
        ASSERT_NE(p_panel, nullptr);
        // The new panel's own builder, for it alone.
        UUIBuilder* p_builder = p_panel->GetUIBuilder();
        if (e_to == Select_Page)
            EXPECT_EQ(dynamic_cast<UCustomMeasSelectPanel_UIBuilder*>(p_builder)->m_pForm, p_panel);
        else
            EXPECT_EQ(dynamic_cast<UCustomMeasAddMeasPanel_UIBuilder*>(p_builder)->m_pForm, p_panel);
        // An id of the old panel is free, or taken again by a widget of the new.
        std::map<int, std::string> map_new;
        CollectNamedIds(p_panel, map_new);
        // Ids can be handed out again. If the old panel had id 57, the check passes when 57 is
        // unregistered or when a named widget of the new panel now has it. It fails when 57 exists
        // but belongs to neither case.
        for (const auto& [n_id, str_name] : map_old)
            EXPECT_TRUE(!UID::GetInstance()->Exist(n_id) || map_new.count(n_id) != 0) << str_name;
        // The panel is the wizard's one step panel, and each page registers
        // the same count of ids every time it is built.
        int n_panels = 0;
        // Looks at the wizard's direct children alone, where a second step panel would mean that
        // the old one had stayed.
        for (UObjectData* p_child = p_wizard->FirstChild(); p_child != nullptr;
             p_child = p_child->IsLastSibling() ? nullptr : p_child->Next())
            if (dynamic_cast<UCustomMeasAbstractPanel*>(p_child) != nullptr)
                ++n_panels;
        EXPECT_EQ(n_panels, 1);
        // The first visit to a page records its count, so the comparison below gains its meaning
        // from the second visit on. The measurement page already has its baseline from before the
        // loop.
        if (map_registered.count(e_to) == 0)
            map_registered[e_to] = RegisteredLocalIds();
        EXPECT_EQ(RegisteredLocalIds(), map_registered[e_to]);
    }
    EXPECT_TRUE(m_Prompts.Prompts().empty());
    const int n_with_wizard = RegisteredLocalIds();
    p_wizard.reset();
    // Less is all that is asked, since ids registered outside the wizard remain.
    EXPECT_LT(RegisteredLocalIds(), n_with_wizard);
}

TEST_F(CustomWizardFormsTest, TheFirstStepPassesNameAndKindToTheWizardAsItsRequests)
{
    std::unique_ptr<W> p_wizard = Open(Select_Page);
    UCustomMeasAbstractPanel* p_panel = p_wizard->GetCurrentPanel();
    auto* p_name = Named<UEditText>(p_panel, "Name_Edit");
    ASSERT_NE(p_name, nullptr);
    // The empty name comes last, when the wizard holds "Hip Angle", so that the inequality before
    // the mail has something to differ from.
    for (const char* sz_name : {"Knee", "Hip Angle", ""})
    {
        SCOPED_TRACE(sz_name);
        p_name->SetCaption(sz_name);
        // Setting the caption alone does not reach the wizard. The name is passed on when the
        // panel handles the edit's mail.
        EXPECT_NE(p_wizard->GetItemName(), sz_name);
        // The panel is named as the owner because it takes its own widgets' mail, not the wizard
        // around it.
        Mail(p_panel, p_name, UEditText::MAIL_TEXT_CHANGED);
        EXPECT_EQ(p_wizard->GetItemName(), sz_name);
    }
    auto* p_group = Named<UGroupBox>(p_panel, "MeasType");
    ASSERT_NE(p_group, nullptr);
    EXPECT_EQ(p_wizard->GetCustomType(), None_type);
    // The numbers are the group's choices: 1 measurement, 2 calculation, 3 study. All pairs must
    // have the same type, or the braced list could not be deduced.
    for (const auto& [n_choice, e_kind] : {std::pair{2, Calc_type}, std::pair{3, Study_type}, std::pair{1, Meas_type}})
    {
        SCOPED_TRACE(n_choice);
        p_group->SetCurSel(n_choice);
        // SetCurSel moves the selection, and the mail then carries the same number as its short
        // value.
        Mail(p_panel, p_group, MSG_RADIO_SELECTION_CHANGED, static_cast<short>(n_choice));
        EXPECT_EQ(p_wizard->GetCustomType(), e_kind);
        EXPECT_FALSE(Named<UWidget>(p_wizard.get(), "NextBtn")->IsDisabled());
    }
}

TEST_F(CustomWizardFormsTest, CompleteAndCancelEndTheWizardThroughItsOwnHandlers)
{
    std::unique_ptr<W> p_cancelled = Open(Add_Meas_Page);
    // The driver's step is queued before DoModal, which returns once the dialog has ended.
    m_Driver.Then(ModalDriver::Press(IdOf(p_cancelled.get(), "CancelBtn")));
    EXPECT_EQ(p_cancelled->DoModal(), kCancel);
    int32_t n_id = 0;
    Custom_Meas_Type e_kind = None_type;
    p_cancelled->GetNewItemId(n_id, e_kind);
    EXPECT_EQ(n_id, 0);

    // Complete lets the page store its input first: a study of the template
    // chosen through the study type box ("2Dist").
    std::unique_ptr<W> p_completed = Open(Add_Study_Page);
    // Entry 2 gives the page valid input, without which Complete would not end the wizard.
    Choose(p_completed->GetCurrentPanel(), "StudyTypeCbBx", 2);
    m_Driver.Then(ModalDriver::Press(IdOf(p_completed.get(), "CompleteBtn")));
    EXPECT_EQ(p_completed->DoModal(), kOk);
    p_completed->GetNewItemId(n_id, e_kind);
    EXPECT_GT(n_id, 0);
    EXPECT_EQ(e_kind, Study_type);
    // Prints each prompt with its text, so a failure tells what was asked. It also settles that
    // none has appeared so far, which the last check of this test builds on.
    for (const auto& prompt : m_Prompts.Prompts())
        ADD_FAILURE() << prompt.strKind << ": " << prompt.strText;

    // A page that refuses its input keeps the wizard open.
    std::unique_ptr<W> p_refused = Open(Add_Calc_Page);
    m_Driver.Then(ModalDriver::Press(IdOf(p_refused.get(), "CompleteBtn")));
    // A second step is needed because the refused Complete leaves the modal loop running. The
    // result kCancel then proves that Complete had not ended it.
    m_Driver.Then(ModalDriver::Press(IdOf(p_refused.get(), "CancelBtn")));
    EXPECT_EQ(p_refused->DoModal(), kCancel);
    EXPECT_FALSE(m_Prompts.Prompts().empty());
}

// A combo of the attribute dialog, the entry chosen and the key it fills.
struct AttributeRow
{
    const char* szCombo;
    // The entry's index is also the value expected under the key, so choosing entry 4 of
    // CardiacPhaseCbBx should give the pair 3, 4.
    int nEntry;
    int32_t nKey;
};

TEST_F(CustomWizardFormsTest, TheAttributeDialogsCombosFillTheirKeysAndItsButtonsEndIt)
{
    using A = UMeasDicomAdvancedPropertyDlg;
    {
        A dlg(nullptr);
        ASSERT_TRUE(IsBuilder<UMeasDicomAdvancedPropertyDlg_UIBuilder>(dlg.GetUIBuilder()));
        EXPECT_EQ(dlg.GetWidth(), 606);
        EXPECT_EQ(dlg.GetHeight(), 481);
        EXPECT_STREQ(dlg.GetTitle(), "Attribute");
        ExpectGolden(&dlg, "UMeasDicomAdvancedPropertyDlg");
    }
    const AttributeRow a_rows[] = {
        {"FlowDirectionCbBx", 2, 1}, {"ImageViewCbBx", 5, 2},    {"CardiacPhaseCbBx", 4, 3},
        {"RespirationStateCbBx", 1, 4}, {"VolumeMethodCbBx", 3, 5},
    };
    A dlg(nullptr);
    A::AttributeMap map_expected;
    for (const AttributeRow& row : a_rows)
    {
        auto* p_combo = Named<UComboBox>(&dlg, row.szCombo);
        ASSERT_NE(p_combo, nullptr) << row.szCombo;
        // Each combo holds the entries of its own key.
        EXPECT_EQ(p_combo->GetCount(), static_cast<int>(A::EntriesOf(row.nKey).size())) << row.szCombo;
        // The choices are made without any mail, and the values are read back after OK has ended
        // the dialog.
        p_combo->SetCurSel(row.nEntry);
        map_expected[row.nKey] = row.nEntry;
    }
    m_Driver.Then(ModalDriver::Press(IdOf(&dlg, "OKButton")));
    EXPECT_EQ(dlg.DoModal(), kOk);
    A::AttributeMap map_out;
    dlg.GetAttributes(map_out);
    // Compares whole maps, so an extra key fails just as a wrong value does. Expected here are 1
    // to 2, 2 to 5, 3 to 4, 4 to 1 and 5 to 3.
    EXPECT_EQ(map_out, map_expected);

    // Opened without values, Cancel sets all five to none.
    A cancelled(nullptr);
    Named<UComboBox>(&cancelled, "ImageViewCbBx")->SetCurSel(3);
    m_Driver.Then(ModalDriver::Press(IdOf(&cancelled, "CancelButton")));
    EXPECT_EQ(cancelled.DoModal(), kCancel);
    // The map still holds the first dialog's values, for instance 5 under key 2, so the zeros
    // below show that they were really overwritten.
    cancelled.GetAttributes(map_out);
    EXPECT_EQ(map_out, (A::AttributeMap{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
}

TEST_F(CustomWizardFormsTest, TheMeasurementPanelsAdvancedButtonOpensTheAttributeDialog)
{
    std::unique_ptr<W> p_wizard = Open(Add_Meas_Page, kCardRegion);
    auto* p_panel = dynamic_cast<UCustomMeasAddMeasPanel*>(p_wizard->GetCurrentPanel());
    ASSERT_NE(p_panel, nullptr);
    bool b_opened = false;
    // The lambda runs while Click is still inside the dialog's modal loop, so capturing the local
    // flag by reference is sound.
    m_Driver.Then([&b_opened](UBaseDialog* p_dlg) {
        auto* p_attributes = dynamic_cast<UMeasDicomAdvancedPropertyDlg*>(p_dlg);
        // A failed assertion leaves just this lambda. The flag then stays false and the check
        // after the click fails as well.
        ASSERT_NE(p_attributes, nullptr);
        b_opened = true;
        Named<UComboBox>(p_attributes, "CardiacPhaseCbBx")->SetCurSel(2);
        Click(p_attributes, "OKButton");
    });
    Click(p_panel, "AdvancedButton");
    EXPECT_TRUE(b_opened);
    // The one combo that was touched shows its entry, and the other four keys are present with 0.
    EXPECT_EQ(p_panel->GetAttributes(), (std::map<int32_t, int32_t>{{1, 0}, {2, 0}, {3, 2}, {4, 0}, {5, 0}}));
}
} // namespace

namespace
{
TEST_F(CustomWizardFormsTest, TheStepPanelsBoxesReachTheirHandlers)
{
    auto p_wizard = Open(Select_Page);
    // The probe derives from the panel class, so the wizard cannot make it by stepping. It is
    // built by hand as a child of the wizard and over the wizard's data.
    Probe<UCustomMeasAddMeasPanel> meas(p_wizard.get(), p_wizard->GetData());
    // Form and owner are the same object, as the panel takes its own mail.
    ExpectTaken(&meas, &meas,
                {{"AppRegionCbBx", MSG_COMBO_SELECTION_CHANGED}, {"ToolTypeCbBx", MSG_COMBO_SELECTION_CHANGED}});

    Probe<UCustomMeasAddStudyPanel> study(p_wizard.get(), p_wizard->GetData());
    ExpectTaken(&study, &study,
                {{"AppRegionCbBx", MSG_COMBO_SELECTION_CHANGED}, {"StudyTypeCbBx", MSG_COMBO_SELECTION_CHANGED}});
}
} // namespace

namespace
{
// A wizard whose Complete and Cancel are its own.
class CountingWizard : public W
{
public:
    using W::W;
    // Counts the call and answers true without calling the base, so nothing is stored and the
    // wizard does not end. Declaring this override hides the base's other overloads of the name,
    // which the using declarations below bring back.
    bool OnOK(UChildMessage*) override
    {
        ++nOk;
        return true;
    }
    bool OnCancel(UChildMessage*) override
    {
        ++nCancel;
        return true;
    }
    using W::OnCancel;
    using W::OnOK;
    int nOk = 0;
    int nCancel = 0;
};

TEST_F(CustomWizardFormsTest, CompleteAndCancelCallTheVirtualHandlersOfTheWizardsClass)
{
    // Built directly, because Open makes the plain wizard class.
    CountingWizard wizard(m_pScreen.get(), 0, 0, W::kWidth, W::kHeight, kParentStudy, kCardRegion, Add_Meas_Page, 0);
    Click(&wizard, "CompleteBtn");
    EXPECT_EQ(wizard.nOk, 1);
    EXPECT_EQ(wizard.nCancel, 0);
    Click(&wizard, "CancelBtn");
    // A second click is possible since the counting handler leaves the wizard as it is.
    Click(&wizard, "CancelBtn");
    EXPECT_EQ(wizard.nOk, 1);
    EXPECT_EQ(wizard.nCancel, 2);
}
} // namespace
