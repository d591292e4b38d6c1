#pragma once

#include "UMatchHelper.h"

class UMeasCompositeOpDef;

// Matching of a finished general calculation op (or the general
// volume-flow study) against the calculation ops of a package.
class GAUGEWORK_EXPORT UCompositeItemMatchHelper : public UMatchHelper
{
public:
    ~UCompositeItemMatchHelper() override = default;

    void GetVolumeFlowMatchedList(std::vector<UBaseMeasOpDef*>& vec_matched, UMeasCompositeOpDef* p_src,
                                  UBaseMeasOpDef* p_candidate, const std::vector<int32_t>& vec_selected);
    // The properties play no part for calculation ops.
    bool CanBeAssignToAppMeas(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_app,
                              const std::vector<UMeasResultItemProperty>& properties);

protected:
    void ExecuteImp(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_container, std::vector<UBaseMeasOpDef*>& vec_matched,
                    const std::vector<UMeasResultItemProperty>& properties,
                    const std::vector<int32_t>& vec_selected) override;

private:
    friend class UMatchHelperWrapper;

    bool IsCompositeMatched(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst);
    static bool CannotMatch(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst);
    static bool IsBaseInfoMatch(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst);
};
