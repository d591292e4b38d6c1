#pragma once

#include "ZufGuiExport.h"

// Decides, pixel by pixel, what belongs to the visible shape of a skin
// image while its outline is traced.
class ZUF_GUI_EXPORT UBorderJudgeStrategy
{
public:
    virtual ~UBorderJudgeStrategy();
    // Whether the pixel (0xAARRGGBB) at (x, y) belongs to the shape.
    virtual bool IsBorder(unsigned pixel, int x, int y) = 0;
};
