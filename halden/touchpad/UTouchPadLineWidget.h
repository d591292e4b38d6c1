#pragma once

#include "HaldenExport.h"
#include "UColorChangableWidget.h"

// A separator line of the touch-panel layout in the skin's line colour
// ("TouchPadLineColor").
class HALDEN_EXPORT UTouchPadLineWidget : public UColorChangableWidget
{
public:
    UTouchPadLineWidget(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchPadLineWidget() override;
};
