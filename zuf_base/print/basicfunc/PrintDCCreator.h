#pragma once

#include "UPrintDefs.h"
#include "ZufBaseExport.h"

class UPrintContext;
class UPrintDC;

// Makes the print device and context of one device type; registered with the
// print factory. The caller owns what it makes.
class ZUF_BASE_EXPORT PrintDCCreator
{
public:
    PrintDCCreator() = default;
    // Creators are long-lived registrations, but whoever ends one may delete
    // it through this interface.
    virtual ~PrintDCCreator();

    // params may be null: the printer's own defaults.
    virtual UPrintDC* CreatePrintDC(const char* printerName, _DC_Params* params) = 0;
    virtual UPrintContext* CreatePrintContext(UPrintDC* device) = 0;
};
