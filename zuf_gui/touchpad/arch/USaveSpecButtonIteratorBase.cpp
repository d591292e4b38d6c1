/*
 * Defines the virtual destructor, so that a concrete walk can be deleted through a base pointer.
 */
#include "USaveSpecButtonIteratorBase.h"

USaveSpecButtonIteratorBase::~USaveSpecButtonIteratorBase() = default;
