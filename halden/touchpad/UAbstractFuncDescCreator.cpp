/*
 * Defines the virtual destructor, so creators can be deleted through this base.
 */
#include "UAbstractFuncDescCreator.h"

UAbstractFuncDescCreator::~UAbstractFuncDescCreator() = default;
