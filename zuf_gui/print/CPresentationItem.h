#pragma once

#include "SlideAutomation.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class CSlideItem;

// The presentation the slide export builds: its dispatch interface, its
// "SlideMaster", "Slides" and the master's "CustomLayouts", and the slides
// added so far.
class ZUF_GUI_EXPORT CPresentationItem
{
public:
    // Takes over the caller's reference and reads the collections.
    CPresentationItem(slides::IDispatch* presentation, slides::LCID lcid);
    virtual ~CPresentationItem();

    CPresentationItem(const CPresentationItem&) = delete;
    CPresentationItem& operator=(const CPresentationItem&) = delete;

    // A new slide at the end, made with a new custom layout; null (and no
    // slide counted) when any step fails. The item keeps the slide.
    CSlideItem* AddSlide();
    // Writes the presentation to the path; false when the slide program
    // could not.
    bool SaveAs(const char* path);
    int GetSlideCount() const { return m_nSlideCount; }

private:
    slides::IDispatch* m_pPresentation;
    slides::IDispatch* m_pSlideMaster;
    slides::IDispatch* m_pSlides;
    slides::IDispatch* m_pCustomLayouts;
    std::vector<CSlideItem*> m_Slides; // owned
    int32_t m_nSlideCount = 0;
    slides::LCID m_lcid;
};
