#include "UParagraphGlyph.h"

#include "UGlyphVisitor.h"

UParagraphGlyph::UParagraphGlyph(UGlyphContainer* parent, int alignment, int leftIndent, int rightIndent,
                                 int lineSpace, int topSpace, int bottomSpace)
    : UGlyphContainer(parent),
      m_nAlignment(alignment),
      m_nLeftIndent(leftIndent),
      m_nRightIndent(rightIndent),
      m_dLineSpace(lineSpace),
      m_dTopSpace(topSpace),
      m_dBottomSpace(bottomSpace)
{
}

UParagraphGlyph::UParagraphGlyph(UGlyphContainer* parent, const UParagraphGlyph& source)
    : UGlyphContainer(parent),
      m_nAlignment(source.m_nAlignment),
      m_nLeftIndent(source.m_nLeftIndent),
      m_nRightIndent(source.m_nRightIndent),
      m_dLineSpace(source.m_dLineSpace),
      m_dTopSpace(source.m_dTopSpace),
      m_dBottomSpace(source.m_dBottomSpace),
      m_bNeedBeginNewPage(source.m_bNeedBeginNewPage)
{
}

void UParagraphGlyph::Accept(UGlyphVisitor& visitor)
{
    visitor.VisitParagraph(this);
}
