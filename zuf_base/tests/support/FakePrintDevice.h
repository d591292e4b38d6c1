/*
 * Stands in for a printer during a test: the code under test draws through the device and sets up
 * or measures through the context, while the test sets the public fields beforehand and reads the
 * logs afterwards. Drawing is logged in the device, font requests and measured strings in the
 * context. The context holds a pointer to the device and asks it only for the printer name and the
 * error status. A call is logged even when it answers failure, so the logs show what was
 * attempted, not what succeeded.
 */
#pragma once

// A print device and context that keep what they are asked and drawn in
// memory and answer what the test sets: opening, resolution, font metrics and text
// extents can be made to fail.

#include "UDIB.h"
#include "UPrintContext.h"
#include "UPrintDC.h"

#include <string>
#include <vector>

class FakePrintDC : public UPrintDC
{
public:
    explicit FakePrintDC(const char* name = "Fake printer", const _DC_Params* params = nullptr) : UPrintDC(name)
    {
        if (params != nullptr)
        {
            // Copied, so the caller's struct may go away; with a null params the flag tells a test
            // that none came.
            m_DCParams = *params;
            m_bParamsGiven = true;
        }
    }

    int OpenPrinterU() override
    {
        ++opens;
        open = opens_succeed;
        // Stays until the next opening: closing does not reset a failure.
        status = open ? PRN_OK : PRN_FAILED;
        return open ? 1 : 0;
    }
    int ClosePrinterU() override
    {
        // Counts a close of a device that is not open too; only the result 0 tells them apart.
        ++closes;
        const bool was = open;
        open = false;
        return was ? 1 : 0;
    }
    // Shares the counter with OpenPrinterU: one call of each leaves opens at 2.
    int StartPrint(const char*) override { return OpenPrinterU(); }
    int EndPrint() override { return ClosePrinterU(); }
    int StartPageU() override { return open ? 1 : 0; }
    int EndPageU() override { return open ? 1 : 0; }
    // Leaves no entry in calls or texts, unlike TextOutUnicode.
    int TextOutU(int, int, const char*, int) override { return open ? 1 : 0; }
    int TextOutUnicode(int x, int y, const std::u16string& text, int) override
    {
        texts.push_back({x, y, text});
        calls.push_back("text " + std::to_string(x) + " " + std::to_string(y));
        return open ? 1 : 0;
    }
    int LineToU(int x, int y) override
    {
        calls.push_back("lineto " + std::to_string(x) + " " + std::to_string(y));
        return open ? 1 : 0;
    }
    int MoveToU(int x, int y) override
    {
        calls.push_back("moveto " + std::to_string(x) + " " + std::to_string(y));
        return open ? 1 : 0;
    }
    int RectangleU(int, int, int, int) override { return open ? 1 : 0; }
    int StretchDIBitsU(int x, int y, int width, int height, int sourceX, int sourceY, const UDIB* bitmap) override
    {
        // A null bitmap is kept as a default UDIB, so the entry still exists. The source offsets
        // are found only here, not in calls.
        pictures.push_back({x, y, width, height, sourceX, sourceY, bitmap != nullptr ? *bitmap : UDIB()});
        calls.push_back("picture " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
                        std::to_string(height));
        return open ? 1 : 0;
    }
    PRN_STATUS GetErrorInfo() override { return status; }
    int GetPaperOffset(double& left, double& top) override
    {
        left = 0;
        top = 0;
        return open ? 1 : 0;
    }

    const _DC_Params& Params() const { return m_DCParams; }
    bool ParamsGiven() const { return m_bParamsGiven; }

    // What was drawn, in order: "text x y", "moveto x y", "lineto x y",
    // "picture x y w h".
    struct Text
    {
        int x, y;
        std::u16string text;
    };
    struct Picture
    {
        int x, y, width, height, sourceX, sourceY;
        UDIB bitmap; // a copy of what was handed over
    };
    // Keeps the order across all kinds; the n-th "text" entry here belongs to texts[n], and
    // likewise for pictures.
    std::vector<std::string> calls;
    std::vector<Text> texts;
    std::vector<Picture> pictures;

    bool opens_succeed = true;
    bool open = false;
    int opens = 0;
    int closes = 0;
    PRN_STATUS status = PRN_OK;
};

// One SetFontU call as the context received it.
struct FakeFontRequest
{
    std::string face;
    double size;
    int bold;
    bool italic;
    bool underline;
    bool strikeout;
};

class FakePrintContext : public UPrintContext
{
public:
    // The device is not owned and must outlive the context; null is allowed and gives an empty
    // printer name and PRN_FAILED.
    explicit FakePrintContext(FakePrintDC* device) : m_pDevice(device) {}

    int GetTextMetricsU(PrnTextMetrics* out) override
    {
        // On failure the caller's struct is left untouched.
        if (!metrics_succeed || out == nullptr)
            return 0;
        *out = metrics;
        return 1;
    }
    int GetDpiX() override { return dpiX; }
    int GetDpiY() override { return dpiY; }
    int GetPrintableWidthMM() override { return 200; }
    int GetPrintableHeightMM() override { return 287; }
    // 254 is an inch in tenths of a millimetre. Multiplying first keeps the precision: 200 * 600 *
    // 10 / 254 gives 4724. A set width of 0 is answered as 0, not derived.
    int GetPrintableWidthPixel() override { return printableWidth >= 0 ? printableWidth : 200 * dpiX * 10 / 254; }
    int GetPrintableHeightPixel() override { return printableHeight >= 0 ? printableHeight : 287 * dpiY * 10 / 254; }
    int GetPhysicalWidth() override { return physicalWidth >= 0 ? physicalWidth : 210 * dpiX * 10 / 254; }
    int GetPhysicalHeight() override { return physicalHeight >= 0 ? physicalHeight : 297 * dpiY * 10 / 254; }
    int GetPhysicalOffsetX() override { return offsetX; }
    int GetPhysicalOffsetY() override { return offsetY; }
    // The comma stores the value, then answers 1; these setters and getters cannot be made to
    // fail.
    int SetTextColorU(int color) override { return textColor = color, 1; }
    int GetTextColorU(int& color) override { return color = textColor, 1; }
    int SetPenWidthU(float width) override { return penWidth = width, 1; }
    int GetPenWidthU(float& width) override { return width = penWidth, 1; }
    int SetPenColorU(int color) override { return penColor = color, 1; }
    int GetPenColorU(int& color) override { return color = penColor, 1; }
    int SetBrushColorU(int color) override { return brushColor = color, 1; }
    int GetBrushColorU(int& color) override { return color = brushColor, 1; }
    int SetTextAlignU(int flags) override { return textAlign = flags, 1; }
    int GetTextAlignU(int& flags) override { return flags = textAlign, 1; }
    int SetFontU(const char* face, double size, int bold, bool italic, bool underline, bool strikeout) override
    {
        fonts.push_back({face != nullptr ? face : "", size, bold, italic, underline, strikeout});
        return fonts_succeed ? 1 : 0;
    }
    int GetTextExtentU(const char* text, int length, int& width, int& height) override
    {
        // Takes exactly length bytes: "abc" with 2 is logged as "ab". A negative length logs an
        // empty string, as the cast would otherwise turn it into a huge size.
        extents.emplace_back(text != nullptr ? std::string(text, size_t(length > 0 ? length : 0)) : std::string());
        if (!extents_succeed)
            return 0;
        // The same extent answers every text; on failure neither output is written.
        width = extentWidth;
        height = extentHeight;
        return 1;
    }
    int EnumPrintersU(std::vector<std::string>& printers) override
    {
        printers.assign(1, m_pDevice != nullptr && m_pDevice->GetPrnName() ? m_pDevice->GetPrnName() : "");
        return 1;
    }
    // Reflects the device's opening only; a refused font, metrics or extent call does not change
    // it.
    PRN_STATUS GetErrorInfo() override { return m_pDevice != nullptr ? m_pDevice->GetErrorInfo() : PRN_FAILED; }

    // Read at each call, so a change also moves the derived pixel sizes: at 300 the printable
    // width becomes 2362.
    int dpiX = 600;
    int dpiY = 600;
    // Sizes in pixels; below 0 they follow from A4 with 5 mm margins.
    int printableWidth = -1;
    int printableHeight = -1;
    int physicalWidth = -1;
    int physicalHeight = -1;
    int offsetX = 0;
    int offsetY = 0;
    PrnTextMetrics metrics{};
    bool metrics_succeed = true;
    bool fonts_succeed = true;
    bool extents_succeed = true;
    int extentWidth = 0;
    int extentHeight = 0;
    std::vector<FakeFontRequest> fonts;
    std::vector<std::string> extents;
    int textColor = 0;
    float penWidth = 0;
    int penColor = 0;
    int brushColor = 0;
    int textAlign = 0;

private:
    FakePrintDC* m_pDevice;
};
