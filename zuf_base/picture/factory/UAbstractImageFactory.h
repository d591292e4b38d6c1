#pragma once

#include "ZufBaseExport.h"

class UDIB;

// Loads the image files of one kind into a bitmap; registered with
// UImageFactoryMng under the extensions it serves.
class ZUF_BASE_EXPORT UAbstractImageFactory
{
public:
    virtual ~UAbstractImageFactory() = default;
    virtual bool GetImage(const char* path, UDIB& dib) = 0;
    virtual const char* GetType() const = 0;
    virtual bool IsMultiFrame(const char* /*path*/) { return false; }
    virtual bool CanOpenImage(const char* /*path*/) { return false; }
    virtual bool HandleOpenImage(const char* /*path*/) { return false; }
    virtual bool CanSendImage(const char* /*path*/) { return true; }
};
