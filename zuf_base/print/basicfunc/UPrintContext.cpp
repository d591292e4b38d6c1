/*
 * Defines the base destructor that a derived context's own destructor runs last.
 */
#include "UPrintContext.h"

UPrintContext::~UPrintContext() = default;
