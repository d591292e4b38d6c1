/*
 * Carries a print job from formatted pages to the device. OutPut formats the document if asked,
 * opens the job, draws the pages and closes it; PrintPage recurses through nested pages down to
 * PrintLine, which hands stretches of text to DrawRun. Positions stay in layout units of 1/1200
 * inch until the drawing call, where they become pixels at the resolution BeginPrint takes from
 * the context, so BeginPrint has to come first. Failures reach one shared status through LogError;
 * the drawing steps test it before going on, and ShowError clears it.
 */
#include "UPrintVisitor.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UDIB.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UFontManager.h"
#include "UFormatedElement.h"
#include "UFormatedPage.h"
#include "UGlobalCharsetCodec.h"
#include "UGlyphFormatBase.h"
#include "UImagePrintParam.h"
#include "UImageProcess.h"
#include "UPictureGlyph.h"
#include "UPrintContext.h"
#include "UPrintDC.h"
#include "UPrintFactory.h"
#include "UPrintFormatDC.h"
#include "UPrintViewFormatDC.h"
#include "USelectionPromptManager.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Baseline alignment: the y of every text drawn is its baseline.
constexpr int kAlignBaseline = 24;

// Ties a status to its untranslated text; ShowError passes the text through NLSTranslate before
// showing it.
struct StatusText
{
    PRN_STATUS status;
    const char* text;
};

// StatusMessage searches by value and takes the first match, so the order of the rows is free
// while no status appears twice. A status without a row, such as the PRN_FAILED that BeginPrint
// sets, gets kGeneralError.
constexpr StatusText kStatusTexts[] = {
    {PRN_OFFLINE, "Printer is offline! Please check and try again."},
    {PRN_BUSY, "Printer is busy! Please wait and try again."},
    {PRN_OUT_OF_PAPER, "Printer is out of paper!"},
    {PRN_COVER_OPEN, "Printer's top cover is open! Please close it and try again."},
    {PRN_ERROR_TRAP, "Error Trap! Please close it and try again."},
    {PRN_NO_PRINTER, "No printer found! Please make sure the printer is connected to our machine, and the power is on."},
    {PRN_NO_COLOR_PEN, "No Color Pen! Please check and try again."},
    {PRN_NO_BLACK_PEN, "No Black Pen! Please check and try again."},
    {PRN_NO_PENS, "No Pens! Please check and try again."},
    {PRN_COLOR_PEN_NOT_SUPPORTED, "Color pen not supported! Please check and try again."},
    {PRN_NOT_SUPPORTED, "Printer not supported! Please check and try again."},
    {PRN_COMMUNICATION, "Communication Problem! Please check and try again."},
    {PRN_UNKNOWN_PRINTER, "Cannot identify printer! Please check and try again."},
    {PRN_TIME_OUT, "Time Out! Please check and try again."},
    {PRN_FONT_ERROR, "Font Error! Please check and try again."},
    {PRN_NETWORK_INVALID, "Network Invalid! Please check and try again."},
};
constexpr const char* kGeneralError = "Print Error! Please check and try again.";

// The symbols of the one-byte codes 4 to 31 (0: no symbol).
constexpr char16_t kSymbols[32] = {
    0, 0, 0, 0, 0x03B8, 0x03C3, 0x00B1, 0x2264, 0x2265, 0, 0, 0xFF5E, 0x00B0, 0, 0x2642, 0x2640,
    0x2191, 0x2193, 0x2190, 0x2192, 0x2199, 0x2198, 0x2196, 0x2197, 0x00D7, 0x221A, 0x00B2, 0x00B3, 0x03B1,
    0x03B2, 0x03B3, 0x03C1,
};
} // namespace

// A formatter passed in belongs to the visitor from here on: the base class stores it and deletes
// it in its destructor.
UPrintVisitor::UPrintVisitor(UGlyphDocument* document, const char* printerName, _DC_Params* params,
                             GlyphFormatBase* formatter, UImagePrintParam* imageParam)
    : PrintVisitorBase(document, formatter), m_pImageParam(imageParam)
{
    PrintFactory* factory = PrintFactory::instance();
    // The type has to be set before CreatePrintDC, because the factory builds devices of its
    // current type.
    factory->ConfigPrintType(PRN_DC_LOCAL);
    m_pPrintDC = factory->CreatePrintDC(printerName, params);
    m_pPrintContext = m_pPrintDC != nullptr ? factory->CreatePrintContext(m_pPrintDC) : nullptr;
    Init();
}

UPrintVisitor::~UPrintVisitor()
{
    // The context was created from the device, so it is deleted first. The formatter goes last, in
    // the base destructor that runs after this body.
    delete m_pPrintContext;
    m_pPrintContext = nullptr;
    delete m_pPrintDC;
    m_pPrintDC = nullptr;
    // When Init made the formatter itself, the format device was handed over to it, and deleting
    // the device here as well would free it twice.
    if (m_bOwnsPrintFormatDC)
        delete m_pPrintFormatDC;
    m_pPrintFormatDC = nullptr;
}

// Leaves a formatter in place on both paths, so formatting works even without a device; only the
// job itself then fails.
void UPrintVisitor::Init()
{
    if (m_pPrintDC == nullptr || m_pPrintContext == nullptr)
    {
        // No device to measure with (the factory had no creator): the
        // screen fonts measure, and every job fails at its start.
        if (m_pFormater == nullptr)
            SetFormater(new GlyphFormatBase(new UPrintViewFormatDC, true));
        return;
    }
    m_pPrintFormatDC = new UPrintFormatDC(m_pPrintDC, m_pPrintContext);
    m_pPrintFormatDC->CreateDC();
    // The present offsets are kept unless the device reports its own. They must be settled before
    // SetPageMargin is called, because it works them into the margins at that moment and does not
    // look again.
    double x = m_dPaperOffsetX;
    double y = m_dPaperOffsetY;
    if (m_pPrintDC->GetPaperOffset(x, y))
        SetPaperOffset(x, y);
    if (m_pFormater == nullptr)
        SetFormater(new GlyphFormatBase(m_pPrintFormatDC, true));
    else
        m_bOwnsPrintFormatDC = true;
}

// True means that layout, job start, the pages and the job end all passed without a recorded
// error. With format false, the pages the formatter already holds are printed as they stand. A
// failed job with a name shows no message and leaves the status set for later inspection.
bool UPrintVisitor::OutPut(int language, bool format, const char* jobName)
{
    ZUF_ASSERT_MSG(m_pFormater != nullptr, "m_pFormater");
    if (m_pFormater == nullptr)
        return false;
    if (format && m_pDocument != nullptr)
        Format(language);
    // Layout errors are caught before the device is touched, so a document that could not be
    // formatted never starts a job.
    if (m_pFormater->HasError())
    {
        if (jobName == nullptr)
            m_pFormater->ShowErrorStatus();
        return false;
    }
    // A status left by an earlier named job would otherwise make this one stop right after
    // BeginPrint.
    ResetErrorStatus();
    BeginPrint(jobName);
    if (HasError())
    {
        if (jobName == nullptr)
            ShowError();
        EndPrint();
        return false;
    }
    // ShowError sets the status back to PRN_OK, so once the message was shown HasError no longer
    // tells of the failed page. This flag carries the false result past EndPrint.
    bool pageFailed = false;
    for (const FormatedLogicalPage* page : m_pFormater->GetFormatedPages())
    {
        BeginPage();
        PrintPage(page, 0, 0);
        EndPage();
        if (HasError())
        {
            if (jobName == nullptr)
                ShowError();
            pageFailed = true;
            break;
        }
    }
    EndPrint();
    if (pageFailed)
        return false;
    // EndPrint can record a failure of its own after the pages went through without one.
    if (HasError())
    {
        if (jobName == nullptr)
            ShowError();
        return false;
    }
    return true;
}

void UPrintVisitor::BeginPrint(const char* jobName)
{
    if (m_pPrintDC == nullptr || m_pPrintContext == nullptr)
    {
        m_nErrorStatus = PRN_FAILED;
        return;
    }
    LogError(m_pPrintDC, m_pPrintDC->StartPrint(jobName));
    if (HasError())
        return;
    // The resolution must be in place before anything is drawn: the pixel conversions multiply by
    // it and the text measuring divides by it.
    SetDpi(m_pPrintContext->GetDpiX(), m_pPrintContext->GetDpiY());
    LogError(m_pPrintContext, m_pPrintContext->SetTextAlignU(kAlignBaseline));
}

void UPrintVisitor::EndPrint()
{
    if (m_pPrintDC == nullptr || m_pPrintContext == nullptr)
        return;
    m_pPrintContext->GetErrorInfo();
    LogError(m_pPrintDC, m_pPrintDC->EndPrint());
}

void UPrintVisitor::BeginPage()
{
    LogError(m_pPrintDC, m_pPrintDC->StartPageU());
}

void UPrintVisitor::EndPage()
{
    LogError(m_pPrintDC, m_pPrintDC->EndPageU());
}

// Child positions are relative to their parent, so offsets add up on the way down: a page at x 300
// holding a line at x 50 draws that line from 350. An error recorded deeper down makes the
// remaining calls return at once.
void UPrintVisitor::PrintPage(const FormatedLogicalPage* page, int x, int y)
{
    ZUF_ASSERT_MSG(page != nullptr, "page");
    if (page == nullptr || HasError())
        return;
    x += page->m_nX;
    y += page->m_nY;
    if (page->m_bLeftBorder || page->m_bRightBorder || page->m_bTopBorder || page->m_bBottomBorder)
        DrawPageBorder(x, y, page->m_nWidth, page->m_pageHeight, page->m_bLeftBorder, page->m_bRightBorder,
                       page->m_bTopBorder, page->m_bBottomBorder, page->m_nLeftBorderWidth, page->m_nRightBorderWidth,
                       page->m_nTopBorderWidth, page->m_nBottomBorderWidth);
    // The border is already drawn, so the children come out on top of it. A null child or one of
    // another kind is passed over.
    for (const FormatedPageBase* child : page->m_vChildren)
    {
        if (child == nullptr)
            continue;
        if (child->m_nPageKind == FormatedPageBase::KIND_LINE)
            PrintLine(static_cast<const FormatedLinePage*>(child), x, y);
        else if (child->m_nPageKind == FormatedPageBase::KIND_LOGICAL)
            PrintPage(static_cast<const FormatedLogicalPage*>(child), x, y);
    }
}

void UPrintVisitor::DrawPageBorder(int x, int y, int width, int height, bool left, bool right, bool top, bool bottom,
                                   int leftWidth, int rightWidth, int topWidth, int bottomWidth)
{
    if (HasError())
        return;
    // The far edges are converted from the summed position, not as pixel width added to pixel
    // start, so that boxes which touch in layout units share a pixel. At 200 dpi x 4 and width 4
    // give edges 1 and 1, while rounding the width separately would give 2.
    const int l = WidthToPixel(x);
    const int r = WidthToPixel(x + width);
    const int t = HeightToPixel(y);
    const int b = HeightToPixel(y + height);
    struct Side
    {
        bool on;
        int width;
        int fromX, fromY, toX, toY;
    };
    // Listed as one path around the box: down the left side, along the bottom, up the right side
    // and back along the top.
    const Side sides[] = {
        {left, leftWidth, l, t, l, b},
        {bottom, bottomWidth, l, b, r, b},
        {right, rightWidth, r, b, r, t},
        {top, topWidth, r, t, l, t},
    };
    for (const Side& side : sides)
    {
        if (!side.on)
            continue;
        // The pen takes millimetres while border widths are layout units: 12 units are 0.01 inch,
        // about 0.254 mm.
        LogError(m_pPrintDC,
                 m_pPrintContext->SetPenWidthU(float(side.width * (1.0 / PrintVisitorBase::s_mm2inch1200))));
        // The pen is placed anew for each side, since the side before it may have been switched
        // off and left the position elsewhere.
        LogError(m_pPrintDC, m_pPrintDC->MoveToU(side.fromX, side.fromY));
        LogError(m_pPrintDC, m_pPrintDC->LineToU(side.toX, side.toY));
    }
}

void UPrintVisitor::PrintLine(const FormatedLinePage* line, int x, int y)
{
    ZUF_ASSERT_MSG(line != nullptr, "line");
    if (line == nullptr || HasError())
        return;
    // x0 is the running left edge, moved on by pictures and text; y0 is the baseline shared by the
    // whole line.
    int x0 = x + line->m_nX + line->m_nContentOffset;
    const int y0 = y + line->m_nY + line->m_nBaseline;
    const UGlobalCharsetCodec* codec = UGlobalCharsetCodec::Instance();
    for (FormatedElementBase* element : line->m_vElements)
    {
        if (element == nullptr)
            continue;
        if (element->IsPict())
        {
            auto* picture = static_cast<FormatedPictElement*>(element);
            if (picture->mPicture != nullptr && !picture->mPicture->FileName().empty() && picture->LoadDib())
            {
                // The adjustment changes pixels in place, so it works on a copy and the document's
                // picture stays as it was for the next print.
                UDIB* copy = new UDIB(picture->mPicture->OriginalPicture());
                if (m_pImageParam != nullptr)
                    UImageProcess::Adjust(m_pImageParam->m_nBrightness, m_pImageParam->m_nContrast,
                                          m_pImageParam->m_nSaturation, *copy);
                // The picture stands on the baseline with its bottom padding in between: baseline
                // 1000, padding 20 and height 300 put the top at 680 and the lower edge at 980.
                LogError(m_pPrintDC,
                         m_pPrintDC->StretchDIBitsU(WidthToPixel(x0 + picture->PadLeft()),
                                                    HeightToPixel(y0 - picture->PadBottom() - element->Height()),
                                                    WidthToPixel(element->Width()), HeightToPixel(element->Height()),
                                                    0, 0, copy));
                delete copy;
                picture->ReleaseDib();
            }
            // The room is used up even if the picture was not drawn, so what follows stays where
            // the formatter placed it.
            x0 += picture->PadRight() + picture->PadLeft() + element->Width();
        }
        else if (element->IsLine())
        {
            // A rule is as many one-pixel lines as it is thick, with the pen
            // the device holds.
            auto* rule = static_cast<FormatedLineElement*>(element);
            // Here the width is the thickness of the rule and m_nLength its extent. A width of 1
            // unit at 300 dpi rounds to 0 pixels, and the loop still draws one line so that thin
            // rules do not vanish. A negative pixel count draws nothing.
            const int n = HeightToPixel(rule->Width());
            if (n >= 0)
            {
                const int y1 = HeightToPixel(rule->m_nSpaceAbove + y0 - element->Height());
                for (int k = 0; k < std::max(n, 1); ++k)
                {
                    m_pPrintDC->MoveToU(WidthToPixel(x0), y1 + k);
                    m_pPrintDC->LineToU(WidthToPixel(x0 + rule->m_nLength), y1 + k);
                }
            }
        }
        else if (element->IsText())
        {
            auto* text = static_cast<FormatedTextElement*>(element);
            const FormatedTextProperty* property = text->GetTextProperty();
            if (text->m_strText.empty() || property == nullptr)
                continue;
            // Runs of characters of one size: single-byte ones take the ASCII
            // font, multi-byte ones the extended font.
            const char* begin = text->m_strText.c_str();
            const char* end = begin + text->m_strText.size();
            const char* runStart = begin;
            const char* p = begin;
            // Zero means that no run has begun, which keeps the first character from closing an
            // empty one.
            int runSize = 0;
            while (p < end && *p != '\0' && !HasError())
            {
                const int size = codec->CharSize(p);
                ZUF_ASSERT_MSG(size >= 1, "new_size == 1 || new_size ==2");
                const bool multiByte = size > 1;
                // The character kind changed, so the collected run is drawn and a new one starts
                // at p. Two ASCII letters, a two-byte character and another letter make three
                // DrawRun calls, each starting at the x0 the one before left behind.
                if (runSize != 0 && multiByte != (runSize > 1))
                {
                    DrawRun(property, std::string(runStart, size_t(p - runStart)), runSize > 1, x0, y0);
                    runStart = p;
                }
                runSize = std::max(size, 1);
                const char* next = codec->NextChar(p);
                // The step is at least one byte, so the loop ends even if the codec does not
                // advance, and it never passes the end when the last character is cut short.
                p = next > p ? std::min(next, end) : p + 1;
            }
            // A zero byte inside the text ends it without its last run.
            if (p == end && runSize != 0 && !HasError())
                DrawRun(property, std::string(runStart, size_t(p - runStart)), runSize > 1, x0, y0);
        }
        if (HasError())
            break;
    }
}

void UPrintVisitor::DrawRun(const FormatedTextProperty* property, const std::string& run, bool multiByte, int& x0,
                            int y0)
{
    // Font and colour are set for each run, because neighbouring runs may use different fonts of
    // the same property.
    const UFontAttribute& font = multiByte ? property->m_ExtFont : property->m_AscFont;
    LogError(m_pPrintContext,
             m_pPrintContext->SetFontU(font.fontname.c_str(), double(font.size), font.bold ? 1 : 0, font.italic,
                                       false, false));
    if (HasError())
        return;
    LogError(m_pPrintContext, m_pPrintContext->SetTextColorU(int(property->m_nColor)));
    if (HasError())
        return;
    // Symbol codes are drawn as their symbols: no font has glyphs for
    // those control bytes.
    bool symbols = false;
    std::u16string wide;
    if (!multiByte)
    {
        for (char c : run)
        {
            wchar_t symbol = 0;
            // The call stands on the left of the || on purpose: the other way round, the first
            // symbol found would skip the translation of the later ones.
            symbols = TryTranslateSpecialChar(c, symbol) || symbols;
            // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into a
            // different character.
            wide += symbol != 0 ? char16_t(symbol) : char16_t(static_cast<unsigned char>(c));
        }
    }
    const int x = WidthToPixel(x0);
    const int y = HeightToPixel(y0);
    if (symbols)
        LogError(m_pPrintDC, m_pPrintDC->TextOutUnicode(x, y, wide, int(wide.size())));
    else
        LogError(m_pPrintDC, m_pPrintDC->TextOutU(x, y, run.c_str(), int(run.size())));
    if (HasError())
        return;
    // Both lines start at x0, so they have to be drawn before it is moved past the run.
    if (font.underline)
        DrawStringUnderline(property, font, run, x0, y0);
    if (font.strikeout)
        DrawStringStrikeout(property, font, run, x0, y0);
    // The extent comes back in pixels and is returned to layout units: 50 pixels at 300 dpi move
    // x0 by 200. If measuring fails, x0 stays where it is.
    int width = 0, height = 0;
    if (m_pPrintContext->GetTextExtentU(run.c_str(), int(run.size()), width, height) && m_nHorzRes > 0)
        x0 += int(width * 1200.0 / m_nHorzRes);
}

// A positive offset lies below the baseline, a negative one above it, and the thickness is at
// least one pixel.
void UPrintVisitor::RunLineMetrics(const FormatedTextProperty* property, bool underline, int& offset, int& thickness)
{
    UFontAttribute asc = property->m_AscFont;
    UFontAttribute ext = property->m_ExtFont;
    // Points become pixels on copies, so the document's property is untouched: 12 points at 600
    // dpi are 100 pixels.
    asc.size = asc.size * m_nVertRes / 72;
    ext.size = ext.size * m_nVertRes / 72;
    UFontManager* manager = RudevUrudev::GetSystemFontMgr();
    UFontDescriptor descriptor;
    // Both fonts go in together, so single-byte and multi-byte runs of one property get the same
    // offset and the line does not step between them.
    if (manager != nullptr && manager->InstallFont(asc, ext, &descriptor, true))
    {
        const int h = descriptor.LineHeight();
        const int p = underline ? descriptor.UnderlinePosition() : descriptor.StrikeoutPosition();
        thickness = std::max(1, underline ? descriptor.UnderlineThickness() : descriptor.StrikeoutThickness());
        offset = underline ? 2 * (h - p) : -p;
        return;
    }
    // Without the framework's fonts, the printer's own metrics: under the
    // baseline by half the descent, or through the middle of the x height.
    PrnTextMetrics metrics{};
    // These are the metrics of the font DrawRun selected last. Height 96 gives a thickness of 6,
    // descent 20 an underline offset of 10, and ascent 80 with internal leading 14 a strike-out
    // offset of -22.
    m_pPrintContext->GetTextMetricsU(&metrics);
    thickness = std::max(1, metrics.height / 16);
    offset = underline ? std::max(1, metrics.descent / 2) : -(metrics.ascent - metrics.internalLeading) / 3;
}

void UPrintVisitor::DrawRunLine(const std::string& run, int x, int y, int offset, int thickness)
{
    // The pen width is in millimetres: 6 pixels at 600 dpi are 0.254.
    LogError(m_pPrintDC, m_pPrintContext->SetPenWidthU(float(thickness * 25.4 / m_nVertRes)));
    const int x1 = WidthToPixel(x);
    const int y1 = HeightToPixel(y) + offset;
    // The default font attribute is ignored; the width is measured with the font the context
    // holds, so this must run while the run's own font is still selected. A failed measurement
    // gives 0 and a line without length.
    const int width = GetStringWidth(run, UFontAttribute());
    m_pPrintDC->MoveToU(x1, y1);
    m_pPrintDC->LineToU(x1 + WidthToPixel(width), y1);
}

void UPrintVisitor::DrawStringUnderline(const FormatedTextProperty* property, const UFontAttribute& /*font*/,
                                        const std::string& run, int x, int y)
{
    int offset = 0, thickness = 1;
    RunLineMetrics(property, true, offset, thickness);
    DrawRunLine(run, x, y, offset, thickness);
}

void UPrintVisitor::DrawStringStrikeout(const FormatedTextProperty* property, const UFontAttribute& /*font*/,
                                        const std::string& run, int x, int y)
{
    int offset = 0, thickness = 1;
    RunLineMetrics(property, false, offset, thickness);
    DrawRunLine(run, x, y, offset, thickness);
}

int UPrintVisitor::GetStringWidth(const std::string& text, const UFontAttribute& /*font*/)
{
    int width = 0, height = 0;
    if (m_nHorzRes <= 0 || !m_pPrintContext->GetTextExtentU(text.c_str(), int(text.size()), width, height))
        return 0;
    return int(width * 1200.0 / m_nHorzRes);
}

void UPrintVisitor::DrawString(int x, int y, const std::string& text)
{
    LogError(m_pPrintDC, m_pPrintDC->TextOutU(x, y, text.c_str(), int(text.size())));
}

// The result is never null and points to a constant string, which ShowError relies on when it
// takes the length.
const char* UPrintVisitor::StatusMessage(PRN_STATUS status)
{
    if (status == PRN_OK)
        return "";
    for (const StatusText& entry : kStatusTexts)
        if (entry.status == status)
            return entry.text;
    return kGeneralError;
}

void UPrintVisitor::ShowError()
{
    if (m_nErrorStatus == PRN_OK)
        return;
    // NLSTranslate is given a writable buffer, so the constant text is copied; the extra 1 takes
    // its terminating zero along.
    std::vector<char> text(StatusMessage(m_nErrorStatus), StatusMessage(m_nErrorStatus) +
                                                              std::strlen(StatusMessage(m_nErrorStatus)) + 1);
    ZufErrorBox(NLSTranslate(text.data()));
    // Clearing the status keeps the same failure from being reported twice.
    m_nErrorStatus = PRN_OK;
}

void UPrintVisitor::SetPrintImageParam(UImagePrintParam* param)
{
    if (param != nullptr)
        m_pImageParam = param;
}

bool UPrintVisitor::TryTranslateSpecialChar(char code, wchar_t& symbol)
{
    // Where char is signed, a byte from 0x80 up would be negative, pass the test against 32 and
    // index before the table. As unsigned it yields 0 and false.
    const unsigned char byte = static_cast<unsigned char>(code);
    symbol = byte < 32 ? wchar_t(kSymbols[byte]) : 0;
    return symbol != 0;
}
