#pragma once

#include "ZufBaseExport.h"

#include <vector>

class ImageFuncMap;
class UAbstractImageFactory;
class UDIB;

// The process-wide registry of image factories, keyed by file extension
// (compared without regard to case). A path without extension goes to the
// first factory that says it can open it. Used from the main task thread.
class ZUF_BASE_EXPORT UImageFactoryMng
{
public:
    static UImageFactoryMng* GetInstance();
    // For test programs: drops the registry with every factory in it.
    static void ResetForTesting();

    virtual ~UImageFactoryMng();

    UImageFactoryMng(const UImageFactoryMng&) = delete;
    UImageFactoryMng& operator=(const UImageFactoryMng&) = delete;

    // Takes ownership of the factory. The same type registered again for an
    // extension is dropped; another type replaces the old entry and goes to
    // the end of the list.
    void AddFuncItem(const char* extension, UAbstractImageFactory* factory);
    // True when the factory loaded the image and the bitmap has pixels.
    bool GetImage(const char* path, UDIB& dib);
    bool HandleOpenImage(const char* path);
    bool IsMultiframe(const char* path);

private:
    UImageFactoryMng() = default;
    int FindFuncIndex(const char* extension) const;
    UAbstractImageFactory* FindFactory(const char* path) const;
    void CleanFuncMap();

    std::vector<ImageFuncMap*> m_Entries; // owned
};
