#pragma once

#include "SlideAutomation.h"
#include "ZufGuiExport.h"

// One picture placed on a slide by the slide export: its dispatch
// interface, released with the item.
class ZUF_GUI_EXPORT CContentItem
{
public:
    // Takes over the caller's reference.
    CContentItem(slides::IDispatch* picture, slides::LCID lcid);
    virtual ~CContentItem();

    CContentItem(const CContentItem&) = delete;
    CContentItem& operator=(const CContentItem&) = delete;

private:
    slides::IDispatch* m_pPicture;
    slides::LCID m_lcid;
};
