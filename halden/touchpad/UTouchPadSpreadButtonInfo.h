#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetWidgetInfo.h"

#include <cstdint>
#include <vector>

// The description of a spread button (UTouchPadSpreadButton).
class HALDEN_EXPORT UTouchPadSpreadButtonInfo : public UTouchPadPresetWidgetInfo
{
public:
    UTouchPadSpreadButtonInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra, int x, int y, int width,
       int height, int pageIndex, int positionNumber);
    ~UTouchPadSpreadButtonInfo() override;

    UWidgetInfo* Clone() const override;
    UWidget* Create(UGraphObject* parent) override;

    // The button paints its caption.
    bool m_bTitleVisible = true;
};
