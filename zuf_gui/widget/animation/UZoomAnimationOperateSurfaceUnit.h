#pragma once

#include "UAbstractAnimationOperateSurfaceUnit.h"
#include "ZufGuiExport.h"

// The unit of the zoom and image-change actions: the whole picture, or a
// part of it, scaled into a destination rectangle.
class ZUF_GUI_EXPORT UZoomAnimationOperateSurfaceUnit : public UAbstractAnimationOperateSurfaceUnit
{
public:
    using UAbstractAnimationOperateSurfaceUnit::UAbstractAnimationOperateSurfaceUnit;

    // Keeps a copy of the picture and loads it; null is reported.
    void LoadImage(const UImage* picture);
    // The whole picture scaled into r.
    void SetDestRect(const URect& r);
    // The part of the picture that the visible part of the whole
    // rectangle shows, scaled into the visible part.
    void SetScaledRect(const URect& whole, const URect& visible);
    const URect& GetDestRect() const { return m_DestRect; }

private:
    URect m_DestRect;
};
