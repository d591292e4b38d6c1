/*
 * Adds a range-checked percentage to the progress bar and repaints on request.
 */
#include "UTouchPadFractionProgressBar.h"

#include "UException.h"

UTouchPadFractionProgressBar::UTouchPadFractionProgressBar(UObject* parent, short x, short y, short width,
                                                           short height, bool inUnit)
    : UTouchPadProgressBar(parent, x, y, width, height, inUnit)
{
    SetCurrValue(0);
}

UTouchPadFractionProgressBar::~UTouchPadFractionProgressBar() = default;

void UTouchPadFractionProgressBar::SetPercentage(int percent, bool repaint)
{
    // 0 and 100 are accepted; -1 or 101 leaves the stored percentage untouched and causes no
    // repaint, even where the assertion does not stop the program.
    ZUF_ASSERT(0 <= percent && percent <= 100);
    if (percent < 0 || percent > 100)
        return;
    mPercentage = percent;
    if (repaint)
        Repaint();
}
