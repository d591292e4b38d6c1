/*
 * Keeps the pairs in one vector with no key twice: reads and writes locate an entry through Find,
 * and SetPair appends only when Find answers -1.
 */
#include "UMeasMap.h"

#include "UException.h"

UMeasMap::UMeasMap(int32_t n_capacity)
{
    ZUF_ASSERT(n_capacity >= 0);
    // The capacity only reserves memory; the map can grow past it.
    if (n_capacity > 0)
        m_vecPairs.reserve(static_cast<std::size_t>(n_capacity));
}

int32_t UMeasMap::Find(int32_t n_key) const
{
    for (std::size_t i = 0; i < m_vecPairs.size(); ++i)
    {
        if (m_vecPairs[i].key == n_key)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void UMeasMap::SetPair(int32_t n_key, int32_t n_value)
{
    const int32_t n_index = Find(n_key);
    if (n_index >= 0)
        m_vecPairs[static_cast<std::size_t>(n_index)].value = n_value;
    else
        m_vecPairs.push_back(Pair{n_key, n_value});
}

bool UMeasMap::GetPair(int32_t n_key, int32_t& n_value) const
{
    const int32_t n_index = Find(n_key);
    if (n_index < 0)
        return false;
    n_value = m_vecPairs[static_cast<std::size_t>(n_index)].value;
    return true;
}

void UMeasMap::Clear()
{
    m_vecPairs.clear();
}

int32_t UMeasMap::ToVector(std::vector<Pair>& vec_pairs) const
{
    // Replaces whatever the caller's vector held with a copy that later SetPair calls do not
    // touch.
    vec_pairs = m_vecPairs;
    return static_cast<int32_t>(vec_pairs.size());
}
