/*
 * Keeps rendered glyphs in one table per font file and size, so that a repeated request copies a
 * record. The path-based Find and Store look up the table and hand over to the static overloads,
 * which a caller holding a table can use directly. Store copies the pixels into memory the table
 * owns, so a returned bmpbuf must not be freed by the caller and ends when that glyph is stored
 * again.
 */
#include "UCacheSubSystem.h"

#include <cstring>

namespace
{
// Glyphs without pixels (a space) all point here, so that bmpbuf of a cached
// glyph is never null: null means "render on demand" to the drivers.
unsigned char g_EmptyBitmap[1] = {0};
} // namespace

UCacheSubSystem::UCacheSubSystem() = default;

UCacheSubSystem::~UCacheSubSystem() = default;

UCacheSubSystem::GlyphTable::~GlyphTable()
{
    // Pages are null where Slot grew the vector past glyph ranges nobody stored.
    for (auto& page : m_Pages)
        if (page)
            for (UFontGlyphGrids& record : *page)
                FreeBitmap(record);
}

const UCacheSubSystem::DimArray* UCacheSubSystem::GlyphTable::ReserveDims(uint32_t count)
{
    if (!m_Dims && count > 0)
        m_Dims = std::make_unique<DimArray>(count);
    return m_Dims.get();
}

// Value-initialised: every entry starts "not kept".
UCacheSubSystem::DimArray::DimArray(uint32_t count) : m_Count(count), m_Entries(new std::atomic<uint32_t>[count]())
{
}

void UCacheSubSystem::DimArray::Keep(uint32_t glyph, int32_t width, int32_t height)
{
    if (glyph >= m_Count)
        return;
    // Width -2 and height 16 fit and pack to 0x8010FFFE; height 40000 exceeds 15 bits and packs to
    // 0.
    const bool fits = width == static_cast<int16_t>(width) && height >= 0 && height <= static_cast<int32_t>(kHeightMask);
    // A record replaced by one that does not fit must not leave the old
    // dimension behind.
    const uint32_t packed =
        fits ? kKept | (static_cast<uint32_t>(height) << 16) | static_cast<uint16_t>(width) : 0;
    // Relaxed order is enough: both dimensions share one word, so a reader never sees a mix of old
    // and new.
    m_Entries[glyph].store(packed, std::memory_order_relaxed);
}

UFontGlyphGrids& UCacheSubSystem::GlyphTable::Slot(uint32_t glyph)
{
    // Glyph 700 lands in page 2, entry 188; pages 0 and 1 may stay null.
    const size_t page = glyph / kPageSize;
    if (page >= m_Pages.size())
        m_Pages.resize(page + 1);
    if (!m_Pages[page])
        m_Pages[page] = std::make_unique<Page>();
    return (*m_Pages[page])[glyph % kPageSize];
}

void UCacheSubSystem::FreeBitmap(UFontGlyphGrids& grids)
{
    // The shared empty bitmap did not come from new[] and must not be deleted.
    if (grids.bmpbuf != g_EmptyBitmap)
        delete[] grids.bmpbuf;
    grids.bmpbuf = nullptr;
}

UCacheSubSystem::GlyphTable* UCacheSubSystem::Table(const std::string& path, int32_t size)
{
    // Creates an empty table for a new key. Map nodes do not move, so the pointer survives later
    // insertions.
    return &m_Glyphs[Key{path, size}];
}

bool UCacheSubSystem::Find(const std::string& path, int32_t size, uint32_t glyph, UFontGlyphGrids& out)
{
    return Find(*Table(path, size), glyph, out);
}

UFontGlyphGrids UCacheSubSystem::Store(const std::string& path, int32_t size, uint32_t glyph,
                                       const UFontGlyphGrids& grids, const unsigned char* bitmap)
{
    return Store(*Table(path, size), glyph, grids, bitmap);
}

bool UCacheSubSystem::Find(const GlyphTable& table, uint32_t glyph, UFontGlyphGrids& out)
{
    const UFontGlyphGrids* record = table.Find(glyph);
    if (record == nullptr)
        return false;
    out = *record;
    return true;
}

UFontGlyphGrids UCacheSubSystem::Store(GlyphTable& table, uint32_t glyph, const UFontGlyphGrids& grids,
                                       const unsigned char* bitmap)
{
    UFontGlyphGrids& slot = table.Slot(glyph);
    // The old bytes go first, so `bitmap` must not point into them.
    FreeBitmap(slot);
    slot = grids;
    // Multiplied in 64 bits so that large values cannot overflow int.
    const int64_t bytes = static_cast<int64_t>(grids.pitch) * grids.rows;
    if (bytes < 1 || bitmap == nullptr)
    {
        slot.bmpbuf = g_EmptyBitmap;
    }
    else
    {
        slot.bmpbuf = new unsigned char[static_cast<size_t>(bytes)];
        std::memcpy(slot.bmpbuf, bitmap, static_cast<size_t>(bytes));
    }
    if (table.m_Dims)
        table.m_Dims->Keep(glyph, slot.width, slot.height);
    return slot;
}
