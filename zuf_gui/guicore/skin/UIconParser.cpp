/*
 * Decodes a picture file through a photo borrowed from the factory; the UImage is built before the
 * photo goes back, because the bitmap is reached through it.
 */
#include "UIconParser.h"

#include "UDIB.h"
#include "UImage.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"

const UImage* UIconParser::ParseIcon(const char* path, int& bitCount)
{
    UPhotoFactory* factory = UPhotoFactory::Instance();
    UPhotoFile* photo = factory->GetPhoto(path);
    if (photo == nullptr)
        return nullptr;
    const UImage* image = nullptr;
    if (photo->Load(path))
    {
        const UDIB* dib = photo->GetDIB();
        bitCount = dib->BitCount();
        // bitCount is already set here, so a caller given null can still see a refused depth.
        if (bitCount == 1 || bitCount == 8 || bitCount == 24 || bitCount == 32)
            image = new UImage(*dib);
    }
    factory->ReleasePhoto(photo);
    return image;
}

const UImage* UIconParser::ParseIcon(const char* path)
{
    int bitCount = 0;
    return ParseIcon(path, bitCount);
}
