#pragma once

#include "UAbstractAnimationSportStrategy.h"
#include "ZufGuiExport.h"

// Uniformly decelerated to rest: a = -2D / T^2, start speed 2D / T.
class ZUF_GUI_EXPORT UAnimationDecelerateSportStrategy : public UAbstractAnimationSportStrategy
{
public:
    // Also reports an acceleration of the wrong sign.
    UPoint GetCurrentSportPoint(int time) override;

protected:
    double LawAcceleration(int distance) const override;
    double LawStartSpeed(int distance) const override;
};
