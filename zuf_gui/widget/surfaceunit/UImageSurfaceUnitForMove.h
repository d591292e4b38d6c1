#pragma once

#include "UAbstractSurfaceUnit.h"
#include "ZufGuiExport.h"

class UImage;

// A surface unit that shows a still picture wherever its widget lies,
// cut to the widget's visible part.
class ZUF_GUI_EXPORT UImageSurfaceUnitForMove : public UAbstractSurfaceUnit
{
public:
    using UAbstractSurfaceUnit::UAbstractSurfaceUnit;

    void SetVisibleRect(const URect& rect) { m_VisibleRect = rect; }
    const URect& GetVisibleRect() const { return m_VisibleRect; }
    // Kept for the widget; not used here.
    void SetSynRect(const URect& rect) { m_SynRect = rect; }
    const URect& GetSynRect() const { return m_SynRect; }
    // r is where the whole picture lies; only its part inside the visible
    // rectangle is shown.
    void ShowAt(const URect& r);
    // A picture of the unit's size is loaded as it is; any other one is
    // centred on black (and cut where it is larger). Null is reported.
    void LoadImage(const UImage* image);

private:
    URect m_VisibleRect;
    URect m_SynRect;
};
