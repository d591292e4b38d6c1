#pragma once

#include "UTagGlyph.h"
#include "ZufBaseExport.h"

// Marks a condition of a report template.
class ZUF_BASE_EXPORT UConditionTagGlyph : public UTagGlyph
{
public:
    UConditionTagGlyph(UGlyphContainer* parent, int tag);
    void Accept(UGlyphVisitor& visitor) override;
};
