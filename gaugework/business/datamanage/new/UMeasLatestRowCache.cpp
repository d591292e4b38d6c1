/*
 * Answers sit in one short list per item id and are told apart there by an exact qualifier match.
 * The calls go in the order Refresh, Find and, after a miss, Keep, since one change stamp vouches
 * for everything held.
 */
#include "UMeasLatestRowCache.h"

#include <cstring>

bool UMeasLatestRowCache::Refresh(UDBManage* p_manage)
{
    UDBManage::ChangeStamp stamp;
    if (p_manage == nullptr || !p_manage->ReadChangeStamp(stamp))
    {
        // Whatever is read now may be taken back, and what was kept may
        // be overwritten by this transaction: start again after it.
        Clear();
        m_bStamped = false;
        return false;
    }
    if (!m_bStamped || !(stamp == m_stamp))
    {
        Clear();
        m_stamp = stamp;
        m_bStamped = true;
    }
    return true;
}

const UMeasLatestRowCache::Answer* UMeasLatestRowCache::Find(std::int32_t n_item_id, const char* sz_qualifier) const
{
    if (sz_qualifier == nullptr)
        return nullptr;
    const auto it = m_mapAnswers.find(n_item_id);
    if (it == m_mapAnswers.end())
        return nullptr;
    for (const Entry& entry : it->second)
    {
        if (std::strcmp(entry.strQualifier.c_str(), sz_qualifier) == 0)
            return &entry.answer;
    }
    return nullptr;
}

void UMeasLatestRowCache::Keep(std::int32_t n_item_id, const char* sz_qualifier, const Answer& answer)
{
    // Without a stamp nothing could later tell that the answer went stale, so it is dropped.
    if (sz_qualifier == nullptr || !m_bStamped)
        return;
    if (Find(n_item_id, sz_qualifier) != nullptr)
        return;
    // The limit counts answers over all items: with 1024 held, the next new one empties the cache
    // and is stored alone, so pointers from Find do not outlive a Keep.
    if (m_nCount >= s_nMaxAnswers)
        Clear();
    m_mapAnswers[n_item_id].push_back(Entry{sz_qualifier, answer});
    ++m_nCount;
}

void UMeasLatestRowCache::Clear()
{
    m_mapAnswers.clear();
    m_nCount = 0;
}
