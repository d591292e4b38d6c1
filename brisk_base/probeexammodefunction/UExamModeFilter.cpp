/*
 * Defines the out-of-line virtual destructor of the otherwise abstract filter interface.
 */
#include "UExamModeFilter.h"

UExamModeFilter::~UExamModeFilter() = default;
