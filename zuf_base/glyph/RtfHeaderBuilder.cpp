/*
 * Collects fonts and colours while the body of an RTF document is produced, then writes the header
 * that declares them. FontNumber and ColorIndex return the numbers the body uses and record what
 * they stand for, so ComposeHeader has to run after the last of those calls. Reset drops the added
 * fonts and colours, so numbers obtained before it must not be used with a header composed after
 * it.
 */
#include "RtfHeaderBuilder.h"

#include "UException.h"

namespace
{
// The fonts every document declares: the Western, Chinese and the
// national variants of the serif font that Word documents expect.
constexpr uint16_t kInitialFonts[] = {0, 13, 96, 97, 156, 157, 159, 160, 161, 162, 163, 164};

// ColorIndex counts from 1: black is 1, red 3, blue 5, and the first colour added becomes 6.
constexpr RtfHeaderBuilder::Color kInitialColors[] = {
    {0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
} // namespace

RtfHeaderBuilder::RtfHeaderBuilder()
{
    m_strHeader.reserve(512);
    m_Colors.reserve(12);
    Reset();
}

uint16_t RtfHeaderBuilder::FontNumber(const std::string& name)
{
    const RtfFontInfo* font = RtfFontInfo::Find(name);
    if (font == nullptr)
        font = RtfFontInfo::FindNumber(m_nDefaultFont);
    // SetDefaultFont stores only 0 or a number found in the table, and row 0 exists, so this
    // branch is reached only if the table loses that row.
    if (font == nullptr)
        return m_nDefaultFont;
    UseFont(*font);
    return font->number;
}

void RtfHeaderBuilder::SetDefaultFont(const std::string& name)
{
    const RtfFontInfo* font = RtfFontInfo::Find(name);
    m_nDefaultFont = font != nullptr ? font->number : 0;
}

uint16_t RtfHeaderBuilder::ColorIndex(uint8_t red, uint8_t green, uint8_t blue)
{
    for (size_t i = 0; i < m_Colors.size(); ++i)
    {
        const Color& c = m_Colors[i];
        if (c.red == red && c.green == green && c.blue == blue)
            return static_cast<uint16_t>(i + 1);
    }
    m_Colors.push_back({red, green, blue});
    return static_cast<uint16_t>(m_Colors.size());
}

void RtfHeaderBuilder::Reset()
{
    m_Fonts.clear();
    for (uint16_t number : kInitialFonts)
    {
        const RtfFontInfo* font = RtfFontInfo::FindNumber(number);
        ZUF_ASSERT(font != nullptr);
        if (font != nullptr)
            UseFont(*font);
    }
    m_Colors.assign(std::begin(kInitialColors), std::end(kInitialColors));
}

void RtfHeaderBuilder::ComposeHeader()
{
    auto number = [](int32_t value) { return RtfTextEncoder::DecimalText(value); };

    // The document defaults below name the default font, so the font table
    // declares it whatever the body uses.
    if (const RtfFontInfo* font = RtfFontInfo::FindNumber(m_nDefaultFont))
        UseFont(*font);

    std::string& h = m_strHeader;
    h.clear();
    h += "\\rtf1\\ansi\\ansicpg";
    h += number(936);
    h += "\\deff0\\deflang1033\\deflangfe2052\r\n";

    h += "{\\fonttbl\r\n";
    for (const auto& [fontNumber, font] : m_Fonts)
    {
        // The map yields ascending numbers. Font 0 becomes "{\f0\froman\fcharset0\fprq2 Times New
        // Roman;}"; the space ends the last control word, so the name is not read as part of it.
        h += "{\\f";
        h += number(fontNumber);
        h += font.FamilyWord();
        h += "\\fcharset";
        h += number(font.charset);
        h += "\\fprq";
        h += number(font.pitch);
        h += ' ';
        h += m_FontNameEncoder.Encode(font.name);
        h += ";}\r\n";
    }
    h += "}\r\n";

    // The semicolon right after "\colortbl" closes an empty entry 0, which is why ColorIndex
    // starts at 1.
    h += "{\\colortbl;";
    for (const Color& c : m_Colors)
    {
        h += "\\red";
        h += number(c.red);
        h += "\\green";
        h += number(c.green);
        h += "\\blue";
        h += number(c.blue);
        h += ';';
    }
    h += "}\r\n";

    // The fixed text names fonts 0 and 13, so both must stay in kInitialFonts.
    h += "\\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\ql\\li0\\ri0\\rin0\\lin0\\sl120\\slmult0\\sb120"
         "\\sa120\\loch\\af0\\hich\\af0\\dbch\\af13\\fs24";

    h += "\\f";
    h += number(m_nDefaultFont);
    h += "\\viewkind";
    h += number(m_nViewKind);
    h += "\\paperw";
    h += number(m_nPageWidth);
    h += "\\paperh";
    h += number(m_nPageHeight);
    h += "\\margl";
    h += number(m_nLeftMargin);
    h += "\\margr";
    h += number(m_nRightMargin);
    h += "\\margt";
    h += number(m_nTopMargin);
    h += "\\margb";
    h += number(m_nBottomMargin);
    h += "\r\n";
}
