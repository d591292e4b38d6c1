/*
 * Empties the heap and grows its storage when needed, never shrinking it.
 */
#include "LiveWireSearchHeap.h"

void LiveWireSearchHeap::Reset(size_t capacity)
{
    m_size = 0;
    if (m_entries.size() < capacity)
        m_entries.resize(capacity);
}
