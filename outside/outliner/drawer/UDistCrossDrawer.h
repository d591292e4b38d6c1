#pragma once

// The cross of two distances.

#include "UCrossDrawer.h"

class OUTLINER_EXPORT UDistCrossDrawer : public UCrossDrawer
{
public:
    explicit UDistCrossDrawer(IOutlinerEventHandler* p_handler);
};
