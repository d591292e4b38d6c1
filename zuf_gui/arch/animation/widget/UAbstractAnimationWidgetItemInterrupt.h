#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UAbstractAnimationWidgetItem;

// The auto-hide time of one animation widget item: when it falls due the
// item hides its widget.
class ZUF_GUI_EXPORT UAbstractAnimationWidgetItemInterrupt : public UInterrupt
{
public:
    explicit UAbstractAnimationWidgetItemInterrupt(UAbstractAnimationWidgetItem* item);

    void Response() override;

private:
    UAbstractAnimationWidgetItem* m_pAnimationWidgetItem; // not owned
};
