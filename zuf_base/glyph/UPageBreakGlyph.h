#pragma once

#include "UGlyph.h"
#include "ZufBaseExport.h"

// Ends the current page.
class ZUF_BASE_EXPORT UPageBreakGlyph : public UGlyph
{
public:
    explicit UPageBreakGlyph(UGlyphContainer* parent);
    void Accept(UGlyphVisitor& visitor) override;
};
