#pragma once

#include "UMeasStudy.h"

// The study of the empty package: starting it shows a cursor without a
// measurement.
class GAUGEWORK_EXPORT UMeasEmptyStudy : public UMeasStudy
{
public:
    explicit UMeasEmptyStudy(UObject* p_parent);

    void OnMessage(UMessage* p_msg) override;
    bool StartMeas() override;
};
