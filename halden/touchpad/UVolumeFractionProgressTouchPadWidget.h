#pragma once

#include "HaldenExport.h"
#include "UFractionProgressTouchPadWidget.h"

// The fraction progress widget of the volume pages: the same with a
// smaller unit and bar.
class HALDEN_EXPORT UVolumeFractionProgressTouchPadWidget : public UFractionProgressTouchPadWidget
{
public:
    UVolumeFractionProgressTouchPadWidget(UObject* parent, int x, int y, int width, int height, int unused);
    ~UVolumeFractionProgressTouchPadWidget() override;

    void CreatChildrenWidget(int width, int height) override;
};
