/*
 * Chooses a photo file class from the text after the last dot of a path and returns a new object.
 * GetPhoto tries the built-in extensions first and then the creators added through RegistCreator,
 * so a creator registered for a built-in extension is never reached. The factory owns the creators
 * but not the photos it hands out.
 */
#include "UPhotoFactory.h"

#include "UAbstractPhotoFileCreator.h"
#include "UBmpFile.h"
#include "UException.h"
#include "UGifFile.h"
#include "UJpgFile.h"
#include "UPngFile.h"
#include "UTiffFile.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace
{
UPhotoFactory* gInstance = nullptr;

void DestroyAtExit()
{
    UPhotoFactory::ResetForTesting();
}
} // namespace

UPhotoFactory* UPhotoFactory::Instance()
{
    if (gInstance == nullptr)
    {
        static const bool registered = std::atexit(DestroyAtExit) == 0;
        (void)registered;
        gInstance = new UPhotoFactory;
    }
    return gInstance;
}

void UPhotoFactory::ResetForTesting()
{
    delete gInstance;
    gInstance = nullptr;
}

UPhotoFactory::~UPhotoFactory()
{
    ReleaseResource();
}

void UPhotoFactory::ReleaseResource()
{
    for (auto& entry : m_Creators)
        delete entry.second;
    m_Creators.clear();
}

UPhotoFile* UPhotoFactory::GetPhoto(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    const char* dot = std::strrchr(path, '.');
    const char* extName = dot != nullptr ? dot + 1 : nullptr;
    ZUF_ASSERT(extName);
    if (extName == nullptr)
        return nullptr;

    // Whole extensions are compared, so "jpeg" or "tiff" matches nothing here and needs a
    // registered creator.
    if (::strcasecmp(extName, "BMP") == 0 || ::strcasecmp(extName, "SE") == 0)
        return new UBmpFile;
    if (::strcasecmp(extName, "JPG") == 0)
        return new UJpgFile;
    if (::strcasecmp(extName, "TIF") == 0)
        return new UTiffFile;
    if (::strcasecmp(extName, "PNG") == 0 || ::strcasecmp(extName, "msk") == 0)
        return new UPngFile;
    if (::strcasecmp(extName, "GIF") == 0)
        return new UGifFile;

    std::string upper(extName);
    // RegistCreator stores keys as given, so only upper-case keys match: "webp" is looked up as
    // "WEBP". The cast matters because toupper is undefined for negative char values other than
    // EOF.
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    auto found = m_Creators.find(UString(upper.c_str()));
    return found == m_Creators.end() || found->second == nullptr ? nullptr : found->second->Create();
}

void UPhotoFactory::ReleasePhoto(UPhotoFile* photo)
{
    delete photo;
}

void UPhotoFactory::RegistCreator(const UString& extension, UAbstractPhotoFileCreator* creator)
{
    auto found = m_Creators.find(extension);
    if (found != m_Creators.end())
    {
        // Registering null in effect removes a creator: the old one is deleted and GetPhoto treats
        // the null as no match.
        delete found->second;
        found->second = creator;
        return;
    }
    m_Creators.emplace(extension, creator);
}
