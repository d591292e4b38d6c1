/*
 * Shows results under a header row made of an operation's caption and the qualifiers of the item
 * last filled in, and names value rows by the kind of output they hold. FillRow stores the
 * operation id, rebuilds the header and leaves the row itself to the base class. ExcludeFrom and
 * SortRows add the header to what the base class is given, so that it is kept and stays in front.
 */
#include "UIMTResultPanel.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UColorChangableWidget.h"
#include "UException.h"
#include "UMeasDefManagerEx.h"
#include "UMeasResultItem.h"
#include "UResultRow.h"
#include "UResultWindow.h"

namespace
{
constexpr int32_t kAutoCalcOpId = 101;

// The operation's definition: 101 as it is, any other only when it is a
// measurement operation.
UBaseMeasOpDef* OperationDefinition(int32_t n_op_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasOpDef* p_op = p_defs != nullptr ? p_defs->GetOpItemById(n_op_id) : nullptr;
    if (p_op == nullptr || n_op_id == kAutoCalcOpId)
        return p_op;
    return p_op->IsMeasOp() ? p_op : nullptr;
}

// Null means the type has no caption of its own; the caller then falls back on the item's name.
const char* MethodCaptionKey(int32_t n_output_type)
{
    switch (n_output_type)
    {
    case 0:
        return "Result Window Max";
    case 1:
        return "Result Window Min";
    case 2:
        return "Result Window Mean";
    case 3:
        return "Result Window Measure Length";
    case 15:
        return "Result Window ROI Length";
    case 75:
        return "Result Window Std";
    case 76:
        return "Result Window Quality Index";
    default:
        return nullptr;
    }
}
} // namespace

UIMTResultPanel::UIMTResultPanel(UResultWindow* p_window, int n_group_id, int32_t n_op_id)
    : UAssignedResultGroupPanel(p_window, n_group_id), m_nOpId(n_op_id)
{
    // The 0 is the id by which SortRows puts the header in front.
    m_pHeader = new UResultRow(this, 0, s_szHeaderKey);
    m_pHeader->SetBgColor(GetBgColor());
    AddDockChild(m_pHeader, false);
    m_pHeader->Show();
}

UIMTResultPanel::~UIMTResultPanel()
{
    // The header goes with the other rows.
    m_pHeader = nullptr;
}

void UIMTResultPanel::ExcludeFrom(const std::list<UDockWidget*>& keep)
{
    // A copy is needed because the caller's list is const; without the added header the base class
    // would not know to keep it.
    std::list<UDockWidget*> lst_keep = keep;
    if (m_pHeader != nullptr)
        lst_keep.push_back(m_pHeader);
    UAssignedResultGroupPanel::ExcludeFrom(lst_keep);
}

void UIMTResultPanel::SortRows(const std::vector<int32_t>& vec_order)
{
    // An order of {7, 5} reaches the base class as {0, 7, 5}.
    std::vector<int32_t> vec_with_header{0};
    vec_with_header.insert(vec_with_header.end(), vec_order.begin(), vec_order.end());
    UAssignedResultGroupPanel::SortRows(vec_with_header);
}

void UIMTResultPanel::UpdateIMTHeader(const UMeasResultItem& item)
{
    std::string str_side;
    std::string str_wall;
    std::string str_angle;
    // Sorts the qualifiers into side, wall and angle whatever their order in the item. If a
    // category occurs twice, the later one wins; an unknown category is asserted and adds nothing
    // to the header.
    for (const UMeasResultItemProperty& term : item.m_vecProperty)
    {
        switch (term.m_nCategory)
        {
        case 1:
            if (term.m_nValue == 1 || term.m_nValue == 2)
            {
                str_side = Translate(term.m_nValue == 1 ? "Lt" : "Rt");
                // Translated captions can be long: cut as every part is.
                str_side = QualifierText(str_side);
            }
            else
            {
                UException::Assert("false", "", __FILE__, __LINE__);
                str_side = " ";
            }
            break;
        case 3:
            str_wall = QualifierPart(3, term.m_nValue);
            break;
        case 4:
            str_angle = QualifierPart(4, term.m_nValue);
            break;
        default:
            UException::Assert("false", "", __FILE__, __LINE__);
            break;
        }
    }
    std::string str_caption;
    // Without a definition the caption stays empty, and the header shows the qualifiers alone.
    if (UBaseMeasOpDef* p_op = OperationDefinition(m_nOpId))
        str_caption = p_op->GetCaption();
    static constexpr const char* kJoin = "src_len + dst_len < (NAME_LEN-1)";
    std::string str_header = str_side;
    // The parts always follow as side, caption, blank, angle, wall. The blank is added even when
    // both angle and wall are empty.
    JoinName(str_header, str_caption, kJoin);
    JoinName(str_header, " ", kJoin);
    JoinName(str_header, str_angle, kJoin);
    JoinName(str_header, str_wall, kJoin);
    if (m_pHeader != nullptr)
        SetLabelText(m_pHeader->GetNameLabel(), str_header.c_str());
}

void UIMTResultPanel::FillRow(RowSlots& slots, const UMeasResultItem& item)
{
    // Must come before UpdateIMTHeader, which looks up the caption by this id.
    m_nOpId = item.GetOpId();
    if (m_pHeader != nullptr)
    {
        m_pHeader->SetBgColor(GetBgColor());
        UpdateIMTHeader(item);
        // Set on each fill, so a lasting item makes the header respond to the mouse again after a
        // temporary one.
        m_pHeader->SetMouseTransparent(item.m_bTemporary);
    }
    UAssignedResultGroupPanel::FillRow(slots, item);
}

void UIMTResultPanel::SetRowCaption(UResultRow* p_row, const UMeasResultItem& item)
{
    if (p_row == nullptr)
        return;
    // A marked item shows its own name, others the caption of their output type. The null test
    // matters because a std::string cannot be built from a null pointer.
    const std::string str_caption =
        item.m_bMarked ? std::string(item.m_szName != nullptr ? item.m_szName : "") : GetResultWindowCaption(item);
    SetLabelText(p_row->GetNameLabel(), str_caption.c_str());
}

std::string UIMTResultPanel::GetResultWindowCaption(const UMeasResultItem& item)
{
    UBaseMeasOpDef* p_op = OperationDefinition(item.GetOpId());
    // The second test is for operation 101, which OperationDefinition returns even when it is not
    // a measurement operation; it gets an empty caption here.
    if (p_op == nullptr || !p_op->IsMeasOp())
        return std::string();
    const int32_t n_item_id = item.GetItemId();
    UMeasOpDef::OpResult results(p_op, true);
    // Walks the operation's results until one has the item's id as its node id, and that first
    // match decides. An output type of 2 gives the translated mean caption, an unlisted type such
    // as 5 the item's name, and no match at all an empty string.
    while (results.Next())
    {
        const UBaseMeasItemDefEx* p_target = results.CurrTarget();
        if (p_target == nullptr || p_target->GetNodeId() != n_item_id)
            continue;
        if (const char* sz_key = MethodCaptionKey(results.CurrentType()))
            return Translate(sz_key);
        return item.m_szName != nullptr ? item.m_szName : "";
    }
    return std::string();
}
