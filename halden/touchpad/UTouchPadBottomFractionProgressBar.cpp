#include "UTouchPadBottomFractionProgressBar.h"

UTouchPadBottomFractionProgressBar::UTouchPadBottomFractionProgressBar(UObject* parent, short x, short y,
                                                                       short width, short height, bool inUnit)
    : UTouchPadFractionProgressBar(parent, x, y, width, height, inUnit)
{
}

UTouchPadBottomFractionProgressBar::~UTouchPadBottomFractionProgressBar() = default;
