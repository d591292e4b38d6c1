// The report anatomy information dialog over two templates, the
// measurement definition database service's find lists standing in a
// recorder at object 2478, and standard find definitions of the ABD region
// from the host: the trees, scripted actions on them, and what OK sends.

#include "MeasPresetServiceHost.h"
#include "ModalDriver.h"
#include "PresetFormFixture.h"
#include "RecordingPrompts.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLargeBufPools.h"
#include "ScopedLayoutKeys.h"
#include "ScopedNlsTable.h"
#include "ScreenTestSupport.h"
#include "UiCentreHostManager.h"

#include "UAnatomyInfoItemConfigDlg.h"
#include "UComboBox.h"
#include "UEditText.h"
#include "UFindGroupDef.h"
#include "UFindItemDef.h"
#include "UMeasStudyDBService.h"
#include "UMeasZuvavirAccessor.h"
#include "UReportAnatomyInfoDlg.h"
#include "UReportTemplate.h"
#include "UStudyNameInputDlg.h"
#include "UTreeNode.h"
#include "UTreeView.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;
using Anatomy = UReportAnatomyInfoDlg;
using Service = UMeasStudyDBService;

// Each control's window id is this base plus its Ctrl value. The ids from 0x7F70 on are given out
// separately, so Ctrl values have to stay below 0x30 or two controls would share an id.
constexpr int kAnatomyFirstId = 0x7F40;
int AnatomyId(Anatomy::Ctrl e_ctrl) { return kAnatomyFirstId + e_ctrl; }
constexpr int kAnatomyAddItemId = 0x7F70;
constexpr int kAnatomyItemNameId = 0x7F71;
constexpr int kAnatomyItemOkId = 0x7F72;
// The SQL rows of the service test write this region as a plain 9, so the two must be changed
// together.
constexpr int32_t kAbdRegion = 9;
constexpr int32_t kGynRegion = 5;

// The first digit tells the kind of id: A is a standard group, B a standard item, C a group of the
// service's lists, D a user-defined item.
const UGUID kStdLiver("A0000000-0000-0000-0000-000000000001");
const UGUID kStdKidney("A0000000-0000-0000-0000-000000000002");
const UGUID kStdSize("B0000000-0000-0000-0000-000000000001");
const UGUID kStdEcho("B0000000-0000-0000-0000-000000000002");
const UGUID kStdStone("B0000000-0000-0000-0000-000000000003");
const UGUID kGroupA("C0000000-0000-0000-0000-00000000000A");
const UGUID kGroupB("C0000000-0000-0000-0000-00000000000B");
const UGUID kNote("D0000000-0000-0000-0000-000000000001");
const UGUID kOther("D0000000-0000-0000-0000-000000000002");
const std::string kTemplateA = "TPL-A";
const std::string kTemplateB = "TPL-B";

// The standard definitions of the host: ABD offers Liver (Size, Echo) and
// Kidney (Stone).
class FindDefAccessor : public UMeasZuvavirAccessor
{
public:
    FindDefAccessor()
    {
        auto item = [](const UGUID& id, const char* sz_caption, std::vector<std::string> vec_values) {
            UFindItemDef def;
            def.SetId(id);
            def.SetCaption(sz_caption);
            def.SetAppRegion(kAbdRegion);
            def.Values() = std::move(vec_values);
            def.SetCanInput(true);
            return def;
        };
        // The items must be complete before the groups are filled, because the groups hold
        // pointers into this vector. Adding an item later could move the elements and leave those
        // pointers dangling.
        m_Items = {item(kStdSize, "Size", {"Normal", "Enlarged"}), item(kStdEcho, "Echo", {"Even"}),
                   item(kStdStone, "Stone", {"None", "Present"})};
        m_Liver.SetId(kStdLiver);
        m_Liver.SetCaption("Liver");
        m_Liver.SetAppRegion(kAbdRegion);
        m_Liver.Items() = {&m_Items[0], &m_Items[1]};
        m_Kidney.SetId(kStdKidney);
        m_Kidney.SetCaption("Kidney");
        m_Kidney.SetAppRegion(kAbdRegion);
        m_Kidney.Items() = {&m_Items[2]};
    }
    void GetFindDefByAppRegion(int32_t n_region, std::vector<UFindGroupDef*>& out) override
    {
        // For another region the caller's vector is left as it came. This is how GYN ends up
        // without standard groups.
        if (n_region == kAbdRegion)
            out = {&m_Liver, &m_Kidney};
    }
    UBaseFindItemDef* GetFindDefByGuid(const UGUID& id) override
    {
        // Goes through the items by reference, so the pointer handed out is to the stored
        // definition and not to a loop copy. User-defined ids such as kNote are not found and give
        // null.
        for (UFindItemDef& def : m_Items)
            if (def.GetId() == id)
                return &def;
        return nullptr;
    }

private:
    std::vector<UFindItemDef> m_Items;
    UFindGroupDef m_Liver;
    UFindGroupDef m_Kidney;
};

// Object 2478 as far as the dialog talks to it: its lists, answered, and
// what it is told, noted.
class FindListRecorder : public UObject
{
public:
    // Taking the service's object id makes messages sent to the service arrive here.
    FindListRecorder() : UObject(nullptr, Service::s_nObjectId)
    {
        auto group = [](const UGUID& id, int32_t n_region, const char* sz_caption) {
            UMeasFindGroupDef g;
            g.m_Data.guidId = id;
            g.m_Data.nRegion = n_region;
            g.m_Data.strCaption = sz_caption;
            return g;
        };
        auto item = [](const UGUID& id, int32_t n_region, const char* sz_caption, const char* sz_values) {
            UMeasFindItemDef i;
            i.m_Data.guidId = id;
            i.m_Data.nRegion = n_region;
            i.m_Data.strCaption = sz_caption;
            i.m_Data.strValue = sz_values;
            return i;
        };
        // Group A has the caption of the standard Liver group but an id of its own. The tests
        // about refused copies depend on that pair.
        vecGroups = {group(kGroupA, kAbdRegion, "Liver"), group(kGroupB, kAbdRegion, "Notes")};
        vecItems = {item(kNote, kAbdRegion, "Note", "Yes\nNo"), item(kOther, kGynRegion, "Other", "x")};
        mapTemplates[kTemplateA] = {kGroupA};
        mapTemplates[kTemplateB] = {kGroupB};
        // Size is listed by group A but is not in vecItems, so the dialog has to fetch its
        // definition from the host's accessor.
        mapGroupItems[kGroupA] = {kStdSize};
        mapGroupItems[kGroupB] = {kNote};
    }
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // Noted before the switch, so messages without a case of their own are recorded too.
        vecMessages.push_back(p_msg->Message);
        // LParam carries an address as an integer. What it points to depends on the message, so
        // each case casts it to its own type.
        auto* p = reinterpret_cast<void*>(static_cast<intptr_t>(p_msg->LParam));
        switch (p_msg->Message)
        {
        case Service::MSG_GET_FIND_LISTS:
        {
            // The caller passes two pointers to fill and receives the addresses of the recorder's
            // own vectors, not copies of them.
            auto* p_out = static_cast<Service::FindListsRef*>(p);
            *p_out->first = &vecGroups;
            *p_out->second = &vecItems;
            break;
        }
        case Service::MSG_GET_REPORT_FIND_ITEMS:
        {
            // An unknown template is answered with 0. For a known one the result is the address of
            // its list, which stays good when other templates are added, since map entries do not
            // move.
            auto it = mapTemplates.find(static_cast<const char*>(p));
            p_msg->Result = it != mapTemplates.end() ? reinterpret_cast<intptr_t>(&it->second) : 0;
            break;
        }
        case Service::MSG_GET_GROUP_ITEMS:
        {
            auto it = mapGroupItems.find(*static_cast<const UGUID*>(p));
            p_msg->Result = it != mapGroupItems.end() ? reinterpret_cast<intptr_t>(&it->second) : 0;
            break;
        }
        case Service::MSG_SET_REPORT_FIND_ITEMS:
        {
            // The sender's data is copied here, because the tests look at it only after the dialog
            // has finished sending.
            auto* p_in = static_cast<Service::TemplateFindItems*>(p);
            sentTemplate = {*p_in->first, *p_in->second};
            break;
        }
        case Service::MSG_SET_GROUP_ITEMS:
        {
            auto* p_in = static_cast<Service::GroupItems*>(p);
            // This message comes once per group, so the lists are collected in order of arrival
            // instead of replacing each other.
            sentGroupItems.emplace_back(*p_in->first, *p_in->second);
            break;
        }
        case Service::MSG_SET_FIND_LISTS:
        {
            auto* p_in = static_cast<Service::FindLists*>(p);
            sentGroups = *p_in->first;
            sentItems = *p_in->second;
            break;
        }
        default: break;
        }
    }

    // Tests may change these lists and the two maps before Open, which then builds the dialog from
    // the changed data.
    std::vector<UMeasFindGroupDef> vecGroups;
    std::vector<UMeasFindItemDef> vecItems;
    std::map<std::string, std::vector<UGUID>> mapTemplates;
    std::map<UGUID, std::vector<UGUID>> mapGroupItems;
    // Tests clear this to see only the messages of the next press.
    std::vector<int> vecMessages;
    std::pair<std::string, std::vector<UGUID>> sentTemplate;
    std::vector<std::pair<UGUID, std::vector<UGUID>>> sentGroupItems;
    std::vector<UMeasFindGroupDef> sentGroups;
    std::vector<UMeasFindItemDef> sentItems;
};

// A tree as rows: depth and text, root first.
std::vector<std::string> TreeTexts(UTreeView* p_tree)
{
    std::vector<std::string> rows;
    // Kept in a std::function because the lambda has to call itself. Each level indents by two
    // spaces, so an item below a group reads as "  Size".
    std::function<void(UTreeNode*, int)> walk = [&](UTreeNode* p_node, int n_depth) {
        rows.push_back(std::string(static_cast<size_t>(n_depth) * 2, ' ') + p_node->GetText());
        for (UTreeNode* p_child : p_node->ShownChildren())
            walk(p_child, n_depth + 1);
    };
    // The root itself gives no row: its shown children start at depth 0. A tree without a root and
    // a tree with an empty root both yield an empty vector.
    if (p_tree->GetRoot() != nullptr)
        for (UTreeNode* p_top : p_tree->GetRoot()->ShownChildren())
            walk(p_top, 0);
    return rows;
}

// Finds a top-level node or an item below one by the text shown, so with a translation loaded the
// path must use the translated name. The first match wins, null means there is none, and the tree
// must have a root.
UTreeNode* FindText(UTreeView* p_tree, const std::string& str_path)
{
    // "Group" or "Group/Item".
    const size_t n_slash = str_path.find('/');
    // Without a slash n_slash is npos and substr returns the whole path. The loop then returns at
    // the top level, before n_slash + 1 is used.
    const std::string str_top = str_path.substr(0, n_slash);
    for (UTreeNode* p_top : p_tree->GetRoot()->ShownChildren())
    {
        if (str_top != p_top->GetText())
            continue;
        if (n_slash == std::string::npos)
            return p_top;
        for (UTreeNode* p_child : p_top->ShownChildren())
            if (str_path.substr(n_slash + 1) == p_child->GetText())
                return p_child;
    }
    return nullptr;
}

class AnatomyInfoDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pScreen = std::make_unique<TestMainScreen>(1920, 1080);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new FindDefAccessor());
    }
    void TearDown() override
    {
        // The dialog goes first, while the accessor and the screen it was built on still exist.
        m_pDlg.reset();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        m_pScreen.reset();
    }

    Anatomy* Open(const std::string& str_template = kTemplateA, int32_t n_region = kAbdRegion)
    {
        // The old dialog was given a bare pointer to the template, so it has to be gone before the
        // template is replaced below. Opening again also drops every change that was not sent with
        // OK.
        m_pDlg.reset();
        m_pTemplate = std::make_unique<UReportTemplate>();
        m_pTemplate->SetId(str_template.c_str());
        m_pTemplate->SetName("Abdomen");
        m_pTemplate->SetAppRegion(n_region);
        m_pDlg = std::make_unique<Anatomy>(nullptr, 0, m_pTemplate.get());
        return m_pDlg.get();
    }
    UTreeView* Left() { return m_pDlg->GetLeftTree(); }
    UTreeView* Right() { return m_pDlg->GetRightTree(); }
    // The user's pick: the node selected and the tree's mail taken.
    void Pick(UTreeView* p_tree, const std::string& str_path)
    {
        UTreeNode* p_node = FindText(p_tree, str_path);
        // A fatal failure leaves only this helper and not the test that called it, so the path is
        // added to the message to tell which pick failed.
        ASSERT_NE(p_node, nullptr) << str_path;
        p_tree->SetNodeSelected(p_node, true);
        p_tree->MailToParent(UTreeView::MSG_NODE_SELECTED, 0);
        // The zeroed message asks for nothing itself; handling it makes the dialog take the mail
        // just sent, so its selection handler has run before the next step of the test.
        UMessage idle{};
        m_pDlg->HandleMessage(&idle);
    }
    // Clears the selection without mailing the dialog, and does nothing if no node is selected.
    void Unpick(UTreeView* p_tree)
    {
        if (p_tree->GetCurSel() != nullptr)
            p_tree->SetNodeSelected(p_tree->GetCurSel(), false);
    }
    void Press(Anatomy::Ctrl e_ctrl)
    {
        auto* p_button = m_pDlg->GetWidget(e_ctrl);
        ASSERT_NE(p_button, nullptr);
        // The mail is sent whether or not the button is usable, so the handlers themselves must
        // turn down an action that does not apply.
        p_button->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 0);
        UMessage idle{};
        m_pDlg->HandleMessage(&idle);
    }
    // Null means the group was not sent. The pointer leads into the recorder's vector and is good
    // until the next OK replaces it.
    const UMeasFindGroupDef* SentGroup(const UGUID& id) const
    {
        for (const UMeasFindGroupDef& g : m_Service.sentGroups)
            if (g.m_Data.guidId == id)
                return &g;
        return nullptr;
    }
    const UMeasFindItemDef* SentItem(const UGUID& id) const
    {
        for (const UMeasFindItemDef& i : m_Service.sentItems)
            if (i.m_Data.guidId == id)
                return &i;
        return nullptr;
    }
    // Null and an empty vector mean different things here: no list was sent for the group, or its
    // list was sent and has no items.
    const std::vector<UGUID>* SentItemsOf(const UGUID& id) const
    {
        for (const auto& [group, items] : m_Service.sentGroupItems)
            if (group == id)
                return &items;
        return nullptr;
    }

public:
    // Gives the service fixture below, which does not derive from this class, access to the same
    // rows.
    static std::vector<Row<Anatomy>> Rows() { return AnatomyRows(); }

protected:
    static std::vector<Row<Anatomy>> AnatomyRows()
    {
        std::vector<Row<Anatomy>> rows;
        // The builder captures rows by reference and is used only during this call. The wiring
        // function inside it is stored in the row and runs later, so it captures the control and
        // the handler by value.
        auto button = [&rows](Anatomy::Ctrl e_ctrl, const char* sz_name, const char* sz_caption,
                              bool (Anatomy::*handler)(UChildMessage*)) {
            rows.push_back({Kind::Button, sz_name, sz_caption, AnatomyId(e_ctrl), [e_ctrl, handler](Anatomy* d, UGraphObject* w) {
                                d->SetWidget(e_ctrl, static_cast<UWidget*>(w));
                                d->AppendChildMsgHandler(AnatomyId(e_ctrl), UWidget::MAIL_BUTTON_CLICKED, handler);
                            }});
        };
        auto tree = [&rows](Anatomy::Ctrl e_ctrl, const char* sz_name) {
            rows.push_back({Kind::Tree, sz_name, nullptr, AnatomyId(e_ctrl), [e_ctrl](Anatomy* d, UGraphObject* w) {
                                d->SetWidget(e_ctrl, static_cast<UWidget*>(w));
                                d->AppendChildMsgHandler(AnatomyId(e_ctrl), 0x1002045, &Anatomy::OnTreeSelChanged);
                                d->AppendChildMsgHandler(AnatomyId(e_ctrl), 0x1002047, &Anatomy::OnTreeNodeExpanded);
                            }});
        };
        rows.push_back({Kind::Label, "ReportTemplateName", nullptr, AnatomyId(Anatomy::CTRL_NAME),
                        [](Anatomy* d, UGraphObject* w) { d->SetWidget(Anatomy::CTRL_NAME, static_cast<UWidget*>(w)); }});
        // This row brings a maker as its last entry. The box it creates is a child of the dialog
        // and carries the same id under which the wiring registers the handler.
        rows.push_back({Kind::Made, "AppRegionCmBox", nullptr, AnatomyId(Anatomy::CTRL_REGION),
                        [](Anatomy* d, UGraphObject* w) {
                            d->SetWidget(Anatomy::CTRL_REGION, static_cast<UWidget*>(w));
                            d->AppendChildMsgHandler(AnatomyId(Anatomy::CTRL_REGION), UComboBox::MAIL_ITEM_CHOSEN,
                                                     &Anatomy::OnAppRegionChanged);
                        },
                        [](Anatomy* d) -> UGraphObject* {
                            return new UComboBox(d, AnatomyId(Anatomy::CTRL_REGION), 10, 10, 300, 30, nullptr);
                        }});
        tree(Anatomy::CTRL_LEFT_TREE, "SelectingTreeView");
        tree(Anatomy::CTRL_RIGHT_TREE, "SelectedTreeView");
        button(Anatomy::CTRL_RIGHT, "SigleRight_Button", ">", &Anatomy::OnBtnRight);
        button(Anatomy::CTRL_ALL_RIGHT, "AllRight_Button", ">>", &Anatomy::OnBtnAllRight);
        button(Anatomy::CTRL_LEFT, "SigleLeft_Button", "<", &Anatomy::OnBtnLeft);
        button(Anatomy::CTRL_ALL_LEFT, "AllLeft_Button", "<<", &Anatomy::OnBtnAllLeft);
        button(Anatomy::CTRL_MOVE_UP, "MoveUpBtn", "MoveUp", &Anatomy::OnBtnMoveUp);
        button(Anatomy::CTRL_MOVE_DOWN, "MoveDownButton", "MoveDown", &Anatomy::OnBtnMoveDown);
        button(Anatomy::CTRL_PROPERTY, "PropertyButton", "Property", &Anatomy::OnBtnProperty);
        button(Anatomy::CTRL_ADD_GROUP, "AddGroupBtn", "Add Study", &Anatomy::OnBtnAddGroup);
        // The New button is not stored in a widget slot of the dialog, so only its id leads to it.
        // Press cannot reach it, and the test that uses it goes through ChildWithId.
        rows.push_back({Kind::Button, "AddItemBtn", "New", kAnatomyAddItemId, [](Anatomy* d, UGraphObject*) {
                            d->AppendChildMsgHandler(kAnatomyAddItemId, UWidget::MAIL_BUTTON_CLICKED, &Anatomy::OnBtnAddItem);
                        }});
        button(Anatomy::CTRL_EDIT, "EditNodeBtn", "Edit", &Anatomy::OnBtnEditNode);
        button(Anatomy::CTRL_DELETE, "DeleteNodeBtn", "Delete", &Anatomy::OnBtnDeleteNode);
        button(Anatomy::CTRL_OK, "OKButton", "OK", &Anatomy::OnBtnOK);
        button(Anatomy::CTRL_CANCEL, "CancelButton", "Cancel", &Anatomy::OnBtnCancel);
        return rows;
    }

    // Members are destroyed in reverse order. The pools, the loop and the other scopes therefore
    // stand before the screen, the template and the dialog, and outlive them.
    ScopedLargeBufPools m_Pools;
    ScopedClipRectPool m_ClipPool{8192};
    UiLoopScope m_Loop;
    ScopedLayoutKeys m_Keys;
    ScopedAssertRecorder m_Asserts;
    ScopedNlsTable m_Nls;
    meas_test::ScopedRecordingPrompts m_Prompts;
    ModalDriver m_Driver;
    std::unique_ptr<TestMainScreen> m_pScreen;
    // Exists from the construction of the fixture on, so the service's object id is answered
    // before any test calls Open.
    FindListRecorder m_Service;
    std::unique_ptr<UReportTemplate> m_pTemplate;
    // AnatomyRows is static, so it can be called here while the fixture is still being
    // constructed.
    ScopedPresetForm<Anatomy> m_Form{AnatomyRows()};
    // The item dialog: its name edit and OK.
    static std::vector<Row<UAnatomyInfoItemConfigDlg>> ItemRows()
    {
        using I = UAnatomyInfoItemConfigDlg;
        // The edit has no wiring of its own. The OK row looks up both controls by id, so it relies
        // on the edit having been made before it; controls the tests do not need are passed as
        // null.
        return {{Kind::Edit, "lineEdit", nullptr, kAnatomyItemNameId, {}},
                {Kind::Button, "OKButton", "OK", kAnatomyItemOkId, [](I* d, UGraphObject*) {
                     d->SetWidgets(dynamic_cast<UWidget*>(d->ChildWithId(kAnatomyItemOkId)), nullptr, nullptr,
                                   dynamic_cast<UEditText*>(d->ChildWithId(kAnatomyItemNameId)), nullptr, nullptr);
                     d->AppendChildMsgHandler(kAnatomyItemOkId, UWidget::MAIL_BUTTON_CLICKED, &I::OnBtnOK);
                 }}};
    }
    static ModalDriver::Step NameItem(const char* sz_name)
    {
        // Only the pointer is captured and the step runs later, so the name must still exist by
        // then. The callers pass literals.
        return [sz_name](UBaseDialog* p) {
            dynamic_cast<UEditText*>(p->ChildWithId(kAnatomyItemNameId))->SetCaption(sz_name);
        };
    }

    ScopedPresetForm<UAnatomyInfoItemConfigDlg> m_ItemForm{ItemRows()};
    std::unique_ptr<Anatomy> m_pDlg;
};

TEST_F(AnatomyInfoDlgTest, TheTreesShowTheRegionsOfferAndTheTemplatesGroups)
{
    Open();
    // The standard groups come first, followed by the user-defined items of the region at top
    // level. "Other" belongs to GYN and does not show.
    EXPECT_EQ(TreeTexts(Left()), (std::vector<std::string>{"Liver", "  Size", "  Echo", "Kidney", "  Stone", "Note"}));
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Liver", "  Size"}));
    EXPECT_STREQ(Left()->GetRoot()->GetText(), "  ");
    EXPECT_STREQ(Right()->GetRoot()->GetIconName(), "studyiconopn");
    EXPECT_STREQ(FindText(Left(), "Liver")->GetIconName(), "studyiconclosed");
    EXPECT_EQ(FindText(Left(), "Liver")->GetIconMaskColor(), 0x051428u);
    EXPECT_STREQ(FindText(Left(), "Note")->GetIconName(), "commenticon");
    // The standard definitions the lists did not hold come in as records.
    const UMeasFindItemDef& size = m_pDlg->GetFindItems().at(kStdSize);
    EXPECT_EQ(size.m_Data.guidStdId, kStdSize);
    // The separate values of the definition are joined with line breaks into the one string of the
    // record.
    EXPECT_EQ(size.m_Data.strValue, "Normal\nEnlarged");
    EXPECT_TRUE(size.m_Data.bCanEdit);
    EXPECT_EQ(m_pDlg->GetGroupItems().at(kStdLiver), (std::vector<UGUID>{kStdSize, kStdEcho}));
    // Regions but General that are usable, ABD selected.
    auto* p_combo = dynamic_cast<UComboBox*>(m_pDlg->GetWidget(Anatomy::CTRL_REGION));
    ASSERT_GT(p_combo->GetCount(), 0);
    EXPECT_EQ(p_combo->GetData(0), kAbdRegion);
    EXPECT_EQ(p_combo->GetData(p_combo->GetCurSel()), kAbdRegion);
    for (int i = 0; i < p_combo->GetCount(); ++i)
        EXPECT_NE(p_combo->GetData(i), 1);
    // Taking in the standard definitions changes the dialog's lists but must not count as a change
    // by the user.
    EXPECT_FALSE(m_pDlg->IsModified());
}

TEST_F(AnatomyInfoDlgTest, ATemplateOfARegionTheBoxDoesNotOfferShowsTheFirstOffered)
{
    // Region 1 is the one the box leaves out, so the dialog falls back to the entry at index 0 and
    // takes over its region.
    Open(kTemplateA, 1);
    auto* p_combo = dynamic_cast<UComboBox*>(m_pDlg->GetWidget(Anatomy::CTRL_REGION));
    EXPECT_EQ(p_combo->GetCurSel(), 0);
    EXPECT_EQ(m_pDlg->GetAppRegion(), p_combo->GetData(0));
    // A region without standard groups: its user-defined items only.
    p_combo->SetCurSel(p_combo->FindString("GYN", 0));
    p_combo->OnListItemSelected(p_combo->GetCurSel());
    UMessage idle{};
    m_pDlg->HandleMessage(&idle);
    EXPECT_EQ(m_pDlg->GetAppRegion(), kGynRegion);
    EXPECT_EQ(TreeTexts(Left()), std::vector<std::string>{"Other"});
    EXPECT_FALSE(m_pDlg->GetWidget(Anatomy::CTRL_ALL_RIGHT)->IsUsable());
    // The right tree keeps the template's groups.
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Liver", "  Size"}));
}

TEST_F(AnatomyInfoDlgTest, CopyingAGroupSharesItsItemsUnderANewIdAndRefusesASecondCopy)
{
    Open();
    Pick(Left(), "Kidney");
    Press(Anatomy::CTRL_RIGHT);
    EXPECT_TRUE(m_pDlg->IsModified());
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Liver", "  Size", "Kidney", "  Stone"}));
    // The selection moved on, wrapping to the topmost group.
    EXPECT_STREQ(Left()->GetCurSel()->GetText(), "Note");
    UTreeNode* p_copy = FindText(Right(), "Kidney");
    ASSERT_NE(p_copy, nullptr);
    EXPECT_EQ(Right()->GetCurSel(), p_copy);
    // The id is copied out of the node, because the node pointer is not certain to stay good
    // through the changes that follow.
    const UGUID copy_id = *Anatomy::IdOf(p_copy);
    // The copy gets an id of its own but lists the very same item ids, so kStdStone is shared and
    // not duplicated.
    EXPECT_NE(copy_id, kStdKidney);
    EXPECT_EQ(m_pDlg->GetFindGroups().at(copy_id).m_Data.nRegion, kAbdRegion);
    EXPECT_EQ(m_pDlg->GetGroupItems().at(copy_id), std::vector<UGUID>{kStdStone});

    // Neither press may add anything. Kidney has just been copied, and Liver is refused because
    // group A already shows that caption, although its id differs from the standard group's.
    Pick(Left(), "Kidney");
    Press(Anatomy::CTRL_RIGHT);
    Pick(Left(), "Liver");
    Press(Anatomy::CTRL_RIGHT);
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Liver", "  Size", "Kidney", "  Stone"}));

    Press(Anatomy::CTRL_OK);
    EXPECT_EQ(m_Service.sentTemplate.first, kTemplateA);
    EXPECT_EQ(m_Service.sentTemplate.second, (std::vector<UGUID>{kGroupA, copy_id}));
    ASSERT_NE(SentItemsOf(copy_id), nullptr);
    EXPECT_EQ(*SentItemsOf(copy_id), std::vector<UGUID>{kStdStone});
    ASSERT_NE(SentGroup(copy_id), nullptr);
    EXPECT_EQ(SentGroup(copy_id)->m_Data.strCaption, "Kidney");
    // The shared item is sent as a record too, since the service's own lists did not hold it.
    ASSERT_NE(SentItem(kStdStone), nullptr);
}

TEST_F(AnatomyInfoDlgTest, AGroupWhoseTranslatedNameIsShownIsNotCopied)
{
    static const char block[] = "Liver\0Leber\0";
    // The block holds a name and its translation, each ended by a zero. sizeof counts 13 bytes
    // with the zero the language adds to the literal; taking 1 off leaves the 12 that belong to
    // the pair. It must be loaded before Open, which fills the trees.
    NLSSetup(block, sizeof(block) - 1);
    Open();
    EXPECT_EQ(TreeTexts(Right()).front(), "Leber");
    Pick(Left(), "Leber");
    Press(Anatomy::CTRL_RIGHT);
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Leber", "  Size"}));
    EXPECT_FALSE(m_pDlg->IsModified());
    // ">>" copies what is not shown yet.
    Press(Anatomy::CTRL_ALL_RIGHT);
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Leber", "  Size", "Kidney", "  Stone"}));
}

TEST_F(AnatomyInfoDlgTest, ItemsGoIntoTheRightGroupOnceAndNeedARightSelection)
{
    Open();
    // Nothing has been selected on the right yet, so the item has no group to go into and the
    // press changes nothing.
    Pick(Left(), "Note");
    Press(Anatomy::CTRL_RIGHT);
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Liver", "  Size"}));
    EXPECT_FALSE(m_pDlg->IsModified());

    // An item selected on the right is enough to name the target: Note goes into the group that
    // holds Size, at its end.
    Pick(Right(), "Liver/Size");
    Pick(Left(), "Note");
    Press(Anatomy::CTRL_RIGHT);
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Liver", "  Size", "  Note"}));
    EXPECT_EQ(m_pDlg->GetGroupItems().at(kGroupA), (std::vector<UGUID>{kStdSize, kNote}));
    // The same item a second time leaves the list as it is.
    Pick(Left(), "Note");
    Press(Anatomy::CTRL_RIGHT);
    // A standard item of a caption the group shows already.
    Pick(Left(), "Liver/Size");
    Press(Anatomy::CTRL_RIGHT);
    EXPECT_EQ(m_pDlg->GetGroupItems().at(kGroupA), (std::vector<UGUID>{kStdSize, kNote}));
    // Another standard item goes in; the left selection moves below it.
    Pick(Left(), "Liver/Echo");
    Pick(Right(), "Liver");
    Press(Anatomy::CTRL_RIGHT);
    EXPECT_EQ(m_pDlg->GetGroupItems().at(kGroupA), (std::vector<UGUID>{kStdSize, kNote, kStdEcho}));

    // Moves reorder the group's vector; the topmost cannot move up.
    Pick(Right(), "Liver/Echo");
    // Trace of the list: Size, Note, Echo becomes Size, Echo, Note with this move, then Echo,
    // Size, Note when Size moves down.
    Press(Anatomy::CTRL_MOVE_UP);
    EXPECT_EQ(m_pDlg->GetGroupItems().at(kGroupA), (std::vector<UGUID>{kStdSize, kStdEcho, kNote}));
    Pick(Right(), "Liver/Size");
    EXPECT_FALSE(m_pDlg->GetWidget(Anatomy::CTRL_MOVE_UP)->IsUsable());
    Press(Anatomy::CTRL_MOVE_DOWN);
    EXPECT_EQ(m_pDlg->GetGroupItems().at(kGroupA), (std::vector<UGUID>{kStdEcho, kStdSize, kNote}));
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Liver", "  Echo", "  Size", "  Note"}));
    Press(Anatomy::CTRL_OK);
    ASSERT_NE(SentItemsOf(kGroupA), nullptr);
    EXPECT_EQ(*SentItemsOf(kGroupA), (std::vector<UGUID>{kStdEcho, kStdSize, kNote}));
}

TEST_F(AnatomyInfoDlgTest, AddStudyMakesAnEmptyGroupOfNoRegionAndGroupMovesOrderTheTemplate)
{
    Open();
    // The steps are queued before the press, because the button opens a modal dialog and the press
    // does not return until that dialog has closed.
    m_Driver.Then([](UBaseDialog* p) { dynamic_cast<UStudyNameInputDlg*>(p)->SetString("Spleen"); });
    m_Driver.Then([](UBaseDialog* p) { p->OnOK(); });
    Press(Anatomy::CTRL_ADD_GROUP);
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Liver", "  Size", "Spleen"}));
    UTreeNode* p_new = FindText(Right(), "Spleen");
    ASSERT_NE(p_new, nullptr);
    const UGUID new_id = *Anatomy::IdOf(p_new);
    // A group made by hand belongs to no region, recorded as -1, and starts with an empty list
    // instead of no list, so at() finds it.
    EXPECT_EQ(m_pDlg->GetFindGroups().at(new_id).m_Data.nRegion, -1);
    EXPECT_TRUE(m_pDlg->GetGroupItems().at(new_id).empty());
    EXPECT_EQ(Right()->GetCurSel(), p_new);
    // Moving a group carries it past the whole neighbouring group with its items, so Spleen lands
    // before Liver and not between Liver and Size.
    Press(Anatomy::CTRL_MOVE_UP);
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Spleen", "Liver", "  Size"}));
    Press(Anatomy::CTRL_OK);
    EXPECT_EQ(m_Service.sentTemplate.second, (std::vector<UGUID>{new_id, kGroupA}));
    ASSERT_NE(SentItemsOf(new_id), nullptr);
    EXPECT_TRUE(SentItemsOf(new_id)->empty());
}

TEST_F(AnatomyInfoDlgTest, DeletingAUserDefinedItemTakesItOutOfEveryGroupOfEveryTemplate)
{
    Open();
    Pick(Right(), "Liver");
    Pick(Left(), "Note");
    Press(Anatomy::CTRL_RIGHT);
    Pick(Left(), "Note");
    Press(Anatomy::CTRL_DELETE);
    // The deletion takes place without asking the user.
    EXPECT_TRUE(m_Prompts.Prompts().empty());
    EXPECT_EQ(TreeTexts(Left()), (std::vector<std::string>{"Liver", "  Size", "  Echo", "Kidney", "  Stone"}));
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Liver", "  Size"}));
    EXPECT_EQ(m_pDlg->GetFindItems().count(kNote), 0u);
    Press(Anatomy::CTRL_OK);
    // Template B's group, not shown, loses it too.
    ASSERT_NE(SentItemsOf(kGroupB), nullptr);
    // Group B held only Note. Its list must be sent empty; if it were not sent at all, the service
    // would not hear of the removal.
    EXPECT_TRUE(SentItemsOf(kGroupB)->empty());
    EXPECT_EQ(*SentItemsOf(kGroupA), std::vector<UGUID>{kStdSize});
    EXPECT_EQ(SentItem(kNote), nullptr);
    EXPECT_NE(SentItem(kOther), nullptr);
}

TEST_F(AnatomyInfoDlgTest, RemovingTheLastGroupSendsAnEmptyListAndRestoresStandardValues)
{
    // Places a changed copy of the standard Size item in the service's lists. guidStdId ties it to
    // its definition, and "Edited" differs from the standard values, so a restore can be
    // recognised.
    m_Service.vecItems.push_back([] {
        UMeasFindItemDef i;
        i.m_Data.guidId = kStdSize;
        i.m_Data.guidStdId = kStdSize;
        i.m_Data.nRegion = kAbdRegion;
        i.m_Data.strCaption = "Size";
        i.m_Data.strValue = "Edited";
        return i;
    }());
    // Known before the standard groups came in, the item is in no standard
    // group's list: once out of the template no group lists it, and it
    // keeps its values.
    Open();
    Pick(Right(), "Liver");
    Press(Anatomy::CTRL_LEFT);
    EXPECT_EQ(m_pDlg->GetFindItems().at(kStdSize).m_Data.strValue, "Edited");
    // Listed by template B's group as well: that one holder left, it gets
    // its standard values back, its caption as it was.
    m_Service.mapGroupItems[kGroupB].push_back(kStdSize);
    // The first dialog was closed without OK, so the recorder still has group A in the template.
    // This time both A and B list Size, and removing A leaves one holder.
    Open();
    Pick(Right(), "Liver");
    Press(Anatomy::CTRL_LEFT);
    EXPECT_TRUE(TreeTexts(Right()).empty());
    // The only group gone, the selection is on the root.
    EXPECT_EQ(Right()->GetCurSel(), Right()->GetRoot());
    EXPECT_TRUE(m_pDlg->IsModified());
    EXPECT_EQ(m_pDlg->GetFindItems().at(kStdSize).m_Data.strValue, "Normal\nEnlarged");
    EXPECT_EQ(m_pDlg->GetFindItems().at(kStdSize).m_Data.strCaption, "Size");
    EXPECT_FALSE(m_pDlg->GetWidget(Anatomy::CTRL_ALL_LEFT)->IsUsable());
    Press(Anatomy::CTRL_OK);
    EXPECT_EQ(m_Service.sentTemplate.first, kTemplateA);
    EXPECT_TRUE(m_Service.sentTemplate.second.empty());
    // A removed group is missing from what is sent, both its list and its definition, which is not
    // the same as being sent empty. Group B belongs to the other template and is still sent.
    EXPECT_EQ(SentItemsOf(kGroupA), nullptr);
    EXPECT_EQ(SentGroup(kGroupA), nullptr);
    ASSERT_NE(SentGroup(kGroupB), nullptr);
}

TEST_F(AnatomyInfoDlgTest, RemovingAnItemTakesItOutOfItsGroupAndMovesTheSelection)
{
    Open();
    Pick(Right(), "Liver");
    Pick(Left(), "Note");
    Press(Anatomy::CTRL_RIGHT);
    Pick(Right(), "Liver/Size");
    // With Size gone the selection goes to Note, the next item. When Note is removed as well no
    // item is left, and the selection goes to the group, which stays in the template although it
    // is empty.
    Press(Anatomy::CTRL_LEFT);
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Liver", "  Note"}));
    EXPECT_STREQ(Right()->GetCurSel()->GetText(), "Note");
    EXPECT_EQ(m_pDlg->GetGroupItems().at(kGroupA), std::vector<UGUID>{kNote});
    Press(Anatomy::CTRL_LEFT);
    EXPECT_EQ(TreeTexts(Right()), std::vector<std::string>{"Liver"});
    EXPECT_STREQ(Right()->GetCurSel()->GetText(), "Liver");
    EXPECT_TRUE(m_pDlg->GetGroupItems().at(kGroupA).empty());
    // The item itself stays, on the left and in the lists.
    EXPECT_EQ(TreeTexts(Left()).back(), "Note");
    EXPECT_EQ(m_pDlg->GetFindItems().count(kNote), 1u);
}

TEST_F(AnatomyInfoDlgTest, RemoveAllEmptiesTheTemplateAndCancelSendsNothing)
{
    Open();
    Press(Anatomy::CTRL_ALL_LEFT);
    EXPECT_TRUE(TreeTexts(Right()).empty());
    // Cleared after the removal, so that the check below sees only what Cancel itself sends.
    m_Service.vecMessages.clear();
    Press(Anatomy::CTRL_CANCEL);
    EXPECT_TRUE(m_Service.vecMessages.empty());
    // OK without changes still sends everything.
    Open();
    m_Service.vecMessages.clear();
    Press(Anatomy::CTRL_OK);
    EXPECT_EQ(m_Service.sentTemplate.second, std::vector<UGUID>{kGroupA});
    // The order on OK: the template's groups first, then the item list of each group, and the
    // definitions last.
    EXPECT_EQ(m_Service.vecMessages.front(), Service::MSG_SET_REPORT_FIND_ITEMS);
    EXPECT_EQ(m_Service.vecMessages.back(), Service::MSG_SET_FIND_LISTS);
    // Every group with a list: A, B and the two standard groups.
    EXPECT_EQ(m_Service.sentGroupItems.size(), 4u);
}

TEST_F(AnatomyInfoDlgTest, AStandardGroupWithoutKnownItemsIsCopiedAsAGroupAndNotEditedOrDeleted)
{
    // The service already knows the standard Kidney group, with an empty list, so the dialog must
    // not fill in Stone from the host. Kidney then shows as a group without items.
    m_Service.vecGroups.push_back([] {
        UMeasFindGroupDef g;
        g.m_Data.guidId = kStdKidney;
        g.m_Data.nRegion = kAbdRegion;
        g.m_Data.strCaption = "Kidney";
        return g;
    }());
    m_Service.mapGroupItems[kStdKidney] = {};
    Open();
    EXPECT_EQ(TreeTexts(Left()), (std::vector<std::string>{"Liver", "  Size", "  Echo", "Kidney", "Note"}));
    Pick(Left(), "Kidney");
    // Both buttons must leave a standard group alone. No steps are queued, so neither press is
    // expected to open a dialog.
    Press(Anatomy::CTRL_EDIT);
    Press(Anatomy::CTRL_DELETE);
    EXPECT_EQ(TreeTexts(Left()), (std::vector<std::string>{"Liver", "  Size", "  Echo", "Kidney", "Note"}));
    EXPECT_FALSE(m_pDlg->IsModified());
    // With no selection on the right there is no group that could take Kidney in, and it has to
    // arrive as a group of its own.
    Unpick(Right());
    Pick(Left(), "Kidney");
    Press(Anatomy::CTRL_RIGHT);
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Liver", "  Size", "Kidney"}));
}

TEST_F(AnatomyInfoDlgTest, NewEditAndPropertyGoThroughTheItemDialogAndRenameTheNodesShowingTheItem)
{
    Open();
    Pick(Right(), "Liver");
    Pick(Left(), "Note");
    Press(Anatomy::CTRL_RIGHT);
    ASSERT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Liver", "  Size", "  Note"}));
    // Edit: a name in use elsewhere is refused by the item dialog.
    Pick(Left(), "Note");
    // Four steps for one opening of the item dialog: "Size" is refused with a prompt and the
    // dialog stays open, then "Remark" is accepted. The single prompt counted below is that
    // refusal.
    m_Driver.Then(NameItem("Size"));
    m_Driver.Then(ModalDriver::Press(kAnatomyItemOkId));
    m_Driver.Then(NameItem("Remark"));
    m_Driver.Then(ModalDriver::Press(kAnatomyItemOkId));
    Press(Anatomy::CTRL_EDIT);
    EXPECT_EQ(m_Prompts.Prompts().size(), 1u);
    EXPECT_EQ(m_pDlg->GetFindItems().at(kNote).m_Data.strCaption, "Remark");
    // Both trees show the same item record, so a rename on one side has to reach the node on the
    // other.
    EXPECT_EQ(TreeTexts(Right()), (std::vector<std::string>{"Liver", "  Size", "  Remark"}));
    EXPECT_EQ(TreeTexts(Left()).back(), "Remark");
    EXPECT_TRUE(m_pDlg->IsModified());
    // Property of the item in the template renames it on the left too.
    Pick(Right(), "Liver/Remark");
    m_Driver.Then(NameItem("Comment"));
    m_Driver.Then(ModalDriver::Press(kAnatomyItemOkId));
    Press(Anatomy::CTRL_PROPERTY);
    EXPECT_EQ(TreeTexts(Left()).back(), "Comment");
    EXPECT_EQ(TreeTexts(Right()).back(), "  Comment");
    // New: a user-defined item of the left tree's region, at its bottom.
    m_Driver.Then(ModalDriver::Press(kAnatomyItemOkId));
    UWidget* p_new = dynamic_cast<UWidget*>(m_pDlg->ChildWithId(kAnatomyAddItemId));
    ASSERT_NE(p_new, nullptr);
    p_new->MailToParent(UWidget::MAIL_BUTTON_CLICKED, 0);
    UMessage idle{};
    m_pDlg->HandleMessage(&idle);
    EXPECT_EQ(TreeTexts(Left()).back(), "Item_1");
    const std::vector<UGUID>& vec_custom = m_pDlg->GetRegionCustomItems().at(kAbdRegion);
    // Two entries: Note from the service's lists and the new item, which is added at the back.
    ASSERT_EQ(vec_custom.size(), 2u);
    EXPECT_EQ(m_pDlg->GetFindItems().at(vec_custom.back()).m_Data.nRegion, kAbdRegion);
    EXPECT_STREQ(Left()->GetCurSel()->GetText(), "Item_1");
}

// The same dialog against the real preset service: what OK sends reaches
// the preset file with the next save.
class AnatomyServiceTest : public preset_test::MeasPresetServiceTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, so the service is there for as long
        // as the dialog can talk to it.
        MeasPresetServiceTest::SetUp();
        m_pScreen = std::make_unique<TestMainScreen>(1920, 1080);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new FindDefAccessor());
    }
    void TearDown() override
    {
        m_pDlg.reset();
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        m_pScreen.reset();
        MeasPresetServiceTest::TearDown();
    }
    static std::string Text(const UGUID& id)
    {
        // Gives the id in the text form in which the database holds it, so it can be put into SQL
        // and compared with query results.
        char sz_text[UGUID::mStrBufSize] = {};
        id.GetString(sz_text, sizeof(sz_text));
        return sz_text;
    }

    ScopedLargeBufPools m_Pools;
    ScopedClipRectPool m_ClipPool{8192};
    UiLoopScope m_Loop;
    ScopedLayoutKeys m_Keys;
    ScopedAssertRecorder m_Asserts;
    ScopedNlsTable m_Nls;
    std::unique_ptr<TestMainScreen> m_pScreen;
    // The same wiring as in the fixture above, but without a recorder: here the real service
    // answers the dialog.
    ScopedPresetForm<Anatomy> m_Form{AnatomyInfoDlgTest::Rows()};
    std::unique_ptr<UReportTemplate> m_pTemplate;
    std::unique_ptr<Anatomy> m_pDlg;
};

TEST_F(AnatomyServiceTest, ACopiedGroupAndItsSharedItemsAreStoredWithTheNextSave)
{
    // Group A holds only Note and is the only group of TPL-A. Whatever else the queries below find
    // was added through the dialog.
    Start("INSERT INTO MeasFindGroupDef VALUES('" + Text(kGroupA) + "', 9, 'Liver');"
          "INSERT INTO MeasFindItemDef VALUES('" + Text(kNote) + "', 9, 'Note', 0, 'Yes', '', 0, 0);"
          "INSERT INTO FindGroup2Item VALUES('" + Text(kGroupA) + "', '" + Text(kNote) + "');"
          "INSERT INTO Report2FindItem VALUES('TPL-A', '" + Text(kGroupA) + "');");
    Send(Service::MSG_GET_TEMPLATES, nullptr); // loads the lists
    m_pTemplate = std::make_unique<UReportTemplate>();
    m_pTemplate->SetId("TPL-A");
    m_pTemplate->SetAppRegion(kAbdRegion);
    m_pDlg = std::make_unique<Anatomy>(nullptr, 0, m_pTemplate.get());
    EXPECT_EQ(TreeTexts(m_pDlg->GetRightTree()), (std::vector<std::string>{"Liver", "  Note"}));
    UTreeView* p_left = m_pDlg->GetLeftTree();
    p_left->SetNodeSelected(FindText(p_left, "Kidney"), true);
    // The handlers are called directly, without a button mail, so their return values can be
    // checked as well.
    EXPECT_TRUE(m_pDlg->OnBtnRight(nullptr));
    UTreeNode* p_copy = FindText(m_pDlg->GetRightTree(), "Kidney");
    ASSERT_NE(p_copy, nullptr);
    // The id is turned into text now, because the node goes away with the dialog before the
    // queries run.
    const std::string str_copy = Text(*Anatomy::IdOf(p_copy));
    EXPECT_TRUE(m_pDlg->OnBtnOK(nullptr));
    // The dialog is destroyed before the save, so what reaches the file can only come from the
    // service.
    m_pDlg.reset();

    ASSERT_EQ(Send(Service::MSG_SAVE_PRESETS, nullptr), 1);
    // Sorting by rowid gives the order in which the rows were inserted, so this also checks that
    // the copy is stored behind group A. Each result row ends with a line break.
    EXPECT_EQ(Query("SELECT FindId FROM Report2FindItem WHERE RptId = 'TPL-A' ORDER BY rowid;"),
              Text(kGroupA) + "\n" + str_copy + "\n");
    EXPECT_EQ(Query("SELECT ItemId FROM FindGroup2Item WHERE GroupId = '" + str_copy + "';"), Text(kStdStone) + "\n");
    EXPECT_EQ(Query("SELECT Region, Caption FROM MeasFindGroupDef WHERE Id = '" + str_copy + "';"), "9|Kidney\n");
    EXPECT_EQ(Query("SELECT Caption, StdId, CanEdit FROM MeasFindItemDef WHERE Id = '" + Text(kStdStone) + "';"),
              "Stone|" + Text(kStdStone) + "|1\n");
    // Copying Kidney must not touch the list of the group that was there before.
    EXPECT_EQ(Query("SELECT ItemId FROM FindGroup2Item WHERE GroupId = '" + Text(kGroupA) + "';"), Text(kNote) + "\n");
}
} // namespace
