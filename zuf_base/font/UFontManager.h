#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

// The font manager. The key of its font library lives in its class because
// every font part hands that key around: the enumerator fills the library
// from the font folder and the manager looks faces up in it.
class ZUF_BASE_EXPORT UFontManager
{
public:
    // One face of the font library. Only name, bold, italic and grid form
    // the key: a second face that differs in size, alias or id finds the
    // first entry (and keeps that entry's size and id).
    struct FontLibParam
    {
        std::string name;  // family name, or a grid font name such as "GRID_ENGLISH"
        std::string alias; // second name from the font configuration; empty for none
        int32_t size = 0;  // pixel height of a grid font; 0 for outline faces
        bool bold = false;
        bool italic = false;
        bool grid = false; // a built-in fixed-size grid font
        int32_t id = -1;   // library size when the entry went in; -1 before

        // Byte-wise by name, then bold, italic and grid, false first.
        bool operator<(const FontLibParam& other) const
        {
            return std::tie(name, bold, italic, grid) < std::tie(other.name, other.bold, other.italic, other.grid);
        }
    };

    // Face to the file that holds it (empty for grid fonts).
    using FontLibMap = std::map<FontLibParam, std::string>;
};
