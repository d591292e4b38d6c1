/*
 * Defines the scroll bar factory's virtual destructor, so deletion through the base works.
 */
#include "UAbstractScrollBarCreateFactory.h"

UAbstractScrollBarCreateFactory::~UAbstractScrollBarCreateFactory() = default;
