#pragma once

#include "ZufGuiExport.h"

// What drives a tab widget from outside; the widget tells it when it goes
// so that the adapter forgets it. The widget does not own its adapter.
class ZUF_GUI_EXPORT UAbstractsWidgetAdapter
{
public:
    virtual ~UAbstractsWidgetAdapter();
    virtual void NotifyFreeWidget() = 0;
};
