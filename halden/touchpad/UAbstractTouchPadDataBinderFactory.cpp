/*
 * Defines the virtual destructor that binder factories are deleted through.
 */
#include "UAbstractTouchPadDataBinderFactory.h"

UAbstractTouchPadDataBinderFactory::~UAbstractTouchPadDataBinderFactory() = default;
