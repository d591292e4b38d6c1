#pragma once

#include "UPrintContext.h"
#include "ZufBaseExport.h"

class UPrintDC;
class ULocalPrintDC;
struct ULocalPrintEnviroment;

// The drawing state and metrics of a local print device; it reads and
// writes that device's environment, so both share one status. Made without
// a device (reported), it answers every call with a failure.
class ZUF_BASE_EXPORT ULocalPrintContext : public UPrintContext
{
public:
    explicit ULocalPrintContext(UPrintDC* device);
    ~ULocalPrintContext() override;

    ULocalPrintContext(const ULocalPrintContext&) = delete;
    ULocalPrintContext& operator=(const ULocalPrintContext&) = delete;

    int GetTextMetricsU(PrnTextMetrics* metrics) override;
    int GetDpiX() override;
    int GetDpiY() override;
    int GetPrintableWidthMM() override;
    int GetPrintableHeightMM() override;
    int GetPrintableWidthPixel() override;
    int GetPrintableHeightPixel() override;
    int GetPhysicalWidth() override;
    int GetPhysicalHeight() override;
    int GetPhysicalOffsetX() override;
    int GetPhysicalOffsetY() override;
    int SetTextColorU(int color) override;
    int GetTextColorU(int& color) override;
    int SetPenWidthU(float width) override;
    int GetPenWidthU(float& width) override;
    int SetPenColorU(int color) override;
    int GetPenColorU(int& color) override;
    int SetBrushColorU(int color) override;
    int GetBrushColorU(int& color) override;
    int SetTextAlignU(int flags) override;
    int GetTextAlignU(int& flags) override;
    // The face name is in the process code page. The height is worked out
    // as a character height on the display (its vertical resolution, 96
    // until the GUI sets it) scaled to the printer: 10 points bold at 600
    // dots per inch are 81 pixels.
    int SetFontU(const char* faceName, double size, int bold, bool italic, bool underline, bool strikeout) override;
    int GetTextExtentU(const char* text, int length, int& width, int& height) override;
    int EnumPrintersU(std::vector<std::string>& printers) override;
    PRN_STATUS GetErrorInfo() override;

    // The character height SetFontU asks for (negative, pixels), given the
    // display's and the printer's vertical resolutions.
    static int FontHeight(double points, int displayDpiY, int printerDpiY);

private:
    // The environment of an open printer, else null after setting status
    // 15 (and reporting when `report` is set).
    ULocalPrintEnviroment* Open(bool report);
    void SetStatus(PRN_STATUS status);

    ULocalPrintDC* m_pDevice;
    ULocalPrintEnviroment* m_pEnv;
};
