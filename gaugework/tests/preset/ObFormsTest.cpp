// The generated forms of the OB preset dialogs, pages and panel, over the
// OB model: each form's listing against its golden file, the focus orders,
// the tab pages' panels built on first construction only, and the wiring
// of the forms reaching the dialogs' handlers (the add-item list click
// that ends nothing, the table dialog's combo handlers answering false,
// the keypads and the item list inserting at the remembered caret of the
// last focused edit, the growth dialog's GA variable).

#include "FormDump.h"
#include "PlainFormFactory.h"
#include "ObPresetPanelFixture.h"

#include "UEditObFGFormulaDlg_UIBuilder.h"
#include "UEditObGAFormulaDlg_UIBuilder.h"
#include "UFormBuildTools.h"
#include "UGAMeasItemDataInterface.h"
#include "UMeasApp.h"
#include "UMeasFormMessages.h"
#include "UOBPresetAddMeasItemDlg_UIBuilder.h"
#include "UOBPresetPanelPage_UIBuilder.h"
#include "UOBTableDlg_UIBuilder.h"
#include "UObFormulaConfigPage_UIBuilder.h"

#include "NLSTranslate.h"
#include "UCustomObFormula.h"
#include "UCustomObFormulaInfo.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ob_model_test::kBPD;

// The dispatch of a child mail to the handler its form registered, with
// the handler's answer (false as well when none is registered).
class MailDispatch : public UObject
{
public:
    // Naming the handler through MailDispatch satisfies the access check for an inherited
    // protected member, while the member pointer itself still belongs to the base and so can be
    // called on a form of another class. The call is direct, so the handler's answer comes back,
    // which Mail below cannot give.
    static bool Dispatch(UObject* p_form, int n_child, int n_message, long long n_lparam = 0)
    {
        // Filled by position: the child's id, the message, then the lparam in the fourth place. A
        // reordering of the struct's fields would still compile here and send wrong mails.
        UChildMessage mail{n_child, n_message, 0, n_lparam, 0};
        return (p_form->*(&MailDispatch::OnHandlerChildMsg))(&mail);
    }
};

// A dialog's loop marked as running, as a modal run would, so that its
// ending shows.
class LoopAccess : public UBaseDialog
{
public:
    // Uses the same member pointer access as MailDispatch. Call it before the click under test:
    // ExitMsgLoop is then expected to stay false until a handler ends the dialog.
    static void MarkRunning(UBaseDialog* p_dlg) { (p_dlg->*(&LoopAccess::MarkLoopRunning))(); }
};

// Within one parent the focus moves by ascending index; a parent's own
// children follow it.
std::vector<std::string> FocusOrder(UGraphObject* p_parent)
{
    // Pairs of focus index and name for this parent's direct children; grandchildren are gathered
    // by the recursion further down.
    std::vector<std::pair<int, std::string>> vec_own;
    if (p_parent->HasChildren())
    {
        // The walk goes backwards from the last child and stops either at null or on coming round
        // to its start, so it copes with a closed ring as well as an open chain. It is a do loop
        // because the start and the stop are the same child.
        UObjectData* p_first = p_parent->LastChild();
        UObjectData* p_child = p_first;
        do
        {
            // Children without a name or with a focus index of 0 or less are left out, and their
            // own children with them, since the recursion starts from listed names.
            if (auto* p_graph = dynamic_cast<UGraphObject*>(p_child))
                if (!form_dump::NameOf(p_graph).empty() && p_graph->GetFocusIndex() > 0)
                    vec_own.emplace_back(p_graph->GetFocusIndex(), form_dump::NameOf(p_graph));
            p_child = p_child->Previous();
        } while (p_child != nullptr && p_child != p_first);
    }
    // Compares the index alone and is stable, so children that share an index keep the order of
    // the walk, last child first. Comparing whole pairs would order such ties by name instead.
    std::stable_sort(vec_own.begin(), vec_own.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> vec_order;
    for (const auto& [n_index, str_name] : vec_own)
    {
        // A child is followed at once by everything inside it. A box with index 3 holding two
        // edits, next to a button with index 4, gives box, first edit, second edit, button. The
        // child is looked up again by name, so names have to be unique below the parent.
        vec_order.push_back(str_name);
        for (const std::string& str_inner :
             FocusOrder(UFormBuildTools::FindNamed(p_parent, str_name.c_str())))
            vec_order.push_back(str_inner);
    }
    return vec_order;
}

// Turns the short key names into widget names, "7" into "CalcuBtn_7", and keeps their order.
std::vector<std::string> Keys(const std::vector<const char*>& names)
{
    std::vector<std::string> keys;
    for (const char* sz : names)
        keys.push_back(std::string("CalcuBtn_") + sz);
    return keys;
}

// The expected order of both formula dialogs, which differ just in the names of the unit combo,
// the formula edit and its verify button. The result has 48 names: 12 up to groupBox, 16 keys,
// groupBox_2, 16 more keys and the 3 closing buttons.
std::vector<std::string> FormulaDlgFocus(const char* sz_unit, const char* sz_formula, const char* sz_verify)
{
    std::vector<std::string> order = {"SDTypeComboBox", sz_unit, "AuthorNameEdit", "DeviationUnitComboBox",
                                      sz_formula, sz_verify, "DeviationPositiveEdit", "DeviationPositiveBtn",
                                      "DeviationNegativeEdit", "DeviationNegativeBtn", "MeasItemNameListView",
                                      "groupBox"};
    for (const std::string& key : Keys({"7", "8", "9", "Divide", "4", "5", "6", "Multiply", "1", "2", "3", "Sub",
                                        "0", "AddSub", "Dot", "Add"}))
        order.push_back(key);
    order.push_back("groupBox_2");
    for (const std::string& key :
         Keys({"sin", "cos", "tan", "atan", "exp", "min", "max", "pwr", "fact", "ln", "log", "sqrt",
               "left_parenthesis", "right_parenthesis", "abs", "pi"}))
        order.push_back(key);
    for (const char* sz : {"ExportBtn", "OkBtn", "CancelBtn"})
        order.push_back(sz);
    return order;
}

// Runs the tests with the real UI builders and a plain widget factory. The factory and the view
// creators are static and shared by the whole process, so SetUp saves what it replaces and
// TearDown puts it back.
class ObFormsTest : public ob_panel::ObPanelTestBase
{
protected:
    void SetUp() override
    {
        ObPanelTestBase::SetUp();
        StartOb();
        // Has to be read before the next line replaces it, or TearDown would restore this
        // fixture's own factory.
        m_pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Widgets);
        // TearDown restores these by position, 0 for the add-item dialog up to 5 for the growth
        // dialog. A form added here needs the same place in TearDown.
        m_vecSaved = {UOBPresetAddMeasItemDlg::m_pViewCreator, UObFormulaConfigPage::m_pViewCreator,
                      UOBTableDlg::m_pViewCreator,             UOBPresetPanelPage::m_pViewCreator,
                      UEditObGAFormulaDlg::m_pViewCreator,     UEditObFGFormulaDlg::m_pViewCreator};
        UOBPresetAddMeasItemDlg::m_pViewCreator = &UOBPresetAddMeasItemDlg_UIBuilder::Create;
        UObFormulaConfigPage::m_pViewCreator = &UObFormulaConfigPage_UIBuilder::Create;
        UOBTableDlg::m_pViewCreator = &UOBTableDlg_UIBuilder::Create;
        UOBPresetPanelPage::m_pViewCreator = &UOBPresetPanelPage_UIBuilder::Create;
        UEditObGAFormulaDlg::m_pViewCreator = &UEditObGAFormulaDlg_UIBuilder::Create;
        UEditObFGFormulaDlg::m_pViewCreator = &UEditObFGFormulaDlg_UIBuilder::Create;
        // Describes a new GA formula for BPD. MakeFormula changes the table type to suit its
        // dialog, the other two values stay for the whole test.
        m_Record.eTableType = UObTableItem::GA_TABLE;
        m_Record.nMeasItemId = kBPD;
        m_Record.bNewAdded = true;
    }
    void TearDown() override
    {
        // The dialog goes first, so that whatever it reports while being destroyed is still seen
        // by ExpectNoReports below.
        m_pFormula.reset();
        UOBPresetAddMeasItemDlg::m_pViewCreator = m_vecSaved[0];
        UObFormulaConfigPage::m_pViewCreator = m_vecSaved[1];
        UOBTableDlg::m_pViewCreator = m_vecSaved[2];
        UOBPresetPanelPage::m_pViewCreator = m_vecSaved[3];
        UEditObGAFormulaDlg::m_pViewCreator = m_vecSaved[4];
        UEditObFGFormulaDlg::m_pViewCreator = m_vecSaved[5];
        ExpectNoReports();
        // The factory in use is a member of this fixture, so leaving it installed would keep a
        // pointer to a destroyed object for the next test.
        RudevUrudev::SetDlgCtrlFactory(m_pSavedFactory);
        ObPanelTestBase::TearDown();
    }
    // What the forms and their builders report when a form is built wrong
    // (the test screens' own reports of missing fonts and skins are not
    // the forms').
    void ExpectNoReports()
    {
        // A report counts when its whole text equals one of these. The list has to follow the
        // checks in the forms, since a report with another text is dropped without failing the
        // test.
        static const std::set<std::string> s_form_reports = {
            "m_pViewCreator", "p_form", "p_dlg", "p_typed", "p_widget", "NULL != m_pOBPresetConfigPanel",
            "m_pFormulaInfo"};
        std::vector<std::string> vec_form;
        for (const std::string& str : m_Asserts.Reported())
            if (s_form_reports.count(str) != 0)
                vec_form.push_back(str);
        // Clears the ignored reports too, after the ones of interest were copied out.
        m_Asserts.Clear();
        // Compares with an empty vector rather than testing for emptiness, so that a failure
        // prints the reports themselves.
        EXPECT_EQ(vec_form, std::vector<std::string>{});
    }
    // Compares the form's text dump with uibuilder/<name>.dump in the test data. A golden file
    // that is being rewritten is written before it is read, so that run compares the form with its
    // own fresh listing.
    void ExpectGolden(UGraphObject* p_form, const char* sz_name)
    {
        const std::string str_dump = form_dump::Dump(p_form);
        const std::string str_golden = std::string(TEST_DATA_DIR) + "/uibuilder/" + sz_name + ".dump";
        form_dump::WriteWhenAsked(str_golden, str_dump);
        EXPECT_EQ(str_dump, form_dump::ReadGolden(str_golden)) << sz_name;
    }
    // Gives null both when the name is missing and when the widget is not a W, and marks the test
    // as failed in either case. It cannot use ASSERT_NE, which needs a function returning void, so
    // the caller goes on with the null.
    template <class W = UWidget>
    static W* Named(UObject* p_form, const char* sz_name)
    {
        auto* p = dynamic_cast<W*>(UFormBuildTools::FindNamed(p_form, sz_name));
        EXPECT_NE(p, nullptr) << sz_name;
        return p;
    }
    // The widget mails its form, which takes the mail at once.
    static void Mail(UObject* p_form, UWidget* p_widget, int n_message, long long n_lparam = 0)
    {
        // Leaves Mail only, not the test that called it; the failure is recorded and the test
        // continues.
        ASSERT_NE(p_widget, nullptr);
        // The mail is left with the form and is taken when the form next handles a message. The
        // zeroed message below carries nothing itself and serves to set that off, with no message
        // loop running.
        p_widget->MailToParent(n_message, 0, n_lparam);
        UMessage idle{};
        p_form->HandleMessage(&idle);
    }
    // Builds a formula dialog on the shared record and keeps it in m_pFormula. The dialog of an
    // earlier call is destroyed by this, so its pointer must not be used afterwards.
    template <class Dlg>
    Dlg* MakeFormula(UObTableItem::UObTableType e_type)
    {
        // Set before the construction, because the dialog is given the record in its constructor.
        m_Record.eTableType = e_type;
        auto p_dlg = std::make_unique<Dlg>(0, 0, &m_Record);
        // Keeps the exact type for the caller, as m_pFormula holds the dialog by its base class.
        Dlg* p_kept = p_dlg.get();
        m_pFormula = std::move(p_dlg);
        return p_kept;
    }

    // Its address is installed as the process-wide factory between SetUp and TearDown.
    PlainFormFactory m_Widgets;
    UCtrlAbstractFactory* m_pSavedFactory = nullptr;
    // The six creators in the order described in SetUp.
    std::vector<UMeasPresetPageTools::ViewCreator> m_vecSaved;
    // Declared before m_pFormula, so it is destroyed after the dialog that was given its address.
    UCustomObFormulaInfo m_Record;
    std::unique_ptr<UBaseDialog> m_pFormula;
};

// The sizes are checked beside the listings, so that a wrong form size shows as a plain number as
// well as a difference in a long dump.
TEST_F(ObFormsTest, EachFormMatchesItsGoldenListing)
{
    UOBPresetAddMeasItemDlg add(0, 0);
    ExpectGolden(&add, "UOBPresetAddMeasItemDlg");
    EXPECT_EQ(add.GetWidth(), 321);
    EXPECT_EQ(add.GetHeight(), 401);
    UOBTableDlg table(nullptr, 0, 0);
    ExpectGolden(&table, "UOBTableDlg");
    EXPECT_EQ(table.GetWidth(), 986);
    EXPECT_EQ(table.GetHeight(), 700);
    // The checks of this dialog must come before the next MakeFormula, which replaces it in
    // m_pFormula.
    ExpectGolden(MakeFormula<UEditObGAFormulaDlg>(UObTableItem::GA_TABLE), "UEditObGAFormulaDlg");
    EXPECT_EQ(m_pFormula->GetWidth(), 753);
    EXPECT_EQ(m_pFormula->GetHeight(), 542);
    ExpectGolden(MakeFormula<UEditObFGFormulaDlg>(UObTableItem::FG_TABLE), "UEditObFGFormulaDlg");
    EXPECT_EQ(m_pFormula->GetWidth(), 753);
    EXPECT_EQ(m_pFormula->GetHeight(), 547);
    MakePanel<UGAMeasItemDataInterface>();
    ExpectGolden(m_pPanel, "UOBPresetPanelPage");
    EXPECT_EQ(m_pPanel->GetWidth(), 1500);
    EXPECT_EQ(m_pPanel->GetHeight(), 718);
    m_pConfig = std::make_unique<UObFormulaConfigPage>(UObFormulaConfigPage::kObjectId);
    // The page is not built by its constructor as the dialogs above are. Construct builds it and
    // SetConstructed then marks that as done, the same two steps in the same order as in the other
    // tests.
    m_pConfig->Construct();
    m_pConfig->SetConstructed();
    ExpectGolden(m_pConfig.get(), "UObFormulaConfigPage");
    EXPECT_EQ(m_pConfig->GetWidth(), 1720);
    EXPECT_EQ(m_pConfig->GetHeight(), 851);
}

// Takes one index other than the default, a negative one and a very large one. The builder keeps
// the number it was given, yet the listing has to equal the golden file made with the default
// index.
TEST_F(ObFormsTest, AnyScreenSizeIndexBuildsTheStandardLayout)
{
    const int n_saved = RudevUrudev::s_LocalScreenSize;
    for (int n_index : {3, -1, 4096})
    {
        SCOPED_TRACE(n_index);
        // Has to be set before the dialog is constructed, as the builder takes the index while the
        // form is being built.
        RudevUrudev::s_LocalScreenSize = n_index;
        UOBTableDlg table(nullptr, 0, 0);
        auto* p_builder = dynamic_cast<UOBTableDlg_UIBuilder*>(table.GetUIBuilder());
        ASSERT_NE(p_builder, nullptr);
        EXPECT_EQ(p_builder->m_nScreenSizeIndex, n_index);
        // Reads the golden file directly instead of using ExpectGolden, so a rewriting run does
        // not write the files from these unusual indexes.
        EXPECT_EQ(form_dump::Dump(&table),
                  form_dump::ReadGolden(std::string(TEST_DATA_DIR) + "/uibuilder/UOBTableDlg.dump"));
        EXPECT_EQ(form_dump::Dump(MakeFormula<UEditObFGFormulaDlg>(UObTableItem::FG_TABLE)),
                  form_dump::ReadGolden(std::string(TEST_DATA_DIR) + "/uibuilder/UEditObFGFormulaDlg.dump"));
    }
    RudevUrudev::s_LocalScreenSize = n_saved;
}

// Compares addresses: the widget a getter returns must be the very object found by its name. Two
// combos bound the wrong way round would pass a test for null but fail here.
TEST_F(ObFormsTest, TheBuildersHoldTheirFormsAndTheFormsTheirWidgets)
{
    UOBTableDlg table(nullptr, 0, 0);
    auto* p_builder = dynamic_cast<UOBTableDlg_UIBuilder*>(table.GetUIBuilder());
    ASSERT_NE(p_builder, nullptr);
    EXPECT_EQ(p_builder->m_pForm, &table);
    // The other tests of this file run with index 0, which their golden listings belong to.
    EXPECT_EQ(p_builder->m_nScreenSizeIndex, 0);
    EXPECT_EQ(static_cast<UGraphObject*>(table.GetSDTypeCombo()), Named(&table, "SDTypeComboBox"));
    EXPECT_EQ(static_cast<UGraphObject*>(table.GetValueUnitCombo()), Named(&table, "MeasValueUnitComboBox"));
    EXPECT_EQ(static_cast<UGraphObject*>(table.GetGAUnitCombo()), Named(&table, "GAUnitComboBox"));
    EXPECT_EQ(static_cast<UGraphObject*>(table.GetSDUnitCombo()), Named(&table, "MeasSdUnitComboBox"));
    EXPECT_EQ(static_cast<UGraphObject*>(table.GetAuthorEdit()), Named(&table, "OBPresetAuthorNameLineEdit"));
    EXPECT_EQ(static_cast<UGraphObject*>(table.GetItemNameLabel()), Named(&table, "MeasItemNameLabel"));
    EXPECT_EQ(static_cast<UGraphObject*>(table.GetTableList()), Named(&table, "OBTableListView"));
    // No table data has been set at this point, so this is the title the dialog starts with.
    EXPECT_STREQ(table.GetTitle(), "OB GA Table");

    UOBPresetAddMeasItemDlg add(0, 0);
    EXPECT_EQ(static_cast<UGraphObject*>(add.GetItemListView()), Named(&add, "OBPresetRemainedItemListView"));
    EXPECT_EQ(static_cast<UGraphObject*>(add.GetOkButton()), Named(&add, "OBPresetOkBtn"));
    EXPECT_EQ(static_cast<UGraphObject*>(add.GetCancelButton()), Named(&add, "OBPresetCancelBtn"));
    EXPECT_EQ(static_cast<UGraphObject*>(add.GetPromptLabel()), Named(&add, "label"));

    auto* p_ga = MakeFormula<UEditObGAFormulaDlg>(UObTableItem::GA_TABLE);
    // The edit numbers are fixed: 0 is the main formula, 1 the upper deviation and 2 the lower
    // one. Later tests reach the edits by these numbers.
    EXPECT_EQ(static_cast<UGraphObject*>(p_ga->GetFormulaEdit(0)), Named(p_ga, "GAFormulaEdit"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_ga->GetFormulaEdit(1)), Named(p_ga, "DeviationPositiveEdit"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_ga->GetFormulaEdit(2)), Named(p_ga, "DeviationNegativeEdit"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_ga->GetResultUnitCombo()), Named(p_ga, "GAUnitComboBox"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_ga->GetSDTypeCombo()), Named(p_ga, "SDTypeComboBox"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_ga->GetSDUnitCombo()), Named(p_ga, "DeviationUnitComboBox"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_ga->GetVariableList()), Named(p_ga, "MeasItemNameListView"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_ga->GetAuthorEdit()), Named(p_ga, "AuthorNameEdit"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_ga->GetItemNameLabel()), Named(p_ga, "ItemNameLabel"));
    // Filled from the record once the form is built.
    EXPECT_STREQ(p_ga->GetItemNameLabel()->GetCaption(), "BPD");
    // Replaces the GA dialog, so p_ga is no longer valid from here on.
    auto* p_fg = MakeFormula<UEditObFGFormulaDlg>(UObTableItem::FG_TABLE);
    EXPECT_EQ(static_cast<UGraphObject*>(p_fg->GetFormulaEdit(0)), Named(p_fg, "MeasFormulaEdit"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_fg->GetResultUnitCombo()), Named(p_fg, "MeasUnitComboBox"));
}

TEST_F(ObFormsTest, TheFocusMovesInTheOrderOfEachForm)
{
    UOBTableDlg table(nullptr, 0, 0);
    EXPECT_EQ(FocusOrder(&table),
              (std::vector<std::string>{"OBPresetAuthorNameLineEdit", "SDTypeComboBox", "OBPresetUnitGroupBox",
                                        "MeasValueUnitComboBox", "GAUnitComboBox", "MeasSdUnitComboBox",
                                        "OBTableListView", "ExportPushBtn", "AddTableOkPushBtn", "ExitBtn",
                                        "AddTableCancelPushBtn"}));
    EXPECT_EQ(FocusOrder(MakeFormula<UEditObGAFormulaDlg>(UObTableItem::GA_TABLE)),
              FormulaDlgFocus("GAUnitComboBox", "GAFormulaEdit", "GAFormulaBtn"));
    EXPECT_EQ(FocusOrder(MakeFormula<UEditObFGFormulaDlg>(UObTableItem::FG_TABLE)),
              FormulaDlgFocus("MeasUnitComboBox", "MeasFormulaEdit", "MeasFormulaBtn"));
    // The panel's widgets without a place of their own follow in the order
    // the toolkit gives them.
    MakePanel<UGAMeasItemDataInterface>();
    // The length is checked before the cut to five names, since resize would fill a shorter list
    // with empty names instead of failing.
    std::vector<std::string> panel = FocusOrder(m_pPanel);
    ASSERT_GE(panel.size(), 5u);
    panel.resize(5);
    EXPECT_EQ(panel, (std::vector<std::string>{"OBPresetMeasItemListView", "OBPresetFormulaListView",
                                               "OBPresetFormulaSetDefaultBtn", "MeasResultGpx",
                                               "FWDispUnitComboBox"}));
}

// A list click must have a handler that answers true and still leaves the dialog open. The loop
// builds a fresh dialog for each ending button, because a dialog that has ended cannot show a
// second ending.
TEST_F(ObFormsTest, AClickInTheAddItemListEndsNothingOnlyOkAndCancelDo)
{
    for (const char* sz_end : {"OBPresetOkBtn", "OBPresetCancelBtn"})
    {
        SCOPED_TRACE(sz_end);
        UOBPresetAddMeasItemDlg add(0, 0);
        LoopAccess::MarkRunning(&add);
        UWidget* p_list = Named(&add, "OBPresetRemainedItemListView");
        // True proves that a handler is registered, as an unregistered child gives false. The next
        // line sends the same click by the usual way through the widget.
        EXPECT_TRUE(MailDispatch::Dispatch(&add, p_list->GetId(), MSG_LIST_ITEM_CLICKED));
        Mail(&add, p_list, MSG_LIST_ITEM_CLICKED);
        EXPECT_FALSE(add.ExitMsgLoop());
        Mail(&add, Named(&add, sz_end), MSG_BUTTON_CLICKED);
        EXPECT_TRUE(add.ExitMsgLoop());
    }
}

// A false answer looks the same for a handler that returns false and for a child without one. That
// the range combo's handler really runs is shown by the next test, through the rows it changes.
TEST_F(ObFormsTest, TheTableDialogsCombosAnswerFalseAndItsButtonsReachTheirHandlers)
{
    UOBTableDlg table(nullptr, 0, 0);
    LoopAccess::MarkRunning(&table);
    for (const char* sz_combo : {"MeasValueUnitComboBox", "GAUnitComboBox", "MeasSdUnitComboBox", "SDTypeComboBox"})
        EXPECT_FALSE(MailDispatch::Dispatch(&table, Named(&table, sz_combo)->GetId(), MSG_COMBO_SELECTION_CHANGED))
            << sz_combo;
    // Export and Exit are left to the dialog.
    for (const char* sz_button : {"ExportPushBtn", "ExitBtn"})
        EXPECT_FALSE(MailDispatch::Dispatch(&table, Named(&table, sz_button)->GetId(), MSG_BUTTON_CLICKED))
            << sz_button;
    // None of the six mails before this, four from combos and two from buttons, may have ended the
    // dialog.
    EXPECT_FALSE(table.ExitMsgLoop());
    EXPECT_TRUE(MailDispatch::Dispatch(&table, Named(&table, "AddTableOkPushBtn")->GetId(), MSG_BUTTON_CLICKED));
    EXPECT_TRUE(table.ExitMsgLoop());

    // A second dialog is needed, since the first one was already ended by its OK button.
    UOBTableDlg cancelled(nullptr, 0, 0);
    LoopAccess::MarkRunning(&cancelled);
    EXPECT_TRUE(
        MailDispatch::Dispatch(&cancelled, Named(&cancelled, "AddTableCancelPushBtn")->GetId(), MSG_BUTTON_CLICKED));
    EXPECT_TRUE(cancelled.ExitMsgLoop());
}

// The two ranges have different numbers of rows, one and two, so the row count alone tells which
// range the list shows.
TEST_F(ObFormsTest, TheSDTypeComboShowsTheRowsOfItsRange)
{
    UOBTableDlg table(nullptr, 0, 0);
    UOBTableDlgData data;
    data.eTableType = UObTableItem::GA_TABLE;
    // The range shown first; its map entry has one row, hence the count of 1 below.
    data.nCurSDType = SD_TYPE_5_95;
    data.vecSDTypes = {SD_TYPE_5_95, SD_TYPE_10_90};
    data.mapRows[SD_TYPE_5_95] = {{"1", "20", "1", "70", "2"}};
    data.mapRows[SD_TYPE_10_90] = {{"1", "20", "3", "70", "4"}, {"2", "30", "5", "90", "6"}};
    table.SetTableData(data);
    UComboBox* p_sd = table.GetSDTypeCombo();
    ASSERT_EQ(p_sd->GetCount(), 2);
    EXPECT_EQ(table.GetTableList()->GetCount(), 1);
    // Index 1 is the second entry of vecSDTypes, SD_TYPE_10_90. The mail that follows stands for
    // the user's choice and brings its two rows into the list.
    p_sd->SetCurSel(1);
    Mail(&table, p_sd, MSG_COMBO_SELECTION_CHANGED);
    EXPECT_EQ(table.GetTableList()->GetCount(), 2);
}

// A tab page exists from the start but gets its panel when it is itself constructed. The test
// follows the growth tab through that step and then asks the builder for the same page again.
TEST_F(ObFormsTest, TheFGTabBuildsItsPanelOnItsFirstConstructionOnly)
{
    m_pConfig = std::make_unique<UObFormulaConfigPage>(UObFormulaConfigPage::kObjectId);
    m_pConfig->Construct();
    m_pConfig->SetConstructed();
    UPageCtrl* p_pages = m_pConfig->GetPageCtrl();
    ASSERT_NE(p_pages, nullptr);
    EXPECT_EQ(static_cast<UGraphObject*>(p_pages), UFormBuildTools::FindNamed(m_pConfig.get(), "OBPresetPages"));
    const std::vector<UAbstractPage*> pages = UMeasPresetPageTools::PagesOf(p_pages);
    ASSERT_EQ(pages.size(), 3u);
    UOBInfoPresetPageFG* p_fg = m_pConfig->GetFGPage();
    ASSERT_NE(p_fg, nullptr);
    // GetPanel being null is not enough by itself, so the name lookup below also checks that no
    // panel widget is present yet.
    EXPECT_EQ(p_fg->GetPanel(), nullptr);
    EXPECT_EQ(m_pConfig->GetFWPage()->GetPanel(), nullptr);
    EXPECT_EQ(UFormBuildTools::FindNamed(m_pConfig.get(), "OBPresetFGConfig_2"), nullptr);

    auto* p_builder = dynamic_cast<UObFormulaConfigPage_UIBuilder*>(m_pConfig->GetUIBuilder());
    ASSERT_NE(p_builder, nullptr);
    // The page refers back to the builder of the whole form, which is how its own construction can
    // lead to the panel being built.
    EXPECT_EQ(p_fg->GetPageUIBuilder(), p_builder);
    p_fg->Construct();
    p_fg->SetConstructed();
    UOBPresetPanelPage* p_panel = p_fg->GetPanel();
    ASSERT_NE(p_panel, nullptr);
    EXPECT_EQ(static_cast<UGraphObject*>(p_panel), UFormBuildTools::FindNamed(p_fg, "OBPresetFGConfig_2"));
    EXPECT_EQ(p_panel->Parent(), static_cast<UObjectData*>(p_fg));
    // The panel's own form, built by its own builder.
    EXPECT_NE(dynamic_cast<UOBPresetPanelPage_UIBuilder*>(p_panel->GetUIBuilder()), nullptr);
    EXPECT_NE(p_panel->GetFormulaListView(), nullptr);
    // Constructing the growth page must not build the panel of the fetal-weight page.
    EXPECT_EQ(m_pConfig->GetFWPage()->GetPanel(), nullptr);

    // Asked again, the page is one of the builder's but nothing is built.
    EXPECT_TRUE(p_builder->DispatchByName("OBPresetFGPage"));
    // The same pointer as before shows that the second request did not replace the panel. A second
    // panel added beside it would escape this check, so the children are counted as well.
    EXPECT_EQ(p_fg->GetPanel(), p_panel);
    int n_panels = 0;
    for (UAbstractPage* p_page : pages)
        if (p_page->HasChildren())
        {
            UObjectData* p_first = p_page->LastChild();
            UObjectData* p_child = p_first;
            do
            {
                n_panels += dynamic_cast<UOBPresetPanelPage*>(p_child) != nullptr ? 1 : 0;
                p_child = p_child->Previous();
            } while (p_child != nullptr && p_child != p_first);
        }
    // One panel belongs to the growth page. The GA page may have been constructed together with
    // the form and then adds its own, so the total is 2 with it and 1 without.
    EXPECT_EQ(n_panels, m_pConfig->GetGAPage()->GetPanel() != nullptr ? 2 : 1);
    // Only page names are accepted and the case has to match: the panel's name and the page name
    // in lower case are both refused.
    EXPECT_FALSE(p_builder->DispatchByName("OBPresetFGConfig_2"));
    EXPECT_FALSE(p_builder->DispatchByName("obpresetfgpage"));
    EXPECT_FALSE(p_builder->DispatchByName(""));
    EXPECT_FALSE(p_builder->DispatchByName(nullptr));
}

// The button cannot be shown, but its wiring still has to work, so the click is mailed from the
// hidden widget.
TEST_F(ObFormsTest, ThePanelsItemDeleteButtonStaysHiddenButItsClickReachesItsHandler)
{
    UGAMeasItemDataInterface* p_data = MakePanel<UGAMeasItemDataInterface>();
    UWidget* p_button = Named(m_pPanel, "OBPresetFormulaDeleteItemBtn");
    EXPECT_EQ(p_button, m_pPanel->GetCtrl(UOBPresetPanelPage::CTRL_DELETE_ITEM));
    EXPECT_FALSE(p_button->IsVisible());
    // Show must have no effect here, so code that shows a group of widgets cannot bring the button
    // back by accident.
    p_button->Show();
    EXPECT_FALSE(p_button->IsVisible());
    // The form binds the click: the chosen item goes once confirmed.
    ASSERT_EQ(Items()->GetCount(), 2);
    // Row 0 is BPD and row 1 is FL, so after the deletion the selection has to move to the row
    // that is left.
    SelectRow(Items(), 1);
    ASSERT_EQ(m_pPanel->GetSelectedMeasItemId(), ob_model_test::kFL);
    // The answer must be waiting before the click, as the question is asked while the click is
    // being handled.
    m_Boxes.Answer(true);
    Mail(m_pPanel, p_button, MSG_BUTTON_CLICKED);
    EXPECT_EQ(m_Boxes.Take(),
              std::vector<std::string>{"confirm|Do you want to delete the item?|Confirm|Yes#01|No#01"});
    EXPECT_EQ(Items()->GetCount(), 1);
    EXPECT_EQ(m_pPanel->GetSelectedMeasItemId(), kBPD);
    // Asks the data interface as well, since a row could vanish from the list with the item still
    // in the data.
    UOBPresetDataInterface::ItemList vec_items;
    p_data->GetMeasItemsInfo(vec_items);
    EXPECT_TRUE(std::none_of(vec_items.begin(), vec_items.end(),
                             [](const Ob_Formula_Item& item) { return item.nMeasId == ob_model_test::kFL; }));
    // Every widget of the form but the builder's own label is the panel's.
    for (int n = 0; n < UOBPresetPanelPage::CTRL_COUNT; ++n)
    {
        const auto e_ctrl = static_cast<UOBPresetPanelPage::Ctrl>(n);
        // Goes through the whole enumeration, so a control added to it without a matching widget
        // name in the form is noticed here.
        EXPECT_EQ(static_cast<UGraphObject*>(m_pPanel->GetCtrl(e_ctrl)),
                  UFormBuildTools::FindNamed(m_pPanel, UOBPresetPanelPage::CtrlName(e_ctrl)))
            << UOBPresetPanelPage::CtrlName(e_ctrl);
    }
    EXPECT_EQ(static_cast<UGraphObject*>(m_pPanel->GetMeasItemListView()),
              UFormBuildTools::FindNamed(m_pPanel, "OBPresetMeasItemListView"));
}

// Tells the remembered caret apart from the current one. The upper edit holds "a+b", loses the
// focus with its caret at 1 and is then moved to 3. A "7" at the remembered place gives "a7+b", at
// the current one it would give "a+b7".
template <class Dlg>
void ExpectKeyGoesToTheLastFocusedEdit(ObFormsTest* p_test, Dlg* p_dlg, const char* sz_formula)
{
    (void)p_test;
    auto* p_formula = dynamic_cast<UEditText*>(UFormBuildTools::FindNamed(p_dlg, sz_formula));
    auto* p_plus = dynamic_cast<UEditText*>(UFormBuildTools::FindNamed(p_dlg, "DeviationPositiveEdit"));
    auto* p_seven = dynamic_cast<UWidget*>(UFormBuildTools::FindNamed(p_dlg, "CalcuBtn_7"));
    ASSERT_NE(p_formula, nullptr);
    ASSERT_NE(p_plus, nullptr);
    ASSERT_NE(p_seven, nullptr);
    p_formula->SetCaption("BPD");
    p_plus->SetCaption("a+b");
    // The formula edit first, then the upper edit with its caret after "a".
    UMessage idle{};
    // The three focus mails wait in order and are taken together by the HandleMessage call below.
    // That call has to come before the caret is moved to 3, because the mails themselves carry no
    // caret position.
    p_formula->MailToParent(MSG_FOCUS_GAINED, 0);
    p_plus->MailToParent(MSG_FOCUS_GAINED, 0);
    p_plus->SetCaretPos(1);
    p_plus->MailToParent(MSG_FOCUS_LOST, 0);
    p_dlg->HandleMessage(&idle);
    // Moved after the edit lost the focus: the remembered place counts.
    p_plus->SetCaretPos(3);
    p_seven->MailToParent(MSG_BUTTON_CLICKED, 0);
    p_dlg->HandleMessage(&idle);
    EXPECT_STREQ(p_plus->GetCaption(), "a7+b");
    // The formula edit had the focus earlier, so an unchanged caption shows that the last focused
    // edit counts and not the first.
    EXPECT_STREQ(p_formula->GetCaption(), "BPD");
}

TEST_F(ObFormsTest, AKeyGoesIntoTheLastFocusedEditAtItsRememberedCaret)
{
    // The helper is finished with the GA dialog before the second MakeFormula destroys it.
    ExpectKeyGoesToTheLastFocusedEdit(this, MakeFormula<UEditObGAFormulaDlg>(UObTableItem::GA_TABLE),
                                      "GAFormulaEdit");
    ExpectKeyGoesToTheLastFocusedEdit(this, MakeFormula<UEditObFGFormulaDlg>(UObTableItem::FG_TABLE),
                                      "MeasFormulaEdit");
}

TEST_F(ObFormsTest, WithNoEditEverFocusedNothingIsInserted)
{
    for (auto e_type : {UObTableItem::GA_TABLE, UObTableItem::FG_TABLE})
    {
        // One branch is cast to the common base, because the two dialog pointers have no common
        // type of their own for the conditional.
        UEditObFormulaDlgBase* p_dlg = e_type == UObTableItem::GA_TABLE
                                           ? static_cast<UEditObFormulaDlgBase*>(MakeFormula<UEditObGAFormulaDlg>(e_type))
                                           : MakeFormula<UEditObFGFormulaDlg>(e_type);
        // The captions are compared with what they were and not with empty text, so the test does
        // not depend on how the dialog fills its edits.
        std::vector<std::string> before;
        for (int i = 0; i < 3; ++i)
            before.emplace_back(p_dlg->GetFormulaEdit(i)->GetCaption());
        for (const char* sz_key : {"CalcuBtn_7", "CalcuBtn_sin", "CalcuBtn_pi", "CalcuBtn_AddSub"})
            Mail(p_dlg, Named(p_dlg, sz_key), MSG_BUTTON_CLICKED);
        UListView* p_list = p_dlg->GetVariableList();
        // Without a row the double click would have nothing to insert, and the unchanged edits
        // would prove nothing.
        ASSERT_GT(p_list->GetCount(), 0);
        p_list->SetCurItem(0);
        Mail(p_dlg, p_list, MSG_LIST_ITEM_DOUBLE_CLICKED);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(before[static_cast<size_t>(i)], p_dlg->GetFormulaEdit(i)->GetCaption()) << i;
        EXPECT_EQ(p_dlg->GetFocusedEdit(), nullptr);
    }
}

TEST_F(ObFormsTest, EveryKeyInsertsItsCaptionAndTheGrowthDialogInsertsTheTranslatedGA)
{
    auto* p_fg = MakeFormula<UEditObFGFormulaDlg>(UObTableItem::FG_TABLE);
    // Uses edit 2 instead of the main formula, so that text put into a fixed edit would be
    // noticed.
    UEditText* p_min = p_fg->GetFormulaEdit(2);
    Mail(p_fg, p_min, MSG_FOCUS_GAINED);
    // The text is not always what the widget's name suggests: AddSub inserts a comma, fact inserts
    // "sqr" and pwr inserts "pow". After the six keys the edit reads ",sqrpow/(PI".
    const std::vector<std::pair<const char*, const char*>> keys = {
        {"CalcuBtn_AddSub", ","}, {"CalcuBtn_fact", "sqr"}, {"CalcuBtn_pwr", "pow"}, {"CalcuBtn_Divide", "/"},
        {"CalcuBtn_left_parenthesis", "("}, {"CalcuBtn_pi", "PI"}};
    std::string str_expected;
    for (const auto& [sz_key, sz_text] : keys)
    {
        // Clicking a key takes the focus from the edit, so the loss is mailed before each click.
        // That also renews the remembered caret, which must stand behind the text inserted last
        // for the captions to grow in order.
        Mail(p_fg, p_min, MSG_FOCUS_LOST);
        Mail(p_fg, Named(p_fg, sz_key), MSG_BUTTON_CLICKED);
        str_expected += sz_text;
        EXPECT_EQ(std::string(p_min->GetCaption()), str_expected) << sz_key;
    }
    // A click of what is no key inserts nothing and is left to the dialog.
    UChildMessage not_a_key{Named(p_fg, "OkBtn")->GetId(), MSG_BUTTON_CLICKED, 0, 0, 0};
    // Calls the handler directly, since the form would send an OK click to the OK button's own
    // handler.
    EXPECT_FALSE(p_fg->OnKeypadButton(&not_a_key));
    EXPECT_EQ(std::string(p_min->GetCaption()), str_expected);
    // The list's GA row inserts the translation of "GA".
    UListView* p_list = p_fg->GetVariableList();
    // The row is found by its item id, so the test does not depend on where the list places GA.
    int n_ga_row = -1;
    for (int i = 0; i < p_list->GetCount(); ++i)
        if (p_list->GetItem(i) != nullptr && p_list->GetItem(i)->GetData() == UCustomObFormula::s_nGAItemId)
            n_ga_row = i;
    ASSERT_GE(n_ga_row, 0);
    p_list->SetCurItem(n_ga_row);
    Mail(p_fg, p_min, MSG_FOCUS_LOST);
    Mail(p_fg, p_list, MSG_LIST_ITEM_DOUBLE_CLICKED);
    // Expects the translation and not the letters "GA", so the test holds in another language too.
    // The cast is there because the function takes a non-const pointer.
    str_expected += NLSTranslate(const_cast<char*>("GA"));
    EXPECT_EQ(std::string(p_min->GetCaption()), str_expected);
}

TEST_F(ObFormsTest, StartUpAssignsTheCreatorsOfTheOBForms)
{
    // In a child process: start-up assigns the creators of every form, which
    // this process's other tests must not see.
    const pid_t n_child = fork();
    ASSERT_GE(n_child, 0);
    if (n_child == 0)
    {
        // SetUp has already assigned these same creators, so without clearing them first the check
        // would pass even if start-up did nothing.
        UOBPresetAddMeasItemDlg::m_pViewCreator = nullptr;
        UObFormulaConfigPage::m_pViewCreator = nullptr;
        UOBTableDlg::m_pViewCreator = nullptr;
        UOBPresetPanelPage::m_pViewCreator = nullptr;
        UEditObGAFormulaDlg::m_pViewCreator = nullptr;
        UEditObFGFormulaDlg::m_pViewCreator = nullptr;
        UMeasApp::GetInstance()->InitMeasDlgCreator();
        int n_wrong = 0;
        // Each wrong creator adds its own power of two, so the exit status names them: 20 would be
        // 4 + 16, the table dialog and the GA dialog. The largest sum is 63, which fits the 8 bits
        // of an exit status.
        n_wrong += UOBPresetAddMeasItemDlg::m_pViewCreator != &UOBPresetAddMeasItemDlg_UIBuilder::Create ? 1 : 0;
        n_wrong += UObFormulaConfigPage::m_pViewCreator != &UObFormulaConfigPage_UIBuilder::Create ? 2 : 0;
        n_wrong += UOBTableDlg::m_pViewCreator != &UOBTableDlg_UIBuilder::Create ? 4 : 0;
        n_wrong += UOBPresetPanelPage::m_pViewCreator != &UOBPresetPanelPage_UIBuilder::Create ? 8 : 0;
        n_wrong += UEditObGAFormulaDlg::m_pViewCreator != &UEditObGAFormulaDlg_UIBuilder::Create ? 16 : 0;
        n_wrong += UEditObFGFormulaDlg::m_pViewCreator != &UEditObFGFormulaDlg_UIBuilder::Create ? 32 : 0;
        // Ends the child without exit handlers or static destructors and without returning into
        // the test runner, which would otherwise go on with the remaining tests in a second
        // process.
        _exit(n_wrong);
    }
    int n_status = 0;
    ASSERT_EQ(waitpid(n_child, &n_status, 0), n_child);
    // A child killed by a signal has no exit status to read, so a crash during start-up is caught
    // here.
    ASSERT_TRUE(WIFEXITED(n_status));
    EXPECT_EQ(WEXITSTATUS(n_status), 0);
}
} // namespace
