#pragma once

#include "HaldenExport.h"
#include "UTouchPadProgressBar.h"

// A progress bar that also carries a percentage, 0 to 100.
class HALDEN_EXPORT UTouchPadFractionProgressBar : public UTouchPadProgressBar
{
public:
    UTouchPadFractionProgressBar(UObject* parent, short x, short y, short width, short height, bool inUnit);
    ~UTouchPadFractionProgressBar() override;

    // A value outside 0..100 is reported and ignored.
    // Without repaint only stored, for a parent that repaints anyway.
    void SetPercentage(int percent, bool repaint = true);
    int GetPercentage() const { return mPercentage; }

private:
    int32_t mPercentage = 0;
};
