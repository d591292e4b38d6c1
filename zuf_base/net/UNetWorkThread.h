#pragma once

#include "UThread.h"
#include "ZufBaseExport.h"

// Fills the MAC cache in the background at start-up.
class ZUF_BASE_EXPORT UNetWorkThread : public UThread
{
public:
    UNetWorkThread() = default;
    ~UNetWorkThread() override;

protected:
    int Run() override;
};
