/*
 * Creates the mutex together with its holder, so GetLock has one to hand out from construction on.
 */
#include "USyncObject.h"

#include "UMutexLock.h"

USyncObject::USyncObject() : mpLock(std::make_unique<UMutexLock>()) {}

USyncObject::~USyncObject() = default;
