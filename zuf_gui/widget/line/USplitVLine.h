#pragma once

#include "USplitLine.h"
#include "ZufGuiExport.h"

// The vertical separator line.
class ZUF_GUI_EXPORT USplitVLine : public USplitLine
{
public:
    USplitVLine(UObject* parent, int id, short x, short y, short width, short height);
    int GetType() const override { return 18; }
};
