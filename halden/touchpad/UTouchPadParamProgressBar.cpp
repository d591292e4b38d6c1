/*
 * Moves a bar's value one step at a time, clamped between 0 and the total less one, and repaints
 * after each call, even when the value stays put.
 */
#include "UTouchPadParamProgressBar.h"

UTouchPadParamProgressBar::UTouchPadParamProgressBar(UObject* parent, short x, short y, short width,
                                                     short height, bool inUnit)
    : UTouchPadProgressBar(parent, x, y, width, height, inUnit)
{
}

UTouchPadParamProgressBar::~UTouchPadParamProgressBar() = default;

// False also covers the step that arrives at the end: with 5 steps, 2 to 3 returns true, 3 to 4
// returns false.
bool UTouchPadParamProgressBar::Increase()
{
    const int value = GetCurrValue() + 1;
    bool moved = true;
    if (value >= mStepTotal - 1)
    {
        SetCurrValue(mStepTotal - 1);
        moved = false;
    }
    else
    {
        SetCurrValue(value);
    }
    Repaint();
    return moved;
}

bool UTouchPadParamProgressBar::Decrease()
{
    const int value = GetCurrValue() - 1;
    bool moved = true;
    if (value <= 0)
    {
        SetCurrValue(0);
        moved = false;
    }
    else
    {
        SetCurrValue(value);
    }
    Repaint();
    return moved;
}
