// The Measure and Caliper tabs: the package name taken at every keystroke
// (the package tree's root follows only while the tab is shown), an exam
// mode without a package getting an empty one, the view types of the
// sub-pages by position (another position reported), the refresh of one
// view's trees, the "Advanced" button's check and refresh, and the
// Caliper tab's change flag.

#include "PresetPageFixture.h"

#include "UException.h"
#include "UMeasAppPresetPageController.h"
#include "UMeasPresetAppPanelController.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetMessages.h"
#include "UPackageCustomDlg.h"
#include "UPageCtrl.h"
#include "UTreeNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace preset_page;

namespace
{
const char* TopRootText(UAppPresetPage* p_page)
{
    UTreeView* p_tree = p_page->GetPanel()->GetSelectedTree();
    return p_tree->GetRoot() != nullptr ? p_tree->GetRoot()->GetText() : "<none>";
}

// Asks the definition manager and not the edit field, so it proves that the name reached the
// package itself. The id must belong to an existing package, as the result is used without a null
// check.
const char* TopPackCaption(int32_t n_pack)
{
    return UMeasDefManagerEx::GetInstance()->GetPackDef(n_pack)->GetCaption();
}

// Counts exact matches only. Tests take the count of "false" before a step and compare it
// afterwards, which keeps reports made earlier out of the result.
size_t TopCount(const std::vector<std::string>& vec, const char* sz) { return std::count(vec.begin(), vec.end(), sz); }
} // namespace

TEST_F(PresetPageTest, ThePackageNameIsTakenAtEveryKeystrokeTheTreeRootOnlyWhileShown)
{
    StartService();
    MakePage();
    ASSERT_TRUE(Measure()->IsActive());
    UAppPresetPage* p_b = MeasureSubPage(0);
    ASSERT_NE(p_b, nullptr);
    ASSERT_NE(p_b->GetPanel(), nullptr);
    EXPECT_STREQ(Measure()->GetPackNameEdit()->GetCaption(), "C Pack");
    EXPECT_STREQ(TopRootText(p_b), "C Pack");
    const std::string str_typed = "Renal";
    // The prefixes "R", "Re", "Ren", "Rena" and "Renal" are sent one by one, and package and tree
    // root must both match after every mail, not just at the end.
    for (size_t n = 1; n <= str_typed.size(); ++n)
    {
        const std::string str_prefix = str_typed.substr(0, n);
        // The caption is set before the mail goes out, so a handler that reads the edit finds the
        // new prefix.
        Measure()->GetPackNameEdit()->SetCaption(str_prefix.c_str());
        Mail(Measure()->GetPackNameEdit(), UEditText::MAIL_TEXT_CHANGED);
        EXPECT_STREQ(TopPackCaption(kExamCPack), str_prefix.c_str());
        EXPECT_STREQ(TopRootText(p_b), str_prefix.c_str());
    }
    EXPECT_TRUE(Measure()->IsDataChanged());
    // With another tab shown only the package takes the name.
    Show(Panel()->GetCaliperTopPage());
    ASSERT_FALSE(Measure()->IsActive());
    TypePackageName("Hepatic");
    EXPECT_STREQ(TopPackCaption(kExamCPack), "Hepatic");
    // The root still holds the last prefix typed while the tab was shown, so package and tree
    // differ at this point.
    EXPECT_STREQ(TopRootText(p_b), "Renal");
}

TEST_F(PresetPageTest, AnExamModeWithoutAPackageGetsAnEmptyOne)
{
    StartService("", kExamD);
    MakePage();
    ASSERT_NE(Measure(), nullptr);
    UMeasAppPresetPageController* p_pages = Measure()->GetController();
    // An id above 0 means that a package exists. The page controller and the definition manager
    // must name the same one, hence the second lookup by exam further down.
    const int32_t n_pack = p_pages->GetDefaultPackageId();
    ASSERT_GT(n_pack, 0);
    UMeasPackDefEx* p_pack = UMeasDefManagerEx::GetInstance()->GetPackDef(n_pack);
    ASSERT_NE(p_pack, nullptr);
    EXPECT_EQ(p_pack->GetNodeType(), MEAS_NODE_PACK_CUSTOM);
    EXPECT_STREQ(p_pack->GetCaption(), "");
    EXPECT_TRUE(p_pages->IsNewPackage());
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetDefaultPackOfExam(UGUID(kExamD), true), n_pack);
    // An empty package without a name may be left; "Advanced" drops it,
    // opens the package dialog and, after its Cancel, makes a new empty one
    // for the panels.
    EXPECT_TRUE(m_pDlg->CanBeInActived());
    // The flag is captured by reference and the step runs inside the button's mail, so the local
    // is still alive. The step has to be queued before the click, because the package dialog opens
    // during that mail and needs the step to cancel it.
    bool b_opened = false;
    m_Driver.Then([&b_opened](UBaseDialog* p_dlg) {
        b_opened = dynamic_cast<UPackageCustomDlg*>(p_dlg) != nullptr;
        p_dlg->OnCancel();
    });
    Mail(dynamic_cast<UWidget*>(Measure()->ChildWithId(kAdvancedBtnId)), UWidget::MAIL_BUTTON_CLICKED);
    EXPECT_TRUE(m_Driver.ScriptDone());
    EXPECT_TRUE(b_opened);
    EXPECT_FALSE(p_pages->IsDataChanged());
    const int32_t n_new = p_pages->GetDefaultPackageId();
    EXPECT_GT(n_new, 0);
    // The new id differs and the old one no longer resolves: the nameless package is really
    // dropped and another made, not cleared and used again.
    EXPECT_NE(n_new, n_pack);
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetPackDef(n_pack), nullptr);
    EXPECT_TRUE(m_Prompts.Take().empty());
}

TEST_F(PresetPageTest, AdvancedChecksTheNameThenRefreshesThePanels)
{
    StartService();
    MakePage();
    UAppPresetPage* p_b = MeasureSubPage(0);
    // The name is typed before the marker is written. Typing while the tab is shown rewrites the
    // root, so the other order would wipe out the marker.
    TypePackageName("Other Pack");
    // "marker" is a text that no refresh would write. If it is still there after the click, the
    // panel was not refreshed; if the package name is back, it was.
    p_b->GetPanel()->GetSelectedTree()->GetRoot()->SetText("marker");
    Mail(dynamic_cast<UWidget*>(Measure()->ChildWithId(kAdvancedBtnId)), UWidget::MAIL_BUTTON_CLICKED);
    // The refused name gives exactly one message. Taking the prompts also empties the recorder,
    // which the check for no prompts after the accepted name relies on.
    EXPECT_EQ(m_Prompts.Take(), std::vector<std::string>{"message|The Package Already Exist|Warning"});
    EXPECT_STREQ(TopRootText(p_b), "marker");
    TypePackageName("Kidney Pack");
    p_b->GetPanel()->GetSelectedTree()->GetRoot()->SetText("marker");
    // The name passes: the package dialog opens; after its Cancel the
    // panels show the current package.
    bool b_opened = false;
    m_Driver.Then([&b_opened](UBaseDialog* p_dlg) {
        b_opened = dynamic_cast<UPackageCustomDlg*>(p_dlg) != nullptr;
        p_dlg->OnCancel();
    });
    Mail(dynamic_cast<UWidget*>(Measure()->ChildWithId(kAdvancedBtnId)), UWidget::MAIL_BUTTON_CLICKED);
    EXPECT_TRUE(m_Driver.ScriptDone());
    EXPECT_TRUE(b_opened);
    EXPECT_TRUE(m_Prompts.Take().empty());
    EXPECT_STREQ(TopRootText(p_b), "Kidney Pack");
    EXPECT_STREQ(Measure()->GetPackNameEdit()->GetCaption(), "Kidney Pack");
}

TEST_F(PresetPageTest, ARefreshOfAViewWithoutASubPageDoesNothing)
{
    StartService();
    MakePage();
    UAppPresetPage* p_b = MeasureSubPage(0);
    UMeasPresetAppPanel* p_panel = p_b->GetPanel();
    p_panel->GetSelectedTree()->GetRoot()->SetText("marker");
    const size_t n_reports = TopCount(m_Asserts.Reported(), "false");
    // View 7 has no sub-page, so the marker must survive. The same request for MEAS_VIEW_B
    // follows, to show that the request does arrive and that the first one wasn't simply lost on
    // its way.
    p_panel->RequestToParent(MSG_PRESET_REFRESH_VIEW, 7, 0);
    EXPECT_STREQ(TopRootText(p_b), "marker");
    p_panel->RequestToParent(MSG_PRESET_REFRESH_VIEW, MEAS_VIEW_B, 0);
    EXPECT_STREQ(TopRootText(p_b), "C Pack");
    EXPECT_EQ(TopCount(m_Asserts.Reported(), "false"), n_reports);
}

TEST_F(PresetPageTest, SubPagesLearnTheirViewTypeByPositionAnotherPositionIsReported)
{
    // A fourth page is added to the usual three, at a position for which no view type exists. The
    // form has to be in place before MakePage, which builds the pages from it.
    std::vector<Row<UAppPresetTopPage>> rows = MeasureRows();
    rows.emplace_back(Kind::Page, "Measure_X", "X", kMeasureBId + 3, Row<UAppPresetTopPage>::Bind(),
                      [](UAppPresetTopPage*) -> UGraphObject* { return new UAppPresetPage(kMeasureBId + 3); });
    ScopedPresetForm<UAppPresetTopPage> four_pages(rows);
    StartService();
    MakePage();
    // Reports of the toolkit's own set-up are counted out.
    const size_t n_reports = TopCount(m_Asserts.Reported(), "false");
    std::vector<MEAS_VIEW_TYPE> vec_views;
    for (int i = 0; i < 3; ++i)
    {
        // For page 0 a false answer is accepted when it is made active; the other two must really
        // switch.
        ASSERT_TRUE(Measure()->GetSubPageCtrl()->SetActivePage(MeasureSubPage(i)) || i == 0);
        vec_views.push_back(MeasureSubPage(i)->GetViewType());
        // The page and its panel's controller each give a view type, and the two must agree.
        EXPECT_EQ(MeasureSubPage(i)->GetPanel()->GetController()->GetViewType(), vec_views.back());
    }
    EXPECT_EQ(vec_views, (std::vector<MEAS_VIEW_TYPE>{MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_D}));
    EXPECT_EQ(TopCount(m_Asserts.Reported(), "false"), n_reports);
    ASSERT_TRUE(Measure()->GetSubPageCtrl()->SetActivePage(MeasureSubPage(3)));
    // Exactly one report more than the baseline: the fourth page reports once, and the three
    // before it added none.
    EXPECT_EQ(TopCount(m_Asserts.Reported(), "false"), n_reports + 1);
    EXPECT_EQ(MeasureSubPage(3)->GetViewType(), MEAS_VIEW_B) << "no answer: 0";

    // The Caliper sub-pages: 2D, M, Zuvavir.
    Show(Panel()->GetCaliperTopPage());
    std::vector<MEAS_VIEW_TYPE> vec_caliper;
    for (UAbstractPage* p_page : UMeasPresetPageTools::PagesOf(Panel()->GetCaliperTopPage()->GetSubPageCtrl()))
    {
        // Each page is made active before its view type is read, in the order of the page control,
        // so the expected list also fixes that order.
        Panel()->GetCaliperTopPage()->GetSubPageCtrl()->SetActivePage(p_page);
        vec_caliper.push_back(dynamic_cast<UMeasGeneralPresetPage*>(p_page)->GetViewType());
    }
    EXPECT_EQ(vec_caliper, (std::vector<MEAS_VIEW_TYPE>{MEAS_VIEW_B, MEAS_VIEW_M, MEAS_VIEW_D}));
}

TEST_F(PresetPageTest, TheCaliperTabTakesItsPanelsChanges)
{
    StartService();
    MakePage();
    Show(Panel()->GetCaliperTopPage());
    ASSERT_FALSE(Panel()->IsDataChanged());
    // A bare object stands in for a panel. Placed under the sub-page control, its request climbs
    // the parents to the Caliper tab and on to the outer panel, and both must show the change.
    UObject child(nullptr, 0x7F78);
    child.ResetParent(Panel()->GetCaliperTopPage()->GetSubPageCtrl());
    child.RequestToParent(MSG_PRESET_DATA_CHANGED, 0, 0);
    EXPECT_TRUE(Panel()->GetCaliperTopPage()->IsDataChanged());
    EXPECT_TRUE(Panel()->IsDataChanged());
    // The child is a local and goes out of scope before the pages do, so it is taken out of the
    // parent chain first.
    child.ResetParent(nullptr);
}

namespace
{
// The hook is a plain function without a context argument, so its reports go to a global. It keeps
// its entries from one use to the next and must be cleared before the hook is set.
std::vector<std::string> g_vecTopHookReports;
bool TopNoteHookReport(const char* sz_condition, const char* sz_comment, const char*, int)
{
    // Only the check for a form builder is noted; other asserts pass unrecorded. The comment
    // carries the class name and a null one is noted as empty. The condition must not be null, as
    // a string is built from it.
    if (std::string(sz_condition) == "m_pViewCreator")
        g_vecTopHookReports.emplace_back(sz_comment != nullptr ? sz_comment : "");
    return true;
}
} // namespace

TEST_F(PresetPageTest, TabsAndPanelsWithoutTheirFormBuilderReportAndStayEmpty)
{
    StartService();
    UAppPresetTopPage::m_pViewCreator = nullptr;
    UGeneralPresetTopPage::m_pViewCreator = nullptr;
    UReportPresetPage::m_pViewCreator = nullptr;
    g_vecTopHookReports.clear();
    UException().SetAssertHook(&TopNoteHookReport);
    MakePage();
    // Each tab is shown while the hook is still set, so that its report is caught. The expected
    // list is in this order too.
    Show(Panel()->GetCaliperTopPage());
    Show(Panel()->GetReportTopPage());
    UException().SetAssertHook(nullptr);
    EXPECT_EQ(g_vecTopHookReports,
              (std::vector<std::string>{"UAppPresetTopPage", "UGeneralPresetTopPage", "UReportPresetPage"}));
    EXPECT_EQ(Measure()->GetSubPageCtrl(), nullptr);
    EXPECT_EQ(Measure()->GetPackNameEdit(), nullptr);
    EXPECT_EQ(Panel()->GetCaliperTopPage()->GetSubPageCtrl(), nullptr);
    // The tabs work on without their widgets.
    TypePackageName("");
    // These calls only have to come back without a page control or a name edit; the answers are
    // checked for saving and for leaving the dialog.
    Measure()->Refresh();
    Measure()->CreateEmptyPackage();
    EXPECT_TRUE(Measure()->OnSave());
    m_pDlg->OnSave();
    EXPECT_TRUE(m_pDlg->CanBeInActived());
}

TEST_F(PresetPageTest, ViewPagesAndTheirPanelWithoutTheirFormBuilderReportAndStayEmpty)
{
    StartService();
    UAppPresetPage::m_pViewCreator = nullptr;
    UMeasPresetAppPanel::m_pViewCreator = nullptr;
    g_vecTopHookReports.clear();
    UException().SetAssertHook(&TopNoteHookReport);
    MakePage();
    UException().SetAssertHook(nullptr);
    // The first view page is built at once; it has no panel.
    EXPECT_EQ(g_vecTopHookReports, (std::vector<std::string>{"UAppPresetPage"}));
    EXPECT_EQ(MeasureSubPage(0)->GetPanel(), nullptr);
    EXPECT_FALSE(MeasureSubPage(0)->IsDataChanged());
    TypePackageName("Kidney Pack");
    EXPECT_STREQ(TopPackCaption(kExamCPack), "Kidney Pack");
    // A panel made without its builder has no trees and builds nothing.
    g_vecTopHookReports.clear();
    UException().SetAssertHook(&TopNoteHookReport);
    UMeasPresetAppPanel panel(MeasureSubPage(0), 0x7F79, 0, 0, 100, 100);
    // The hook comes off before Init, so the expected report must stem from the constructor.
    UException().SetAssertHook(nullptr);
    EXPECT_EQ(g_vecTopHookReports, (std::vector<std::string>{"UMeasPresetAppPanel"}));
    panel.Init();
    panel.RefreshAllTreeView();
    panel.RefreshTreeView("x");
    EXPECT_EQ(panel.GetSelectedTree(), nullptr);
}
