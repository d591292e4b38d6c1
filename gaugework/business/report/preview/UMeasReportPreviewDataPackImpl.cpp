#include "UMeasReportPreviewDataPackImpl.h"

UMeasReportPreviewDataPackImpl::~UMeasReportPreviewDataPackImpl() = default;

// The preview trees are not part of the package yet: there are none.
URptMeasurementPreview* UMeasReportPreviewDataPackImpl::GetMeasItemTree(UMeasReportDataProviderBase*)
{
    return nullptr;
}

URptMeasPatientInfoPreview* UMeasReportPreviewDataPackImpl::GetMeasPtInfoItemTree() { return nullptr; }

void UMeasReportPreviewDataPackImpl::SetReportSetting(bool, bool, bool, bool, bool, bool, bool, bool, bool, int) {}
