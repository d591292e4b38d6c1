#pragma once

#include "GaugeworkExport.h"
#include "UMeasResultItemProperty.h"

#include <cstdint>
#include <vector>

class UBaseMeasOpDef;

// Entry points of the matching of a finished general measurement.
class GAUGEWORK_EXPORT UMatchHelperWrapper
{
public:
    UMatchHelperWrapper() = delete;

    // Appends the application ops that could receive the measurement; the
    // list is not cleared and holds each op once.
    static void GetMatchedList(UBaseMeasOpDef* p_src, std::vector<UBaseMeasOpDef*>& vec_matched,
                               const std::vector<UMeasResultItemProperty>& properties,
                               const std::vector<int32_t>& vec_selected);
    static bool IsMatch(UBaseMeasOpDef* p_general_meas, UBaseMeasOpDef* p_app_meas,
                        const std::vector<UMeasResultItemProperty>& properties);

private:
    static void GetSimpleItemMatchedList(UBaseMeasOpDef* p_src, std::vector<UBaseMeasOpDef*>& vec_matched,
                                         const std::vector<UMeasResultItemProperty>& properties);
    static void GetCompositeItemMatchedList(UBaseMeasOpDef* p_src, std::vector<UBaseMeasOpDef*>& vec_matched,
                                            const std::vector<UMeasResultItemProperty>& properties,
                                            const std::vector<int32_t>& vec_selected);
};
