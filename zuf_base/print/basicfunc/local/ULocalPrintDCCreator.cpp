#include "ULocalPrintDCCreator.h"

#include "ULocalPrintContext.h"
#include "ULocalPrintDC.h"

UPrintDC* ULocalPrintDCCreator::CreatePrintDC(const char* printerName, _DC_Params* params)
{
    return new ULocalPrintDC(printerName, params);
}

UPrintContext* ULocalPrintDCCreator::CreatePrintContext(UPrintDC* device)
{
    return new ULocalPrintContext(device);
}
