#pragma once

#include "ZufBaseExport.h"

#include <memory>

class DcmQuantColorTable;
struct PaletteImgPara;
struct RGB2PaletteCtrlPara;

// The colour table the median cut computes, and its hand-over as a palette
// colour lookup table with its descriptor.
class ZUF_BASE_EXPORT UQuantColorLUT
{
public:
    UQuantColorLUT();
    ~UQuantColorLUT();
    UQuantColorLUT(const UQuantColorLUT&) = delete;
    UQuantColorLUT& operator=(const UQuantColorLUT&) = delete;

    // The quantiser's table, filled by its median cut.
    DcmQuantColorTable& Table();

    // Writes the descriptor and the three tables into palette; false when the
    // table is empty or a table array is missing.
    bool GetLutAndDescriber(PaletteImgPara& palette, const RGB2PaletteCtrlPara& ctrl) const;

private:
    std::unique_ptr<DcmQuantColorTable> m_pTable;
};
