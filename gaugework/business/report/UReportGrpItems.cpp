/*
 * Keeps an ordered list of report lines in which a line may itself be a group, so the whole forms
 * a tree owned from the top. Adding and inserting pass a raw pointer into m_vecItems, destroying a
 * group deletes what is still in it, and removal is the way to take a line out alive. HasData
 * walks the tree downwards. The qualifier list is separate state that adding or removing lines
 * does not touch.
 */
#include "UReportGrpItems.h"

#include "UException.h"

#include <algorithm>

UReportGrpItems::UReportGrpItems(int32_t n_group_type, int32_t n_id)
    : UReportSingleItem(n_id), m_nGroupType(n_group_type)
{
    // The item type is what HasData tests to recognise a group; the group type given by the caller
    // is a separate number.
    SetItemTypeValue(s_nGroupItemType);
    SetMaternalDataFlag(false);
}

UReportGrpItems::~UReportGrpItems() { Clear(); }

void UReportGrpItems::Clear()
{
    // Deleting a nested group runs its own Clear, so the whole subtree goes.
    for (UReportSingleItem* p_item : m_vecItems)
        delete p_item;
    m_vecItems.clear();
    m_lstQualifiers.clear();
    ClearHeaderData();
}

void UReportGrpItems::SetGrpQualiferList(std::vector<UMeasQualifier>& lst_qualifiers)
{
    for (const UMeasQualifier& qualifier : lst_qualifiers)
    {
        const std::string& str_text = qualifier.GetQualifier();
        // The check reads the list as it grows, so repeats within the input are dropped too: held
        // A with B, B given ends as A, B.
        const bool b_known = std::any_of(m_lstQualifiers.begin(), m_lstQualifiers.end(),
                                         [&](const UMeasQualifier& held) { return held.GetQualifier() == str_text; });
        if (b_known)
            continue;
        UMeasQualifier copy(str_text);
        copy.ParseQualifierString();
        m_lstQualifiers.push_back(copy);
    }
}

void UReportGrpItems::AddItem(UReportSingleItem* p_item)
{
    if (p_item != nullptr)
        m_vecItems.push_back(p_item);
}

void UReportGrpItems::InsertItem(UReportSingleItem* p_item, int32_t n_index)
{
    if (p_item == nullptr)
        return;
    // With three items, index 1 lands between the first and second, while 3 or -1 appends.
    if (n_index >= 0 && n_index < static_cast<int32_t>(m_vecItems.size()))
        m_vecItems.insert(m_vecItems.begin() + n_index, p_item);
    else
        m_vecItems.push_back(p_item);
}

UReportSingleItem* UReportGrpItems::RemoveItem(int32_t n_index)
{
    if (n_index < 0 || n_index >= static_cast<int32_t>(m_vecItems.size()))
        return nullptr;
    UReportSingleItem* p_item = m_vecItems[static_cast<size_t>(n_index)];
    // Erasing drops only the pointer; the line itself stays alive for the caller.
    m_vecItems.erase(m_vecItems.begin() + n_index);
    return p_item;
}

UReportSingleItem* UReportGrpItems::GetItemByIndex(int32_t n_index) const
{
    // This method must stay const: that selects the counting overload, whereas the inherited
    // non-constant one answers 0 and would reject every index.
    if (n_index < 0 || n_index >= GetCountOfItem())
    {
        UException::Assert("nIndex >=0 && nIndex < GetCountOfItem()", "", __FILE__, __LINE__);
        return nullptr;
    }
    return m_vecItems[static_cast<size_t>(n_index)];
}

bool UReportGrpItems::HasData()
{
    for (UReportSingleItem* p_item : m_vecItems)
    {
        // A line that is not a group settles the answer at once; groups count only through their
        // contents, so nested empty groups give false.
        if (p_item->GetType() != s_nGroupItemType)
            return true;
        auto* p_group = dynamic_cast<UReportGrpItems*>(p_item);
        if (p_group != nullptr && p_group->HasData())
            return true;
    }
    return false;
}
