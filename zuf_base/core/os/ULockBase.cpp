/*
 * Defines the virtual destructor through which a lock can be deleted by its interface.
 */
#include "ULockBase.h"

ULockBase::~ULockBase() = default;
