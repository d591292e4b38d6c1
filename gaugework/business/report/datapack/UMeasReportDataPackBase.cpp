/*
 * Defines the base's virtual destructor out of line, with defaulted behaviour.
 */
#include "UMeasReportDataPackBase.h"

UMeasReportDataPackBase::~UMeasReportDataPackBase() = default;
