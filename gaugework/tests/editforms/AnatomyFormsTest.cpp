// The forms of the report anatomy dialogs, built by module start-up's
// creators: their golden listings, the widget table filled by role, the New
// button wired without a member, both trees at the same two handlers, and
// the item dialog's title. Module start-up itself is checked here too.

#include "EditFormsFixture.h"

#include "UAnatomyInfoItemConfigDlg_UIBuilder.h"
#include "UFindGroupDef.h"
#include "UFindItemDef.h"
#include "UMeasZuvavirAccessor.h"
#include "UCustomMeasAddCalcPanel_UIBuilder.h"
#include "UCustomMeasAddMeasPanel_UIBuilder.h"
#include "UCustomMeasAddStudyPanel_UIBuilder.h"
#include "UCustomMeasSelectPanel_UIBuilder.h"
#include "UCustomMeasWizardDlg_UIBuilder.h"
#include "UMeasDicomAdvancedPropertyDlg_UIBuilder.h"
#include "UMeasPresetTreeStyle.h"
#include "UMeasRecords.h"
#include "UReportAnatomyInfoDlg_UIBuilder.h"
#include "UReportTemplate.h"
#include "UReportTemplateEditDlg_UIBuilder.h"
#include "USpecialReportTemplateEditDlg_UIBuilder.h"
#include "UTreeNode.h"

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace edit_forms;
using edit_forms::Probe;
using Anatomy = UReportAnatomyInfoDlg;
using Item = UAnatomyInfoItemConfigDlg;

constexpr int32_t kAbdomenRegion = 3;

class AnatomyFormsTest : public edit_forms::EditFormsTest
{
protected:
    void SetUp() override
    {
        EditFormsTest::SetUp();
        Start(meas_test::ReadTestScript("preset/preset.sql"));
        StartUp();
        m_Template.SetId("TPL-A");
        m_Template.SetName("Abdomen");
        m_Template.SetAppRegion(kAbdomenRegion);
        m_Item.m_Data.strCaption = "Liver";
        m_Item.m_Data.nRegion = kAbdomenRegion;
    }
    template <class D = Anatomy>
    std::unique_ptr<D> OpenAnatomy()
    {
        return std::make_unique<D>(nullptr, 0, &m_Template);
    }

    UReportTemplate m_Template;
    UMeasFindItemDef m_Item;
    std::vector<std::string> m_vecUsed{"Kidney"};
};

TEST_F(AnatomyFormsTest, StartUpSetsTheCreatorOfEachOfTheseForms)
{
    using Creator = UMeasPresetPageTools::ViewCreator;
    const std::pair<Creator*, Creator> a_rows[] = {
        {&UReportTemplateEditDlg::m_pViewCreator, &UReportTemplateEditDlg_UIBuilder::Create},
        {&USpecialReportTemplateEditDlg::m_pViewCreator, &USpecialReportTemplateEditDlg_UIBuilder::Create},
        {&UCustomMeasWizardDlg::m_pViewCreator, &UCustomMeasWizardDlg_UIBuilder::Create},
        {&UCustomMeasSelectPanel::m_pViewCreator, &UCustomMeasSelectPanel_UIBuilder::Create},
        {&UCustomMeasAddMeasPanel::m_pViewCreator, &UCustomMeasAddMeasPanel_UIBuilder::Create},
        {&UCustomMeasAddStudyPanel::m_pViewCreator, &UCustomMeasAddStudyPanel_UIBuilder::Create},
        {&UCustomMeasAddCalcPanel::m_pViewCreator, &UCustomMeasAddCalcPanel_UIBuilder::Create},
        {&UMeasDicomAdvancedPropertyDlg::m_pViewCreator, &UMeasDicomAdvancedPropertyDlg_UIBuilder::Create},
        {&UReportAnatomyInfoDlg::m_pViewCreator, &UReportAnatomyInfoDlg_UIBuilder::Create},
        {&UAnatomyInfoItemConfigDlg::m_pViewCreator, &UAnatomyInfoItemConfigDlg_UIBuilder::Create},
    };
    static_assert(std::size(a_rows) == 10);
    for (const auto& [p_creator, expected] : a_rows)
        *p_creator = nullptr;
    StartUp();
    for (size_t i = 0; i < std::size(a_rows); ++i)
        EXPECT_EQ(*a_rows[i].first, a_rows[i].second) << i;
}

TEST_F(AnatomyFormsTest, BothDialogsMatchTheirGoldenListings)
{
    std::unique_ptr<Anatomy> p_dlg = OpenAnatomy();
    ASSERT_NE(dynamic_cast<UReportAnatomyInfoDlg_UIBuilder*>(p_dlg->GetUIBuilder()), nullptr);
    EXPECT_EQ(p_dlg->GetWidth(), 1155);
    EXPECT_EQ(p_dlg->GetHeight(), 876);
    EXPECT_STREQ(p_dlg->GetTitle(), "AnatomyInfo");
    ExpectGolden(p_dlg.get(), "UReportAnatomyInfoDlg");

    Item item(nullptr, 0, 0, &m_Item, &m_vecUsed);
    ASSERT_NE(dynamic_cast<UAnatomyInfoItemConfigDlg_UIBuilder*>(item.GetUIBuilder()), nullptr);
    EXPECT_EQ(item.GetWidth(), 641);
    EXPECT_EQ(item.GetHeight(), 772);
    ExpectGolden(&item, "UAnatomyInfoItemConfigDlg");
    EXPECT_EQ(item.GetNameEdit(), Named<UEditText>(&item, "lineEdit"));
    EXPECT_EQ(item.GetValueList(), Named<UListView>(&item, "SelectedListView"));
    EXPECT_EQ(item.GetFetusBox(), Named<UCheckBox>(&item, "chkBoxFetus"));
    EXPECT_EQ(item.GetRegionLabel(), Named<UWidget>(&item, "label_2"));
}

TEST_F(AnatomyFormsTest, TheFormFillsTheDialogsWidgetTableByRole)
{
    std::unique_ptr<Anatomy> p_dlg = OpenAnatomy();
    ExpectRoles<Anatomy>(p_dlg.get(), {
        {Anatomy::CTRL_OK, "OKButton"},
        {Anatomy::CTRL_CANCEL, "CancelButton"},
        {Anatomy::CTRL_DELETE, "DeleteNodeBtn"},
        {Anatomy::CTRL_EDIT, "EditNodeBtn"},
        {Anatomy::CTRL_RIGHT, "SigleRight_Button"},
        {Anatomy::CTRL_ALL_RIGHT, "AllRight_Button"},
        {Anatomy::CTRL_LEFT, "SigleLeft_Button"},
        {Anatomy::CTRL_ALL_LEFT, "AllLeft_Button"},
        {Anatomy::CTRL_MOVE_UP, "MoveUpBtn"},
        {Anatomy::CTRL_MOVE_DOWN, "MoveDownButton"},
        {Anatomy::CTRL_ADD_GROUP, "AddGroupBtn"},
        {Anatomy::CTRL_PROPERTY, "PropertyButton"},
        {Anatomy::CTRL_REGION, "AppRegionCmBox"},
        {Anatomy::CTRL_NAME, "ReportTemplateName"},
        {Anatomy::CTRL_LEFT_TREE, "SelectingTreeView"},
        {Anatomy::CTRL_RIGHT_TREE, "SelectedTreeView"},
    });
    EXPECT_STREQ(p_dlg->GetWidget(Anatomy::CTRL_NAME)->GetCaption(), "Abdomen");
}

TEST_F(AnatomyFormsTest, NewFillsNoMemberYetOpensTheItemDialogTitledNew)
{
    std::unique_ptr<Anatomy> p_dlg = OpenAnatomy();
    auto* p_builder = dynamic_cast<UReportAnatomyInfoDlg_UIBuilder*>(p_dlg->GetUIBuilder());
    ASSERT_NE(p_builder, nullptr);
    UWidget* p_new = Named<UWidget>(p_dlg.get(), "AddItemBtn");
    ASSERT_NE(p_new, nullptr);
    EXPECT_EQ(static_cast<UWidget*>(p_builder->m_pAddItemBtn), p_new);
    ExpectInNoRole(p_dlg.get(), p_new);
    std::string str_title;
    bool b_item = false;
    m_Driver.Then([&](UBaseDialog* p_open) {
        b_item = dynamic_cast<Item*>(p_open) != nullptr;
        str_title = p_open->GetTitle() != nullptr ? p_open->GetTitle() : "";
        Click(p_open, "CancelButton");
    });
    Click(p_dlg.get(), "AddItemBtn");
    EXPECT_TRUE(b_item);
    EXPECT_EQ(str_title, "New");
    EXPECT_FALSE(p_dlg->IsModified());
}

TEST_F(AnatomyFormsTest, TheItemDialogIsTitledPropertyUnlessItsOpenerSaysOtherwise)
{
    Item item(nullptr, 0, 0, &m_Item, &m_vecUsed);
    EXPECT_STREQ(item.GetTitle(), "Property");
    item.SetTitle("Edit");
    EXPECT_STREQ(item.GetTitle(), "Edit");
    // Its Cancel ends it and leaves the record alone.
    Item cancelled(nullptr, 0, 0, &m_Item, &m_vecUsed);
    Named<UEditText>(&cancelled, "lineEdit")->SetCaption("Spleen");
    m_Driver.Then(ModalDriver::Press(IdOf(&cancelled, "CancelButton")));
    EXPECT_EQ(cancelled.DoModal(), kCancel);
    EXPECT_EQ(m_Item.m_Data.strCaption, "Liver");
}

// A tree of the dialog: its name, the button its selection enables, and
// the node to select there (a group, or a top-level item of the left tree).
struct TreeCase
{
    const char* szTree;
    Anatomy::Ctrl eEnabled;
};

TEST_F(AnatomyFormsTest, BothTreesSendTheirSelectionAndExpansionToTheSameTwoHandlers)
{
    const TreeCase a_cases[] = {
        {"SelectedTreeView", Anatomy::CTRL_PROPERTY},
        {"SelectingTreeView", Anatomy::CTRL_EDIT},
    };
    for (const TreeCase& c : a_cases)
    {
        SCOPED_TRACE(c.szTree);
        auto p_dlg = OpenAnatomy<Probe<Anatomy>>();
        auto* p_tree = Named<UTreeView>(p_dlg.get(), c.szTree);
        ASSERT_NE(p_tree, nullptr);
        ASSERT_NE(p_tree->GetRoot(), nullptr);
        UWidget* p_enabled = p_dlg->GetWidget(c.eEnabled);
        EXPECT_TRUE(p_enabled->IsDisabled());

        // A selection: the button state is refreshed.
        const bool b_right = c.eEnabled == Anatomy::CTRL_PROPERTY;
        auto* p_node = new UTreeNode(p_tree->GetRoot(), "Node", nullptr, false);
        auto* p_leaf = b_right ? new UTreeNode(p_node, "Leaf", nullptr, false) : nullptr;
        p_tree->SetNodeSelected(p_node, true);
        Mail(p_dlg.get(), p_tree, UTreeView::MSG_NODE_SELECTED, 0, reinterpret_cast<long long>(p_node));
        EXPECT_TRUE(p_dlg->Took(p_tree->GetId()));
        EXPECT_FALSE(p_enabled->IsDisabled());

        // An expansion: the selected group's icon follows its state.
        UTreeNode* p_group = p_node;
        if (!b_right)
        {
            p_group = new UTreeNode(p_tree->GetRoot(), "Group", nullptr, false);
            p_leaf = new UTreeNode(p_group, "Leaf", nullptr, false);
            p_tree->SetNodeSelected(p_node, false);
            p_tree->SetNodeSelected(p_group, true);
        }
        ASSERT_NE(p_leaf, nullptr);
        p_group->SetIcon("none", 0);
        p_group->SetExpand(true);
        Mail(p_dlg.get(), p_tree, UTreeView::MSG_NODE_EXPANDED, 1, reinterpret_cast<long long>(p_group));
        EXPECT_TRUE(p_dlg->Took(p_tree->GetId()));
        EXPECT_STREQ(p_group->GetIconName(), UMeasPresetTreeStyle::kStudyOpenIcon);
        p_group->SetExpand(false);
        Mail(p_dlg.get(), p_tree, UTreeView::MSG_NODE_EXPANDED, 0, reinterpret_cast<long long>(p_group));
        EXPECT_STREQ(p_group->GetIconName(), UMeasPresetTreeStyle::kStudyClosedIcon);
        // A leaf has no icon of its own to change: the mail is left over.
        p_tree->SetNodeSelected(p_group, false);
        p_tree->SetNodeSelected(p_leaf, true);
        Mail(p_dlg.get(), p_tree, UTreeView::MSG_NODE_EXPANDED, 1, reinterpret_cast<long long>(p_leaf));
        EXPECT_FALSE(p_dlg->Took(p_tree->GetId()));
    }
}
} // namespace

namespace
{
TEST_F(AnatomyFormsTest, TheButtonsAndTheRegionBoxReachTheirHandlers)
{
    auto p_dlg = OpenAnatomy<Probe<Anatomy>>();
    // Nothing is selected: the item buttons find no item and take the click.
    ExpectTaken(p_dlg.get(), p_dlg.get(),
                {
                    {"AppRegionCmBox", MSG_COMBO_SELECTION_CHANGED},
                    {"SigleLeft_Button", MSG_BUTTON_CLICKED},
                    {"AllLeft_Button", MSG_BUTTON_CLICKED},
                    {"MoveUpBtn", MSG_BUTTON_CLICKED},
                    {"MoveDownButton", MSG_BUTTON_CLICKED},
                    {"PropertyButton", MSG_BUTTON_CLICKED},
                    {"EditNodeBtn", MSG_BUTTON_CLICKED},
                    {"DeleteNodeBtn", MSG_BUTTON_CLICKED},
                    {"AddGroupBtn", MSG_BUTTON_CLICKED, true},
                    {"AddItemBtn", MSG_BUTTON_CLICKED, true},
                });
}

TEST_F(AnatomyFormsTest, OkAndCancelOfBothDialogsEndTheirModalLoops)
{
    for (const auto& [sz_button, n_result] : {std::pair{"OKButton", kOk}, std::pair{"CancelButton", kCancel}})
    {
        SCOPED_TRACE(sz_button);
        std::unique_ptr<Anatomy> p_dlg = OpenAnatomy();
        m_Driver.Then(ModalDriver::Press(IdOf(p_dlg.get(), sz_button)));
        EXPECT_EQ(p_dlg->DoModal(), n_result);
        Item item(nullptr, 0, 0, &m_Item, &m_vecUsed);
        m_Driver.Then(ModalDriver::Press(IdOf(&item, sz_button)));
        EXPECT_EQ(item.DoModal(), n_result);
    }
    EXPECT_TRUE(m_Prompts.Prompts().empty());
}
} // namespace

namespace
{
// The host's standard findings of the abdomen: the group Liver with its
// item Size.
class LiverFindings : public UMeasZuvavirAccessor
{
public:
    static constexpr int32_t kRegion = 9;

    LiverFindings()
    {
        m_Size.SetId(UGUID("B0000000-0000-0000-0000-0000000000A1"));
        m_Size.SetCaption("Size");
        m_Size.SetAppRegion(kRegion);
        m_Size.Values() = {"Normal", "Enlarged"};
        m_Liver.SetId(UGUID("A0000000-0000-0000-0000-0000000000A1"));
        m_Liver.SetCaption("Liver");
        m_Liver.SetAppRegion(kRegion);
        m_Liver.Items() = {&m_Size};
    }
    void GetFindDefByAppRegion(int32_t n_region, std::vector<UFindGroupDef*>& out) override
    {
        if (n_region == kRegion)
            out = {&m_Liver};
    }
    UBaseFindItemDef* GetFindDefByGuid(const UGUID& id) override
    {
        return id == m_Size.GetId() ? &m_Size : nullptr;
    }

private:
    UFindItemDef m_Size;
    UFindGroupDef m_Liver;
};

class AnatomyAddTest : public AnatomyFormsTest
{
protected:
    void SetUp() override
    {
        AnatomyFormsTest::SetUp();
        ASSERT_EQ(UMeasZuvavirAccessorMng::Instance()->GetAccessor(), nullptr);
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new LiverFindings());
        m_Template.SetAppRegion(LiverFindings::kRegion);
    }
    void TearDown() override
    {
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        AnatomyFormsTest::TearDown();
    }
    static std::vector<std::string> TopTexts(UTreeView* p_tree)
    {
        std::vector<std::string> out;
        for (UTreeNode* p_node : p_tree->GetRoot()->ShownChildren())
            out.push_back(p_node->GetText());
        return out;
    }
};

TEST_F(AnatomyAddTest, TheAddButtonsReachTheirHandlers)
{
    auto p_dlg = OpenAnatomy<Probe<Anatomy>>();
    UTreeView* p_left = p_dlg->GetLeftTree();
    UTreeView* p_right = p_dlg->GetRightTree();
    ASSERT_EQ(TopTexts(p_left), std::vector<std::string>{"Liver"});
    EXPECT_TRUE(TopTexts(p_right).empty());
    p_left->SetNodeSelected(p_left->GetRoot()->ShownChildren().front(), true);
    ExpectTaken(p_dlg.get(), p_dlg.get(), {{"SigleRight_Button", MSG_BUTTON_CLICKED}});
    EXPECT_EQ(TopTexts(p_right), std::vector<std::string>{"Liver"});
    Mail(p_dlg.get(), Named<UWidget>(p_dlg.get(), "AllLeft_Button"), MSG_BUTTON_CLICKED);
    EXPECT_TRUE(TopTexts(p_right).empty());
    ExpectTaken(p_dlg.get(), p_dlg.get(), {{"AllRight_Button", MSG_BUTTON_CLICKED}});
    EXPECT_EQ(TopTexts(p_right), std::vector<std::string>{"Liver"});
    EXPECT_TRUE(p_dlg->IsModified());
}
} // namespace
