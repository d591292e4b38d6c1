/*
 * Defines the strategy interface's out-of-line destructor, which places its vtable in the library.
 */
#include "UAbstractCrashReportStrategy.h"

UAbstractCrashReportStrategy::~UAbstractCrashReportStrategy() = default;
