#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetCycleButtonInfo.h"

// The description of a dynamic-icon cycle button: touch type 51 makes the
// kind with the corner (and the sub function id), 61 the base kind, any
// other type nothing.
class HALDEN_EXPORT UTouchPadPresetExpandCycleDynIconButtonInfo : public UTouchPadPresetCycleButtonInfo
{
public:
    UTouchPadPresetExpandCycleDynIconButtonInfo(int funcId, int subFuncId, ETouchType type, UParamToStr* formatter, int firstExtra,
                 int secondExtra, int x, int y, int width, int height);
    ~UTouchPadPresetExpandCycleDynIconButtonInfo() override;

    UWidgetInfo* Clone() const override;
    UWidget* Create(UGraphObject* parent) override;
};
