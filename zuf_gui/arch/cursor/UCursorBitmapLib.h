#pragma once

#include "CursorList.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

// The built-in cursor glyphs as dot-sequence bitmaps, by shape. Shapes
// without a glyph have none (null). The bitmaps are made once, on first use,
// and live to the end of the process.
class ZUF_GUI_EXPORT UCursorBitmapLib
{
public:
    static UCursorBitmapLib* Instance();

    // The glyph of a shape; null for a shape without one and for any id
    // outside 0..16.
    const int16_t* GetBitmap(int id) const;

    UCursorBitmapLib(const UCursorBitmapLib&) = delete;
    UCursorBitmapLib& operator=(const UCursorBitmapLib&) = delete;

private:
    UCursorBitmapLib();

    std::vector<int16_t> m_Glyphs[IDU_USER_DEF];
    const int16_t* mIdBitmapTable[IDU_USER_DEF];
};
