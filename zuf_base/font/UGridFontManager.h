#pragma once

#include "UFontManager.h"
#include "ZufBaseExport.h"

#include <cstdint>

// Builds the drivers of the built-in grid fonts: five fonts in four cell
// sizes, of which only the 7 x 14 cells of the English, Russian and Polish
// fonts are compiled in. Every grid font is built in its 7 x 14 (or 14 x 14)
// cell whatever size is asked for.
class ZUF_BASE_EXPORT UGridFontManager : public UFontManager
{
public:
    enum FONT_ID : int32_t
    {
        GRID_ENGLISH = 0,
        GRID_RUSSIAN = 1,
        GRID_SIM_CHINESE = 2,
        GRID_JAPANESE = 3,
        GRID_POLAND = 4,
        NUM_OF_FONTS = 5
    };
    enum SIZE_ID : int32_t
    {
        SIZE_0 = 0,
        SIZE_1 = 1,
        SIZE_2 = 2,
        SIZE_3 = 3,
        NUM_OF_SIZES = 4
    };

    static UGridFontManager& Instance();

    UFontDriver* ConstructFont(UFontAttribute attribute, FontLibParam param) override;
    // Glyph data for a cell; the caller keeps it alive. Drivers made earlier
    // keep the data they were made with.
    static void ReplaceBuiltInFontLib(FONT_ID font, SIZE_ID size, const uint8_t* data);
    // Puts the compiled-in table back, as the process starts with it.
    static void RestoreBuiltInFontLibForTesting();

private:
    UGridFontManager() = default;
    UFontDriver* CreateBuiltInFont(FONT_ID font, SIZE_ID size);
};
