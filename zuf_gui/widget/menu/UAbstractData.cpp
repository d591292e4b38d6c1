/*
 * Gives records a virtual destructor, so deletion through the base works.
 */
#include "UAbstractData.h"

UAbstractData::~UAbstractData() = default;
