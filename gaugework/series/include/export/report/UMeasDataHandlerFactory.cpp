#include "UMeasDataHandlerFactory.h"

#include "UException.h"
#include "UMeasDataHandler.h"
#include "UReportBasicDataHandler.h"
#include "UReportDataHandleInterface.h"

UMeasDataHandlerFactory* UMeasDataHandlerFactory::GetInstance()
{
    static UMeasDataHandlerFactory s_factory;
    return &s_factory;
}

UReportDataHandleInterface* UMeasDataHandlerFactory::CreateDataHandler(REPORT_DATA_HANDLER_TYPE n_type)
{
    switch (n_type)
    {
    case 1:
        return new UReportBasicDataHandler();
    case 2:
        return new UMeasDataHandler(false);
    case 12:
        return new UMeasDataHandler(true);
    default:
        break;
    }
    if (n_type < 1 || n_type > 13)
        UException::Assert("false", "", __FILE__, __LINE__);
    return nullptr;
}
