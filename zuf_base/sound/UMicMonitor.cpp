/*
 * Defines the interface's virtual destructor out of line, inside the library.
 */
#include "UMicMonitor.h"

UMicMonitor::~UMicMonitor() = default;
