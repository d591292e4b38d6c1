/*
 * Edits a list cell's value in place: Activate lays a combo box over the cell, fills it from the
 * stored entries and opens its list, and Deactivate copies the choice back and deletes the combo.
 * The combo pointer is the state that the other methods test. While it is set, the combo's
 * selection leads and a choice leaves m_nValue alone; while it is null, m_nValue and the cell text
 * count. Entries have to be added before Activate, since the combo is filled only there.
 */
#include "UMeasComboBoxListCell.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UCtrlAbstractFactory.h"
#include "UListItem.h"
#include "UListView.h"

namespace
{
constexpr int kComboListRows = 3;
} // namespace

UMeasComboBoxListCell::UMeasComboBoxListCell(UListItem* row) : UListCell(row) {}

UMeasComboBoxListCell::~UMeasComboBoxListCell() { delete m_pCombo; }

void UMeasComboBoxListCell::InitValue(int32_t n_value, const char* sz_text)
{
    m_nValue = n_value;
    SetText(sz_text != nullptr ? sz_text : "");
}

int32_t UMeasComboBoxListCell::GetChosenValue() const
{
    // A combo that shows only a caption has no selection, so the stored value answers for it.
    if (m_pCombo == nullptr || m_pCombo->GetCurSel() < 0)
        return m_nValue;
    return static_cast<int32_t>(m_pCombo->GetData(m_pCombo->GetCurSel()));
}

void UMeasComboBoxListCell::Activate(short x, short y, short width, short height, UMessage*)
{
    // A combo left from an earlier activation is dropped without taking over its choice, unlike in
    // Deactivate.
    delete m_pCombo;
    m_pCombo = nullptr;
    UListView* p_view = GetListView();
    UCtrlAbstractFactory* p_factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    if (p_view == nullptr || p_factory == nullptr)
        return;
    // The row-relative rectangle moved to the view, where the combo lives.
    const int n_index = p_view->GetItemIndex(GetListItem());
    // With the row starting at -30 in the view, x = 220 becomes 190. A row the view does not find
    // counts as offset 0.
    const int n_row_x = n_index >= 0 ? p_view->GetItemXPosi(n_index) : 0;
    m_pCombo = p_factory->CreateComboBox(p_view, kComboId, static_cast<short>(n_row_x + x), y, width, height);
    if (m_pCombo == nullptr)
        return;
    m_nX = x;
    m_nY = y;
    m_pCombo->SetListHeight(kComboListRows * height);
    m_pCombo->SetTextAlign(Align_Left, Align_VCenter);
    m_pCombo->SetTextHMargin(GetTextXMargin(), -1);
    // The selection is the combo's own position of the shown value: a
    // hidden entry is not in the combo, so its value stands as the caption.
    int n_select = -1;
    const std::string str_text = GetText() != nullptr ? GetText() : "";
    for (const Entry& entry : m_vecEntries)
    {
        if (entry.bHidden)
            continue;
        // The returned position is used because skipped hidden entries and explicit positions let
        // the loop count and the combo's order differ.
        const int n_at =
            m_pCombo->InsertString(entry.strText.c_str(), entry.nPos, entry.nValue, entry.szIcon, entry.nMaskColor);
        if (n_select < 0 && entry.nValue == m_nValue && entry.strText == str_text)
            n_select = n_at;
    }
    if (n_select >= 0)
        m_pCombo->SetCurSel(n_select);
    else
    {
        // A value the entries do not offer (the "*" of a vascular
        // instance) stands as the caption, with nothing selected.
        m_pCombo->InputEnable(true);
        m_pCombo->SetCaption(str_text.c_str(), true);
        m_pCombo->InputEnable(false);
    }
    m_pCombo->SetCanBeVisible(true);
    m_pCombo->Show();
    m_pCombo->OpenList(false);
    m_nOldValue = m_nValue;
}

bool UMeasComboBoxListCell::HandleChildMessage(UChildMessage* p_mail)
{
    if (p_mail == nullptr || m_pCombo == nullptr || p_mail->ChildId != kComboId ||
        p_mail->Message != UComboBox::MAIL_ITEM_CHOSEN)
        return false;
    // The text is blank while the combo covers the cell; Deactivate writes it again from the
    // selected entry.
    SetText("");
    if (UListView* p_view = GetListView())
    {
        // Row 2 and cell 3 give 0x20003. The mask keeps a cell index of -1 from spilling into the
        // row bits.
        const long long n_row = p_view->GetItemIndex(GetListItem());
        const long long n_cell = GetListItem()->GetCellIndex(this);
        p_view->RequestToParent(REQ_VALUE_CHANGED, 0, (n_row << 16) | (n_cell & 0xFFFF));
    }
    // The parent may have put the old choice back (a refused value).
    if (m_pCombo != nullptr && m_pCombo->GetCurSel() >= 0)
        m_nOldValue = static_cast<int32_t>(m_pCombo->GetData(m_pCombo->GetCurSel()));
    return true;
}

void UMeasComboBoxListCell::Deactivate()
{
    if (m_pCombo == nullptr)
        return;
    const int n_sel = m_pCombo->GetCurSel();
    // With nothing selected, value and text stay as they were, so a value shown only as the
    // caption survives opening and closing.
    if (n_sel >= 0)
    {
        m_nValue = static_cast<int32_t>(m_pCombo->GetData(n_sel));
        const char* sz_text = m_pCombo->GetString(n_sel);
        SetText(sz_text != nullptr ? sz_text : "");
    }
    delete m_pCombo;
    m_pCombo = nullptr;
}

void UMeasComboBoxListCell::SetValue(int32_t n_value, const char* sz_text)
{
    if (m_pCombo != nullptr)
    {
        // The search goes by item data, not by position: with the values -1, -2, -6 and -7 in that
        // order, -6 selects position 2. A value the combo lacks leaves the selection alone.
        for (int i = 0; i < m_pCombo->GetCount(); ++i)
            if (m_pCombo->GetData(i) == n_value)
            {
                m_pCombo->SetCurSel(i);
                return;
            }
        return;
    }
    // Without a text the value is not taken either, so the two stay a pair.
    if (sz_text == nullptr)
        return;
    m_nValue = n_value;
    SetText(sz_text);
}
