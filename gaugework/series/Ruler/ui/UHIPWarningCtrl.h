#pragma once

// The label of the measurement layer that warns about a hip angle
// measurement; a colour-changeable label and nothing more.

#include "GaugeworkExport.h"
#include "UColorChangableWidget.h"

class GAUGEWORK_EXPORT UHIPWarningCtrl : public UColorChangableWidget
{
public:
    using UColorChangableWidget::UColorChangableWidget;
};
