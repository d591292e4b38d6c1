#pragma once

#include "SlideAutomation.h"
#include "ZufGuiExport.h"

#include <vector>

class CContentItem;

// One slide added by the slide export: its dispatch interface, its
// "Shapes" collection and the pictures placed on it.
class ZUF_GUI_EXPORT CSlideItem
{
public:
    // Takes over the caller's reference and reads the slide's "Shapes".
    CSlideItem(slides::IDispatch* slide, slides::LCID lcid);
    virtual ~CSlideItem();

    CSlideItem(const CSlideItem&) = delete;
    CSlideItem& operator=(const CSlideItem&) = delete;

    bool HasShapes() const { return m_pShapes != nullptr; }

    enum AddPictureResult
    {
        PicturePlaced = 0,
        // The slide program refused the picture: the slide stays empty.
        PictureRefused = 1,
        // "AddPicture" could not be found on the shapes.
        NoAddPicture = -1,
    };
    // Places the picture file with its top-left corner at (left, top), at
    // its own size, saved with the document.
    AddPictureResult AddPicture(const char* path, int left, int top);
    int GetContentCount() const { return static_cast<int>(m_Contents.size()); }

private:
    slides::IDispatch* m_pSlide;
    slides::IDispatch* m_pShapes;
    std::vector<CContentItem*> m_Contents; // owned
    slides::LCID m_lcid;
};
