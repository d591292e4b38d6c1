#pragma once

#include "UImagePrivate.h"
#include "ZufGuiExport.h"

class UGraphObject;
class UImage;

// Takes a picture of a graphic object and its subtree.
class ZUF_GUI_EXPORT UGraphObjectCapture
{
public:
    explicit UGraphObjectCapture(UGraphObject* object) : m_GraphObject(object) {}
    UGraphObjectCapture(const UGraphObjectCapture& other) = default;
    virtual ~UGraphObjectCapture() = default;

    // A new image of the object's size that the caller deletes; null when
    // there is no object or no screen. Format 0 gives an image with no alpha
    // meaning, any other one an image whose pixels carry their alpha.
    UImage* SaveImg(IMG_RGB_FORMAT format, bool onlyShown, bool onlyCanBeVisible);
    // Writes the picture to a file of a type the photo factory knows.
    void SaveFile(const char* path, bool onlyShown);

private:
    // Cut from a painting of the whole screen (the object lies on it).
    UImage* SaveImgScrRect(IMG_RGB_FORMAT format, bool onlyShown, bool onlyCanBeVisible);
    // Painted alone at its own size (it lies partly off the screen).
    UImage* SaveImgAllRect(IMG_RGB_FORMAT format, bool onlyShown, bool onlyCanBeVisible);

    UGraphObject* m_GraphObject; // not owned
};
