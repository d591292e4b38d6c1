#pragma once

#include "HaldenExport.h"
#include "UProgressTouchPadWidget.h"

class UParamToStr;

// A progress widget of a stepped parameter: a parameter unit (no bar) in
// the middle shows the text of the current index; the formatter lives in
// the unit.
class HALDEN_EXPORT UParamProgressTouchPadWidget : public UProgressTouchPadWidget
{
public:
    UParamProgressTouchPadWidget(UObject* parent, int x, int y, int width, int height, int unused);
    ~UParamProgressTouchPadWidget() override;

    // The unit's formatter; reported without a unit or with a unit of
    // another kind.
    UParamToStr* GetParamToStr();
    // Hands the formatter to the unit, which owns it from then on; the
    // widget formats its value string with it too.
    void SetParamToStr(UParamToStr* formatter);
};
