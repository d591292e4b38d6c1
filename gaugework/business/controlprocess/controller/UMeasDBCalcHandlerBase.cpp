#include "UMeasDBCalcHandlerBase.h"

// Out of line so that the class has one home for its virtual table.
UMeasDBCalcHandlerBase::~UMeasDBCalcHandlerBase() = default;
