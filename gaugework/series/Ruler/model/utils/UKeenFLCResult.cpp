/*
 * Defines the defaulted constructor and destructor once; destruction frees the follicles too.
 */
#include "UKeenFLCResult.h"

UKeenFLCResult::UKeenFLCResult() = default;
UKeenFLCResult::~UKeenFLCResult() = default;
