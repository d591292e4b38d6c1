/*
 * Defines the abstract painter's virtual destructor, which has nothing to release.
 */
#include "UIfPainter.h"

UIfPainter::~UIfPainter() = default;
