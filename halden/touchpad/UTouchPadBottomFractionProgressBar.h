#pragma once

#include "HaldenExport.h"
#include "UTouchPadFractionProgressBar.h"

// The fraction bar of the bottom-bar units.
class HALDEN_EXPORT UTouchPadBottomFractionProgressBar : public UTouchPadFractionProgressBar
{
public:
    UTouchPadBottomFractionProgressBar(UObject* parent, short x, short y, short width, short height, bool inUnit);
    ~UTouchPadBottomFractionProgressBar() override;
};
