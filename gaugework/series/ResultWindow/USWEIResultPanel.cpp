/*
 * Keeps a group panel in step with one elasticity metric, taken from the host or from the items
 * themselves. The base class manages the rows; the overrides here add a header row, leave out
 * items of another metric and choose the unit to print. Whenever m_nMetric changes, UpdateHeader
 * has to follow, or the header names the old metric. When a metric message brings a change, the
 * old rows go first and the refill mark is set last.
 */
#include "USWEIResultPanel.h"

#include "UBaseMeasItemDefEx.h"
#include "UColorChangableWidget.h"
#include "UMeasDefFacade.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasResultGroup.h"
#include "UMessage.h"
#include "UResultRow.h"
#include "UResultWindow.h"
#include "UStrConvertor.h"
#include "UUnitConverter.h"

#include <iterator>

namespace
{
constexpr int kMsgMetricChanged = 5482;
constexpr int32_t kRenamedOpId = -122;
constexpr int32_t kMetricCategory = 8;
constexpr float kNoNumber = 1e15f;
constexpr const char* kRatioOps[] = {"B.MOPID.GEN.ElasRatio.A", "B.MOPID.GEN.ElasRatio.B",
                                     "B.MOPID.GEN.DirectionalRatio.D1", "B.MOPID.GEN.DirectionalRatio.D2"};

int HostMetric()
{
    // Without an image interface the metric is 0, which the header shows as "E".
    UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
    return p_img != nullptr ? p_img->GetSWEIElasType() : 0;
}
} // namespace

USWEIResultPanel::USWEIResultPanel(UResultWindow* p_window, int n_group_id, int32_t n_op_id)
    : UAssignedResultGroupPanel(p_window, n_group_id), m_nOpId(n_op_id)
{
    m_pHeader = new UResultRow(this, 0, s_szHeaderKey);
    m_pHeader->SetBgColor(GetBgColor());
    AddDockChild(m_pHeader, false);
    // Must precede the first UpdateHeader: the initial -1 would leave the header without a letter.
    m_nMetric = HostMetric();
    UpdateHeader();
    SubscribeMessage(kMsgMetricChanged);
}

USWEIResultPanel::~USWEIResultPanel()
{
    UnSubscribeMessage(kMsgMetricChanged);
    // The header goes with the other rows.
    m_pHeader = nullptr;
}

// Writes the translated title, a colon and a letter: metric 0 gives "E", 1 "Cs" and 2 "G". Any
// other metric leaves the title alone.
void USWEIResultPanel::UpdateHeader()
{
    if (m_pHeader == nullptr)
        return;
    std::string str_text = Translate("Elas. Metric") + ":";
    static constexpr const char* kLetters[] = {"E", "Cs", "G"};
    // Such an operation reads "Cs" whatever m_nMetric holds.
    if (UMeasDefFacade::IsSWEIRACOp(m_nOpId))
        str_text += "Cs";
    else if (m_nMetric >= 0 && m_nMetric < static_cast<int>(std::size(kLetters)))
        str_text += kLetters[m_nMetric];
    SetLabelText(m_pHeader->GetNameLabel(), str_text.c_str());
    m_pHeader->Show();
}

void USWEIResultPanel::HandleSyncMessage(UMessage* p_msg)
{
    if (p_msg->Message != kMsgMetricChanged)
    {
        UAssignedResultGroupPanel::HandleSyncMessage(p_msg);
        return;
    }
    // Only operations matching a name in kRatioOps react to the message, and kRenamedOpId is
    // turned away before the names are compared.
    if (m_nOpId == kRenamedOpId ||
        !UMeasDefFacade::IsUniqueNameMatched(m_nOpId, kRatioOps, static_cast<int32_t>(std::size(kRatioOps))))
        return;
    const int n_metric = HostMetric();
    // The message can arrive without a change; the rows then stay instead of being rebuilt for
    // nothing.
    if (n_metric == m_nMetric)
        return;
    // The empty list spares no row, yet the header stays because ExcludeFrom adds it itself.
    ExcludeFrom({});
    m_nMetric = n_metric;
    UpdateHeader();
    SetRefillMark(true);
}

void USWEIResultPanel::ExcludeFrom(const std::list<UDockWidget*>& keep)
{
    // The caller's list is const, so the header is added to a copy. Without it the base clean-up
    // would count the header among the rows to remove, while m_pHeader still points to it.
    std::list<UDockWidget*> lst_keep = keep;
    if (m_pHeader != nullptr)
        lst_keep.push_back(m_pHeader);
    UAssignedResultGroupPanel::ExcludeFrom(lst_keep);
}

void USWEIResultPanel::ApplyGroup(const UMeasResultGroup& group)
{
    // Set before the base call, so that a header update during that call already sees the new
    // operation.
    m_nOpId = group.m_nMeasId;
    UAssignedResultGroupPanel::ApplyGroup(group);
}

void USWEIResultPanel::SortRows(const std::vector<int32_t>& vec_order)
{
    // 0 is the row id the constructor gave the header, so an order of 7, 3 becomes 0, 7, 3.
    std::vector<int32_t> vec_with_header{0};
    vec_with_header.insert(vec_with_header.end(), vec_order.begin(), vec_order.end());
    UAssignedResultGroupPanel::SortRows(vec_with_header);
}

void USWEIResultPanel::TakeItemMetric(const UMeasResultItem& item)
{
    if (!item.m_bValid)
        return;
    for (const UMeasResultItemProperty& term : item.m_vecProperty)
        if (term.m_nCategory == kMetricCategory)
        {
            // Items of the same metric follow one another, so the header is rewritten only on a
            // real change.
            if (term.m_nValue != m_nMetric)
            {
                m_nMetric = term.m_nValue;
                UpdateHeader();
            }
            return;
        }
}

void USWEIResultPanel::CreateRow(RowSlots& slots, const UMeasResultItem& item)
{
    // An item for which the facade reports no metric is kept. Otherwise its metric must equal the
    // host's: with the host at 1, an item of metric 0 gets no row.
    bool b_keep = true;
    int32_t n_item_metric = 0;
    if (UMeasDefFacade::GetSWEIMeasItemType(item.GetItemId(), n_item_metric))
        b_keep = n_item_metric == HostMetric();
    // Runs for an item that gets no row too, so even a left-out item can change the panel's metric
    // and header.
    TakeItemMetric(item);
    if (b_keep)
        UAssignedResultGroupPanel::CreateRow(slots, item);
}

void USWEIResultPanel::FillRow(RowSlots& slots, const UMeasResultItem& item)
{
    if (m_pHeader != nullptr)
    {
        m_pHeader->SetBgColor(GetBgColor());
        // The header has no item of its own, so the item filled last decides whether it lets the
        // mouse through.
        m_pHeader->SetMouseTransparent(item.m_bTemporary);
    }
    TakeItemMetric(item);
    UAssignedResultGroupPanel::FillRow(slots, item);
}

void USWEIResultPanel::FormatFloatValue(float f_value, std::string& str_text, int32_t n_unit, int32_t n_item_id)
{
    const UBaseMeasItemDefEx* p_def = ItemDefinition(n_item_id);
    int32_t n_shown = p_def != nullptr ? p_def->GetUserUnit() : n_unit;
    // Elasticity items keep the unit they came in and ignore the user's unit of their definition.
    if (UMeasDefFacade::IsSWElasItem(n_item_id))
        n_shown = n_unit;
    // NaN fails both comparisons, so like a value of 1e15 or more it adds no number, only the unit
    // name.
    if (f_value > -kNoNumber && f_value < kNoNumber)
    {
        const float f = UUnitConverter::Convert(static_cast<UnitType>(n_unit), f_value, static_cast<UnitType>(n_shown));
        str_text += UStrConvertor::fToChar2(f, UUnitConverter::GetUnitDigits(static_cast<UnitType>(n_shown)));
        // Comes after conversion and formatting, so it changes the unit name alone and leaves the
        // number and its digits as they are.
        if (n_shown == 4004 && m_nMetric == 1)
            n_shown = 5000;
    }
    AppendUnitName(str_text, n_shown);
}
