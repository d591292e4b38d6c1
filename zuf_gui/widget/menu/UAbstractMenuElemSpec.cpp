/*
 * Gives specs a virtual destructor, so deletion through the base works.
 */
#include "UAbstractMenuElemSpec.h"

UAbstractMenuElemSpec::~UAbstractMenuElemSpec() = default;
