#pragma once

#include "BriskBaseExport.h"

// The host's lock screen. The base shows nothing.
class BRISK_BASE_EXPORT ULockSessionUI
{
public:
    virtual ~ULockSessionUI();
    // Shows the lock screen of `name`, which unlocks once IsPasswordValid
    // accepts the typed password.
    virtual void LockSession(const char* name);

protected:
    bool IsPasswordValid(const char* name, const char* clear) const;
};
