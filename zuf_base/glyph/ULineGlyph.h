#pragma once

#include "UGlyph.h"
#include "ZufBaseExport.h"

#include <cstdint>

// A horizontal rule: its length in per cent of the usable page width, its
// thickness and spaces in points. Set once by the constructor.
class ZUF_BASE_EXPORT ULineGlyph : public UGlyph
{
public:
    ULineGlyph(UGlyphContainer* parent, int alignment, int scale, double width, double topSpace, double bottomSpace,
               int lineType);
    ULineGlyph(UGlyphContainer* parent, const ULineGlyph& source);
    void Accept(UGlyphVisitor& visitor) override;

    int32_t Alignment() const { return m_nAlignment; }
    int32_t Scale() const { return m_nScale; }
    double Width() const { return m_dWidth; }
    double TopSpace() const { return m_dTopSpace; }
    double BottomSpace() const { return m_dBottomSpace; }

private:
    friend class UGlyphPrivateAccess;

    // Stored and handed on only; no output reads it.
    int32_t LineType() const { return m_nLineType; }

    int32_t m_nAlignment;
    int32_t m_nScale;
    double m_dWidth;
    double m_dTopSpace;
    double m_dBottomSpace;
    int32_t m_nLineType;
};
