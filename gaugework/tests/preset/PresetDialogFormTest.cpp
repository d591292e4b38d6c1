// The forms of the measurement preset dialog's panel and of the application
// and general panels on its sub-pages, built through their real classes:
// the panel's nine pages are made empty and built only when named (names
// compare case-sensitively), each panel ends at the size its own layout
// sets, the keyboard walks the panels in the order their forms give, and
// the widgets' mail reaches the handlers the forms wire.

#include "PresetFormsFixture.h"

#include "FileAppTestSupport.h"
#include "UAppPresetPage.h"
#include "UAppPresetTopPage.h"
#include "UDirSelDialog.h"
#include "UGeneralPresetTopPage.h"
#include "UMeasGeneralPresetPage.h"
#include "UMeasPresetMessages.h"
#include "UPanelCtrl.h"
#include "UReportPresetPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace preset_forms;

namespace
{
// Each top page comes before its sub-pages, since building "Measure" is what creates the three
// view pages named after it. BuildAllPages follows this order, so a sub-page placed ahead of its
// parent would have no page to fill.
const char* const kPageNames[] = {"Measure",   "Measure_B", "Measure_M",  "Measure_D", "Caliper",
                                  "Caliper_B", "Caliper_M", "Caliper_DP", "Report"};

// Stands where the preset page would: counts the change reports of the
// panels below it and answers every other request with 0.
class PanelHost : public UPanelCtrl
{
public:
    explicit PanelHost(UObject* p_parent) : UPanelCtrl(p_parent, 0x7A00, 0, 0, 1700, 1000) {}
    void HandleChildRequest(UChildMessage* p_request) override
    {
        if (p_request->Message == MSG_PRESET_DATA_CHANGED)
            ++nChanges;
        // Set for the change report as well as for other requests, because the count above does
        // not return early. A request thus never leaves with its result unset.
        p_request->Result = 0;
    }
    int nChanges = 0;
};

// The general panel with its double-click actions noted instead of run.
class RecordingGenPanel : public UMeasPresetGenPanel
{
public:
    // Overriding the two actions lets a test see which list's double click arrived without running
    // what the real panel does with it. The wiring under test is still that of the real form.
    RecordingGenPanel(UObject* p_parent, int n_height) : UMeasPresetGenPanel(p_parent, 0x7A01, 0, 0, n_height) {}
    void OnDoubleClickTotalItemListView() override { vecSeen.emplace_back("total double click"); }
    void OnDoubleClickSeledItemListView() override { vecSeen.emplace_back("selected double click"); }
    std::vector<std::string> vecSeen;
};

class PresetDialogFormTest : public PresetFormsTest
{
protected:
    // The form's indexes 1, 2, ... go to the widgets of the order given;
    // the widgets it gives none keep what the toolkit gave them as they
    // were made, past the form's, so that the keyboard reaches them last.
    static void ExpectFocusOrder(UObject* p_form, const std::vector<std::string>& vec_all,
                                 const std::vector<std::string>& vec_order)
    {
        // Indexes are compared with i + 1 because the form starts at 1. Checking the numbers as
        // well as the walk below separates a wrong index from a wrong traversal.
        for (size_t i = 0; i < vec_order.size(); ++i)
            EXPECT_EQ(Named(p_form, vec_order[i].c_str())->GetFocusIndex(), static_cast<int>(i + 1)) << vec_order[i];
        const std::vector<std::string> vec_walk = FocusOrder(p_form, vec_all);
        // Guards the range built on the next line, which would run past the end if the walk were
        // shorter than the order asked for.
        ASSERT_GE(vec_walk.size(), vec_order.size());
        EXPECT_EQ(std::vector<std::string>(vec_walk.begin(), vec_walk.begin() + vec_order.size()), vec_order);
        // What follows the ordered part may come in any sequence, but none of it may be a widget
        // that already had its turn.
        for (size_t i = vec_order.size(); i < vec_walk.size(); ++i)
            EXPECT_EQ(std::find(vec_order.begin(), vec_order.end(), vec_walk[i]), vec_order.end()) << vec_walk[i];
    }

    std::unique_ptr<UMeasPresetConfigPanel> MakePanel()
    {
        // The size given here is not the final one: the panel is made at 1660 x 900 and its form
        // leaves it at 1718 x 998.
        auto p_panel = std::make_unique<UMeasPresetConfigPanel>(&m_Main, -1, 0, 0, 1660, 900);
        EXPECT_NE(Builder(*p_panel), nullptr);
        return p_panel;
    }
    // Gives null when the panel was built by some other builder. MakePanel checks this once, so
    // the tests can use the result directly.
    static UMeasPresetDlg_UIBuilder* Builder(UMeasPresetConfigPanel& panel)
    {
        return dynamic_cast<UMeasPresetDlg_UIBuilder*>(panel.GetUIBuilder());
    }
    // Builds every page as its first showing would.
    static void BuildAllPages(UMeasPresetConfigPanel& panel)
    {
        // May be called again on the same panel, where each name still has to be accepted although
        // its page is already built.
        for (const char* sz_page : kPageNames)
            EXPECT_TRUE(Builder(panel)->DispatchByName(sz_page)) << sz_page;
    }
};

TEST_F(PresetDialogFormTest, ThePanelMatchesItsListingBeforeAndAfterItsPagesAreBuilt)
{
    std::unique_ptr<UMeasPresetConfigPanel> p_panel = MakePanel();
    EXPECT_EQ(p_panel->GetWidth(), 1718);
    EXPECT_EQ(p_panel->GetHeight(), 998);
    UMeasPresetDlg_UIBuilder* p_builder = Builder(*p_panel);
    // Builder and panel must refer to each other, since the pages are filled later through this
    // same builder.
    EXPECT_EQ(p_builder->m_pForm, p_panel.get());
    // What the panel keeps of its form.
    EXPECT_EQ(static_cast<UGraphObject*>(p_panel->GetPageCtrl()), Named(p_panel.get(), "Main_Property"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_panel->GetExamModeLabel()), Named(p_panel.get(), "ExamModeName_Label"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_panel->GetExportStdMeasButton()),
              Named(p_panel.get(), "ExportStdMeas_Button"));
    // The three top pages, in tab order, each its page builder's.
    const std::vector<UAbstractPage*> vec_top = UMeasPresetPageTools::PagesOf(p_panel->GetPageCtrl());
    // An ASSERT, because the lines below index the three pages directly.
    ASSERT_EQ(vec_top.size(), 3u);
    EXPECT_NE(dynamic_cast<UAppPresetTopPage*>(vec_top[0]), nullptr);
    EXPECT_NE(dynamic_cast<UGeneralPresetTopPage*>(vec_top[1]), nullptr);
    EXPECT_NE(dynamic_cast<UReportPresetPage*>(vec_top[2]), nullptr);
    for (UAbstractPage* p_page : vec_top)
    {
        // The pages share the panel's builder and have none of their own, which is why a single
        // DispatchByName can build any of them.
        EXPECT_EQ(p_page->GetPageUIBuilder(), p_builder);
        EXPECT_STREQ(p_page->GetPageName(), p_page->GetGraphObjectName().CStr());
        EXPECT_FALSE(p_page->HasChildren()) << p_page->GetPageName();
    }
    // Taken while the pages are still empty. The listing after the build has its own name, so a
    // page filled too early shows up here.
    ExpectGolden(p_panel.get(), "UMeasPresetConfigPanel");

    BuildAllPages(*p_panel);
    ExpectGolden(p_panel.get(), "UMeasPresetConfigPanel.built");
    // What the pages keep of theirs.
    auto* p_measure = dynamic_cast<UAppPresetTopPage*>(vec_top[0]);
    EXPECT_EQ(static_cast<UGraphObject*>(p_measure->GetSubPageCtrl()), Named(p_measure, "Measure_Property"));
    EXPECT_EQ(static_cast<UGraphObject*>(p_measure->GetPackNameEdit()), Named(p_measure, "Measure_package_Edit"));
    const std::vector<UAbstractPage*> vec_views = UMeasPresetPageTools::PagesOf(p_measure->GetSubPageCtrl());
    ASSERT_EQ(vec_views.size(), 3u);
    for (size_t i = 0; i < vec_views.size(); ++i)
    {
        auto* p_view = dynamic_cast<UAppPresetPage*>(vec_views[i]);
        ASSERT_NE(p_view, nullptr);
        // Indexing the literal picks one letter for each pass, B, M and D for 0, 1 and 2, which
        // gives the panel of that view. The size check above keeps the index from reaching the
        // literal's end.
        EXPECT_EQ(static_cast<UGraphObject*>(p_view->GetPanel()),
                  Named(p_view, (std::string("UMeasPresetAppPanel_UIBuilder_") + "BMD"[i]).c_str()));
    }
    auto* p_caliper = dynamic_cast<UGeneralPresetTopPage*>(vec_top[1]);
    const std::vector<UAbstractPage*> vec_general = UMeasPresetPageTools::PagesOf(p_caliper->GetSubPageCtrl());
    ASSERT_EQ(vec_general.size(), 3u);
    for (size_t i = 0; i < vec_general.size(); ++i)
    {
        auto* p_view = dynamic_cast<UMeasGeneralPresetPage*>(vec_general[i]);
        ASSERT_NE(p_view, nullptr);
        EXPECT_EQ(static_cast<UGraphObject*>(p_view->GetPanel()),
                  Named(p_view, (std::string("UMeasPresetGenPanel_") + "BMD"[i]).c_str()));
    }
    auto* p_report = dynamic_cast<UReportPresetPage*>(vec_top[2]);
    // Ties each member the page keeps to the widget of that name. A swapped pair would still build
    // and look right, yet the page would act on the wrong button.
    const std::pair<UReportPresetPage::Ctrl, const char*> a_report[] = {
        {UReportPresetPage::CTRL_LIST, "ReportTemplateList"},
        {UReportPresetPage::CTRL_SET_DEFAULT, "BtnSetDefault"},
        {UReportPresetPage::CTRL_REPORTEL_NEW, "BtnReportelNew"},
        {UReportPresetPage::CTRL_COPY, "BtnCopy"},
        {UReportPresetPage::CTRL_REPORTEL_EDIT, "BtnReportelEdit"},
        {UReportPresetPage::CTRL_DELETE, "BtnDelete"},
        {UReportPresetPage::CTRL_ANATOMY, "AnatomyFieldButton"},
        {UReportPresetPage::CTRL_NEW, "BtnNew"},
        {UReportPresetPage::CTRL_EDIT, "BtnEdit"},
    };
    for (const auto& [e_ctrl, sz_name] : a_report)
        EXPECT_EQ(static_cast<UGraphObject*>(p_report->GetWidget(e_ctrl)), Named(p_report, sz_name)) << sz_name;
    // Building a page again builds nothing more.
    const std::string str_built = form_dump::Dump(p_panel.get());
    // Comparing the complete dump finds a duplicated child anywhere under the panel, not just on
    // the page that was named twice.
    BuildAllPages(*p_panel);
    EXPECT_EQ(form_dump::Dump(p_panel.get()), str_built);
}

TEST_F(PresetDialogFormTest, OnlyTheNineExactPageNamesAreBuilt)
{
    std::unique_ptr<UMeasPresetConfigPanel> p_panel = MakePanel();
    // The state each refused name is compared with. Checking the return value alone would miss a
    // page half built before the name was turned down.
    const std::string str_empty = form_dump::Dump(p_panel.get());
    // The Zuvavir caliper page is "Caliper_DP", though its panel ends in "_D".
    for (const char* sz_name : {"Caliper_D", "measure", "MEASURE", "Measure ", "Measur", "Measure_", "", "report",
                                "Main_Property", "UMeasPresetGenPanel_D", "Caliper_DP "})
    {
        EXPECT_FALSE(Builder(*p_panel)->DispatchByName(sz_name)) << "'" << sz_name << "'";
        EXPECT_EQ(form_dump::Dump(p_panel.get()), str_empty) << "'" << sz_name << "'";
    }
    EXPECT_FALSE(Builder(*p_panel)->DispatchByName(nullptr));
    EXPECT_TRUE(Builder(*p_panel)->DispatchByName("Measure"));
    // Shows that the dump does change when a page is built, so the equal dumps above mean
    // something.
    EXPECT_NE(form_dump::Dump(p_panel.get()), str_empty);
}

TEST_F(PresetDialogFormTest, TheMeasurePageGetsFourWidgetsAndThreeEmptyPagesWhenBuilt)
{
    std::unique_ptr<UMeasPresetConfigPanel> p_panel = MakePanel();
    auto* p_measure = dynamic_cast<UAppPresetTopPage*>(UMeasPresetPageTools::PagesOf(p_panel->GetPageCtrl())[0]);
    ASSERT_NE(p_measure, nullptr);
    EXPECT_FALSE(p_measure->HasChildren());
    // Null until the page is built, so code that reaches for the sub-pages must first have the
    // page built by name.
    EXPECT_EQ(p_measure->GetSubPageCtrl(), nullptr);

    ASSERT_TRUE(Builder(*p_panel)->DispatchByName("Measure"));
    std::vector<std::string> vec_children;
    // Walks from the last child towards the first, which yields the widgets in the order expected
    // below. The first child is tested for explicitly, so the loop ends there and does not depend
    // on what Previous returns for it.
    for (UObjectData* p = p_measure->LastChild(); p != nullptr; p = p == p_measure->FirstChild() ? nullptr : p->Previous())
        if (auto* p_graph = dynamic_cast<UGraphObject*>(p))
            vec_children.emplace_back(p_graph->GetGraphObjectName().CStr());
    EXPECT_EQ(vec_children, (std::vector<std::string>{"ExamModeCfg_label_19", "Measure_package_Edit",
                                                      "Advanced_Button", "Measure_Property"}));
    EXPECT_STREQ(Named(p_measure, "ExamModeCfg_label_19")->GetCaption(), "Meas Pack");
    EXPECT_STREQ(Named(p_measure, "Advanced_Button")->GetCaption(), "Advanced");
    // Its page control holds the three view pages. The control shows its
    // first page at once, which builds that page's panel as any showing
    // would; the other two stay empty until shown.
    const std::vector<UAbstractPage*> vec_views = UMeasPresetPageTools::PagesOf(p_measure->GetSubPageCtrl());
    ASSERT_EQ(vec_views.size(), 3u);
    EXPECT_STREQ(vec_views[0]->GetPageName(), "Measure_B");
    // Being active is what sets this page apart from the other two. Only "Measure" was named, so
    // the panel found below came from the page being shown.
    EXPECT_EQ(p_measure->GetSubPageCtrl()->GetActivePage(), vec_views[0]);
    EXPECT_NE(Named(vec_views[0], "UMeasPresetAppPanel_UIBuilder_B"), nullptr);
    for (UAbstractPage* p_view : {vec_views[1], vec_views[2]})
    {
        EXPECT_FALSE(p_view->HasChildren()) << p_view->GetPageName();
        // Having no children could also describe a page built with nothing in it. This second
        // check shows that its construction has not taken place.
        EXPECT_FALSE(p_view->BeConstructed()) << p_view->GetPageName();
    }
    // The other top pages are still empty.
    for (UAbstractPage* p_page : UMeasPresetPageTools::PagesOf(p_panel->GetPageCtrl()))
    {
        // The loop runs over all three top pages, and the measure page is left out because it was
        // just built.
        if (p_page != p_measure)
        {
            EXPECT_FALSE(p_page->HasChildren()) << p_page->GetPageName();
        }
    }
}

TEST_F(PresetDialogFormTest, EachSubPagePanelEndsAtTheSizeItsOwnLayoutSets)
{
    std::unique_ptr<UMeasPresetConfigPanel> p_panel = MakePanel();
    BuildAllPages(*p_panel);
    // Made 1580 x 661, 661 and 651 high, and 1560 x 701, 711 and 711.
    for (const char* sz_name : {"UMeasPresetAppPanel_UIBuilder_B", "UMeasPresetAppPanel_UIBuilder_M",
                                "UMeasPresetAppPanel_UIBuilder_D"})
    {
        UWidget* p_app = Named(p_panel.get(), sz_name);
        ASSERT_NE(dynamic_cast<UMeasPresetAppPanel*>(p_app), nullptr) << sz_name;
        // The same size is expected for all three views although they are made with different
        // heights, so the layout's own size has the last word.
        EXPECT_EQ(p_app->GetWidth(), 1433) << sz_name;
        EXPECT_EQ(p_app->GetHeight(), 601) << sz_name;
    }
    // The third panel ends in D although its page is named "Caliper_DP", so page names and panel
    // names cannot be derived from each other here.
    for (const char* sz_name : {"UMeasPresetGenPanel_B", "UMeasPresetGenPanel_M", "UMeasPresetGenPanel_D"})
    {
        UWidget* p_general = Named(p_panel.get(), sz_name);
        ASSERT_NE(dynamic_cast<UMeasPresetGenPanel*>(p_general), nullptr) << sz_name;
        EXPECT_EQ(p_general->GetWidth(), 1433) << sz_name;
        EXPECT_EQ(p_general->GetHeight(), 654) << sz_name;
    }
}

TEST_F(PresetDialogFormTest, TheReportPagesTwinButtonsShareCaptionKeysAndDifferByName)
{
    std::unique_ptr<UMeasPresetConfigPanel> p_panel = MakePanel();
    ASSERT_TRUE(Builder(*p_panel)->DispatchByName("Report"));
    UAbstractPage* p_report = UMeasPresetPageTools::PagesOf(p_panel->GetPageCtrl())[2];
    // Each entry gives two widget names and the caption they share. The caption does not identify
    // a button of such a pair, so code and tests have to go by name or id.
    for (const auto& [sz_first, sz_second, sz_key] :
         {std::tuple{"BtnNew", "BtnReportelNew", "New"}, std::tuple{"BtnEdit", "BtnReportelEdit", "Edit"}})
    {
        UWidget* p_first = Named(p_report, sz_first);
        UWidget* p_second = Named(p_report, sz_second);
        ASSERT_NE(p_first, nullptr);
        ASSERT_NE(p_second, nullptr);
        EXPECT_NE(p_first, p_second);
        // Mail is told apart by the sender's id, so twins with the same id would end up in the
        // same handler.
        EXPECT_NE(p_first->GetId(), p_second->GetId());
        EXPECT_STREQ(p_first->GetCaption(), sz_key);
        EXPECT_STREQ(p_second->GetCaption(), sz_key);
    }
    // One column, top to bottom in this order.
    const char* const a_column[] = {"BtnSetDefault", "BtnReportelNew", "BtnCopy",    "BtnReportelEdit",
                                    "BtnDelete",     "AnatomyFieldButton", "BtnNew", "BtnEdit"};
    // Starts at 1 and compares each button with the one above it. Equal x and strictly growing y
    // for each pair put the whole list in one column without fixing any coordinate.
    for (size_t i = 1; i < std::size(a_column); ++i)
    {
        UWidget* p_above = Named(p_report, a_column[i - 1]);
        UWidget* p_below = Named(p_report, a_column[i]);
        EXPECT_EQ(At(p_above).GetX(), At(p_below).GetX()) << a_column[i];
        EXPECT_LT(At(p_above).GetY(), At(p_below).GetY()) << a_column[i];
        EXPECT_EQ(p_above->GetWidth(), p_below->GetWidth());
        EXPECT_EQ(p_above->GetHeight(), p_below->GetHeight());
    }
}

TEST_F(PresetDialogFormTest, TheStandardDefinitionButtonOpensTheFolderDialogOfItsExport)
{
    std::unique_ptr<UMeasPresetConfigPanel> p_panel = MakePanel();
    // The creator is a static member shared by the whole program, so it is saved here and put back
    // after the click. Otherwise later tests would get this test's view.
    UDirSelDialog::ViewCreator p_saved_view = UDirSelDialog::m_pViewCreator;
    UDirSelDialog::m_pViewCreator = &DirSelDialogView;
    std::vector<std::string> vec_opened;
    // Has to be queued before the click, because the dialog opens while the mail is being handled.
    // Cancelling closes it without choosing a folder.
    m_Driver.Then([&vec_opened](UBaseDialog* p_dialog) {
        vec_opened.push_back(dynamic_cast<UDirSelDialog*>(p_dialog) != nullptr ? "folder dialog" : "other dialog");
        p_dialog->OnCancel();
    });
    Mail(p_panel.get(), Named(p_panel.get(), "ExportStdMeas_Button"), MSG_BUTTON_CLICKED);
    UDirSelDialog::m_pViewCreator = p_saved_view;
    // Comparing the whole vector also rules out a second dialog after the first.
    EXPECT_EQ(vec_opened, std::vector<std::string>{"folder dialog"});
}

// ---- the application and general panels ----------------------------------------

TEST_F(PresetDialogFormTest, ThePanelsMatchTheirListingsAndEndAtTheirLayoutsSize)
{
    // The last two pairs lie far below and far above the final 1433 x 601, which shows that the
    // layout neither grows from nor is limited by the size given. All four must match one and the
    // same listing.
    for (const auto& [n_width, n_height] : {std::pair{1580, 661}, std::pair{1580, 651}, std::pair{10, 10},
                                            std::pair{3000, 2000}})
    {
        UMeasPresetAppPanel app(&m_Main, 0x7A10, 20, 0, static_cast<short>(n_width), static_cast<short>(n_height));
        ASSERT_NE(dynamic_cast<UMeasPresetAppPanel_UIBuilder*>(app.GetUIBuilder()), nullptr);
        EXPECT_EQ(app.GetWidth(), 1433);
        EXPECT_EQ(app.GetHeight(), 601);
        ExpectGolden(&app, "UMeasPresetAppPanel");
    }
    // This panel takes a height but no width, and even 1 and 5000 must both end at 654.
    for (int n_height : {701, 711, 1, 5000})
    {
        UMeasPresetGenPanel general(&m_Main, 0x7A11, 0, 0, n_height);
        ASSERT_NE(dynamic_cast<UMeasPresetGenPanel_UIBuilder*>(general.GetUIBuilder()), nullptr);
        EXPECT_EQ(general.GetWidth(), 1433);
        EXPECT_EQ(general.GetHeight(), 654);
        ExpectGolden(&general, "UMeasPresetGenPanel");
    }
}

TEST_F(PresetDialogFormTest, TheKeyboardWalksEachPanelInItsFormsOrder)
{
    UMeasPresetAppPanel app(&m_Main, 0x7A10, 20, 0, 1580, 661);
    // Names all the widgets to be looked at, not just those the form orders. The move buttons and
    // the item tree, for instance, appear here but not in the order below, so they have to come
    // after it.
    const std::vector<std::string> vec_app = {
        "ExamModeCfg_label_15", "ExamModeCfg_label_16", "AllLeft_Button",   "SigleLeft_Button",
        "AllRight_Button",      "SigleRight_Button",    "MeasPitch_Tree",   "Prepare_ComboBox",
        "MeasType_ComboBox",    "ExamModeCfg_label_17", "MeasureSeq_ComboBox", "SetToDefault_Button",
        "MoveUp_Button",        "MoveDown_Button",      "TotalItem_Tree",   "Property_Button",
        "New_Button",           "Delete_Button",        "AddStudy_Button",  "Edit_Button"};
    // Nine widgets have a place in the form's order, so "Prepare_ComboBox" must carry index 1 and
    // "SetToDefault_Button" index 9. The buttons that add come before those that remove.
    ExpectFocusOrder(&app, vec_app,
                     {"Prepare_ComboBox", "MeasType_ComboBox", "SigleRight_Button", "AllRight_Button",
                      "SigleLeft_Button", "AllLeft_Button", "MeasureSeq_ComboBox", "MeasPitch_Tree",
                      "SetToDefault_Button"});
    UMeasPresetGenPanel general(&m_Main, 0x7A11, 0, 0, 701);
    const std::vector<std::string> vec_general = {
        "SetToDefault_Button", "ExamModeCfg_label_5", "ExamModeCfg_label_4", "MeasureSeq_ComboBox",
        "MeasPrepare_List",    "ExamModeCfg_label_3", "SigleRight_Button",   "AllRight_Button",
        "SigleLeft_Button",    "AllLeft_Button",      "MeasPitch",           "MoveDown_Button",
        "MoveUp_Button",       "Property_Button"};
    // Here the list of available items comes first, unlike the application panel, whose order
    // leaves its item tree out.
    ExpectFocusOrder(&general, vec_general,
                     {"MeasPrepare_List", "SigleRight_Button", "AllRight_Button", "SigleLeft_Button", "AllLeft_Button",
                      "MeasureSeq_ComboBox", "MeasPitch", "SetToDefault_Button"});
    // The panels' combo boxes come empty: the panels fill them.
    for (const char* sz_combo : {"Prepare_ComboBox", "MeasType_ComboBox", "MeasureSeq_ComboBox"})
        EXPECT_EQ(Named<UComboBox>(&app, sz_combo)->GetCount(), 0) << sz_combo;
    EXPECT_EQ(Named<UComboBox>(&general, "MeasureSeq_ComboBox")->GetCount(), 0);
    // What the application panel keeps of its form.
    EXPECT_EQ(static_cast<UGraphObject*>(app.GetSelectedTree()), Named(&app, "MeasPitch_Tree"));
    EXPECT_EQ(static_cast<UGraphObject*>(app.GetTotalTree()), Named(&app, "TotalItem_Tree"));
    // Its button handler tells the buttons apart by these members.
    const std::pair<UMeasPresetAppPanel::Ctrl, const char*> a_ctrls[] = {
        {UMeasPresetAppPanel::CTRL_SET_DEFAULT, "SetToDefault_Button"},
        {UMeasPresetAppPanel::CTRL_MEAS_SEQ, "MeasureSeq_ComboBox"},
        {UMeasPresetAppPanel::CTRL_REGION, "Prepare_ComboBox"},
        {UMeasPresetAppPanel::CTRL_TYPE, "MeasType_ComboBox"},
        {UMeasPresetAppPanel::CTRL_ADD, "SigleRight_Button"},
        {UMeasPresetAppPanel::CTRL_ADD_ALL, "AllRight_Button"},
        {UMeasPresetAppPanel::CTRL_REMOVE, "SigleLeft_Button"},
        {UMeasPresetAppPanel::CTRL_REMOVE_ALL, "AllLeft_Button"},
        {UMeasPresetAppPanel::CTRL_MOVE_UP, "MoveUp_Button"},
        {UMeasPresetAppPanel::CTRL_MOVE_DOWN, "MoveDown_Button"},
        {UMeasPresetAppPanel::CTRL_PROPERTY, "Property_Button"},
        {UMeasPresetAppPanel::CTRL_NEW, "New_Button"},
        {UMeasPresetAppPanel::CTRL_DELETE, "Delete_Button"},
        {UMeasPresetAppPanel::CTRL_EDIT, "Edit_Button"},
        {UMeasPresetAppPanel::CTRL_ADD_STUDY, "AddStudy_Button"},
    };
    // Compared by object identity, because two members pointing at each other's button would make
    // the handler carry out the wrong action without any error.
    for (const auto& [e_ctrl, sz_name] : a_ctrls)
        EXPECT_EQ(static_cast<UGraphObject*>(app.GetCtrl(e_ctrl)), Named(&app, sz_name)) << sz_name;
    EXPECT_EQ(static_cast<UGraphObject*>(general.GetTotalList()), Named(&general, "MeasPrepare_List"));
    EXPECT_EQ(static_cast<UGraphObject*>(general.GetSelectedList()), Named(&general, "MeasPitch"));
}

TEST_F(PresetDialogFormTest, TheGeneralPanelsListsAndSequenceComboReachTheirOwnHandlers)
{
    // Declared before the panel, so it is destroyed after it and the panel never outlives its
    // parent.
    PanelHost host(&m_Main);
    RecordingGenPanel general(&host, 701);
    // Serves as the probe for a refresh: its enabled state is the visible trace that the panel
    // updated its buttons.
    UWidget* p_add = Named(&general, "SigleRight_Button");
    // One row says which list sends which message, whether the buttons should be refreshed, and
    // which recorded action is expected, with null standing for none.
    struct Case
    {
        const char* szList;
        int nMessage;
        bool bRefreshesButtons;
        const char* szSeen;
    };
    const Case a_cases[] = {
        {"MeasPrepare_List", MSG_LIST_SELECTION_CHANGED, true, nullptr},
        {"MeasPitch", MSG_LIST_SELECTION_CHANGED, true, nullptr},
        {"MeasPrepare_List", MSG_LIST_ITEM_CLICKED, true, nullptr},
        {"MeasPitch", MSG_LIST_ITEM_CLICKED, true, nullptr},
        {"MeasPrepare_List", MSG_LIST_ITEM_DOUBLE_CLICKED, false, "total double click"},
        {"MeasPitch", MSG_LIST_ITEM_DOUBLE_CLICKED, false, "selected double click"},
        // Mail the form wires no handler to changes nothing.
        {"MeasPitch", MSG_CURRENT_ITEM_CHANGED, false, nullptr},
        {"MeasPrepare_List", MSG_COMBO_SELECTION_CHANGED, false, nullptr},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(std::string(c.szList) + " " + std::to_string(c.nMessage));
        general.vecSeen.clear();
        // Enabled again before each mail. Otherwise a refresh in an earlier case would leave it
        // disabled, and a later case would seem to have refreshed too.
        p_add->SetEnable(true);
        Mail(&general, Named(&general, c.szList), c.nMessage);
        // With nothing in the lists a refresh disables the add button.
        EXPECT_EQ(p_add->IsDisabled(), c.bRefreshesButtons);
        // A null text becomes an empty vector, so the comparison also fails when an action runs
        // that the case does not expect.
        EXPECT_EQ(general.vecSeen, c.szSeen != nullptr ? std::vector<std::string>{c.szSeen}
                                                       : std::vector<std::string>{});
    }
    // Selecting, clicking and double-clicking in the lists are not changes to the presets, so the
    // host must have heard nothing so far.
    EXPECT_EQ(host.nChanges, 0);
    // The sequence combo, the panel's only combo with a handler, marks the
    // panel changed and tells the host once.
    Mail(&general, Named(&general, "MeasureSeq_ComboBox"), MSG_COMBO_SELECTION_CHANGED);
    EXPECT_EQ(host.nChanges, 1);
    Mail(&general, Named(&general, "MeasureSeq_ComboBox"), MSG_COMBO_SELECTION_CHANGED);
    // The count stays at 1 because the panel is already marked changed, so repeating the mail
    // gives the host no second report.
    EXPECT_EQ(host.nChanges, 1);
}
} // namespace
