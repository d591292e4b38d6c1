#include "UMeasReportAccessor.h"

UMeasReportAccessor::~UMeasReportAccessor() = default;

UMeasReportAccessorMng* UMeasReportAccessorMng::Instance()
{
    static UMeasReportAccessorMng s_holder;
    return &s_holder;
}
