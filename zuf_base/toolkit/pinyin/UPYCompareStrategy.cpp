/*
 * Gives the interface its virtual destructor, so that an owner such as UShengMuCompare can delete
 * a strategy through a base pointer.
 */
#include "UPYCompareStrategy.h"

UPYCompareStrategy::~UPYCompareStrategy() = default;
