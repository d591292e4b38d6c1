#pragma once

#include "PrintDCCreator.h"
#include "ZufBaseExport.h"

// Makes local print devices and their contexts.
class ZUF_BASE_EXPORT ULocalPrintDCCreator : public PrintDCCreator
{
public:
    UPrintDC* CreatePrintDC(const char* printerName, _DC_Params* params) override;
    // For a device this creator made; any other is reported and gets a
    // context that fails every call.
    UPrintContext* CreatePrintContext(UPrintDC* device) override;
};
