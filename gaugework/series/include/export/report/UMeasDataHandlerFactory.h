#pragma once

#include "GaugeworkExport.h"

#include <cstdint>

class UReportDataHandleInterface;

// The report family a handler serves: 1 basic report data, 2 measurement
// values, 3 analysis findings, 4 growth curves, 5 growth comparison,
// 6 fetus comparison, 7 patient information, 8 IMT, 9 RIMT, 10 IVF,
// 11 QAS, 12 measurement values of a mini report, 13 follicle counting.
using REPORT_DATA_HANDLER_TYPE = int32_t;

// The one entry point that report applications use to create report data
// handlers. Stateless; one object for the process.
class GAUGEWORK_EXPORT UMeasDataHandlerFactory
{
public:
    static UMeasDataHandlerFactory* GetInstance();

    // A new handler the caller owns and deletes through the interface, or
    // null: for a type outside 1 to 13 (reported), and for a family whose
    // handler the package does not offer yet. The curve handlers of types 9
    // to 11 get their curve interface only when a current report data
    // manager exists; type 8 gets one in any case.
    UReportDataHandleInterface* CreateDataHandler(REPORT_DATA_HANDLER_TYPE n_type);

private:
    UMeasDataHandlerFactory() = default;
    // Type 3 over the current report, with its find data and a transaction
    // on the report's store.
    static UReportDataHandleInterface* CreateAnalyzeDataHandler();
};
