/*
 * Keeps report entries in a fixed array, where m_nCount marks how many leading slots are valid.
 */
#include "UEMReportData.h"

#include "UException.h"

#include <algorithm>

void UEMReportData::SetData(const UEMItemData* p_items, int32_t n_count)
{
    // Given its own array, the record can only shrink: with 10 entries, a count of 64 keeps 10 and
    // -1 keeps none.
    if (p_items == m_aItems)
    {
        m_nCount = std::clamp(n_count, 0, m_nCount);
        return;
    }
    m_nCount = 0;
    if (p_items == nullptr || n_count <= 0)
        return;
    ZUF_ASSERT_MSG(n_count <= s_nMaxItems, "more emergency-medicine entries than the record holds");
    m_nCount = std::min(n_count, s_nMaxItems);
    std::copy(p_items, p_items + m_nCount, m_aItems);
}

bool UEMReportData::Append(int32_t n_id, int32_t n_value)
{
    ZUF_ASSERT_MSG(m_nCount < s_nMaxItems, "more emergency-medicine entries than the record holds");
    // A full record stays unchanged; this test guards the array when the assertion does not stop
    // execution.
    if (m_nCount >= s_nMaxItems)
        return false;
    m_aItems[m_nCount].nId = n_id;
    m_aItems[m_nCount].nValue = n_value;
    ++m_nCount;
    return true;
}

UEMItemData* UEMReportData::GetItem(int32_t n_index)
{
    return n_index >= 0 && n_index < m_nCount ? &m_aItems[n_index] : nullptr;
}

const UEMItemData* UEMReportData::GetItem(int32_t n_index) const
{
    return n_index >= 0 && n_index < m_nCount ? &m_aItems[n_index] : nullptr;
}
