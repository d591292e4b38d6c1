#pragma once

// The max trace's edit: a move that keeps clear of the mean trace
// rewrites the column under the mouse and the straight line from the last
// accepted position, repaints the trace and recalculates.

#include "UAutoCalcModifiedStrategy.h"

class GAUGEWORK_EXPORT UMaxTraceModifiedStrategy : public UAutoCalcModifiedStrategy
{
public:
    bool IsMovable(URulerAutoCalc* p_ruler, int16_t x, int16_t y) override;
    void MoveTo(URulerAutoCalc* p_ruler, int16_t x, int16_t y) override;
    void FinishMove(URulerAutoCalc* p_ruler) override;
    void CancelMove(URulerAutoCalc* p_ruler, int16_t x, int16_t y) override;
};
