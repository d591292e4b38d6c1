#include "RtfTextEncoder.h"

#include "UException.h"

#include <charconv>

namespace
{
// Unicode code points of the in-text symbol codes 0 to 31 (0: a byte that
// is no symbol). They stand for bullets, Greek letters, arithmetic signs,
// arrows and superscripts in report texts.
constexpr uint16_t kSymbolCodes[32] = {
    0,    0,    9679, 9675, 952,  963,  177,  8804, 8805, 0,    0,    65374, 176,  0,    9794, 9792,
    8593, 8595, 8592, 8594, 8601, 8600, 8598, 8599, 215,  8730, 178,  179,   945,  946,  947,  961};

// ISO 8859-15 to Windows-1252: the eight bytes the two place differently.
unsigned char Latin9ToCp1252(unsigned char b)
{
    switch (b)
    {
    case 0xA4: return 0x80; // euro sign
    case 0xA6: return 0x8A;
    case 0xA8: return 0x9A;
    case 0xB4: return 0x8E;
    case 0xB8: return 0x9E;
    case 0xBC: return 0x8C;
    case 0xBD: return 0x9C;
    case 0xBE: return 0x9F;
    default: return b;
    }
}

// ISO 8859-2 to Windows-1250: the fifteen bytes the two place differently.
unsigned char Latin2ToCp1250(unsigned char b)
{
    switch (b)
    {
    case 0xA1: return 0xA5;
    case 0xA5: return 0xBC;
    case 0xA6: return 0x8C;
    case 0xA9: return 0x8A;
    case 0xAB: return 0x8D;
    case 0xAC: return 0x8F;
    case 0xAE: return 0x8E;
    case 0xB1: return 0xB9;
    case 0xB5: return 0xBE;
    case 0xB6: return 0x9C;
    case 0xB7: return 0xA1;
    case 0xB9: return 0x9A;
    case 0xBB: return 0x9D;
    case 0xBC: return 0x9F;
    case 0xBE: return 0x9E;
    default: return b;
    }
}

// ISO 8859-5 to Windows-1251. The capital and small letters (B0 to EF)
// move up by 0x10; the rest of the upper half is listed. Bytes 80 to 9F
// are no characters of ISO 8859-5 and stay as they are.
unsigned char CyrillicToCp1251(unsigned char b)
{
    static constexpr unsigned char kA0[16] = {0xA0, 0xA8, 0x80, 0x81, 0xAA, 0xBD, 0xB2, 0xAF,
                                              0xA3, 0x8A, 0x8C, 0x8E, 0x8D, 0xAD, 0xA1, 0x8F};
    static constexpr unsigned char kF0[16] = {0xB9, 0xB8, 0x90, 0x83, 0xBA, 0xBE, 0xB3, 0xBF,
                                              0xBC, 0x9A, 0x9C, 0x9E, 0x9D, 0xA7, 0xA2, 0x9F};
    if (b >= 0xA0 && b <= 0xAF)
        return kA0[b - 0xA0];
    if (b >= 0xB0 && b <= 0xEF)
        return static_cast<unsigned char>(b + 0x10);
    if (b >= 0xF0)
        return kF0[b - 0xF0];
    return b;
}

constexpr char kHexDigits[] = "0123456789abcdef";
} // namespace

RtfTextEncoder::RtfTextEncoder(int32_t language) : m_nLanguage(language)
{
}

unsigned char RtfTextEncoder::ToWindowsCodePage(unsigned char byte, int32_t language)
{
    switch (language)
    {
    case 7: return CyrillicToCp1251(byte);
    case 8:
    case 9:
    case 17: return Latin2ToCp1250(byte);
    case 10:
    case 13: return byte;
    default: return Latin9ToCp1252(byte);
    }
}

const std::string& RtfTextEncoder::Encode(std::string_view text)
{
    m_strOutput.clear();
    for (char c : text)
    {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0)
            break;
        if (b < 32 && kSymbolCodes[b] != 0)
        {
            m_strOutput += "\\uc1\\u";
            m_strOutput += DecimalText(kSymbolCodes[b]);
            m_strOutput += '-';
        }
        else if (b == '\t')
            m_strOutput += "\\tab ";
        else if (b == '\n')
            m_strOutput += "\\line ";
        else if (b == '\\' || b == '{' || b == '}')
        {
            m_strOutput += '\\';
            m_strOutput += c;
        }
        else if (b < 0x80)
            m_strOutput += c;
        else
        {
            const unsigned char w = ToWindowsCodePage(b, m_nLanguage);
            m_strOutput += "\\'";
            m_strOutput += kHexDigits[w >> 4];
            m_strOutput += kHexDigits[w & 0x0F];
        }
    }
    return m_strOutput;
}

std::string RtfTextEncoder::DecimalText(int32_t value)
{
    // Room for every 32-bit value and its sign.
    char digits[12];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), value);
    ZUF_ASSERT_MSG(result.ec == std::errc(), "false");
    if (result.ec != std::errc())
        return std::string();
    return std::string(digits, result.ptr);
}
