#pragma once

#include "UAbstractSurfaceUnit.h"
#include "ULock.h"
#include "ZufGuiExport.h"

// A surface unit that reserves an area for video: filled with a colour and
// shown over the widget's visible part. Every operation takes the unit's
// lock, since a player may fill it from another thread.
class ZUF_GUI_EXPORT UPlayerSurfaceUnit : public UAbstractSurfaceUnit
{
public:
    using UAbstractSurfaceUnit::UAbstractSurfaceUnit;

    void FillColor(unsigned colour);
    void SetVisibleRect(const URect& rect);
    void ShowAt(const URect& r);

private:
    URect m_VisibleRect;
    ULock m_Lock;
};
