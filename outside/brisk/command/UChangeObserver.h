#pragma once

#include "BriskExport.h"
#include "UChangeSet.h"

// Told of the changes of every command, parameter message or change bracket
// of the chief controller, after it ends, on the main task thread.
class BRISK_EXPORT UChangeObserver {
public:
    virtual ~UChangeObserver() = default;
    virtual void OnChange(const UChangeSet& changes) = 0;
};
