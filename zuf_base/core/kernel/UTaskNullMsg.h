#pragma once

#include "UTaskMessage.h"
#include "ZufBaseExport.h"

// The task that does nothing; it stands in for tasks removed from the queue.
class ZUF_BASE_EXPORT UTaskNullMsg : public UTaskMessage
{
public:
    void operator()() override;
};
