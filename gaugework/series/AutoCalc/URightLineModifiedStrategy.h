#pragma once

// The last cycle line's edit: it stays more than 30 pixels right of the
// previous line; finishing writes the cycles back and updates at once.

#include "UAutoCalcModifiedStrategy.h"

class GAUGEWORK_EXPORT URightLineModifiedStrategy : public UAutoCalcModifiedStrategy
{
public:
    bool IsMovable(URulerAutoCalc* p_ruler, int16_t x, int16_t y) override;
    void MoveTo(URulerAutoCalc* p_ruler, int16_t x, int16_t y) override;
    void FinishMove(URulerAutoCalc* p_ruler) override;
    void CancelMove(URulerAutoCalc* p_ruler, int16_t x, int16_t y) override;

    // The least distance in pixels between two cycle lines, exclusive.
    static constexpr int s_nLeastSpacing = 30;
};
