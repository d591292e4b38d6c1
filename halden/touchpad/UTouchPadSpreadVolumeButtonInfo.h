#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetWidgetInfo.h"

#include <cstdint>
#include <vector>

// The description of a spread volume button.
class HALDEN_EXPORT UTouchPadSpreadVolumeButtonInfo : public UTouchPadPresetWidgetInfo
{
public:
    UTouchPadSpreadVolumeButtonInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra, int x, int y, int width,
       int height, int pageIndex, int positionNumber);
    ~UTouchPadSpreadVolumeButtonInfo() override;

    UWidgetInfo* Clone() const override;
    UWidget* Create(UGraphObject* parent) override;

    // The button asks the owner which value to show (before it asks its
    // values).
    bool m_bSelectNeedQuery = false;
};
