#include "UMeasReportDataProviderBase.h"

UMeasReportDataProviderBase::~UMeasReportDataProviderBase() = default;
