#pragma once

#include "UConditionTagCellGlyph.h"
#include "ZufBaseExport.h"

// A condition of a report template that covers one row.
class ZUF_BASE_EXPORT UTrConditionTagCellGlyph : public UConditionTagCellGlyph
{
public:
    UTrConditionTagCellGlyph(UGlyphContainer* parent, int tag);
    std::string CellType() const override;
};
