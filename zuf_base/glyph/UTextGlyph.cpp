#include "UTextGlyph.h"

#include "UGlyphVisitor.h"

UTextGlyph::UTextGlyph(UGlyphContainer* parent, const UFontAttribute& ascFont, const UFontAttribute& extFont)
    : UGlyph(parent), m_AscFont(ascFont), m_ExtFont(extFont)
{
}

UTextGlyph::UTextGlyph(UGlyphContainer* parent, const UFontAttribute& font)
    : UGlyph(parent), m_AscFont(font), m_ExtFont(font)
{
}

UTextGlyph::UTextGlyph(UGlyphContainer* parent, const UTextGlyph& source)
    : UGlyph(parent),
      m_strText(source.m_strText),
      m_AscFont(source.m_AscFont),
      m_ExtFont(source.m_ExtFont),
      m_nColor(source.m_nColor),
      m_nMaxLines(source.m_nMaxLines),
      m_bAutoFontSize(source.m_bAutoFontSize)
{
}

void UTextGlyph::Accept(UGlyphVisitor& visitor)
{
    visitor.VisitText(this);
}

void UTextGlyph::SetBold(bool on)
{
    m_AscFont.bold = on;
    m_ExtFont.bold = on;
}

void UTextGlyph::SetItalic(bool on)
{
    m_AscFont.italic = on;
    m_ExtFont.italic = on;
}

void UTextGlyph::SetUnderline(bool on)
{
    m_AscFont.underline = on;
    m_ExtFont.underline = on;
}

void UTextGlyph::SetStrikeout(bool on)
{
    m_AscFont.strikeout = on;
    m_ExtFont.strikeout = on;
}
