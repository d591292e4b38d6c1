#include "UMeasReportDataPackImpl.h"

#include "UReportDataManagerV2.h"

UMeasReportDataPackImpl::~UMeasReportDataPackImpl() = default;

// The data collection is not part of the package yet: nothing is built.
void UMeasReportDataPackImpl::BuildReportData() {}

void UMeasReportDataPackImpl::StopDataCollect()
{
    if (m_pRptDataMng != nullptr)
        m_pRptDataMng->SetDataThreadStopFlag(true);
}
