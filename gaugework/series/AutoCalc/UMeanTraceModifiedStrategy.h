#pragma once

// The mean trace's edit: a move that keeps clear of the max trace and
// the base line rewrites the column under the mouse, repaints the trace
// and recalculates.

#include "UAutoCalcModifiedStrategy.h"

class GAUGEWORK_EXPORT UMeanTraceModifiedStrategy : public UAutoCalcModifiedStrategy
{
public:
    bool IsMovable(URulerAutoCalc* p_ruler, int16_t x, int16_t y) override;
    void MoveTo(URulerAutoCalc* p_ruler, int16_t x, int16_t y) override;
    void FinishMove(URulerAutoCalc* p_ruler) override;
    void CancelMove(URulerAutoCalc* p_ruler, int16_t x, int16_t y) override;
};
