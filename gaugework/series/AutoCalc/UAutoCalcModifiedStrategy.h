#pragma once

// How one kind of element of the automatic Zuvavir calculation is edited
// with the mouse: whether a move is allowed, what a move changes on the
// image side, and what ending or cancelling the edit does. The strategy
// keeps the last accepted position.

#include "GaugeworkExport.h"
#include "UPoint.h"

#include <cstdint>
#include <memory>

class URulerAutoCalc;

class GAUGEWORK_EXPORT UAutoCalcModifiedStrategy
{
public:
    UAutoCalcModifiedStrategy();
    UAutoCalcModifiedStrategy(const UAutoCalcModifiedStrategy&) = delete;
    UAutoCalcModifiedStrategy& operator=(const UAutoCalcModifiedStrategy&) = delete;
    virtual ~UAutoCalcModifiedStrategy();

    virtual bool IsMovable(URulerAutoCalc* p_ruler, int16_t x, int16_t y) = 0;
    virtual void SetStartPoint(int16_t x, int16_t y);
    virtual void MoveTo(URulerAutoCalc* p_ruler, int16_t x, int16_t y) = 0;
    virtual void FinishMove(URulerAutoCalc* p_ruler) = 0;
    virtual void CancelMove(URulerAutoCalc* p_ruler, int16_t x, int16_t y) = 0;

    const UPoint& GetPoint() const { return *m_pPoint; }

protected:
    std::unique_ptr<UPoint> m_pPoint;
};
