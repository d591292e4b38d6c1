/*
 * Remembers character sizes for one setting at a time: Use must come before Find and Keep, since a
 * changed setting drops what was kept.
 */
#include "UCharDimCache.h"

UCharDimCache::~UCharDimCache() = default;

UCharDimCache& UCharDimCache::operator=(const UCharDimCache& other)
{
    // Only empties the target; no entries or setting are taken over.
    if (this != &other)
        Clear();
    return *this;
}

void UCharDimCache::Use(const Setting& setting)
{
    if (setting == m_Setting)
        return;
    // Clear also resets m_Setting, so the new setting is assigned afterwards.
    Clear();
    m_Setting = setting;
}

void UCharDimCache::Clear()
{
    m_Pages.clear();
    m_Wide.clear();
    m_Setting = Setting();
}

bool UCharDimCache::FindWide(uint32_t code, UFontGlyphDim& dim) const
{
    const auto found = m_Wide.find(code);
    if (found == m_Wide.end())
        return false;
    dim = found->second;
    return true;
}

void UCharDimCache::Keep(uint32_t code, const UFontGlyphDim& dim)
{
    if (code >= kPagedCodes)
    {
        m_Wide[code] = dim;
        return;
    }
    // Code 0x4E2D goes to page 0x4E, entry 0x2D.
    const size_t index = code / kPageSize;
    if (index >= m_Pages.size())
        m_Pages.resize(index + 1);
    if (!m_Pages[index])
        m_Pages[index] = std::make_unique<Page>();
    (*m_Pages[index])[code % kPageSize] = Entry{dim, true};
}
