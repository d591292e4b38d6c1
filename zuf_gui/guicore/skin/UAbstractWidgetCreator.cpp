/*
 * Defines the virtual destructor that lets creators be deleted through this base.
 */
#include "UAbstractWidgetCreator.h"

UAbstractWidgetCreator::~UAbstractWidgetCreator() = default;
