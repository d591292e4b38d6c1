#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// Observer of a photo file's progress: Start with the number of steps, then
// NotifyFinished with steps done, then End. Every call does nothing here.
class ZUF_BASE_EXPORT UPhotoFileNotify
{
public:
    virtual ~UPhotoFileNotify() = default;
    virtual void Start(int32_t /*steps*/) {}
    virtual void NotifyFinished(int32_t /*steps*/) {}
    virtual void End() {}
};
