#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetCycleButtonInfo.h"

// The description of a cycle button with a 50-pixel corner that runs the
// second function.
class HALDEN_EXPORT UTouchPadPresetExpandCycleSpreadButtonInfo : public UTouchPadPresetCycleButtonInfo
{
public:
    UTouchPadPresetExpandCycleSpreadButtonInfo(int funcId, int subFuncId, ETouchType type, UParamToStr* formatter, int firstExtra,
                 int secondExtra, int x, int y, int width, int height);
    ~UTouchPadPresetExpandCycleSpreadButtonInfo() override;

    UWidgetInfo* Clone() const override;
    UWidget* Create(UGraphObject* parent) override;
};
