/*
 * Reads and changes the drawing state in a local print device's environment, which the device's
 * own drawing calls then use. Most methods reach it through Open, which yields it only while the
 * device has a cairo context, so settings are made after the device is opened. Sizes are in
 * printer pixels, except pen widths and the MM queries, which are in millimetres. The environment
 * is borrowed from the device, so this object must go first.
 */
#include "ULocalPrintContext.h"

#include "LocalPrintCairo.h"
#include "RudevUrudev.h"
#include "Spooler.h"
#include "UException.h"
#include "UGlobalCharsetCodec.h"
#include "ULocalPrintDC.h"
#include "ULocalPrintEnviroment.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>

namespace
{
constexpr int kWeightBold = 700;
constexpr int kWeightNormal = 400;

// a * b / c rounded half away from zero, -1 when c is 0: the rounding of
// the display's point-to-pixel conversion.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product is taken in 64 bits because two large ints would overflow an int. MulDiv(96,
    // 100, 720) is (9600 + 360) / 720, which is 13.
    const long long product = (long long)a * b;
    const long long half = std::llabs(c) / 2;
    // The sign is put back last, so that adding the half always moves away from zero: -3 / 2
    // becomes (3 + 1) / 2 = 2, then -2.
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return int(negative ? -magnitude : magnitude);
}
} // namespace

// The cast gives null for a null device and for a device of another kind. The environment's
// initialiser reads m_pDevice, so that member must stay declared first.
ULocalPrintContext::ULocalPrintContext(UPrintDC* device)
    : m_pDevice(dynamic_cast<ULocalPrintDC*>(device)),
      m_pEnv(m_pDevice != nullptr ? m_pDevice->GetPrnEnv() : nullptr)
{
    ZUF_ASSERT_MSG(m_pDevice != nullptr, "NULL != print_dc");
}

// Frees nothing: the device deletes the environment in its own destructor.
ULocalPrintContext::~ULocalPrintContext()
{
    m_pDevice = nullptr;
    m_pEnv = nullptr;
}

void ULocalPrintContext::SetStatus(PRN_STATUS status)
{
    if (m_pEnv != nullptr)
        m_pEnv->m_nStatus = status;
}

// Writes a status only on failure. Callers that want a fresh status set PRN_OK before calling; the
// others leave an earlier failure standing.
ULocalPrintEnviroment* ULocalPrintContext::Open(bool report)
{
    if (m_pEnv != nullptr && m_pEnv->m_pCairo != nullptr)
        return m_pEnv;
    if (report)
        ZUF_ASSERT_MSG(false, "the printer is not open");
    SetStatus(PRN_FAILED);
    return nullptr;
}

int ULocalPrintContext::GetTextMetricsU(PrnTextMetrics* metrics)
{
    SetStatus(PRN_OK);
    ULocalPrintEnviroment* env = Open(true);
    if (env == nullptr)
        return 0;
    if (metrics == nullptr)
    {
        ZUF_ASSERT_MSG(false, "no record for the text metrics");
        SetStatus(PRN_FAILED);
        return 0;
    }
    // Cairo measures with the font it currently holds, and a newly created cairo context holds
    // cairo's own default, so the environment's font goes on first.
    LocalPrintSelectFont(*env);
    cairo_font_extents_t font;
    cairo_font_extents(env->m_pCairo, &font);
    cairo_text_extents_t x;
    cairo_text_extents(env->m_pCairo, "x", &x);
    const int ascent = int(std::ceil(font.ascent));
    const int descent = int(std::ceil(font.descent));
    // With a font set, the character height is the one asked for, and the internal leading is what
    // the cell has beyond it: ascent 80, descent 20 and height -83 give 17. Without one, the whole
    // cell counts as the character height and the leading is 0.
    const int em = env->m_bFontSet ? std::abs(env->m_nFontHeight) : ascent + descent;
    metrics->height = ascent + descent;
    metrics->ascent = ascent;
    metrics->descent = descent;
    metrics->internalLeading = std::max(0, ascent + descent - em);
    // Cairo's recommended line distance can be smaller than the rounded-up ascent and descent
    // together, hence the lower limit of 0.
    metrics->externalLeading = std::max(0, int(std::lround(font.height)) - (ascent + descent));
    metrics->aveCharWidth = int(std::lround(x.x_advance));
    metrics->maxCharWidth = int(std::lround(font.max_x_advance));
    metrics->weight = env->m_bFontSet && env->m_bFontBold ? kWeightBold : kWeightNormal;
    metrics->digitizedAspectX = env->m_nDpiX;
    metrics->digitizedAspectY = env->m_nDpiY;
    // A cairo context keeps its first error, so one check covers the calls above. The record is
    // already filled by now, so the caller has to go by the return value.
    if (cairo_status(env->m_pCairo) != CAIRO_STATUS_SUCCESS)
    {
        SetStatus(PRN_FAILED);
        return 0;
    }
    return 1;
}

int ULocalPrintContext::GetDpiX()
{
    const ULocalPrintEnviroment* env = Open(true);
    return env != nullptr ? env->m_nDpiX : -1;
}

int ULocalPrintContext::GetDpiY()
{
    const ULocalPrintEnviroment* env = Open(true);
    return env != nullptr ? env->m_nDpiY : -1;
}

int ULocalPrintContext::GetPrintableWidthMM()
{
    const ULocalPrintEnviroment* env = Open(true);
    if (env == nullptr)
        return -1;
    // The sheet is converted back from whole pixels and the result cut to whole millimetres: 4961
    // pixels at 600 dpi are 210.02 mm, less two margins of 4.2 mm is 201.6, returned as 201.
    return int((env->m_nSheetWidth * 25.4 / env->m_nDpiX) - env->m_dMarginLeftMM - env->m_dMarginRightMM);
}

int ULocalPrintContext::GetPrintableHeightMM()
{
    const ULocalPrintEnviroment* env = Open(true);
    if (env == nullptr)
        return -1;
    return int((env->m_nSheetHeight * 25.4 / env->m_nDpiY) - env->m_dMarginTopMM - env->m_dMarginBottomMM);
}

int ULocalPrintContext::GetPrintableWidthPixel()
{
    const ULocalPrintEnviroment* env = Open(true);
    if (env == nullptr)
        return -1;
    // The offset is the left margin, already rounded to pixels, and the right margin is rounded
    // the same way here: 4961 pixels with margins of 4.2 mm at 600 dpi give 4961 - 99 - 99 = 4763.
    return env->m_nSheetWidth - env->m_nPhysicalOffsetX - int(env->m_dMarginRightMM / 25.4 * env->m_nDpiX + 0.5);
}

int ULocalPrintContext::GetPrintableHeightPixel()
{
    const ULocalPrintEnviroment* env = Open(true);
    if (env == nullptr)
        return -1;
    return env->m_nSheetHeight - env->m_nPhysicalOffsetY - int(env->m_dMarginBottomMM / 25.4 * env->m_nDpiY + 0.5);
}

int ULocalPrintContext::GetPhysicalWidth()
{
    // The physical size and offset queries ask without a report, but a closed printer still sets
    // the status to PRN_FAILED.
    const ULocalPrintEnviroment* env = Open(false);
    return env != nullptr ? env->m_nSheetWidth : -1;
}

int ULocalPrintContext::GetPhysicalHeight()
{
    const ULocalPrintEnviroment* env = Open(false);
    return env != nullptr ? env->m_nSheetHeight : -1;
}

int ULocalPrintContext::GetPhysicalOffsetX()
{
    const ULocalPrintEnviroment* env = Open(false);
    return env != nullptr ? env->m_nPhysicalOffsetX : -1;
}

int ULocalPrintContext::GetPhysicalOffsetY()
{
    const ULocalPrintEnviroment* env = Open(false);
    return env != nullptr ? env->m_nPhysicalOffsetY : -1;
}

int ULocalPrintContext::SetTextColorU(int color)
{
    SetStatus(PRN_OK);
    ULocalPrintEnviroment* env = Open(true);
    if (env == nullptr)
        return 0;
    env->m_nTextColor = color & 0xFFFFFF;
    return 1;
}

int ULocalPrintContext::GetTextColorU(int& color)
{
    SetStatus(PRN_OK);
    const ULocalPrintEnviroment* env = Open(true);
    if (env == nullptr)
        return 0;
    color = env->m_nTextColor;
    return 1;
}

int ULocalPrintContext::SetPenWidthU(float width)
{
    const int dpi = m_pEnv != nullptr && m_pEnv->m_pCairo != nullptr ? m_pEnv->m_nDpiX : -1;
    if (dpi == -1)
    {
        SetStatus(PRN_FAILED);
        return 0;
    }
    // Millimetres become pixels by cutting off the fraction: 0.35 mm at 600 dpi is 8.27, kept as
    // 8, which GetPenWidthU reads back as about 0.339. A width of 0.04 mm becomes 0, which the
    // device strokes as one pixel.
    const int pixels = int(dpi * width / 25.4);
    m_pEnv->m_nPenWidth = pixels;
    return 1;
}

int ULocalPrintContext::GetPenWidthU(float& width)
{
    const int dpi = m_pEnv != nullptr && m_pEnv->m_pCairo != nullptr ? m_pEnv->m_nDpiX : -1;
    if (dpi == -1)
    {
        SetStatus(PRN_FAILED);
        return 0;
    }
    width = float(m_pEnv->m_nPenWidth * 25.4) / dpi;
    return 1;
}

int ULocalPrintContext::SetPenColorU(int color)
{
    if (Open(false) == nullptr)
        return 0;
    m_pEnv->m_nPenColor = color & 0xFFFFFF;
    return 1;
}

int ULocalPrintContext::GetPenColorU(int& color)
{
    // Needs no open printer, unlike the setter, because the environment outlives the cairo
    // context.
    if (m_pEnv == nullptr)
        return 0;
    color = m_pEnv->m_nPenColor;
    return 1;
}

int ULocalPrintContext::SetBrushColorU(int color)
{
    if (Open(false) == nullptr)
        return 0;
    m_pEnv->m_nBrushColor = color & 0xFFFFFF;
    return 1;
}

int ULocalPrintContext::GetBrushColorU(int& color)
{
    if (m_pEnv == nullptr)
        return 0;
    color = m_pEnv->m_nBrushColor;
    return 1;
}

int ULocalPrintContext::SetTextAlignU(int flags)
{
    SetStatus(PRN_OK);
    ULocalPrintEnviroment* env = Open(true);
    if (env == nullptr)
        return 0;
    // Kept unchecked; the device interprets the flags each time it draws text.
    env->m_nTextAlign = flags;
    return 1;
}

int ULocalPrintContext::GetTextAlignU(int& flags)
{
    const ULocalPrintEnviroment* env = Open(false);
    if (env == nullptr)
    {
        flags = -1;
        return 0;
    }
    flags = env->m_nTextAlign;
    return 1;
}

int ULocalPrintContext::FontHeight(double points, int displayDpiY, int printerDpiY)
{
    // The height the display would give the font, as a character height,
    // scaled by the ratio of the resolutions in single precision.
    const int n = MulDiv(displayDpiY, int(points * 10), 720);
    const int h = -std::abs(n);
    // h is 0 here as well; returning early avoids dividing by a zero resolution.
    if (displayDpiY == 0)
        return h;
    return int(float(printerDpiY) / float(displayDpiY) * float(h));
}

int ULocalPrintContext::SetFontU(const char* faceName, double size, int bold, bool italic, bool underline,
                                 bool strikeout)
{
    SetStatus(PRN_OK);
    ULocalPrintEnviroment* env = Open(true);
    if (env == nullptr)
        return 0;
    if (faceName == nullptr)
    {
        ZUF_ASSERT_MSG(false, "no face name");
        SetStatus(PRN_FAILED);
        return 0;
    }
    // Cairo takes face names in UTF-8. If the codec can't convert the name as a whole, it is
    // converted a character at a time instead.
    std::string face;
    if (!UGlobalCharsetCodec::Instance()->ConvertCurrentTo("UTF-8", face, faceName))
        face = LocalPrintCodePageToUtf8(faceName, int(std::strlen(faceName)));
    env->m_FontFace = face;
    // The display's resolution is read now and the height stored in pixels, so a later change of
    // that resolution does not alter this font.
    env->m_nFontHeight = FontHeight(size, RudevUrudev::GetDisplayVerticalDPI(), env->m_nDpiY);
    // Just the value 1 means bold; a weight such as 700 does not.
    env->m_bFontBold = bold == 1;
    env->m_bFontItalic = italic;
    env->m_bFontUnderline = underline;
    env->m_bFontStrikeout = strikeout;
    // Holds until the printer is closed, which clears the flag, so the font has to be set again
    // after each opening.
    env->m_bFontSet = true;
    LocalPrintSelectFont(*env);
    if (cairo_status(env->m_pCairo) != CAIRO_STATUS_SUCCESS)
    {
        SetStatus(PRN_FAILED);
        return 0;
    }
    return 1;
}

int ULocalPrintContext::GetTextExtentU(const char* text, int length, int& width, int& height)
{
    SetStatus(PRN_OK);
    ULocalPrintEnviroment* env = Open(true);
    if (env == nullptr)
        return 0;
    if (text == nullptr || length < 0)
    {
        SetStatus(PRN_FAILED);
        return 0;
    }
    LocalPrintSelectFont(*env);
    const std::string utf8 = LocalPrintCodePageToUtf8(text, length);
    cairo_text_extents_t extents;
    cairo_text_extents(env->m_pCairo, utf8.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(env->m_pCairo, &font);
    if (cairo_status(env->m_pCairo) != CAIRO_STATUS_SUCCESS)
    {
        SetStatus(PRN_FAILED);
        return 0;
    }
    // The advance is used rather than the inked width, so trailing spaces count. The height comes
    // from the font, not the text, and equals the height GetTextMetricsU gives.
    width = int(std::lround(extents.x_advance));
    height = int(std::ceil(font.ascent)) + int(std::ceil(font.descent));
    return 1;
}

int ULocalPrintContext::EnumPrintersU(std::vector<std::string>& printers)
{
    // Works without an open printer, as the spooler is asked directly. On failure the list is
    // emptied, so no partial result reaches the caller.
    SetStatus(PRN_OK);
    printers.clear();
    if (!Spooler::Instance().ListPrinters(printers))
    {
        printers.clear();
        SetStatus(PRN_FAILED);
        return 0;
    }
    return 1;
}

PRN_STATUS ULocalPrintContext::GetErrorInfo()
{
    // The device writes the same status, so this may tell the outcome of a drawing call made
    // there.
    return m_pEnv != nullptr ? m_pEnv->m_nStatus : PRN_FAILED;
}
