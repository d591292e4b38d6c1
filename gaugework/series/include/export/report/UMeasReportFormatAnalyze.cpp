#include "UMeasReportFormatAnalyze.h"

UMeasReportFormatAnalyze::UMeasReportFormatAnalyze() = default;

// Nothing can enter the table yet, so there is nothing to free.
UMeasReportFormatAnalyze::~UMeasReportFormatAnalyze() = default;
