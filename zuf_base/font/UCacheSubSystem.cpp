#include "UCacheSubSystem.h"

#include <cstring>

namespace
{
// Glyphs without pixels (a space) all point here, so that bmpbuf of a cached
// glyph is never null: null means "render on demand" to the drivers.
unsigned char g_EmptyBitmap[1] = {0};
} // namespace

UCacheSubSystem::UCacheSubSystem() = default;

UCacheSubSystem::~UCacheSubSystem()
{
    for (auto& file : m_Glyphs)
        for (auto& glyph : file.second)
            FreeBitmap(glyph.second);
}

void UCacheSubSystem::FreeBitmap(UFontGlyphGrids& grids)
{
    if (grids.bmpbuf != g_EmptyBitmap)
        delete[] grids.bmpbuf;
    grids.bmpbuf = nullptr;
}

bool UCacheSubSystem::Find(const std::string& path, int32_t size, uint32_t glyph, UFontGlyphGrids& out) const
{
    const auto file = m_Glyphs.find(Key{path, size});
    if (file == m_Glyphs.end())
        return false;
    const auto entry = file->second.find(glyph);
    if (entry == file->second.end())
        return false;
    out = entry->second;
    return true;
}

UFontGlyphGrids UCacheSubSystem::Store(const std::string& path, int32_t size, uint32_t glyph,
                                       const UFontGlyphGrids& grids, const unsigned char* bitmap)
{
    UFontGlyphGrids& slot = m_Glyphs[Key{path, size}][glyph];
    FreeBitmap(slot);
    slot = grids;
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
    return slot;
}
