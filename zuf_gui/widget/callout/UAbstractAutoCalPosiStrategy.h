#pragma once

#include "ZufGuiExport.h"

class UGraphObject;
class URect;

// Where a callout box of a given size stands beside the widget it points at.
class ZUF_GUI_EXPORT UAbstractAutoCalPosiStrategy
{
public:
    virtual ~UAbstractAutoCalPosiStrategy();
    // The rectangle, of the box's size, where the box should stand.
    virtual URect CalPosi(UGraphObject* centre, const URect& box) = 0;
};
