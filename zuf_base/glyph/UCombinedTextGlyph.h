#pragma once

#include "UGlyph.h"
#include "ZufBaseExport.h"

class UTextGlyph;

// Two text runs laid out as one unit: both go on the current line when they
// fit there together, otherwise a new line starts first. Owns both runs.
class ZUF_BASE_EXPORT UCombinedTextGlyph : public UGlyph
{
public:
    // Takes ownership of both runs, which should have no parent.
    UCombinedTextGlyph(UGlyphContainer* parent, UTextGlyph* first, UTextGlyph* second);
    // Clones of the source's two runs, without parent.
    UCombinedTextGlyph(UGlyphContainer* parent, const UCombinedTextGlyph& source);
    // Destroys the first run, then the second.
    ~UCombinedTextGlyph() override;
    void Accept(UGlyphVisitor& visitor) override;

    UTextGlyph* FirstText() const { return m_pFirst; }
    UTextGlyph* SecondText() const { return m_pSecond; }

private:
    UTextGlyph* m_pFirst;
    UTextGlyph* m_pSecond;
};
