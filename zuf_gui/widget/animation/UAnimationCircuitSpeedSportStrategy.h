#pragma once

#include "UAbstractAnimationGroupSpeedSportStrategy.h"
#include "ZufGuiExport.h"

#include <memory>

class UAnimationAccelerateSportStrategy;
class UAnimationDecelerateSportStrategy;

// A motion through an intermediate point: accelerating from the start point
// to the circuit point in the first half of the sport time, decelerating
// from there to the end point in the second. Its halves are
// two-dimensional, so only point queries mean something.
class ZUF_GUI_EXPORT UAnimationCircuitSpeedSportStrategy : public UAbstractAnimationGroupSpeedSportStrategy
{
public:
    UAnimationCircuitSpeedSportStrategy();
    ~UAnimationCircuitSpeedSportStrategy() override;

    // Rebuilds the halves when the circuit point, or anything else set,
    // changed since they were made.
    UAbstractAnimationSportStrategy* GetCurrentSportStrategy(int time) override;
    void SetSportCircuitPoint(int x, int y);
    UPoint GetSportCircuitPoint() const { return m_CircuitPoint; }

private:
    // Half the sport time in microseconds.
    int HalfTime() const;
    void Rebuild();

    std::unique_ptr<UAnimationAccelerateSportStrategy> m_pAccelerate;
    std::unique_ptr<UAnimationDecelerateSportStrategy> m_pDecelerate;
    UPoint m_CircuitPoint{0, 0};
    int m_bRebuild = 1;
};
