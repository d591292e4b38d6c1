#pragma once

#include "UMeasStudyState.h"

// The state of the common measurements: every item no generic state takes.
class GAUGEWORK_EXPORT UStudyCommMeasState : public UMeasStudyState
{
public:
    bool IsCommState() override;
    int32_t GetType() override;
};
