/*
 * Copies, clears, compares and reorders a group of results, along with the mark text, a C string
 * that the group owns and releases itself. Assignment empties the target through Clear before
 * filling it, while the copy constructor builds a new object directly. Items are found by the item
 * id in their key, and a move takes the item and, where the index allows, its id in the result
 * list.
 */
#include "UMeasResultGroup.h"

#include "CStringFunctions.h"

#include <algorithm>

namespace
{
constexpr int32_t s_nDefaultMarkType = 2;
constexpr int32_t s_nDefaultChannel = 1;
} // namespace

UMeasResultGroup::UMeasResultGroup() = default;

UMeasResultGroup::UMeasResultGroup(const UMeasResultGroup& other)
    : m_uid(other.m_uid),
      m_nGroupId(other.m_nGroupId),
      m_bState(other.m_bState),
      m_nMeasId(other.m_nMeasId),
      m_nChannel(other.m_nChannel),
      m_bLoaded(other.m_bLoaded),
      m_nMarkType(other.m_nMarkType),
      m_nMarkData(other.m_nMarkData),
      m_szMarkText(Strdup(other.m_szMarkText)),
      m_vecItem(other.m_vecItem),
      m_vecResultList(other.m_vecResultList)
{
}

UMeasResultGroup& UMeasResultGroup::operator=(const UMeasResultGroup& other)
{
    // Without this test Clear would destroy the text and items that are about to be copied.
    if (this == &other)
        return *this;
    Clear();
    m_nGroupId = other.m_nGroupId;
    m_bState = other.m_bState;
    m_nMeasId = other.m_nMeasId;
    m_nChannel = other.m_nChannel;
    m_bLoaded = other.m_bLoaded;
    m_nMarkType = other.m_nMarkType;
    m_nMarkData = other.m_nMarkData;
    m_szMarkText = Strdup(other.m_szMarkText);
    // The copy constructor has no such condition: a group copied by construction keeps its items
    // whatever the state.
    if (other.m_bState)
        m_vecItem = other.m_vecItem;
    m_vecResultList = other.m_vecResultList;
    m_uid = other.m_uid;
    return *this;
}

UMeasResultGroup::~UMeasResultGroup() { ReleaseStrArr(m_szMarkText); }

void UMeasResultGroup::Clear()
{
    ReleaseStrArr(m_szMarkText);
    m_szMarkText = nullptr;
    m_nMarkData = 0;
    m_nMarkType = s_nDefaultMarkType;
    m_nMeasId = -1;
    m_nChannel = s_nDefaultChannel;
    m_bLoaded = false;
    m_vecItem.clear();
    m_vecResultList.clear();
}

bool UMeasResultGroup::IsMarkEqual(const UMeasResultGroup& other) const
{
    if (m_nMarkType != other.m_nMarkType || m_nMarkData != other.m_nMarkData)
        return false;
    // A null text equals only another null text.
    if (m_szMarkText == nullptr || other.m_szMarkText == nullptr)
        return m_szMarkText == other.m_szMarkText;
    return Strcmpi(m_szMarkText, other.m_szMarkText) == 0;
}

bool UMeasResultGroup::operator==(const UMeasResultGroup& other) const
{
    return m_nGroupId == other.m_nGroupId && m_bState == other.m_bState && m_nMeasId == other.m_nMeasId &&
           m_nChannel == other.m_nChannel && m_bLoaded == other.m_bLoaded && IsMarkEqual(other) &&
           m_vecItem == other.m_vecItem;
}

void UMeasResultGroup::SetMarkText(const char* sz_text)
{
    // Copied before the old text is released, so sz_text may be the group's own mark text.
    char* sz_copy = Strdup(sz_text);
    ReleaseStrArr(m_szMarkText);
    m_szMarkText = sz_copy;
}

// The pointer leads into m_vecItem and can dangle once that vector is changed, as by
// AdjustResultIndex.
UMeasResultItem* UMeasResultGroup::GetItemByDataId(int32_t n_item_id)
{
    for (UMeasResultItem& item : m_vecItem)
    {
        if (item.GetItemId() == n_item_id)
            return &item;
    }
    return nullptr;
}

bool UMeasResultGroup::AdjustResultIndex(int32_t n_item_id, int32_t n_index)
{
    if (n_index < 0 || static_cast<std::size_t>(n_index) >= m_vecItem.size())
        return false;
    auto it = std::find_if(m_vecItem.begin(), m_vecItem.end(),
                           [n_item_id](const UMeasResultItem& item) { return item.GetItemId() == n_item_id; });
    if (it == m_vecItem.end())
        return false;
    UMeasResultItem moved(*it);
    m_vecItem.erase(it);
    // The index was checked before the erase, so it is at most the end of the shortened vector:
    // moving A to 2 in A, B, C leaves B, C and then gives B, C, A.
    m_vecItem.insert(m_vecItem.begin() + n_index, std::move(moved));

    if (static_cast<std::size_t>(n_index) < m_vecResultList.size())
    {
        auto it_id = std::find(m_vecResultList.begin(), m_vecResultList.end(), n_item_id);
        if (it_id != m_vecResultList.end())
            m_vecResultList.erase(it_id);
        // An id that the list lacked is inserted all the same, and the list grows by one.
        m_vecResultList.insert(m_vecResultList.begin() + n_index, n_item_id);
    }
    return true;
}
