#include "UImageData.h"

#include "LargeBufPool.h"

#include <algorithm>
#include <new>

UImageData::UImageData(int size) : m_pPixels(nullptr), m_pPalette(nullptr), m_nPaletteCount(0)
{
    if (size <= 0)
        return;
    // Images read their pixels as 32-bit words: the block is word-aligned.
    Lalloc(&m_handler, static_cast<size_t>(size), 4, __FILE__, __LINE__);
    if (m_handler.Allocated())
        m_pPixels = m_handler.GetPtr();
}

UImageData::~UImageData()
{
    m_handler.Free();
    DeleteColorPaletteInfo();
}

void UImageData::CreateColorPaletteInfo(int count)
{
    DeleteColorPaletteInfo();
    // A negative count is a caller error and fails as the allocator does.
    if (count < 0)
        throw std::bad_array_new_length();
    m_pPalette = new int32_t[static_cast<size_t>(count)];
    m_nPaletteCount = count;
}

void UImageData::DeleteColorPaletteInfo()
{
    delete[] m_pPalette;
    m_pPalette = nullptr;
    m_nPaletteCount = 0;
}

void UImageData::SetColorPaletteInfo(const int* entries, int count)
{
    CreateColorPaletteInfo(count);
    if (count > 0 && entries)
        std::copy(entries, entries + count, m_pPalette);
    else if (count > 0)
        std::fill(m_pPalette, m_pPalette + count, 0);
}

void UImageData::CopyColorPaletteInfo(const UImageData* other)
{
    if (!other || other == this || !other->m_pPalette || other->m_nPaletteCount <= 0)
        return;
    SetColorPaletteInfo(other->m_pPalette, other->m_nPaletteCount);
}

bool UImageData::InquiryColorPaletteInfo(int index, int& value) const
{
    if (!m_pPalette || index < 0 || index >= m_nPaletteCount)
        return false;
    value = m_pPalette[index];
    return true;
}
