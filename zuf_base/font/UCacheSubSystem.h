#pragma once

#include "UFontGlyphGrids.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

// The glyphs a FreeType driver has rendered, kept for the life of the
// process per (font file, character size) so that every later request for
// the same glyph copies a record and does no FreeType work. Drivers on the
// same file and size share the entries whatever their extra y offset: the
// records hold yoff without it. Not locked itself: its users hold the
// FreeType lock around every call.
class ZUF_BASE_EXPORT UCacheSubSystem
{
public:
    UCacheSubSystem();
    UCacheSubSystem(const UCacheSubSystem&) = delete;
    UCacheSubSystem& operator=(const UCacheSubSystem&) = delete;
    virtual ~UCacheSubSystem();

    // Copies the cached record into `out` (bmpbuf pointing at the cached
    // bytes); false when the glyph is not cached.
    bool Find(const std::string& path, int32_t size, uint32_t glyph, UFontGlyphGrids& out) const;
    // Keeps the record with its own copy of pitch x rows bytes of `bitmap`
    // (replacing an earlier one) and returns it as Find would.
    UFontGlyphGrids Store(const std::string& path, int32_t size, uint32_t glyph, const UFontGlyphGrids& grids,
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
    using GlyphMap = std::map<uint32_t, UFontGlyphGrids>;

    static void FreeBitmap(UFontGlyphGrids& grids);

    std::map<Key, GlyphMap> m_Glyphs;
};
