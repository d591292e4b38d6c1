/*
 * Defines the virtual destructor for factories deleted through this interface.
 */
#include "UAbstractTouchPadControlFactory.h"

UAbstractTouchPadControlFactory::~UAbstractTouchPadControlFactory() = default;
