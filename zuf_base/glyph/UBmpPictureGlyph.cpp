/*
 * Reads a picture file into the base class's bitmap when asked and guards it with a loaded flag.
 * LoadDib must return true before the pixels are used; ReleaseDib only clears the flag, which
 * makes the next LoadDib read the file again.
 */
#include "UBmpPictureGlyph.h"

#include "UException.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"

UBmpPictureGlyph::UBmpPictureGlyph(UGlyphContainer* parent, const char* fileName, int width, int height,
                                   int bitCount, double xScale, double hMargin, double vMargin)
    : UPictureGlyph(parent, fileName, width, height, bitCount, xScale, hMargin, vMargin)
{
}

UBmpPictureGlyph::UBmpPictureGlyph(UGlyphContainer* parent, const char* fileName, int width, int height,
                                   int bitCount, double xScale, double leftMargin, double rightMargin,
                                   double topMargin, double bottomMargin)
    : UPictureGlyph(parent, fileName, width, height, bitCount, xScale, leftMargin, rightMargin, topMargin,
                    bottomMargin)
{
}

bool UBmpPictureGlyph::LoadDib()
{
    if (m_bLoaded)
        return true;

    UPhotoFactory* factory = UPhotoFactory::Instance();
    UPhotoFile* photo = factory->GetPhoto(FileName().c_str());
    if (photo != nullptr && photo->Load(FileName().c_str()))
    {
        UDIB& picture = OriginalPicture();
        picture.Clone(*photo->GetDIB());
        // Set before the check below and taken back when the bitmap is refused, so a refused file
        // is read afresh at the next call.
        m_bLoaded = true;
        // The printing and RTF paths handle these depths only.
        const int bits = picture.BitCount();
        const bool usable = picture.Width() >= 1 && picture.Height() >= 1 &&
                            (bits == 8 || bits == 24 || bits == 32) && picture.GetConstImageData() != nullptr;
        if (!usable)
        {
            // ReleaseDib is virtual and an override need not touch this private flag, so the flag
            // is also cleared directly.
            ReleaseDib();
            m_bLoaded = false;
        }
    }
    else
    {
        ZUF_ASSERT_MSG(0, "no coder reads the picture file");
    }
    // Reached on success and failure alike, after the bitmap has been cloned from the photo.
    factory->ReleasePhoto(photo);
    return m_bLoaded;
}

bool UBmpPictureGlyph::ReleaseDib()
{
    m_bLoaded = false;
    return true;
}
