#pragma once

// The ellipse drawer of the ellipse rulers: the base's three clicks.

#include "UEllipseDrawerBase.h"

class OUTLINER_EXPORT UEllipseDrawer : public UEllipseDrawerBase
{
public:
    explicit UEllipseDrawer(IOutlinerEventHandler* p_handler);
};
