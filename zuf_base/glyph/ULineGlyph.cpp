#include "ULineGlyph.h"

#include "UGlyphVisitor.h"

ULineGlyph::ULineGlyph(UGlyphContainer* parent, int alignment, int scale, double width, double topSpace,
                       double bottomSpace, int lineType)
    : UGlyph(parent),
      m_nAlignment(alignment),
      m_nScale(scale),
      m_dWidth(width),
      m_dTopSpace(topSpace),
      m_dBottomSpace(bottomSpace),
      m_nLineType(lineType)
{
}

ULineGlyph::ULineGlyph(UGlyphContainer* parent, const ULineGlyph& source)
    : UGlyph(parent),
      m_nAlignment(source.m_nAlignment),
      m_nScale(source.m_nScale),
      m_dWidth(source.m_dWidth),
      m_dTopSpace(source.m_dTopSpace),
      m_dBottomSpace(source.m_dBottomSpace),
      m_nLineType(source.m_nLineType)
{
}

void ULineGlyph::Accept(UGlyphVisitor& visitor)
{
    visitor.VisitLine(this);
}
