#pragma once

#include "ZufGuiExport.h"

class UPoint;

// Maps a point of one coordinate space (a touch pad) into another (a
// screen). False when the point has no image; the output is then untouched.
class ZUF_GUI_EXPORT UAbstractCoordinateConverter
{
public:
    virtual ~UAbstractCoordinateConverter() = default;
    virtual bool DoConverteCoordinate(const UPoint& in, UPoint& out) = 0;
};
