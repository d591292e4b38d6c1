/*
 * Keeps the select-all row and the other rows in step, both for clicks in the open list and for
 * captions set from code. A click first runs the base class's handling, then corrects the rows and
 * reads the choice from them again. Captions are completed before they are looked up, so the
 * stored choice holds the select-all entry together with the others.
 */
#include "UMutiSelAllComboBox.h"

#include "UCheckBoxListCell.h"
#include "UException.h"
#include "UListItem.h"
#include "UPopupListviewEx.h"

#include <algorithm>

UMutiSelAllComboBox::UMutiSelAllComboBox(UObject* parent, int id, short x, short y, short width, short height,
                                         UCtrlAbstractFactory* factory)
    : UMutiSelComboBox(parent, id, x, y, width, height, factory)
{
}

UMutiSelAllComboBox::~UMutiSelAllComboBox() = default;

void UMutiSelAllComboBox::SetListItemAllSelected(bool selected)
{
    UPopupListviewEx* list = GetList();
    if (list == nullptr)
    {
        UException::Assert("NULL != m_pList", "", __FILE__, __LINE__);
        return;
    }
    for (int row = 0; row < list->GetCount(); ++row)
    {
        list->GetItem(row)->SetSelected(selected);
        // The row's selection and its check box are separate states, so both are set; a first cell
        // of another type is left alone.
        if (auto* box = dynamic_cast<UCheckBoxListCell*>(list->GetCell(0, row)))
        {
            box->SetChecked(selected);
        }
    }
    list->UpdateList(-1);
}

void UMutiSelAllComboBox::OnListItemSelected(int index)
{
    UMutiSelComboBox::OnListItemSelected(index);
    UPopupListviewEx* list = GetList();
    if (m_nAllSelIndex < 0 || list == nullptr)
    {
        return;
    }
    UListItem* allRow = list->GetItem(m_nAllSelIndex);
    if (index == m_nAllSelIndex)
    {
        // The select-all row's own state goes to every row, so clearing it clears them all.
        SetListItemAllSelected(allRow != nullptr && allRow->IsSelected());
    }
    else
    {
        int others = 0;
        for (int row = 0; row < list->GetCount(); ++row)
        {
            if (row != m_nAllSelIndex && list->GetItem(row)->IsSelected())
            {
                ++others;
            }
        }
        // The select-all row is first cleared and is set again only if every other row is chosen.
        // Clearing one row of a full choice therefore clears the select-all row too.
        if (allRow != nullptr)
        {
            allRow->SetSelected(false);
        }
        if (auto* box = dynamic_cast<UCheckBoxListCell*>(list->GetCell(0, m_nAllSelIndex)))
        {
            box->SetChecked(false);
        }
        // With 5 rows, 4 chosen others plus the select-all row make 5, and all are selected.
        if (list->GetCount() == others + 1)
        {
            SetListItemAllSelected(true);
        }
    }
    // The base class read the choice before the rows were corrected, so it is read once more.
    SetMultCurSel();
}

void UMutiSelAllComboBox::SetMultSelFormatString(const std::vector<UString>& captions)
{
    std::vector<UString> wanted = captions;
    if (m_nAllSelIndex >= 0 && m_nAllSelIndex < GetCount())
    {
        const UString all(EntryCaption(m_nAllSelIndex).c_str());
        const bool hasAll = std::any_of(wanted.begin(), wanted.end(), [&all](const UString& c) { return c == all; });
        if (hasAll)
        {
            wanted.clear();
            for (int i = 0; i < GetCount(); ++i)
            {
                // The given captions are replaced by those of all entries, in entry order.
                wanted.emplace_back(EntryCaption(i).c_str());
            }
        }
        else if (static_cast<int>(wanted.size()) == GetCount() - 1)
        {
            // With 5 entries, 4 captions without the select-all one count as all the others.
            wanted.insert(wanted.begin(), all);
        }
    }
    for (const UString& caption : wanted)
    {
        const int index = FindString(caption.CStr(), 0);
        if (index >= 0)
        {
            SelItems().push_back(index);
        }
    }
    UpdateMultCaption();
}

void UMutiSelAllComboBox::UpdateMultCaption()
{
    const std::vector<int>& chosen = GetSelItems();
    if (m_nAllSelIndex >= 0 && std::find(chosen.begin(), chosen.end(), m_nAllSelIndex) != chosen.end())
    {
        SetItemCaption(EntryCaption(m_nAllSelIndex).c_str());
        return;
    }
    UMutiSelComboBox::UpdateMultCaption();
}
