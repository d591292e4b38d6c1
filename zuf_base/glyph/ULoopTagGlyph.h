#pragma once

#include "UTagGlyph.h"
#include "ZufBaseExport.h"

// Marks a loop of a report template.
class ZUF_BASE_EXPORT ULoopTagGlyph : public UTagGlyph
{
public:
    ULoopTagGlyph(UGlyphContainer* parent, int tag);
    void Accept(UGlyphVisitor& visitor) override;
};
