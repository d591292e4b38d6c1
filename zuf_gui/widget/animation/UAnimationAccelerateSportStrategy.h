#pragma once

#include "UAbstractAnimationSportStrategy.h"
#include "ZufGuiExport.h"

// Uniformly accelerated from rest: a = 2D / T^2, no start speed.
class ZUF_GUI_EXPORT UAnimationAccelerateSportStrategy : public UAbstractAnimationSportStrategy
{
public:
    // Also reports an acceleration of the wrong sign.
    UPoint GetCurrentSportPoint(int time) override;

protected:
    double LawAcceleration(int distance) const override;
    double LawStartSpeed(int distance) const override;
};
