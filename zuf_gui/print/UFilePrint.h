#pragma once

#include "UPrintDefs.h"
#include "ZufGuiExport.h"

#include <string>

// A printer of one kind of finished report file on a print device.
class ZUF_GUI_EXPORT UFilePrint
{
public:
    UFilePrint() = default;
    virtual ~UFilePrint();
    UFilePrint(const UFilePrint&) = delete;
    UFilePrint& operator=(const UFilePrint&) = delete;

    // True when the job was printed and the spooler took it.
    virtual bool Print(const std::string& path, const PrnSrvDataType& printer) = 0;
    // Draws page `page` (from 1) of the open job; false when it could not.
    virtual bool DrawPage(const std::string& path, int page) = 0;

    // The message shown for a print device status.
    static const char* StatusMessage(PRN_STATUS status);

    // No status shown.
    static constexpr int kNoStatusShown = 26;

protected:
    // "No Printer Found" when the record names no printer; true when it
    // names one.
    static bool CheckPrinterName(const PrnSrvDataType& printer);
    // The device parameters of the record; `extra` also takes the device
    // setting that follows the printer settings.
    static _DC_Params DeviceParams(const PrnSrvDataType& printer, bool extra);
    // Shows the status's message in the error box unless the same status is
    // being shown already; `shown` is the printer class's own record of it.
    static void ShowStatus(PRN_STATUS status, int& shown);
};
