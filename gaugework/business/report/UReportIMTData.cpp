/*
 * Holds the out-of-line definition of the table's virtual destructor.
 */
#include "UReportIMTData.h"

UReportIMTData::~UReportIMTData() = default;
