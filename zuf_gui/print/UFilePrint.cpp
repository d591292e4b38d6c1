#include "UFilePrint.h"

#include "NLSTranslate.h"
#include "USelectionPromptManager.h"

#include <algorithm>
#include <cstring>

UFilePrint::~UFilePrint() = default;

const char* UFilePrint::StatusMessage(PRN_STATUS status)
{
    switch (status)
    {
    case PRN_OFFLINE:
        return "Printer is offline! Please check and try again.";
    case PRN_BUSY:
        return "Printer is busy! Please wait and try again.";
    case PRN_OUT_OF_PAPER:
        return "Printer is out of paper!";
    case PRN_COVER_OPEN:
        return "Printer's top cover is open! Please close it and try again.";
    case PRN_ERROR_TRAP:
        return "Error Trap! Please close it and try again.";
    case PRN_NO_PRINTER:
        return "No printer found! Please make sure the printer is connected to our machine, and the power is on.";
    case PRN_NO_COLOR_PEN:
        return "No Color Pen! Please check and try again.";
    case PRN_NO_BLACK_PEN:
        return "No Black Pen! Please check and try again.";
    case PRN_NO_PENS:
        return "No Pens! Please check and try again.";
    case PRN_COLOR_PEN_NOT_SUPPORTED:
        return "Color pen not supported! Please check and try again.";
    case PRN_NOT_SUPPORTED:
        return "Printer not supported! Please check and try again.";
    case PRN_COMMUNICATION:
        return "Communication Problem! Please check and try again.";
    case PRN_UNKNOWN_PRINTER:
        return "Cannot identify printer! Please check and try again.";
    case PRN_TIME_OUT:
        return "Time Out! Please check and try again.";
    case PRN_FONT_ERROR:
        return "Font Error! Please check and try again.";
    case PRN_NETWORK_INVALID:
        return "Network Invalid! Please check and try again.";
    default:
        return "Print Error! Please check and try again.";
    }
}

bool UFilePrint::CheckPrinterName(const PrnSrvDataType& printer)
{
    if (printer.printerName[0] != '\0')
        return true;
    ZufMessageBox(NLSTranslate(const_cast<char*>("No Printer Found")), NLSTranslate(const_cast<char*>("Warning")));
    return false;
}

_DC_Params UFilePrint::DeviceParams(const PrnSrvDataType& printer, bool extra)
{
    _DC_Params params{};
    params.paperSize = printer.paperSize;
    std::memcpy(params.paperName, printer.paperName, sizeof(params.paperName));
    params.orientation = printer.orientation;
    if (extra)
        params.spare[0] = printer.values[2];
    return params;
}

void UFilePrint::ShowStatus(PRN_STATUS status, int& shown)
{
    // The box is modal: a second job failing the same way while it is open
    // shows no second box.
    if (shown == static_cast<int>(status))
        return;
    shown = static_cast<int>(status);
    ZufErrorBox(NLSTranslate(const_cast<char*>(StatusMessage(status))));
    shown = kNoStatusShown;
}
