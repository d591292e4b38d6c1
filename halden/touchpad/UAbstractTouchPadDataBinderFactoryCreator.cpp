/*
 * Defines the virtual destructor for creators held by base pointer.
 */
#include "UAbstractTouchPadDataBinderFactoryCreator.h"

UAbstractTouchPadDataBinderFactoryCreator::~UAbstractTouchPadDataBinderFactoryCreator() = default;
