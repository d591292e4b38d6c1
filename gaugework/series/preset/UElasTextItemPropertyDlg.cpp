/*
 * Lets the user choose which results of an elastography op are shown and rebuilds the op's result
 * list on OK. BuildList splits the results into checkable rows and m_vecHidden and keeps each
 * result's item and output type by node id. OnOKButton compares the checkboxes with the op's
 * current flags, obtains a custom op if the op is not one yet, clears it and inserts rows and
 * hidden results again. The view hook has to call SetWidgets, because the constructor builds the
 * list right after it. After a saved change m_nOpId names the resulting op, or is 0 if that op was
 * deleted.
 */
#include "UElasTextItemPropertyDlg.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCheckBoxListCell.h"
#include "UException.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasWizardDataTools.h"
#include "UWidget.h"

UMeasPresetPageTools::ViewCreator UElasTextItemPropertyDlg::m_pViewCreator = nullptr;

namespace
{
// Output type for a row whose id has no recorded type. GroupRowType places the same value under
// row type 163.
constexpr int32_t kElasNoOutput = 255;
char* ElasText(const char* sz_text) { return NLSTranslate(const_cast<char*>(sz_text)); }
} // namespace

const char* UElasTextItemPropertyDlg::RowName(int32_t n_output_type, bool b_ste_op)
{
    switch (n_output_type)
    {
    case 152: return "A";
    case 156: return "A'";
    case 160: return "Shell";
    // The only name that depends on the kind of op: an STE op shows the ratio the other way round.
    case 163: return b_ste_op ? "Shell/A" : "A/Shell";
    case 164: return "RLB Index";
    default: return nullptr;
    }
}

// For example, 151, 153 and 154 all give 152 and so follow the "A" row. The row types themselves
// give -1, as they follow nothing.
int32_t UElasTextItemPropertyDlg::GroupRowType(int32_t n_output_type)
{
    switch (n_output_type)
    {
    case 151:
    case 153:
    case 154: return 152;
    case 155:
    case 157:
    case 158: return 156;
    case 159:
    case 161:
    case 162: return 160;
    case 165:
    case 166: return 164;
    case 255: return 163;
    default: return -1;
    }
}

UElasTextItemPropertyDlg::UElasTextItemPropertyDlg(short n_x, short n_y, short n_width, short n_height,
                                                   int32_t n_op_id, int32_t n_study_id, int32_t n_top_study_id,
                                                   const std::vector<int32_t>& vec_cur2root)
    : UBaseDialog(0, n_x, n_y, n_width, n_height, nullptr, true), m_nOpId(n_op_id), m_vecCur2Root(vec_cur2root),
      m_nStudyId(n_study_id)
{
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UElasTextItemPropertyDlg");
    BuildList();
}

UElasTextItemPropertyDlg::~UElasTextItemPropertyDlg() = default;

void UElasTextItemPropertyDlg::SetWidgets(UWidget* p_name_label, UListView* p_list)
{
    m_pNameLabel = p_name_label;
    m_pList = p_list;
}

void UElasTextItemPropertyDlg::BuildList()
{
    UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(m_nOpId);
    // The op must be a measurement op before OpResult may walk it. On failure the list stays
    // without header and rows, and both maps stay empty.
    if (p_op == nullptr || m_pList == nullptr || !p_op->IsMeasOp())
    {
        UException::Assert("pOpDef", "", __FILE__, __LINE__);
        return;
    }
    if (m_pNameLabel != nullptr)
        m_pNameLabel->SetCaption(p_op->GetCaption());
    const short widths[] = {320, 180};
    char* titles[] = {ElasText("Item Name"), ElasText("Result")};
    m_pList->CreateHeader(2, widths, titles);
    const bool b_ste = UMeasDefFacade::IsElasAppSTEOp(m_nOpId);
    struct Waiting
    {
        int32_t nId;
        const char* szName;
    };
    // Results with a row name that are not displayed wait here, so displayed rows come first. With
    // "A" off and "Shell" on, "Shell" gets position 0 and "A" position 1, even if the op lists "A"
    // first.
    std::vector<Waiting> vec_waiting;
    int n_pos = 0;
    auto add_row = [&](int32_t n_id, const char* sz_name, bool b_checked) {
        auto* p_row = new UListItem("");
        // The node id in the row data is the link back to m_mapItem and m_mapId2OutputType when OK
        // is pressed.
        p_row->SetData(n_id);
        (new UListCell(p_row))->SetText(sz_name);
        // RowChecked and OnOKButton look for the checkbox in cell 1, so it has to be created after
        // the text cell.
        new UCheckBoxListCell(p_row, b_checked, nullptr);
        m_pList->InsertItem(p_row, n_pos++);
    };
    UMeasOpDef::OpResult it(p_op);
    while (it.Next())
    {
        UBaseMeasItemDefEx* p_item = it.CurrTarget();
        if (p_item == nullptr)
        {
            UException::Assert("pItemDef", "", __FILE__, __LINE__);
            continue;
        }
        const int32_t n_id = p_item->GetNodeId();
        const int32_t n_type = it.CurrentType();
        // Both maps are filled before the split, since OnOKButton also needs the items of results
        // that get no row.
        m_mapId2OutputType[n_id] = n_type;
        m_mapItem[n_id] = p_item;
        const char* sz_name = RowName(n_type, b_ste);
        // A type without a row name is kept with its present flag, which serves as fallback when
        // its group has no row.
        if (sz_name == nullptr)
            m_vecHidden.push_back({n_id, n_type, it.CurrentIsDispaly()});
        else if (it.CurrentIsDispaly())
            add_row(n_id, sz_name, true);
        else
            vec_waiting.push_back({n_id, sz_name});
    }
    for (const Waiting& waiting : vec_waiting)
        add_row(waiting.nId, waiting.szName, false);
}

// A missing list, row or checkbox cell reads as unchecked.
bool UElasTextItemPropertyDlg::RowChecked(int n_row) const
{
    UListItem* p_row = m_pList != nullptr ? m_pList->GetItem(n_row) : nullptr;
    auto* p_check = p_row != nullptr ? dynamic_cast<UCheckBoxListCell*>(p_row->GetCell(1)) : nullptr;
    return p_check != nullptr && p_check->GetChecked();
}

bool UElasTextItemPropertyDlg::OnOKButton(UChildMessage*)
{
    UBaseMeasOpDef* p_base = UMeasDefManagerEx::GetInstance()->GetOpItemById(m_nOpId);
    const int n_rows = m_pList != nullptr ? m_pList->GetCount() : 0;
    if (p_base != nullptr && p_base->IsMeasOp())
    {
        // The current flags are read from the op again, so the checkboxes are compared with its
        // state at the time of OK.
        std::map<int32_t, bool> map_id2display;
        UMeasOpDef::OpResult it(p_base);
        while (it.Next())
            if (it.CurrTarget() != nullptr)
                map_id2display[it.CurrTarget()->GetNodeId()] = it.CurrentIsDispaly();
        // One difference is enough to end the scan. If the public flag was already set before OK,
        // the scan is skipped and the results are rewritten in any case.
        for (int i = 0; i < n_rows && !m_bDisplayChanged; ++i)
        {
            // RowChecked would report a row without a checkbox as unchecked, which would look like
            // a change for a displayed result, so such rows are passed over.
            UListItem* p_row = m_pList->GetItem(i);
            if (p_row == nullptr || dynamic_cast<UCheckBoxListCell*>(p_row->GetCell(1)) == nullptr)
                continue;
            auto found = map_id2display.find(static_cast<int32_t>(p_row->GetData()));
            if (found != map_id2display.end() && found->second != RowChecked(i))
                m_bDisplayChanged = true;
        }
    }
    // Leaving here keeps a standard op standard: no custom copy is made when nothing differs.
    if (!m_bDisplayChanged)
    {
        OnOK();
        return true;
    }
    // The scan above needs a valid op to set the flag, so this is reached only if the flag was set
    // beforehand. It is reset so that the opener sees no change.
    if (p_base == nullptr || !p_base->IsMeasOp())
    {
        UException::Assert("op_def && op_def->IsMeasOp()", "", __FILE__, __LINE__);
        m_bDisplayChanged = false;
        OnOK();
        return true;
    }
    // The IsMeasOp test above is what permits this unchecked cast.
    auto* p_op = static_cast<UMeasOpDef*>(p_base);
    // A custom op is edited in place. For any other op the work continues on the result of
    // CreateCustomOp, so p_op may no longer be the op that m_nOpId names.
    if (!p_op->IsCustomOp())
        p_op = UMeasItemPropertyDlg::CreateCustomOp(p_op, m_nStudyId, m_vecCur2Root);
    if (p_op == nullptr)
    {
        // Nothing was copied, so nothing changed.
        m_bDisplayChanged = false;
        OnOK();
        return true;
    }
    // Every result is inserted again below, so the old ones must go first or they would appear
    // twice. The new order is the list's row order, followed by the hidden results.
    p_op->ClearResult();
    std::map<int32_t, bool> map_type2checked;
    for (int i = 0; i < n_rows; ++i)
    {
        const int32_t n_id = static_cast<int32_t>(m_pList->GetItem(i)->GetData());
        auto item = m_mapItem.find(n_id);
        if (item == m_mapItem.end())
            continue;
        auto type = m_mapId2OutputType.find(n_id);
        const int32_t n_type = type != m_mapId2OutputType.end() ? type->second : kElasNoOutput;
        const bool b_checked = RowChecked(i);
        // Unchecked rows are inserted too, with both flags false, so they can be offered again the
        // next time.
        p_op->InsertResult(item->second, {n_id, n_type, b_checked, b_checked}, -1);
        map_type2checked[n_type] = b_checked;
    }
    for (const HiddenResult& hidden : m_vecHidden)
    {
        auto item = m_mapItem.find(hidden.nItemId);
        if (item == m_mapItem.end())
            continue;
        // Example: type 153 maps to 152, so unchecking "A" hides it as well. If the op has no "A"
        // row, or the type belongs to no group, the result keeps the flag it had when the list was
        // built.
        auto row = map_type2checked.find(GroupRowType(hidden.nOutputType));
        const bool b_shown = row != map_type2checked.end() ? row->second : hidden.bShown;
        p_op->InsertResult(item->second, {hidden.nItemId, hidden.nOutputType, b_shown, b_shown}, -1);
    }
    // An op left without results is deleted, and the id 0 tells the opener that there is no op any
    // more.
    if (p_op->GetResultCount() == 0)
    {
        UMeasWizardDataTools::GetInstance()->DeleteCustomOp(p_op->GetNodeId(), true);
        m_nOpId = 0;
    }
    else
        m_nOpId = p_op->GetNodeId();
    OnOK();
    return true;
}

// The op is not touched before OK, so there is nothing to roll back.
bool UElasTextItemPropertyDlg::OnCancelButton(UChildMessage*)
{
    OnCancel();
    return true;
}
