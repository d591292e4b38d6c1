#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetCycleButtonInfo.h"

// The description of a volume cycle button (its value is its caption).
class HALDEN_EXPORT UTouchPadPresetCycleVolumeButtonInfo : public UTouchPadPresetCycleButtonInfo
{
public:
    UTouchPadPresetCycleVolumeButtonInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra,
                                         int secondExtra, int x, int y, int width, int height);
    ~UTouchPadPresetCycleVolumeButtonInfo() override;

    UWidgetInfo* Clone() const override;
    UWidget* Create(UGraphObject* parent) override;
};
