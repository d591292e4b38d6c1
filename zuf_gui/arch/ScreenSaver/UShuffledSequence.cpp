/*
 * Draws without repeats by shuffling one array a step at a time.
 */
#include "UShuffledSequence.h"

#include "UException.h"

#include <cstdlib>
#include <utility>

UShuffledSequence::UShuffledSequence(int first, int last, int step)
{
    ZUF_ASSERT(step > 0);
    if (step <= 0)
        return;
    // A 64-bit counter cannot overflow when last is near the int limit.
    for (int64_t v = first; v <= last; v += step)
        m_Values.push_back(static_cast<int32_t>(v));
    m_nCount = static_cast<int32_t>(m_Values.size());
    m_nRemaining = m_nCount;
}

int UShuffledSequence::Next()
{
    if (m_nCount == 0)
        return 0;
    const int i = std::rand() % m_nRemaining;
    const int value = m_Values[i];
    --m_nRemaining;
    // The drawn value moves behind those still to come: drawing 1 from 1, 2, 3 leaves 3, 2.
    if (m_nRemaining > 0)
        std::swap(m_Values[i], m_Values[m_nRemaining]);
    else
        m_nRemaining = m_nCount;
    return value;
}
