#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

// A plain touch-panel button painted as the application-zone kind.
class HALDEN_EXPORT UHideTouchPadButton : public UTouchPadButton
{
public:
    static constexpr int kType = 125;

    UHideTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);

    int GetType() const override { return kType; }
};
