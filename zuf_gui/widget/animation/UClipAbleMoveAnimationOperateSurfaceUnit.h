#pragma once

#include "UAbstractAnimationOperateSurfaceUnit.h"
#include "ZufGuiExport.h"

// The unit of the point-to-point moves: it shows the whole picture where it
// now lies, cut to a clip rectangle.
class ZUF_GUI_EXPORT UClipAbleMoveAnimationOperateSurfaceUnit : public UAbstractAnimationOperateSurfaceUnit
{
public:
    using UAbstractAnimationOperateSurfaceUnit::UAbstractAnimationOperateSurfaceUnit;

    void SetImage(UImage* picture) { KeepAndLoad(picture); }
    void SetObjectRect(const URect& rect) { m_ObjectRect = rect; }
    void SetClipRect(const URect& rect) { m_ClipRect = rect; }
    // r is where the whole picture lies on the screen.
    void ShowAt(const URect& r);
    const URect& GetCurrentRect() const { return m_CurrentRect; }

private:
    URect m_CurrentRect;
    URect m_ObjectRect;
    URect m_ClipRect;
};
