#pragma once

#include "ZufGuiExport.h"

#include <string>

class UImage;

// A thumbnail: a picture file and, once decoded, its picture (owned).
class ZUF_GUI_EXPORT UThumbImage
{
public:
    // A null or empty name is reported.
    explicit UThumbImage(const char* fileName, bool secondFlag = false, bool pictureFlag = true);
    // Copies the name and both flags and duplicates the picture.
    UThumbImage(const UThumbImage& other);
    UThumbImage& operator=(const UThumbImage&) = delete;
    virtual ~UThumbImage();

    UImage* GetImage() const { return m_pImage; }
    const char* GetFileName() const { return m_FileName.c_str(); }
    // The flag that travels with the picture; painters set it once drawn.
    bool GetPictureFlag() const { return m_bPictureFlag; }
    void SetPictureFlag(bool flag) { m_bPictureFlag = flag; }
    bool GetSecondFlag() const { return m_bSecondFlag; }
    // Adopts the picture and deletes the old one.
    void SetThumbImage(UImage* picture, bool flag);

private:
    UImage* m_pImage = nullptr;
    std::string m_FileName;
    bool m_bPictureFlag;
    bool m_bSecondFlag;
};
