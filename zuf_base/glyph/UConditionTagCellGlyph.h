#pragma once

#include "UTagCellGlyph.h"
#include "ZufBaseExport.h"

// Marks a condition of a report template, on a cell or on a row.
class ZUF_BASE_EXPORT UConditionTagCellGlyph : public UTagCellGlyph
{
public:
    UConditionTagCellGlyph(UGlyphContainer* parent, int tag);
    std::string CellType() const override = 0;
};
