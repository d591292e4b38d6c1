/*
 * Gives the filter interface's virtual destructor its one out-of-line definition.
 */
#include "UDirFilter.h"

UDirFilter::~UDirFilter() = default;
