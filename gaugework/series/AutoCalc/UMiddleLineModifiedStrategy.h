#pragma once

// An inner cycle line's edit: it stays more than 30 pixels from both
// neighbours; finishing writes the cycles back, drawn at the next update.

#include "UAutoCalcModifiedStrategy.h"

class GAUGEWORK_EXPORT UMiddleLineModifiedStrategy : public UAutoCalcModifiedStrategy
{
public:
    bool IsMovable(URulerAutoCalc* p_ruler, int16_t x, int16_t y) override;
    void MoveTo(URulerAutoCalc* p_ruler, int16_t x, int16_t y) override;
    void FinishMove(URulerAutoCalc* p_ruler) override;
    void CancelMove(URulerAutoCalc* p_ruler, int16_t x, int16_t y) override;

    // The least distance in pixels between two cycle lines, exclusive.
    static constexpr int s_nLeastSpacing = 30;
};
