#pragma once

#include "ZufBaseExport.h"

class UDIB;

// A named collection of bitmaps that list views draw their item pictures
// from. Implementations decide where the pictures come from (the folder of
// SetPath), how they are cached and the size they are handed out at.
class ZUF_BASE_EXPORT UImageList
{
public:
    UImageList() = default;
    UImageList(const UImageList&) = default;
    UImageList& operator=(const UImageList&) = default;
    virtual ~UImageList() = default;

    virtual void SetPath(const char* path) = 0;
    virtual UDIB* GetImage(const char* name) = 0;
    // Drops one picture from the cache.
    virtual void DeleteDib(const UDIB* dib) = 0;
    virtual short GetImageWidth() const = 0;
    virtual short GetImageHeight() const = 0;
    virtual void SetImageWidth(short width) = 0;
    virtual void SetImageHeight(short height) = 0;
    // Empties the cache.
    virtual void ClearBuffer() = 0;
};
