// The report template editors over the graph fixture and the rows of
// tests/data/preset/report.sql: the name rules, the region boxes, the
// items a region offers, adding, the layout file under the current preset
// folder, and the working report study that Cancel takes out of the graph.

#include "PropertyDlgFixture.h"

#include "UCheckBox.h"
#include "UDAGRootNodeIterator.h"
#include "UMeasDAG.h"
#include "UEnvironmentConfig.h"
#include "UGroupBox.h"
#include "UMeasPackDefEx.h"
#include "UReportTemplate.h"
#include "UReportTemplateEditDlg.h"
#include "USpecialReportTemplateEditDlg.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;
using Edit = UReportTemplateEditDlg;

// A control's id is this base plus its Ctrl value, so a Ctrl value of 5 gives 0x7F95. OK sits 0x20
// above the base, so Ctrl values have to stay below 32 or TplId would run into the ids of OK and
// Cancel.
constexpr int kTplFirstId = 0x7F90;
int TplId(Edit::Ctrl e_ctrl) { return kTplFirstId + e_ctrl; }
constexpr int kTplOkId = 0x7FB0;
constexpr int kTplCancelId = 0x7FB1;
constexpr int kSpecialFirstId = 0x7FC0;
// These ids have to match the rows that SetUp loads. Study 9000002 holds, in this order, item
// 6001, calculation 7001 and the sub-study 9000003; several tests below count on that order and on
// the count of three.
constexpr int32_t kTplStudy = 9000002;
constexpr int32_t kTplMyItem = 100000001;
constexpr int32_t kTplMyCalc = 100000002;
constexpr int32_t kTplLength = 6001;
constexpr int32_t kTplRatio = 7001;
constexpr int32_t kTplStdStudy = 8001;

// The custom report studies at the top of the graph, ids ascending.
std::vector<int32_t> TopCustomStudies()
{
    // Sorted, so two snapshots compare equal whenever they hold the same ids, whatever order the
    // iterator visits the roots in. Only root nodes are seen: a report study hanging below another
    // one does not count here.
    std::vector<int32_t> ids;
    UDAGRootNodeIterator it(UMeasDefManagerEx::GetInstance()->GetDAG());
    while (it.Next())
        if (it.Current() != nullptr && it.Current()->GetNodeType() == 62)
            ids.push_back(it.Current()->GetNodeId());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Each test gets a fresh graph, two templates owned by the fixture and at most one open editor in
// m_pDlg. The helpers drive that editor without a modal loop: they change a widget, mail the
// matching event to the dialog and then pass one message through it. Open has to come before any
// of them, since they all go through m_pDlg.
class ReportTemplateDlgTest : public preset_property::PropertyDlgTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the lines below build on its m_host and m_strFactory.
        PropertyDlgTest::SetUp();
        m_strPresetDir = m_host.File("current-preset");
        std::filesystem::create_directories(m_strPresetDir);
        const std::string str_ini = m_host.File("envconfig.ini");
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // settings are therefore on disk before BindProfileFile is given the path.
        std::ofstream(str_ini) << "[CONFIG]\nMeasDefinitionDB=" << m_strFactory << "\nPRESET_CURRENT_PATH="
                               << m_strPresetDir << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        // Rows is virtual and is called from SetUp rather than from a constructor, so a derived
        // fixture's override is the one that picks the script.
        Start(Rows());
        m_Template.SetId("TPL-T");
        m_Template.SetName("Thyroid");
        m_Template.SetAppRegion(3);
        m_Template.SetRptStudyId(kTplStudy);
        m_Other.SetId("TPL-O");
        m_Other.SetName("Other Report");
        // The dialog receives the address of this vector, and the vector points at fixture
        // members. m_Other is there to supply a second name that an edited template can collide
        // with.
        m_vecTemplates = {&m_Template, &m_Other};
    }
    void TearDown() override
    {
        // The dialog is destroyed while everything the base set up is still in place, and only
        // then does the base tear that down.
        m_pDlg.reset();
        PropertyDlgTest::TearDown();
    }
    virtual std::string Rows() { return meas_test::ReadTestScript("preset/report.sql"); }

    // A null template opens the editor on a new one. When a dialog is already open, the new one is
    // constructed before the assignment destroys the old one, so both exist for a moment; tests
    // that count studies have to allow for that.
    Edit* Open(const UReportTemplate* p_template)
    {
        m_pDlg = std::make_unique<Edit>(nullptr, p_template, UGUID(0), &m_vecTemplates);
        return m_pDlg.get();
    }
    // W has to be the widget's class or a base of it. Any other type makes the cast give null, and
    // the callers use the result without a check.
    template <class W>
    W* Widget(Edit::Ctrl e_ctrl)
    {
        return dynamic_cast<W*>(m_pDlg->GetWidget(e_ctrl));
    }
    std::vector<int32_t> ListIds()
    {
        std::vector<int32_t> ids;
        auto* p_list = Widget<UListView>(Edit::CTRL_SELECTING_LIST);
        for (int i = 0; i < p_list->GetCount(); ++i)
            ids.push_back(static_cast<int32_t>(p_list->GetItem(i)->GetData()));
        return ids;
    }
    // Takes a position in the box, not the value stored with the entry; regions go through
    // RegionIndex first. The extra message is passed by hand because no modal loop is running when
    // the tests call this.
    void Choose(Edit::Ctrl e_ctrl, int n_index)
    {
        Widget<UComboBox>(e_ctrl)->OnListItemSelected(n_index);
        UMessage idle{};
        m_pDlg->HandleMessage(&idle);
    }
    // Looks the button up by id, which also reaches OK and Cancel, as they have no Ctrl value. The
    // ASSERT leaves only this helper: the test that called it is marked failed but goes on.
    void Press(int n_id)
    {
        auto* p_child = dynamic_cast<UWidget*>(m_pDlg->ChildWithId(n_id));
        ASSERT_NE(p_child, nullptr);
        p_child->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 0);
        UMessage idle{};
        m_pDlg->HandleMessage(&idle);
    }
    // Sets the caption as a whole and mails the change itself, so nothing is typed. That lets the
    // tests bring names such as \".lead\" as far as the OK check; the filter on typed characters
    // has its own test, which goes through the driver.
    void SetName(const char* sz_name)
    {
        Widget<UEditText>(Edit::CTRL_NAME)->SetCaption(sz_name);
        Widget<UEditText>(Edit::CTRL_NAME)->MailToParent(UEditText::MAIL_TEXT_CHANGED, 0);
        UMessage idle{};
        m_pDlg->HandleMessage(&idle);
    }
    // Turns a region number into its position by comparing the data stored with each entry, and
    // gives -1 for a region that is not offered. It reads the item region box, but the tests use
    // the result for the template region box too, so both have to list the regions in the same
    // order.
    int RegionIndex(int32_t n_region)
    {
        auto* p_combo = Widget<UComboBox>(Edit::CTRL_ITEM_REGION);
        for (int i = 0; i < p_combo->GetCount(); ++i)
            if (p_combo->GetData(i) == n_region)
                return i;
        return -1;
    }

    // Describes the edit dialog's form, one row per control: its kind, its name, the id it gets, a
    // callback that hooks it up to the dialog and, for Kind::Made, a function that creates it. It
    // uses no instance state, as it runs while the fixture's members are still being initialised.
    static std::vector<Row<Edit>> EditRows()
    {
        std::vector<Row<Edit>> rows;
        auto widget = [&rows](Kind e_kind, Edit::Ctrl e_ctrl, const char* sz_name, int n_mail,
                              bool (Edit::*handler)(UChildMessage*), std::function<UGraphObject*(Edit*)> make = {}) {
            // This inner callback is stored in the row and runs when a dialog is built, long after
            // EditRows has returned. It therefore captures by value; only the outer lambda, which
            // is used up inside this function, may hold rows by reference.
            rows.push_back({e_kind, sz_name, nullptr, TplId(e_ctrl),
                            [e_ctrl, n_mail, handler](Edit* d, UGraphObject* w) {
                                d->SetWidget(e_ctrl, static_cast<UWidget*>(w));
                                // Rows without a handler pass 0 as the mail number and are only
                                // registered as widgets. The tests read or set those directly, as
                                // they do with the check boxes.
                                if (handler != nullptr)
                                    d->AppendChildMsgHandler(TplId(e_ctrl), n_mail, handler);
                            },
                            std::move(make)});
        };
        auto combo = [](Edit::Ctrl e_ctrl) {
            return [e_ctrl](Edit* d) -> UGraphObject* { return new UComboBox(d, TplId(e_ctrl), 10, 10, 300, 30, nullptr); };
        };
        auto check = [](Edit::Ctrl e_ctrl) {
            return [e_ctrl](Edit* d) -> UGraphObject* { return new UCheckBox(d, TplId(e_ctrl), 10, 10, 200, 30); };
        };
        const int kClick = UWidget::MAIL_BUTTON_CLICKED;
        widget(Kind::Edit, Edit::CTRL_NAME, "EditReportName", UEditText::MAIL_TEXT_CHANGED, &Edit::OnReportNameChanged);
        widget(Kind::Made, Edit::CTRL_TEMPLATE_REGION, "CbxPatInfo", UComboBox::MAIL_ITEM_CHOSEN, &Edit::OnPatInfoChanged,
               combo(Edit::CTRL_TEMPLATE_REGION));
        widget(Kind::Made, Edit::CTRL_IMAGE_LAYOUT, "CbxUltraImg", UComboBox::MAIL_ITEM_CHOSEN,
               &Edit::OnImageLayoutChanged, combo(Edit::CTRL_IMAGE_LAYOUT));
        widget(Kind::Edit, Edit::CTRL_LAYOUT_EDIT, "EditUserDefPatInfo", 0, nullptr);
        widget(Kind::Button, Edit::CTRL_CHANGE_LAYOUT, "BtnChangePatInfo", kClick, &Edit::OnConsumed);
        widget(Kind::Made, Edit::CTRL_ITEM_REGION, "CbxAppRegion", UComboBox::MAIL_ITEM_CHOSEN,
               &Edit::OnAppRegionChanged, combo(Edit::CTRL_ITEM_REGION));
        widget(Kind::Made, Edit::CTRL_ITEM_TYPE, "CbxItemType", UComboBox::MAIL_ITEM_CHOSEN, &Edit::OnItemTypeChanged,
               combo(Edit::CTRL_ITEM_TYPE));
        // Confirming a row in the list calls the same handler as the Add button.
        widget(Kind::Made, Edit::CTRL_SELECTING_LIST, "SelectingList", UListView::MAIL_ITEM_CONFIRMED, &Edit::OnBtnAdd,
               [](Edit* d) -> UGraphObject* {
                   return new UListView(d, TplId(Edit::CTRL_SELECTING_LIST), 10, 50, 500, 500, nullptr);
               });
        widget(Kind::Tree, Edit::CTRL_SELECTED_TREE, "SelectedTree", UTreeView::MSG_NODE_SELECTED,
               &Edit::OnSelectionChanged);
        widget(Kind::Button, Edit::CTRL_ADD, "BtnAdd", kClick, &Edit::OnBtnAdd);
        widget(Kind::Button, Edit::CTRL_ADD_ALL, "BtnAddAll", kClick, &Edit::OnBtnAddAll);
        widget(Kind::Button, Edit::CTRL_REMOVE, "BtnRemove", kClick, &Edit::OnBtnRemove);
        widget(Kind::Button, Edit::CTRL_REMOVE_ALL, "BtnRemoveAll", kClick, &Edit::OnBtnRemoveAll);
        widget(Kind::Button, Edit::CTRL_ADD_STUDY, "BtnAddStudy", kClick, &Edit::OnBtnAddStudy);
        widget(Kind::Button, Edit::CTRL_MOVE_UP, "BtnMoveUp", kClick, &Edit::OnBtnMoveUp);
        widget(Kind::Button, Edit::CTRL_MOVE_DOWN, "BtnMoveDown", kClick, &Edit::OnBtnMoveDown);
        widget(Kind::Made, Edit::CTRL_ANALYSIS_GROUP, "gpxAnalysis", 0, nullptr, [](Edit* d) -> UGraphObject* {
            return new UGroupBox(d, TplId(Edit::CTRL_ANALYSIS_GROUP), 10, 10, 400, 100, nullptr);
        });
        widget(Kind::Made, Edit::CTRL_OB, "checkBoxOB", 0, nullptr, check(Edit::CTRL_OB));
        widget(Kind::Made, Edit::CTRL_VAS, "checkBoxVAS", 0, nullptr, check(Edit::CTRL_VAS));
        widget(Kind::Made, Edit::CTRL_BREAST, "checkBoxBreast", 0, nullptr, check(Edit::CTRL_BREAST));
        // OK and Cancel are not handed to SetWidget, since they are not part of Ctrl. They are
        // reached by their fixed ids alone, and their handlers are attached directly.
        rows.push_back({Kind::Button, "BtnOK", "OK", kTplOkId, [](Edit* d, UGraphObject*) {
                            d->AppendChildMsgHandler(kTplOkId, UWidget::MAIL_BUTTON_CLICKED, &Edit::OnBtnOK);
                        }});
        rows.push_back({Kind::Button, "BtnCancel", "Cancel", kTplCancelId, [](Edit* d, UGraphObject*) {
                            d->AppendChildMsgHandler(kTplCancelId, UWidget::MAIL_BUTTON_CLICKED, &Edit::OnBtnCancel);
                        }});
        return rows;
    }
    static std::vector<Row<USpecialReportTemplateEditDlg>> SpecialRows()
    {
        using S = USpecialReportTemplateEditDlg;
        return {
            {Kind::Edit, "EditUserDefPatInfo", nullptr, kSpecialFirstId, {}},
            {Kind::Button, "BtnChangePatInfo", "Change", kSpecialFirstId + 1, {}},
            {Kind::Made, "CbxUltraImg", nullptr, kSpecialFirstId + 2,
             [](S* d, UGraphObject*) {
                 d->AppendChildMsgHandler(kSpecialFirstId + 2, UComboBox::MAIL_ITEM_CHOSEN, &S::OnImageLayoutChanged);
             },
             [](S* d) -> UGraphObject* { return new UComboBox(d, kSpecialFirstId + 2, 10, 10, 300, 30, nullptr); }},
            {Kind::Button, "BtnOK", "OK", kSpecialFirstId + 3,
             [](S* d, UGraphObject* w) {
                 // SetWidgets wants the controls together, so the last row's callback passes them
                 // all, finding the first three by id. Those have to exist by then, so keep this
                 // row at the end and the four ids in step with kSpecialFirstId.
                 d->SetWidgets(dynamic_cast<UWidget*>(d->ChildWithId(kSpecialFirstId)),
                               dynamic_cast<UWidget*>(d->ChildWithId(kSpecialFirstId + 1)),
                               dynamic_cast<UComboBox*>(d->ChildWithId(kSpecialFirstId + 2)), static_cast<UWidget*>(w),
                               nullptr);
                 d->AppendChildMsgHandler(kSpecialFirstId + 3, UWidget::MAIL_BUTTON_CLICKED, &S::OnBtnOK);
             }},
        };
    }

    std::string m_strPresetDir;
    UReportTemplate m_Template;
    UReportTemplate m_Other;
    std::vector<UReportTemplate*> m_vecTemplates;
    // Both forms are declared before m_pDlg. Members are destroyed in reverse order, so the forms
    // are in place before a dialog is opened and are still there when the last one is destroyed.
    // Moving m_pDlg above them would turn that round.
    ScopedPresetForm<Edit> m_EditForm{EditRows()};
    ScopedPresetForm<USpecialReportTemplateEditDlg> m_SpecialForm{SpecialRows()};
    std::unique_ptr<Edit> m_pDlg;
};

TEST_F(ReportTemplateDlgTest, EditingClonesTheStudyAndCancelTakesTheCloneOutOfTheGraph)
{
    const std::vector<int32_t> before = TopCustomStudies();
    Open(&m_Template);
    const int32_t n_clone = m_pDlg->GetReportTemplate()->GetRptStudyId();
    EXPECT_NE(n_clone, kTplStudy);
    // One more and not two: the copied sub-study hangs below the clone, so it is not a root.
    EXPECT_EQ(TopCustomStudies().size(), before.size() + 1);
    // The clone holds the items themselves and a copy of the sub-study.
    UBaseMeasRptStudyDef* p_clone = UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_clone);
    ASSERT_NE(p_clone, nullptr);
    ASSERT_EQ(p_clone->GetSubItemCount(), 3);
    EXPECT_EQ(p_clone->GetChildData(0)->GetNodeId(), kTplLength);
    EXPECT_EQ(p_clone->GetChildData(1)->GetNodeId(), kTplRatio);
    EXPECT_NE(p_clone->GetChildData(2)->GetNodeId(), 9000003);
    EXPECT_EQ(p_clone->GetChildData(2)->GetNodeType(), 62);
    EXPECT_STREQ(Widget<UEditText>(Edit::CTRL_NAME)->GetCaption(), "Thyroid");
    EXPECT_EQ(Widget<UEditText>(Edit::CTRL_NAME)->GetLimitBytes(), 60);
    EXPECT_EQ(preset_tree::ListTree(Widget<UTreeView>(Edit::CTRL_SELECTED_TREE)).size(), 5u);
    // Tree edits, then Cancel: the graph is as it was.
    SetName("Thyroid 2");
    EXPECT_TRUE(m_pDlg->IsStudyChanged());
    Press(TplId(Edit::CTRL_REMOVE_ALL));
    // Emptying the clone must not reach the stored study, which is checked further down to still
    // have its three items. Cancel takes the clone out of the graph, so p_clone is not read after
    // that and the original is looked up afresh.
    EXPECT_EQ(p_clone->GetSubItemCount(), 0);
    Press(kTplCancelId);
    EXPECT_EQ(TopCustomStudies(), before);
    UBaseMeasRptStudyDef* p_original = UMeasDefManagerEx::GetInstance()->GetReportStudyDef(kTplStudy);
    ASSERT_NE(p_original, nullptr);
    EXPECT_EQ(p_original->GetSubItemCount(), 3);
    EXPECT_STREQ(m_Template.GetStoredName(), "Thyroid");
}

TEST_F(ReportTemplateDlgTest, OkNamesTheWorkingStudyAndLeavesExactlyOneAttached)
{
    const std::vector<int32_t> before = TopCustomStudies();
    Open(nullptr);
    EXPECT_TRUE(m_pDlg->IsNewTemplate());
    // A new template has its id as soon as the editor opens, before OK. The save tests rely on
    // this id to find the template again.
    EXPECT_FALSE(std::string(m_pDlg->GetReportTemplate()->GetId()).empty());
    SetName("Neck");
    Press(kTplOkId);
    EXPECT_TRUE(m_Prompts.Prompts().empty());
    const std::vector<int32_t> after = TopCustomStudies();
    ASSERT_EQ(after.size(), before.size() + 1);
    const int32_t n_study = m_pDlg->GetReportTemplate()->GetRptStudyId();
    // The size check alone would also pass if a stray study had stayed and the template's own had
    // gone, so the one the template names is looked for as well.
    EXPECT_NE(std::find(after.begin(), after.end(), n_study), after.end());
    EXPECT_STREQ(UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_study)->GetCaption(), "Neck");
    EXPECT_STREQ(m_pDlg->GetReportTemplate()->GetStoredName(), "Neck");
}

// One name typed into the editor and the prompt expected on OK. bNew opens the editor without a
// template; otherwise m_Template, named \"Thyroid\", is edited. szText is the whole prompt, with
// the refused character after the line break.
struct TplNameCase
{
    const char* szName;
    bool bNew;
    const char* szKind; // null: taken
    const char* szText;
};

TEST_F(ReportTemplateDlgTest, NamesAreCheckedForBlanksRepeatsAndOuterStopsAndBlanks)
{
    // \"Thyroid\" appears twice on purpose: it is accepted when m_Template itself is edited and
    // refused for a new template, where it belongs to another one. Stops and blanks are refused at
    // either end but accepted inside, and a name of blanks alone counts as empty rather than as
    // one with a bad character.
    const std::vector<TplNameCase> cases = {
        {"in.ner stop", false, nullptr, nullptr},
        {"in ner blank", false, nullptr, nullptr},
        {"Thyroid", false, nullptr, nullptr}, // its own name on Edit
        {"Thyroid", true, "message", "This report name exists!"},
        {"Other Report", false, "message", "This report name exists!"},
        {"", false, "message", "Please input report name!"},
        {"   ", false, "message", "Please input report name!"},
        {".lead", false, "warning", "Name contains invalid char:\n."},
        {"trail.", false, "warning", "Name contains invalid char:\n."},
        {" lead", false, "warning", "Name contains invalid char:\n "},
        {"trail ", false, "warning", "Name contains invalid char:\n "},
    };
    for (const TplNameCase& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.szName + "'");
        // The prompts add up from case to case, so they are cleared here; otherwise the check for
        // exactly one prompt would fail at the second refused name.
        m_Prompts.Clear();
        Open(c.bNew ? nullptr : &m_Template);
        SetName(c.szName);
        Press(kTplOkId);
        if (c.szKind == nullptr)
        {
            EXPECT_TRUE(m_Prompts.Prompts().empty());
            EXPECT_STREQ(m_pDlg->GetReportTemplate()->GetStoredName(), c.szName);
        }
        else
        {
            ASSERT_EQ(m_Prompts.Prompts().size(), 1u);
            EXPECT_EQ(m_Prompts.Prompts()[0].strKind, c.szKind);
            EXPECT_EQ(m_Prompts.Prompts()[0].strText, c.szText);
        }
        // A refused OK leaves the editor with its working study still in the graph. Cancel takes
        // it out before the next case opens.
        Press(kTplCancelId);
    }
}

TEST_F(ReportTemplateDlgTest, TypedRefusedCharactersNeverReachTheName)
{
    // The steps are queued first and run in this order once DoModal starts. Clearing the caption
    // first matters, as the editor opens with \"Thyroid\" in it and the last check compares the
    // whole text.
    m_Driver.Then([](UBaseDialog* p) {
        auto* p_edit = dynamic_cast<UEditText*>(p->ChildWithId(TplId(Edit::CTRL_NAME)));
        p_edit->SetCaption("");
        p->ResetFocus(p_edit, false, false);
    });
    // Fifteen refused characters, one between each pair of the letters a to p. All sixteen letters
    // have to survive in order, which shows that a refused key drops only itself.
    m_Driver.Then(ModalDriver::Type("a/b\\c[d]e*f=g?h\"i,j;k>l<m+n|o:p"));
    m_Driver.Then([](UBaseDialog* p) {
        EXPECT_STREQ(dynamic_cast<UEditText*>(p->ChildWithId(TplId(Edit::CTRL_NAME)))->GetCaption(),
                     "abcdefghijklmnop");
    });
    // Without this step the modal loop would have nothing to end it and DoModal would not return.
    m_Driver.Then(ModalDriver::Press(kTplCancelId));
    Open(&m_Template);
    EXPECT_EQ(m_pDlg->DoModal(), UBaseDialog::RTN_ID_CANCEL);
}

TEST_F(ReportTemplateDlgTest, AllListsMeasurementsCalculationsThenStudiesWithoutIMTItems)
{
    Open(&m_Template);
    EXPECT_EQ(Widget<UComboBox>(Edit::CTRL_ITEM_REGION)->GetData(m_pDlg->GetCurRegionIndex()), 3);
    Choose(Edit::CTRL_ITEM_TYPE, 3);
    // Position 3 lists everything in blocks: three measurements, two calculations, one study.
    // Position 0 below gives just the first three and position 2 just the last. kTplMyItem is
    // expected twice, so the list does not fold repeated ids, and a row number cannot be worked
    // out from an id alone.
    EXPECT_EQ(ListIds(), (std::vector<int32_t>{kTplMyItem, kTplLength, kTplMyItem, kTplRatio, kTplMyCalc, kTplStdStudy}));
    Choose(Edit::CTRL_ITEM_TYPE, 0);
    EXPECT_EQ(ListIds(), (std::vector<int32_t>{kTplMyItem, kTplLength, kTplMyItem}));
    Choose(Edit::CTRL_ITEM_TYPE, 2);
    EXPECT_EQ(ListIds(), std::vector<int32_t>{kTplStdStudy});
    auto* p_list = Widget<UListView>(Edit::CTRL_SELECTING_LIST);
    EXPECT_STREQ(p_list->GetItem(0)->GetIconName(), "studyiconclosed");
    // Another region: its own top study (none) and ops (none).
    Choose(Edit::CTRL_ITEM_REGION, RegionIndex(1));
    EXPECT_TRUE(ListIds().empty());
}

TEST_F(ReportTemplateDlgTest, AddPutsTheRowIntoTheStudyAndSelectsTheNextRow)
{
    Open(nullptr);
    Choose(Edit::CTRL_ITEM_REGION, RegionIndex(3));
    Choose(Edit::CTRL_ITEM_TYPE, 3);
    auto* p_list = Widget<UListView>(Edit::CTRL_SELECTING_LIST);
    // Rows are counted from 0 in the full list of six for region 3, so row 1 is kTplLength. That
    // is why the region and the type are chosen first.
    p_list->SetSelected(1, true);
    Press(TplId(Edit::CTRL_ADD));
    EXPECT_EQ(p_list->GetCurSel(), 2);
    UBaseMeasRptStudyDef* p_study =
        UMeasDefManagerEx::GetInstance()->GetReportStudyDef(m_pDlg->GetReportTemplate()->GetRptStudyId());
    ASSERT_EQ(p_study->GetSubItemCount(), 1);
    EXPECT_EQ(p_study->GetChildData(0)->GetNodeId(), kTplLength);
    EXPECT_TRUE(m_pDlg->IsTemplateChanged() && m_pDlg->IsStudyChanged());
    // The last row added: the selection stays.
    p_list->SetSelected(2, false);
    p_list->SetSelected(5, true);
    Press(TplId(Edit::CTRL_ADD));
    EXPECT_EQ(p_list->GetCurSel(), 5);
    EXPECT_EQ(p_study->GetSubItemCount(), 2);
}

TEST_F(ReportTemplateDlgTest, RegionsOpenAtTheTemplatesOrTheFirstAndOkTakesTheLastChosen)
{
    m_Template.SetAppRegion(15); // never offered
    Open(&m_Template);
    EXPECT_EQ(m_pDlg->GetCurRegionIndex(), 0);
    EXPECT_EQ(Widget<UComboBox>(Edit::CTRL_TEMPLATE_REGION)->GetCurSel(), 0);
    EXPECT_EQ(Widget<UComboBox>(Edit::CTRL_ITEM_REGION)->GetCurSel(), 0);
    Press(kTplOkId);
    // The region at position 0 is 1, so OK replaces the 15 that was not offered with 1.
    EXPECT_EQ(static_cast<int32_t>(m_pDlg->GetReportTemplate()->GetAppRegion()), 1);

    m_Template.SetAppRegion(3);
    Open(&m_Template);
    Choose(Edit::CTRL_TEMPLATE_REGION, RegionIndex(9));
    EXPECT_TRUE(m_pDlg->IsTemplateChanged());
    // Choosing the template's region moves the item region box along with it. The next step
    // changes the item box alone, from 9 to 5, and OK is expected to write 5 both as the region
    // and as the patient header type.
    EXPECT_EQ(Widget<UComboBox>(Edit::CTRL_ITEM_REGION)->GetCurSel(), RegionIndex(9));
    Choose(Edit::CTRL_ITEM_REGION, RegionIndex(5));
    Press(kTplOkId);
    EXPECT_EQ(static_cast<int32_t>(m_pDlg->GetReportTemplate()->GetAppRegion()), 5);
    EXPECT_EQ(static_cast<int32_t>(m_pDlg->GetReportTemplate()->GetPatInfoHeaderType()), 5);
}

TEST_F(ReportTemplateDlgTest, TheLayoutFileIsShownWhileItExistsAndClearedOtherwise)
{
    std::filesystem::create_directories(m_strPresetDir + "/layouts");
    // The stored path is relative to the preset folder set in SetUp, and the file has to exist
    // before the editor opens. The box then shows the path without its \".xml\" and cannot be
    // edited.
    std::ofstream(m_strPresetDir + "/layouts/Neck.xml") << "<x/>";
    m_Template.SetCustomReportTemplate("layouts/Neck.xml");
    Open(&m_Template);
    EXPECT_STREQ(Widget<UWidget>(Edit::CTRL_LAYOUT_EDIT)->GetCaption(), "layouts/Neck");
    EXPECT_FALSE(Widget<UWidget>(Edit::CTRL_LAYOUT_EDIT)->IsUsable());
    Press(kTplCancelId);

    m_Template.SetCustomReportTemplate("layouts/Gone.xml");
    Open(&m_Template);
    EXPECT_STREQ(Widget<UWidget>(Edit::CTRL_LAYOUT_EDIT)->GetCaption(), "Default Template");
    EXPECT_EQ(m_pDlg->GetReportTemplate()->GetCustomReportTemplate(), "");
    Press(kTplCancelId);

    // This editor is given m_Template, not the copy whose path was just cleared, so it has to
    // notice the absent file by itself.
    USpecialReportTemplateEditDlg special(nullptr, &m_Template);
    EXPECT_STREQ(special.GetLayoutEdit()->GetCaption(), "Default Template");
}

TEST_F(ReportTemplateDlgTest, TheFixedTemplatesEditorSetsTheImagesPerRowOnItsCopy)
{
    m_Template.SetImageCountPerRow(2);
    USpecialReportTemplateEditDlg dlg(nullptr, &m_Template);
    auto* p_combo = dynamic_cast<UComboBox*>(dlg.ChildWithId(kSpecialFirstId + 2));
    ASSERT_NE(p_combo, nullptr);
    EXPECT_EQ(p_combo->GetCount(), 4);
    // Positions start at 0 and images at 1: two images per row is position 1, and choosing
    // position 3 below gives four. The template passed in stays at 2, as the editor works on a
    // copy.
    EXPECT_EQ(p_combo->GetCurSel(), 1);
    m_Driver.Then([p_combo](UBaseDialog* p) {
        p_combo->OnListItemSelected(3);
        UMessage idle{};
        p->HandleMessage(&idle);
    });
    m_Driver.Then(ModalDriver::Press(kSpecialFirstId + 3));
    EXPECT_EQ(dlg.DoModal(), UBaseDialog::RTN_ID_OK);
    EXPECT_EQ(dlg.GetReportTemplate()->GetImageNumPerRow(), 4);
    EXPECT_EQ(m_Template.GetImageNumPerRow(), 2);
}
} // namespace

namespace
{
TEST_F(ReportTemplateDlgTest, AnalysisOptionsFollowTheRegionAndOkWritesTheChangedOnes)
{
    // SMP: breast only; a changed breast state clears the other flags.
    m_Template.SetObAnalysisFlags(1);
    m_Template.SetPVFlags(1);
    Open(&m_Template);
    EXPECT_TRUE(Widget<UWidget>(Edit::CTRL_BREAST)->GetCanBeVisible());
    EXPECT_FALSE(Widget<UWidget>(Edit::CTRL_OB)->GetCanBeVisible());
    EXPECT_FALSE(Widget<UWidget>(Edit::CTRL_VAS)->GetCanBeVisible());
    // Breast goes from 0 to 1 here, while the OB and PV flags start at 1. OK therefore writes
    // breast 1 and sets both others to 0, although their boxes are hidden in this region.
    Widget<UCheckBox>(Edit::CTRL_BREAST)->SetChecked(true);
    Press(kTplOkId);
    EXPECT_EQ(m_pDlg->GetReportTemplate()->GetBreastAnalysisFlags(), 1);
    EXPECT_EQ(m_pDlg->GetReportTemplate()->GetObAnalysisFlags(), 0);
    EXPECT_EQ(m_pDlg->GetReportTemplate()->GetPVFlags(), 0);
    EXPECT_TRUE(m_pDlg->IsTemplateChanged());

    // Another region: OB and VAS shown checked from the flags; unchanged
    // states change nothing.
    m_Template.SetAppRegion(9);
    // m_Template still has its OB and PV flags at 1, because the first editor wrote to its copy.
    // The breast flag is added as a value this region does not show: it stays 1 when OK finds
    // nothing changed, and drops to 0 once VAS is unchecked.
    m_Template.SetBreastAnalysisFlags(1);
    Open(&m_Template);
    EXPECT_FALSE(Widget<UWidget>(Edit::CTRL_BREAST)->GetCanBeVisible());
    EXPECT_TRUE(Widget<UCheckBox>(Edit::CTRL_OB)->GetChecked());
    EXPECT_TRUE(Widget<UCheckBox>(Edit::CTRL_VAS)->GetChecked());
    Press(kTplOkId);
    EXPECT_FALSE(m_pDlg->IsTemplateChanged());
    EXPECT_EQ(m_pDlg->GetReportTemplate()->GetBreastAnalysisFlags(), 1);
    Open(&m_Template);
    Widget<UCheckBox>(Edit::CTRL_VAS)->SetChecked(false);
    Press(kTplOkId);
    EXPECT_EQ(m_pDlg->GetReportTemplate()->GetPVFlags(), 0);
    EXPECT_EQ(m_pDlg->GetReportTemplate()->GetObAnalysisFlags(), 1);
    EXPECT_EQ(m_pDlg->GetReportTemplate()->GetBreastAnalysisFlags(), 0);
}

TEST_F(ReportTemplateDlgTest, TheLVAnalysisTemplateKeepsItsRegionAndHasNoAnalysisOptions)
{
    // The id alone marks this template as the special one, so it has to be set before Open. The
    // region box is then locked, and the boxes stay hidden and unchecked in spite of the stored PV
    // flag of 1; OK takes that difference as a change and writes 0.
    m_Template.SetId(UReportTemplateEditDlg::kLVAnalysisId);
    m_Template.SetAppRegion(2);
    m_Template.SetPVFlags(1);
    Open(&m_Template);
    EXPECT_FALSE(Widget<UWidget>(Edit::CTRL_TEMPLATE_REGION)->IsUsable());
    for (Edit::Ctrl e_ctrl : {Edit::CTRL_ANALYSIS_GROUP, Edit::CTRL_OB, Edit::CTRL_VAS, Edit::CTRL_BREAST})
        EXPECT_FALSE(Widget<UWidget>(e_ctrl)->GetCanBeVisible()) << e_ctrl;
    // OK compares the unchecked hidden boxes with the stored flags.
    Press(kTplOkId);
    EXPECT_EQ(m_pDlg->GetReportTemplate()->GetPVFlags(), 0);
    EXPECT_TRUE(m_pDlg->IsTemplateChanged());
}
} // namespace

namespace
{
// Without the fixture's own custom report studies, whose ids the template
// files' reader does not keep clear of the ids it gives the studies it
// reads.
// Saving and reading back with the stored custom report studies 9000002
// ("Thyroid") and 9000003 ("Left Lobe") in the preset file: the studies that
// the read builds take ids of their own, and the stored ones stay whole.
TEST_F(ReportTemplateDlgTest, ATemplateReadBackBesideStoredCustomStudiesTakesIdsOfItsOwn)
{
    Open(nullptr);
    SetName("Neck");
    Choose(Edit::CTRL_TEMPLATE_REGION, RegionIndex(3));
    Choose(Edit::CTRL_IMAGE_LAYOUT, 2);
    Choose(Edit::CTRL_ITEM_TYPE, 3);
    Widget<UListView>(Edit::CTRL_SELECTING_LIST)->SetSelected(1, true);
    Press(TplId(Edit::CTRL_ADD));
    Press(kTplOkId);
    // Copied into a string, because the template belongs to the dialog, which is destroyed before
    // the reload.
    const std::string str_id = m_pDlg->GetReportTemplate()->GetId();

    std::vector<UReportTemplate*> vec_set{m_pDlg->GetReportTemplate()};
    // vec_set points into the open dialog, so the message has to go out before m_pDlg is reset.
    // Closing the editor before saving also means that what is read back owes nothing to it.
    Send(UMeasStudyDBService::MSG_SET_TEMPLATES, &vec_set);
    m_pDlg.reset();
    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    Send(UMeasStudyDBService::MSG_RELOAD, nullptr);

    std::vector<UReportTemplate*> vec_read;
    Send(UMeasStudyDBService::MSG_GET_TEMPLATES, &vec_read);
    std::unique_ptr<UReportTemplate> p_read;
    // The templates handed back are the caller's to delete. The one with the saved id is kept and
    // the others are deleted on the way.
    for (UReportTemplate* p : vec_read)
        if (str_id == p->GetId())
            p_read.reset(p);
        else
            delete p;
    ASSERT_NE(p_read, nullptr);
    EXPECT_EQ(p_read->GetImageNumPerRow(), 3); // "3/Row" chosen in the editor
    const int32_t n_read = p_read->GetRptStudyId();
    EXPECT_NE(n_read, kTplStudy);
    EXPECT_NE(n_read, 9000003);
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UBaseMeasRptStudyDef* p_study = p_manager->GetReportStudyDef(n_read);
    ASSERT_NE(p_study, nullptr);
    EXPECT_STREQ(p_study->GetCaption(), "Neck");
    ASSERT_EQ(p_study->GetSubItemCount(), 1);
    EXPECT_EQ(p_study->GetChildData(0)->GetNodeId(), kTplLength);

    // The stored studies keep their captions and their items.
    UBaseMeasRptStudyDef* p_thyroid = p_manager->GetReportStudyDef(kTplStudy);
    ASSERT_NE(p_thyroid, nullptr);
    EXPECT_STREQ(p_thyroid->GetCaption(), "Thyroid");
    ASSERT_EQ(p_thyroid->GetSubItemCount(), 3);
    EXPECT_EQ(p_thyroid->GetChildData(2)->GetNodeId(), 9000003);
    UBaseMeasRptStudyDef* p_lobe = p_manager->GetReportStudyDef(9000003);
    ASSERT_NE(p_lobe, nullptr);
    EXPECT_STREQ(p_lobe->GetCaption(), "Left Lobe");
    ASSERT_EQ(p_lobe->GetSubItemCount(), 1);
    EXPECT_EQ(p_lobe->GetChildData(0)->GetNodeId(), 6002);
    const std::vector<int32_t> tops = TopCustomStudies();
    // Counted rather than just found: the read study and the stored one each have to be a root
    // exactly once.
    EXPECT_EQ(std::count(tops.begin(), tops.end(), n_read), 1);
    EXPECT_EQ(std::count(tops.begin(), tops.end(), kTplStudy), 1);
}

// The same fixture over a graph without the stored custom studies, so a saved template is read
// back with none of them beside it.
class ReportTemplateSaveTest : public ReportTemplateDlgTest
{
protected:
    std::string Rows() override
    {
        std::string str_rows = meas_test::ReadTestScript("preset/report.sql");
        // Cuts the script at the first row of study 9000002, dropping everything after it too, so
        // rows this test needs have to stand above that point. If the text is not found, substr
        // gets npos and the whole script is loaded, custom studies included.
        return str_rows.substr(0, str_rows.find("INSERT INTO DAGNodeType VALUES(9000002"));
    }
};

TEST_F(ReportTemplateSaveTest, ANewTemplateSavedThroughTheServiceReadsBackWithItsStudyRegionLayoutAndOptions)
{
    Open(nullptr);
    SetName("Neck");
    Choose(Edit::CTRL_TEMPLATE_REGION, RegionIndex(3));
    Choose(Edit::CTRL_ITEM_TYPE, 3);
    auto* p_list = Widget<UListView>(Edit::CTRL_SELECTING_LIST);
    p_list->SetSelected(1, true);
    Press(TplId(Edit::CTRL_ADD));
    Widget<UCheckBox>(Edit::CTRL_BREAST)->SetChecked(true);
    Press(kTplOkId);
    const std::string str_id = m_pDlg->GetReportTemplate()->GetId();

    std::vector<UReportTemplate*> vec_set{m_pDlg->GetReportTemplate()};
    Send(UMeasStudyDBService::MSG_SET_TEMPLATES, &vec_set);
    m_pDlg.reset();
    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    Send(UMeasStudyDBService::MSG_RELOAD, nullptr);

    std::vector<UReportTemplate*> vec_read;
    Send(UMeasStudyDBService::MSG_GET_TEMPLATES, &vec_read);
    const UReportTemplate* p_read = nullptr;
    for (const UReportTemplate* p : vec_read)
        if (str_id == p->GetId())
            p_read = p;
    ASSERT_NE(p_read, nullptr);
    EXPECT_STREQ(p_read->GetStoredName(), "Neck");
    EXPECT_EQ(static_cast<int32_t>(p_read->GetAppRegion()), 3);
    EXPECT_EQ(p_read->GetBreastAnalysisFlags(), 1);
    EXPECT_EQ(p_read->GetObAnalysisFlags(), 0);
    EXPECT_EQ(p_read->GetCustomReportTemplate(), "");
    // The template file names its study by the template; the study comes
    // back under an id of its own with the same caption and items.
    UBaseMeasRptStudyDef* p_study = UMeasDefManagerEx::GetInstance()->GetReportStudyDef(p_read->GetRptStudyId());
    ASSERT_NE(p_study, nullptr);
    EXPECT_STREQ(p_study->GetCaption(), "Neck");
    ASSERT_EQ(p_study->GetSubItemCount(), 1);
    EXPECT_EQ(p_study->GetChildData(0)->GetNodeId(), kTplLength);
    // Deleted last, because p_read points at one of these templates and is used up to the checks
    // above.
    for (UReportTemplate* p : vec_read)
        delete p;
}
} // namespace
