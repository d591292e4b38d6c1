/*
 * Gives adapters a virtual destructor, so deletion through the base works.
 */
#include "UAbstractDataAdapter.h"

UAbstractDataAdapter::~UAbstractDataAdapter() = default;
