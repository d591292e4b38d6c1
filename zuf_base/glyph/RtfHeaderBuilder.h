#pragma once

#include "RtfFontInfo.h"
#include "RtfTextEncoder.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Records which fonts and colours an RTF document uses and composes the
// header that declares them: version and code page, font table, colour
// table, document defaults, page size and margins. One per RTF visitor.
class ZUF_BASE_EXPORT RtfHeaderBuilder
{
public:
    struct Color
    {
        uint8_t red;
        uint8_t green;
        uint8_t blue;
    };

    RtfHeaderBuilder();

    // The number of the built-in font of that name, which now counts as in
    // use. A name the table lacks gives the default font; the default font
    // then counts as in use, so that every "\f" of the body is declared.
    uint16_t FontNumber(const std::string& name);
    // The default font becomes the built-in font of that name (0 when the
    // table lacks it). It is declared once the body uses it, and always by
    // ComposeHeader, whose document defaults name it.
    void SetDefaultFont(const std::string& name);
    uint16_t DefaultFont() const { return m_nDefaultFont; }

    // The 1-based position of the colour in the colour table; a new colour
    // is appended. Colour 0 of the table is the reader's automatic colour.
    uint16_t ColorIndex(uint8_t red, uint8_t green, uint8_t blue);

    // Fonts and colours back to the initial sets; default font, page setup
    // and view kind stay.
    void Reset();

    // Replaces the header text from the fonts, colours and page setup.
    void ComposeHeader();
    const std::string& HeaderText() const { return m_strHeader; }

    // Page size and margins in twips.
    void SetPageSize(int32_t width, int32_t height)
    {
        m_nPageWidth = width;
        m_nPageHeight = height;
    }
    void SetPageMargin(int32_t left, int32_t right, int32_t top, int32_t bottom)
    {
        m_nLeftMargin = left;
        m_nRightMargin = right;
        m_nTopMargin = top;
        m_nBottomMargin = bottom;
    }
    void SetViewKind(int32_t kind) { m_nViewKind = kind; }
    int32_t PageWidth() const { return m_nPageWidth; }
    int32_t PageHeight() const { return m_nPageHeight; }
    int32_t LeftMargin() const { return m_nLeftMargin; }
    int32_t RightMargin() const { return m_nRightMargin; }
    int32_t TopMargin() const { return m_nTopMargin; }
    int32_t BottomMargin() const { return m_nBottomMargin; }

    const std::map<uint16_t, RtfFontInfo>& FontsInUse() const { return m_Fonts; }
    const std::vector<Color>& ColorsInUse() const { return m_Colors; }

private:
    void UseFont(const RtfFontInfo& font) { m_Fonts.emplace(font.number, font); }

    std::string m_strHeader;
    // Font names pass through the Western encoding whatever the document's
    // language.
    RtfTextEncoder m_FontNameEncoder{1};
    std::map<uint16_t, RtfFontInfo> m_Fonts;
    uint16_t m_nDefaultFont = 0;
    std::vector<Color> m_Colors;
    // A4 with margins of 20 mm.
    int32_t m_nPageWidth = 11907;
    int32_t m_nPageHeight = 16839;
    int32_t m_nLeftMargin = 1134;
    int32_t m_nRightMargin = 1134;
    int32_t m_nTopMargin = 1134;
    int32_t m_nBottomMargin = 1134;
    int32_t m_nViewKind = 1;
};
