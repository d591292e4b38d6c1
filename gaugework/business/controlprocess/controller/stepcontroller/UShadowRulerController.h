#pragma once

#include "URulerController.h"

// The ruler controller of ruler-shadow operations: the ruler's contrast
// shadow state travels with the frame record.
class GAUGEWORK_EXPORT UShadowRulerController : public URulerController
{
public:
    UShadowRulerController(UObject* p_parent, int32_t n_ruler_id, int16_t n_channel, RULER_TYPE e_ruler_type,
                           int32_t n_output_count, const UMeasResult::VALUE_MEANING* p_outputs);
    ~UShadowRulerController() override;

    void Save(UFrmControllerData& frame) override;
    void Load(UFrmControllerData& frame) override;

    void Shadow(bool b_show);

protected:
    void DoShadow(bool b_show);
};
