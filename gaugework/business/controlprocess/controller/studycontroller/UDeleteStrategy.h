#pragma once

#include "GaugeworkExport.h"

class UMeasStudy;
class UStepController;

// A policy by which a study gets rid of controllers. Strategies are used as
// local objects, never deleted through this base.
class GAUGEWORK_EXPORT UDeleteStrategy
{
public:
    virtual void Delete(UMeasStudy* p_study, UStepController* p_controller) = 0;

protected:
    UDeleteStrategy() = default;
    UDeleteStrategy(const UDeleteStrategy&) = default;
    UDeleteStrategy& operator=(const UDeleteStrategy&) = default;
    ~UDeleteStrategy() = default;
};
