#pragma once

#include "UFontGlyphDim.h"
#include "UFontGlyphGrids.h"
#include "ZufBaseExport.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The glyphs a FreeType driver has rendered, kept for the life of the
// process per (font file, character size) so that every later request for
// the same glyph copies a record and does no FreeType work. Drivers on the
// same file and size share the entries whatever their extra y offset: the
// records hold yoff without it. Not locked itself: its users hold the
// FreeType lock around every call, except DimArray::Find.
class ZUF_BASE_EXPORT UCacheSubSystem
{
public:
    UCacheSubSystem();
    UCacheSubSystem(const UCacheSubSystem&) = delete;
    UCacheSubSystem& operator=(const UCacheSubSystem&) = delete;
    virtual ~UCacheSubSystem();

    // Copies the cached record into `out` (bmpbuf pointing at the cached
    // bytes); false when the glyph is not cached.
    bool Find(const std::string& path, int32_t size, uint32_t glyph, UFontGlyphGrids& out);
    // Keeps the record with its own copy of pitch x rows bytes of `bitmap`
    // (replacing an earlier one) and returns it as Find would.
    UFontGlyphGrids Store(const std::string& path, int32_t size, uint32_t glyph, const UFontGlyphGrids& grids,
                          const unsigned char* bitmap);

    // Width and height of the kept glyphs of one table. Safe to read
    // without the lock, beside a writer holding it: text measuring asks for
    // them on every character, from any thread.
    class DimArray
    {
    public:
        explicit DimArray(uint32_t count);
        DimArray(const DimArray&) = delete;
        DimArray& operator=(const DimArray&) = delete;

        // False when the glyph is not kept yet or lies beyond the count.
        bool Find(uint32_t glyph, UFontGlyphDim& dim) const
        {
            if (glyph >= m_Count)
                return false;
            const uint32_t packed = m_Entries[glyph].load(std::memory_order_relaxed);
            if ((packed & kKept) == 0)
                return false;
            dim.width = static_cast<int16_t>(static_cast<uint16_t>(packed));
            dim.height = static_cast<int32_t>((packed >> 16) & kHeightMask);
            return true;
        }
        // Under the lock. A glyph whose width or height does not fit the
        // entry stays unkept here (and is answered the slow way).
        void Keep(uint32_t glyph, int32_t width, int32_t height);

    private:
        // The 16-bit width, a 15-bit height above it, then the flag of a
        // kept entry.
        static constexpr uint32_t kKept = 0x80000000u;
        static constexpr uint32_t kHeightMask = 0x7FFFu;
        const uint32_t m_Count;
        const std::unique_ptr<std::atomic<uint32_t>[]> m_Entries;
    };

    // The glyphs of one (file, size), made empty on first use. Tables are
    // never removed, so a driver keeps the one of its file and size instead
    // of comparing paths on every glyph. Glyphs are kept in pages of 256
    // indexed by glyph number: text measuring looks glyphs up for every
    // character it meets.
    class GlyphTable
    {
    public:
        GlyphTable() = default;
        GlyphTable(const GlyphTable&) = delete;
        GlyphTable& operator=(const GlyphTable&) = delete;
        ~GlyphTable();

        // The record of the glyph, null when it is not cached.
        const UFontGlyphGrids* Find(uint32_t glyph) const
        {
            const size_t page = glyph / kPageSize;
            if (page >= m_Pages.size() || !m_Pages[page])
                return nullptr;
            const UFontGlyphGrids& record = (*m_Pages[page])[glyph % kPageSize];
            return record.bmpbuf != nullptr ? &record : nullptr;
        }
        // The slot of the glyph, made when missing (bmpbuf null until kept).
        UFontGlyphGrids& Slot(uint32_t glyph);

        // Makes room for the dimensions of glyphs 0 to count - 1 (under the
        // lock; only the first call counts: a table is one face at one
        // size) and returns them; null for no glyphs.
        const DimArray* ReserveDims(uint32_t count);

    private:
        friend class UCacheSubSystem;
        static constexpr size_t kPageSize = 256;
        using Page = std::array<UFontGlyphGrids, kPageSize>;
        std::vector<std::unique_ptr<Page>> m_Pages;
        std::unique_ptr<DimArray> m_Dims;
    };
    GlyphTable* Table(const std::string& path, int32_t size);
    static bool Find(const GlyphTable& table, uint32_t glyph, UFontGlyphGrids& out);
    static UFontGlyphGrids Store(GlyphTable& table, uint32_t glyph, const UFontGlyphGrids& grids,
                                 const unsigned char* bitmap);

private:
    struct Key
    {
        std::string path;
        int32_t size;
        bool operator<(const Key& other) const
        {
            return path != other.path ? path < other.path : size < other.size;
        }
    };
    static void FreeBitmap(UFontGlyphGrids& grids);

    std::map<Key, GlyphTable> m_Glyphs;
};
