/*
 * Lets the user edit one report template in a modal dialog, working on a copy of the template and
 * on a separate report study registered with the definition manager. The constructor makes both,
 * binds the widgets through the view hook and fills them; from then on the handlers change the
 * copy, the study tree and the change flags. One region index, kept as a row number, serves both
 * region combos, the list of items on offer and the analysis options. OK checks the name and
 * writes the remaining widget values into the copy, while Cancel takes the working study out of
 * the definition manager again. A widget is looked up by control and cast at the point of use, so
 * handlers test for null before touching it.
 */
#include "UReportTemplateEditDlg.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UEditText.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UFsObj.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasConfig.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasGUIDGenerator.h"
#include "UMeasIdGenerator.h"
#include "UMeasOptionManager.h"
#include "UMeasPackDefEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasPresetReportTreeView.h"
#include "UMeasPresetTreeStyle.h"
#include "UMeasStudyDBService.h"
#include "UPathTool.h"
#include "UPresetModelUtil.h"
#include "UReportItemInfo.h"
#include "UReportTemplate.h"
#include "USelectionPromptManager.h"
#include "USpeCharOutVerifier.h"
#include "UStrConvertor.h"
#include "UStudyNameInputDlg.h"
#include "UTreeNode.h"
#include "UTreeView.h"
#include "UWidget.h"

#include <set>

UMeasPresetPageTools::ViewCreator UReportTemplateEditDlg::m_pViewCreator = nullptr;

namespace
{
using Kind = UReportItemInfo::RptItemType;
using Style = UMeasPresetTreeStyle;

// The size the dialog is made with; its form gives it its final size.
constexpr short kDefaultWidth = 1680;
constexpr short kDefaultHeight = 1020;
// Taken off the list's viewport width to size its one column: a viewport of 400 gives a column of
// 370.
constexpr int kListInset = 30;
// The region whose templates offer the breast option; other regions offer the obstetrical and
// vascular ones instead.
constexpr int32_t kSmpRegion = 3;
constexpr int32_t kCustomOpPackId = 1000000;
constexpr int kNodeMeasOpCustom = 33;
constexpr int kNodeCalcOpCustom = 41;
constexpr int kNodeItemCustomCalc = 23;
// First and last node type accepted as an item below a custom calculation operation, both ends
// included. The custom calculation type 23 lies inside this range too.
constexpr int kNodeItemFirst = 20;
constexpr int kNodeItemLast = 27;
constexpr int kNodePackStd = 1;
constexpr int kNodePackCustom = 2;
// First and last node type CloneCustomReportStudy accepts as a report study, both ends included.
constexpr int kNodeRptStudyFirst = 60;
constexpr int kNodeRptStudyLast = 62;
// Characters a template name may not hold: they have meanings in paths
// and in the report files.
constexpr const char* kRefusedNameChars = "/\\[]*=?\",;><+|:";
constexpr const char* kPresetPathKey = "PRESET_CURRENT_PATH";

// One row of the item type combo. The text is translated for display and the mask is stored as the
// row's data, where InitSelectingList reads it back.
struct ItemTypeEntry
{
    const char* szText;
    int32_t nMask;
};
// The masks are bits, so "All" is 1 + 2 + 4 = 7. A new kind needs its own bit, and also a place in
// the list of single masks that InitSelectingList walks for combined values.
constexpr ItemTypeEntry kItemTypes[] = {{"Measurement", 1}, {"Calculate", 2}, {"Study", 4}, {"All", 7}};
// The position carries the value: row 0 means one image per row. InitDialog subtracts 1 to select
// a row and OnImageLayoutChanged adds 1 to store it, so the order must not change.
constexpr const char* kImageLayouts[] = {"1/Row", "2/Row", "3/Row", "4/Row"};

// NLSTranslate takes a non-const pointer, hence the cast. The result is held in a string of its
// own, which lets InitDialog pass a writable title to the list header.
std::string Translated(const char* sz_text) { return NLSTranslate(const_cast<char*>(sz_text)); }
// True when at least one of the given bits is set, not when all are; or-ed kinds therefore mean
// "any of these".
bool Has(int32_t n_kind, int32_t n_bits) { return (n_kind & n_bits) != 0; }
// Two separate tests because both bits are required; one call with the bits or-ed together would
// also accept a standard study.
bool IsCustomStudyKind(int32_t n_kind) { return Has(n_kind, Kind::RPT_ITEM_STUDY) && Has(n_kind, Kind::RPT_ITEM_CUSTOM); }

UMeasDefManagerEx* Defs() { return UMeasDefManagerEx::GetInstance(); }

// Report studies of ordinary templates are drawn from the package
// namespace; an id a stored node holds already is passed over.
int32_t NewReportStudyId() { return UPresetModelUtil::NewUnusedDefinitionId(UMeasIdGenerator::ID_NS_PACK); }

// Creates a report study and registers it with the definition manager. The result is either a
// registered study or null, so callers never hold one that the manager does not know. A negative
// id or a missing manager or graph is turned down before anything is allocated.
UMeasRptStudyDefCustom* AttachNewStudy(int32_t n_id, const char* sz_caption)
{
    if (n_id < 0 || Defs() == nullptr || Defs()->GetDAG() == nullptr)
        return nullptr;
    auto* p_study = new UMeasRptStudyDefCustom(n_id, sz_caption, true);
    // A study the manager refuses still belongs to this function and has to be deleted here; after
    // a successful call it must not be.
    if (!Defs()->AddCustomRptStudyDef(p_study))
    {
        delete p_study;
        return nullptr;
    }
    return p_study;
}

// Sets the permission to be visible together with the visibility itself, so the two cannot
// disagree. A null widget is passed over.
void ShowHidden(UWidget* p_widget, bool b_show)
{
    if (p_widget == nullptr)
        return;
    p_widget->SetCanBeVisible(b_show);
    if (b_show)
        p_widget->Show();
    else
        p_widget->Hide();
}

void CheckOn(UWidget* p_widget, bool b_on)
{
    // Only ever checked here: the user's unchecking is the box's own.
    if (auto* p_box = dynamic_cast<UCheckBox*>(p_widget); p_box != nullptr && b_on)
        p_box->SetChecked(true);
}

// A widget that is missing or is no check box counts as unchecked, and OnBtnOK then treats that
// option as switched off.
bool IsChecked(UWidget* p_widget)
{
    auto* p_box = dynamic_cast<UCheckBox*>(p_widget);
    return p_box != nullptr && p_box->GetChecked();
}
} // namespace

// A given template is copied for editing; null starts a new one. The template list is kept as a
// plain pointer for the check on duplicate names, so it has to outlive the dialog.
UReportTemplateEditDlg::UReportTemplateEditDlg(UObject* p_parent, const UReportTemplate* p_template,
                                               UGUID exam_mode, std::vector<UReportTemplate*>* p_templates)
    : UBaseDialog(p_parent, 0, 0, 0, kDefaultWidth, kDefaultHeight, nullptr, true), m_ExamModeGuid(exam_mode),
      m_pTemplateList(p_templates)
{
    // Runs before everything else because the steps below look up their widgets through GetWidget.
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UReportTemplateEditDlg");
    if (p_template != nullptr)
    {
        m_pReportTemplate = std::make_unique<UReportTemplate>(*p_template);
        // The copied template still holds the id of the source's study. Without a clone of its
        // own, edits in the tree would change the study of the stored template even if the user
        // cancels.
        const int32_t n_clone = CloneCustomReportStudy(p_template->GetRptStudyId());
        if (n_clone < 0)
            UException::Assert("clone_study", "", __FILE__, __LINE__);
        m_pReportTemplate->SetRptStudyId(n_clone);
    }
    else
    {
        m_bNewTemplate = true;
        CreateReportTemplate();
    }
    // Has to exist before InitDialog, which creates the root node of the tree through it.
    m_pReportTreeView =
        std::make_unique<UMeasPresetReportTreeView>(dynamic_cast<UTreeView*>(GetWidget(CTRL_SELECTED_TREE)));
    if (auto* p_edit = dynamic_cast<UEditText*>(GetWidget(CTRL_NAME)))
        p_edit->SetVerifier(new USpeCharOutVerifier(kRefusedNameChars, true));
    InitDialog();
    // Subscribed last, when the template and the widgets that the handler refreshes are in place;
    // the destructor ends the subscription.
    SubscribeMessage(kMsgLayoutChanged);
}

UReportTemplateEditDlg::~UReportTemplateEditDlg() { UnSubscribeMessage(kMsgLayoutChanged); }

// A control outside the enum's range is dropped here, and GetWidget answers null for it, so
// callers test the pointer and not the index.
void UReportTemplateEditDlg::SetWidget(Ctrl e_ctrl, UWidget* p_widget)
{
    if (e_ctrl >= 0 && e_ctrl < CTRL_COUNT)
        m_aWidgets[static_cast<size_t>(e_ctrl)] = p_widget;
}

UWidget* UReportTemplateEditDlg::GetWidget(Ctrl e_ctrl) const
{
    return e_ctrl >= 0 && e_ctrl < CTRL_COUNT ? m_aWidgets[static_cast<size_t>(e_ctrl)] : nullptr;
}

// Builds the template for a new report: a fresh id, the region that belongs to the exam mode, and
// an empty study registered with the definition manager.
void UReportTemplateEditDlg::CreateReportTemplate()
{
    m_pReportTemplate = std::make_unique<UReportTemplate>();
    // One more than the longest id for the closing zero; the array starts out zeroed.
    char sz_id[UMeasGUIDGenerator::MaxUIDLength + 1] = {};
    UMeasGUIDGenerator::GenerateGUID(sz_id);
    m_pReportTemplate->SetId(sz_id);
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    const int32_t n_region = p_accessor != nullptr ? p_accessor->GetAppRegion(m_ExamModeGuid) : 0;
    m_pReportTemplate->SetAppRegion(n_region);
    // The patient header type follows the region. OnPatInfoChanged and OnBtnOK set the two as a
    // pair as well, so a new place that changes the region has to do the same.
    m_pReportTemplate->SetPatInfoHeaderType(n_region);
    // The caption stays empty until OnBtnOK gives the study the template's name.
    if (UMeasRptStudyDefCustom* p_study = AttachNewStudy(NewReportStudyId(), ""))
        m_pReportTemplate->SetRptStudy(p_study);
}

// Copies a report study under a new id and returns that id, or -1 when the source is not a report
// study or the copy cannot be registered. Custom sub-studies are cloned by recursion, whereas
// measurements, calculations and other studies are linked as the same nodes. A study holding item
// A and custom study S becomes a new study holding the same A and a new S'.
int32_t UReportTemplateEditDlg::CloneCustomReportStudy(int32_t n_study_id)
{
    UBaseMeasRptStudyDef* p_source = Defs() != nullptr ? Defs()->GetReportStudyDef(n_study_id) : nullptr;
    if (p_source == nullptr || p_source->GetNodeType() < kNodeRptStudyFirst ||
        p_source->GetNodeType() > kNodeRptStudyLast)
        return -1;
    UMeasRptStudyDefCustom* p_clone = AttachNewStudy(NewReportStudyId(), p_source->GetCaption());
    if (p_clone == nullptr)
        return -1;
    // The children are collected first: attaching clones changes the graph.
    std::vector<UMeasDAGNode*> vec_children;
    for (int32_t i = 0; i < p_source->GetSubItemCount(); ++i)
        if (auto* p_child = dynamic_cast<UMeasDAGNode*>(p_source->GetChildData(i)))
            vec_children.push_back(p_child);
    for (UMeasDAGNode* p_child : vec_children)
    {
        const int32_t n_kind = UReportItemInfo::GetItemType(p_child->GetNodeId());
        // Passes over children of other kinds and those the measurement options filter out;
        // neither appears in the clone.
        if (!Has(n_kind, Kind::RPT_ITEM_MEAS | Kind::RPT_ITEM_CALC | Kind::RPT_ITEM_STUDY) ||
            UMeasOptionManager::GetInstance()->IsReportItemBeFilter(p_child))
            continue;
        // Custom studies can be edited in the tree, so linking the source's node here would let
        // those edits reach the source.
        if (IsCustomStudyKind(n_kind))
        {
            // A sub-study that cannot be cloned is left out, and the remaining children are still
            // copied.
            const int32_t n_sub = CloneCustomReportStudy(p_child->GetNodeId());
            if (UBaseMeasRptStudyDef* p_sub = n_sub >= 0 ? Defs()->GetReportStudyDef(n_sub) : nullptr)
                p_clone->InsertChild(p_sub, p_clone->GetSubItemCount());
        }
        else
        {
            // The current count as position appends the child, which keeps the order of the
            // source.
            p_clone->InsertChild(p_child, p_clone->GetSubItemCount());
        }
    }
    return p_clone->GetNodeId();
}

// Turns a row of the item region combo into its region number, or -1 when the combo is missing or
// the row is out of range. InitDialog gives both region combos the same rows, so an index taken
// from either fits.
int32_t UReportTemplateEditDlg::RegionAt(int n_index) const
{
    auto* p_combo = dynamic_cast<UComboBox*>(GetWidget(CTRL_ITEM_REGION));
    if (p_combo == nullptr || n_index < 0 || n_index >= p_combo->GetCount())
        return -1;
    return static_cast<int32_t>(p_combo->GetData(n_index));
}

// Fills the widgets from the working template. The region index has to be settled before the list
// of items is built from it, and the buttons and analysis options come last because they depend on
// the rows, the tree and the region.
void UReportTemplateEditDlg::InitDialog()
{
    const std::string str_id = m_pReportTemplate->GetId();
    if (auto* p_edit = dynamic_cast<UEditText*>(GetWidget(CTRL_NAME)))
    {
        p_edit->LimitBytes(kNameBytes);
        p_edit->SetCaption(m_pReportTemplate->GetName().c_str());
        p_edit->RequestFocus();
    }
    if (auto* p_layout = dynamic_cast<UComboBox*>(GetWidget(CTRL_IMAGE_LAYOUT)))
    {
        p_layout->Clear();
        for (const char* sz_text : kImageLayouts)
            p_layout->InsertString(Translated(sz_text).c_str(), -1, 0);
        // The template stores a count starting at 1, the combo a row starting at 0: two images per
        // row select row 1.
        p_layout->SetCurSel(m_pReportTemplate->GetImageNumPerRow() - 1);
    }
    auto* p_template_region = dynamic_cast<UComboBox*>(GetWidget(CTRL_TEMPLATE_REGION));
    auto* p_item_region = dynamic_cast<UComboBox*>(GetWidget(CTRL_ITEM_REGION));
    UMeasOptionManager::AppRegionIterator it;
    int n_index = 0;
    while (it.Next())
    {
        const UMeasOptionManager::AppRegion& region = it.Current();
        // Regions that are not usable are skipped without raising n_index, so the index stays
        // equal to the combo row. With the second of three regions unusable, the third one gets
        // row 1.
        if (!UMeasOptionManager::GetInstance()->IsAppRegionUsable(region.nRegion))
            continue;
        for (UComboBox* p_combo : {p_template_region, p_item_region})
            if (p_combo != nullptr)
                p_combo->InsertString(Translated(region.szName).c_str(), -1, region.nRegion);
        // When no usable region matches the template's, the index keeps the value it had before
        // the loop.
        if (region.nRegion == static_cast<int32_t>(m_pReportTemplate->GetAppRegion()))
            m_nCurRegionIndex = n_index;
        ++n_index;
    }
    for (UComboBox* p_combo : {p_template_region, p_item_region})
        if (p_combo != nullptr && p_combo->GetCount() > 0)
            p_combo->SetCurSel(m_nCurRegionIndex);
    if (p_template_region != nullptr && str_id == kLVAnalysisId)
        p_template_region->SetEnable(false);
    RefreshLayout();
    if (UWidget* p_layout_edit = GetWidget(CTRL_LAYOUT_EDIT))
        p_layout_edit->SetEnable(false);
    if (auto* p_types = dynamic_cast<UComboBox*>(GetWidget(CTRL_ITEM_TYPE)))
    {
        p_types->Clear();
        for (const ItemTypeEntry& entry : kItemTypes)
            p_types->InsertString(Translated(entry.szText).c_str(), -1, entry.nMask);
        p_types->SetCurSel(m_nItemTypeIndex);
    }
    if (auto* p_list = dynamic_cast<UListView*>(GetWidget(CTRL_SELECTING_LIST)))
    {
        const short widths[] = {static_cast<short>(p_list->GetViewPortWidth() - kListInset)};
        // Held in a local string because the header takes pointers to writable text, which must
        // stay valid during the call.
        std::string str_title = Translated("Result List");
        char* titles[] = {str_title.data()};
        p_list->CreateHeader(1, widths, titles);
        p_list->SetSelectable(true);
        p_list->SetSortable(true, -1);
        p_list->SetSelectionMode(UListView::SINGLE_SELECT);
        InitSelectingList();
    }
    if (auto* p_tree = dynamic_cast<UTreeView*>(GetWidget(CTRL_SELECTED_TREE)))
    {
        // The root stands for the working study itself, and the nodes below it for the study's
        // content.
        UTreeNode* p_root = m_pReportTreeView->CreateNode(nullptr, m_pReportTemplate->GetRptStudyId());
        if (p_root == nullptr)
        {
            UException::Assert("root_node", "", __FILE__, __LINE__);
        }
        else
        {
            p_tree->SetRoot(p_root);
            p_root->SetTreeView(p_tree);
            p_root->SetExpand(true);
            Style::ApplyStudyIcon(p_root);
            p_tree->UpdateList(nullptr);
        }
    }
    SetBtnState();
    UpdateAnalysisOptions();
}

// Gives the text for the layout field and also tidies the template: a reference to a layout file
// that no longer exists is cleared. This is why the template is passed as non-const. Null or an
// empty reference yields the default text.
std::string UReportTemplateEditDlg::LayoutText(UReportTemplate* p_template)
{
    const std::string str_default = Translated("Default Template");
    if (p_template == nullptr || p_template->GetCustomReportTemplate().empty())
        return str_default;
    const char* sz_base = UEnvironmentConfig::GetInstance()->GetLocation(kPresetPathKey, true);
    if (sz_base == nullptr || *sz_base == '\0')
        UException::Assert("preset_path", "", __FILE__, __LINE__);
    char sz_full[256] = {};
    UPathTool::CompsiteFullPathName(sz_base != nullptr ? sz_base : "", p_template->GetCustomReportTemplate().c_str(),
                                    sz_full, static_cast<int>(sizeof(sz_full)));
    if (!UFsObj().IsFileExist(sz_full))
    {
        // Clears the reference in the passed template too, so the working copy goes back to the
        // default layout and not just the displayed text.
        p_template->SetCustomReportTemplate("");
        return str_default;
    }
    std::string str_name;
    // A path that cannot be parsed shows as empty text and not as the default, since the template
    // does have a layout file.
    if (UPathTool::ParseFileName(p_template->GetCustomReportTemplate(), str_name) < 0)
        str_name.clear();
    return str_name;
}

void UReportTemplateEditDlg::RefreshLayout()
{
    if (UWidget* p_edit = GetWidget(CTRL_LAYOUT_EDIT))
        p_edit->SetCaption(LayoutText(m_pReportTemplate.get()).c_str());
}

// Rebuilds the list of items on offer from the current region and item type. It runs again
// whenever either of them changes, so both indexes must be updated before the call.
void UReportTemplateEditDlg::InitSelectingList()
{
    auto* p_list = dynamic_cast<UListView*>(GetWidget(CTRL_SELECTING_LIST));
    auto* p_types = dynamic_cast<UComboBox*>(GetWidget(CTRL_ITEM_TYPE));
    if (p_list == nullptr)
        return;
    p_list->Clear();
    const int32_t n_region = RegionAt(m_nCurRegionIndex);
    // Becomes -1 when there is no type combo or the index is outside it; the list then stays
    // empty.
    const int32_t n_mask = p_types != nullptr && m_nItemTypeIndex >= 0 && m_nItemTypeIndex < p_types->GetCount()
                               ? static_cast<int32_t>(p_types->GetData(m_nItemTypeIndex))
                               : -1;
    if (n_region >= 0 && n_mask >= 0)
    {
        // AddSelectingItems expects a single bit. The combined mask 7 is therefore split into
        // three passes, which insert measurements first, then calculations, then studies.
        if (n_mask == 1 || n_mask == 2 || n_mask == 4)
            AddSelectingItems(n_region, n_mask);
        else
            for (int32_t n_one : {1, 2, 4})
                AddSelectingItems(n_region, n_one);
    }
    p_list->UpdateList(0);
}

// Adds the items of one kind from two sources: the children of the region's top report study, then
// the pack of custom operations. The second source is used for measurements (1) and calculations
// (2); studies (4) come from the first one alone.
void UReportTemplateEditDlg::AddSelectingItems(int32_t n_region, int32_t n_mask)
{
    if (UBaseMeasRptStudyDef* p_top = Defs()->GetTopRptStudyDef(n_region))
        for (int32_t i = 0; i < p_top->GetSubItemCount(); ++i)
        {
            auto* p_child = dynamic_cast<UMeasDAGNode*>(p_top->GetChildData(i));
            if (p_child == nullptr || !Has(UReportItemInfo::GetItemType(p_child->GetNodeId()), n_mask) ||
                UMeasOptionManager::GetInstance()->IsReportItemBeFilter(p_child))
                continue;
            AddSelectingItem(p_child->GetNodeId(), UReportItemInfo::GetItemName(p_child->GetNodeId()));
        }
    if (n_mask != 1 && n_mask != 2)
        return;
    auto* p_pack = dynamic_cast<UMeasDAGNode*>(Defs()->SearchNode(kCustomOpPackId));
    if (p_pack == nullptr || (p_pack->GetNodeType() != kNodePackStd && p_pack->GetNodeType() != kNodePackCustom))
        return;
    // Ids already taken from the pack, so that an item reached through more than one operation
    // gets a single row.
    std::set<int32_t> set_taken;
    auto take = [&](int32_t n_id, const std::string& str_name) {
        const int32_t n_kind = UReportItemInfo::GetItemType(n_id);
        // The kind is tested before the id is inserted, so an item of the wrong kind is not
        // recorded as taken.
        if (!((n_mask == 1 && Has(n_kind, 1)) || (n_mask == 2 && Has(n_kind, 2))) || !set_taken.insert(n_id).second)
            return;
        AddSelectingItem(n_id, str_name);
    };
    std::vector<UMeasDAGNode*> vec_children;
    for (int32_t i = 0; i < p_pack->GetChildsNum(); ++i)
        if (auto* p_child = dynamic_cast<UMeasDAGNode*>(p_pack->GetChildData(i)))
            vec_children.push_back(p_child);
    for (UMeasDAGNode* p_child : vec_children)
    {
        // The pack holds three usable shapes: a measurement operation offers its results, a
        // calculation operation its direct item children, and a custom calculation is an item
        // itself. Each must belong to the region.
        const int32_t n_type = p_child->GetNodeType();
        if (n_type == kNodeMeasOpCustom && p_child->HasAppRegion(n_region))
        {
            UMeasOpDef::OpResult it(p_child);
            while (it.Next())
                if (UBaseMeasItemDefEx* p_item = it.CurrTarget())
                    take(p_item->GetNodeId(), UReportItemInfo::GetItemName(p_item->GetNodeId()));
        }
        else if (n_type == kNodeCalcOpCustom && p_child->HasAppRegion(n_region))
        {
            for (int32_t k = 0; k < p_child->GetChildsNum(); ++k)
            {
                auto* p_item = dynamic_cast<UMeasDAGNode*>(p_child->GetChildData(k));
                if (p_item != nullptr && p_item->GetNodeType() >= kNodeItemFirst && p_item->GetNodeType() <= kNodeItemLast)
                    take(p_item->GetNodeId(), UReportItemInfo::GetItemName(p_item->GetNodeId()));
            }
        }
        else if (n_type == kNodeItemCustomCalc && n_mask == 2 && p_child->HasAppRegion(n_region))
        {
            // Should the cast fail, the name stays empty and AddSelectingItem shows the id in its
            // place.
            auto* p_item = dynamic_cast<UBaseMeasItemDefEx*>(p_child);
            take(p_child->GetNodeId(), p_item != nullptr ? p_item->GetFullName() : std::string());
        }
    }
}

// Adds one row for a definition. An empty name is replaced by the id as text, so no row is left
// blank.
void UReportTemplateEditDlg::AddSelectingItem(int32_t n_id, const std::string& str_name)
{
    auto* p_list = dynamic_cast<UListView*>(GetWidget(CTRL_SELECTING_LIST));
    if (p_list == nullptr)
        return;
    const char* sz_unique = Defs()->GetDAG() != nullptr ? Defs()->GetDAG()->GetUniqueNameById(n_id) : nullptr;
    // Items whose unique name contains ".IMT." are not offered. Both dots count: "A.IMT.B" is left
    // out, "IMT.B" is kept.
    if (sz_unique != nullptr && std::string(sz_unique).find(".IMT.") != std::string::npos)
        return;
    auto* p_row = new UListItem("");
    // The row carries the definition id; OnBtnAdd and OnBtnAddAll read it back to add the item to
    // the tree.
    p_row->SetData(n_id);
    (new UListCell(p_row))->SetText(!str_name.empty() ? str_name.c_str() : std::to_string(n_id).c_str());
    const int32_t n_kind = UReportItemInfo::GetItemType(n_id);
    const char* sz_icon = Style::ReportItemIcon(n_kind);
    p_row->SetIcon(sz_icon, Has(n_kind, Kind::RPT_ITEM_MEAS | Kind::RPT_ITEM_CALC) ? Style::kItemMaskColour
                                                                                   : Style::kStudyMaskColour);
    p_list->InsertItem(p_row, -1);
}

// Derives the state of the buttons from the rows and selections as they are now, keeping nothing
// between calls. It has to run after each change to the list's selection or to the tree.
void UReportTemplateEditDlg::SetBtnState()
{
    auto* p_list = dynamic_cast<UListView*>(GetWidget(CTRL_SELECTING_LIST));
    auto* p_tree = dynamic_cast<UTreeView*>(GetWidget(CTRL_SELECTED_TREE));
    auto enable = [this](Ctrl e_ctrl, bool b_on) {
        if (UWidget* p_widget = GetWidget(e_ctrl))
            p_widget->SetEnable(b_on);
    };
    const bool b_rows = p_list != nullptr && p_list->GetCount() > 0;
    enable(CTRL_ADD, b_rows && p_list->GetCurSel() >= 0);
    enable(CTRL_ADD_ALL, b_rows);
    UTreeNode* p_sel = p_tree != nullptr ? p_tree->GetCurSel() : nullptr;
    // The root is given no parent here, so it can be neither removed nor moved.
    UTreeNode* p_parent = p_sel != nullptr && p_sel != p_tree->GetRoot() ? p_sel->ParentNode() : nullptr;
    // Nodes can be removed or moved just below a custom study. The content of a standard study is
    // shown but stays fixed.
    const bool b_in_custom = p_parent != nullptr && IsCustomStudyKind(UReportItemInfo::GetItemType(Style::IdOf(p_parent)));
    enable(CTRL_REMOVE, b_in_custom && p_tree->GetCount() > 1);
    bool b_up = false;
    bool b_down = false;
    if (b_in_custom)
    {
        const std::vector<UTreeNode*> vec_siblings = p_parent->ShownChildren();
        // With children A, B and C and A selected, moving up is off and moving down is on; an only
        // child can move neither way.
        b_up = vec_siblings.size() >= 2 && vec_siblings.front() != p_sel;
        b_down = vec_siblings.size() >= 2 && vec_siblings.back() != p_sel;
    }
    enable(CTRL_MOVE_UP, b_up);
    enable(CTRL_MOVE_DOWN, b_down);
}

// Chooses which analysis options show: none for the template with the kLVAnalysisId id, the breast
// option in region 3, and elsewhere the obstetrical and vascular ones as far as their packages are
// available.
void UReportTemplateEditDlg::UpdateAnalysisOptions()
{
    UWidget* p_group = GetWidget(CTRL_ANALYSIS_GROUP);
    UWidget* p_breast = GetWidget(CTRL_BREAST);
    UWidget* p_ob = GetWidget(CTRL_OB);
    UWidget* p_vas = GetWidget(CTRL_VAS);
    if (std::string(m_pReportTemplate->GetId()) == kLVAnalysisId)
    {
        for (UWidget* p_widget : {p_group, p_breast, p_ob, p_vas})
            ShowHidden(p_widget, false);
        return;
    }
    ShowHidden(p_group, true);
    if (RegionAt(m_nCurRegionIndex) == kSmpRegion)
    {
        ShowHidden(p_breast, true);
        ShowHidden(p_ob, false);
        ShowHidden(p_vas, false);
        CheckOn(p_breast, m_pReportTemplate->BreastAnalysisVisible());
        return;
    }
    UMeasConfig* p_config = UMeasConfig::Instance();
    const bool b_ob = p_config->IsPackAvailable("Obstetrical Package");
    const bool b_vas = p_config->IsPackAvailable("Vascular Package");
    ShowHidden(p_ob, b_ob);
    ShowHidden(p_vas, b_vas);
    ShowHidden(p_breast, false);
    CheckOn(p_ob, m_pReportTemplate->ObAnalysisVisible());
    CheckOn(p_vas, m_pReportTemplate->PvAnalysisVisible());
    // Moves the vascular box into the place of the hidden obstetrical one. With left edges at 220
    // and 100 the shift is 100 - 220 = -120; a later call finds equal edges and shifts by 0.
    if (!b_ob && b_vas && p_ob != nullptr && p_vas != nullptr)
        p_vas->MoveX(static_cast<short>(p_ob->GetBoundRect().Left() - p_vas->GetBoundRect().Left()));
}

void UReportTemplateEditDlg::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == kMsgLayoutChanged)
    {
        // The template is refreshed first because RefreshLayout takes the displayed text from it.
        RefreshLayoutFromService(m_pReportTemplate.get());
        RefreshLayout();
        return;
    }
    UBaseDialog::HandleSyncMessage(p_msg);
}

// Passes the layout message on to the synchronous handler, so both ways of delivery have the same
// effect.
void UReportTemplateEditDlg::HandleSubscribedMessage(UMessage* p_msg)
{
    if (p_msg != nullptr && p_msg->Message == kMsgLayoutChanged)
    {
        HandleSyncMessage(p_msg);
        return;
    }
    UBaseDialog::HandleSubscribedMessage(p_msg);
}

// Fetches the stored templates and takes over just the layout file of the one with the same id;
// other edits in the dialog are kept. A template that is not stored yet finds no match and stays
// as it is.
void UReportTemplateEditDlg::RefreshLayoutFromService(UReportTemplate* p_template)
{
    if (p_template == nullptr)
        return;
    std::vector<UReportTemplate*> vec_templates;
    UPresetModelUtil::Send(UMeasStudyDBService::s_nObjectId, UMeasStudyDBService::MSG_GET_TEMPLATES, 0, &vec_templates);
    for (const UReportTemplate* p_stored : vec_templates)
        if (p_stored != nullptr && std::string(p_stored->GetId()) == p_template->GetId() &&
            p_stored->GetCustomReportTemplate() != p_template->GetCustomReportTemplate())
        {
            p_template->SetCustomReportTemplate(p_stored->GetCustomReportTemplate().c_str());
            break;
        }
    // The service fills the vector with objects that the receiver must delete. The break above
    // leaves the search loop alone, so this clean-up runs in every case.
    for (UReportTemplate* p_stored : vec_templates)
        delete p_stored;
}

// ---- settings ------------------------------------------------------------------

void UReportTemplateEditDlg::Touch()
{
    // An edit in the study tree marks the template as changed along with its study; the buttons
    // are then worked out anew for the altered tree.
    m_bTemplateChanged = true;
    m_bStudyChanged = true;
    SetBtnState();
}

// Changing the template's region also moves the item region, so the items on offer follow it. With
// no row selected nothing changes.
bool UReportTemplateEditDlg::OnPatInfoChanged(UChildMessage*)
{
    auto* p_combo = dynamic_cast<UComboBox*>(GetWidget(CTRL_TEMPLATE_REGION));
    if (p_combo == nullptr || p_combo->GetCurSel() < 0)
        return true;
    m_nCurRegionIndex = p_combo->GetCurSel();
    const auto n_region = static_cast<int32_t>(p_combo->GetData(m_nCurRegionIndex));
    m_pReportTemplate->SetAppRegion(n_region);
    m_pReportTemplate->SetPatInfoHeaderType(n_region);
    // The same row number is right for both combos because InitDialog filled them with identical
    // rows.
    if (auto* p_items = dynamic_cast<UComboBox*>(GetWidget(CTRL_ITEM_REGION)))
        p_items->SetCurSel(m_nCurRegionIndex);
    InitSelectingList();
    UpdateAnalysisOptions();
    m_bTemplateChanged = true;
    return true;
}

// Moves the shared region index and refills the list. The template object and the other region
// combo are not touched here.
bool UReportTemplateEditDlg::OnAppRegionChanged(UChildMessage*)
{
    auto* p_combo = dynamic_cast<UComboBox*>(GetWidget(CTRL_ITEM_REGION));
    if (p_combo != nullptr && p_combo->GetCurSel() >= 0)
        m_nCurRegionIndex = p_combo->GetCurSel();
    InitSelectingList();
    return true;
}

bool UReportTemplateEditDlg::OnItemTypeChanged(UChildMessage*)
{
    auto* p_combo = dynamic_cast<UComboBox*>(GetWidget(CTRL_ITEM_TYPE));
    if (p_combo != nullptr && p_combo->GetCurSel() >= 0)
        m_nItemTypeIndex = p_combo->GetCurSel();
    InitSelectingList();
    return true;
}

bool UReportTemplateEditDlg::OnImageLayoutChanged(UChildMessage*)
{
    auto* p_combo = dynamic_cast<UComboBox*>(GetWidget(CTRL_IMAGE_LAYOUT));
    if (p_combo != nullptr && p_combo->GetCurSel() >= 0)
        m_pReportTemplate->SetImageCountPerRow(p_combo->GetCurSel() + 1);
    m_bTemplateChanged = true;
    return true;
}

// Mirrors the typed name in the root of the tree. Both flags are set because OnBtnOK writes the
// name to the template and to the caption of its study.
bool UReportTemplateEditDlg::OnReportNameChanged(UChildMessage*)
{
    auto* p_tree = dynamic_cast<UTreeView*>(GetWidget(CTRL_SELECTED_TREE));
    UWidget* p_edit = GetWidget(CTRL_NAME);
    if (p_tree != nullptr && p_tree->GetRoot() != nullptr && p_edit != nullptr)
    {
        p_tree->GetRoot()->SetText(p_edit->GetCaption());
        p_tree->UpdateList(nullptr);
    }
    m_bTemplateChanged = true;
    m_bStudyChanged = true;
    return true;
}

bool UReportTemplateEditDlg::OnSelectionChanged(UChildMessage*)
{
    SetBtnState();
    return true;
}

bool UReportTemplateEditDlg::OnConsumed(UChildMessage*) { return true; }

// ---- the report study ------------------------------------------------------------

bool UReportTemplateEditDlg::OnBtnAdd(UChildMessage*)
{
    auto* p_list = dynamic_cast<UListView*>(GetWidget(CTRL_SELECTING_LIST));
    const int n_row = p_list != nullptr ? p_list->GetCurSel() : -1;
    if (n_row < 0)
        return true;
    m_pReportTreeView->AddItem(static_cast<int32_t>(p_list->GetItem(n_row)->GetData()));
    // Selects the following row, so pressing the button repeatedly adds one item after another.
    // From row 3 of 5 the selection goes to row 4, which is the last and stays selected.
    if (n_row + 1 < p_list->GetCount())
    {
        p_list->SetSelected(n_row, false);
        p_list->SetSelected(n_row + 1, true);
        p_list->SetCurItem(n_row + 1);
    }
    Touch();
    return true;
}

// Inserts the listed items at the position the current tree selection gives and redraws the tree
// once at the end. Without a parent to insert into, no item is added.
bool UReportTemplateEditDlg::OnBtnAddAll(UChildMessage*)
{
    auto* p_list = dynamic_cast<UListView*>(GetWidget(CTRL_SELECTING_LIST));
    UTreeView* p_tree = m_pReportTreeView->GetTreeView();
    if (p_list == nullptr || p_tree == nullptr)
        return true;
    UTreeNode* p_parent = nullptr;
    UTreeNode* p_after = nullptr;
    m_pReportTreeView->GetInsertPos(p_parent, p_after);
    // Each new node becomes the one to insert after, which keeps the order of the list; with a
    // fixed position the items would end up reversed. A failed insertion leaves the position where
    // it was.
    for (int i = 0; i < p_list->GetCount() && p_parent != nullptr; ++i)
        if (UTreeNode* p_node = m_pReportTreeView->InsertItem(p_tree, p_parent, p_after,
                                                               static_cast<int32_t>(p_list->GetItem(i)->GetData())))
            p_after = p_node;
    if (p_parent != nullptr)
    {
        p_parent->SetExpand(true);
        Style::ApplyStudyIcon(p_parent);
    }
    p_tree->UpdateList(nullptr);
    Touch();
    return true;
}

bool UReportTemplateEditDlg::OnBtnRemove(UChildMessage*)
{
    UTreeView* p_tree = m_pReportTreeView->GetTreeView();
    UTreeNode* p_sel = p_tree != nullptr ? p_tree->GetCurSel() : nullptr;
    if (p_sel != nullptr)
    {
        // The root stands for the template's study, so choosing it empties the study where any
        // other node is removed singly.
        if (p_sel == p_tree->GetRoot())
            m_pReportTreeView->RemoveAll();
        else
            UMeasPresetReportTreeView::RemoveNode(p_tree, p_sel);
    }
    Touch();
    return true;
}

bool UReportTemplateEditDlg::OnBtnRemoveAll(UChildMessage*)
{
    m_pReportTreeView->RemoveAll();
    Touch();
    return true;
}

bool UReportTemplateEditDlg::OnBtnMoveUp(UChildMessage*)
{
    UTreeView* p_tree = m_pReportTreeView->GetTreeView();
    UTreeNode* p_sel = p_tree != nullptr ? p_tree->GetCurSel() : nullptr;
    if (p_sel != nullptr && p_sel->ParentNode() != nullptr)
        UMeasPresetReportTreeView::MoveUp(p_sel, p_tree);
    Touch();
    return true;
}

// Moves the node down by moving its next sibling up: with A, B, C and B selected, C moves up and
// the order becomes A, C, B.
bool UReportTemplateEditDlg::OnBtnMoveDown(UChildMessage*)
{
    UTreeView* p_tree = m_pReportTreeView->GetTreeView();
    UTreeNode* p_sel = p_tree != nullptr ? p_tree->GetCurSel() : nullptr;
    if (p_sel != nullptr && p_sel->ParentNode() != nullptr)
    {
        const std::vector<UTreeNode*> vec_siblings = p_sel->ParentNode()->ShownChildren();
        // Written as i + 1 < size so that the last sibling, which has nothing after it, is not
        // matched and an empty list does not underflow.
        for (size_t i = 0; i + 1 < vec_siblings.size(); ++i)
            if (vec_siblings[i] == p_sel)
            {
                UMeasPresetReportTreeView::MoveUp(vec_siblings[i + 1], p_tree);
                break;
            }
    }
    Touch();
    return true;
}

bool UReportTemplateEditDlg::OnBtnAddStudy(UChildMessage*)
{
    // The names already used in the target study are gathered for the input dialog. The vector is
    // handed over by address and therefore declared before the dialog, which it has to outlive.
    UTreeNode* p_target = m_pReportTreeView->GetTargetStudyNode();
    std::vector<std::string> vec_names;
    if (p_target != nullptr)
        for (UTreeNode* p_child : p_target->ShownChildren())
            vec_names.emplace_back(p_child->GetText());
    UStudyNameInputDlg dlg(this, 0, 0);
    dlg.SetLabel(Translated("Please input study name!").c_str());
    dlg.SetNamesInUse(&vec_names);
    // Leaving here on cancel comes before an id is drawn or a study registered, so there is
    // nothing to undo.
    if (dlg.DoModal() != RTN_ID_OK)
        return true;
    const int32_t n_id = NewReportStudyId();
    // The study has to be registered first, because the tree is given just its id.
    if (AttachNewStudy(n_id, dlg.GetString() != nullptr ? dlg.GetString() : "") == nullptr)
        return true;
    m_pReportTreeView->AddItem(n_id);
    Touch();
    return true;
}

// ---- ending ----------------------------------------------------------------------

bool UReportTemplateEditDlg::CheckReportName()
{
    UWidget* p_edit = GetWidget(CTRL_NAME);
    const std::string str_name = p_edit != nullptr && p_edit->GetCaption() != nullptr ? p_edit->GetCaption() : "";
    // Shows the message, puts the focus back on the name field and returns false, so a failed
    // check can end with a single return.
    auto refuse = [p_edit](const char* sz_message) {
        ZufMessageBox(Translated(sz_message).c_str(), Translated("Warning").c_str());
        if (p_edit != nullptr)
            p_edit->RequestFocus();
        return false;
    };
    // Comes first because front() and back() further down need at least one character.
    if (UStrConvertor::IsBlankString(str_name.c_str()))
        return refuse("Please input report name!");
    if (m_pTemplateList != nullptr)
        for (const UReportTemplate* p_other : *m_pTemplateList)
        {
            // When editing, the template's own entry is recognised by its id and skipped;
            // otherwise keeping the name unchanged would be refused as a duplicate. A new template
            // is compared with every entry.
            if (p_other == nullptr ||
                (!m_bNewTemplate && std::string(p_other->GetId()) == m_pReportTemplate->GetId()))
                continue;
            // The comparison is exact, so "Report" and "report" count as different names.
            if (p_other->GetName() == str_name)
                return refuse("This report name exists!");
        }
    // Dots and spaces are refused at the ends alone: "A.B" passes, while ".AB" and "AB " do not.
    for (char c_bad : {'.', ' '})
        if (str_name.front() == c_bad || str_name.back() == c_bad)
        {
            ZufWarningBox((Translated("Name contains invalid char:\n") + c_bad).c_str());
            if (p_edit != nullptr)
                p_edit->RequestFocus();
            return false;
        }
    return true;
}

// Moves the remaining widget values into the working template and closes with OnOK. A refused name
// returns false before anything is written, and the dialog stays open.
bool UReportTemplateEditDlg::OnBtnOK(UChildMessage*)
{
    if (!CheckReportName())
        return false;
    const int32_t n_region = RegionAt(m_nCurRegionIndex);
    // A region of -1, meaning no valid row, leaves the template's region as it is.
    if (n_region >= 0 && n_region != static_cast<int32_t>(m_pReportTemplate->GetAppRegion()))
    {
        m_pReportTemplate->SetAppRegion(n_region);
        m_pReportTemplate->SetPatInfoHeaderType(n_region);
    }
    if (n_region == kSmpRegion)
    {
        const bool b_breast = IsChecked(GetWidget(CTRL_BREAST));
        // The flags are written just when the box differs from the template, so confirming without
        // a change does not mark the template. A change also clears the two options that do not
        // belong to this region.
        if (b_breast != m_pReportTemplate->BreastAnalysisVisible())
        {
            m_pReportTemplate->SetBreastAnalysisFlags(b_breast ? 1 : 0);
            m_pReportTemplate->SetObAnalysisFlags(0);
            m_pReportTemplate->SetPVFlags(0);
            m_bTemplateChanged = true;
        }
    }
    else
    {
        const bool b_vas = IsChecked(GetWidget(CTRL_VAS));
        const bool b_ob = IsChecked(GetWidget(CTRL_OB));
        // Either box differing rewrites both flags and clears the breast option, which belongs to
        // region 3.
        if (b_vas != m_pReportTemplate->PvAnalysisVisible() || b_ob != m_pReportTemplate->ObAnalysisVisible())
        {
            m_pReportTemplate->SetPVFlags(b_vas ? 1 : 0);
            m_pReportTemplate->SetObAnalysisFlags(b_ob ? 1 : 0);
            m_pReportTemplate->SetBreastAnalysisFlags(0);
            m_bTemplateChanged = true;
        }
    }
    const char* sz_name = GetWidget(CTRL_NAME) != nullptr ? GetWidget(CTRL_NAME)->GetCaption() : "";
    m_pReportTemplate->SetName(sz_name);
    // The study's caption follows the template's name. It is set before OnOK, so the study is
    // complete when the dialog reports success.
    if (UBaseMeasRptStudyDef* p_study = Defs()->GetReportStudyDef(m_pReportTemplate->GetRptStudyId()))
        if (auto* p_custom = dynamic_cast<UMeasRptStudyDefCustom*>(p_study))
            p_custom->SetCaption(sz_name);
    OnOK();
    return true;
}

// The constructor registered a working study, cloned or new, and cancelling has to remove it from
// the definition manager. The working template needs no such step, as its unique_ptr frees it with
// the dialog.
bool UReportTemplateEditDlg::OnBtnCancel(UChildMessage*)
{
    Defs()->RemoveCustomRptStudyDef(m_pReportTemplate->GetRptStudyId());
    OnCancel();
    return true;
}
