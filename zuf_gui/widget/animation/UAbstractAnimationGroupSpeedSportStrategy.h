#pragma once

#include "UAbstractAnimationSportStrategy.h"
#include "ZufGuiExport.h"

// A motion made of member laws: each query goes to the member that covers
// the time asked for.
class ZUF_GUI_EXPORT UAbstractAnimationGroupSpeedSportStrategy : public UAbstractAnimationSportStrategy
{
public:
    int GetHasSportDistance(int time) override;
    UPoint GetCurrentSportPoint(int time) override;
    // The member for the time; null is reported by the queries.
    virtual UAbstractAnimationSportStrategy* GetCurrentSportStrategy(int time) = 0;
};
