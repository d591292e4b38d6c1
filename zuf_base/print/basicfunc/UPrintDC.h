#pragma once

#include "UPrintDefs.h"
#include "ZufBaseExport.h"

#include <string>

class UDIB;

// A printer that can be opened, bracketed into a job and pages, and drawn
// on. Operations answering int answer nonzero on success and 0 on failure;
// on failure the device keeps a PRN_STATUS that GetErrorInfo reports.
// Coordinates are device pixels from the corner of the physical sheet.
class ZUF_BASE_EXPORT UPrintDC
{
public:
    // Copies the name; a null name leaves none.
    explicit UPrintDC(const char* printerName);
    // The same parameters and flag and a copy of the name of its own.
    UPrintDC(const UPrintDC& other);
    UPrintDC& operator=(const UPrintDC& other);
    virtual ~UPrintDC();

    // An open device is closed and opened again.
    virtual int OpenPrinterU() = 0;
    // 0 when the device was not open.
    virtual int ClosePrinterU() = 0;
    // Opens the device, checks that the printer is ready and starts a job.
    virtual int StartPrint(const char* documentName) = 0;
    // Ends the job and closes the device.
    virtual int EndPrint() = 0;
    virtual int StartPageU() = 0;
    virtual int EndPageU() = 0;
    // Whole files cannot be printed through this interface: 0.
    virtual int PrintFile(const char* path, bool flag);
    // Text in the process code page; length in bytes.
    virtual int TextOutU(int x, int y, const char* text, int length) = 0;
    // The whole UTF-16 text; the last argument is not used.
    virtual int TextOutUnicode(int x, int y, const std::u16string& text, int unused) = 0;
    virtual int LineToU(int x, int y) = 0;
    virtual int MoveToU(int x, int y) = 0;
    virtual int RectangleU(int left, int top, int right, int bottom) = 0;
    virtual int StretchDIBitsU(int x, int y, int width, int height, int sourceX, int sourceY, const UDIB* bitmap) = 0;
    virtual PRN_STATUS GetErrorInfo() = 0;
    // The offsets of the printable area, millimetres.
    virtual int GetPaperOffset(double& left, double& top) = 0;

    // Null when the device has no name.
    const char* GetPrnName() const { return m_pPrnName; }

protected:
    _DC_Params m_DCParams{};
    // Set by a derived device that was given parameters; without it the
    // printer opens with its own defaults.
    bool m_bParamsGiven = false;

private:
    char* m_pPrnName = nullptr;
};
