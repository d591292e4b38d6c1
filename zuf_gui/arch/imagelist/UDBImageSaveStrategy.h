#pragma once

#include "ZufGuiExport.h"

class UDIB;

// How a cached image list keeps its bitmaps: found and stored by name,
// handed out and given back.
class ZUF_GUI_EXPORT UDBImageSaveStrategy
{
public:
    UDBImageSaveStrategy() = default;
    UDBImageSaveStrategy(const UDBImageSaveStrategy&) = delete;
    UDBImageSaveStrategy& operator=(const UDBImageSaveStrategy&) = delete;
    virtual ~UDBImageSaveStrategy() = default;

    // The bitmap kept under the name, null when none.
    virtual UDIB* FindElement(const char* name) = 0;
    // Takes the bitmap over under the name.
    virtual void InsertElement(UDIB* dib, const char* name) = 0;
    virtual void DeleteDib(const char* name) = 0;
    // A bitmap handed out is given back.
    virtual void DeleteDib(const UDIB* dib) = 0;
    // A bitmap is handed out.
    virtual void InsertDib(UDIB* dib) = 0;
    virtual void ClearBuffer() = 0;
};
