/*
 * Keeps the chosen entries as indexes in m_SelItems. OpenList checks the rows named there, a click
 * replaces the indexes with the list's selected rows, and UpdateMultCaption then derives the shown
 * text from them. Row numbers and entry indexes are used interchangeably, so the rows must stay in
 * the order of the entries.
 */
#include "UMutiSelComboBox.h"

#include "UCheckBoxListCell.h"
#include "UComboBoxData.h"
#include "UEditText.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UPopupListviewEx.h"

#include <algorithm>

namespace
{
constexpr short kCheckColumnWidth = 54;
constexpr short kCheckTextMargin = 6;
} // namespace

UMutiSelComboBox::UMutiSelComboBox(UObject* parent, int id, short x, short y, short width, short height,
                                   UCtrlAbstractFactory* factory)
    : UMXComboBox(parent, id, x, y, width, height, factory)
{
}

UMutiSelComboBox::~UMutiSelComboBox() = default;

std::string UMutiSelComboBox::EntryCaption(int index) const
{
    const std::vector<UComboBoxData*>& entries = GetEntries();
    if (index < 0 || index >= static_cast<int>(entries.size()))
    {
        return std::string();
    }
    return entries[static_cast<size_t>(index)]->GetString();
}

void UMutiSelComboBox::OpenList(bool selectAll)
{
    // The base class opens the list first; its rows are then replaced by check-box rows. Without a
    // list there is nothing to fill.
    UComboBox::OpenList(selectAll);
    UPopupListviewEx* list = GetList();
    if (list == nullptr)
    {
        return;
    }
    std::vector<UListItem*> rows;
    const std::vector<UComboBoxData*>& entries = GetEntries();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const bool checked = std::find(m_SelItems.begin(), m_SelItems.end(), static_cast<int>(i)) != m_SelItems.end();
        auto* row = new UListItem(static_cast<const char*>(nullptr));
        row->SetData(entries[i]->GetData());
        // The check box is made before the text cell because OnListItemSelected looks for it in
        // column 0.
        auto* box = new UCheckBoxListCell(row, checked, nullptr);
        box->SetTextXMargin(kCheckTextMargin);
        auto* text = new UListCell(row);
        text->SetText(entries[i]->GetString());
        if (entries[i]->GetIconFileName() != nullptr)
        {
            text->SetIcon(entries[i]->GetIconFileName(), entries[i]->GetIconMaskColor());
        }
        row->SetSelected(checked);
        rows.push_back(row);
    }
    list->SetSelectionMode(1);
    list->Clear();
    // The text column takes the rest: a list 300 wide is split into 54 and 246.
    const short widths[2] = {kCheckColumnWidth, static_cast<short>(list->GetWidth() - kCheckColumnWidth)};
    list->SetCellsWidth(2, widths);
    for (UListItem* row : rows)
    {
        list->InsertItem(row, -1);
    }
    SetCurHeightLightListItem(FindString(ShownCaption(), 0));
    if (selectAll && IsFocusActive() && GetEditText() != nullptr)
    {
        GetEditText()->SetAllSelected();
    }
}

void UMutiSelComboBox::OnListItemSelected(int index)
{
    // The choice is taken from the rows' selection, not from the check boxes; the clicked row's
    // box is brought in line afterwards.
    SetMultCurSel();
    UPopupListviewEx* list = GetList();
    if (list != nullptr)
    {
        auto* box = dynamic_cast<UCheckBoxListCell*>(list->GetCell(0, index));
        UListItem* row = list->GetItem(index);
        if (box != nullptr && row != nullptr)
        {
            box->SetChecked(row->IsSelected());
        }
    }
    MailToParent(MAIL_ITEM_CHOSEN, static_cast<short>(index), 0);
}

void UMutiSelComboBox::SetMultCurSel()
{
    if (GetCount() == 0)
    {
        return;
    }
    UPopupListviewEx* list = GetList();
    // With entries but no list there are no selected rows to read, so both the choice and the
    // caption are emptied.
    if (list == nullptr)
    {
        m_SelItems.clear();
        SetCaption("", false);
        return;
    }
    // Replaces the whole choice, including entries set earlier through SetMultSelFormatString.
    m_SelItems = list->GetSelItems();
    UpdateMultCaption();
}

void UMutiSelComboBox::UpdateMultCaption()
{
    if (m_SelItems.empty())
    {
        SetItemCaption("");
        return;
    }
    std::string caption = EntryCaption(m_SelItems.front());
    // Choosing "Tea" and "Milk" shows "Tea +"; a third entry does not change the text.
    if (m_SelItems.size() >= 2)
    {
        caption += " +";
    }
    SetItemCaption(caption.c_str());
}

void UMutiSelComboBox::SetMultSelFormatString(const std::vector<UString>& captions)
{
    for (const UString& caption : captions)
    {
        const int index = FindString(caption.CStr(), 0);
        // A caption without a matching entry is passed over.
        if (index >= 0)
        {
            m_SelItems.push_back(index);
        }
    }
    UpdateMultCaption();
}

std::vector<UString> UMutiSelComboBox::GetMultSelFormatString() const
{
    std::vector<UString> captions;
    for (int index : m_SelItems)
    {
        // An index outside the entries gives an empty caption, so the result has as many elements
        // as the choice.
        captions.emplace_back(EntryCaption(index).c_str());
    }
    return captions;
}
