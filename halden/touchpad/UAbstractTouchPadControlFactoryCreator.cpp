/*
 * Defines the virtual destructor, so application creators are destroyed completely.
 */
#include "UAbstractTouchPadControlFactoryCreator.h"

UAbstractTouchPadControlFactoryCreator::~UAbstractTouchPadControlFactoryCreator() = default;
