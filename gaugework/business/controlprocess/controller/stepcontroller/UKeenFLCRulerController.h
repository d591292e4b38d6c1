#pragma once

#include "URulerController.h"

// The ruler controller of the automatic follicle ruler: one ruler result
// set carries several groups of results, each group filling the output
// items in order; a result of data type 14 closes its group.
class GAUGEWORK_EXPORT UKeenFLCRulerController : public URulerController
{
public:
    UKeenFLCRulerController(UObject* p_parent, int32_t n_ruler_id, int16_t n_channel, RULER_TYPE e_ruler_type,
                            int32_t n_output_count, const UMeasResult::VALUE_MEANING* p_outputs);
    ~UKeenFLCRulerController() override;

    void HandleRulerResult(const UMeasResultSet& result_set) override;

protected:
    void HandlePrimitiveResult(const UMeasResultSet& result_set, UMeasControllerResult* p_results,
                                       int32_t n_count) override;
};
