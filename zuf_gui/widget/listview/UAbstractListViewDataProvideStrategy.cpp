#include "UAbstractListViewDataProvideStrategy.h"

#include "StringCompare.h"
#include "UException.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"

#include <algorithm>
#include <new>
#include <typeinfo>

namespace
{
// A row and the text of its cell in the sort column.
struct TextKey
{
    const char* text;
    UListItem* row;
};

// The rows' keys when every row is one view's and holds a plain text cell
// (of the class itself, whose comparison is StringCompare of the two texts
// in the view's font) in the sort column; false otherwise, keys unusable.
bool PlainTextKeys(const std::vector<UListItem*>& rows, std::vector<TextKey>& keys, UFontDescriptor*& font)
{
    UListView* view = rows.empty() || rows.front() == nullptr ? nullptr : rows.front()->GetListView();
    if (view == nullptr)
        return false;
    const short column = view->GetSortColumn();
    keys.reserve(rows.size());
    for (UListItem* row : rows)
    {
        UListCell* cell = row != nullptr && row->GetListView() == view ? row->GetCell(column) : nullptr;
        if (cell == nullptr || typeid(*cell) != typeid(UListCell) || cell->GetListItem() != row)
            return false;
        keys.push_back({cell->GetText(), row});
    }
    font = view->GetTextFont();
    return true;
}
} // namespace

UAbstractListViewDataProvideStrategy::UAbstractListViewDataProvideStrategy(UListView* context) : m_pContext(context)
{
}

UAbstractListViewDataProvideStrategy::~UAbstractListViewDataProvideStrategy()
{
    ClearData();
}

void UAbstractListViewDataProvideStrategy::ClearData()
{
    // The vector is emptied first: a row's destructor may ask the view,
    // which asks back here.
    std::vector<UListItem*> rows;
    rows.swap(m_Items);
    for (UListItem* row : rows)
        delete row;
}

bool UAbstractListViewDataProvideStrategy::ListItemLessThan(UListItem* a, UListItem* b)
{
    return a->CompareWith(b);
}

bool UAbstractListViewDataProvideStrategy::ListItemGreaterThan(UListItem* a, UListItem* b)
{
    return b->CompareWith(a);
}

void UAbstractListViewDataProvideStrategy::OnSort(SortOrder order)
{
    GenerateAllItemData();
    if (order != 1 && order != -1)
        return;
    // A column of plain text cells sorts by the texts taken out once: the
    // comparisons then read two texts instead of walking from each row to
    // its cell list, its cell and back to its view, which cost more than
    // comparing the texts. The order is the same: the same comparison of
    // the same texts in the same merge sort.
    try
    {
        std::vector<TextKey> keys;
        UFontDescriptor* font = nullptr;
        if (PlainTextKeys(m_Items, keys, font))
        {
            if (order == 1)
                std::stable_sort(keys.begin(), keys.end(), [font](const TextKey& a, const TextKey& b) {
                    return StringCompare(a.text, b.text, font) < 0;
                });
            else
                std::stable_sort(keys.begin(), keys.end(), [font](const TextKey& a, const TextKey& b) {
                    return StringCompare(b.text, a.text, font) < 0;
                });
            for (std::size_t i = 0; i < keys.size(); ++i)
                m_Items[i] = keys[i].row;
            return;
        }
    }
    catch (const std::bad_alloc&)
    {
        // No room for the keys: the rows are sorted in place below.
    }
    // A cell class may compare inconsistently with another class in the same
    // column; the merge sort never leaves the array whatever the answers
    // (the quick sort's unguarded loops may).
    if (order == 1)
        std::stable_sort(m_Items.begin(), m_Items.end(), &ListItemLessThan);
    else if (order == -1)
        std::stable_sort(m_Items.begin(), m_Items.end(), &ListItemGreaterThan);
}

int UAbstractListViewDataProvideStrategy::FindItem(const UListItem* item) const
{
    const auto at = std::find(m_Items.begin(), m_Items.end(), item);
    return at != m_Items.end() ? static_cast<int>(at - m_Items.begin()) : -1;
}

void UAbstractListViewDataProvideStrategy::SwapRows(int index1, int index2)
{
    const int total = static_cast<int>(m_Items.size());
    if (!(0 <= index1 && index1 < total && 0 <= index2 && index2 < total))
    {
        UException::Assert("0<=index1 && index1<total && 0<=index2 && index2<total", "", "UListViewStrategy",
                           __LINE__);
        return;
    }
    if (index1 != index2)
        std::swap(m_Items[static_cast<size_t>(index1)], m_Items[static_cast<size_t>(index2)]);
}

void UAbstractListViewDataProvideStrategy::MoveRow(int index, int newIndex)
{
    const int count = static_cast<int>(m_Items.size());
    if (!(0 <= index && index < count))
    {
        UException::Assert("0<=index && index<item_num", "", "UListViewStrategy", __LINE__);
        return;
    }
    const int to = newIndex < 1 ? 0 : std::min(newIndex, count - 1);
    UListItem* row = m_Items[static_cast<size_t>(index)];
    m_Items.erase(m_Items.begin() + index);
    m_Items.insert(m_Items.begin() + to, row);
}

bool UAbstractListViewDataProvideStrategy::AnySelected() const
{
    return std::any_of(m_Items.begin(), m_Items.end(), [](const UListItem* r) { return r->IsSelected(); });
}

bool UAbstractListViewDataProvideStrategy::AllSelected() const
{
    return !m_Items.empty() &&
           std::all_of(m_Items.begin(), m_Items.end(), [](const UListItem* r) { return r->IsSelected(); });
}
