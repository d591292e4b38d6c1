/*
 * Keeps input-method entries in insertion order, compared by all four of their fields, and answers
 * lookups with copies or a default entry.
 */
#include "UImeList.h"

#include <algorithm>

UImeList::~UImeList() = default;

void UImeList::AddIme(const UImeListItem& item)
{
    if (std::find(mItems.begin(), mItems.end(), item) == mItems.end())
        mItems.push_back(item);
}

void UImeList::RemoveIme(const UImeListItem& item)
{
    const auto it = std::find(mItems.begin(), mItems.end(), item);
    if (it != mItems.end())
        mItems.erase(it);
}

UImeListItem UImeList::GetFirstIme() const
{
    return mItems.empty() ? UImeListItem() : mItems.front();
}

UImeListItem UImeList::GetItem(int method) const
{
    for (const UImeListItem& item : mItems)
    {
        if (item.mMethod == method)
            return item;
    }
    return UImeListItem();
}

UImeListItem UImeList::GetNextIme(int method) const
{
    for (size_t i = 0; i < mItems.size(); ++i)
    {
        // The modulo wraps round: of three entries, index 2 gives (2 + 1) % 3 = 0, and a single
        // entry follows itself.
        if (mItems[i].mMethod == method)
            return mItems[(i + 1) % mItems.size()];
    }
    return UImeListItem();
}
