#pragma once

#include "URulerController.h"

// A ruler controller whose first start is only a placeholder: the ruler is
// created on a later start, after the cursor of its ruler type was put back.
class GAUGEWORK_EXPORT UAutoStartRulerController : public URulerController
{
public:
    UAutoStartRulerController(UObject* p_parent, int32_t n_ruler_id, int16_t n_channel, RULER_TYPE e_ruler_type,
                              int32_t n_output_count, const UMeasResult::VALUE_MEANING* p_outputs,
                              int32_t n_hr_cycle);
    ~UAutoStartRulerController() override;

    bool Start() override;

private:
    bool m_bFirstStart = true;
};
