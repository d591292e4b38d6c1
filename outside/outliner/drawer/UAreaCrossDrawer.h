#pragma once

// The cross whose two axes span an area (the product the area calculator takes).

#include "UCrossDrawer.h"

class OUTLINER_EXPORT UAreaCrossDrawer : public UCrossDrawer
{
public:
    explicit UAreaCrossDrawer(IOutlinerEventHandler* p_handler);
};
