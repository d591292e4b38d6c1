#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetCycleButtonInfo.h"

// The description of an expanded cycle button whose corner runs the
// second function (kept as the info's sub function id).
class HALDEN_EXPORT UTouchPadPresetExpandCycleButtonInfo : public UTouchPadPresetCycleButtonInfo
{
public:
    UTouchPadPresetExpandCycleButtonInfo(int funcId, int subFuncId, ETouchType type, UParamToStr* formatter, int firstExtra,
                 int secondExtra, int x, int y, int width, int height);
    ~UTouchPadPresetExpandCycleButtonInfo() override;

    UWidgetInfo* Clone() const override;
    UWidget* Create(UGraphObject* parent) override;
};
