// The forms of the report template editors, built by module start-up's
// creators over the rows of tests/data/preset/report.sql: the widgets of
// their golden listings, the editor's final size, the wiring of OK, Cancel
// and the layout button, and the double click that adds an item.

#include "EditFormsFixture.h"
#include "PresetTreeOracle.h"

#include "UBaseMeasOpDef.h"
#include "UEnvironmentConfig.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPackDefEx.h"
#include "UPoint.h"
#include "UReportTemplate.h"
#include "UReportTemplateEditDlg_UIBuilder.h"
#include "USpecialReportTemplateEditDlg_UIBuilder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace edit_forms;
using edit_forms::Probe;
using Edit = UReportTemplateEditDlg;
using Special = USpecialReportTemplateEditDlg;

// Compared with the data stored at the region box's entries, not with their positions.
constexpr int32_t kThyroidRegion = 3;
// The id under which the definition manager finds the template's report study.
constexpr int32_t kTemplateStudy = 9000002;
// An entry of the CbxItemType box, not a number of types.
constexpr int kAllItemTypes = 3;

// Adds the report rows, a profile file and two templates to the form fixture. The editors borrow
// the templates and the list, so each test's editors must go before the fixture does.
class ReportTemplateFormsTest : public edit_forms::EditFormsTest
{
protected:
    void SetUp() override
    {
        EditFormsTest::SetUp();
        const std::string str_preset = m_host.File("current-preset");
        // The directory has to exist before the profile names it as the current preset path.
        std::filesystem::create_directories(str_preset);
        const std::string str_ini = m_host.File("envconfig.ini");
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before BindProfileFile is given its name.
        std::ofstream(str_ini) << "[CONFIG]\nMeasDefinitionDB=" << m_strFactory << "\nPRESET_CURRENT_PATH="
                               << str_preset << "\n";
        // Binding comes before Start, so the rows are loaded with the profile's paths already set.
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        Start(meas_test::ReadTestScript("preset/report.sql"));
        m_Template.SetId("TPL-T");
        m_Template.SetName("Thyroid");
        m_Template.SetAppRegion(kThyroidRegion);
        m_Template.SetRptStudyId(kTemplateStudy);
        m_Other.SetId("TPL-O");
        m_Other.SetName("Other Report");
        // Plain pointers to the two members above. The list owns nothing.
        m_vecTemplates = {&m_Template, &m_Other};
        // Must follow the base SetUp, which has set every creator to null.
        StartUp();
    }

    // A null template opens the editor on a new one. The type parameter lets a test ask for a
    // Probe of the editor instead of the editor itself.
    template <class D = Edit>
    std::unique_ptr<D> OpenEditor(const UReportTemplate* p_template)
    {
        // Passes the list's address rather than a copy, so the list has to outlive the editor.
        return std::make_unique<D>(nullptr, p_template, UGUID(0), &m_vecTemplates);
    }
    // The region entry of the available items' region box.
    static int RegionEntry(Edit* p_dlg, int32_t n_region)
    {
        // If the box is not found, the loop's condition ends it at once and the result is -1, the
        // same as for a region that no entry holds.
        auto* p_combo = Named<UComboBox>(p_dlg, "CbxAppRegion");
        for (int i = 0; p_combo != nullptr && i < p_combo->GetCount(); ++i)
            if (p_combo->GetData(i) == n_region)
                return i;
        return -1;
    }
    // The editor on a new template, listing every item of the thyroid
    // region, with the second row selected.
    std::unique_ptr<Edit> OpenOnThyroidItems()
    {
        // Both double click runs start from here, which is what makes their results comparable.
        std::unique_ptr<Edit> p_dlg = OpenEditor(nullptr);
        Choose(p_dlg.get(), "CbxAppRegion", RegionEntry(p_dlg.get(), kThyroidRegion));
        Choose(p_dlg.get(), "CbxItemType", kAllItemTypes);
        auto* p_list = Named<UListView>(p_dlg.get(), "SelectingList");
        // With more than two rows, the second one still has a row after it to which the selection
        // can move once the item is added.
        EXPECT_GT(p_list->GetCount(), 2);
        // Rows count from 0, so 1 is the second row.
        p_list->SetSelected(1, true);
        return p_dlg;
    }
    // Reads the ids from the definition manager, not from the tree on screen, and so tells what
    // the study really holds. A study that is not found gives an empty list.
    static std::vector<int32_t> StudyItems(Edit* p_dlg)
    {
        std::vector<int32_t> ids;
        UBaseMeasRptStudyDef* p_study =
            UMeasDefManagerEx::GetInstance()->GetReportStudyDef(p_dlg->GetReportTemplate()->GetRptStudyId());
        // The null check sits in the loop's condition, so no separate return is needed.
        for (int32_t i = 0; p_study != nullptr && i < p_study->GetSubItemCount(); ++i)
            ids.push_back(p_study->GetChildData(i)->GetNodeId());
        return ids;
    }

    // The rows of the selected tree below its root, the template's study
    // (whose id is each dialog's own).
    static std::vector<preset_tree::TreeRow> ItemRows(Edit* p_dlg)
    {
        std::vector<preset_tree::TreeRow> rows = preset_tree::ListTree(Named<UTreeView>(p_dlg, "SelectedTree"));
        // The guard matters because erasing the first element of an empty vector is undefined.
        if (!rows.empty())
            rows.erase(rows.begin());
        return rows;
    }
    // Turns the out parameter into a return value, so that two places can be compared in one
    // expression.
    static UPoint Place(UGraphObject* p_widget)
    {
        UPoint place;
        p_widget->GetRelativePosi(place);
        return place;
    }

    UReportTemplate m_Template;
    UReportTemplate m_Other;
    std::vector<UReportTemplate*> m_vecTemplates;
};

// Compares both editors with their listings, and adds the titles and the sizes that are checked by
// hand.
TEST_F(ReportTemplateFormsTest, BothEditorsMatchTheirGoldenListings)
{
    std::unique_ptr<Edit> p_edit = OpenEditor(&m_Template);
    ASSERT_NE(dynamic_cast<UReportTemplateEditDlg_UIBuilder*>(p_edit->GetUIBuilder()), nullptr);
    ExpectGolden(p_edit.get(), "UReportTemplateEditDlg");
    ExpectGroupTitle(p_edit.get(), "groupBox", "Measure Result");
    ExpectGroupTitle(p_edit.get(), "gpxAnalysis", "Ultrasound Analysis");
    EXPECT_STREQ(p_edit->GetTitle(), "Report Template");

    // Unlike the full editor, this one is made without the list of templates.
    Special special(nullptr, &m_Template);
    ASSERT_NE(dynamic_cast<USpecialReportTemplateEditDlg_UIBuilder*>(special.GetUIBuilder()), nullptr);
    ExpectGolden(&special, "USpecialReportTemplateEditDlg");
    EXPECT_STREQ(special.GetTitle(), "Report Template");
    EXPECT_EQ(special.GetWidth(), 621);
    EXPECT_EQ(special.GetHeight(), 295);
}

// OpenEditor passes no size, so the numbers below do not come from the test.
TEST_F(ReportTemplateFormsTest, TheEditorTakesTheFormsSizeOverTheOneItWasMadeWith)
{
    std::unique_ptr<Edit> p_edit = OpenEditor(&m_Template);
    EXPECT_EQ(p_edit->GetWidth(), 1920);
    EXPECT_EQ(p_edit->GetHeight(), 1050);
}

TEST_F(ReportTemplateFormsTest, TheFormFillsTheEditorsWidgetTableByRole)
{
    std::unique_ptr<Edit> p_edit = OpenEditor(&m_Template);
    // ExpectRoles also compares the number of rows with CTRL_COUNT. A role added to the editor
    // therefore has to be added here too, or the test fails. The names do not always match their
    // roles: CbxPatInfo, for example, is the template's region box.
    ExpectRoles<Edit>(p_edit.get(), {
        {Edit::CTRL_ADD, "BtnAdd"},
        {Edit::CTRL_ADD_ALL, "BtnAddAll"},
        {Edit::CTRL_REMOVE, "BtnRemove"},
        {Edit::CTRL_REMOVE_ALL, "BtnRemoveAll"},
        {Edit::CTRL_MOVE_UP, "BtnMoveUp"},
        {Edit::CTRL_MOVE_DOWN, "BtnMoveDown"},
        {Edit::CTRL_ADD_STUDY, "BtnAddStudy"},
        {Edit::CTRL_LAYOUT_EDIT, "EditUserDefPatInfo"},
        {Edit::CTRL_CHANGE_LAYOUT, "BtnChangePatInfo"},
        {Edit::CTRL_ITEM_REGION, "CbxAppRegion"},
        {Edit::CTRL_ITEM_TYPE, "CbxItemType"},
        {Edit::CTRL_IMAGE_LAYOUT, "CbxUltraImg"},
        {Edit::CTRL_TEMPLATE_REGION, "CbxPatInfo"},
        {Edit::CTRL_NAME, "EditReportName"},
        {Edit::CTRL_SELECTING_LIST, "SelectingList"},
        {Edit::CTRL_SELECTED_TREE, "SelectedTree"},
        {Edit::CTRL_ANALYSIS_GROUP, "gpxAnalysis"},
        {Edit::CTRL_BREAST, "checkBoxBreast"},
        {Edit::CTRL_OB, "checkBoxOB"},
        {Edit::CTRL_VAS, "checkBoxVAS"},
    });
    // The breast box shares the OB box's place; the VAS box stands beside.
    UWidget* p_ob = p_edit->GetWidget(Edit::CTRL_OB);
    UWidget* p_breast = p_edit->GetWidget(Edit::CTRL_BREAST);
    UWidget* p_vas = p_edit->GetWidget(Edit::CTRL_VAS);
    EXPECT_EQ(Place(p_breast), Place(p_ob));
    EXPECT_EQ(Place(p_vas).GetY(), Place(p_ob).GetY());
    // The left edge of the VAS box may not lie before the right edge of the OB box. With OB at x
    // 10 and a width of 80, VAS has to start at 90 or further right.
    EXPECT_GE(Place(p_vas).GetX(), Place(p_ob).GetX() + p_ob->GetWidth());
}

TEST_F(ReportTemplateFormsTest, OkAndCancelOfTheFullEditorFillNoMemberYetEndTheModalLoop)
{
    // A new editor is opened for each button, since pressing one ends the dialog.
    for (const auto& [sz_button, n_result] : {std::pair{"BtnOK", kOk}, std::pair{"BtnCancel", kCancel}})
    {
        SCOPED_TRACE(sz_button);
        std::unique_ptr<Edit> p_edit = OpenEditor(&m_Template);
        auto* p_builder = dynamic_cast<UReportTemplateEditDlg_UIBuilder*>(p_edit->GetUIBuilder());
        ASSERT_NE(p_builder, nullptr);
        UWidget* p_button = Named<UWidget>(p_edit.get(), sz_button);
        ASSERT_NE(p_button, nullptr);
        // The builder keeps the two buttons in members of its own. The name is wrapped in a string
        // because comparing two char pointers would compare addresses, not text.
        EXPECT_EQ(static_cast<UWidget*>(std::string(sz_button) == "BtnOK" ? p_builder->m_pBtnOK
                                                                           : p_builder->m_pBtnCancel),
                  p_button);
        // The reverse of the role test: neither button may turn up in any entry of the widget
        // table.
        ExpectInNoRole(p_edit.get(), p_button);
        m_Driver.Then(ModalDriver::Press(p_button->GetId()));
        EXPECT_EQ(p_edit->DoModal(), n_result);
    }
    // Neither way out may ask a question when nothing was edited.
    EXPECT_TRUE(m_Prompts.Prompts().empty());
}

TEST_F(ReportTemplateFormsTest, TheSpecialEditorsOkAndCancelEndTheModalLoop)
{
    for (const auto& [sz_button, n_result] : {std::pair{"BtnOK", kOk}, std::pair{"BtnCancel", kCancel}})
    {
        SCOPED_TRACE(sz_button);
        Special special(nullptr, &m_Template);
        // The press is scripted first, because DoModal keeps control until the dialog has ended.
        m_Driver.Then(ModalDriver::Press(IdOf(&special, sz_button)));
        EXPECT_EQ(special.DoModal(), n_result);
    }
}

// The click must be taken by a handler, and yet leave the listing and the change marks as they
// were. Both halves are needed, as a click that reached no handler would change nothing either.
TEST_F(ReportTemplateFormsTest, TheLayoutButtonsClickIsTakenAndChangesNothingInBothEditors)
{
    auto p_edit = OpenEditor<Probe<Edit>>(&m_Template);
    // Taken before the click, so the comparison afterwards covers everything the listing shows.
    const std::string str_before = form_dump::Dump(p_edit.get());
    const int n_change = IdOf(p_edit.get(), "BtnChangePatInfo");
    Click(p_edit.get(), "BtnChangePatInfo");
    EXPECT_TRUE(p_edit->Saw(n_change));
    // Saw tells that the mail arrived, Took that a handler answered true for it.
    EXPECT_TRUE(p_edit->Took(n_change));
    EXPECT_FALSE(p_edit->IsTemplateChanged());
    EXPECT_FALSE(p_edit->IsStudyChanged());
    EXPECT_EQ(form_dump::Dump(p_edit.get()), str_before);

    Probe<Special> special(nullptr, &m_Template);
    const std::string str_special = form_dump::Dump(&special);
    const int n_special_change = IdOf(&special, "BtnChangePatInfo");
    Click(&special, "BtnChangePatInfo");
    EXPECT_TRUE(special.Saw(n_special_change));
    EXPECT_TRUE(special.Took(n_special_change));
    // The editor's template is compared with the one it was opened on, which the test leaves
    // alone.
    EXPECT_EQ(special.GetReportTemplate()->GetImageNumPerRow(), m_Template.GetImageNumPerRow());
    EXPECT_EQ(form_dump::Dump(&special), str_special);
    EXPECT_TRUE(m_Prompts.Prompts().empty());
}

// The add button's result is the yardstick: items, next selection and tree rows are recorded from
// a first editor and expected again from a double click in a second.
TEST_F(ReportTemplateFormsTest, ADoubleClickOnAnAvailableItemAddsItAsTheAddButtonDoes)
{
    std::unique_ptr<Edit> p_clicked = OpenOnThyroidItems();
    Click(p_clicked.get(), "BtnAdd");
    const std::vector<int32_t> vec_by_button = StudyItems(p_clicked.get());
    ASSERT_EQ(vec_by_button.size(), 1u);
    // Adding moves the selection in the list, and the double click has to move it to the same row.
    const int n_next_by_button = Named<UListView>(p_clicked.get(), "SelectingList")->GetCurSel();
    const auto tree_by_button = ItemRows(p_clicked.get());
    // What was recorded are plain values, so the first editor can go before the second is opened.
    p_clicked.reset();

    std::unique_ptr<Edit> p_double = OpenOnThyroidItems();
    auto* p_list = Named<UListView>(p_double.get(), "SelectingList");
    // Shows that the first editor's item was not carried over, so whatever is found after the mail
    // was added by it.
    EXPECT_TRUE(StudyItems(p_double.get()).empty());
    // The final 1 is the mail's long value and equals the row that OpenOnThyroidItems selected.
    Mail(p_double.get(), p_list, UListView::MAIL_ITEM_CONFIRMED, 0, 1);
    EXPECT_EQ(StudyItems(p_double.get()), vec_by_button);
    EXPECT_EQ(p_list->GetCurSel(), n_next_by_button);
    EXPECT_EQ(ItemRows(p_double.get()), tree_by_button);
    // Exactly one row below the root, which rules out that the two trees matched because both were
    // empty.
    EXPECT_EQ(tree_by_button.size(), 1u);
    EXPECT_TRUE(p_double->IsTemplateChanged());
}

struct ImageLayoutCase
{
    // Position in the CbxUltraImg box, counted from 0.
    int nEntry;
    // Images per row expected in the template, one more than the entry.
    int32_t nPerRow;
};

TEST_F(ReportTemplateFormsTest, BothImageLayoutBoxesStoreTheEntryPlusOne)
{
    // Each entry differs from the one before it, the first from the template's.
    const ImageLayoutCase a_cases[] = {{3, 4}, {0, 1}, {2, 3}, {1, 2}};
    // Both editors are opened on the same template and stay open through all cases, so a write to
    // the shared original instead of an editor's own copy would show in the last check.
    Special special(nullptr, &m_Template);
    std::unique_ptr<Edit> p_edit = OpenEditor(&m_Template);
    // For the first case, entry 3 has to be stored as 4 in both editors before entry 0 is tried
    // and stored as 1.
    for (const ImageLayoutCase& c : a_cases)
    {
        SCOPED_TRACE(c.nEntry);
        Choose(&special, "CbxUltraImg", c.nEntry);
        EXPECT_EQ(special.GetReportTemplate()->GetImageNumPerRow(), c.nPerRow);
        Choose(p_edit.get(), "CbxUltraImg", c.nEntry);
        EXPECT_EQ(p_edit->GetReportTemplate()->GetImageNumPerRow(), c.nPerRow);
    }
    // The mark is checked for the full editor alone, after all four changes.
    EXPECT_TRUE(p_edit->IsTemplateChanged());
    // The copies changed, the template did not.
    EXPECT_EQ(m_Template.GetImageNumPerRow(), UReportTemplate().GetImageNumPerRow());
}
} // namespace

namespace
{
TEST_F(ReportTemplateFormsTest, EveryOtherWiringOfTheEditorReachesAHandlerThatTakesIt)
{
    auto p_edit = OpenEditor<Probe<Edit>>(&m_Template);
    // The cases run in this order on a single editor, so later ones meet whatever the earlier ones
    // left. BtnAddStudy is flagged as modal, so ExpectTaken scripts a cancel for the dialog it
    // opens. The layout button has a test of its own.
    ExpectTaken(p_edit.get(), p_edit.get(),
                {
                    {"CbxPatInfo", MSG_COMBO_SELECTION_CHANGED},
                    {"CbxAppRegion", MSG_COMBO_SELECTION_CHANGED},
                    {"CbxItemType", MSG_COMBO_SELECTION_CHANGED},
                    {"SelectingList", MSG_LIST_SELECTION_CHANGED},
                    {"SelectedTree", MSG_CURRENT_ITEM_CHANGED},
                    {"SelectedTree", MSG_TREE_NODE_EXPANDED},
                    {"BtnMoveUp", MSG_BUTTON_CLICKED},
                    {"BtnMoveDown", MSG_BUTTON_CLICKED},
                    {"BtnRemove", MSG_BUTTON_CLICKED},
                    {"BtnAddAll", MSG_BUTTON_CLICKED},
                    {"BtnRemoveAll", MSG_BUTTON_CLICKED},
                    {"BtnAddStudy", MSG_BUTTON_CLICKED, true},
                    {"EditReportName", MSG_TEXT_CHANGED},
                });
    // The name's handler renames the tree's root and marks the template.
    Named<UEditText>(p_edit.get(), "EditReportName")->SetCaption("Neck");
    // The caption is already set when the mail goes out, as the handler takes the new name from
    // the edit.
    Mail(p_edit.get(), Named<UEditText>(p_edit.get(), "EditReportName"), MSG_TEXT_CHANGED);
    const auto rows = preset_tree::ListTree(Named<UTreeView>(p_edit.get(), "SelectedTree"));
    ASSERT_FALSE(rows.empty());
    // The first row of the listing is the root, which stands for the template's study.
    EXPECT_EQ(rows.front().strText, "Neck");
    EXPECT_TRUE(p_edit->IsTemplateChanged());
    // Remove all empties the study, add all fills it from the list.
    Mail(p_edit.get(), Named<UWidget>(p_edit.get(), "BtnRemoveAll"), MSG_BUTTON_CLICKED);
    EXPECT_TRUE(StudyItems(p_edit.get()).empty());
    // The available items must be listed again before adding them all, so region and type are
    // chosen here. The wirings above sent those boxes' mails without choosing an entry.
    Choose(p_edit.get(), "CbxAppRegion", RegionEntry(p_edit.get(), kThyroidRegion));
    Choose(p_edit.get(), "CbxItemType", kAllItemTypes);
    Mail(p_edit.get(), Named<UWidget>(p_edit.get(), "BtnAddAll"), MSG_BUTTON_CLICKED);
    // Starts from the study just shown to be empty, so any item found here came from the add all
    // button.
    EXPECT_FALSE(StudyItems(p_edit.get()).empty());
}
} // namespace
