#pragma once

#include "UString.h"
#include "ZufBaseExport.h"

#include <map>

class UAbstractPhotoFileCreator;
class UPhotoFile;

// Makes the photo file object for a file name: built-in types for BMP, SE,
// JPG, TIF, PNG, MSK and GIF (any case), otherwise a creator registered
// under the upper-case extension. Process-wide; used from the main task
// thread.
class ZUF_BASE_EXPORT UPhotoFactory
{
public:
    static UPhotoFactory* Instance();
    // For test programs: drops the factory with every creator.
    static void ResetForTesting();

    virtual ~UPhotoFactory();

    UPhotoFactory(const UPhotoFactory&) = delete;
    UPhotoFactory& operator=(const UPhotoFactory&) = delete;

    // A new object the caller gives back with ReleasePhoto; null when
    // nothing serves the extension.
    UPhotoFile* GetPhoto(const char* path);
    void ReleasePhoto(UPhotoFile* photo);
    // Takes ownership; a creator already registered for the extension goes.
    void RegistCreator(const UString& extension, UAbstractPhotoFileCreator* creator);

private:
    UPhotoFactory() = default;
    void ReleaseResource();

    std::map<UString, UAbstractPhotoFileCreator*> m_Creators; // owned
};
