/*
 * Lets the user pick one item from a list the caller supplies. The constructor runs the form
 * builder's hook, which hands over the widgets; the caller then sets the items and the list
 * header, calls FillItemList, runs the dialog and asks GetChosenItemId for the result. The dialog
 * changes no preset data itself.
 */
#include "UOBPresetAddMeasItemDlg.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMeasDefManagerEx.h"
#include "UWidget.h"

UMeasPresetPageTools::ViewCreator UOBPresetAddMeasItemDlg::m_pViewCreator = nullptr;

namespace
{
// The caption of an item definition (node types 20 to 27), else empty.
const char* ItemCaption(int32_t n_item_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const UBaseMeasItemDefEx* p_item = p_defs != nullptr ? p_defs->GetItemById(n_item_id) : nullptr;
    const char* sz_caption = p_item != nullptr ? p_item->GetCaption() : nullptr;
    return sz_caption != nullptr ? sz_caption : "";
}
} // namespace

UOBPresetAddMeasItemDlg::UOBPresetAddMeasItemDlg(short n_x, short n_y)
    : UBaseDialog(0, n_x, n_y, kWidth, kHeight, nullptr, true)
{
    SetTitle(NLSTranslate(const_cast<char*>("More OB Items")));
    UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UOBPresetAddMeasItemDlg");
}

UOBPresetAddMeasItemDlg::~UOBPresetAddMeasItemDlg() = default;

void UOBPresetAddMeasItemDlg::FillItemList()
{
    if (m_pItemListView == nullptr)
    {
        UException::Assert("NULL != m_pItemListView", "", __FILE__, __LINE__);
        return;
    }
    m_pItemListView->Clear();
    if (m_pRemainedItems != nullptr)
    {
        for (const Ob_Formula_Item& item : *m_pRemainedItems)
        {
            // An item without a definition or caption still gets a row, with empty text.
            const char* sz_caption = ItemCaption(item.nMeasId);
            auto* p_row = new UListItem(1, &sz_caption);
            // The id travels in the row, so GetChosenItemId does not depend on the row order,
            // which sorting may change.
            p_row->SetData(item.nMeasId);
            m_pItemListView->InsertItem(p_row);
        }
    }
    // With no row to pick, OK is disabled, as there would be no item id to return.
    if (m_pItemListView->GetCount() > 0)
    {
        m_pItemListView->SetSelected(0, true);
        m_pItemListView->SetCurItem(0);
    }
    else if (m_pOkBtn != nullptr)
        m_pOkBtn->SetEnable(false);
    m_pItemListView->UpdateItems();
}

int32_t UOBPresetAddMeasItemDlg::GetChosenItemId()
{
    if (m_pItemListView == nullptr)
        return 0;
    // The list is read after the dialog has run, so the dialog object must still exist then.
    const std::vector<int>& vec_rows = m_pItemListView->GetSelItems();
    const int n_row = vec_rows.empty() ? -1 : vec_rows.front();
    return n_row >= 0 ? static_cast<int32_t>(m_pItemListView->GetItemData(n_row)) : 0;
}

bool UOBPresetAddMeasItemDlg::OnOkBtn(UChildMessage*)
{
    OnOK();
    return true;
}

bool UOBPresetAddMeasItemDlg::OnCancelBtn(UChildMessage*)
{
    OnCancel();
    return true;
}

bool UOBPresetAddMeasItemDlg::OnClickNothing(UChildMessage*) { return true; }
