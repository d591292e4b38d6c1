#include "LocalPrintCairo.h"

#include "UGlobalCharsetCodec.h"
#include "ULocalPrintEnviroment.h"

#include <cairo.h>

#include <cstdlib>

namespace
{
// The face a printer uses before the caller chooses one.
constexpr const char* kDefaultFace = "sans-serif";
constexpr double kDefaultPoints = 12.0;

void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80)
    {
        out += char(code);
    }
    else if (code < 0x800)
    {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    else
    {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}
} // namespace

std::string LocalPrintCodePageToUtf8(const char* text, int length)
{
    std::string out;
    if (text == nullptr || length <= 0)
        return out;
    // The codec reads up to a zero byte; a copy bounds it to `length`.
    const std::string bounded(text, size_t(length));
    const UGlobalCharsetCodec* codec = UGlobalCharsetCodec::Instance();
    const char* p = bounded.c_str();
    const char* end = p + bounded.size();
    while (p < end)
    {
        if (*p == '\0')
        {
            // A zero byte inside the text is drawn as nothing, not an end.
            ++p;
            continue;
        }
        const char16_t unit = codec->ToUnicode(codec->Widen(p));
        AppendUtf8(out, unit != 0 ? char32_t(unit) : char32_t(0xFFFD));
        const char* next = codec->NextChar(p);
        p = next > p ? next : p + 1;
    }
    return out;
}

std::string LocalPrintUtf16ToUtf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
        {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        else if (code >= 0xD800 && code <= 0xDFFF)
        {
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}

bool LocalPrintSelectFont(ULocalPrintEnviroment& env)
{
    if (env.m_pCairo == nullptr)
        return false;
    if (env.m_bFontSet)
    {
        cairo_select_font_face(env.m_pCairo, env.m_FontFace.c_str(),
                               env.m_bFontItalic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                               env.m_bFontBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        // A negative height is the character (em) height, as the font was
        // asked for; a positive one the cell height, which is a little more.
        const double height = std::abs(env.m_nFontHeight);
        cairo_set_font_size(env.m_pCairo, env.m_nFontHeight < 0 ? height : height * 0.87);
    }
    else
    {
        cairo_select_font_face(env.m_pCairo, kDefaultFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(env.m_pCairo, kDefaultPoints * env.m_nDpiY / 72.0);
    }
    return true;
}

void LocalPrintSetColor(ULocalPrintEnviroment& env, int rgb)
{
    cairo_set_source_rgb(env.m_pCairo, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}
