#pragma once

#include "UNewWidgetInfo.h"
#include "UString.h"
#include "ZufGuiExport.h"

// Turns a description into one of another widget type. The base changes the
// type alone; subclasses may convert other properties too.
class ZUF_GUI_EXPORT UWidgetInfoSwitcherBase
{
public:
    virtual ~UWidgetInfoSwitcherBase();
    // A copy of info whose "type" is the given name.
    virtual UNewWidgetInfo DoSwitch(const UString& type, const UNewWidgetInfo& info);
};
