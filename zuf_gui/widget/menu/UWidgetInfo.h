#pragma once

#include "ZufGuiExport.h"

// A description of a widget that a mirror of a menu shows beside it; the
// concrete descriptions copy themselves.
class ZUF_GUI_EXPORT UWidgetInfo
{
public:
    UWidgetInfo() = default;
    UWidgetInfo(const UWidgetInfo&) = default;
    UWidgetInfo& operator=(const UWidgetInfo&) = default;
    virtual ~UWidgetInfo();
    virtual UWidgetInfo* Clone() const = 0;
};
