#pragma once

#include "UString.h"
#include "ZufGuiExport.h"

class UImage;
class UZoomImageSaveData;
class UZoomImageSaveThread;

// The process-wide cache of skin images scaled to a size, keyed by the
// image name and the size ("btn" at 120 x 40 is "btn_0120_0040"). New
// images are kept in memory and written as PNG files into the save folder
// (location "ZoomImageSavePath") by a background thread; the folder's index
// "ZoomImageFileManager.ini" lists the written keys, so that after a restart
// the images are read from disk instead of being scaled again.
//
// A key that could name a file outside the save folder (holding "/" or
// ".."), or could not be read back from the index (a line break), stays in
// memory only; so does everything when no save folder is configured.
//
// GUI thread only, apart from the save thread it owns.
class ZUF_GUI_EXPORT UZoomImageLib
{
public:
    // Made on first use, by the GUI thread.
    static UZoomImageLib* Instance();
    // Stops the save thread (its final index update included) and deletes
    // the instance; images still pending are not written.
    static void Release();

    virtual ~UZoomImageLib();
    UZoomImageLib(const UZoomImageLib&) = delete;
    UZoomImageLib& operator=(const UZoomImageLib&) = delete;

    // The cached image of name at width x height (owned by the library,
    // valid until the key is added again or the library goes); an entry
    // known only from the index is read from its file first. A file that
    // does not decode to an image of that size is not served: false, and
    // the entry waits for a new image.
    bool InquireFile(const char* name, int width, int height, UImage*& out);
    // Keeps a copy of the image under name and its own size and queues the
    // copy for writing; the caller keeps its image.
    void AddFile(UString name, UImage* image);

    // Save-thread wake-ups handled so far (each after its write and any
    // index update), for callers that wait for the disk to catch up.
    unsigned GetCompletedCount() const;

    static UString MakeKey(const char* name, int width, int height);

protected:
    UZoomImageLib();
    void ReadFile();
    void AutoReleaseFileSpace();
    void ReleaseAll();

private:
    static bool IsStorableKey(const UString& key);
    UString FilePath(const UString& key) const;

    int m_nMaxFileNumber;
    int m_nMaxErrFileNumber;
    UString m_strIniFile;
    UString m_strListSection;
    UString m_strNumberSection;
    UZoomImageSaveThread* m_pSaveThread; // owned
    UZoomImageSaveData* m_pSaveData;     // owned

    static UZoomImageLib* m_pInstance;
};
