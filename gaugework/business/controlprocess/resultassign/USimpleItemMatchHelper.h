#pragma once

#include "UMatchHelper.h"

// Matching of a finished general measure op against the measure ops of a
// package.
class GAUGEWORK_EXPORT USimpleItemMatchHelper : public UMatchHelper
{
public:
    ~USimpleItemMatchHelper() override = default;

    // The yes/no test of one pair: no package, vet-type or volume-flow rule.
    bool CanBeAssignToAppMeas(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_app,
                              const std::vector<UMeasResultItemProperty>& properties);

protected:
    void ExecuteImp(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_container, std::vector<UBaseMeasOpDef*>& vec_matched,
                    const std::vector<UMeasResultItemProperty>& properties,
                    const std::vector<int32_t>& vec_selected) override;
    bool UnSupportMatchItem(UBaseMeasOpDef* p_src) override;

private:
    bool IsBaseInfoMatch(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_app);
    static bool CannotMatch(UBaseMeasOpDef* p_src, UBaseMeasOpDef* p_dst);
    static bool IsGenIMTOpMatched(const std::vector<UMeasResultItemProperty>& properties);
    static bool IsVolFlowItem(UBaseMeasOpDef* p_src);
    static bool IsAutoCalcItem(UBaseMeasOpDef* p_src);
    static bool IsAutoCalcVolFlowDisplay();
    // A general intima-media op whose angle does not fit the side.
    static bool FailsIMTGuard(UBaseMeasOpDef* p_src, const std::vector<UMeasResultItemProperty>& properties);
};
