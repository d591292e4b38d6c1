#pragma once

#include "USharedImage.h"
#include "ZufGuiExport.h"

#include <map>

class UDIB;
class UImage;

// Images made from built-in picture blocks, one per block, made on first
// use and kept until the process ends; and throw-away images of bitmaps.
// A picture block is laid out as: byte 0 the format (0: 8 bits per pixel,
// 1: 32 bits per pixel), byte 1 the width, byte 2 the height, then the
// pixels. GUI thread only.
class ZUF_GUI_EXPORT UImageManager
{
public:
    static UImageManager& Instance();

    // The image of the block at this address (owned by the manager). Null,
    // with nothing kept, for a null block or an unknown format byte.
    UImage* GetPersistentImage(long long block);
    // A new image of the bitmap, owned by the handle; nothing is kept.
    USharedImage GetTemporaryImage(const UDIB& dib);

    UImageManager(const UImageManager&) = delete;
    UImageManager& operator=(const UImageManager&) = delete;

private:
    UImageManager() = default;
    ~UImageManager();

    std::map<long long, UImage*> m_mapImages; // owned
};
