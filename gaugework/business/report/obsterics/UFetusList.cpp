/*
 * Keeps distinct fetus numbers packed at the front of a fixed array, with m_nFetusNum telling how
 * many are in use. Adding appends and removing closes the gap, so the order of insertion is kept.
 * Searches stop at the used count and do not match the fill values behind it.
 */
#include "UFetusList.h"

#include "UException.h"

#include <algorithm>
#include <iterator>

void UFetusList::UnInit()
{
    std::fill(std::begin(m_nFetusValues), std::end(m_nFetusValues), UNINIT_VALUE);
    m_nFetusNum = 0;
}

void UFetusList::Clear()
{
    std::fill(std::begin(m_nFetusValues), std::end(m_nFetusValues), CLEARED_VALUE);
    m_nFetusNum = 0;
}

// A list emptied by Clear or RemoveFetus does not count as uninitialised, because both leave at
// least one -1 behind.
bool UFetusList::IsUnInit() const
{
    if (m_nFetusNum > 0)
        return false;
    return std::all_of(std::begin(m_nFetusValues), std::end(m_nFetusValues),
                       [](int32_t n_value) { return n_value == UNINIT_VALUE; });
}

int32_t UFetusList::UsedCount() const
{
    ZUF_ASSERT(m_nFetusNum <= OB_FETUS_NUM);
    return std::clamp(m_nFetusNum, 0, OB_FETUS_NUM);
}

bool UFetusList::AddFetus(int32_t n_fetus)
{
    const int32_t n_used = UsedCount();
    if (std::find(m_nFetusValues, m_nFetusValues + n_used, n_fetus) != m_nFetusValues + n_used)
        return false;
    // The duplicate test comes first, so adding a listed fetus to a full list returns false
    // without a report.
    if (n_used >= OB_FETUS_NUM)
    {
        UException::Assert("m_nFetusNum < OB_FETUS_NUM", "", __FILE__, __LINE__);
        return false;
    }
    m_nFetusValues[n_used] = n_fetus;
    m_nFetusNum = n_used + 1;
    return true;
}

void UFetusList::RemoveFetus(int32_t n_fetus)
{
    const int32_t n_used = UsedCount();
    int32_t* p_found = std::find(m_nFetusValues, m_nFetusValues + n_used, n_fetus);
    if (p_found == m_nFetusValues + n_used)
        return;
    // Moves the whole tail, fill values included: removing 2 from 1, 2, 3, -1 gives 1, 3, -1, -1.
    std::copy(p_found + 1, std::end(m_nFetusValues), p_found);
    m_nFetusValues[OB_FETUS_NUM - 1] = CLEARED_VALUE;
    m_nFetusNum = n_used - 1;
}

bool UFetusList::HasFetus(int32_t n_fetus) const
{
    const int32_t n_used = UsedCount();
    return std::find(m_nFetusValues, m_nFetusValues + n_used, n_fetus) != m_nFetusValues + n_used;
}

int32_t UFetusList::operator[](int32_t n_index) const
{
    if (n_index < 0 || n_index >= OB_FETUS_NUM)
    {
        UException::Assert("n_index<OB_FETUS_NUM", "", __FILE__, __LINE__);
        return -1;
    }
    return m_nFetusValues[n_index];
}
