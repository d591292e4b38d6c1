#pragma once

#include "UString.h"
#include "UStringArray.h"
#include "ZufGuiExport.h"

#include <map>

class UImage;
class ULock;
class USemaphore;

// What the zoom-image cache shares with its save thread: the scaled images
// by key, the keys still to be written (oldest first) and where they go.
// The lock guards every member below it; the semaphore counts the images
// added, so the save thread wakes once per image.
class ZUF_GUI_EXPORT UZoomImageSaveData
{
public:
    UZoomImageSaveData();
    // Drops the pending keys and deletes every image; keys still pending
    // are not written.
    virtual ~UZoomImageSaveData();
    UZoomImageSaveData(const UZoomImageSaveData&) = delete;
    UZoomImageSaveData& operator=(const UZoomImageSaveData&) = delete;

    USemaphore* m_pSemaphore; // owned
    ULock* m_pLock;           // owned
    // Null while an entry is known only from the index file.
    std::map<UString, UImage*> m_mapImages; // owned
    UStringArray m_arrPending;
    // Empty when no save folder is configured: the cache stays in memory.
    UString m_strSavePath;
    UString m_strIniFile;
};
