/*
 * Gives the parameter record's virtual destructor its one out-of-line definition.
 */
#include "UParamMultiButtonInfo.h"

UParamMultiButtonInfo::~UParamMultiButtonInfo() = default;
