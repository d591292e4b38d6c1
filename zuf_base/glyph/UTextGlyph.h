#pragma once

#include "UFontAttribute.h"
#include "UGlyph.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

// A run of text in the process code page with two fonts: the ASCII font for
// single-byte characters and the extended font for multi-byte ones.
// Colour is 0xRRGGBB.
class ZUF_BASE_EXPORT UTextGlyph : public UGlyph
{
public:
    UTextGlyph(UGlyphContainer* parent, const UFontAttribute& ascFont, const UFontAttribute& extFont);
    // The one attribute serves both fonts (two independent copies).
    UTextGlyph(UGlyphContainer* parent, const UFontAttribute& font);
    // Copies text, fonts, colour, line limit and auto font size.
    UTextGlyph(UGlyphContainer* parent, const UTextGlyph& source);
    void Accept(UGlyphVisitor& visitor) override;

    std::string& Text() { return m_strText; }
    // A null text empties the run.
    void SetText(const char* text) { m_strText = text != nullptr ? text : ""; }
    void SetText(const std::string& text) { m_strText = text; }

    UFontAttribute& AscFontAttribute() { return m_AscFont; }
    UFontAttribute& ExtFontAttribute() { return m_ExtFont; }
    void SetAscFontAttribute(const UFontAttribute& font) { m_AscFont = font; }
    void SetExtFontAttribute(const UFontAttribute& font) { m_ExtFont = font; }

    uint32_t Color() const { return m_nColor; }
    void SetColor(uint32_t color) { m_nColor = color; }
    int32_t MaxLines() const { return m_nMaxLines; }
    void SetMaxLines(int32_t lines) { m_nMaxLines = lines; }
    bool IsAutoFontSize() const { return m_bAutoFontSize; }
    void SetAutoFontSize(bool automatic) { m_bAutoFontSize = automatic; }

    // Style flags go into both fonts; names and sizes into one.
    void SetBold(bool on);
    void SetItalic(bool on);
    void SetUnderline(bool on);
    void SetStrikeout(bool on);
    void SetAscFontName(const std::string& name) { m_AscFont.fontname = name; }
    void SetAscFontSize(int size) { m_AscFont.size = size; }
    void SetExtFontName(const std::string& name) { m_ExtFont.fontname = name; }
    void SetExtFontSize(int size) { m_ExtFont.size = size; }

private:
    friend class UGlyphPrivateAccess;

    static constexpr int32_t MAX_TEXT_LINES = 1024;

    std::string m_strText;
    UFontAttribute m_AscFont;
    UFontAttribute m_ExtFont;
    uint32_t m_nColor = 0;
    int32_t m_nMaxLines = MAX_TEXT_LINES;
    bool m_bAutoFontSize = false;
};
