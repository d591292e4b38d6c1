#pragma once

#include "LogbridgeExport.h"

// An abstract lock, entered by Lock and left by Unlock.
class LOGBRIDGE_EXPORT LockableObject
{
public:
    LockableObject() = default;
    LockableObject(const LockableObject&) = delete;
    LockableObject& operator=(const LockableObject&) = delete;
    virtual ~LockableObject();

    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};
