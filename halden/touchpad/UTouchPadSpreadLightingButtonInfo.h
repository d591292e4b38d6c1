/*
 * Declares a copyable layout description whose Create makes the spread lighting button with the
 * caption flag held here.
 */
#pragma once

#include "HaldenExport.h"
#include "UTouchPadPresetWidgetInfo.h"

#include <cstdint>
#include <vector>

// The description of a spread button (UTouchPadSpreadLightingButton).
class HALDEN_EXPORT UTouchPadSpreadLightingButtonInfo : public UTouchPadPresetWidgetInfo
{
public:
    UTouchPadSpreadLightingButtonInfo(int funcId, ETouchType type, UParamToStr* formatter, int firstExtra, int secondExtra, int x, int y, int width,
       int height, int pageIndex, int positionNumber);
    ~UTouchPadSpreadLightingButtonInfo() override;

    UWidgetInfo* Clone() const override;
    // Each call makes a new button; m_bTitleVisible is read at that moment, so later changes to it
    // do not reach that button.
    UWidget* Create(UGraphObject* parent) override;

    // The button paints its caption.
    bool m_bTitleVisible = true;
};
