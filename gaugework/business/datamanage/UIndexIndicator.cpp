#include "UIndexIndicator.h"

#include "UException.h"
#include "UMeasPresetInfoAccessor.h"

#include <algorithm>

namespace
{
constexpr int16_t kDefaultSavedTimes = 6;

int16_t PresetSavedTimes()
{
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_accessor != nullptr ? p_accessor->GetMeasValueSavedMaxTimes() : kDefaultSavedTimes;
}
} // namespace

UIndexIndicator::UIndexIndicator()
{
    m_nSize = PresetSavedTimes();
    ZUF_ASSERT(m_nSize <= MAX_NUM_OF_MEAS_VALUE_SAVED_TIMES);
    // A negative preset would make every loop below run on no index at all;
    // it counts as no room.
    m_nSize = std::clamp<int16_t>(m_nSize, 0, MAX_NUM_OF_MEAS_VALUE_SAVED_TIMES);
}

void UIndexIndicator::ChangeSize(int16_t nNewSize)
{
    ZUF_ASSERT(nNewSize <= MAX_NUM_OF_MEAS_VALUE_SAVED_TIMES);
    m_nSize = std::clamp<int16_t>(nNewSize, 0, MAX_NUM_OF_MEAS_VALUE_SAVED_TIMES);
    while (m_nCount > m_nSize)
        RemoveAt(0);
}

int16_t UIndexIndicator::GetFreeIndex() const
{
    if (m_nCount >= m_nSize)
        return -1;
    for (int16_t i = 0; i < m_nSize; ++i)
    {
        if (Find(i) < 0)
            return i;
    }
    return -1;
}

int16_t UIndexIndicator::GetAvailableIndex() const
{
    const int16_t n_free = GetFreeIndex();
    if (n_free >= 0)
        return n_free;
    return m_nCount > 0 ? m_aIndex[0] : -1;
}

int16_t UIndexIndicator::GetNextIndexFromCurMax() const
{
    if (m_nCount < m_nSize)
    {
        if (m_nCount > 0)
        {
            const int16_t n_max = *std::max_element(m_aIndex, m_aIndex + m_nCount);
            if (n_max >= 0 && n_max < m_nSize - 1)
                return static_cast<int16_t>(n_max + 1);
        }
        const int16_t n_free = GetFreeIndex();
        if (n_free >= 0)
            return n_free;
    }
    return m_nCount > 0 ? m_aIndex[0] : -1;
}

bool UIndexIndicator::AddElement(int32_t n_index)
{
    if (n_index < 0 || n_index >= m_nSize)
        return false;
    const int32_t n_pos = Find(n_index);
    if (n_pos >= 0)
        RemoveAt(n_pos);
    // m_nCount < m_nSize <= capacity here: the index is in range and was
    // removed when it was recorded, and the recorded ones are distinct.
    if (m_nCount >= m_nSize)
        RemoveAt(0);
    m_aIndex[m_nCount++] = static_cast<int16_t>(n_index);
    return true;
}

int16_t UIndexIndicator::DeleteElement()
{
    if (m_nCount <= 0)
        return -1;
    const int16_t n_oldest = m_aIndex[0];
    RemoveAt(0);
    return n_oldest;
}

int16_t UIndexIndicator::DeleteElement(int32_t n_index)
{
    const int32_t n_pos = Find(n_index);
    if (n_pos < 0)
        return -1;
    RemoveAt(n_pos);
    return static_cast<int16_t>(n_index);
}

int16_t UIndexIndicator::GetLatestIndex() const
{
    return m_nCount > 0 ? m_aIndex[m_nCount - 1] : -1;
}

int32_t UIndexIndicator::Find(int32_t n_index) const
{
    for (int32_t i = 0; i < m_nCount; ++i)
    {
        if (m_aIndex[i] == n_index)
            return i;
    }
    return -1;
}

void UIndexIndicator::RemoveAt(int32_t n_pos)
{
    std::copy(m_aIndex + n_pos + 1, m_aIndex + m_nCount, m_aIndex + n_pos);
    --m_nCount;
}
