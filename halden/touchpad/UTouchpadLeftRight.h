#pragma once

#include "HaldenExport.h"
#include "ULeftRight.h"

// The left and right scroll arrows of a touch-panel tab row, with the touch
// panel's arrow images by state.
class HALDEN_EXPORT UTouchpadLeftRight : public ULeftRight
{
public:
    UTouchpadLeftRight(UObject* parent, int id, int x, int y, int width, int height, UCtrlAbstractFactory* factory,
                       short gap);
};
