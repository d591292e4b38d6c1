/*
 * Owns one decoded picture per thumbnail: copying duplicates it, and both replacing and destroying
 * delete it.
 */
#include "UThumbImage.h"

#include "UException.h"
#include "UImage.h"

#include <new>

UThumbImage::UThumbImage(const char* fileName, bool secondFlag, bool pictureFlag)
    : m_FileName(fileName != nullptr ? fileName : ""), m_bPictureFlag(pictureFlag), m_bSecondFlag(secondFlag)
{
    if (fileName == nullptr || *fileName == '\0')
        UException::Assert("file_name && *file_name!=0", "", __FILE__, __LINE__);
}

// A failed allocation of the picture object leaves the copy with a null picture.
UThumbImage::UThumbImage(const UThumbImage& other)
    : m_pImage(other.m_pImage != nullptr ? new (std::nothrow) UImage(*other.m_pImage) : nullptr),
      m_FileName(other.m_FileName), m_bPictureFlag(other.m_bPictureFlag), m_bSecondFlag(other.m_bSecondFlag)
{
}

UThumbImage::~UThumbImage()
{
    delete m_pImage;
}

void UThumbImage::SetThumbImage(UImage* picture, bool flag)
{
    // Handing in the picture already held changes only the flag; deleting it would leave a
    // dangling pointer.
    if (picture != m_pImage)
        delete m_pImage;
    m_pImage = picture;
    m_bPictureFlag = flag;
}
