#include "UPhotoImageFactory.h"

#include "UDIB.h"
#include "UException.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"

bool UPhotoImageFactory::GetImage(const char* path, UDIB& out)
{
    ZUF_ASSERT(path);
    if (path == nullptr)
        return false;
    UPhotoFactory* factory = UPhotoFactory::Instance();
    UPhotoFile* photo = factory->GetPhoto(path);
    if (photo == nullptr)
        return false;
    const bool loaded = photo->Load(path);
    if (loaded)
        photo->GetDib(out);
    factory->ReleasePhoto(photo);
    return loaded;
}
