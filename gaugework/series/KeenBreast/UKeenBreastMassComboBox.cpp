/*
 * Keeps the chosen rows of a combo box in m_vecSelection and moves them between the popup list,
 * the caption and the caller. OpenList rebuilds the list from that vector, a click changes the
 * list's selection, and UpdateSelectionFromList copies it back and renews the caption.
 * SetMultiSelection enters from the other side, turning stored finding values into rows without
 * touching the list. Rows are indexes, not values, so the mapping there depends on the order in
 * which the combo was filled.
 */
#include "UKeenBreastMassComboBox.h"

#include "UBreastAnalysisItemV2.h"
#include "UCheckBoxListCell.h"
#include "UComboBoxData.h"
#include "UComboBoxLabel.h"
#include "UEditText.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UPopupListviewEx.h"
#include "UString.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
constexpr short kCheckColumnWidth = 54;
constexpr short kCheckTextMargin = 6;
constexpr int kHeadingValue = -2; // "Not Circumscribed": a heading only
constexpr size_t kMaxCaptionAfterBlank = 31;

void SortUnique(std::vector<int>& vec_values)
{
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    std::sort(vec_values.begin(), vec_values.end());
    vec_values.erase(std::unique(vec_values.begin(), vec_values.end()), vec_values.end());
}
} // namespace

UKeenBreastMassComboBox::UKeenBreastMassComboBox(UObject* parent, int id, short x, short y, short width, short height,
                                                 UCtrlAbstractFactory* factory)
    : UComboBox(parent, id, x, y, width, height, factory)
{
}

UKeenBreastMassComboBox::~UKeenBreastMassComboBox() = default;

bool UKeenBreastMassComboBox::IsMultiChoiceValue(int n_value)
{
    return (n_value >= 27 && n_value <= 30) || (n_value >= 100 && n_value <= 102) || (n_value >= 50 && n_value <= 51);
}

bool UKeenBreastMassComboBox::IsMultiChoiceRow(int n_row)
{
    // The range check comes first so that GetData is not asked for a row that does not exist.
    return n_row >= 0 && n_row < GetCount() && IsMultiChoiceValue(static_cast<int>(GetData(n_row)));
}

bool UKeenBreastMassComboBox::IsChosen(int n_row) const
{
    return std::find(m_vecSelection.begin(), m_vecSelection.end(), n_row) != m_vecSelection.end();
}

void UKeenBreastMassComboBox::OpenList(bool b_select_text)
{
    // The base class opens the list first; its rows are then replaced below by rows of two cells.
    UComboBox::OpenList(b_select_text);
    if (GetEditText() != nullptr)
        GetEditText()->SetCaptionShowMode(static_cast<UWidget::TextShowMode>(1));
    UPopupListviewEx* p_list = GetList();
    if (p_list == nullptr)
        return;
    std::vector<UListItem*> vec_items;
    for (int i = 0; i < GetCount(); ++i)
    {
        auto* p_item = new UListItem("");
        p_item->SetData(GetData(i));
        auto* p_text = new UListCell(p_item);
        p_text->SetText(GetString(i));
        if (UComboBoxData* p_entry = GetComboBoxData(i);
            p_entry != nullptr && p_entry->GetIconFileName() != nullptr && *p_entry->GetIconFileName() != '\0')
            p_text->SetIcon(p_entry->GetIconFileName(), p_entry->GetIconMaskColor());
        // Cell 1 is a check box for multi-choice rows and a plain empty cell for the rest.
        // OnListItemSelected relies on this position and tells the two apart with a dynamic_cast,
        // so a cell added before it would break the ticking.
        if (IsMultiChoiceRow(i))
        {
            auto* p_check = new UCheckBoxListCell(p_item, IsChosen(i), "");
            p_check->SetTextXMargin(kCheckTextMargin);
        }
        else
        {
            new UListCell(p_item);
        }
        // The list selection and the tick are set from the same vector, because a later click
        // reads the whole choice back from the list's selection.
        p_item->SetSelected(IsChosen(i));
        vec_items.push_back(p_item);
    }
    p_list->SetSelectionMode(1);
    p_list->Clear();
    // The check column has a fixed width and the text column takes what remains: a list 300 wide
    // gives 246 and 54.
    const short widths[2] = {static_cast<short>(p_list->GetWidth() - kCheckColumnWidth), kCheckColumnWidth};
    p_list->SetCellsWidth(2, widths);
    for (UListItem* p_item : vec_items)
        p_list->InsertItem(p_item);
    const char* sz_caption = nullptr;
    if (GetEditText() != nullptr)
        sz_caption = GetEditText()->GetCaption();
    else if (GetLabel() != nullptr)
        sz_caption = GetLabel()->GetCaption();
    // Highlights the first row whose text equals the caption. A caption joined from several
    // choices normally equals no single row, so nothing is highlighted then.
    if (sz_caption != nullptr)
    {
        for (int i = 0; i < GetCount(); ++i)
        {
            const char* sz_row = GetString(i);
            if (sz_row != nullptr && std::strcmp(sz_row, sz_caption) == 0)
            {
                HighlightRow(i);
                break;
            }
        }
    }
    if (b_select_text && GetEditText() != nullptr && IsFocusActive())
        GetEditText()->SetAllSelected();
}

void UKeenBreastMassComboBox::OnListItemSelected(int n_row)
{
    UPopupListviewEx* p_list = GetList();
    if (p_list == nullptr || n_row < 0 || n_row >= GetCount())
        return;
    if (GetData(n_row) == kHeadingValue)
    {
        // Row 2 is the heading's place in the margin list, between "Circumscribed" in row 1 and
        // value 27 in row 3. The click is undone and returns before the selection is updated or
        // any mail is sent.
        p_list->SetSelected(2, false);
        return;
    }
    if (IsMultiChoiceRow(n_row))
    {
        // The tick follows the list's own selection state for the row, so a click on a chosen row
        // can clear it.
        const std::vector<int>& vec_selected = p_list->GetSelItems();
        const bool b_selected = std::find(vec_selected.begin(), vec_selected.end(), n_row) != vec_selected.end();
        if (UListItem* p_item = p_list->GetItem(n_row))
            if (auto* p_check = dynamic_cast<UCheckBoxListCell*>(p_item->GetCell(1)))
                p_check->SetChecked(b_selected);
        // Single-choice rows cannot stay chosen beside a check-box row. This has to happen before
        // the update below, which copies whatever the list still has selected.
        for (int i = 0; i < GetCount(); ++i)
            if (i != n_row && !IsMultiChoiceRow(i))
                p_list->SetSelected(i, false);
        UpdateSelectionFromList();
    }
    else
    {
        for (int i = 0; i < GetCount(); ++i)
        {
            if (i != n_row)
                p_list->SetSelected(i, false);
            // Deselecting a row does not reach its check cell here, so the ticks are cleared
            // separately.
            if (IsMultiChoiceRow(i))
                if (UListItem* p_item = p_list->GetItem(i))
                    if (auto* p_check = dynamic_cast<UCheckBoxListCell*>(p_item->GetCell(1)))
                        p_check->SetChecked(false);
        }
        // The selection is read before the list closes, since UpdateSelectionFromList empties it
        // when GetList returns null.
        UpdateSelectionFromList();
        CloseList(true);
    }
    // Sent last, so a parent that answers by calling GetSelectedValues gets the new choice.
    MailToParent(MAIL_SELECTION_CHANGED, static_cast<short>(n_row), 0);
}

void UKeenBreastMassComboBox::RefreshCaption()
{
    // Sorting puts the caption in row order whatever the order of the clicks: rows 5 and 3 are
    // written as 3, then 5. It also makes the last element the one that takes no separator.
    std::sort(m_vecSelection.begin(), m_vecSelection.end());
    std::string str_text;
    for (int n_row : m_vecSelection)
    {
        // SetSelection stores rows unchecked, so a row outside the combo is skipped here.
        if (n_row < 0 || n_row >= GetCount())
            continue;
        str_text += GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(GetData(n_row)));
        if (n_row != m_vecSelection.back())
            str_text += "\\";
    }
    // A blank first choice leaves a leading separator.
    if (!str_text.empty() && str_text[0] == '\\')
        str_text = str_text.substr(1, kMaxCaptionAfterBlank);
    SetItemCaption(str_text.c_str());
}

void UKeenBreastMassComboBox::UpdateSelectionFromList()
{
    // An empty combo keeps both its selection and its caption.
    if (GetCount() == 0)
        return;
    if (UPopupListviewEx* p_list = GetList())
    {
        m_vecSelection = p_list->GetSelItems();
        RefreshCaption();
        return;
    }
    m_vecSelection.clear();
    SetCaption(UString(""));
}

std::vector<int> UKeenBreastMassComboBox::GetSelectedValues()
{
    std::vector<int> vec_values;
    for (int n_row : m_vecSelection)
        if (n_row >= 0 && n_row < GetCount())
            vec_values.push_back(static_cast<int>(GetData(n_row)));
    return vec_values;
}

void SetMultiSelection(UKeenBreastMassComboBox* p_combo, int n_item, const std::vector<int>& vec_values)
{
    if (p_combo == nullptr)
        return;
    std::vector<int> vec_rows;
    for (int n_value : vec_values)
    {
        if (n_value == -1 || n_value == 0xFFFF)
            continue;
        // Value 26 would land on the heading in row 2 by the subtraction, so it is sent to row 1.
        // The other margins follow the heading: 27 gives row 3 and 30 gives row 6.
        if (n_item == 9046)
            vec_rows.push_back(n_value == 26 ? 1 : n_value - 24);
        else if (n_item == 9054 && n_value != 0)
            vec_rows.push_back(n_value - 49);
        else if (n_item == 9061 && n_value != -0xFFFF && n_value != -0x10000)
            vec_rows.push_back(n_value - 99);
    }
    // Repeated values would otherwise repeat their text in the caption.
    SortUnique(vec_rows);
    if (n_item == 9061 && vec_rows.empty())
        vec_rows.push_back(0);
    // This replaces the earlier choice even when no row was found; an item code not handled above
    // therefore clears it. A list that is already open is not changed, as OpenList is what reads
    // the vector.
    p_combo->SetSelection(vec_rows);
    p_combo->RefreshCaption();
}
