/*
 * Lets the user build the list of finding groups and items that one report template uses, with the
 * definitions on offer in a left tree and the template's groups in a right one. Groups, items and
 * the item ids of each group are copied from the study service into maps, and the tree nodes point
 * at ids inside those map entries. The button handlers therefore change the maps and the trees
 * together, then refresh icons and buttons. The service is only read until OK, when
 * SaveAnatomyInfo sends the maps and the order of the right tree back; Cancel sends nothing.
 */
#include "UReportAnatomyInfoDlg.h"

#include "NLSTranslate.h"
#include "UAnatomyInfoItemConfigDlg.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UException.h"
#include "UFindGroupDef.h"
#include "UFindItemDef.h"
#include "UMeasOptionManager.h"
#include "UMeasPresetTreeStyle.h"
#include "UMeasStudyDBService.h"
#include "UMeasZuvavirAccessor.h"
#include "UPresetModelUtil.h"
#include "UReportTemplate.h"
#include "UStudyNameInputDlg.h"
#include "UTreeNode.h"
#include "UTreeView.h"
#include "UWidget.h"

#include <algorithm>

// Null means no creator is set; the constructor hands the value to RunViewHook for each dialog it
// builds.
UMeasPresetPageTools::ViewCreator UReportAnatomyInfoDlg::m_pViewCreator = nullptr;

namespace
{
using Service = UMeasStudyDBService;
using Style = UMeasPresetTreeStyle;

constexpr short kDefaultWidth = 500;
constexpr short kDefaultHeight = 600;
constexpr short kNameDlgX = 400;
constexpr short kNameDlgY = 300;
constexpr short kEditDlgX = 900;
constexpr short kEditDlgY = 100;
constexpr const char* kRootText = "  ";
// FillRegionCombo never offers this region, not even when the template belongs to it.
constexpr int32_t kGeneralRegion = 1;
// The two tree handlers compare the message with these codes and return false for any other.
constexpr int kMsgNodeSelected = 0x1002045;
constexpr int kMsgNodeExpanded = 0x1002047;

// The cast only satisfies the parameter type of NLSTranslate. The result is returned as a
// std::string, so each caller holds its own text.
std::string Translated(const std::string& str_text) { return NLSTranslate(const_cast<char*>(str_text.c_str())); }

// Puts a line break between values, not after the last: "a" and "b" become two lines with nothing
// behind "b". This is the form in which an item keeps its values in strValue.
std::string JoinedValues(const std::vector<std::string>& vec_values)
{
    std::string str_out;
    for (const std::string& str_value : vec_values)
    {
        // The test looks at the text so far, not at the position in the list, so an empty first
        // value adds no blank line.
        if (!str_out.empty())
            str_out += "\n";
        str_out += str_value;
    }
    return str_out;
}

// Without an accessor the list comes back empty, which callers treat as a region without standard
// groups. They also check each entry for null, and they do not free the definitions.
std::vector<UFindGroupDef*> StdGroupsOf(int32_t n_region)
{
    std::vector<UFindGroupDef*> vec_groups;
    if (UMeasZuvavirAccessor* p_accessor = UMeasZuvavirAccessorMng::Instance()->GetAccessor())
        p_accessor->GetFindDefByAppRegion(n_region, vec_groups);
    return vec_groups;
}

// An item with no standard id is user-defined. That decides whether it is listed under its region
// on the left, whether its values can be restored, and whether a rename reaches all of its nodes.
bool IsStandard(const UMeasFindItemDef& item) { return !item.m_Data.guidStdId.IsNull(); }

// The service answers with an integer that carries an address. T has to match what the message
// sent returns, as nothing checks it here.
template <class T>
T* Answer(long long n_result)
{
    return UPresetModelUtil::Pointer<T>(n_result);
}
} // namespace

// The order of the calls matters. The view hook comes first, since all later steps look up
// widgets; the service's lists are loaded before the standard definitions, which only fill gaps;
// and the region box is filled before the trees, because the left tree reads its selection.
UReportAnatomyInfoDlg::UReportAnatomyInfoDlg(UObject* p_parent, int32_t, UReportTemplate* p_template)
    : UBaseDialog(p_parent, 0, 0, 0, kDefaultWidth, kDefaultHeight, nullptr, true), m_pTemplate(p_template)
{
    // Without a template the region is -1, until OnAppRegionChanged takes over the region selected
    // in the box.
    m_nAppRegion = m_pTemplate != nullptr ? static_cast<int32_t>(m_pTemplate->GetAppRegion()) : -1;
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UReportAnatomyInfoDlg");
    LoadAnatomyData();
    MergeStdFindDefs();
    if (UWidget* p_name = GetWidget(CTRL_NAME); p_name != nullptr && m_pTemplate != nullptr)
        p_name->SetCaption(m_pTemplate->GetName().c_str());
    FillRegionCombo();
    InitTrees();
    SetBtnState();
}

// The nodes point at ids inside the maps. The trees are cleared in the destructor body, when the
// maps, being members, still exist.
UReportAnatomyInfoDlg::~UReportAnatomyInfoDlg()
{
    for (UTreeView* p_tree : {GetLeftTree(), GetRightTree()})
        if (p_tree != nullptr)
            p_tree->Clear(nullptr);
}

// A control number out of range is ignored, so the array is never written outside its bounds.
void UReportAnatomyInfoDlg::SetWidget(Ctrl e_ctrl, UWidget* p_widget)
{
    if (e_ctrl >= 0 && e_ctrl < CTRL_COUNT)
        m_aWidgets[static_cast<size_t>(e_ctrl)] = p_widget;
}

// Null stands both for a number out of range and for a control that was never set, so callers must
// check the result.
UWidget* UReportAnatomyInfoDlg::GetWidget(Ctrl e_ctrl) const
{
    return e_ctrl >= 0 && e_ctrl < CTRL_COUNT ? m_aWidgets[static_cast<size_t>(e_ctrl)] : nullptr;
}

// The cast gives null for a missing widget and also for one that is not a tree view.
UTreeView* UReportAnatomyInfoDlg::GetLeftTree() const { return dynamic_cast<UTreeView*>(GetWidget(CTRL_LEFT_TREE)); }
UTreeView* UReportAnatomyInfoDlg::GetRightTree() const { return dynamic_cast<UTreeView*>(GetWidget(CTRL_RIGHT_TREE)); }

// The pointer leads into an entry of m_mapFindGroup or m_mapFindItem and dies with that entry.
// Code that erases the entry must copy the id first. It also means the maps must not move their
// entries when others are inserted.
const UGUID* UReportAnatomyInfoDlg::IdOf(const UTreeNode* p_node)
{
    return p_node != nullptr ? static_cast<const UGUID*>(p_node->GetUserData()) : nullptr;
}

// ---- loading -------------------------------------------------------------------

void UReportAnatomyInfoDlg::LoadAnatomyData()
{
    // The service fills in these two pointers through the addresses in lists. One that is still
    // null after the call means there is no such list.
    std::vector<UMeasFindGroupDef>* p_groups = nullptr;
    std::vector<UMeasFindItemDef>* p_items = nullptr;
    Service::FindListsRef lists{&p_groups, &p_items};
    SendSyncMessage(Service::s_nObjectId, Service::MSG_GET_FIND_LISTS, 0, UPresetModelUtil::Address(&lists));
    if (p_items != nullptr)
        for (const UMeasFindItemDef& item : *p_items)
        {
            // The first of several items with the same id wins. The later ones are skipped
            // altogether, or a user-defined item would be listed twice under its region.
            if (!m_mapFindItem.emplace(item.m_Data.guidId, item).second)
                continue;
            if (!IsStandard(item))
                m_mapRegionCustomItems[item.m_Data.nRegion].push_back(item.m_Data.guidId);
        }
    // The items are already loaded at this point, so missing groups do not cost the user-defined
    // items.
    if (p_groups == nullptr)
        return;
    for (const UMeasFindGroupDef& group : *p_groups)
        m_mapFindGroup.emplace(group.m_Data.guidId, group);
    // Each group is asked for its item ids by a message of its own, since the group definitions
    // are copied without them.
    for (const UMeasFindGroupDef& group : *p_groups)
    {
        const auto* p_ids = Answer<std::vector<UGUID>>(SendSyncMessage(
            Service::s_nObjectId, Service::MSG_GET_GROUP_ITEMS, 0, UPresetModelUtil::Address(&group.m_Data.guidId)));
        // A null answer leaves the group without an entry, while an empty list makes an empty
        // entry. FillStdGroups and OnBtnRight tell the two apart: a standard group without an
        // entry is neither shown nor copied.
        if (p_ids != nullptr)
            m_mapGroupItems[group.m_Data.guidId] = *p_ids;
    }
}

// Adds the standard definitions of all regions that the service's lists do not hold yet. It must
// run after LoadAnatomyData, so that stored captions and values win over the standard ones.
void UReportAnatomyInfoDlg::MergeStdFindDefs()
{
    UMeasOptionManager::AppRegionIterator it;
    while (it.Next())
        for (UFindGroupDef* p_std : StdGroupsOf(it.Current().nRegion))
        {
            // A group that is already held is passed over with all its items, so its stored item
            // list stays as it was loaded.
            if (p_std == nullptr || m_mapFindGroup.count(p_std->GetId()) != 0)
                continue;
            UMeasFindGroupDef group;
            group.m_Data.guidId = p_std->GetId();
            group.m_Data.nRegion = p_std->GetAppRegion();
            group.m_Data.strCaption = p_std->GetCaption();
            m_mapFindGroup[group.m_Data.guidId] = group;
            for (UFindItemDef* p_std_item : p_std->GetItems())
            {
                if (p_std_item == nullptr || m_mapFindItem.count(p_std_item->GetId()) != 0)
                    continue;
                UMeasFindItemDef item;
                item.m_Data.guidId = p_std_item->GetId();
                // A standard item carries its own id as standard id, which is what makes
                // IsStandard true for it.
                item.m_Data.guidStdId = p_std_item->GetId();
                item.m_Data.nRegion = p_std_item->GetAppRegion();
                item.m_Data.strCaption = p_std_item->GetCaption();
                item.m_Data.bHasLeftRight = p_std_item->HasLeftRight();
                item.m_Data.bHasMultiFetus = p_std_item->HasMultiFetus();
                item.m_Data.bCanEdit = p_std_item->CanInput();
                item.m_Data.strValue = JoinedValues(p_std_item->GetValues());
                m_mapFindItem[item.m_Data.guidId] = item;
                // The entry comes into being with the first item added; a group that gets none
                // here has no entry in m_mapGroupItems.
                m_mapGroupItems[group.m_Data.guidId].push_back(item.m_Data.guidId);
            }
        }
}

void UReportAnatomyInfoDlg::FillRegionCombo()
{
    auto* p_combo = dynamic_cast<UComboBox*>(GetWidget(CTRL_REGION));
    if (p_combo == nullptr)
        return;
    p_combo->Clear();
    UMeasOptionManager::AppRegionIterator it;
    while (it.Next())
    {
        const UMeasOptionManager::AppRegion& region = it.Current();
        // A region has to be usable and must not be the general one to be offered.
        if (region.nRegion == kGeneralRegion || !UMeasOptionManager::GetInstance()->IsAppRegionUsable(region.nRegion))
            continue;
        // The region number is stored as the data of the row. OnAppRegionChanged reads it back
        // from there, so the order and the text of the rows do not matter.
        const int n_at = p_combo->InsertString(Translated(region.szName).c_str(), -1, region.nRegion);
        if (region.nRegion == m_nAppRegion)
            p_combo->SetCurSel(n_at);
    }
    // A template of a region the box does not offer shows the first
    // offered region on the left.
    if (p_combo->GetCurSel() < 0 && p_combo->GetCount() > 0)
        p_combo->SetCurSel(0);
}

// ---- trees ---------------------------------------------------------------------

void UReportAnatomyInfoDlg::ApplyStudyIcon(UTreeNode* p_node)
{
    // The open icon needs a node that is both expanded and has children. The icon is not kept up
    // to date by itself, so this is called again after children are added or removed or a node is
    // expanded.
    if (p_node != nullptr)
        p_node->SetIcon(p_node->IsExpanded() && p_node->HasChildren() ? Style::kStudyOpenIcon : Style::kStudyClosedIcon,
                        Style::kStudyMaskColour);
}

// The text comes from the caller and not from the map, because a name just typed in is shown as it
// is, while stored captions go through CaptionOf and are translated.
UTreeNode* UReportAnatomyInfoDlg::AddGroupNode(UTreeNode* p_parent, const UGUID& id, const std::string& str_text)
{
    auto it = m_mapFindGroup.find(id);
    auto* p_node = new UTreeNode(p_parent, str_text.c_str(), nullptr, false);
    // The node gets the address of the id inside the map entry, not of the parameter, which may be
    // gone after the call. The group must therefore be in the map before its node is made;
    // otherwise the node has no id and the handlers pass it over.
    p_node->SetUserData(it != m_mapFindGroup.end() ? static_cast<void*>(&it->second.m_Data.guidId) : nullptr);
    // The tree is taken over from the parent, so a root must have its tree set before anything is
    // added below it.
    if (p_parent != nullptr)
        p_node->SetTreeView(p_parent->GetTreeView());
    ApplyStudyIcon(p_node);
    return p_node;
}

// Returns null and adds nothing when the id is unknown. A group's list may name items that the
// maps do not hold, and those are simply not shown.
UTreeNode* UReportAnatomyInfoDlg::AddItemNode(UTreeNode* p_parent, const UGUID& id)
{
    auto it = m_mapFindItem.find(id);
    if (it == m_mapFindItem.end())
        return nullptr;
    auto* p_node = new UTreeNode(p_parent, Translated(it->second.m_Data.strCaption).c_str(), Style::kCommentIcon, false);
    p_node->SetIcon(Style::kCommentIcon, Style::kItemMaskColour);
    p_node->SetUserData(&it->second.m_Data.guidId);
    if (p_parent != nullptr)
        p_node->SetTreeView(p_parent->GetTreeView());
    return p_node;
}

// Groups are searched before items, and an id found in neither gives an empty text.
std::string UReportAnatomyInfoDlg::CaptionOf(const UGUID& id) const
{
    auto it_group = m_mapFindGroup.find(id);
    if (it_group != m_mapFindGroup.end())
        return Translated(it_group->second.m_Data.strCaption);
    auto it_item = m_mapFindItem.find(id);
    return it_item != m_mapFindItem.end() ? Translated(it_item->second.m_Data.strCaption) : std::string();
}

void UReportAnatomyInfoDlg::InitTrees()
{
    UTreeView* p_right = GetRightTree();
    UTreeView* p_left = GetLeftTree();
    if (p_right != nullptr)
    {
        auto* p_root = new UTreeNode(nullptr, kRootText, nullptr, false);
        p_right->SetRoot(p_root);
        // This has to come before the groups are added, as each new node copies the tree of its
        // parent.
        p_root->SetTreeView(p_right);
        if (!m_mapGroupItems.empty() && m_pTemplate != nullptr)
        {
            // The service answers with the ids of the template's groups, and their order becomes
            // the order of the right tree.
            const auto* p_groups = Answer<std::vector<UGUID>>(SendSyncMessage(
                Service::s_nObjectId, Service::MSG_GET_REPORT_FIND_ITEMS, 0, UPresetModelUtil::Address(m_pTemplate->GetId())));
            if (p_groups != nullptr)
                for (const UGUID& group_id : *p_groups)
                {
                    // A group the lists do not hold is not shown: nothing
                    // could be said about it, and OK leaves it out.
                    if (m_mapFindGroup.count(group_id) == 0)
                        continue;
                    UTreeNode* p_group = AddGroupNode(p_root, group_id, CaptionOf(group_id));
                    auto it = m_mapGroupItems.find(group_id);
                    if (it != m_mapGroupItems.end())
                        for (const UGUID& item_id : it->second)
                            AddItemNode(p_group, item_id);
                    // AddGroupNode chose the icon while the group had no children yet, so it is
                    // chosen again now.
                    ApplyStudyIcon(p_group);
                }
        }
        p_root->SetExpand(true);
        ApplyStudyIcon(p_root);
        p_right->UpdateList(nullptr);
    }
    if (p_left != nullptr)
    {
        auto* p_root = new UTreeNode(nullptr, kRootText, nullptr, false);
        p_left->SetRoot(p_root);
        p_root->SetTreeView(p_left);
        // Fills the left tree by the same path as a change of the region box. The handler does not
        // look at its message, so null will do.
        OnAppRegionChanged(nullptr);
        p_root->SetExpand(true);
        ApplyStudyIcon(p_root);
        p_left->UpdateList(nullptr);
    }
}

bool UReportAnatomyInfoDlg::OnAppRegionChanged(UChildMessage*)
{
    auto* p_combo = dynamic_cast<UComboBox*>(GetWidget(CTRL_REGION));
    // With no box or no selected row the current region stays in force.
    if (p_combo != nullptr && p_combo->GetCurSel() >= 0)
        m_nAppRegion = static_cast<int32_t>(p_combo->GetData(p_combo->GetCurSel()));
    UTreeView* p_left = GetLeftTree();
    UTreeNode* p_root = p_left != nullptr ? p_left->GetRoot() : nullptr;
    if (p_root == nullptr)
        return true;
    // The old nodes go before the new region's are added; their definitions stay in the maps, so
    // switching back shows them again.
    for (UTreeNode* p_child : p_root->ShownChildren())
        DeleteNode(p_left, p_child);
    // Standard groups first, user-defined items after them: RenameItemNodes searches from the
    // bottom and SetBtnState looks at the first node, and both count on this order.
    FillStdGroups();
    auto it = m_mapRegionCustomItems.find(m_nAppRegion);
    if (it != m_mapRegionCustomItems.end())
        for (const UGUID& item_id : it->second)
            AddItemNode(p_root, item_id);
    ApplyStudyIcon(p_root);
    p_left->UpdateList(nullptr);
    SetBtnState();
    return true;
}

void UReportAnatomyInfoDlg::FillStdGroups()
{
    UTreeNode* p_root = GetLeftTree() != nullptr ? GetLeftTree()->GetRoot() : nullptr;
    if (p_root == nullptr)
        return;
    for (UFindGroupDef* p_std : StdGroupsOf(m_nAppRegion))
    {
        // A group is shown only if both maps know it, since the caption and the item list are
        // taken from there and not from the standard definition.
        if (p_std == nullptr || m_mapFindGroup.count(p_std->GetId()) == 0)
            continue;
        auto it_items = m_mapGroupItems.find(p_std->GetId());
        if (it_items == m_mapGroupItems.end())
            continue;
        UTreeNode* p_group = AddGroupNode(p_root, p_std->GetId(), CaptionOf(p_std->GetId()));
        for (const UGUID& item_id : it_items->second)
            AddItemNode(p_group, item_id);
        // Standard groups start collapsed, unlike the roots, which InitTrees expands.
        p_group->SetExpand(false);
        ApplyStudyIcon(p_group);
    }
}

// Top level means directly below the root. On the right that is always a group; on the left it is
// a standard group or a user-defined item.
bool UReportAnatomyInfoDlg::IsTopLevel(const UTreeView* p_tree, const UTreeNode* p_node) const
{
    return p_tree != nullptr && p_node != nullptr && p_tree->GetRoot() != nullptr &&
           p_node->ParentNode() == p_tree->GetRoot();
}

void UReportAnatomyInfoDlg::DeleteNode(UTreeView* p_tree, UTreeNode* p_node)
{
    if (p_tree == nullptr || p_node == nullptr)
        return;
    // The selection is dropped while the node still exists, or the tree could go on pointing at a
    // freed node that SetBtnState would then use.
    if (p_tree->GetCurSel() == p_node)
        p_tree->SetNodeSelected(p_node, false);
    p_tree->RemoveNode(p_node);
    delete p_node;
}

// Has to be called while the node is still among its siblings, because its place there decides
// which one is next. That is why the handlers call it before DeleteNode.
void UReportAnatomyInfoDlg::SelectBelow(UTreeView* p_tree, UTreeNode* p_node, bool b_wrap)
{
    UTreeNode* p_parent = p_node != nullptr ? p_node->ParentNode() : nullptr;
    if (p_parent == nullptr)
        return;
    const std::vector<UTreeNode*> vec_siblings = p_parent->ShownChildren();
    auto it = std::find(vec_siblings.begin(), vec_siblings.end(), p_node);
    if (it == vec_siblings.end())
        return;
    // With siblings A, B and C, B leads to C. From C the selection wraps to A if b_wrap is set and
    // stays put if not. An only child would wrap to itself, which the next test rules out.
    UTreeNode* p_next = it + 1 != vec_siblings.end() ? *(it + 1) : (b_wrap ? vec_siblings.front() : nullptr);
    if (p_next != nullptr && p_next != p_node)
    {
        p_tree->SetNodeSelected(p_next, true);
        p_tree->SetTreeNodeVisible(p_next);
    }
}

void UReportAnatomyInfoDlg::SetBtnState()
{
    UTreeView* p_left = GetLeftTree();
    UTreeView* p_right = GetRightTree();
    UTreeNode* p_l = p_left != nullptr ? p_left->GetCurSel() : nullptr;
    UTreeNode* p_r = p_right != nullptr ? p_right->GetCurSel() : nullptr;
    UTreeNode* p_left_root = p_left != nullptr ? p_left->GetRoot() : nullptr;
    UTreeNode* p_right_root = p_right != nullptr ? p_right->GetRoot() : nullptr;
    // The root can be selected as well, but it is neither a group nor an item, so it counts as no
    // selection.
    const bool b_r = p_r != nullptr && p_r != p_right_root;
    auto enable = [this](Ctrl e_ctrl, bool b_on) {
        if (UWidget* p_widget = GetWidget(e_ctrl))
            p_widget->SetEnable(b_on);
    };
    enable(CTRL_ALL_LEFT, p_right_root != nullptr && p_right_root->HasChildren());
    bool b_all_right = false;
    if (p_left_root != nullptr && p_left_root->HasChildren())
    {
        // Copying all concerns standard groups only. They come first in the left tree, so a first
        // node without children, such as a user-defined item, turns the button off.
        const std::vector<UTreeNode*> vec_top = p_left_root->ShownChildren();
        b_all_right = !vec_top.empty() && vec_top.front()->HasChildren();
    }
    enable(CTRL_ALL_RIGHT, b_all_right);
    // A group can be copied with nothing selected on the right, but an item needs a group there to
    // go into. With an item on the left and only the root on the right the button stays off.
    enable(CTRL_RIGHT, p_l != nullptr && p_l != p_left_root && (p_l->HasChildren() || b_r));
    enable(CTRL_LEFT, b_r);
    enable(CTRL_PROPERTY, b_r);
    // A childless node at the top level is normally a user-defined item. A standard group shown
    // without items passes too, so the edit and delete handlers also look the id up in the item
    // map.
    const bool b_left_item = IsTopLevel(p_left, p_l) && !p_l->HasChildren();
    enable(CTRL_EDIT, b_left_item);
    enable(CTRL_DELETE, b_left_item);
    bool b_up = false;
    bool b_down = false;
    if (b_r && p_r->ParentNode() != nullptr)
    {
        // Moving works among siblings only: the first one cannot go up, the last one cannot go
        // down, and an only child can do neither.
        const std::vector<UTreeNode*> vec_siblings = p_r->ParentNode()->ShownChildren();
        b_up = !vec_siblings.empty() && vec_siblings.front() != p_r;
        b_down = !vec_siblings.empty() && vec_siblings.back() != p_r;
    }
    enable(CTRL_MOVE_UP, b_up);
    enable(CTRL_MOVE_DOWN, b_down);
}

// ---- copying and removing ----------------------------------------------------

void UReportAnatomyInfoDlg::AddItemToGroup(UTreeNode* p_group, const UGUID& item_id)
{
    const UGUID* p_group_id = IdOf(p_group);
    if (p_group_id == nullptr)
        return;
    // Nothing is checked for duplicates here; OnBtnRight does that before the call. The list is
    // what OK saves, and the node below is only its display.
    m_mapGroupItems[*p_group_id].push_back(item_id);
    UTreeNode* p_node = AddItemNode(p_group, item_id);
    // The group is opened before the new item is selected and scrolled to, as it could not be seen
    // in a collapsed one.
    p_group->SetExpand(true);
    ApplyStudyIcon(p_group);
    if (p_node != nullptr)
    {
        GetRightTree()->SetNodeSelected(p_node, true);
        GetRightTree()->SetTreeNodeVisible(p_node);
    }
}

// The copy gets an id, a caption and an item list of its own, so renaming it or removing items
// from it leaves the standard group alone. The right tree needs a root, and group_id must be in
// both maps, because the index operator would add empty entries for an unknown id.
UTreeNode* UReportAnatomyInfoDlg::CopyGroup(const UGUID& group_id)
{
    UMeasFindGroupDef group;
    group.m_Data.guidId = UGUID();
    group.m_Data.strCaption = m_mapFindGroup[group_id].m_Data.strCaption;
    group.m_Data.nRegion = m_nAppRegion;
    // This id is the key in both maps, so it has to differ from every id already in use.
    const UGUID new_id = group.m_Data.guidId;
    m_mapFindGroup[new_id] = group;
    UTreeNode* p_node = AddGroupNode(GetRightTree()->GetRoot(), new_id, CaptionOf(new_id));
    // The items are shared with the standard group, not copied.
    const std::vector<UGUID> vec_items = m_mapGroupItems[group_id];
    // The loop runs over a copy of the list, since adding the entry for new_id changes the same
    // map. Ids without a known item are left behind.
    for (const UGUID& item_id : vec_items)
        if (m_mapFindItem.count(item_id) != 0)
        {
            m_mapGroupItems[new_id].push_back(item_id);
            AddItemNode(p_node, item_id);
        }
    ApplyStudyIcon(p_node);
    return p_node;
}

// Copies the selection on the left to the right, in one of three ways: an item of a standard
// group, a whole standard group, or a user-defined item. A copy that is refused returns early and
// so does not mark the dialog as modified.
bool UReportAnatomyInfoDlg::OnBtnRight(UChildMessage*)
{
    UTreeView* p_left = GetLeftTree();
    UTreeView* p_right = GetRightTree();
    if (p_left == nullptr || p_right == nullptr || p_right->GetRoot() == nullptr)
        return false;
    UTreeNode* p_l = p_left->GetCurSel();
    if (p_l == nullptr || p_l == p_left->GetRoot() || p_l->ParentNode() == nullptr || IdOf(p_l) == nullptr)
        return false;
    UTreeNode* p_r = p_right->GetCurSel();
    const bool b_r = p_r != nullptr && p_r != p_right->GetRoot();
    // A selected group is the target itself; with an item selected, the target is the group that
    // holds it.
    UTreeNode* p_target = b_r ? (IsTopLevel(p_right, p_r) ? p_r : p_r->ParentNode()) : nullptr;
    const UGUID l_id = *IdOf(p_l);

    if (!IsTopLevel(p_left, p_l))
    {
        // An item of a standard group.
        if (!b_r || m_mapFindItem.count(l_id) == 0)
            return false;
        // Captions are compared here rather than ids, so a group that already holds an item of the
        // same name under another id refuses this one too.
        const std::string str_caption = CaptionOf(l_id);
        const std::vector<UGUID>& vec_target = m_mapGroupItems[*IdOf(p_target)];
        if (std::any_of(vec_target.begin(), vec_target.end(),
                        [&](const UGUID& id) { return m_mapFindItem.count(id) != 0 && CaptionOf(id) == str_caption; }))
            return false;
        AddItemToGroup(p_target, l_id);
        SelectBelow(p_left, p_l, false);
    }
    else if (p_l->HasChildren() || m_mapFindItem.count(l_id) == 0)
    {
        // A standard group (one shown without items counts as a group too).
        const std::string str_text = p_l->GetText();
        // Two groups with the same text are not wanted on the right. A copy has another id than
        // its original, so only the text can show that the group is already there.
        for (UTreeNode* p_top : p_right->GetRoot()->ShownChildren())
            if (str_text == p_top->GetText())
                return false;
        // CopyGroup reads both maps with the index operator, which is why both entries must exist
        // before it is called.
        if (m_mapFindGroup.count(l_id) == 0 || m_mapGroupItems.count(l_id) == 0)
            return false;
        UTreeNode* p_new = CopyGroup(l_id);
        p_right->SetNodeSelected(p_new, true);
        p_right->SetTreeNodeVisible(p_new);
        // Wrapping around lets repeated presses go through the groups one after another and return
        // to the top after the last.
        SelectBelow(p_left, p_l, true);
    }
    else
    {
        // A user-defined item.
        if (!b_r)
            return true;
        const std::vector<UGUID>& vec_target = m_mapGroupItems[*IdOf(p_target)];
        // User-defined items are compared by id. One that is already in the group is no error: the
        // handler returns true and changes nothing.
        if (std::find(vec_target.begin(), vec_target.end(), l_id) != vec_target.end())
            return true;
        AddItemToGroup(p_target, l_id);
        SelectBelow(p_left, p_l, false);
    }
    ApplyStudyIcon(p_right->GetRoot());
    p_right->UpdateList(nullptr);
    SetBtnState();
    m_bModified = true;
    return true;
}

// Copies the standard groups of the shown region; user-defined items are not touched and need no
// group selected on the right.
bool UReportAnatomyInfoDlg::OnBtnAllRight(UChildMessage*)
{
    UTreeView* p_right = GetRightTree();
    if (p_right == nullptr || p_right->GetRoot() == nullptr)
        return false;
    const std::vector<UFindGroupDef*> vec_std = StdGroupsOf(m_nAppRegion);
    if (vec_std.empty())
        return false;
    for (UFindGroupDef* p_std : vec_std)
    {
        if (p_std == nullptr || m_mapFindGroup.count(p_std->GetId()) == 0 || m_mapGroupItems.count(p_std->GetId()) == 0)
            continue;
        const std::string str_caption = CaptionOf(p_std->GetId());
        bool b_shown = false;
        // The same rule as for a single group: one whose caption is already shown on the right is
        // left out, so a second press adds no doubles.
        for (UTreeNode* p_top : p_right->GetRoot()->ShownChildren())
            b_shown = b_shown || str_caption == p_top->GetText();
        if (!b_shown)
            CopyGroup(p_std->GetId());
    }
    ApplyStudyIcon(p_right->GetRoot());
    p_right->UpdateList(nullptr);
    SetBtnState();
    m_bModified = true;
    return true;
}

// Takes the selected group or item off the right. A group loses its definition and its list,
// whereas an item only leaves the list of its group and keeps its definition, as other groups may
// share it.
bool UReportAnatomyInfoDlg::OnBtnLeft(UChildMessage*)
{
    UTreeView* p_right = GetRightTree();
    UTreeNode* p_r = p_right != nullptr ? p_right->GetCurSel() : nullptr;
    if (p_r == nullptr || p_r == p_right->GetRoot() || IdOf(p_r) == nullptr)
        return true;
    // Copied because, for a group, the node's own id lies in the map entry that is erased below.
    const UGUID r_id = *IdOf(p_r);
    std::vector<UGUID> vec_removed;
    UTreeNode* p_parent = p_r->ParentNode();
    if (IsTopLevel(p_right, p_r))
    {
        auto it = m_mapGroupItems.find(r_id);
        if (it != m_mapGroupItems.end())
        {
            // The item ids are kept aside before the list is erased, since RestoreStdValues needs
            // them afterwards.
            vec_removed = it->second;
            m_mapGroupItems.erase(it);
        }
        m_mapFindGroup.erase(r_id);
    }
    else if (const UGUID* p_group_id = IdOf(p_parent))
    {
        vec_removed.push_back(r_id);
        std::vector<UGUID>& vec_items = m_mapGroupItems[*p_group_id];
        auto it = std::find(vec_items.begin(), vec_items.end(), r_id);
        if (it != vec_items.end())
            vec_items.erase(it);
    }
    const std::vector<UTreeNode*> vec_siblings = p_parent->ShownChildren();
    // With no sibling left the selection moves up to the parent: to the group after its last item,
    // to the root after the last group.
    if (vec_siblings.size() == 1)
        p_right->SetNodeSelected(p_parent, true);
    else
        SelectBelow(p_right, p_r, true);
    DeleteNode(p_right, p_r);
    ApplyStudyIcon(p_parent);
    // Must follow the changes to the lists above, because it counts the groups that still hold
    // each item.
    RestoreStdValues(vec_removed);
    ApplyStudyIcon(p_right->GetRoot());
    p_right->UpdateList(nullptr);
    SetBtnState();
    m_bModified = true;
    return true;
}

bool UReportAnatomyInfoDlg::OnBtnAllLeft(UChildMessage*)
{
    UTreeView* p_right = GetRightTree();
    if (p_right == nullptr || p_right->GetRoot() == nullptr)
        return true;
    std::vector<UGUID> vec_removed;
    // The first pass clears the maps, and only then are values restored and nodes deleted.
    // Restoring inside this loop would still count groups that are about to go.
    for (UTreeNode* p_top : p_right->GetRoot()->ShownChildren())
    {
        const UGUID* p_id = IdOf(p_top);
        if (p_id == nullptr)
            continue;
        // The id is copied, as p_id points into the group entry erased at the end of this pass.
        const UGUID id = *p_id;
        auto it = m_mapGroupItems.find(id);
        if (it != m_mapGroupItems.end())
        {
            vec_removed.insert(vec_removed.end(), it->second.begin(), it->second.end());
            m_mapGroupItems.erase(it);
        }
        m_mapFindGroup.erase(id);
    }
    RestoreStdValues(vec_removed);
    for (UTreeNode* p_top : p_right->GetRoot()->ShownChildren())
        DeleteNode(p_right, p_top);
    p_right->UpdateList(nullptr);
    ApplyStudyIcon(p_right->GetRoot());
    SetBtnState();
    m_bModified = true;
    return true;
}

// Items are shared between groups, so a changed value is seen wherever the item is used. This puts
// the standard values back once a removed item is left in just one group. User-defined items have
// no standard values and are skipped.
void UReportAnatomyInfoDlg::RestoreStdValues(const std::vector<UGUID>& vec_ids)
{
    UMeasZuvavirAccessor* p_accessor = UMeasZuvavirAccessorMng::Instance()->GetAccessor();
    for (const UGUID& id : vec_ids)
    {
        auto it = m_mapFindItem.find(id);
        if (it == m_mapFindItem.end() || !IsStandard(it->second))
            continue;
        // Counts over all groups, including those not shown for this template. Say a standard
        // group and two copies hold an item: after it leaves the first copy the count is 2 and the
        // value stays; after it leaves the second the count is 1 and the standard values return.
        const auto n_holders = std::count_if(m_mapGroupItems.begin(), m_mapGroupItems.end(), [&](const auto& entry) {
            return std::find(entry.second.begin(), entry.second.end(), id) != entry.second.end();
        });
        if (n_holders != 1 || p_accessor == nullptr)
            continue;
        UBaseFindItemDef* p_def = p_accessor->GetFindDefByGuid(id);
        // The accessor returns the base type, so the kind is checked before the cast.
        if (p_def != nullptr && p_def->IsFindItem())
            it->second.m_Data.strValue = JoinedValues(static_cast<UFindItemDef*>(p_def)->GetValues());
    }
}

// ---- order ---------------------------------------------------------------------

void UReportAnatomyInfoDlg::MoveNodeUp(UTreeNode* p_node)
{
    UTreeView* p_right = GetRightTree();
    if (p_right == nullptr || p_node == nullptr || p_node == p_right->GetRoot() || p_node->ParentNode() == nullptr)
        return;
    // The first node among its siblings has none above it, and then neither the order nor the
    // modified mark changes.
    UTreeNode* p_above = Style::SiblingAbove(p_node);
    if (p_above == nullptr)
        return;
    Style::SwapWithAbove(p_right, p_node, p_above);
    // The order of items is saved from the group's list, so the list must follow the tree. Groups
    // need no such step, because SaveAnatomyInfo reads their order from the tree itself.
    if (!IsTopLevel(p_right, p_node))
        if (const UGUID* p_group_id = IdOf(p_node->ParentNode()); p_group_id != nullptr && IdOf(p_node) != nullptr)
        {
            std::vector<UGUID>& vec_items = m_mapGroupItems[*p_group_id];
            // Starts at 1 because the first entry has nothing above it to swap with. Moving c in
            // a, b, c finds it at 2 and gives a, c, b.
            for (size_t i = 1; i < vec_items.size(); ++i)
                if (vec_items[i] == *IdOf(p_node))
                {
                    std::swap(vec_items[i], vec_items[i - 1]);
                    break;
                }
        }
    m_bModified = true;
}

bool UReportAnatomyInfoDlg::OnBtnMoveUp(UChildMessage*)
{
    if (GetRightTree() != nullptr)
        MoveNodeUp(GetRightTree()->GetCurSel());
    SetBtnState();
    return true;
}

// Moving a node down is done by moving the one below it up. With A, B, C and A selected, B goes up
// and the result is B, A, C. The last node has none below and stays.
bool UReportAnatomyInfoDlg::OnBtnMoveDown(UChildMessage*)
{
    UTreeView* p_right = GetRightTree();
    UTreeNode* p_r = p_right != nullptr ? p_right->GetCurSel() : nullptr;
    if (p_r != nullptr && p_r->ParentNode() != nullptr)
    {
        const std::vector<UTreeNode*> vec_siblings = p_r->ParentNode()->ShownChildren();
        auto it = std::find(vec_siblings.begin(), vec_siblings.end(), p_r);
        if (it != vec_siblings.end() && it + 1 != vec_siblings.end())
            MoveNodeUp(*(it + 1));
    }
    SetBtnState();
    return true;
}

// ---- groups and items ------------------------------------------------------------

void UReportAnatomyInfoDlg::CenterOver(UBaseDialog* p_dlg) const
{
    // Half the difference in width is added to the left edge. A dialog 300 wide over one 500 wide
    // at 100 lands at 100 + 200 / 2 = 200; a wider one would start further left than this dialog.
    const short n_x = static_cast<short>(GetBoundRect().Left() + (GetWidth() - p_dlg->GetWidth()) / 2);
    const short n_y = static_cast<short>(GetBoundRect().Top() + (GetHeight() - p_dlg->GetHeight()) / 2);
    p_dlg->SetPosi(n_x, n_y);
}

bool UReportAnatomyInfoDlg::OnBtnAddGroup(UChildMessage*)
{
    UTreeView* p_right = GetRightTree();
    if (p_right == nullptr || p_right->GetRoot() == nullptr)
        return true;
    std::vector<std::string> vec_names;
    // The names now shown on the right are passed to the input dialog as those in use.
    for (UTreeNode* p_top : p_right->GetRoot()->ShownChildren())
        vec_names.emplace_back(p_top->GetText());
    UStudyNameInputDlg dlg(this, kNameDlgX, kNameDlgY);
    dlg.SetLabel(Translated("Please input study name!").c_str());
    dlg.SetNamesInUse(&vec_names);
    if (dlg.DoModal() == RTN_ID_OK)
    {
        UMeasFindGroupDef group;
        group.m_Data.guidId = UGUID();
        group.m_Data.nRegion = -1;
        group.m_Data.strCaption = dlg.GetString() != nullptr ? dlg.GetString() : "";
        const UGUID id = group.m_Data.guidId;
        m_mapFindGroup[id] = group;
        // The index operator is used for its side effect: it makes an empty list, so that the new
        // group is sent on OK even if no item is ever added.
        m_mapGroupItems[id];
        // The name is shown as typed, without passing through the translation.
        UTreeNode* p_node = AddGroupNode(p_right->GetRoot(), id, group.m_Data.strCaption);
        p_node->SetExpand(true);
        ApplyStudyIcon(p_node);
        p_right->SetNodeSelected(p_node, true);
        p_right->SetTreeNodeVisible(p_node);
        ApplyStudyIcon(p_right->GetRoot());
        p_right->UpdateList(nullptr);
        m_bModified = true;
    }
    SetBtnState();
    return true;
}

// Names are left out by text and not by id, so an item being edited does not collide with its own
// current caption. All captions are translated first, since the user sees them that way.
void UReportAnatomyInfoDlg::GetOtherItemNames(std::vector<std::string>& vec_names, const std::string& str_text) const
{
    vec_names.clear();
    for (const auto& [id, item] : m_mapFindItem)
    {
        std::string str_caption = Translated(item.m_Data.strCaption);
        if (str_caption != str_text)
            vec_names.push_back(std::move(str_caption));
    }
}

bool UReportAnatomyInfoDlg::OnBtnAddItem(UChildMessage*)
{
    UMeasFindItemDef item;
    item.m_Data.guidId = UGUID();
    item.m_Data.nRegion = m_nAppRegion;
    std::vector<std::string> vec_names;
    GetOtherItemNames(vec_names, Translated(item.m_Data.strCaption));
    // The dialog works on a local item that enters the maps only after OK, so nothing has to be
    // undone on Cancel.
    UAnatomyInfoItemConfigDlg dlg(this, 0, 0, &item, &vec_names);
    CenterOver(&dlg);
    dlg.SetTitle(Translated("New").c_str());
    UTreeView* p_left = GetLeftTree();
    if (dlg.DoModal() == RTN_ID_OK)
    {
        const UGUID id = item.m_Data.guidId;
        m_mapFindItem[id] = item;
        // Without this entry the item would vanish from the left tree at the next change of
        // region, as the tree is rebuilt from these lists.
        m_mapRegionCustomItems[m_nAppRegion].push_back(id);
        if (p_left != nullptr && p_left->GetRoot() != nullptr)
            if (UTreeNode* p_node = AddItemNode(p_left->GetRoot(), id))
            {
                p_left->SetNodeSelected(p_node, true);
                p_left->SetTreeNodeVisible(p_node);
            }
        m_bModified = true;
    }
    if (p_left != nullptr)
        p_left->UpdateList(nullptr);
    SetBtnState();
    return true;
}

// The new caption must already be in the map, since the text is read from there. b_left_tree is
// false when the caller sets the text of the left node itself, as OnBtnEditNode does.
void UReportAnatomyInfoDlg::RenameItemNodes(const UGUID& id, bool b_left_tree)
{
    const std::string str_caption = CaptionOf(id);
    if (UTreeView* p_right = GetRightTree(); p_right != nullptr && p_right->GetRoot() != nullptr)
    {
        for (UTreeNode* p_group : p_right->GetRoot()->ShownChildren())
            for (UTreeNode* p_item : p_group->ShownChildren())
                if (IdOf(p_item) != nullptr && *IdOf(p_item) == id)
                {
                    p_item->SetText(str_caption.c_str());
                    // A group holds an item once at most by way of OnBtnRight, so the search goes
                    // on with the next group after the first match.
                    break;
                }
        p_right->UpdateList(nullptr);
    }
    UTreeView* p_left = GetLeftTree();
    if (!b_left_tree || p_left == nullptr || p_left->GetRoot() == nullptr)
        return;
    // The user-defined items follow the standard groups at the bottom.
    const std::vector<UTreeNode*> vec_top = p_left->GetRoot()->ShownChildren();
    // Goes from the bottom up and ends at the first node with children. With a filled group
    // followed by items a and b it looks at b, then a, and stops at the group.
    for (auto it = vec_top.rbegin(); it != vec_top.rend() && !(*it)->HasChildren(); ++it)
        if (IdOf(*it) != nullptr && *IdOf(*it) == id)
        {
            (*it)->SetText(str_caption.c_str());
            break;
        }
    p_left->UpdateList(nullptr);
}

bool UReportAnatomyInfoDlg::OnBtnEditNode(UChildMessage*)
{
    UTreeView* p_left = GetLeftTree();
    UTreeNode* p_l = p_left != nullptr ? p_left->GetCurSel() : nullptr;
    if (p_l == nullptr || !IsTopLevel(p_left, p_l) || p_l->HasChildren() || IdOf(p_l) == nullptr)
        return true;
    auto it = m_mapFindItem.find(*IdOf(p_l));
    if (it == m_mapFindItem.end())
        return true;
    const std::string str_old = Translated(it->second.m_Data.strCaption);
    std::vector<std::string> vec_names;
    GetOtherItemNames(vec_names, str_old);
    // The dialog receives the map entry itself, not a copy, so the new data is read back from the
    // entry after OK.
    UAnatomyInfoItemConfigDlg dlg(this, kEditDlgX, kEditDlgY, &it->second, &vec_names);
    CenterOver(&dlg);
    dlg.SetTitle(Translated("Edit").c_str());
    if (dlg.DoModal() == RTN_ID_OK)
    {
        const std::string str_new = Translated(it->second.m_Data.strCaption);
        // The item's nodes on the right are found and renamed separately; the selected node on the
        // left gets its text below in any case.
        if (str_new != str_old)
            RenameItemNodes(it->first, false);
        p_l->SetText(str_new.c_str());
        p_left->UpdateList(nullptr);
        if (dlg.IsModified())
            m_bModified = true;
    }
    SetBtnState();
    return true;
}

// Deletes a user-defined item everywhere: from its region's list, from every group, from both
// trees and at last from the item map.
bool UReportAnatomyInfoDlg::OnBtnDeleteNode(UChildMessage*)
{
    UTreeView* p_left = GetLeftTree();
    UTreeNode* p_l = p_left != nullptr ? p_left->GetCurSel() : nullptr;
    if (p_l == nullptr || !IsTopLevel(p_left, p_l) || p_l->HasChildren() || IdOf(p_l) == nullptr)
        return true;
    // A copy, because the node and its map entry are both gone before the handler ends.
    const UGUID id = *IdOf(p_l);
    // Only items: a group shown without items is not deleted here.
    if (m_mapFindItem.count(id) == 0)
        return true;
    std::vector<UGUID>& vec_custom = m_mapRegionCustomItems[m_nAppRegion];
    if (auto it = std::find(vec_custom.begin(), vec_custom.end(), id); it != vec_custom.end())
        vec_custom.erase(it);
    // This covers the groups of other templates too, which would otherwise keep the id of an item
    // that no longer exists.
    for (auto& [group_id, vec_items] : m_mapGroupItems)
        vec_items.erase(std::remove(vec_items.begin(), vec_items.end(), id), vec_items.end());
    if (UTreeView* p_right = GetRightTree(); p_right != nullptr && p_right->GetRoot() != nullptr)
    {
        for (UTreeNode* p_group : p_right->GetRoot()->ShownChildren())
            for (UTreeNode* p_item : p_group->ShownChildren())
                if (IdOf(p_item) != nullptr && *IdOf(p_item) == id)
                {
                    DeleteNode(p_right, p_item);
                    ApplyStudyIcon(p_group);
                    // Leaving the loop at once matters, as the node just deleted is part of the
                    // list being walked.
                    break;
                }
        p_right->UpdateList(nullptr);
    }
    SelectBelow(p_left, p_l, false);
    DeleteNode(p_left, p_l);
    p_left->UpdateList(nullptr);
    // The definition goes last: until their nodes are deleted, both trees hold pointers to the id
    // inside this entry, and the search on the right reads them.
    m_mapFindItem.erase(id);
    m_bModified = true;
    SetBtnState();
    return true;
}

// Edits what is selected on the right: a group only gets a new name, while an item opens in the
// full item dialog.
bool UReportAnatomyInfoDlg::OnBtnProperty(UChildMessage*)
{
    UTreeView* p_right = GetRightTree();
    UTreeNode* p_r = p_right != nullptr ? p_right->GetCurSel() : nullptr;
    if (p_r == nullptr || p_r == p_right->GetRoot() || IdOf(p_r) == nullptr)
        return true;
    const UGUID id = *IdOf(p_r);
    if (IsTopLevel(p_right, p_r))
    {
        auto it_group = m_mapFindGroup.find(id);
        if (it_group != m_mapFindGroup.end())
        {
            std::vector<std::string> vec_names;
            // The names in use come from the maps and not from the tree, so groups that are not
            // shown here count as well. The group being renamed is left out by its id.
            for (const auto& [group_id, vec_items] : m_mapGroupItems)
                if (group_id != id && m_mapFindGroup.count(group_id) != 0)
                    vec_names.push_back(CaptionOf(group_id));
            const std::string str_old = Translated(it_group->second.m_Data.strCaption);
            UStudyNameInputDlg dlg(this, kNameDlgX, kNameDlgY);
            dlg.SetLabel(Translated("Please input study name!").c_str());
            dlg.SetNamesInUse(&vec_names);
            dlg.SetString(str_old.c_str());
            if (dlg.DoModal() == RTN_ID_OK)
            {
                const std::string str_new = dlg.GetString() != nullptr ? dlg.GetString() : "";
                // Confirming the old name changes nothing and does not mark the dialog as
                // modified.
                if (str_new != str_old)
                {
                    it_group->second.m_Data.strCaption = str_new;
                    p_r->SetText(str_new.c_str());
                    p_right->UpdateList(nullptr);
                    m_bModified = true;
                }
            }
        }
    }
    else if (auto it = m_mapFindItem.find(id); it != m_mapFindItem.end())
    {
        const std::string str_old = Translated(it->second.m_Data.strCaption);
        std::vector<std::string> vec_names;
        GetOtherItemNames(vec_names, str_old);
        // The shared definition is edited in place, so new values apply in every group that holds
        // this item.
        UAnatomyInfoItemConfigDlg dlg(this, 0, 0, &it->second, &vec_names);
        CenterOver(&dlg);
        dlg.SetTitle(Translated("Property").c_str());
        if (dlg.DoModal() == RTN_ID_OK)
        {
            const std::string str_new = Translated(it->second.m_Data.strCaption);
            // A renamed user-defined item is updated in both trees. For a standard item only the
            // selected node gets its new text, right below.
            if (!IsStandard(it->second) && str_new != str_old)
                RenameItemNodes(id, true);
            p_r->SetText(str_new.c_str());
            p_right->UpdateList(nullptr);
            if (dlg.IsModified())
                m_bModified = true;
        }
    }
    SetBtnState();
    return true;
}

// ---- ending ----------------------------------------------------------------------

void UReportAnatomyInfoDlg::SaveAnatomyInfo()
{
    // The order of the groups exists only in the tree, so their ids are collected from top to
    // bottom.
    std::vector<UGUID> vec_groups;
    if (UTreeView* p_right = GetRightTree(); p_right != nullptr && p_right->GetRoot() != nullptr)
        for (UTreeNode* p_top : p_right->GetRoot()->ShownChildren())
            if (IdOf(p_top) != nullptr)
                vec_groups.push_back(*IdOf(p_top));
    const std::string str_template = m_pTemplate != nullptr ? m_pTemplate->GetId() : "";
    // The struct holds only pointers to local data, which is enough because the message is sent
    // synchronously.
    Service::TemplateFindItems template_groups{&str_template, &vec_groups};
    SendSyncMessage(Service::s_nObjectId, Service::MSG_SET_REPORT_FIND_ITEMS, 0,
                    UPresetModelUtil::Address(&template_groups));
    // The item lists of all groups are sent, not just those of this template, since deleting an
    // item may have changed any of them.
    for (const auto& [group_id, vec_items] : m_mapGroupItems)
    {
        Service::GroupItems group_items{&group_id, &vec_items};
        SendSyncMessage(Service::s_nObjectId, Service::MSG_SET_GROUP_ITEMS, 0, UPresetModelUtil::Address(&group_items));
    }
    // The complete lists go to the service, including the standard definitions merged in at the
    // start. Removed groups and items are no longer in the maps and so are missing from what is
    // sent. The items per region are not sent; LoadAnatomyData works them out again from the
    // items.
    std::vector<UMeasFindGroupDef> vec_all_groups;
    for (const auto& [id, group] : m_mapFindGroup)
        vec_all_groups.push_back(group);
    std::vector<UMeasFindItemDef> vec_all_items;
    for (const auto& [id, item] : m_mapFindItem)
        vec_all_items.push_back(item);
    Service::FindLists lists{&vec_all_groups, &vec_all_items};
    SendSyncMessage(Service::s_nObjectId, Service::MSG_SET_FIND_LISTS, 0, UPresetModelUtil::Address(&lists));
}

// Saving comes before OnOK, while the trees that give the order of the groups are still filled.
bool UReportAnatomyInfoDlg::OnBtnOK(UChildMessage*)
{
    SaveAnatomyInfo();
    OnOK();
    return true;
}

// The maps are copies, so dropping them with the dialog is all that is needed to discard the
// changes.
bool UReportAnatomyInfoDlg::OnBtnCancel(UChildMessage*)
{
    OnCancel();
    return true;
}

bool UReportAnatomyInfoDlg::OnTreeSelChanged(UChildMessage* p_msg)
{
    if (p_msg == nullptr)
    {
        UException::Assert("c_msg != NULL", "", __FILE__, __LINE__);
        return false;
    }
    // Other messages are reported as not handled and leave the buttons alone.
    if (p_msg->Message != kMsgNodeSelected)
        return false;
    SetBtnState();
    return true;
}

bool UReportAnatomyInfoDlg::OnTreeNodeExpanded(UChildMessage* p_msg)
{
    if (p_msg == nullptr)
    {
        UException::Assert("c_msg != NULL", "", __FILE__, __LINE__);
        return false;
    }
    if (p_msg->Message != kMsgNodeExpanded)
        return false;
    UTreeView* p_tree = nullptr;
    // One handler serves both trees, and the child id in the message tells which of them sent it.
    for (UTreeView* p_candidate : {GetLeftTree(), GetRightTree()})
        if (p_candidate != nullptr && p_candidate->GetId() == p_msg->ChildId)
            p_tree = p_candidate;
    UTreeNode* p_node = p_tree != nullptr ? p_tree->GetCurSel() : nullptr;
    if (p_node == nullptr || !p_node->HasChildren())
        return false;
    // Expanding or collapsing changes which icon is right, so it is chosen anew for the selected
    // node of that tree.
    ApplyStudyIcon(p_node);
    return true;
}
