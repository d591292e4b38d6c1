#pragma once

#include "UAbstractAnimationSportStrategy.h"
#include "ZufGuiExport.h"

// Uniform speed D / T, no acceleration.
class ZUF_GUI_EXPORT UAnimationUniformSpeedSportStrategy : public UAbstractAnimationSportStrategy
{
public:
    // Also reports an acceleration of the wrong sign.
    UPoint GetCurrentSportPoint(int time) override;

protected:
    double LawAcceleration(int distance) const override;
    double LawStartSpeed(int distance) const override;
};
