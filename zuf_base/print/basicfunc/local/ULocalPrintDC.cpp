/*
 * Draws a print job with cairo into a PDF held in memory and hands the finished bytes to the
 * spooler. StartPrint opens the printer, which fixes the page geometry and makes the cairo
 * context; the drawing calls add to the current page, EndPageU completes it, and EndPrint submits
 * the job and closes. Geometry, cairo objects, drawing settings and status all live in one
 * environment, which the print context also reads and writes. Closing resets the font and pen
 * width, so those are set after StartPrint.
 */
#include "ULocalPrintDC.h"

#include "LocalPaperMedia.h"
#include "LocalPrintCairo.h"
#include "Spooler.h"
#include "UDIB.h"
#include "ULocalPrintEnviroment.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// The job name when the caller gives none.
constexpr const char* kDefaultJobName = "PrintFile Text";
// A printer that does not tell its resolution is drawn for at this one.
constexpr int kFallbackDpi = 300;
// Text alignment flags (the baseline flag includes the bottom flag).
constexpr int kAlignRight = 2;
// Contains the right flag's bit (6 = 4 + 2), so a test must compare both bits and come before the
// test for right.
constexpr int kAlignCenter = 6;
constexpr int kAlignBottom = 8;
constexpr int kAlignBaseline = 24;

// Cairo calls this whenever it has PDF bytes to write. The closure is the environment, which
// therefore has to outlive the surface.
cairo_status_t CollectStream(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<ULocalPrintEnviroment*>(closure)->m_Job.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

int ToPixels(double mm, int dpi)
{
    // Adding a half before the cut rounds a non-negative length to the nearest pixel: 210 mm at
    // 600 dpi is 4960.6, giving 4961.
    return int(mm / 25.4 * dpi + 0.5);
}

// The pen's width as cairo strokes it: a pen never made, or of width 0, is
// one pixel wide.
double PenPixels(const ULocalPrintEnviroment& env)
{
    return env.m_nPenWidth > 0 ? env.m_nPenWidth : 1.0;
}

bool CairoOk(const ULocalPrintEnviroment& env)
{
    // Cairo keeps an error once it has occurred, so after one failed call every later drawing call
    // fails too, until the printer is opened again.
    return env.m_pCairo != nullptr && cairo_status(env.m_pCairo) == CAIRO_STATUS_SUCCESS;
}
} // namespace

// Only stores the name and a copy of the parameters; the spooler is first asked in OpenPrinterU.
// The environment lives as long as the device, across any number of openings.
ULocalPrintDC::ULocalPrintDC(const char* printerName, const _DC_Params* params)
    : UPrintDC(printerName), m_prn_env(new ULocalPrintEnviroment)
{
    if (printerName != nullptr)
        m_prn_env->m_PrinterName = printerName;
    if (params != nullptr)
    {
        m_DCParams = *params;
        m_bParamsGiven = true;
    }
}

ULocalPrintDC::~ULocalPrintDC()
{
    // Must come before the delete: finishing the surface can still write into the environment
    // through CollectStream.
    ClosePrinterU();
    delete m_prn_env;
}

int ULocalPrintDC::OpenPrinterU()
{
    // Opening again drops a job that was not submitted.
    if (m_prn_env->m_pCairo != nullptr)
        ClosePrinterU();
    ULocalPrintEnviroment& env = *m_prn_env;
    if (env.m_PrinterName.empty())
        return 0;

    bool landscape = false;
    env.m_Media.clear();
    if (m_bParamsGiven)
    {
        // Only the low 16 bits count, read as a signed number: 0x10009 is taken as 9, the A4
        // entry. An unknown code leaves the media name empty.
        const char* media = LocalPaperMedia(int16_t(m_DCParams.paperSize & 0xFFFF));
        if (media != nullptr)
            env.m_Media = media;
        landscape = int16_t(m_DCParams.orientation & 0xFFFF) == 2;
    }
    SpoolerPrinterState printer;
    if (!Spooler::Instance().QueryPrinter(env.m_PrinterName, env.m_Media, printer))
    {
        env.m_nPrinterState = -1;
        return 0;
    }
    // The state is -1 when the query failed, 0 when offline and 1 when ready. An offline printer
    // still opens here; StartPrint is what refuses it.
    env.m_nPrinterState = printer.Offline() ? 0 : 1;
    env.m_nDpiX = printer.xdpi > 0 ? printer.xdpi : kFallbackDpi;
    env.m_nDpiY = printer.ydpi > 0 ? printer.ydpi : env.m_nDpiX;
    double width = printer.widthMM;
    double height = printer.heightMM;
    env.m_dMarginLeftMM = printer.leftMM;
    env.m_dMarginRightMM = printer.rightMM;
    env.m_dMarginTopMM = printer.topMM;
    env.m_dMarginBottomMM = printer.bottomMM;
    if (landscape)
    {
        // The landscape page lies turned a quarter to the left on the
        // sheet: its top edge is the sheet's left edge.
        std::swap(width, height);
        // Margins turn with the page: sheet margins of left 3, right 4, top 5 and bottom 6 mm
        // become left 6, right 5, top 3 and bottom 4.
        env.m_dMarginLeftMM = printer.bottomMM;
        env.m_dMarginRightMM = printer.topMM;
        env.m_dMarginTopMM = printer.leftMM;
        env.m_dMarginBottomMM = printer.rightMM;
    }
    // Worked out after the turn, so sizes and offsets describe the page as it is drawn on, not the
    // sheet as it is fed.
    env.m_nSheetWidth = ToPixels(width, env.m_nDpiX);
    env.m_nSheetHeight = ToPixels(height, env.m_nDpiY);
    env.m_nPhysicalOffsetX = ToPixels(env.m_dMarginLeftMM, env.m_nDpiX);
    env.m_nPhysicalOffsetY = ToPixels(env.m_dMarginTopMM, env.m_nDpiY);

    // Emptied before the surface exists, because cairo may start writing to the buffer as soon as
    // it does.
    env.m_Job.clear();
    env.m_bJobStarted = false;
    // Cairo measures a PDF page in points, 72 to the inch: 210 mm is about 595.3. The size comes
    // from the millimetres, not from the rounded pixels.
    env.m_pSurface = cairo_pdf_surface_create_for_stream(&CollectStream, &env, width / 25.4 * 72.0,
                                                         height / 25.4 * 72.0);
    env.m_pCairo = cairo_create(env.m_pSurface);
    // On failure cairo returns an object in an error state, not null, and a context made on a
    // failed surface takes over its error. One check thus covers both, and ClosePrinterU can
    // release them.
    if (cairo_status(env.m_pCairo) != CAIRO_STATUS_SUCCESS)
    {
        ClosePrinterU();
        return 0;
    }
    // One unit is one printer pixel.
    cairo_scale(env.m_pCairo, 72.0 / env.m_nDpiX, 72.0 / env.m_nDpiY);
    env.m_nCurrentX = env.m_nCurrentY = 0;
    return 1;
}

int ULocalPrintDC::ClosePrinterU()
{
    ULocalPrintEnviroment& env = *m_prn_env;
    // The cairo context marks the printer as open, so closing twice, or closing one that never
    // opened, does nothing.
    if (env.m_pCairo == nullptr)
        return 0;
    cairo_destroy(env.m_pCairo);
    env.m_pCairo = nullptr;
    // Finishing may append the last bytes to the job buffer, so the buffer is cleared only after
    // this.
    cairo_surface_finish(env.m_pSurface);
    cairo_surface_destroy(env.m_pSurface);
    env.m_pSurface = nullptr;
    // A stream that was not handed over by EndPrint is dropped.
    env.m_Job.clear();
    env.m_Job.shrink_to_fit();
    env.m_bJobStarted = false;
    // The font and pen width last for one opening; colours and text alignment are kept. A width of
    // -1 stands for a pen never made and is stroked one pixel wide.
    env.m_bFontSet = false;
    env.m_nPenWidth = -1;
    return 1;
}

int ULocalPrintDC::GetPrinterStatus() const
{
    return m_prn_env->m_nPrinterState;
}

PRN_STATUS ULocalPrintDC::GetPrnStatus() const
{
    return m_prn_env->m_nStatus;
}

void ULocalPrintDC::SetPrnStutus(PRN_STATUS status)
{
    m_prn_env->m_nStatus = status;
}

void ULocalPrintDC::ResetPrnStutus()
{
    m_prn_env->m_nStatus = PRN_OK;
}

int ULocalPrintDC::StartPrint(const char* documentName)
{
    ResetPrnStutus();
    if (!OpenPrinterU())
        return Fail();
    const int state = GetPrinterStatus();
    if (state != 1)
    {
        ClosePrinterU();
        // Set after closing, which leaves the status alone. The caller can tell an offline printer
        // from one that failed by this status.
        SetPrnStutus(state == 0 ? PRN_OFFLINE : PRN_FAILED);
        return 0;
    }
    const char* name = documentName != nullptr ? documentName : kDefaultJobName;
    m_prn_env->m_JobTitle = LocalPrintCodePageToUtf8(name, int(std::strlen(name)));
    m_prn_env->m_bJobStarted = true;
    return 1;
}

int ULocalPrintDC::EndPrint()
{
    ResetPrnStutus();
    ULocalPrintEnviroment& env = *m_prn_env;
    if (env.m_pCairo == nullptr)
        return Fail();
    int result = 1;
    // A printer opened without StartPrint has no job to submit; it is just closed and the call
    // succeeds.
    if (env.m_bJobStarted)
    {
        // The PDF is complete only once the surface is finished, so this comes before the
        // submission. ClosePrinterU empties the buffer, so it comes after.
        cairo_surface_finish(env.m_pSurface);
        if (cairo_surface_status(env.m_pSurface) != CAIRO_STATUS_SUCCESS ||
            !Spooler::Instance().SubmitJob(env.m_PrinterName, env.m_JobTitle, env.m_Media, env.m_Job))
        {
            SetPrnStutus(PRN_FAILED);
            result = 0;
        }
    }
    ClosePrinterU();
    return result;
}

int ULocalPrintDC::StartPageU()
{
    // Cairo needs no call to begin a page; this only tells whether drawing can go on.
    ResetPrnStutus();
    return CairoResult();
}

int ULocalPrintDC::EndPageU()
{
    ResetPrnStutus();
    if (!CairoOk(*m_prn_env))
        return Fail();
    // Emits the page and leaves an empty one; the scale to printer pixels stays in force.
    cairo_show_page(m_prn_env->m_pCairo);
    return CairoResult();
}

// Callers must have checked the cairo context. The point (x, y) is the one the alignment flags
// refer to, not always the top left corner.
int ULocalPrintDC::DrawText(int x, int y, const std::string& utf8)
{
    ULocalPrintEnviroment& env = *m_prn_env;
    cairo_t* cr = env.m_pCairo;
    LocalPrintSelectFont(env);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);

    double left = x;
    // With x = 500 and text 100 pixels wide, centred text starts at 450 and right-aligned text at
    // 400.
    if ((env.m_nTextAlign & kAlignCenter) == kAlignCenter)
        left -= extents.x_advance / 2;
    else if (env.m_nTextAlign & kAlignRight)
        left -= extents.x_advance;
    // Cairo places text by its baseline, with y growing downwards. For y = 1000, ascent 80 and
    // descent 20, the baseline is 1080 for top, 1000 for baseline and 980 for bottom alignment.
    double baseline = y + font.ascent; // top alignment
    if ((env.m_nTextAlign & kAlignBaseline) == kAlignBaseline)
        baseline = y;
    else if (env.m_nTextAlign & kAlignBottom)
        baseline = y - font.descent;

    LocalPrintSetColor(env, env.m_nTextColor);
    cairo_move_to(cr, left, baseline);
    cairo_show_text(cr, utf8.c_str());
    if (env.m_bFontUnderline || env.m_bFontStrikeout)
    {
        // A line a fourteenth of the character height thick, under the
        // baseline or through the middle of the small letters.
        const double size = std::abs(env.m_nFontHeight);
        const double thickness = std::max(1.0, size / 14.0);
        cairo_set_line_width(cr, thickness);
        if (env.m_bFontUnderline)
        {
            cairo_move_to(cr, left, baseline + font.descent / 2);
            cairo_rel_line_to(cr, extents.x_advance, 0);
        }
        if (env.m_bFontStrikeout)
        {
            cairo_move_to(cr, left, baseline - size * 0.3);
            cairo_rel_line_to(cr, extents.x_advance, 0);
        }
        cairo_stroke(cr);
    }
    // Showing text leaves a current point behind; it is dropped so that the next shape starts from
    // an empty path.
    cairo_new_path(cr);
    return CairoResult();
}

int ULocalPrintDC::TextOutU(int x, int y, const char* text, int length)
{
    ResetPrnStutus();
    if (!CairoOk(*m_prn_env) || text == nullptr || length < 0)
        return Fail();
    // The length counts bytes in the process code page, not characters.
    return DrawText(x, y, LocalPrintCodePageToUtf8(text, length));
}

int ULocalPrintDC::TextOutUnicode(int x, int y, const std::u16string& text, int /*unused*/)
{
    ResetPrnStutus();
    if (!CairoOk(*m_prn_env))
        return Fail();
    // The whole string is drawn; the last argument has no effect.
    return DrawText(x, y, LocalPrintUtf16ToUtf8(text));
}

int ULocalPrintDC::MoveToU(int x, int y)
{
    ResetPrnStutus();
    if (!CairoOk(*m_prn_env))
        return Fail();
    // The position is kept here rather than in cairo, whose current point is lost whenever a path
    // is stroked or cleared.
    m_prn_env->m_nCurrentX = x;
    m_prn_env->m_nCurrentY = y;
    return 1;
}

int ULocalPrintDC::LineToU(int x, int y)
{
    ResetPrnStutus();
    ULocalPrintEnviroment& env = *m_prn_env;
    if (!CairoOk(env))
        return Fail();
    cairo_t* cr = env.m_pCairo;
    // A pixel's centre is half a unit in: a one-pixel line then covers
    // exactly the row or column it is drawn at.
    cairo_move_to(cr, env.m_nCurrentX + 0.5, env.m_nCurrentY + 0.5);
    cairo_line_to(cr, x + 0.5, y + 0.5);
    cairo_set_line_width(cr, PenPixels(env));
    // Square caps add half the pen width at each end, so both end pixels are covered: a one-pixel
    // line from 10 to 20 spans 10 to 21, eleven pixels.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    LocalPrintSetColor(env, env.m_nPenColor);
    cairo_stroke(cr);
    env.m_nCurrentX = x;
    env.m_nCurrentY = y;
    return CairoResult();
}

int ULocalPrintDC::RectangleU(int left, int top, int right, int bottom)
{
    ResetPrnStutus();
    ULocalPrintEnviroment& env = *m_prn_env;
    if (!CairoOk(env))
        return Fail();
    cairo_t* cr = env.m_pCairo;
    // Filled with the brush and outlined with the pen, the outline inside
    // the right and bottom edges.
    cairo_rectangle(cr, left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
    LocalPrintSetColor(env, env.m_nBrushColor);
    // Keeps the path for the outline, which is stroked second so that the brush does not cover it.
    // Edges 10 and 20 give a path from 10.5 to 19.5, and a one-pixel pen then covers exactly 10 to
    // 20.
    cairo_fill_preserve(cr);
    LocalPrintSetColor(env, env.m_nPenColor);
    cairo_set_line_width(cr, PenPixels(env));
    cairo_stroke(cr);
    return CairoResult();
}

int ULocalPrintDC::StretchDIBitsU(int x, int y, int width, int height, int sourceX, int sourceY, const UDIB* bitmap)
{
    ResetPrnStutus();
    ULocalPrintEnviroment& env = *m_prn_env;
    // Bytes per pixel, 0 without a bitmap. Depths of 8, 24 and 32 bits pass the check below; 16
    // bits give 2 and are refused.
    const int bytes = bitmap != nullptr ? bitmap->BitCount() / 8 : 0;
    if (!CairoOk(env) || bitmap == nullptr || (bytes != 1 && bytes != 3 && bytes != 4) || bitmap->Width() <= 0 ||
        bitmap->Height() <= 0 || bitmap->GetConstImageData() == nullptr)
        return Fail();
    const int w = bitmap->Width();
    const int h = bitmap->Height();
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(image);
        return Fail();
    }
    // The bitmap's rows are top row first, B, G, R (and A) or grey bytes,
    // without fill; cairo's are 32-bit 0x00RRGGBB words.
    cairo_surface_flush(image);
    unsigned char* target = cairo_image_surface_get_data(image);
    // Cairo chooses its own row length, so target rows are stepped by this stride, while source
    // rows are exactly w * bytes apart.
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* source = bitmap->GetConstImageData();
    for (int row = 0; row < h; ++row)
    {
        const unsigned char* in = source + size_t(row) * size_t(w) * size_t(bytes);
        uint32_t* out = reinterpret_cast<uint32_t*>(target + size_t(row) * size_t(stride));
        // Source bytes 0x10, 0x20, 0x30 become 0x302010. A grey byte is repeated in all three
        // colours, and a fourth byte is skipped.
        for (int col = 0; col < w; ++col, in += bytes)
            out[col] = bytes == 1 ? (uint32_t(in[0]) << 16) | (uint32_t(in[0]) << 8) | in[0]
                                  : (uint32_t(in[2]) << 16) | (uint32_t(in[1]) << 8) | in[0];
    }
    // The pixels were written behind cairo's back; without this call it could go on using an older
    // copy of them.
    cairo_surface_mark_dirty(image);

    cairo_t* cr = env.m_pCairo;
    cairo_save(cr);
    // The scale maps the whole bitmap to the target size, and the source offset then shifts it in
    // bitmap pixels. At factor 2 a sourceX of 10 moves the picture 20 units left; the clip cuts
    // off what would spill out, and the right 20 units stay unpainted.
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, double(width) / w, double(height) / h);
    cairo_set_source_surface(cr, image, -sourceX, -sourceY);
    cairo_paint(cr);
    // Takes back the clip, the shift, the scale and the source, which would otherwise apply to
    // later drawing. The destroy after it gives up only this function's reference to the image.
    cairo_restore(cr);
    cairo_surface_destroy(image);
    return CairoResult();
}

int ULocalPrintDC::Fail()
{
    SetPrnStutus(PRN_FAILED);
    return 0;
}

int ULocalPrintDC::CairoResult()
{
    // Checked after drawing, so that a cairo error raised on the way becomes PRN_FAILED.
    return CairoOk(*m_prn_env) ? 1 : Fail();
}

PRN_STATUS ULocalPrintDC::GetErrorInfo()
{
    return GetPrnStatus();
}

int ULocalPrintDC::GetPaperOffset(double& left, double& top)
{
    const ULocalPrintEnviroment& env = *m_prn_env;
    if (env.m_pCairo == nullptr || env.m_nDpiX == 0 || env.m_nDpiY == 0)
        return Fail();
    // Converted back from whole pixels, so it can differ slightly from the printer's margin: 4.2
    // mm at 600 dpi is 99 pixels, returned as 4.191.
    left = double(env.m_nPhysicalOffsetX) / env.m_nDpiX * 25.4;
    top = double(env.m_nPhysicalOffsetY) / env.m_nDpiY * 25.4;
    return 1;
}
