#pragma once

#include "USplitLine.h"
#include "ZufGuiExport.h"

// The horizontal separator line.
class ZUF_GUI_EXPORT USplitHLine : public USplitLine
{
public:
    USplitHLine(UObject* parent, int id, short x, short y, short width, short height);
    int GetType() const override { return 19; }
};
