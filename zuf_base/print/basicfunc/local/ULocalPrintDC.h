#pragma once

#include "UPrintDC.h"
#include "ZufBaseExport.h"

struct ULocalPrintEnviroment;

// A printer of the machine's spooler: a CUPS queue or an ipp:// address.
// Opening asks the spooler for the printer's state, resolution and the
// margins of the chosen medium (the _DC_Params paper size and orientation,
// else the printer's default); pages are drawn with cairo on a PDF stream
// whose page is the whole sheet, and EndPrint hands the stream to the
// spooler as one job. Coordinates are pixels from the sheet's corner.
class ZUF_BASE_EXPORT ULocalPrintDC : public UPrintDC
{
public:
    ULocalPrintDC(const char* printerName, const _DC_Params* params);
    ~ULocalPrintDC() override;

    // The environment and the name buffers belong to one device alone.
    ULocalPrintDC(const ULocalPrintDC&) = delete;
    ULocalPrintDC& operator=(const ULocalPrintDC&) = delete;

    int OpenPrinterU() override;
    int ClosePrinterU() override;
    // Status 15 for an unknown or unreachable printer, 2 for one that is
    // stopped or reports itself offline; the printer is closed again.
    int StartPrint(const char* documentName) override;
    // Finishes the stream and hands it to the spooler; status 15 when the
    // spooler does not take it.
    int EndPrint() override;
    int StartPageU() override;
    int EndPageU() override;
    int TextOutU(int x, int y, const char* text, int length) override;
    int TextOutUnicode(int x, int y, const std::u16string& text, int unused) override;
    int LineToU(int x, int y) override;
    int MoveToU(int x, int y) override;
    int RectangleU(int left, int top, int right, int bottom) override;
    // 8-bit (grey), 24- and 32-bit bitmaps; other depths fail with status 15.
    int StretchDIBitsU(int x, int y, int width, int height, int sourceX, int sourceY, const UDIB* bitmap) override;
    PRN_STATUS GetErrorInfo() override;
    // The left and top margins of the medium, millimetres.
    int GetPaperOffset(double& left, double& top) override;

    ULocalPrintEnviroment* GetPrnEnv() const { return m_prn_env; }

private:
    // 1 online, 0 offline, -1 unknown, as the last opening found it.
    int GetPrinterStatus() const;
    PRN_STATUS GetPrnStatus() const;
    void SetPrnStutus(PRN_STATUS status);
    void ResetPrnStutus();
    // Notes PRN_FAILED and answers 0, as every call that fails does.
    int Fail();
    // 1 while the drawing surface is sound after a call drew on it, else
    // Fail().
    int CairoResult();
    // Draws `utf8` at (x, y) with the current font, colour and alignment.
    int DrawText(int x, int y, const std::string& utf8);

    ULocalPrintEnviroment* m_prn_env;
};
