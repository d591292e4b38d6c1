#pragma once

#include "BriskBaseExport.h"

// The progress target of long preset operations, implemented by the user
// interface of the host program.
class BRISK_BASE_EXPORT UPresetNotify
{
public:
    virtual ~UPresetNotify();
    virtual void Notify(double d_done, double d_total, void* p_user_data) = 0;
};
